#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <string>
#include <vector>

class DialogContext;
class QCheckBox;
class QComboBox;
class QPushButton;

// "Vosk": the element kinds whose hinge properties are set (columns, beams with or without shear
// failure, brick walls, shear walls) and the force group whose lateral capacity is output. The
// main window runs the gravity analysis without braces before it opens the window and hands it
// the force group names. The choices stay in the controls: nothing reads them yet, and OK and
// Cancel only close.
//
// A tool window, shown modeless and not on top; it frees itself when closed.
class TSetSchoolHingePropertyForm final : public QWidget, public MainFormDialog, public SchoolToolDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TSetSchoolHingePropertyForm;

    explicit TSetSchoolHingePropertyForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    // The force-group box's items, in order, and its text.
    void SetForceGroupItems(const std::vector<std::string>& items, const std::string& text) override;

    // ---- Handlers ----
    void BitBtn1Click() { close(); }
    void BitBtn2Click() { close(); }
    void BeamCheckBoxClick() {}
    void BeamShearCheckBoxClick() {}

    // Not owned.
    DialogContext* MainForm = nullptr;

    // "Set Hinge Properties".
    QCheckBox* ColumnCheckBox = nullptr;
    QCheckBox* BeamCheckBox = nullptr;
    QCheckBox* BeamShearCheckBox = nullptr;  // Shear Failure, beside Beam
    QCheckBox* BrickWallCheckBox = nullptr;
    QCheckBox* ShearWallCheckBox = nullptr;
    // "Output the Lateral Capacity".
    QComboBox* ForceGroupComboBox = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};
