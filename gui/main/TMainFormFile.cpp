// Opening, reopening and saving the model file.
#include "main/TMainForm.h"

#include "base/ModelPaths.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"
#include "files/GravityRunFiles.h"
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

#include <array>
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
// dropped from a line, a section whose properties cannot be computed): those stay in the model;
// and last the note of the elements without their properties.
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
    // Then the elements the file gives the analysis program without their properties, in the
    // words a save names them by.
    if (!read.propertyGaps.empty()) text += (text.empty() ? "" : "\n") + path + ": " + read.propertyGaps;
    return text;
}

}  // namespace

void TMainForm::DataReadExecute(QObject*)
{
    // The file first: Cancel changes nothing and asks nothing. Another model's dialog starts in
    // the folder last used.
    const std::string path = PlatformUi::Current().OpenFileName(OpenFilter, {});
    if (path.empty()) return;
    OpenModelFile(path, false);
}

void TMainForm::ReopenClick(QObject*)
{
    if (!FileExists(InputFilePath)) return;
    // The path is copied: the read gives the member the path again.
    const std::string path = InputFilePath;
    OpenModelFile(path, true);
}

// Every open of a model (Open of an input or a foreign file, Reopen) goes this way: the file is
// chosen, a file that cannot be a model is refused before anything is asked, the unsaved edits of
// the model held now are settled (Save, Discard or Cancel), and the file is read with the model
// held now taken aside whole. Until the read has succeeded the model held now stays as it is:
// its stores, edits and undo steps, its views and windows, its file and the caption; a refused
// file gives all of it back. Only a read that succeeded closes what shows the model held before
// and lets it go.
void TMainForm::OpenModelFile(const std::string& path, bool reopen)
{
    PlatformUi& ui = PlatformUi::Current();
    const ModelPaths::ModelFileKind kind = ModelPaths::KindOf(path);
    if (kind == ModelPaths::ModelFileKind::Other) {
        // A copy of the file as it was before this program touched it; an earlier copy is kept.
        ui.CopyFile(path, ModelPaths::OpenCopyPath(path), false);
        ui.ShowMessage("It is not Input File of KORVAL");
        return;
    }
    // A file that is no model file (a picture renamed, say) is refused before anything is read or
    // copied: no save may ever be bound to it.
    if (kind == ModelPaths::ModelFileKind::Input && ReadKORVAL::IsNotModelFile(path)) {
        ui.ShowMessage(ReadKORVAL::NotModelFileMessage(path));
        return;
    }
    if (kind == ModelPaths::ModelFileKind::Foreign && !ForeignReaderFactory) {
        ui.ShowMessage("No reader of SAP7XX models is installed: " + path + " cannot be read");
        return;
    }
    // Reading a file replaces the model held now (reading its own file again drops what was
    // changed since it was saved): the save question first, whose Cancel keeps everything.
    if (!SaveChangesFirst()) return;

    WaitCursor wait;
    const bool foreign = kind == ModelPaths::ModelFileKind::Foreign;
    // A copy of the file as it was before this program touched it; an earlier copy is kept. A
    // foreign model is copied once it has been read as one.
    if (!foreign) ui.CopyFile(path, ModelPaths::OpenCopyPath(path), false);
    const std::string basePathBefore = ModelBasePath;
    const bool viewsBefore = HasModel();

    ModelFile::OpenResult opened;
    ModelFile::ForeignOpenResult openedForeign;
    std::int64_t elapsed = 0;
    {
        // What the read paused goes on when it ends, also when an exception leaves it.
        struct Resume {
            TMainForm& form;
            std::array<bool, 3> timers;
            ~Resume() { form.ResumeAfterRead(timers); }
        } resume{*this, PauseForRead()};
        const std::int64_t start = ui.TickCount();
        if (foreign)
            openedForeign = ModelFile::OpenForeign(fileSettings_, path, ForeignReaderFactory());
        else
            opened = ModelFile::Open(fileSettings_, path);
        elapsed = ui.TickCount() - start;
    }
    const ReadResult& read = foreign ? openedForeign.read : opened.read;
    if (!read.opened || !read.completed) {
        // The reader has said why; the model held before is back as it was, with its views, its
        // file and its caption. Should it not have come back whole, what is in memory belongs to
        // no file: no save may write it over one.
        if (foreign ? openedForeign.previousLost : opened.previousLost) {
            InputFilePath.clear();
            ModelBasePath.clear();
            SetCaption("KORVAL");
        }
        return;
    }

    // The read is the model now: what showed the model held before lets it go, then it goes.
    LeaveHeldModel(basePathBefore, viewsBefore);
    opened.previous.reset();
    openedForeign.previous.reset();

    ShowPlaneComboBox->clear();
    ShowPlaneComboBox->setCurrentText(QString());
    const std::string caption = (reopen ? "KORVAL - " : "KORVAL - SE-") + path;
    std::string unitPairText;
    std::string passedOver;
    if (foreign) {
        ui.CopyFile(path, ModelPaths::OpenCopyPath(path), false);
        ModelReader = std::move(openedForeign.reader);
        SetCaption(
            QString::fromStdString(caption + "  [" + FormatNumber(static_cast<float>(elapsed * 0.001)) + " sec.]"));
        // The foreign file can be read again: the model as read is no unsaved work.
        MarkModelSaved();
        // The selector shows the pair the reader set (the file may write "KN" and "M", or names no
        // unit and gets lb and in), not the file's words.
        const std::unique_ptr<ForceUnit> force = UnitControlCenter->CloneForceUnit();
        const std::unique_ptr<LengthUnit> length = UnitControlCenter->CloneLengthUnit();
        const int pair = UnitPair::IndexOf(*force, *length);
        unitPairText = pair < 0 ? std::string() : UnitPair::Text(pair);
        // Records the import could not take are not in the model: the user learns it now.
        passedOver = openedForeign.passedOver;
    } else {
        unitPairText = opened.reader->ForceUnitWord() + "-" + opened.reader->LengthUnitWord();
        ModelReader = std::move(opened.reader);
        AreaLoadMode = LoadCaseFactory->areaLoadMode;
        DistributeAreaLoads();
        // The model as opened is its file's; a generation asked for below is a change.
        MarkModelSaved();
        SetCaption(
            QString::fromStdString(caption + "  [" + FormatNumber(static_cast<float>(elapsed * 0.001)) + " sec.]"));
        // Records the reader passed over are not in the model: the user learns it now, not after
        // a save has dropped them.
        passedOver = PassedOverRecordsText(read, path);
    }
    FinishModelLoad(unitPairText);
    if (!passedOver.empty()) ui.ShowMessage(passedOver);
    // The gravity runs that a crash left beside the model go (never a live run's).
    GravityRunFiles::ClearLeftovers(ModelBasePath);
}

