// Whatever opens saves: every model file the project holds (the bundled examples, every model
// file of the test data, and every file dropped into tests/gui/files/data/roundtrip, found when
// the test program starts) goes through the program's own path on a copy: open (a foreign model
// through the s2k import), "Save As", open of the saved file, "Save". Checked for each:
//   - a file the open refuses says why and leaves the model held before (here an empty one);
//   - every record line of a model file is written back by the save (numbers compared as numbers,
//     as the file writes them), or named by the open (a skipped record, a kept line, a note naming
//     its line), or of a kind the save writes in its own form; every comment line and every line
//     after STOP is written back as it stands;
//   - the saved file opens again with nothing skipped and no note, and its save writes the same
//     bytes (after each open the area loads are spread, as the main window spreads them);
//   - for the examples, the engine program gives the same results on the saved file as on the
//     original: the same exit status and the same result files, text files line by line except
//     the timing lines, binary files byte for byte (the echo of the input is left out: it repeats
//     the input file, whose layout the save writes in its own way);
//   - a file that holds floor areas with the shares of their loads as the program writes them
//     (the corner loads of the pattern "GUI_AREA_LOAD_<case>", the edge beams' fixed-end-force
//     records "<beam>_GUI_AREA_LOAD_<case>") opens; the model holds no share as a load or load
//     case of the user's; after open, save, open and save the save holds each of the file's
//     shares once, with the program's record of it, and no other; and the engine gives the same
//     results on the save as on the file.
// A case listed among the known failures is expected to fail, with the reason; once it passes the
// test says so and the entry goes.
#include "base/ModelText.h"
#include "files/ModelComments.h"
#include "files/ModelFile.h"
#include "files/ReadSAP7XX.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/AreaLoadDistribution.h"
#include "model/ElementDB.h"
#include "model/ElementLoad.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/support/RecordingUi.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Tokens = std::vector<std::string>;
using Files = std::vector<std::pair<std::string, std::string>>;

// ---- the files ----

bool HasExtension(const fs::path& file, const char* extension)
{
    return Format::SameName(file.extension().string(), extension);
}

