// Opening, reopening and saving the model file.
#include "main/TMainForm.h"

#include "base/ModelPaths.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"
#include "files/ModelFile.h"
#include "files/ReadKORVAL.h"
#include "files/RecordFiles.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "widgets/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* OpenFilter = "KORVAL|*.ipt|SAP7XX|*.s2k|All|*";
constexpr const char* SaveFilter = "KORVAL|*.ipt";

bool FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

// The words for what a read did not take into the model's records as written, or an empty text
// when it took everything: the lines kept as text (not editable, written back by every save) and
// the records passed over (the entries of its error log), which a save drops; the echo file lists
// both. Then, one a line, the notes on records the read took otherwise than written (NUL bytes
// dropped from a line, a section whose properties cannot be computed): those stay in the model.
std::string PassedOverRecordsText(const ReadResult& read, const std::string& path)
{
    std::size_t count = 0;
    for (const auto& entry : read.errorLog) count += entry.second.size();
    const std::size_t kept = read.keptLines.size();
    std::string text;
    if (count != 0 || kept != 0) {
        const std::string echo = path + "_echo";
        if (kept == 1)
            text = "1 line of " + path + " is kept as text and cannot be edited: a save writes it back as it is.";
        else if (kept > 1)
            text = std::to_string(kept) + " lines of " + path +
                   " are kept as text and cannot be edited: a save writes them back as they are.";
        if (count > 0) {
            if (!text.empty()) text += " ";
            if (count == 1)
                text += "1 record of " + path + " was not read: a save will not keep it.";
            else
                text += std::to_string(count) + " records of " + path + " were not read: a save will not keep them.";
        }
        text += " " + std::string(kept + count == 1 ? "It is" : "They are") + " listed in " + echo;
    }
    for (const std::string& note : read.notes) {
        if (!text.empty()) text += "\n";
        text += path + ": " + note;
    }
    return text;
}

}  // namespace

void TMainForm::DataReadExecute(QObject*)
{
    SpeedButton9Click(SpeedButton9);
    // A changed model is offered for saving; an open one is then closed, as Close All closes it.
    if (!CloseOpenModelFirst()) return;
    FreeResultReaders();
    InputFilePath.clear();

    // Another model: its dialog starts in the folder last used.
    const std::string path = PlatformUi::Current().OpenFileName(OpenFilter, {});
    if (path.empty()) return;
    WaitCursor wait;
    OpenModelFile(path, false);
}

void TMainForm::ReopenClick(QObject*)
{
    if (!FileExists(InputFilePath)) return;
    // The path is copied: closing the open model and a failed read empty the member.
    const std::string path = InputFilePath;
    // Reading the file again drops what was changed since it was saved: the save question first.
    if (!CloseOpenModelFirst()) return;
    OpenModelFile(path, true);
}

