#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <array>
#include <string>

class DialogContext;
class QComboBox;
class QLineEdit;
class QPushButton;
class RadioGroup;
class REZ;
class REZFactory;

// "Define Rigid End Zone": adds, edits and removes the rigid end zones of the model (a tag and the
// offsets X, Y, Z of end I and of end J). OK carries out the mode chosen under "Click to :":
//   "Add"                    a new zone of the typed tag and offsets;
//   "Edit"                   the offsets of the zone chosen in the list (its tag stays), after
//                            "Modify <tag>?"; the Save button is enabled and the views repainted.
//                            Offsets that make the zone as long as an element using it (the
//                            analysis program stops on it, EditChecks::RigidEndZone) are refused
//                            naming the element, ending "No zone was modified."; the zone keeps
//                            its offsets and the dialog the typed values;
//   "Delete"                 the zone chosen, after "Remove <tag>?", unless elements use it;
//   "Delete Redundant REZs"  every zone no element uses, after "Delete Redundant REZs?".
// Choosing or typing a tag in the list shows that zone ("Operating Error!" when none has it).
//
// Every offset is read before anything is written: one that is no number stops OK with an error
// naming the field and the zone as it was. Several of these dialogs may be open at once, and one
// may destroy the zones the others show; Edit and Delete therefore look the zone up again by the
// tag last chosen, and do nothing when it is gone.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TDefineREZForm final : public QWidget, public MainFormDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TDefineREZForm;

    // The modes of "Click to :", in item order.
    enum Mode { AddMode, EditMode, DeleteMode, DeleteRedundantMode };

    explicit TDefineREZForm(DialogContext& context);

    QWidget* Widget() override { return this; }

    void FormCreate();
    void ComboBox1Change();
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    REZFactory* Factory = nullptr;
    DialogContext* Context = nullptr;
    // The zone last chosen in the list, found by LastChosenTag; null when none has that tag.
    REZ* CurrentREZ = nullptr;
    std::string LastChosenTag;

    RadioGroup* RadioGroup1 = nullptr;  // Click to :
    QComboBox* ComboBox1 = nullptr;     // List
    QLineEdit* LabeledEdit7 = nullptr;  // Tag
    QLineEdit* LabeledEdit1 = nullptr;  // Xi
    QLineEdit* LabeledEdit2 = nullptr;  // Yi
    QLineEdit* LabeledEdit3 = nullptr;  // Zi
    QLineEdit* LabeledEdit4 = nullptr;  // Xj
    QLineEdit* LabeledEdit5 = nullptr;  // Yj
    QLineEdit* LabeledEdit6 = nullptr;  // Zj
    QPushButton* BitBtn1 = nullptr;     // OK
    QPushButton* BitBtn2 = nullptr;     // Cancel

private:
    using Offsets = std::array<double, 6>;

    // Xi, Yi, Zi, Xj, Yj, Zj.
    std::array<QLineEdit*, 6> OffsetEdits() const;
    // All six offsets, or an error naming the first field that holds no number.
    Offsets ReadOffsets() const;
    void ShowOffsets(const REZ& zone);
    // "Tag" emptied and the offsets "0.".
    void ClearFields();
    void FillList();
    // The zone chosen here, looked up again by its tag; null when none was chosen or it is gone.
    REZ* ChosenZone();

    void AddZone();
    void EditZone();
    void DeleteZone();
    void DeleteRedundantZones();

    NumberDisplay display_;
};