// The model files, relative to the source folder, as found when the program starts (the list is
// made when the tests are registered, so a file dropped into the round-trip folder needs no change
// here): the examples' models, every ".ipt" and ".s2k" under tests/, and every file of the
// round-trip folder. Empty when the source folder is not given (the test of the list then fails).
std::vector<std::string> ModelFiles(bool examplesOnly)
{
    std::vector<std::string> files;
    const char* source = std::getenv("KORVAL_SOURCE_DIR");
    if (source == nullptr || *source == '\0') return files;
    const fs::path root(source);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(root / "examples", error))
        if (entry.is_regular_file() && HasExtension(entry.path(), ".ipt"))
            files.push_back(fs::relative(entry.path(), root).generic_string());
    if (!examplesOnly) {
        // Every model file of the tests, the regression inputs of data/roundtrip among them; the
        // logs and copies a reader leaves beside a file are none.
        for (const auto& entry : fs::recursive_directory_iterator(root / "tests", error)) {
            if (!entry.is_regular_file()) continue;
            if (HasExtension(entry.path(), ".ipt") || HasExtension(entry.path(), ".s2k"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

// A test name of the relative path: letters and digits, the rest as "_".
std::string CaseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    for (char& c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
    return name;
}

fs::path SourcePath(const std::string& relative) { return fs::path(TestPaths::Examples()).parent_path() / relative; }

// The files a model reads beside itself: those named after it ("<model>_eq.txt", "<model>_K.txt").
Files RecordFiles(const fs::path& model)
{
    Files files;
    const std::string prefix = model.stem().string() + "_";
    for (const auto& entry : fs::directory_iterator(model.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.compare(0, prefix.size(), prefix) == 0 &&
            !HasExtension(entry.path(), ".ipt") && !HasExtension(entry.path(), ".s2k"))
            files.emplace_back(name, ReadFileText(entry.path()));
    }
    return files;
}

// ---- the known failures ----

// Cases that fail today, each with its reason (relative path, check): the test expects them to
// fail and says so when one passes, so that its entry goes.
struct KnownFailure {
    const char* file;
    const char* check;  // "lines", "round trip", "runs" or "areas"
    const char* reason;
};
const std::vector<KnownFailure> kKnownFailures = {};

const KnownFailure* Known(const std::string& file, const std::string& check)
{
    for (const KnownFailure& known : kKnownFailures)
        if (file == known.file && check == known.check) return &known;
    return nullptr;
}

// Reports the problems of one check: none expected, or, for a known failure, at least one.
void ExpectProblems(const std::string& file, const std::string& check, const std::vector<std::string>& problems)
{
    std::string text;
    for (const std::string& problem : problems) text += problem + "\n";
    if (const KnownFailure* known = Known(file, check)) {
        EXPECT_FALSE(problems.empty()) << file << " passes the " << check
                                       << " check now: drop it from the known failures (" << known->reason << ")";
        return;
    }
    EXPECT_TRUE(problems.empty()) << file << ", " << check << ":\n" << text;
}

// ---- the lines of a model file ----

struct Line {
    unsigned fileLine = 0;
    std::string raw;
    Tokens tokens;
};

// A model file's lines as the reader takes them: the two header lines, then the record lines
// (first token beginning with a letter or a digit) up to and with the first STOP, the comment
// lines among them, and the lines after STOP.
struct ModelLines {
    std::vector<Line> records;
    std::vector<Line> comments;
    std::vector<Line> trailer;
};

ModelLines SplitModel(const std::string& text)
{
    ModelLines lines;
    std::istringstream in(text);
    std::string raw;
    unsigned number = 0;
    bool stopped = false;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        raw.erase(std::remove(raw.begin(), raw.end(), '\0'), raw.end());
        if (number <= 2) continue;
        Line line{number, raw, AbsReader::SplitTokens(raw)};
        if (stopped) {
            lines.trailer.push_back(std::move(line));
        } else if (CommentLineStore::IsRecord(line.tokens)) {
            stopped = line.tokens[0].compare(0, 4, "STOP") == 0;
            lines.records.push_back(std::move(line));
        } else if (!line.tokens.empty() && !CommentLineStore::IsBanner(raw)) {
            lines.comments.push_back(std::move(line));
        }
    }
    return lines;
}

bool AsNumber(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Equal as the file writes them: numbers to six significant digits, words in any case.
bool SameToken(const std::string& a, const std::string& b)
{
    double x = 0, y = 0;
    if (AsNumber(a, x) && AsNumber(b, y)) return std::fabs(x - y) <= 5e-6 * std::max(std::fabs(x), std::fabs(y));
    return Format::SameName(a, b);
}

// The keyword a save writes a record line under: its own, or the program's form of it.
std::string SavedKeyword(const std::string& keyword)
{
    const std::string upper = Format::NameKey(keyword);
    return upper.compare(0, 4, "GUI_") == 0 ? upper.substr(4) : upper;
}

// The kinds of record line a save writes in a form of its own (another token order, the
// program's own words), with the reason; such a line counts as kept when the save holds a line of
// its kind.
struct Rewritten {
    const char* keyword;
    const char* second;  // null: any
    const char* reason;
};
const Rewritten kRewritten[] = {
    // The time-history case: its ground motion becomes the case's own pattern, under the case's
    // name, and its analysis line is written from the case.
    {"LoadPattern", "GroundAccel", "the ground motion of a time-history case is written under the case's name"},
    {"Analysis", "Dynamic", "a time-history analysis is written from its case, naming the case's pattern"},
};

const Rewritten* RewrittenKind(const Tokens& tokens)
{
    for (const Rewritten& kind : kRewritten) {
        if (!Format::SameName(tokens[0], kind.keyword)) continue;
        if (kind.second != nullptr && (tokens.size() < 2 || !Format::SameName(tokens[1], kind.second))) continue;
        return &kind;
    }
    return nullptr;
}

// The stored-line indices named by entries "INDEX = [<index>]:..." and the file lines named by
// "line <number>" in a text.
void IndicesOf(const std::vector<std::string>& entries, std::set<unsigned>& indices)
{
    for (const std::string& entry : entries) {
        if (entry.compare(0, 9, "INDEX = [") != 0) continue;
        indices.insert(static_cast<unsigned>(std::strtoul(entry.c_str() + 9, nullptr, 10)));
    }
}

void FileLinesNamedIn(const std::string& text, std::set<unsigned>& fileLines)
{
    for (std::size_t at = 0; (at = text.find("line", at)) != std::string::npos;) {
        at += 4;
        if (at < text.size() && text[at] == 's') ++at;
        while (at < text.size() && text[at] == ' ') ++at;
        if (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0)
            fileLines.insert(static_cast<unsigned>(std::strtoul(text.c_str() + at, nullptr, 10)));
    }
}

// Every line of the original is written back into saved, named by the open, or of a kind the save
// rewrites; each line that is none of them is a problem.
std::vector<std::string> AccountForEveryLine(const std::string& original, const ReadResult& read,
                                             const std::string& saved)
{
    std::vector<std::string> problems;
    const ModelLines input = SplitModel(original);
    const ModelLines output = SplitModel(saved);

    std::map<std::string, std::vector<const Tokens*>> savedByKeyword;
    for (const Line& line : output.records) savedByKeyword[SavedKeyword(line.tokens[0])].push_back(&line.tokens);

    std::set<unsigned> namedIndices, namedFileLines;
    for (const auto& [operation, entries] : read.errorLog) IndicesOf(entries, namedIndices);
    IndicesOf(read.keptLines, namedIndices);
    for (const std::string& note : read.notes) FileLinesNamedIn(note, namedFileLines);

    for (std::size_t index = 0; index < input.records.size(); ++index) {
        const Line& line = input.records[index];
        if (namedIndices.count(static_cast<unsigned>(index)) != 0 || namedFileLines.count(line.fileLine) != 0) continue;
        const auto candidates = savedByKeyword.find(SavedKeyword(line.tokens[0]));
        bool written = false;
        if (candidates != savedByKeyword.end()) {
            for (const Tokens* candidate : candidates->second) {
                if (candidate->size() < line.tokens.size()) continue;
                bool same = true;
                for (std::size_t k = 1; k < line.tokens.size() && same; ++k)
                    same = SameToken((*candidate)[k], line.tokens[k]);
                written = written || same;
            }
            if (!written && RewrittenKind(line.tokens) != nullptr) written = true;
        }
        if (!written)
            problems.push_back("line " + std::to_string(line.fileLine) + " \"" + line.raw +
                               "\" is neither written back nor named by the open");
    }

    std::multiset<std::string> savedRaw;
    for (const auto* list : {&output.comments, &output.trailer})
        for (const Line& line : *list) savedRaw.insert(line.raw);
    for (const auto* list : {&input.comments, &input.trailer})
        for (const Line& line : *list)
            if (savedRaw.count(line.raw) == 0)
                problems.push_back("line " + std::to_string(line.fileLine) + " \"" + line.raw +
                                   "\" is not written back");
    return problems;
}

// The first line where two texts differ, for a message.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string p, q;
    for (int number = 1;; ++number) {
        const bool more = static_cast<bool>(std::getline(x, p));
        const bool moreToo = static_cast<bool>(std::getline(y, q));
        if (!more && !moreToo) return "same lines";
        if (!more || !moreToo || p != q)
            return "line " + std::to_string(number) + ": \"" + (more ? p : "<end>") + "\" and \"" +
                   (moreToo ? q : "<end>") + "\"";
    }
}

// ---- the areas' shares ----

// The loads the program derives from floor areas stand in a model file under names that hold
// "GUI_AREA_LOAD_": the corner loads of the pattern "GUI_AREA_LOAD_<case>" (LoadPattern, with the
// program's GUI_LoadPattern record of each) and the edge beams' fixed-end-force records
// "<beam>_GUI_AREA_LOAD_<case>" (ElementLoad FEF, listed in the beam's element-load case, with the
// program's record "GUI_ElementLoad FEF GUI_AREA_LOAD_<case> <beam>").
constexpr std::string_view kShare = AreaLoadDistribution::kDerivedCasePrefix;

// Where the prefix stands in a name, in any case of its letters (npos: nowhere).
std::size_t ShareAt(const std::string& name) { return Format::NameKey(name).find(kShare); }

// "<beam>_GUI_AREA_LOAD_<case>", the prefix once.
bool IsBeamShareRecord(const std::string& name)
{
    const std::size_t at = ShareAt(name);
    return at != std::string::npos && at > 1 && name[at - 1] == '_' && at + kShare.size() < name.size() &&
           ShareAt(name.substr(at + kShare.size())) == std::string::npos;
}

// "GUI_AREA_LOAD_<case>".
bool IsSharePattern(const std::string& name) { return ShareAt(name) == 0 && name.size() > kShare.size(); }

// The areas' shares of a model file's lines, each counted by its key (names in capitals).
struct AreaShares {
    bool areas = false;                         // a floor area (GUI_AREA)
    std::map<std::string, int> cornerLoads;     // "<pattern> <node>" of LoadPattern NodalLoad
    std::map<std::string, int> cornerRecords;   // the same of GUI_LoadPattern NodalLoad
    std::map<std::string, int> beamRecords;     // "<record>" of ElementLoad FEF
    std::map<std::string, int> beamListings;    // "<element-load case> <record>" of ElemLoadCase
    std::map<std::string, int> programRecords;  // "<beam>_<pattern>" of GUI_ElementLoad FEF <pattern> <beam>
    std::vector<std::string> misplaced;         // lines that give a share's name to something else

    bool HoldsShares() const { return areas && (!cornerLoads.empty() || !beamRecords.empty()); }
};

AreaShares SharesOf(const std::string& text)
{
    AreaShares shares;
    for (const Line& line : SplitModel(text).records) {
        const Tokens& t = line.tokens;
        const std::string keyword = Format::NameKey(t[0]);
        const auto misplaced = [&shares, &line] {
            shares.misplaced.push_back("line " + std::to_string(line.fileLine) + " \"" + line.raw + "\"");
        };
        if (keyword == "GUI_AREA") {
            shares.areas = true;
        } else if ((keyword == "LOADPATTERN" || keyword == "GUI_LOADPATTERN") && t.size() > 3 &&
                   ShareAt(t[2]) != std::string::npos) {
            if (!IsSharePattern(t[2]) || Format::NameKey(t[1]) != "NODALLOAD") {
                misplaced();
                continue;
            }
            auto& counts = keyword == "LOADPATTERN" ? shares.cornerLoads : shares.cornerRecords;
            ++counts[Format::NameKey(t[2] + " " + t[3])];
        } else if (keyword == "ELEMENTLOAD" && t.size() > 2 && ShareAt(t[2]) != std::string::npos) {
            if (IsBeamShareRecord(t[2]))
                ++shares.beamRecords[Format::NameKey(t[2])];
            else
                misplaced();
        } else if (keyword == "ELEMLOADCASE") {
            for (std::size_t k = 2; k < t.size(); k += 2) {
                if (ShareAt(t[k]) == std::string::npos) continue;
                if (IsBeamShareRecord(t[k]))
                    ++shares.beamListings[Format::NameKey(t[1] + " " + t[k])];
                else
                    misplaced();
            }
        } else if (keyword == "GUI_ELEMENTLOAD" && t.size() > 3 && ShareAt(t[2]) != std::string::npos) {
            if (IsSharePattern(t[2]))
                ++shares.programRecords[Format::NameKey(t[3] + "_" + t[2])];
            else
                misplaced();
        } else if (keyword == "GUI_LOADCASE" && t.size() > 1 && ShareAt(t[1]) != std::string::npos) {
            misplaced();  // a load case of the user's never bears a share's name
        }
    }
    return shares;
}

std::string Keys(const std::map<std::string, int>& counts)
{
    std::string text;
    for (const auto& [key, count] : counts) text += (text.empty() ? "" : ", ") + key;
    return "{" + text + "}";
}

bool SameKeys(const std::map<std::string, int>& a, const std::map<std::string, int>& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return x.first == y.first; });
}

// The shares of a save against those of the file it was opened from: each share of the save once,
// with the program's record of it, and the file's shares and no others.
std::vector<std::string> SaveShareProblems(const AreaShares& file, const AreaShares& save)
{
    std::vector<std::string> problems;
    const std::pair<const char*, const std::map<std::string, int>*> kinds[] = {
        {"corner load", &save.cornerLoads},
        {"program's record of a corner load", &save.cornerRecords},
        {"fixed-end-force record", &save.beamRecords},
        {"element-load case entry", &save.beamListings},
        {"program's record of a beam share", &save.programRecords},
    };
    for (const auto& [what, counts] : kinds)
        for (const auto& [key, count] : *counts)
            if (count != 1)
                problems.push_back("the save writes the " + std::string(what) + " " + key + " " +
                                   std::to_string(count) + " times");
    if (!SameKeys(save.cornerLoads, file.cornerLoads))
        problems.push_back("the save's corner loads " + Keys(save.cornerLoads) + " are not the file's " +
                           Keys(file.cornerLoads));
    if (!SameKeys(save.beamRecords, file.beamRecords))
        problems.push_back("the save's beam shares " + Keys(save.beamRecords) + " are not the file's " +
                           Keys(file.beamRecords));
    if (!SameKeys(save.beamListings, file.beamListings))
        problems.push_back("the save's element-load cases list the shares " + Keys(save.beamListings) +
                           ", the file's " + Keys(file.beamListings));
    if (!SameKeys(save.cornerRecords, save.cornerLoads))
        problems.push_back("the save's records of corner loads " + Keys(save.cornerRecords) +
                           " are not its corner loads " + Keys(save.cornerLoads));
    if (!SameKeys(save.programRecords, save.beamRecords))
        problems.push_back("the save's records of beam shares " + Keys(save.programRecords) +
                           " are not its beam shares " + Keys(save.beamRecords));
    for (const std::string& line : save.misplaced)
        problems.push_back("the save gives an area share's name to a load of the user's: " + line);
    return problems;
}

// The model's loads and load cases that bear an area share's name as the user's: a load case, an
// element load whose name holds the prefix other than at its start, two loads of one name on one
// element.
std::vector<std::string> SharesTakenAsTheUsers(const std::string& when)
{
    std::vector<std::string> problems;
    for (const LoadCase* loadCase : LoadCaseFactory::Instance()->Cases())
        if (ShareAt(loadCase->name) != std::string::npos)
            problems.push_back(when + ": the model holds a load case " + loadCase->name + " named after an area share");
    for (const LineElement* element : ElementDB::Instance()->GetAllLineElements()) {
        std::set<std::string> names;
        for (const auto& load : element->elementLoads) {
            const std::size_t at = ShareAt(load->name);
            if (at != std::string::npos && at != 0)
                problems.push_back(when + ": element " + element->name + " holds a load " + load->name +
                                   " of the user's named after an area share");
            if (!names.insert(Format::NameKey(load->name)).second)
                problems.push_back(when + ": element " + element->name + " holds two loads " + load->name);
        }
    }
    return problems;
}

// The model files that hold floor areas with their shares (".ipt" files of ModelFiles).
std::vector<std::string> AreaShareFiles()
{
    std::vector<std::string> files;
    const char* source = std::getenv("KORVAL_SOURCE_DIR");
    for (const std::string& file : ModelFiles(false))
        if (HasExtension(file, ".ipt") && SharesOf(ReadFileText(fs::path(source) / file)).HoldsShares())
            files.push_back(file);
    return files;
}

// ---- the round trip ----

// A note with "line <n>" read as "line #": the save moves a kept record's lines.
std::string WithoutLineNumbers(const std::string& note)
{
    std::string out;
    for (std::size_t i = 0; i < note.size(); ++i) {
        out += note[i];
        if (note.compare(i, 5, "line ") == 0 && i + 5 < note.size() &&
            std::isdigit(static_cast<unsigned char>(note[i + 5])) != 0) {
            out += "ine #";
            i += 5;
            while (i < note.size() && std::isdigit(static_cast<unsigned char>(note[i])) != 0) ++i;
            --i;
        }
    }
    return out;
}

class ModelFileRoundTrip : public ModelFileTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The model and the files beside it copied into folder; its path there.
    fs::path CopyIn(const fs::path& model, const fs::path& folder)
    {
        fs::create_directories(folder);
        for (const auto& [name, text] : RecordFiles(model)) WriteFileText(folder / name, text);
        const fs::path copy = folder / model.filename();
        WriteFileText(copy, ReadFileText(model));
        return copy;
    }
};

