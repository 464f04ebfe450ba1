#pragma once

#include <QString>

#include <functional>

class QAbstractButton;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

// The dialogs that name records with action buttons (constraints, force and energy groups, static
// load cases): a group box with the name combo and the list of the names, a "Click to:" group of
// buttons that act at once on the name in the combo, and OK (and Cancel) below. A double click on
// a listed name copies it into the combo; blanks typed into the combo are dropped (DefinitionRules).
namespace NameListForm {

struct Layout {
    QString listCaption;   // the group box of the names
    QString clickCaption;  // "Click to:" or "Click to :"
    QString addHint;       // empty: no hint
    QString deleteHint;
    bool edit = false;    // an "Edit" button after Delete
    bool cancel = false;  // a Cancel button after OK
};

struct Controls {
    QComboBox* combo = nullptr;     // ComboBox1
    QListWidget* list = nullptr;    // ListBox1
    QToolButton* add = nullptr;     // SpeedButton1
    QToolButton* remove = nullptr;  // SpeedButton2
    QToolButton* edit = nullptr;    // SpeedButton3, when asked for
    QPushButton* ok = nullptr;      // BitBtn1
    QPushButton* cancel = nullptr;  // BitBtn2, when asked for
};

// Lays the controls out in the window.
Controls Build(QWidget* window, const Layout& layout);

// Runs the handler on every click of the button; an exception it throws is shown as a message.
void OnClick(QAbstractButton* button, QWidget* window, std::function<void()> handler);

// The name guard: false for an empty name and, where "0" names no record, for "0".
bool Named(const QString& name, bool zeroNamesNothing);

}  // namespace NameListForm
