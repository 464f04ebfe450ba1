#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class GridDB;
class DialogContext;
class ElementDB;
class NodeDB;

// The grid dialog of a new model ("Building Plan Grid System & Story Data Definition"): the
// number and spacing of the plan bays in X and Z, the story count and heights, and the unit pair.
// OK fills the grid store with evenly spaced plan lines and story levels, builds the beam-column
// frame on it unless "Grid Only" is ticked, opens the model's views and closes the dialog; Cancel
// closes it and leaves the model the main window reset. The unit pair the combo box shows is the
// model's: made current through the main window when the dialog opens, whenever the box names
// another pair (chosen, or typed to its last letter), and on OK, which refuses a text that names
// no pair ("No this Unit type") and builds nothing then.
//
// The numeric fields keep what is typed. OK reads them before anything is built: a text that is
// no number of the field's kind, a bay count not above 0 or a negative spacing or height stops it
// with a message naming the field and the text; a count of 1000 or more is refused with its own
// message. The dialog stays open then, and nothing is built.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed. The main window opens
// it through DialogFactory under its ClassName.
class TGridForm final : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TGridForm;

    // Without a context the dialog only fills the stores.
    TGridForm();
    explicit TGridForm(DialogContext& context);

    QWidget* Widget() override { return this; }

    void FormCreate();
    void ComboBox1Change();
    void BitBtn2Click();
    void BitBtn3Click();

    // Not owned.
    ::GridDB* GridDB = nullptr;
    ::NodeDB* NodeDB = nullptr;
    ::ElementDB* ElementDB = nullptr;
    DialogContext* Context = nullptr;

    // "Grid Dimensions for Plan (X-Z)".
    QLineEdit* LabeledEdit1 = nullptr;  // Number of Bays in X Direction
    QLineEdit* LabeledEdit3 = nullptr;  // Spacing in X Direction
    QLineEdit* LabeledEdit2 = nullptr;  // Number of Bays in Z Direction
    QLineEdit* LabeledEdit4 = nullptr;  // Spacing in Z Direction
    // "Grid Dimensions for Story (Y Direction)".
    QLineEdit* LabeledEdit5 = nullptr;  // Story Number
    QLineEdit* LabeledEdit6 = nullptr;  // General Story Height
    QLineEdit* LabeledEdit7 = nullptr;  // Bottom Story Height
    // "Options".
    QComboBox* ComboBox1 = nullptr;  // Units
    QCheckBox* CheckBox1 = nullptr;  // Grid Only
    QPushButton* BitBtn2 = nullptr;  // OK
    QPushButton* BitBtn3 = nullptr;  // Cancel
};