TEST_P(ModelFileRoundTrip, OpensSavesAndOpensAgainToTheSameBytes)
{
    const std::string relative = GetParam();
    const fs::path model = SourcePath(relative);
    RecordingUi ui;
    const std::string emptyBody = ModelFile::BodyText(session);
    const fs::path copy = CopyIn(model, directory / "case");
    const std::string original = ReadFileText(model);
    const bool foreign = HasExtension(model, ".s2k");

    ReadResult read;
    if (foreign)
        read = ModelFile::OpenForeign(session, copy.string(), std::make_unique<ReadSAP7XX>()).read;
    else
        read = ModelFile::Open(session, copy.string()).read;
    // The main window spreads the area loads after every open.
    if (read.completed) SpreadAreaLoads();
    if (!read.completed) {
        // Refused: the message says why, and the model held before (none) is what stays.
        EXPECT_FALSE(read.message.empty() && ui.messages.empty()) << relative << " is refused without a word";
        EXPECT_FALSE(!foreign && SharesOf(original).HoldsShares())
            << relative
            << " holds floor areas with their shares as the program writes them, yet is refused: " << read.message;
        EXPECT_EQ(ModelFile::BodyText(session), emptyBody) << relative << " is refused but leaves records";
        return;
    }

    const fs::path saved = directory / "saved" / (model.stem().string() + ".ipt");
    fs::create_directories(saved.parent_path());
    ASSERT_EQ(ModelFile::SaveAs(session, saved.string()), ModelFile::SaveStatus::Saved) << relative;
    const std::string first = ReadFileText(saved);
    if (!foreign) ExpectProblems(relative, "lines", AccountForEveryLine(original, read, first));

    std::vector<std::string> problems;
    const ModelFile::OpenResult again = ModelFile::Open(session, saved.string());
    if (!again.read.completed) {
        problems.push_back("the saved file is refused: " + again.read.message);
    } else {
        SpreadAreaLoads();
        for (const auto& [operation, entries] : again.read.errorLog)
            for (const std::string& entry : entries)
                problems.push_back("the saved file skips " + operation + " " + entry);
        // A record kept as read is kept again, and named again, by the open of the save; any other
        // note is news.
        std::set<std::string> firstNotes;
        for (const std::string& note : read.notes) firstNotes.insert(WithoutLineNumbers(note));
        for (const std::string& note : again.read.notes)
            if (firstNotes.count(WithoutLineNumbers(note)) == 0)
                problems.push_back("the saved file gets a note: " + note);
        if (ModelFile::Save(session) != ModelFile::SaveStatus::Saved) {
            problems.push_back("the second save fails");
        } else {
            const std::string second = ReadFileText(saved);
            if (second != first) problems.push_back("the second save differs at " + FirstDifference(first, second));
        }
    }
    ExpectProblems(relative, "round trip", problems);
}

