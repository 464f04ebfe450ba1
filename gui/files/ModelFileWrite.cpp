// Saving the model: the body of the model file in its fixed order of sections, the store clears of
// a new model, and the save operations that write through a temporary file.
#include "files/ModelFile.h"

#include "files/AbsReader.h"
#include "files/ModelComments.h"
#include "files/ModelStores.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/ElementLoadReach.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/KeptLineStore.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/PropertyGaps.h"
#include "model/RecorderDB.h"
#include "records/AnalysisFactory.h"
#include "records/InteractionSurfaceDB.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/REZFactory.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepPropertiesFactory.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <locale>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ModelFile {

namespace {

// The 16 stages of the progress bar of "Save as".
class SaveProgress {
public:
    explicit SaveProgress(bool shown) : shown_(shown) {}
    void Stage()
    {
        if (!shown_) return;
        ++stage_;
        PlatformUi::Current().SetProgressPosition(stage_ * 100 / 16);
    }
    void Close()
    {
        if (shown_) PlatformUi::Current().CloseProgress();
    }

private:
    bool shown_;
    int stage_ = 0;
};

}  // namespace

void ClearModel(ModelFileSession& session)
{
    session.ResetModelSettings();
    ModelStores::EmptyAll();
}

void WriteOutputFlags(const ModelFileSession& session, std::ostream& out)
{
    using F = ModelFileSession;
    const auto& flags = session.OutputFlags;
    // The file's order differs from the storage order: the two file codes come before the group
    // intervals.
    const std::int32_t values[7] = {
        flags[F::NodeInterval],    flags[F::ElementInterval],     flags[F::EnvelopeInterval],  flags[F::NodeFileCode],
        flags[F::ElementFileCode], flags[F::EnergyGroupInterval], flags[F::ForceGroupInterval]};
    auto line = [&](const char* keyword) {
        out << keyword;
        for (int i = 0; i < 7; ++i) out << (i == 0 ? "" : "  ") << std::to_string(values[i]);
        out << ModelText::EndOfLine;
    };
    line("GUI_Output  OutFlag  ");
    if (session.OutputToEngine != 0) line("Output  OutFlag  ");
}

