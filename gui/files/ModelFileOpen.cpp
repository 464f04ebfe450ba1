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
#include "files/ModelFile.h"

#include "base/ModelText.h"
#include "base/PlatformUi.h"
#include "files/ReadKORVAL.h"
#include "files/ReadSAP7XX.h"
#include "records/AnalysisFactory.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

// What a read that keeps records as read gives: the read that stands, its reader and the
// messages it gave (not yet shown).
struct HeldRead {
    ReadResult read;
    std::unique_ptr<ReadKORVAL> reader;
    std::vector<std::string> messages;
};
HeldRead ReadHolding(ModelFileSession& session, const std::string& path, std::unique_ptr<ReadKORVAL> reader,
                     const ReadGuard& guard, const std::function<std::string()>& undo);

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
            // The kept text holds the records kept as read of the model's file: they are kept so
            // again. A read that fails half-way leaves nothing for the next to build on.
            ModelFileSession scratch;
            ReadGuard emptying;
            emptying.prepare = [&scratch] { ClearModel(scratch); };
            read = ReadHolding(scratch, path.string(), std::make_unique<ReadKORVAL>(), emptying, [&scratch] {
                       ClearModel(scratch);
                       return std::string();
                   }).read;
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

// The model held now, kept while a read fills the stores. A model that cannot be written is not
// kept: the user chose to let it go (lost).
struct KeptModel {
    ModelFileSession before;
    std::string text;
    std::string firstNode;
    std::string modelPath;
    bool taken = false;
    bool lost = false;
};