INSTANTIATE_TEST_SUITE_P(Files, ModelFileRoundTrip, ::testing::ValuesIn(ModelFiles(false)), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelFileRoundTrip);

TEST(ModelFileRoundTripList, HoldsTheExamplesTheDataAndTheRoundTripFolder)
{
    const std::vector<std::string> files = ModelFiles(false);
    const auto has = [&](const std::string& file) {
        return std::find(files.begin(), files.end(), file) != files.end();
    };
    EXPECT_TRUE(has("examples/frame_portal.ipt"));
    EXPECT_TRUE(has("tests/gui/files/data/golden.ipt"));
    EXPECT_TRUE(has("tests/gui/files/data/elems_round_trip.s2k"));
    EXPECT_TRUE(fs::is_directory(SourcePath("tests/gui/files/data/roundtrip")));
    // The files of floor areas with their shares: at the corners, on the beams, and on the beams
    // as engine lines alone.
    const std::vector<std::string> areas = AreaShareFiles();
    for (const char* file : {"tests/gui/files/data/areas_to_nodes.ipt", "tests/gui/files/data/areas_to_beams.ipt",
                             "tests/gui/files/data/areas_to_beams_engine_lines.ipt"})
        EXPECT_NE(std::find(areas.begin(), areas.end(), file), areas.end()) << file;
    // The registered cases are these files.
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    std::size_t registered = 0;
    for (int k = 0; k < unit.total_test_suite_count(); ++k)
        if (std::string(unit.GetTestSuite(k)->name()) == "Files/ModelFileRoundTrip")
            registered = static_cast<std::size_t>(unit.GetTestSuite(k)->total_test_count());
    EXPECT_EQ(registered, files.size());
}