namespace {

// The grid as the next open makes it (ReadKORVAL::ReadGridDB): every axis takes its lines as the
// file carries them (six digits), each unless a value within the reader's tolerance is there
// already; an axis left with fewer than two takes the node coordinates along it, in the order the
// nodes are written, in the same way, then 0 and 10. Written so, a model saves, opens and saves
// the same file, also when two lines more than the tolerance apart are one in six digits. The
// model keeps its own grid.
void WriteGrid(std::ostream& out)
{
    GridDB& grid = *GridDB::Instance();
    constexpr double tolerance = 0.01;
    // The value as the file carries it and the reader takes it back.
    const auto asRead = [](double value) { return AbsReader::ToDouble(ModelText::Number(static_cast<float>(value))); };
    std::map<ViewPlaneType, std::vector<float>> completed;
    const NodeDB& nodes = *NodeDB::Instance();
    // X, Y and Z in the order GridDB::Write writes them.
    for (int axis = 0; axis < 3; ++axis) {
        const auto type = static_cast<ViewPlaneType>(axis);
        const auto found = grid.gridLines.find(type);
        const std::vector<float>* lines = found == grid.gridLines.end() ? nullptr : &found->second;
        std::vector<double> values;
        const auto add = [&values](double value) {
            for (double member : values)
                if (std::fabs(member - value) <= tolerance) return;
            values.push_back(value);
        };
        if (lines != nullptr)
            for (float value : *lines) add(asRead(value));
        if (values.size() < 2)
            for (const std::vector<Node*>* list : {&nodes.primaryNodes, &nodes.twinNodes})
                for (const Node* node : *list) add(asRead(axis == 0 ? node->x : axis == 1 ? node->y : node->z));
        if (values.size() < 2) {
            add(0.0);
            add(10.0);
        }
        std::sort(values.begin(), values.end());
        std::vector<float>& written = completed[type];
        for (double value : values) written.push_back(static_cast<float>(value));
    }
    if (completed.empty()) {
        grid.Write(out);
        return;
    }
    const std::map<ViewPlaneType, std::vector<float>> own = grid.gridLines;
    for (auto& [type, values] : completed) grid.gridLines[type] = std::move(values);
    try {
        grid.Write(out);
    } catch (...) {
        grid.gridLines = own;
        throw;
    }
    grid.gridLines = own;
}

// The program's lines of the body, in their fixed order.
void WriteProgramBody(const ModelFileSession& session, std::ostream& out, BodyForm form, const std::string* modelPath,
                      SaveProgress& progress)
{
    const auto eol = ModelText::EndOfLine;
    AnalysisFactory* analysis = AnalysisFactory::Instance();
    NodeDB* nodes = NodeDB::Instance();

    out << "KORVAL" << eol;
    progress.Stage();
    out << session.AnalysisTitle << eol;
    progress.Stage();
    UnitControlCenter::Instance()->Write(out);
    progress.Stage();
    // Integers as plain decimal text whatever the process locale (no digit grouping).
    out << "ControlData    GeometricNL  " << std::to_string(session.GeometricNLCode) << eol;
    progress.Stage();

    // Lines kept as text go after the program's own lines of their kind (see KeptLineStore.h),
    // but for the kept load patterns, which stand among the cases before the first whose own
    // pattern lines followed them in the file: the engine runs the later line of a name, which
    // must stay the case's, and stops at the first record file it cannot open; and for the kept
    // analyses, which stand among the cases where the file ran them. The kept analyses and their ground-motion
    // patterns reach the engine in the full form only.
    using Place = KeptLineStore::Place;
    const KeptLineStore& kept = *KeptLineStore::Instance();
    analysis->firstNodeName = nodes->GetFirstNodeName();
    if (form == BodyForm::Full) {
        if (modelPath != nullptr) analysis->modelFilePath = *modelPath;
        // A kept load-pattern or analysis line stands before the case that followed it in the file.
        analysis->Write(out, [&](std::size_t position) {
            const bool last = position == analysis->Cases().size();
            kept.WriteLoadPatternsBefore(out, position, last);
            kept.WriteAnalysesBefore(out, position, last);
        });
    } else {
        analysis->WriteGravityOnly(out);
    }
    progress.Stage();
    WriteGrid(out);
    progress.Stage();
    nodes->Write(out);
    progress.Stage();
    ConstraintDB::Instance()->Write(out);
    progress.Stage();
    // The element lines kept as text stand among the elements where the file held them.
    std::size_t nextKept = 0;
    const ElementDB::BeforeElement keptBefore = [&](unsigned place) {
        return kept.WriteElementsBefore(out, place, nextKept);
    };
    if (form == BodyForm::WithoutBraces)
        ElementDB::Instance()->WriteWithoutBraces(out, keptBefore);
    else
        ElementDB::Instance()->Write(out, keptBefore);
    progress.Stage();
    MaterialFlyweightFactory::Instance()->Write(out);
    progress.Stage();
    // The fibres go under the sections' heading before every section, as the engine builds them;
    // the section lines kept as text stand among the sections where the file held them: the
    // engine builds its sections in the order of their lines and stops on the first it cannot.
    bool fibersWritten = false;
    std::size_t nextKeptSection = 0;
    SectionFlyweightFactory::Instance()->Write(out, [&](std::size_t index) {
        if (!fibersWritten) kept.Write(out, Place::Fibers);
        fibersWritten = true;
        kept.WriteSectionsBefore(out, index, nextKeptSection);
    });
    progress.Stage();
    REZFactory::Instance()->Write(out);
    progress.Stage();
    InteractionSurfaceDB::Instance()->Write(out);
    progress.Stage();

    // Load cases, force groups and energy groups: nothing at all when there are none.
    LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
    if (!loadCases->Cases().empty()) loadCases->Write(out);
    if (!ForceGpDB::Instance()->groups.empty()) ForceGpDB::Instance()->Write(out);
    if (!EnergyGpDB::Instance()->groups.empty()) EnergyGpDB::Instance()->Write(out);
    progress.Stage();

    WriteOutputFlags(session, out);
    kept.Write(out, Place::Outputs);
    nodes->WriteNodeAbsOutput(out);
    nodes->WriteNodeRelOutput(out);
    RecorderDB::Instance()->Write(out);
    progress.Stage();

    VelocityDepPropertiesFactory::Instance()->Write(out);
    JointElementPropertiesFactory::Instance()->Write(out);
    PanelElementPropertiesFactory::Instance()->Write(out);
    out << "STOP" << eol;
    progress.Stage();
}

}  // namespace

