// Opening a model file: the stores are emptied and filled by the reader, and a read that fails
// half-way brings the model held before back.
//
// The model held before is kept as the text a save would write (the full form), in memory, and
// read back through a temporary file when a step fails. What comes back is therefore what a save
// followed by an open gives: every node, element, load, record, case and setting the file
// carries, with the normalisations of a save and an open (nodes and elements renumbered in the
// order their stores write them, sections in the reader's order, twin nodes back as primary nodes,
// area-derived loads left for the main window to distribute again). The undo history does not come
// back: emptying the stores for the new model empties it. A file that cannot be opened or read
// into memory changes nothing at all, the history included. When the kept text cannot be read
// back (its temporary file cannot be written, or it does not read whole), the read says so in a
// message: the model in memory may then be incomplete. The writers write no number the reader
// refuses, so a model held in the stores reads back whole.
//
// The edits check every number they make, so the model held now writes whole; when it does not,
// that is a fault of the program: the open is refused naming it, and nothing changes.
//
// The file is read once. A record the model cannot hold (a number beyond the model's range, as
// read or as computed from what was read) stops the read at its line, and the model held before
// comes back: nothing of the file is taken. The readers check every number they compute, so a
// model read whole saves whole, without writing it first.
#include "files/ModelFile.h"

#include "base/PlatformUi.h"
#include "files/ReadKORVAL.h"
#include "files/ReadSAP7XX.h"
#include "records/AnalysisFactory.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace ModelFile {

namespace {

// The session's settings from the reader: the title, the geometric-nonlinearity code and the
// output requests, which the reader keeps in the file's order.
void TakeSettings(ModelFileSession& session, const ReadKORVAL& reader)
{
    using F = ModelFileSession;
    session.AnalysisTitle = reader.Title();
    session.GeometricNLCode = reader.GeometricNL();
    const int* v = reader.outputValue;
    session.OutputFlags[F::NodeInterval] = v[0];
    session.OutputFlags[F::ElementInterval] = v[1];
    session.OutputFlags[F::EnvelopeInterval] = v[2];
    session.OutputFlags[F::NodeFileCode] = v[3];
    session.OutputFlags[F::ElementFileCode] = v[4];
    session.OutputFlags[F::EnergyGroupInterval] = v[5];
    session.OutputFlags[F::ForceGroupInterval] = v[6];
    session.OutputToEngine = reader.outputToEngine ? 1 : 0;
}

// Stands in for the user interface while the kept model is read back: the reader's messages and
// progress are kept here, so that one message tells the user what happened.
class KeepingUi : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool Confirm(const std::string&, const std::string&) override { return false; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
    std::vector<std::string> messages;
};

// Reads text (a model file body) back into the emptied stores; throws ReaderError, naming why,
// when the text cannot be written to its temporary file or does not read back whole.
void ReadBack(const std::string& text)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path path = fs::temp_directory_path(error);
    if (error) path = ".";
    path /= "korval_model_kept_" + std::to_string(::getpid()) + ".ipt";
    std::string failure;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) failure = "it could not be written to " + path.string();
    }
    if (failure.empty()) {
        PlatformUi& user = PlatformUi::Current();
        KeepingUi keeping;
        PlatformUi::Install(&keeping);
        ReadResult read;
        try {
            // A read that fails half-way leaves nothing for the next to build on.
            ModelFileSession scratch;
            ReadGuard emptying;
            emptying.prepare = [&scratch] { ClearModel(scratch); };
            emptying.restore = [&scratch] { ClearModel(scratch); };
            ReadKORVAL reader;
            reader.SetReadGuard(emptying);
            read = reader.ReadFile(path.string());
            reader.SetReadGuard({});
        } catch (const std::exception& thrown) {
            read.message = thrown.what();
        }
        PlatformUi::Install(&user);
        if (!read.opened || !read.completed) {
            failure = read.message.empty() && !keeping.messages.empty() ? keeping.messages.front() : read.message;
            if (failure.empty()) failure = "its text did not read back";
        }
    }
    fs::remove(path, error);
    fs::remove(path.string() + "_echo", error);
    if (!failure.empty()) throw ReaderError(failure);
}

// The model held now, kept while a read fills the stores.
struct KeptModel {
    ModelFileSession before;
    std::string text;
    std::string firstNode;
    std::string modelPath;
    bool taken = false;
};

// The hooks that keep the model held now before a read touches a store and bring it back when a
// step fails. The edits check every number they make, so the model held now always writes; one
// that does not is a fault of the program: the read refuses to start, naming it, and nothing
// changes. session and kept must outlive the read.
ReadGuard KeepModelGuard(ModelFileSession& session, KeptModel& kept)
{
    kept.before = session;
    AnalysisFactory* analysis = AnalysisFactory::Instance();
    ReadGuard guard;
    guard.prepare = [&session, &kept, analysis] {
        if (!kept.taken) {
            try {
                kept.text = BodyText(session);
            } catch (const std::exception& fault) {
                throw std::logic_error("a fault of the program: the model held now does not write (" +
                                       std::string(fault.what()) + ")");
            }
            kept.firstNode = analysis->firstNodeName;
            kept.modelPath = analysis->modelFilePath;
            kept.taken = true;
        }
        ClearModel(session);
    };
    guard.restore = [&session, &kept, analysis] {
        ClearModel(session);
        // The settings come back even when the stores cannot; the reader reports that failure.
        std::exception_ptr failed;
        try {
            ReadBack(kept.text);
        } catch (...) {
            failed = std::current_exception();
        }
        session = kept.before;
        analysis->firstNodeName = kept.firstNode;
        analysis->modelFilePath = kept.modelPath;
        if (failed) std::rethrow_exception(failed);
    };
    guard.release = [&kept] { kept.text.clear(); };
    return guard;
}

// The read of every open: the reader fills the emptied stores from path, the model held now kept
// and brought back when a step fails. A read that completes gives the session the path.
ReadResult GuardedRead(ModelFileSession& session, AbsReader& reader, const std::string& path)
{
    KeptModel kept;
    // The guard refers to this call's locals; the reader stays with the caller without it.
    struct Unguard {
        AbsReader& reader;
        ~Unguard() { reader.SetReadGuard({}); }
    } unguard{reader};
    reader.SetReadGuard(KeepModelGuard(session, kept));
    ReadResult read = reader.ReadFile(path);
    if (read.opened && read.completed) session.SetInputFilePath(path);
    return read;
}

}  // namespace

OpenResult Open(ModelFileSession& session, const std::string& path)
{
    return Open(session, path, std::make_unique<ReadKORVAL>());
}

OpenResult Open(ModelFileSession& session, const std::string& path, std::unique_ptr<ReadKORVAL> reader)
{
    OpenResult result;
    result.reader = std::move(reader);
    if (!result.reader) return result;

    result.read = GuardedRead(session, *result.reader, path);
    if (result.read.opened && result.read.completed) TakeSettings(session, *result.reader);
    return result;
}

ForeignOpenResult OpenForeign(ModelFileSession& session, const std::string& path, std::unique_ptr<AbsReader> reader)
{
    ForeignOpenResult result;
    result.reader = std::move(reader);
    if (!result.reader) return result;

    // The foreign file stays the model's file (a reopen reads it again); saves write the input
    // file of its name beside it.
    result.read = GuardedRead(session, *result.reader, path);
    if (result.read.opened && result.read.completed) {
        session.AnalysisTitle = result.reader->Title();
        if (const auto* foreign = dynamic_cast<const ReadSAP7XX*>(result.reader.get()))
            result.passedOver = foreign->PassedOverText(path);
    }
    return result;
}

}  // namespace ModelFile