// ---- the engine on the original and on the save ----

// The results of two runs of one model: the files of the first run (less the inputs, the echo and
// the streams) are all in the second, text files equal line by line but for the timing lines,
// binary files equal byte for byte.
std::vector<std::string> ResultDifferences(const EngineRun& before, const EngineRun& after,
                                           const std::set<std::string>& inputs)
{
    std::vector<std::string> problems;
    if (after.exitStatus != before.exitStatus)
        problems.push_back("exit status " + std::to_string(before.exitStatus) + " on the original, " +
                           std::to_string(after.exitStatus) + " on the save:\n" + before.err + "\n---\n" + after.err);
    const std::vector<std::string> names = before.Files();
    for (const std::string& name : after.Files())
        if (inputs.count(name) == 0 && std::find(names.begin(), names.end(), name) == names.end())
            problems.push_back(name + ": made only by the run of the save");
    for (const std::string& name : names) {
        if (inputs.count(name) != 0 || name == "MODEL.Echo" || name == ".stdout" || name == ".stderr") continue;
        const fs::path result = after.folder / name;
        if (!fs::exists(result)) {
            problems.push_back(name + ": not made by the run of the save");
            continue;
        }
        const std::string was = ReadFileText(before.folder / name), is = ReadFileText(result);
        if (was.find('\0') != std::string::npos || is.find('\0') != std::string::npos) {
            if (was != is) problems.push_back(name + ": the bytes differ");
            continue;
        }
        const auto withoutTiming = [](const std::string& text) {
            std::istringstream in(text);
            std::string line, kept;
            while (std::getline(in, line))
                if (line.find("Time Elapsed") == std::string::npos) kept += line + "\n";
            return kept;
        };
        const std::string a = withoutTiming(was), b = withoutTiming(is);
        if (a != b) problems.push_back(name + ": differs at " + FirstDifference(a, b));
    }
    return problems;
}