namespace {

// The body WriteBody writes, its numbers formatted in locale. The text is moved, never copied,
// from the program's lines to the result.
std::string PlacedBody(const ModelFileSession& session, const std::locale& locale, BodyForm form,
                       const std::string* modelPath, SaveProgress& progress, CommentReport* comments)
{
    // The program's lines first, then the comment lines the model file held, each block before
    // the record it stood before.
    std::ostringstream body;
    body.imbue(locale);
    WriteProgramBody(session, body, form, modelPath, progress);
    CommentLineStore::Placed placed = CommentLineStore::Instance()->Place(std::move(body).str());
    if (comments != nullptr) {
        comments->unplacedBlocks = std::move(placed.unplaced);
        comments->unplacedLines = placed.unplacedLines;
    }
    return std::move(placed.text);
}

}  // namespace

void WriteBody(const ModelFileSession& session, std::ostream& out, BodyForm form, const std::string* modelPath,
               bool showProgress, CommentReport* comments)
{
    SaveProgress progress(showProgress);
    out << PlacedBody(session, out.getloc(), form, modelPath, progress, comments);
    progress.Close();
}

std::string BodyText(const ModelFileSession& session)
{
    AnalysisFactory* analysis = AnalysisFactory::Instance();
    const std::string firstNode = analysis->firstNodeName;
    const std::string modelPath = analysis->modelFilePath;
    const ElementDB::WriteState elements = ElementDB::Instance()->KeepWriteState();
    const std::vector<std::int32_t> nodeNumbers = NodeDB::Instance()->KeepNumbers();
    // What the write changes comes back whether it ends or throws.
    const auto restore = [&] {
        analysis->firstNodeName = firstNode;
        analysis->modelFilePath = modelPath;
        ElementDB::Instance()->RestoreWriteState(elements);
        NodeDB::Instance()->RestoreNumbers(nodeNumbers);
    };
    std::string text;
    try {
        SaveProgress noProgress(false);
        text = PlacedBody(session, std::locale::classic(), BodyForm::Full, nullptr, noProgress, nullptr);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    return text;
}

SaveStatus WriteModelFile(const ModelFileSession& session, const std::string& path, BodyForm form, bool storeModelPath,
                          bool showProgress)
{
    namespace fs = std::filesystem;
    // The body goes to a file beside the model file first, so that a write that fails half-way
    // leaves the model file as it was.
    const fs::path target(path);
    fs::path temporary = target;
    temporary += ".saving" + std::to_string(::getpid());

    std::string reason;
    CommentReport comments;
    {
        // The stores write their numbers through the stream: it gets the classic locale before
        // the file is opened, so no process locale groups digits or changes the decimal point.
        std::ofstream out;
        out.imbue(std::locale::classic());
        out.open(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            reason = "the file cannot be created";
            if (showProgress) PlatformUi::Current().CloseProgress();
        } else {
            try {
                // The analysis store keeps the path written, which for a foreign model is the
                // input file beside it, not the session's path.
                WriteBody(session, out, form, storeModelPath ? &path : nullptr, showProgress, &comments);
                out.flush();
                if (!out) reason = "the file cannot be written";
                out.close();
                if (reason.empty() && out.fail()) reason = "the file cannot be written";
            } catch (const std::exception& failure) {
                // A writer that throws (out of memory, say) leaves an incomplete file: it is
                // dropped like any other failed write.
                reason = std::string("the file cannot be written: ") + failure.what();
                if (showProgress) PlatformUi::Current().CloseProgress();
            }
        }
    }
    std::error_code error;
    if (reason.empty()) {
        // The text is on the disk before it takes the model file's place, and the file keeps the
        // permissions the model file had.
        const int descriptor = ::open(temporary.c_str(), O_RDONLY);
        if (descriptor < 0 || ::fsync(descriptor) != 0) reason = "the file cannot be written";
        if (descriptor >= 0) ::close(descriptor);
        const fs::file_status previous = fs::status(target, error);
        if (reason.empty() && !error && fs::is_regular_file(previous))
            fs::permissions(temporary, previous.permissions(), error);
        error.clear();
    }
    if (reason.empty()) {
        fs::rename(temporary, target, error);
        if (error) reason = error.message();
    }
    if (!reason.empty()) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        PlatformUi::Current().ShowMessage("Cannot save file " + path + ": " + reason);
        return SaveStatus::Failed;
    }
    // Only a write of the whole model is a save of it: a variant (the gravity runs') keeps the undo
    // history, and one that lacks the records a comment stood before leaves the comment where the
    // model file has it.
    if (form == BodyForm::Full) CommandHistoryCenter::Instance()->Clear();
    if (form == BodyForm::Full && comments.unplacedLines > 0) {
        // Said once: from now on the blocks stand before "STOP".
        CommentLineStore::Instance()->AnchorAtStop(comments.unplacedBlocks);
        const std::size_t n = comments.unplacedLines;
        PlatformUi::Current().ShowMessage(
            n == 1 ? "1 comment line of " + path +
                         " stood before a record the model no longer has: it is written before STOP."
                   : std::to_string(n) + " comment lines of " + path +
                         " stood before records the model no longer has: they are written before STOP.");
    }
    // Elements the analysis program will stop at or run without, and element and area loads the
    // views show and it will run without, are never saved in silence; the elements are named by
    // every file written for it, the gravity runs' variants too, before it starts on one.
    std::vector<std::string> notes{PropertyGaps::SaveNote(*ElementDB::Instance(), form == BodyForm::WithoutBraces)};
    if (form == BodyForm::Full) {
        notes.push_back(ElementLoadReach::SaveNote(ElementDB::Instance()->GetAllLineElements()));
        notes.push_back(ElementLoadReach::AreaSaveNote(ElementDB::Instance()->GetAllAreas()));
    }
    std::string note;
    for (const std::string& part : notes)
        if (!part.empty()) note += (note.empty() ? "" : "\n\n") + part;
    if (!note.empty()) PlatformUi::Current().ShowMessage(note);
    return SaveStatus::Saved;
}

