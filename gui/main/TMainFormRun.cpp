// Running the analysis engine on the model's file.
#include "main/TMainForm.h"

#include "base/ModelPaths.h"
#include "base/PlatformUi.h"
#include "files/ModelFile.h"
#include "main/TEngineProgressForm.h"

#include <QCoreApplication>
#include <QToolButton>

#include <filesystem>

namespace {

constexpr const char* RunFilter = "KORVAL|*.ipt|SAP7XX|*.s2k|All|*";

}  // namespace

std::string TMainForm::EngineFolder() const
{
    if (!EngineFolderOverride.empty()) return EngineFolderOverride;
    return QCoreApplication::applicationDirPath().toStdString();
}

bool TMainForm::EngineBusy()
{
    if (!Engine.IsRunning()) return false;
    PlatformUi::Current().ShowMessage(EngineRunController::BusyMessage);
    return true;
}

void TMainForm::SelectPointerTool()
{
    if (!IsAddModeActive()) return;
    SelectSpeedButton->setChecked(true);
    SelectSpeedButtonClick(SelectSpeedButton);
}

bool TMainForm::LaunchEngineRun()
{
    if (!PlatformUi::Current().Confirm(ModelBasePath, "FilePath")) return false;
    EnginePath = EngineRunController::EnginePathIn(EngineFolder());

    Engine.onOutput = [this](const std::string& text) {
        if (EngineProgressForm) EngineProgressForm->AppendOutput(text);
    };
    Engine.onEnd = [this](const EngineRunController::End& end) { EngineRunEnded(end); };
    if (!Engine.Start(EnginePath, ModelBasePath)) return false;

    if (EngineProgressForm) EngineProgressForm->close();
    EngineProgressForm = new TEngineProgressForm(
        QString::fromStdString(ModelBasePath), [this] { return Engine.ElapsedMs(); }, [this] { Engine.Cancel(); },
        this);
    EngineProgressForm->setAttribute(Qt::WA_DeleteOnClose);
    EngineProgressForm->AppendOutput(Engine.Output());
    EngineProgressForm->show();
    return true;
}

void TMainForm::LaunchEngine() { LaunchEngineRun(); }

void TMainForm::EngineRunEnded(const EngineRunController::End& end)
{
    if (EngineProgressForm) EngineProgressForm->ShowEnd(end);
    LastEngineRunEnd = end;
    WriteBackFullModel();
}

void TMainForm::WriteBackFullModel()
{
    if (FullModelWriteBackPath.empty()) return;
    const std::string path = FullModelWriteBackPath;
    FullModelWriteBackPath.clear();
    // The run read the file without its braces; the model's own file gets them back, so that a
    // reopen finds the whole model. The result files stay the run's.
    if (ModelFile::WriteModelFile(fileSettings_, path, ModelFile::BodyForm::Full, true, false) ==
        ModelFile::SaveStatus::Saved)
        MarkModelSaved();
    UpdateUndoRedoButtons();
}

void TMainForm::StopEngine() { Engine.Stop(); }

void TMainForm::RunModelFile(RunKind kind)
{
    if (EngineBusy()) return;

    if (!ModelBasePath.empty()) {
        SelectPointerTool();
        switch (kind) {
        case RunKind::All:
            if (PlatformUi::Current().Confirm("Update this *.ipt file", "Please note!")) {
                SetSaveEnabled(true);
                // Only a complete save says so; a failed save has shown why, and a save that found
                // nothing to write (the file gone, or the views closed) says so here.
                switch (SaveModelFile()) {
                case ModelFile::SaveStatus::Saved:
                    PlatformUi::Current().ShowMessage("The *.ipt has been updated.");
                    break;
                case ModelFile::SaveStatus::NothingToSave:
                    PlatformUi::Current().ShowMessage("Cannot save file " + ModelFileTarget() + ": " +
                                                      (std::filesystem::is_regular_file(InputFilePath)
                                                           ? "the model's views are closed"
                                                           : "the file does not exist any more"));
                    break;
                case ModelFile::SaveStatus::Failed: break;
                }
            }
            break;
        case RunKind::Gravity: SaveModelVariant(false); break;
        case RunKind::GravityWithoutBraces:
            // Once this run is over, the model's file gets its braces back.
            if (SaveModelVariant(true) == ModelFile::SaveStatus::Saved) FullModelWriteBackPath = ModelFileTarget();
            break;
        }
        // A run that does not start ends here: the file is made whole again at once.
        if (!LaunchEngineRun()) WriteBackFullModel();
        return;
    }

    // No model file: an input file chosen now runs as it is; the model in memory stays.
    PlatformUi& ui = PlatformUi::Current();
    if (!ui.Confirm("Select an input file to run analysis directly?", "Please note!")) return;
    // A model of its own, like the one the open dialog picks: the folder last used.
    const std::string chosen = ui.OpenFileName(RunFilter, {});
    if (chosen.empty()) return;
    InputFilePath.clear();
    if (ModelPaths::KindOf(chosen) != ModelPaths::ModelFileKind::Input) {
        ui.ShowMessage("An input file must be selected!");
        return;
    }
    InputFilePath = chosen;
    ModelBasePath = chosen.substr(0, chosen.size() - 4);
    LaunchEngineRun();
    InputFilePath.clear();
    ModelBasePath.clear();
}

void TMainForm::RunAnalysisExecute(QObject*) { RunModelFile(RunKind::All); }

void TMainForm::RunGravityAnalysis1Click(QObject*) { RunModelFile(RunKind::Gravity); }

void TMainForm::RunMRFGravityAnalysis1Click(QObject*) { RunModelFile(RunKind::GravityWithoutBraces); }