// The hooks that keep the model held now before a read touches a store and bring it back when a
// step fails. The model is kept once, before the first read of an open (the later reads of the
// same open start from it). A model held now that no model file can hold (a number beyond the
// model's range, made by an edit) cannot be kept: the user is asked whether to read the file all
// the same, into an empty model; "no" changes nothing. session, kept and path must outlive the
// read.
ReadGuard KeepModelGuard(ModelFileSession& session, KeptModel& kept, const std::string& path)
{
    kept.before = session;
    AnalysisFactory* analysis = AnalysisFactory::Instance();
    ReadGuard guard;
    guard.prepare = [&session, &kept, &path, analysis] {
        if (!kept.taken) {
            try {
                kept.text = BodyText(session);
                kept.firstNode = analysis->firstNodeName;
                kept.modelPath = analysis->modelFilePath;
            } catch (const std::exception& unwritable) {
                const std::string question = "The model held now cannot be saved: " + std::string(unwritable.what()) +
                                             "\nRead " + path +
                                             " all the same? The model held now is then let go, also when the file "
                                             "cannot be read.";
                if (!PlatformUi::Current().Confirm(question, "Please note!"))
                    throw ReadDeclined("Nothing of " + path + " was read; the model held now is as it was.");
                kept.lost = true;
            }
            kept.taken = true;
        }
        ClearModel(session);
    };
    guard.restore = [&session, &kept, analysis] {
        ClearModel(session);
        // A model let go does not come back: the stores stay empty.
        if (kept.lost) return;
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

// Stands in for the user's interface while an open reads: questions and progress go to the user,
// messages wait until the open knows which read stands (a read whose refused record is then kept
// as read says nothing of the refusal).
class DeferringUi : public PlatformUi {
public:
    explicit DeferringUi(PlatformUi& user) : user_(user) {}
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    bool Confirm(const std::string& text, const std::string& caption) override { return user_.Confirm(text, caption); }
    void SetProgressPosition(int position) override { user_.SetProgressPosition(position); }
    void CloseProgress() override { user_.CloseProgress(); }
    std::vector<std::string> messages;

private:
    PlatformUi& user_;
};

// Installs ui for the life of the object.
class InstalledUi {
public:
    explicit InstalledUi(PlatformUi* ui) : previous_(PlatformUi::Current()) { PlatformUi::Install(ui); }
    ~InstalledUi() { PlatformUi::Install(&previous_); }
    InstalledUi(const InstalledUi&) = delete;
    InstalledUi& operator=(const InstalledUi&) = delete;

private:
    PlatformUi& previous_;
};

// The note that names a record kept as read.
std::string HeldNote(const std::string& label, unsigned line, const std::string& why)
{
    return label + " of line " + std::to_string(line) + ": " + why + "; it is kept as read";
}

// Whatever opens saves: once the steps have read the file, the model is written once in memory
// through the save's own writer. A record that writer refuses (a number no model file can hold),
// or whose number the read refused where nothing else needs the record, is kept as read: its
// lines are held as text, the file is read again without them, and the note names the record and
// its line. A refused record that cannot be kept so (another record names it, or no kind of
// record keeps its lines) leaves the file unopened: undo brings the model held before back and
// gives what to add to the message. Each read runs inside guard; messages wait until the read
// that stands is known.
HeldRead ReadHolding(ModelFileSession& session, const std::string& path, std::unique_ptr<ReadKORVAL> reader,
                     const ReadGuard& guard, const std::function<std::string()>& undo)
{
    HeldRead result;
    result.reader = std::move(reader);
    PlatformUi& user = PlatformUi::Current();
    std::map<unsigned, std::string> held;
    for (;;) {
        {
            DeferringUi deferring(user);
            const InstalledUi installed(&deferring);
            result.reader->HoldAsRead(held);
            result.reader->SetReadGuard(guard);
            result.read = result.reader->ReadFile(path);
            // The guard refers to the caller's locals; the reader stays with the caller without it.
            result.reader->SetReadGuard({});
            result.messages = std::move(deferring.messages);
        }
        if (!result.read.opened || result.read.declined) return result;

        std::vector<unsigned> lines;
        std::string label;
        std::string refusal;
        std::string why;
        if (!result.read.completed) {
            // A number the read refused: its record is kept as read when nothing else needs it;
            // otherwise the read's failure stands (the guard brought the model held before back).
            if (!result.read.numberRefused || result.read.failedLine == 0) return result;
            lines = result.reader->RecordFileLinesOfLine(result.read.failedLine, true, label, refusal);
            why = result.read.reason;
            if (lines.empty()) return result;
        } else {
            try {
                BodyText(session);
                return result;
            } catch (const ModelText::UnholdableNumber& number) {
                why = number.what();
                if (number.Record())
                    lines = result.reader->RecordFileLinesOf(number.Record()->keyword, number.Record()->tokens, label,
                                                             refusal);
            } catch (const std::exception& failure) {
                why = failure.what();
            }
            if (lines.empty()) {
                // Nothing of the file can stand.
                std::string message = path + " cannot be opened: " + (label.empty() ? "a record" : label) +
                                      " cannot be saved (" + why + ")" +
                                      (refusal.empty() ? std::string() : " nor kept as read (" + refusal + ")") +
                                      ".\nNothing of the file was taken.";
                message += undo();
                result.read.completed = false;
                result.read.failedStep = "Save";
                result.read.message = message;
                result.messages = {message};
                return result;
            }
        }
        held[lines.front()] = HeldNote(label, lines.front(), why);
        for (unsigned line : lines) held.emplace(line, std::string());
        result.reader = std::make_unique<ReadKORVAL>();
    }
}

}  // namespace

OpenResult Open(ModelFileSession& session, const std::string& path)
{
    return Open(session, path, std::make_unique<ReadKORVAL>());
}

OpenResult Open(ModelFileSession& session, const std::string& path, std::unique_ptr<ReadKORVAL> reader)
{
    KeptModel kept;
    ReadGuard guard = KeepModelGuard(session, kept, path);
    // The kept model is let go only once the model read writes whole.
    const auto release = guard.release;
    guard.release = {};
    const auto undo = [&guard]() -> std::string {
        try {
            guard.restore();
        } catch (const std::exception& lost) {
            return "\nThe model held before the read could not be brought back: " + std::string(lost.what()) +
                   "\nThe model in memory may be incomplete.";
        }
        return {};
    };
    HeldRead read = ReadHolding(session, path, std::move(reader), guard, undo);
    for (const std::string& message : read.messages) PlatformUi::Current().ShowMessage(message);

    OpenResult result;
    result.read = std::move(read.read);
    result.reader = std::move(read.reader);
    if (result.read.opened && result.read.completed) {
        release();
        session.SetInputFilePath(path);
        TakeSettings(session, *result.reader);
    }
    return result;
}

ForeignOpenResult OpenForeign(ModelFileSession& session, const std::string& path, std::unique_ptr<AbsReader> reader)
{
    ForeignOpenResult result;
    result.reader = std::move(reader);
    if (!result.reader) return result;

    KeptModel kept;
    result.reader->SetReadGuard(KeepModelGuard(session, kept, path));
    result.read = result.reader->ReadFile(path);
    result.reader->SetReadGuard({});
    if (result.read.opened && result.read.completed) {
        // The foreign file stays the model's file (a reopen reads it again); saves write the
        // input file of its name beside it.
        session.SetInputFilePath(path);
        session.AnalysisTitle = result.reader->Title();
        if (const auto* foreign = dynamic_cast<const ReadSAP7XX*>(result.reader.get()))
            result.passedOver = foreign->PassedOverText(path);
    }
    return result;
}

}  // namespace ModelFile