std::array<bool, 3> TMainForm::PauseForRead()
{
    readingModel_ = true;
    std::array<bool, 3> running{};
    const std::array<QTimer*, 3> timers{Timer1, Timer2, Timer3};
    for (std::size_t k = 0; k < timers.size(); ++k) {
        running[k] = timers[k]->isActive();
        timers[k]->stop();
    }
    MdiArea->setUpdatesEnabled(false);
    return running;
}

void TMainForm::ResumeAfterRead(const std::array<bool, 3>& running)
{
    readingModel_ = false;
    MdiArea->setUpdatesEnabled(true);
    const std::array<QTimer*, 3> timers{Timer1, Timer2, Timer3};
    for (std::size_t k = 0; k < timers.size(); ++k)
        if (running[k]) timers[k]->start();
    // A marker refresh that came during the read compares the model held now.
    if (markerRefreshPending_) {
        markerRefreshPending_ = false;
        ModelMayHaveChanged();
    }
}

void TMainForm::LeaveHeldModel(const std::string& basePathBefore, bool viewsBefore)
{
    // As Close All leaves a model: the animations stop, a running engine ends when the model had
    // its views open, nothing stays selected, the result readers and every window on the model's
    // records, results and files close, and the views go.
    StopAnimations();
    if (viewsBefore) StopEngine();
    ViewsMayClose = 1;
    ClearSelection();
    FreeResultReaders();
    StopPlotReads();
    CloseModelWindows(basePathBefore);
    CloseModelRecordDialogs();
    ShownGroups.clear();
    ShownGroupColors.clear();
    CloseViews();
    SpeedButton24->setChecked(true);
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
        // During a read the stores hold the file's model half read: the refresh waits for its end.
        if (markerRefreshPending_ && !readingModel_) ModelChanged();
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
