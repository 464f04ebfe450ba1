#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"
#include "files/EngineRunController.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class DialogContext;
class QCheckBox;
class QComboBox;
class QPushButton;

// "Vosk": the element kinds whose hinge properties are set (columns, beams with or without shear
// failure, brick walls, shear walls) and the force group whose lateral capacity is output. The
// main window runs the gravity analysis without braces before it opens the window and hands it
// the model path and the force group names.
//
// OK: when the run has finished (GravityAxialForces::RunFinished, against the input file as it
// was when the window got the model path) the members' axial forces are read from its last
// element output step and SchoolHingeSetting::Run sets the hinges and writes the report and the
// capacity; the undo history is emptied, the model is marked changed, the views repaint and the
// window closes (it stays open when the force group named does not exist, so that another can be
// typed). An unfinished run, or results that do not match the model: a message, and the window
// stays open; a run that ended without its results (a status other than 0, cancelled or crashed)
// is named as failed, with the engine's reason (GravityRunFailedText). "Shear Failure"
// is enabled only while "Beam" is checked.
//
// A tool window, shown modeless and not on top; it frees itself when closed.
class TSetSchoolHingePropertyForm final : public QWidget, public MainFormDialog, public SchoolToolDialog {
public:
    static constexpr DialogName ClassName = DialogNames::TSetSchoolHingePropertyForm;

    explicit TSetSchoolHingePropertyForm(DialogContext& context);

    // "The gravity analysis without braces failed (engine status 1): <reason>", the reason being
    // the last line the engine printed other than "Exit execute!"; "(cancelled)" or "(the engine
    // stopped abnormally)" in place of the status.
    static std::string GravityRunFailedText(const EngineRunController::End& end);
    // How the engine's last run ended; none while a run goes on and before the first. The main
    // window hands it over when it opens the window (none given: a run is taken as unfinished).
    using RunEndQuery = std::function<std::optional<EngineRunController::End>()>;
    void SetRunEndQuery(RunEndQuery query) { runEnd_ = std::move(query); }

    QWidget* Widget() override { return this; }
    // The force-group box's items, in order, and its text.
    void SetForceGroupItems(const std::vector<std::string>& items, const std::string& text) override;
    // The model path without its extension; the input file's time now is the one the run read.
    void SetModelBasePath(const std::string& path) override;

    // ---- Handlers ----
    void BitBtn1Click();
    void BitBtn2Click() { close(); }
    void BeamCheckBoxClick();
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

private:
    std::string modelBasePath_;
    std::optional<std::filesystem::file_time_type> runInput_;
    RunEndQuery runEnd_;
};
