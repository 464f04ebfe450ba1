// Running the analysis engine on the model's file, or on the gravity runs' variant of it.
#include "main/TMainForm.h"

#include "base/ModelPaths.h"
#include "base/PlatformUi.h"
#include "files/FilePropertyGaps.h"
#include "files/ModelFile.h"
#include "main/TEngineProgressForm.h"

#include <QCoreApplication>
#include <QToolButton>

#include <filesystem>
#include <optional>
#include <string>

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

bool TMainForm::LaunchEngineRun(std::unique_ptr<GravityRunFiles> variant)
{
    if (!PlatformUi::Current().Confirm(ModelBasePath, "FilePath")) return false;
    EnginePath = EngineRunController::EnginePathIn(EngineFolder());

    Engine.onOutput = [this](const std::string& text) {
        if (EngineProgressForm) EngineProgressForm->AppendOutput(text);
    };
    Engine.onEnd = [this](const EngineRunController::End& end) { EngineRunEnded(end); };
    // The variant is the run's before the engine starts, so that its end finds it however soon it
    // comes.
    gravityRun_ = std::move(variant);
    const bool started = gravityRun_
                             ? Engine.Start(EnginePath, gravityRun_->VariantBasePath(), gravityRun_->WorkingFolder())
                             : Engine.Start(EnginePath, ModelBasePath);
    if (!started) {
        gravityRun_.reset();
        return false;
    }
    // A run replaces the model's results: the engine removes them as it starts on the model's own
    // file, and the gravity run does so now, so that no display (and no "Vosk") takes the results
    // of before for this run's while it goes on, or after it was stopped.
    if (gravityRun_) GravityRunFiles::RemoveResults(gravityRun_->ModelBasePath());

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
    // A gravity run's results become those of the model it was started for (whatever model is
    // open now) once the engine has ended by itself, whatever its status: a run that stopped on
    // an error keeps the steps it finished, as on the model's own file. A cancelled or crashed
    // run leaves nothing. The run's folder goes either way.
    if (const std::unique_ptr<GravityRunFiles> run = std::move(gravityRun_);
        run && end.outcome == EngineRunController::Outcome::Finished)
        run->TakeResults();
    if (EngineProgressForm) EngineProgressForm->ShowEnd(end);
    LastEngineRunEnd = end;
}

void TMainForm::StopEngine() { Engine.Stop(); }

bool TMainForm::ConfirmRunOfSavedFile()
{
    // What the file gives the analysis program, read from the file: the model on screen may hold
    // edits the file lacks.
    const bool edited = ModelChanged();
    const std::optional<std::string> gaps = FilePropertyGaps::NoteOfFile(InputFilePath);
    if (!edited && gaps && gaps->empty()) return true;
    std::string text = "Run " + InputFilePath + " as it was last saved? The analysis program runs the file";
    text += edited ? ", not the model on screen: the edits made since the last save are not in it, nor in the results."
                   : ".";
    if (!gaps)
        text += "\n\nThe file cannot be read.";
    else if (!gaps->empty())
        text += "\n\nIn the file as saved:\n" + *gaps;
    return PlatformUi::Current().Confirm(text, "Please note!");
}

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
            } else if (!ConfirmRunOfSavedFile()) {
                return;
            }
            break;
        case RunKind::Gravity:
        case RunKind::GravityWithoutBraces: {
            // The engine runs the variant in a folder of its own; the model's file stays as the
            // user saved it. A variant that could not be written runs nothing (the failure has
            // been shown); without a variant (no plane view) the model's file runs as it is.
            std::unique_ptr<GravityRunFiles> variant;
            if (SaveModelVariant(kind == RunKind::GravityWithoutBraces, variant) == ModelFile::SaveStatus::Failed)
                return;
            LaunchEngineRun(std::move(variant));
            return;
        }
        }
        LaunchEngineRun();
        return;
    }

    // No model file: an input file chosen now runs as it is, and no model is read; the model in
    // memory stays, its paths with it.
    PlatformUi& ui = PlatformUi::Current();
    if (!ui.Confirm("Select an input file to run analysis directly?", "Please note!")) return;
    // A model of its own, like the one the open dialog picks: the folder last used.
    const std::string chosen = ui.OpenFileName(RunFilter, {});
    if (chosen.empty()) return;
    if (ModelPaths::KindOf(chosen) != ModelPaths::ModelFileKind::Input) {
        ui.ShowMessage("An input file must be selected!");
        return;
    }
    const std::string pathBefore = InputFilePath;
    const std::string basePathBefore = ModelBasePath;
    InputFilePath = chosen;
    ModelBasePath = chosen.substr(0, chosen.size() - 4);
    LaunchEngineRun();
    InputFilePath = pathBefore;
    ModelBasePath = basePathBefore;
}

void TMainForm::RunAnalysisExecute(QObject*) { RunModelFile(RunKind::All); }

void TMainForm::RunGravityAnalysis1Click(QObject*) { RunModelFile(RunKind::Gravity); }

void TMainForm::RunMRFGravityAnalysis1Click(QObject*) { RunModelFile(RunKind::GravityWithoutBraces); }