void TMainForm::OpenModelFile(const std::string& path, bool reopen)
{
    PlatformUi& ui = PlatformUi::Current();
    // Whatever comes of the read, no window stays on the files of the model of before: a read
    // replaces that model, a refused file leaves the window without one.
    CloseModelWindows(ModelBasePath);
    const ModelPaths::ModelFileKind kind = ModelPaths::KindOf(path);
    // A foreign model is copied once it has been read as one.
    if (kind == ModelPaths::ModelFileKind::Foreign) return OpenForeignModelFile(path, reopen);
    // A file that is no model file (a picture renamed, say) is refused before anything is read or
    // copied: the model held now stays, and no save may ever be bound to the file.
    if (kind == ModelPaths::ModelFileKind::Input && ReadKORVAL::IsNotModelFile(path)) {
        ui.ShowMessage(ReadKORVAL::NotModelFileMessage(path));
        InputFilePath.clear();
        ModelBasePath.clear();
        SetCaption("KORVAL");
        return;
    }
    // A copy of the file as it was before this program touched it; an earlier copy is kept.
    ui.CopyFile(path, ModelPaths::OpenCopyPath(path), false);

    if (kind == ModelPaths::ModelFileKind::Other) {
        ui.ShowMessage("It is not Input File of KORVAL");
        return;
    }

    ClearSelection();
    const QString captionBefore = Caption();
    const std::string caption = (reopen ? "KORVAL - " : "KORVAL - SE-") + path;
    SetCaption(QString::fromStdString(caption));

    const std::int64_t start = ui.TickCount();
    ModelFile::OpenResult opened = ModelFile::Open(fileSettings_, path);
    const std::int64_t elapsed = ui.TickCount() - start;
    if (opened.read.declined) {
        // Nothing was read: the model held now is as it was (the reader said why).
        SetCaption(captionBefore);
        return;
    }
    if (!opened.read.opened || !opened.read.completed) {
        // The reader has said what went wrong and the model held before is back; nothing of the
        // new model is shown and no file belongs to the window any more.
        InputFilePath.clear();
        ModelBasePath.clear();
        SetCaption("KORVAL");
        return;
    }

    ShowPlaneComboBox->clear();
    ShowPlaneComboBox->setCurrentText(QString());
    const std::string forceUnit = opened.reader->ForceUnitWord();
    const std::string lengthUnit = opened.reader->LengthUnitWord();
    ModelReader = std::move(opened.reader);

    AreaLoadMode = LoadCaseFactory->areaLoadMode;
    DistributeAreaLoads();
    // The model as opened is its file's; a generation asked for below is a change.
    MarkModelSaved();

    SetCaption(QString::fromStdString(caption + "  [" + FormatNumber(static_cast<float>(elapsed * 0.001)) + " sec.]"));
    FinishModelLoad(forceUnit + "-" + lengthUnit);

    // Records the reader passed over are not in the model: the user learns it now, not after a
    // save has dropped them.
    const std::string passedOver = PassedOverRecordsText(opened.read, path);
    if (!passedOver.empty()) ui.ShowMessage(passedOver);
}

void TMainForm::OpenForeignModelFile(const std::string& path, bool reopen)
{
    PlatformUi& ui = PlatformUi::Current();
    if (!ForeignReaderFactory) {
        // The model in memory stays as it was.
        ui.ShowMessage("No reader of SAP7XX models is installed: " + path + " cannot be read");
        return;
    }
    ClearSelection();
    const QString captionBefore = Caption();
    const std::string caption = (reopen ? "KORVAL - " : "KORVAL - SE-") + path;
    SetCaption(QString::fromStdString(caption));

    const std::int64_t start = ui.TickCount();
    ModelFile::ForeignOpenResult opened = ModelFile::OpenForeign(fileSettings_, path, ForeignReaderFactory());
    const std::int64_t elapsed = ui.TickCount() - start;
    if (opened.read.declined) {
        // Nothing was read: the model held now is as it was (the reader said why).
        SetCaption(captionBefore);
        return;
    }
    if (!opened.read.opened || !opened.read.completed) {
        // The reader has said what went wrong and the model held before is back (a file that
        // could not be opened changed nothing); nothing of the new model is shown and no file
        // belongs to the window any more.
        InputFilePath.clear();
        ModelBasePath.clear();
        SetCaption("KORVAL");
        return;
    }

    // A copy of the file as it was before this program touched it; an earlier copy is kept.
    ui.CopyFile(path, ModelPaths::OpenCopyPath(path), false);
    ShowPlaneComboBox->clear();
    ShowPlaneComboBox->setCurrentText(QString());
    ModelReader = std::move(opened.reader);
    SetCaption(QString::fromStdString(caption + "  [" + FormatNumber(static_cast<float>(elapsed * 0.001)) + " sec.]"));
    // The foreign file can be read again: the model as read is no unsaved work.
    MarkModelSaved();
    // The selector shows the pair the reader set (the file may write "KN" and "M", or names no
    // unit and gets lb and in), not the file's words.
    const std::unique_ptr<ForceUnit> force = UnitControlCenter->CloneForceUnit();
    const std::unique_ptr<LengthUnit> length = UnitControlCenter->CloneLengthUnit();
    const int pair = UnitPair::IndexOf(*force, *length);
    FinishModelLoad(pair < 0 ? std::string() : UnitPair::Text(pair));

    // Records the import could not take are not in the model: the user learns it now.
    if (!opened.passedOver.empty()) ui.ShowMessage(opened.passedOver);
}