SaveStatus SaveAs(ModelFileSession& session, const std::string& path, double* elapsedSeconds)
{
    const auto start = std::chrono::steady_clock::now();
    session.SetInputFilePath(path);
    const SaveStatus status = WriteModelFile(session, path, BodyForm::Full, true, true);
    if (elapsedSeconds != nullptr)
        *elapsedSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return status;
}

namespace {

bool ModelFileExists(const ModelFileSession& session)
{
    std::error_code error;
    return !session.InputFilePath.empty() && std::filesystem::exists(session.InputFilePath, error);
}

SaveStatus WriteVariant(const ModelFileSession& session, const std::string& variantPath, BodyForm form)
{
    if (!ModelFileExists(session)) return SaveStatus::NothingToSave;
    return WriteModelFile(session, variantPath, form, false, false);
}

}  // namespace

SaveStatus Save(const ModelFileSession& session)
{
    if (!ModelFileExists(session)) return SaveStatus::NothingToSave;
    return WriteModelFile(session, session.InputFilePath, BodyForm::Full, true, false);
}

SaveStatus SaveGravityOnly(const ModelFileSession& session, const std::string& variantPath)
{
    return WriteVariant(session, variantPath, BodyForm::GravityOnly);
}

SaveStatus SaveWithoutBraces(const ModelFileSession& session, const std::string& variantPath)
{
    return WriteVariant(session, variantPath, BodyForm::WithoutBraces);
}

}  // namespace ModelFile
