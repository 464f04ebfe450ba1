#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QPointer>
#include <QWidget>

class Constraint;
class ConstraintDB;
class DialogContext;
class QComboBox;
class QListWidget;
class QPushButton;
class QToolButton;

// "Define Constraint": names and removes the rigid-diaphragm constraints and opens the editor of
// a constraint's nodes. Add makes an empty constraint of the name in the combo (a name in use is
// passed over); Delete removes the constraint of that name when it has no nodes; both pass over
// an empty name and "0" and leave the combo empty. Edit opens the constraint editor
// (TRearrangeConstraintForm, through the dialog factory) on the listed constraint of that name
// when it has two nodes or more; a name no constraint has opens nothing and makes nothing. OK and
// Cancel collect the constraints of the view plane again, enable the Save button, repaint the
// views and close; Cancel undoes nothing.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed. The editors it opens
// stay open after it.
class TDefineConstraintForm final : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TDefineConstraintForm;

    explicit TDefineConstraintForm(DialogContext& context);

    QWidget* Widget() override { return this; }

    void FormCreate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    ::ConstraintDB* ConstraintDB = nullptr;
    // The listed constraint last chosen for editing; null after a Delete or for an unlisted name.
    Constraint* LastChosen = nullptr;
    // The editor opened last (it frees itself when closed).
    QPointer<QWidget> Editor;
    DialogContext* Context = nullptr;

    QComboBox* ComboBox1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // Add
    QToolButton* SpeedButton2 = nullptr;  // Delete
    QToolButton* SpeedButton3 = nullptr;  // Edit
    QPushButton* BitBtn1 = nullptr;       // OK
    QPushButton* BitBtn2 = nullptr;       // Cancel

private:
    void RefreshList();
    void Finish();
};