void TMainForm::FinishModelLoad(const std::string& unitPairText)
{
    const auto& lines = GridDB->gridLines;
    const auto lineCount = [&lines](ViewPlaneType axis) -> std::size_t {
        const auto it = lines.find(axis);
        return it == lines.end() ? 0 : it->second.size();
    };
    const std::size_t xLines = lineCount(ViewPlaneYZ);
    const std::size_t yLines = lineCount(ViewPlaneZX);
    const std::size_t zLines = lineCount(ViewPlaneXY);

    if (xLines + yLines + zLines > 0 && NodeDB->GetNodeCount() == 0 &&
        PlatformUi::Current().Confirm("Quickly Initialize Model?", "Please note!"))
        QuickInitializeModel();

    UnitComboBox->setCurrentText(QString::fromStdString(unitPairText));
    UnitComboBoxChange(UnitComboBox);
    if (!(xLines > 1 && yLines > 1 && zLines > 1)) DisplayGrid = 0;
    ApplyModelScale();
    New1Click(nullptr);
    SpeedButton9Click(SpeedButton9);
    SpeedButton9->setChecked(true);
    ViewsMayClose = 0;
    UpdateCommandStates();
    ModelMayHaveChanged();
}

// ---- Saving ----

void TMainForm::DataSaveExecute(QObject*)
{
    if (PlaneView == nullptr) return;
    SaveModelAs();
}

ModelFile::SaveStatus TMainForm::SaveModelAs()
{
    MouseButtonDown = 0;
    FreeResultReaders();

    PlatformUi& ui = PlatformUi::Current();
    std::string path = ui.SaveFileName(SaveFilter, ".ipt", {});
    if (path.empty()) return ModelFile::SaveStatus::NothingToSave;
    // The model file is an input file: a name chosen without the extension gets it, so that the
    // engine's result files are named after the whole name.
    if (ModelPaths::KindOf(path) != ModelPaths::ModelFileKind::Input) path += ".ipt";

    const QString captionBefore = Caption();
    const std::string caption = "NEPRAL - " + path;
    SetCaption(QString::fromStdString(caption));

    const std::string pathBefore = InputFilePath;
    const std::string basePathBefore = ModelBasePath;
    const std::int64_t start = ui.TickCount();
    const ModelFile::SaveStatus status = ModelFile::SaveAs(fileSettings_, path);
    const std::int64_t elapsed = ui.TickCount() - start;
    if (status != ModelFile::SaveStatus::Saved) {
        // The failure has been shown; the model keeps the file it had.
        InputFilePath = pathBefore;
        ModelBasePath = basePathBefore;
        SetCaption(captionBefore);
        UpdateUndoRedoButtons();
        return status;
    }
    MarkModelSaved();
    SetCaption(QString::fromStdString(caption + "  [" + FormatNumber(static_cast<float>(elapsed * 0.001)) + " sec.]"));
    UpdateUndoRedoButtons();
    UpdateCommandStates();
    // The windows opened on the files of the old name would go on reading and writing them.
    if (ModelBasePath != basePathBefore) CloseModelWindows(basePathBefore);
    // The engine reads relative record names beside the model: they go along into the new folder.
    RecordFiles::CarryRecords(pathBefore, path);
    return status;
}

std::string TMainForm::ModelFileTarget() const
{
    if (ModelPaths::KindOf(InputFilePath) == ModelPaths::ModelFileKind::Foreign) return ModelBasePath + ".ipt";
    return InputFilePath;
}

