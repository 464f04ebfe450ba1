#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

class DialogContext;
class ElementDB;
class LoadCaseFactory;
class NodeDB;
class QCheckBox;
class QComboBox;
class QPushButton;

// "Show Loads": the static load case whose element and nodal loads the views draw, and whether
// the values are written beside them. OK turns on the element loads and the nodal loads the case
// has (a name that is no load case turns both off), sets the drawing scales for the case and
// tells the status bar; without a name it says "Please Select a Load Tag!" and shows no loads.
// Either way the views repaint and the window closes. Cancel only closes.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed. The choice lives in
// the main window's display switches, not in the window.
class TSetLoadDisplayForm final : public QWidget, public MainFormDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TSetLoadDisplayForm;

    explicit TSetLoadDisplayForm(DialogContext& context);

    QWidget* Widget() override { return this; }

    // ---- Handlers ----
    // The load case names in store order, none chosen.
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click() { close(); }

    // Not owned.
    DialogContext* MainForm = nullptr;
    ::LoadCaseFactory* LoadCaseFactory = nullptr;
    ::ElementDB* ElementDB = nullptr;
    ::NodeDB* NodeDB = nullptr;

    // "Load Case".
    QComboBox* ComboBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // Show Loading Values
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};
