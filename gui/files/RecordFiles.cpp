/*
 * Gathers the ground-motion file names the current model uses and brings those files along when
 * the model is saved to another folder. CarryRecords takes the names from RecordNames, which reads
 * the analysis cases and the kept load-pattern lines, so both stores must still hold the model
 * when it is called. Each relative name is resolved against the old and the new folder, and the
 * file contents decide whether anything needs copying. Names that end up missing or outside are
 * put into a single message at the end.
 */
#include "files/RecordFiles.h"

#include "base/PlatformUi.h"
#include "files/AbsReader.h"
#include "model/KeptLineStore.h"
#include "records/AnalysisFactory.h"
#include "records/NLDynamicAnalysisCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace RecordFiles {

namespace {

// Names compare as exact text, so two spellings of one path stay two entries; the first appearance
// fixes the order.
void AddOnce(std::vector<std::string>& names, const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// The bytes of a file; nothing when it cannot be read.
std::optional<std::string> Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read that breaks off gives nothing rather than a partial text. An empty file still gives a
    // value, an empty string, which differs from nullopt.
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool IsFile(const fs::path& path)
{
    // The overload with an error code does not throw: a path that cannot be examined counts as no
    // file.
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool SameFolder(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    // This asks the file system, so two spellings or a link to one folder match. It fails when a
    // folder does not exist, and then the resolved paths are compared instead.
    if (fs::equivalent(a, b, error)) return true;
    return fs::weakly_canonical(a, error) == fs::weakly_canonical(b, error);
}

// Whether path lies inside folder, its ".." steps and the links on its way followed.
bool InsideFolder(const fs::path& path, const fs::path& folder)
{
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    const fs::path base = fs::weakly_canonical(folder, error);
    if (error) return false;
    // With folder /new, the path /new/../eq/el.txt resolves to /eq/el.txt and its relative form
    // ../eq/el.txt starts with "..", so it is outside. An empty result means no relative path
    // exists, and "." is the folder itself.
    const fs::path relative = real.lexically_relative(base);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

}  // namespace

std::vector<std::string> RecordNames()
{
    std::vector<std::string> names;
    for (const AnalysisCommand* command : AnalysisFactory::Instance()->Cases()) {
        const auto* dynamic = dynamic_cast<const NLDynamicAnalysisCommand*>(command);
        // Only cases of the dynamic kind hold directions with record files.
        if (dynamic == nullptr) continue;
        // A direction naming a pattern the file lacked reads no record.
        for (std::size_t d = 0; d < dynamic->directions.size(); ++d)
            if (dynamic->directions[d].HasRecord() && !dynamic->NamesUndefinedMotion(d))
                AddOnce(names, dynamic->directions[d].recordFileText);
    }
    // "LoadPattern GroundAccel <name> <file> <time factor> <magnitude factor>"
    for (const std::string& line : KeptLineStore::Instance()->Lines(KeptLineStore::Place::LoadPatterns)) {
        const std::vector<std::string> tokens = AbsReader::SplitTokens(line);
        // The size test guards tokens[3], the file name; a shorter line names no record. The
        // keyword is compared through its name key.
        if (tokens.size() > 3 && Format::NameKey(tokens[1]) == "GROUNDACCEL") AddOnce(names, tokens[3]);
    }
    return names;
}

std::string MissingRecordsText(const std::vector<std::string>& missing, const std::string& toInput)
{
    if (missing.empty()) return {};
    // With toInput /new/frame.ipt, the name eq/el.txt is listed as /new/eq/el.txt, the place where
    // the user has to put the file.
    const fs::path folder = fs::path(toInput).parent_path();
    std::string text = missing.size() == 1 ? "The saved model " + toInput + " will not find its ground-motion record:"
                                           : "The saved model " + toInput + " will not find " +
                                                 std::to_string(missing.size()) + " of its ground-motion records:";
    for (const std::string& name : missing) text += "\n" + (folder / name).string();
    text += "\nPut " + std::string(missing.size() == 1 ? "it" : "them") + " there before the model is run.";
    return text;
}

std::string OutsideRecordsText(const std::vector<std::string>& outside, const std::string& fromInput,
                               const std::string& toInput)
{
    if (outside.empty()) return {};
    // Each name is shown resolved against both folders: ../eq/el.txt becomes /eq/el.txt from
    // /new/frame.ipt, and /old/eq/el.txt from /old/m/frame.ipt. The normalising works on the text
    // alone and does not follow links.
    const fs::path from = fs::path(fromInput).parent_path();
    const fs::path to = fs::path(toInput).parent_path();
    std::string text = outside.size() == 1
                           ? "The saved model " + toInput + " reads its ground-motion record from outside its folder,"
                           : "The saved model " + toInput + " reads " + std::to_string(outside.size()) +
                                 " of its ground-motion records from outside its folder,";
    text += " where the save writes nothing:";
    for (const std::string& name : outside)
        text += "\n" + (to / name).lexically_normal().string() +
                " (the model's record: " + (from / name).lexically_normal().string() + ")";
    text += "\nCopy " + std::string(outside.size() == 1 ? "it" : "them") + " there before the model is run.";
    return text;
}

CarryReport CarryRecords(const std::string& fromInput, const std::string& toInput)
{
    CarryReport report;
    if (fromInput.empty() || toInput.empty()) return report;
    const fs::path from = fs::path(fromInput).parent_path();
    const fs::path to = fs::path(toInput).parent_path();
    // A bare file name such as frame.ipt has an empty parent path, which the folder checks cannot
    // look up, so "." stands for the current folder.
    const fs::path toFolder = to.empty() ? fs::path(".") : to;
    if (SameFolder(from.empty() ? fs::path(".") : from, toFolder)) return report;

    PlatformUi& ui = PlatformUi::Current();
    for (const std::string& name : RecordNames()) {
        // Joining a folder with an absolute name gives the absolute name back, so source and
        // target would be one file.
        if (fs::path(name).is_absolute()) continue;
        const fs::path source = from / name;
        const fs::path target = to / name;
        // Empty both when the model's own record is absent and when it cannot be read; the steps
        // below treat the two alike.
        const std::optional<std::string> sourceBytes = IsFile(source) ? Bytes(source) : std::nullopt;
        // This test has to come before the folders are created, or a name like ../eq/el.txt would
        // make directories outside the chosen folder.
        if (!InsideFolder(target, toFolder)) {
            // Out of the folder the user chose: nothing is copied or made there. The file there
            // may already be the record (or what the saved model reads, the model's own gone).
            if (IsFile(target) && (!sourceBytes || Bytes(target) == sourceBytes)) continue;
            (sourceBytes ? report.outside : report.missing).push_back(name);
            continue;
        }
        bool overwrite = false;
        if (IsFile(target)) {
            // Already there: the record itself, or, when the model's own is gone, the file the
            // saved model will read.
            if (!sourceBytes || Bytes(target) == sourceBytes) continue;
            // Reached only when the source was read and the target differs from it or cannot be
            // read, so the user is not asked about identical files.
            if (!ui.Confirm(target.string() + " is another file than the record " + source.string() +
                                " of the model. Replace it with the model's record?",
                            "Please note!")) {
                // A declined record is only reported to the caller; the closing message does not
                // mention it.
                report.declined.push_back(name);
                continue;
            }
            overwrite = true;
        }
        if (!sourceBytes) {
            report.missing.push_back(name);
            continue;
        }
        std::error_code error;
        // The error is not examined here: if the folders could not be made, the check of the copy
        // below puts the record among the missing.
        fs::create_directories(target.parent_path(), error);
        // The target is read back, so a record counts as copied only when its bytes equal those
        // read from the source before.
        if (ui.CopyFile(source.string(), target.string(), overwrite) && Bytes(target) == sourceBytes)
            report.copied.push_back(name);
        else
            report.missing.push_back(name);
    }
    std::string message = MissingRecordsText(report.missing, toInput);
    const std::string outside = OutsideRecordsText(report.outside, fromInput, toInput);
    // The blank line parts the two texts only when both are there.
    if (!message.empty() && !outside.empty()) message += "\n\n";
    message += outside;
    if (!message.empty()) ui.ShowMessage(message);
    return report;
}

}  // namespace RecordFiles