ModelFile::SaveStatus TMainForm::SaveModelFile()
{
    if (!FileExists(InputFilePath)) return ModelFile::SaveStatus::NothingToSave;
    if (View3D == nullptr || PlaneView == nullptr) return ModelFile::SaveStatus::NothingToSave;
    return RewriteModelFile();
}

ModelFile::SaveStatus TMainForm::RewriteModelFile()
{
    FreeResultReaders();
    const ModelFile::SaveStatus status =
        ModelFile::WriteModelFile(fileSettings_, ModelFileTarget(), ModelFile::BodyForm::Full, true, false);
    if (status == ModelFile::SaveStatus::Saved) MarkModelSaved();
    UpdateUndoRedoButtons();
    return status;
}

// A model that has no file yet, or whose file is gone, is saved under a name the user gives.
void TMainForm::SpeedButton27Click(QObject*)
{
    if (!FileExists(InputFilePath) && PlaneView != nullptr) {
        SaveModelAs();
        return;
    }
    SaveModelFile();
}

void TMainForm::SaveAs1Click(QObject*) { SpeedButton27Click(SpeedButton27); }

ModelFile::SaveStatus TMainForm::SaveModelVariant(bool withoutBraces, std::unique_ptr<GravityRunFiles>& variant)
{
    variant.reset();
    if (!FileExists(InputFilePath) || PlaneView == nullptr) return ModelFile::SaveStatus::NothingToSave;
    FreeResultReaders();
    std::unique_ptr<GravityRunFiles> files = GravityRunFiles::Make(ModelBasePath);
    if (!files) return ModelFile::SaveStatus::Failed;
    // The model's own file is not written: the model is as saved (or as changed) as it was.
    const ModelFile::SaveStatus status = withoutBraces
                                             ? ModelFile::SaveWithoutBraces(fileSettings_, files->VariantPath())
                                             : ModelFile::SaveGravityOnly(fileSettings_, files->VariantPath());
    if (status == ModelFile::SaveStatus::Saved) variant = std::move(files);
    UpdateUndoRedoButtons();
    return status;
}

// ---- Unsaved changes ----

void TMainForm::SetCaption(const QString& caption)
{
    caption_ = caption;
    setWindowTitle(markedChanged_ ? "*" + caption : caption);
}

void TMainForm::MarkModelSaved()
{
    changes_.MarkSaved(fileSettings_);
    markedChanged_ = false;
    SetCaption(caption_);
}

bool TMainForm::ModelChanged()
{
    markerRefreshPending_ = false;
    const bool changed = changes_.Changed(fileSettings_);
    if (changed != markedChanged_) {
        markedChanged_ = changed;
        SetCaption(caption_);
    }
    return changed;
}

void TMainForm::ModelMayHaveChanged()
{
    if (markerRefreshPending_) return;
    markerRefreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
        if (markerRefreshPending_) ModelChanged();
    });
}

bool TMainForm::SaveChangesFirst()
{
    if (changesSettled_ || !ModelChanged()) return true;
    const std::string where = FileExists(InputFilePath) ? " to " + ModelFileTarget() : std::string();
    PlatformUi& ui = PlatformUi::Current();
    switch (ui.AskSaveChanges("The model has changes that are not saved. Save them" + where + "?", "Please note!")) {
    case PlatformUi::SaveChoice::Save:
        // A save that did not happen (cancelled, or failed with its message) keeps the model.
        return (FileExists(InputFilePath) ? RewriteModelFile() : SaveModelAs()) == ModelFile::SaveStatus::Saved;
    case PlatformUi::SaveChoice::Discard: return true;
    case PlatformUi::SaveChoice::Cancel: break;
    }
    return false;
}

void TMainForm::UpdateCommandStates()
{
    const bool model = HasModel();
    SetSaveEnabled(model);
    DataSave->setEnabled(PlaneView != nullptr);
    DeleteAction->setEnabled(model);
    UpdateUndoRedoButtons();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
        ForgetCancelledNewModel(watched);
        ModelMayHaveChanged();
    }
    return QMainWindow::eventFilter(watched, event);
}