class ModelFileRoundTripRuns : public ModelFileRoundTrip {};

TEST_P(ModelFileRoundTripRuns, TheEngineGivesTheSameResultsOnTheSave)
{
    const std::string relative = GetParam();
    const fs::path model = SourcePath(relative);
    RecordingUi ui;
    const fs::path copy = CopyIn(model, directory / "case");
    const ModelFile::OpenResult opened = ModelFile::Open(session, copy.string());
    ASSERT_TRUE(opened.read.completed) << relative << ": " << opened.read.message;
    const fs::path saved = directory / "saved" / "MODEL.ipt";
    fs::create_directories(saved.parent_path());
    ASSERT_EQ(ModelFile::SaveAs(session, saved.string()), ModelFile::SaveStatus::Saved) << relative;

    const Files records = RecordFiles(model);
    Files originalFiles = records, savedFiles = records;
    originalFiles.emplace_back("MODEL.ipt", ReadFileText(model));
    savedFiles.emplace_back("MODEL.ipt", ReadFileText(saved));
    std::set<std::string> inputs;
    for (const auto& [name, text] : originalFiles) inputs.insert(name);
    const EngineRun before = EngineRun::RunWithArguments({"MODEL"}, originalFiles);
    const EngineRun after = EngineRun::RunWithArguments({"MODEL"}, savedFiles);
    ExpectProblems(relative, "runs", ResultDifferences(before, after, inputs));
}

INSTANTIATE_TEST_SUITE_P(Examples, ModelFileRoundTripRuns, ::testing::ValuesIn(ModelFiles(true)), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelFileRoundTripRuns);

// ---- the areas' shares through open, save, open and save ----

class ModelFileRoundTripAreas : public ModelFileRoundTrip {};

TEST_P(ModelFileRoundTripAreas, TheSaveHoldsTheFilesSharesOnceAndRunsAsTheFile)
{
    const std::string relative = GetParam();
    const fs::path model = SourcePath(relative);
    RecordingUi ui;
    const std::string original = ReadFileText(model);
    const AreaShares inFile = SharesOf(original);
    ASSERT_TRUE(inFile.HoldsShares()) << relative;
    const fs::path copy = CopyIn(model, directory / "case");
    const ModelFile::OpenResult opened = ModelFile::Open(session, copy.string());
    ASSERT_TRUE(opened.read.completed) << relative
                                       << " holds floor areas with their shares as the program writes them, yet the "
                                          "open refuses it: "
                                       << opened.read.message;
    SpreadAreaLoads();
    std::vector<std::string> problems = SharesTakenAsTheUsers("after the open");
    const fs::path saved = directory / "saved" / "MODEL.ipt";
    fs::create_directories(saved.parent_path());
    ASSERT_EQ(ModelFile::SaveAs(session, saved.string()), ModelFile::SaveStatus::Saved) << relative;
    const std::string first = ReadFileText(saved);
    const ModelFile::OpenResult again = ModelFile::Open(session, saved.string());
    ASSERT_TRUE(again.read.completed) << relative << ": the save is refused: " << again.read.message;
    SpreadAreaLoads();
    for (const std::string& problem : SharesTakenAsTheUsers("after the open of the save")) problems.push_back(problem);
    ASSERT_EQ(ModelFile::Save(session), ModelFile::SaveStatus::Saved) << relative;
    const std::string second = ReadFileText(saved);
    if (second != first) problems.push_back("the second save differs at " + FirstDifference(first, second));
    for (const std::string& problem : SaveShareProblems(inFile, SharesOf(second))) problems.push_back(problem);

    // The engine runs the save as the file: the same end forces, displacements and every other result.
    const Files records = RecordFiles(model);
    Files originalFiles = records, savedFiles = records;
    originalFiles.emplace_back("MODEL.ipt", original);
    savedFiles.emplace_back("MODEL.ipt", second);
    std::set<std::string> inputs;
    for (const auto& [name, text] : originalFiles) inputs.insert(name);
    const EngineRun before = EngineRun::RunWithArguments({"MODEL"}, originalFiles);
    EXPECT_EQ(before.exitStatus, 0) << relative << ": " << before.err;
    EXPECT_TRUE(fs::exists(before.folder / "MODEL.showElem1")) << relative << ": no element results";
    const EngineRun after = EngineRun::RunWithArguments({"MODEL"}, savedFiles);
    for (const std::string& problem : ResultDifferences(before, after, inputs)) problems.push_back(problem);
    ExpectProblems(relative, "areas", problems);
}

INSTANTIATE_TEST_SUITE_P(Files, ModelFileRoundTripAreas, ::testing::ValuesIn(AreaShareFiles()), CaseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ModelFileRoundTripAreas);

}  // namespace
