// Fuzz target of the model file's reader and writer: every input is written to a file and opened
// through ModelFile::Open into emptied stores, its area loads spread as the main window spreads
// them after an open. An input the open takes is saved ("Save As"), the saved file is opened again
// and saved again ("Save"), and that second save is opened once more:
//   - the first save must be written and must open, and the second save must write the bytes of
//     the first;
//   - opening the second save must give the notes of opening the first;
//   - opening a save must name no difference (a note, its line numbers and the spelling of its
//     numbers aside) that the open of the input did not name: what a save writes is consistent
//     in itself.
// (What the second open skips is left to the round-trip test of the test program, which names
// each such fault.)
// With the engine program named by KORVAL_FUZZ_ENGINE (run.sh sets it), the engine then runs the
// input and the first save, each in a folder of its own (holding a copy of every file of the
// folder KORVAL_FUZZ_ENGINE_FILES when set: the ground-motion records the models name) and for at
// most KORVAL_FUZZ_ENGINE_SECONDS (default 10) each; a run cut off where the other ended after a
// quarter of the limit or more is run once more with four times the limit. Both runs must give
//   - the same ending: the same exit status, or both cut off (one run cut off where the other
//     ended is a breach);
//   - the same messages, every line in order, of the error stream and, apart, of standard output
//     (the stops and warnings some parts of the engine print there among the progress), up to
//     each run's end: a run cut off may end before the other's messages do. "Exit execute!",
//     "Exit execution!", "Press any key" and the times the analyses took are left out; the run's
//     folder and the numbers of the model file's lines a message names are taken out (the file
//     and its save hold their lines in other orders), numbers are compared by their values, and
//     the place of the input line a message is about ("Input line 12: Node N1 0 0 0") by its
//     keyword alone;
//   - the same place where they stop: in the input phase (its last group, "Processing Element
//     Data..."), in or after which analysis (its number and kind) at which progress, or after the
//     analyses;
//   - the same progress on standard output, line by line (each analysis begun and ended, its
//     output steps, its "Completion=" lines and the steps its stiffness changed at, the number of
//     analyses performed; a run cut off may end before the other's progress does);
//   - when both ended, the same result files, byte for byte: every file the run leaves in its
//     folder but the model and its echo ".Echo", which lists the model's lines in the file's
//     order and the run's time (a breach names a save that gives the elements in another order,
//     which reorders the element result files, and how far apart the numbers of a differing text
//     file are).
// A message may stand in one run alone only where a note of the input's open names it: each such
// note, the message it is bound to and the reason stand in kExemptions below; a note binds its
// exemption to the lines of the model file it names ("Element T1 of line 26: ..."), and a message
// to the lines it names ("Input line 26: ...", "line 26"). A value a note names as a text of the
// file the engine reads as another number ("dt (read as 0)") is compared as that number in the
// file run's messages about the note's lines, as the save writes the number.
// A breach stops the process with its reason, which libFuzzer keeps as a crash file. With
// KORVAL_FUZZ_REPORT=<file> set, every breach of an input is appended to that file instead, as one
// line "<reason>\t<input name>", the input kept as <file>.inputs/<input name> beside the notes of
// its opens, its save and the engine's runs (<input name>.txt: each run's ending and its messages
// with the lines of the model file they name, marked where an exemption covers them), and the run
// goes on.
// Built by tools/fuzz/CMakeLists.txt with libFuzzer and the sanitizers; see run.sh.
#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"
#include "base/units/UnitControlCenter.h"
#include "files/ModelFile.h"
#include "model/AreaLoadDistribution.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Answers every question with Cancel and keeps only the last message shown (a failed save's).
class SilentUi : public PlatformUi {
public:
    void ShowMessage(const std::string& text) override { shown = text; }
    bool Confirm(const std::string&, const std::string&) override { return false; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}

    std::string shown;
};

std::string TemporaryPath(const char* suffix)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/korval_model_fuzz_" + std::to_string(::getpid()) +
           suffix;
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void EraseAll(std::string& text, const std::string& part)
{
    if (part.empty()) return;
    for (std::size_t at; (at = text.find(part)) != std::string::npos;) text.erase(at, part.size());
}

// Takes a reference to a line of the model file out of an engine message: "line 12", "lines 3 and
// 5", "(line 12)", "at line 12:" and the blanks before it. The input and its save hold their lines
// in other orders, so a message that names the line it stopped on names other numbers for the
// same line; the rest of the message must agree.
std::string WithoutLineReference(const std::string& message)
{
    static const std::regex reference(
        R"(\s*(\(\s*)?(\bat\s+)?\b[Ll]ines?\s+\d+((\s*,\s*|\s+and\s+)\d+)*(\s*\))?(\s*:)?)");
    return std::regex_replace(message, reference, "");
}

// A text with its numbers spelt by their values ("-1e-9" and "-1e-09" are one value).
std::string SpeltByValue(const std::string& text)
{
    static const std::regex number(R"((\b\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    std::string spelt;
    std::size_t done = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position());
        spelt.append(text, done, at - done);
        char value[32];
        std::snprintf(value, sizeof value, "%.17g", std::strtod(it->str().c_str(), nullptr));
        spelt += value;
        done = at + static_cast<std::size_t>(it->length());
    }
    spelt.append(text, done, std::string::npos);
    return spelt;
}

// A note of an open with its line numbers taken out and its numbers spelt by their values, to
// compare the notes of two files that hold the same records at other lines.
std::string NoteKey(const std::string& note)
{
    // The lines that stop the analysis program as it parses: a save writes them among the lines
    // of their kinds, and the note names the first of them, which may be another in the save.
    if (note.find(" each stop the analysis program as it parses the file;") != std::string::npos)
        return "lines that stop the analysis program as it parses the file";
    static const std::regex lines(R"(\b([Ll]ines?)\s+\d+((\s*,\s*|\s+and\s+)\d+)*)");
    // A value the file holds as a text the engine reads as another number ("1e-11 (read as 0)")
    // is the number read in the save, which writes it as the engine reads it.
    static const std::regex readAs(R"(\S+ \(read as ([^)]*)\))");
    std::string text = std::regex_replace(note, readAs, "$1");
    EraseAll(text, " as the engine reads it until");
    EraseAll(text, " as it stands until");
    return SpeltByValue(std::regex_replace(text, lines, "$1 #"));
}

// The names of the elements of a model text in the order of their lines ("Element <kind>
// <name> ..."), which is the order of the engine's element results.
std::vector<std::string> ElementOrder(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        char word[16], kind[64], name[256];
        const std::string line = text.substr(start, end - start);
        if (std::sscanf(line.c_str(), "%15s %63s %255s", word, kind, name) == 3 && strcasecmp(word, "Element") == 0)
            names.emplace_back(name);
        start = end + 1;
    }
    return names;
}

// Whether the names both lists hold stand in another order in one than in the other.
bool InAnotherOrder(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    const std::set<std::string> inA(a.begin(), a.end()), inB(b.begin(), b.end());
    std::vector<std::string> x, y;
    std::copy_if(a.begin(), a.end(), std::back_inserter(x), [&inB](const std::string& n) { return inB.count(n) != 0; });
    std::copy_if(b.begin(), b.end(), std::back_inserter(y), [&inA](const std::string& n) { return inA.count(n) != 0; });
    return x != y;
}

// Where two texts differ first: "at line <n>: <line of a> / <line of b>".
std::string FirstOtherLine(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string u, v;
    for (int line = 1;; ++line) {
        const bool more = static_cast<bool>(std::getline(x, u)), other = static_cast<bool>(std::getline(y, v));
        if (!more && !other) return std::string();
        if (more != other || u != v)
            return "at line " + std::to_string(line) + ": " + (more ? u : "(end)") + " / " + (other ? v : "(end)");
    }
}

// ---------------------------------------------------------------------------------------------
// The differences an open names as its design.

// A note of the input's open (a fragment of its text) that names a difference between the
// engine's messages on the input and on the save, and why the difference is the program's design.
// It is bound to the lines of the model file the note names: of the file's run, it lets the
// messages about those lines that hold its message fragment (the engine's warnings of a line the
// save leaves out) stand without their like in the save's run. An exemption without a fragment
// names lines the engine stops on, of which the save may put another first: it lets every message
// of the file's run about the lines its note names, and every message of the save's run about the
// lines the same note of the save's open names, stand alone, and both runs stop in the input
// phase in the groups of those lines. Everything else is compared.
struct Exemption {
    const char* note;
    const char* message;  // the fragment of the file run's messages it is bound to; nullptr: any
    const char* why;
};

// clang-format off
const Exemption kExemptions[] = {
    {"is passed over: ", "is passed over: ",
     "a line whose first word is no keyword: the engine warns and passes it over, a save leaves it out"},
    {"not a force unit", "not a force unit",
     "the force unit's line holds no unit: the engine warns, the model takes a unit and a save writes it"},
    {"not a length unit", "not a length unit",
     "the length unit's line holds no unit: the engine warns, the model takes a unit and a save writes it"},
    {"which the file does not define: the analysis program warns and passes the", "doesn't exist",
     "a DOF, mass or spring line of a node the file lacks, or such a slave of a diaphragm: the engine warns and "
     "passes it over, a save leaves it out"},
    {"is no degree of freedom (UX, UY, UZ, RX, RY, RZ or All)",
     "Error DOF specified in output command: NodeRel",
     "a relative-response line whose word is no degree of freedom: the engine warns and passes it over; the model "
     "keeps the request, and a save leaves out its pairs of nodes the file lacks (the whole line where none is left)"},
    {"has no node to pair with; the analysis program passes it over", "lack of Node2!",
     "a relative-response line of an odd number of nodes: the engine warns of the last and passes it over, a save "
     "leaves it out"},
    {"as a slave: the analysis program warns and passes it over", "is the Master Node",
     "a diaphragm that names its master as a slave: the engine warns and passes it over, a save leaves it out"},
    {"names numbers of nodes which the file does not define: the analysis program warns and passes those nodes over",
     "doesn't exist",
     "a diaphragm's slave range over numbers no node of the file has: the engine warns of each and passes it over, a "
     "save leaves them out"},
    {"is no range of node numbers: the analysis program warns and passes it over",
     "Nodal tag is not a integer",
     "a diaphragm's slave range of other tokens than numbers: the engine warns and passes it over, a save leaves "
     "it out"},
    {"has no value: the analysis program warns and passes the line over", "Error Spring assign: ",
     "a spring line whose last coupling term has no value: the engine warns and passes it over, a save leaves it "
     "out"},
    {"has no value: the analysis program warns and passes the line over", "number error in command",
     "the numbers of such a spring line: the engine warns of them first"},
    {"which the file does not define: the analysis program warns and passes the",
     "Error Spring assign: ",
     "a spring line of a node the file lacks: the engine warns and passes it over, a save leaves it out"},
    {"which the file does not define: the analysis program warns and passes the",
     "number error in command", "the numbers of such a line the engine passes over: it warns of them first"},
    {"each stop the analysis program as it parses the file", nullptr,
     "two or more lines the engine stops on as it parses the file: it stops on the first, and a save writes each "
     "among the lines of its kind"},
    {"so the analysis program applies it to no element", "number error in command Elem",
     "an element load or element-load case no element takes: the engine reads it, warning of its numbers, and a "
     "save leaves it out"},
    {"the analysis program warns of it and reads it as", "number error in command",
     "a token that is not the number it stands for: the engine warns of it, the model reads the number the engine "
     "reads, and a save writes that number"},
    {" again; the later line holds, as the analysis program takes it", "is redefined!",
     "an object the file defines twice: the engine warns and takes the later line, a save writes it once"},
    {"is not defined; the section keeps the name, and the analysis program refuses the section",
     nullptr,
     "a truss or element line that names an undefined material: a save writes the element's section with that "
     "name, which the engine reads, and refuses, before the elements"},
};
// clang-format on

// ---------------------------------------------------------------------------------------------
// The breaches of one input.

struct Breaches {
    bool report = false;  // KORVAL_FUZZ_REPORT is set: breaches are listed, the run goes on
    std::vector<std::string> reasons;
    std::string detail;  // what the report keeps beside the input
};

Breaches& CurrentBreaches()
{
    static Breaches breaches;
    return breaches;
}

// A breach: the process stops with its reason and the detail (the input, its save), which libFuzzer
// keeps; with a report it is listed and the input goes on.
void Breach(const std::string& reason, const std::string& detail)
{
    Breaches& breaches = CurrentBreaches();
    if (!breaches.report) {
        std::fprintf(stderr, "ModelFileFuzz: %s\n%s\n", reason.c_str(), detail.c_str());
        std::abort();
    }
    std::string line = reason;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::replace(line.begin(), line.end(), '\t', ' ');
    breaches.reasons.push_back(line);
}

// The input's name in the report: its length and a hash of its bytes (FNV-1a), as the test
// programs name the model files they keep (KORVAL_KEEP_INPUTS).
std::string InputName(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ULL;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.ipt", static_cast<unsigned long long>(hash));
    return name;
}

void WriteReport(const char* report, const std::uint8_t* data, std::size_t size)
{
    Breaches& breaches = CurrentBreaches();
    const std::string name = InputName(data, size);
    // libFuzzer runs an input again to look for a leak: it is listed once.
    static std::set<std::string> listed;
    if (!listed.insert(name).second) return;
    const fs::path inputs = std::string(report) + ".inputs";
    std::error_code error;
    fs::create_directories(inputs, error);
    {
        std::ofstream input(inputs / name, std::ios::binary);
        input.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        std::ofstream detail(inputs / (name + ".txt"), std::ios::binary);
        for (const std::string& reason : breaches.reasons) detail << "breach: " << reason << '\n';
        detail << breaches.detail;
    }
    std::string lines;
    for (const std::string& reason : breaches.reasons) lines += reason + '\t' + name + '\n';
    // One write of the whole block: the workers of a run share the report.
    const int fd = open(report, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return;
    if (write(fd, lines.data(), lines.size()) < 0) std::perror(report);
    close(fd);
}

// ---------------------------------------------------------------------------------------------
// The engine's runs.

// A message of a run: its lines (without the run's folder), the lines of the model file it names,
// by which a note of the open ties it to an exemption, and its whole text.
struct Message {
    std::vector<std::string> lines;
    std::set<int> about;
    std::string text;
};

// One engine run of a model text, in a fresh folder as "MODEL.ipt".
struct EngineEnd {
    bool cutOff = false;
    double seconds = 0.0;  // how long it ran
    int status = 0;
    std::vector<Message> errors;   // the messages of the error stream
    std::vector<Message> console;  // the messages standard output gives among the progress
    // The analyses' progress on standard output, in order: each analysis begun and ended, its
    // output steps, its completion and the steps its stiffness changed at, the end of the run.
    std::vector<std::string> progress;
    std::string inputPhase;  // the last line of the input phase ("Processing Node Data..."), if any
    bool inputComplete = false;
    std::map<std::string, std::string> results;  // file name -> bytes, without the run's folder
};

// The lines of the model file a text names: "line 12", "lines 3 and 5", "Lines 3, 5 and 7",
// "Input line 12:" (numbers beyond any file's lines are left out).
void AddLinesNamed(const std::string& text, std::set<int>& lines)
{
    static const std::regex reference(R"(\b[Ll]ines?\s+(\d+((\s*,\s*|\s+and\s+)\d+)*))");
    static const std::regex number(R"(\d+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it) {
        const std::string numbers = (*it)[1].str();
        for (auto n = std::sregex_iterator(numbers.begin(), numbers.end(), number); n != std::sregex_iterator(); ++n)
            if (n->length() <= 9) lines.insert(std::atoi(n->str().c_str()));
    }
}

std::set<int> LinesNamed(const std::string& text)
{
    std::set<int> lines;
    AddLinesNamed(text, lines);
    return lines;
}

void AddMessageLine(Message& message, const std::string& line)
{
    AddLinesNamed(line, message.about);
    message.text += line + '\n';
    message.lines.push_back(line);
}

// The lines of a run's output, their blanks and bells taken off, split at line ends and, with
// returns, at carriage returns too (the progress writes over itself with "\r"). A run cut off
// may have stopped in the middle of its last line: a last line without its end is left out.
std::vector<std::string> OutputLines(const std::string& text, bool cutOff, bool returns)
{
    std::vector<std::string> lines;
    const char* ends = returns ? "\r\n" : "\n";
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of(ends, start);
        if (end == std::string::npos && cutOff) break;
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\r\a");
        if (first == std::string_view::npos) {
            lines.emplace_back();
            continue;
        }
        const std::size_t last = line.find_last_not_of(" \t\r\a");
        lines.emplace_back(line.substr(first, last - first + 1));
    }
    return lines;
}

// The end of a stop ("Exit execute!", "Exit execution!") and the wait for a key, which the status
// tells, and the times the analyses took ("Analysis Time Elapsed: ...", the dynamic analysis's
// "duration[3] = 0.002" of each of its phases), which no two runs share.
bool LeftOut(const std::string& line)
{
    return line == "Exit execute!" || line == "Exit execution!" || line.starts_with("Press any key") ||
           line.starts_with("Analysis Time Elapsed:") || line.starts_with("duration[");
}

// The messages of the error stream: each is written after a blank line, so blank lines part them.
std::vector<Message> ErrorMessages(const std::string& err, bool cutOff)
{
    std::vector<Message> messages(1);
    for (const std::string& line : OutputLines(err, cutOff, false)) {
        if (line.empty()) {
            if (!messages.back().lines.empty()) messages.emplace_back();
        } else if (!LeftOut(line)) {
            AddMessageLine(messages.back(), line);
        }
    }
    if (messages.back().lines.empty()) messages.pop_back();
    return messages;
}

// A line of the analyses' progress on standard output.
bool IsProgress(const std::string& line)
{
    return (line.starts_with("Starting ") && line.ends_with("Analysis...")) ||
           line.ends_with("Analysis has succeeded!") || line.starts_with("Total output steps:") ||
           line.starts_with("Completion=") || line.starts_with("K is modified at ") ||
           line.starts_with("Total Analysis Methods Performed:") || line.starts_with("Storing Analysis Results...");
}

// Standard output: the input phase, the analyses' progress and, among them, messages: the stops
// some parts of the engine announce there ("Bilinear02 material failed to converge!", " Not a
// well posed problem", an unsupported OpenSees material) and their warnings, each a block of
// lines up to a blank or a progress line.
void ReadConsole(const std::string& out, bool cutOff, EngineEnd& end)
{
    Message message;
    const auto close = [&end, &message] {
        if (!message.lines.empty()) end.console.push_back(std::move(message));
        message = Message{};
    };
    for (const std::string& line : OutputLines(out, cutOff, true)) {
        if (LeftOut(line)) continue;
        if (line.empty()) {
            close();
        } else if (line == "Starting Input Phase..." || line == "Input Complete!" ||
                   (line.starts_with("Processing ") && line.ends_with(" Data..."))) {
            close();
            end.inputPhase = line;
            end.inputComplete = end.inputComplete || line == "Input Complete!";
        } else if (IsProgress(line)) {
            close();
            end.progress.push_back(line);
        } else {
            AddMessageLine(message, line);
        }
    }
    close();
}

// Where a run stopped: before or in the input phase (at its last group), in or after an analysis
// (its number and kind, and the last progress it made), or after the analyses.
std::string StopPlace(const EngineEnd& end)
{
    if (!end.inputComplete)
        return end.inputPhase.empty() ? std::string("before the input phase") : "in the input phase: " + end.inputPhase;
    int begun = 0;
    std::string analysis, last;
    bool ended = false;
    for (const std::string& line : end.progress) {
        if (line.starts_with("Starting ")) {
            ++begun;
            // "Starting Pushover Analysis..." -> "Pushover"
            analysis = line.substr(9, line.size() - std::min(line.size(), std::size_t{9 + 12}));
            last.clear();
            ended = false;
        } else if (line.ends_with("has succeeded!")) {
            ended = true;
        } else if (line.starts_with("Completion=") || line.starts_with("K is modified at ")) {
            last = line;
        } else if (line.starts_with("Total Analysis Methods Performed:")) {
            return "after the analyses";
        }
    }
    if (begun == 0) return "after the input phase";
    std::string place = (ended ? "after analysis " : "in analysis ") + std::to_string(begun) + " (" + analysis + ")";
    if (!ended) place += last.empty() ? std::string(" at its start") : " at \"" + last + "\"";
    return place;
}

EngineEnd RunEngine(const std::string& engine, double seconds, const std::string& text, const char* name)
{
    EngineEnd end;
    const fs::path base = TemporaryPath(name);
    const fs::path folder = base / "run";
    std::error_code error;
    fs::remove_all(base, error);
    fs::create_directories(folder, error);
    static const char* records = std::getenv("KORVAL_FUZZ_ENGINE_FILES");
    if (records != nullptr && *records != '\0')
        for (const auto& entry : fs::directory_iterator(records, error))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), folder / entry.path().filename(), error);
    {
        std::ofstream out(folder / "MODEL.ipt", std::ios::binary);
        out << text;
    }
    const std::string outFile = (base / "stdout").string();
    const std::string errFile = (base / "stderr").string();
    // Spawned, not forked: a fork copies the mappings of this large sanitized process, which
    // cost more than a small model's whole run.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::string program = engine;
    std::string model = "MODEL";
    char* argv[] = {program.data(), model.data(), nullptr};
    pid_t pid = -1;
    const auto start = std::chrono::steady_clock::now();
    const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The run is cut off after the limit.
    int status = 0;
    bool ended = false;
    if (spawned) {
        const auto deadline = start + std::chrono::duration<double>(seconds);
        auto pause = std::chrono::microseconds(500);
        while (!ended) {
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                ended = true;
            } else if (done < 0) {
                break;
            } else if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                break;
            } else {
                std::this_thread::sleep_for(pause);
                pause = std::min(pause * 2, std::chrono::microseconds(20000));
            }
        }
    }
    end.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    end.cutOff = !ended;
    if (ended) end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // What a run cut off wrote up to the cut is read as well: its messages and progress so far.
    const std::string place = folder.string();
    std::string err = ReadBytes(errFile), out = ReadBytes(outFile);
    EraseAll(err, place);
    EraseAll(out, place);
    end.errors = ErrorMessages(err, end.cutOff);
    ReadConsole(out, end.cutOff, end);
    if (ended) {
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const std::string file = entry.path().filename().string();
            if (file == "MODEL.ipt" || file == "MODEL.Echo") continue;
            std::string bytes = entry.is_regular_file() ? ReadBytes(entry.path()) : std::string("(no file)");
            EraseAll(bytes, place);
            end.results.emplace(file, std::move(bytes));
        }
    }
    fs::remove_all(base, error);
    return end;
}

// Whether two result files hold the same in another order: the lines of a text file, the
// element records of an element step file (the order of the model's elements).
bool SameInAnotherOrder(const std::string& name, const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    std::vector<std::string_view> x, y;
    const auto split = [](const std::string& bytes, std::size_t unit, std::vector<std::string_view>& parts) {
        for (std::size_t at = 0; at < bytes.size();) {
            std::size_t end = unit != 0 ? at + unit : bytes.find('\n', at);
            if (end == std::string::npos || end > bytes.size()) end = bytes.size();
            parts.emplace_back(bytes.data() + at, end - at);
            at = end + (unit != 0 ? 0 : 1);
        }
        std::sort(parts.begin(), parts.end());
    };
    if (name.starts_with("MODEL" + std::string(Format::kElementStepSuffix))) {
        if (a.size() % Format::ElementRecord::kBytes != 0) return false;
        split(a, Format::ElementRecord::kBytes, x);
        split(b, Format::ElementRecord::kBytes, y);
    } else if (a.find('\0') == std::string::npos && b.find('\0') == std::string::npos) {
        split(a, 0, x);
        split(b, 0, y);
    } else {
        return false;
    }
    return x == y;
}

// The largest relative difference of the numbers of two text files that hold the same words
// and the same count of numbers, their lines taken in sorted order; -1 when they differ otherwise.
double NumbersApart(const std::string& a, const std::string& b)
{
    const auto lines = [](const std::string& text) {
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            parts.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        std::sort(parts.begin(), parts.end());
        return parts;
    };
    const std::vector<std::string> x = lines(a), y = lines(b);
    if (x.size() != y.size()) return -1.0;
    double apart = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        std::istringstream p(x[i]), q(y[i]);
        std::string u, v;
        while (true) {
            const bool more = static_cast<bool>(p >> u), other = static_cast<bool>(q >> v);
            if (more != other) return -1.0;
            if (!more) break;
            if (u == v) continue;
            char* uEnd = nullptr;
            char* vEnd = nullptr;
            const double du = std::strtod(u.c_str(), &uEnd), dv = std::strtod(v.c_str(), &vEnd);
            if (*uEnd != '\0' || *vEnd != '\0') return -1.0;
            const double scale = std::max(std::fabs(du), std::fabs(dv));
            if (scale > 0.0) apart = std::max(apart, std::fabs(du - dv) / scale);
        }
    }
    return apart;
}

// How the result files of the save's run differ from the file's: a file one run lacks or the
// first file that differs otherwise than in its order (with its first differing byte and, for a
// text file, how far apart its numbers are), else the files that hold the same in another order;
// empty when all are equal.
std::string ResultDifference(const EngineEnd& saved, const EngineEnd& file)
{
    for (const auto& [name, bytes] : file.results)
        if (saved.results.count(name) == 0) return name + " only of the file";
    std::string reordered;
    for (const auto& [name, bytes] : saved.results) {
        const auto other = file.results.find(name);
        if (other == file.results.end()) return name + " only of the save";
        if (bytes == other->second) continue;
        if (SameInAnotherOrder(name, bytes, other->second)) {
            reordered += (reordered.empty() ? "" : ", ") + name;
            continue;
        }
        const auto at = std::mismatch(bytes.begin(), bytes.end(), other->second.begin(), other->second.end());
        std::string how;
        if (bytes.find('\0') == std::string::npos && other->second.find('\0') == std::string::npos) {
            const double apart = NumbersApart(bytes, other->second);
            char text[64];
            std::snprintf(text, sizeof text, ", numbers apart by %.1e", apart);
            how = apart < 0.0 ? ", not in numbers only" : text;
        }
        return name + " differs (sizes " + std::to_string(bytes.size()) + " / " + std::to_string(other->second.size()) +
               ", first at byte " + std::to_string(at.first - bytes.begin()) + how + ")";
    }
    return reordered.empty() ? reordered : "the same in another order only: " + reordered;
}

// The messages an exemption lets stand in one run alone: those about a line of the model file a
// note of the open names that hold the exemption's fragment (any message about such a line for an
// exemption without one).
struct ExemptMessages {
    std::vector<std::pair<std::set<int>, const char*>> ties;  // the lines a note names, the fragment
    // A note names an object the file gives again: the engine builds the earlier one too, and a
    // warning of its building about no line (a panel's shape) stands twice in a row in the run.
    bool givenAgain = false;

    bool Cover(const Message& message) const
    {
        return std::any_of(ties.begin(), ties.end(), [&message](const auto& tie) {
            return (tie.second == nullptr || message.text.find(tie.second) != std::string::npos) &&
                   std::any_of(message.about.begin(), message.about.end(),
                               [&tie](int line) { return tie.first.count(line) != 0; });
        });
    }
};

// A value a note names as a text of the file the engine reads as another number ("dt (read as
// 0)"), with the lines the note names: a save writes the number, so where the engine's messages
// about those lines quote the file's text, its messages on the save quote the number.
struct ReadAs {
    std::set<int> lines;
    std::string text, number;
};

std::vector<ReadAs> ReadAsOfNotes(const std::vector<std::string>& notes)
{
    static const std::regex forms[] = {
        std::regex(R"((\S+) \(read as ([^)]*)\))"),
        std::regex(R"(token \d+, (\S+), is not a (?:whole )?number; the analysis program warns of it and reads it as )"
                   R"(([^,\s]+))"),
    };
    std::vector<ReadAs> values;
    for (const std::string& note : notes)
        for (const std::regex& readAs : forms)
            for (auto it = std::sregex_iterator(note.begin(), note.end(), readAs); it != std::sregex_iterator(); ++it)
                values.push_back({LinesNamed(note), (*it)[1].str(), (*it)[2].str()});
    return values;
}

// Replaces text where it stands as a token of line (between blanks, quotes, brackets or the
// line's ends, or after a colon) by number.
void ReplaceToken(std::string& line, const std::string& text, const std::string& number)
{
    if (text.empty()) return;
    const auto bounds = [](char c) { return std::string_view(" \t\"'()[]:,;!=").find(c) != std::string_view::npos; };
    for (std::size_t at = line.find(text); at != std::string::npos; at = line.find(text, at)) {
        const std::size_t end = at + text.size();
        if ((at == 0 || bounds(line[at - 1])) && (end == line.size() || bounds(line[end]))) {
            line.replace(at, text.size(), number);
            at += number.size();
        } else {
            at = end;
        }
    }
}

// The lines of a message as they are compared: the place of the input line it is about ("Input
// line 12: Node N1 0 0 0") by its keyword alone, as the save spells the line's other tokens its
// own way; in the others the numbers of the model file's lines taken out (the file and its save
// hold their lines at other places), the values a note names as read as other numbers replaced
// by them, and every number spelt by its value.
std::vector<std::string> ComparedLines(const Message& message, const std::vector<ReadAs>& readAs)
{
    std::vector<std::string> lines;
    for (std::string line : message.lines) {
        if (line.starts_with("Input line")) {
            std::string keyword;
            if (const std::size_t colon = line.find(':'); colon != std::string::npos)
                std::istringstream(line.substr(colon + 1)) >> keyword;
            std::transform(keyword.begin(), keyword.end(), keyword.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            lines.push_back("Input line: " + keyword);
            continue;
        }
        for (const ReadAs& value : readAs)
            if (std::any_of(message.about.begin(), message.about.end(),
                            [&value](int about) { return value.lines.count(about) != 0; }))
                ReplaceToken(line, value.text, value.number);
        lines.push_back(SpeltByValue(WithoutLineReference(line)));
    }
    return lines;
}

// Where the messages of the save's run and of the file's part, message by message and line by
// line in order: "<save's line> / <file's line>", empty where they agree. A message an exemption
// covers may stand in its run alone; a run cut off may end before the other's messages do.
std::string OtherMessages(const std::vector<Message>& saved, const ExemptMessages& savedExempt, bool savedCut,
                          const std::vector<Message>& file, const ExemptMessages& fileExempt, bool fileCut,
                          const std::vector<ReadAs>& fileReadAs)
{
    // A block's lines with the values a note names as read as other numbers replaced, and as they
    // stand (a line the save keeps as text quotes them as the file does).
    struct Block {
        std::vector<std::string> lines;
        bool exempt;
        std::vector<std::string> raw;
    };
    const auto blocks = [](const std::vector<Message>& messages, const ExemptMessages& exempt,
                           const std::vector<ReadAs>& readAs) {
        std::vector<Block> list;
        for (const Message& message : messages)
            list.push_back({ComparedLines(message, readAs), exempt.Cover(message), ComparedLines(message, {})});
        return list;
    };
    const auto same = [](const Block& saved, const Block& file) {
        return saved.lines == file.lines || saved.lines == file.raw;
    };
    std::vector<Block> a = blocks(saved, savedExempt, {});
    std::vector<Block> b = blocks(file, fileExempt, fileReadAs);
    const auto prefix = [](const std::vector<std::string>& x, const std::vector<std::string>& y) {
        return x.size() <= y.size() && std::equal(x.begin(), x.end(), y.begin());
    };
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && same(a[i], b[j])) {
            // Like messages of the file's run, the first exempt (a line given again, both lines
            // with the same warnings): the save's run gives the later, which stands after exempt
            // messages alone.
            if (b[j].exempt) {
                std::size_t k = j + 1;
                while (k < b.size() && b[k].exempt) ++k;
                if (k < b.size() && !b[k].exempt && same(a[i], b[k])) {
                    j = k;
                    continue;
                }
            }
            ++i;
            ++j;
        } else if (j < b.size() && b[j].exempt) {
            // A message the engine's libraries print (the OpenSees materials' own) follows a
            // warning without a blank line between: the rest of the block from a line the save's
            // run gives as a message of its own is a message of its own.
            const auto own = i < a.size() ? std::find(b[j].lines.begin() + 1, b[j].lines.end(), a[i].lines.front())
                                          : b[j].lines.end();
            if (own != b[j].lines.end())
                b[j] = Block{std::vector<std::string>(own, b[j].lines.end()), false};
            else
                ++j;
        } else if (i < a.size() && a[i].exempt) {
            ++i;
        } else if (fileExempt.givenAgain && j > 0 && j < b.size() && file[j].about.empty() &&
                   b[j].lines == b[j - 1].lines) {
            ++j;
        } else if (i < a.size() && j < b.size() && !a[i].exempt && !b[j].exempt &&
                   (prefix(a[i].lines, b[j].lines) || prefix(b[j].lines, a[i].lines))) {
            // The same lines grouped otherwise: a library's message that follows a warning without
            // a blank line between joins it in one run, where the other run printed another message
            // between them (the warning of an object given again, which the save writes once). The
            // rest of the longer block is a message of its own.
            const bool savedLonger = a[i].lines.size() > b[j].lines.size();
            Block& longer = savedLonger ? a[i] : b[j];
            const std::size_t shorter = savedLonger ? b[j].lines.size() : a[i].lines.size();
            longer = Block{std::vector<std::string>(longer.lines.begin() + static_cast<std::ptrdiff_t>(shorter),
                                                    longer.lines.end()),
                           false,
                           {}};
            longer.raw = longer.lines;
            if (savedLonger)
                ++j;
            else
                ++i;
        } else if ((i == a.size() && savedCut) || (j == b.size() && fileCut) ||
                   (i + 1 == a.size() && savedCut && j < b.size() && prefix(a[i].lines, b[j].lines)) ||
                   (j + 1 == b.size() && fileCut && i < a.size() && prefix(b[j].lines, a[i].lines))) {
            break;
        } else {
            const std::vector<std::string> none;
            const std::vector<std::string>& x = i < a.size() ? a[i].lines : none;
            const std::vector<std::string>& y = j < b.size() ? b[j].lines : none;
            std::size_t k = 0;
            while (k < x.size() && k < y.size() && x[k] == y[k]) ++k;
            return (k < x.size() ? x[k] : std::string("(no more)")) + " / " +
                   (k < y.size() ? y[k] : std::string("(no more)"));
        }
    }
    return std::string();
}

// Where the progress of the save's run and of the file's part: "<save's line> / <file's line>",
// empty where they agree (a run cut off may end before the other's progress does).
std::string OtherProgress(const EngineEnd& saved, const EngineEnd& file)
{
    const std::vector<std::string>&a = saved.progress, &b = file.progress;
    for (std::size_t k = 0; k < a.size() || k < b.size(); ++k) {
        if (k < a.size() && k < b.size() && a[k] == b[k]) continue;
        if ((k == a.size() && saved.cutOff) || (k == b.size() && file.cutOff)) break;
        return (k < a.size() ? a[k] : std::string("(no more)")) + " / " +
               (k < b.size() ? b[k] : std::string("(no more)"));
    }
    return std::string();
}

// How a run ended, for a breach and the report.
std::string Ending(const EngineEnd& end, double seconds)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3g s", end.cutOff ? seconds : end.seconds);
    return (end.cutOff ? std::string("cut off after ") + text : "status " + std::to_string(end.status)) + ", " +
           StopPlace(end);
}

// A run for the report: its ending, its messages, one a line (its lines parted by " | ", the lines
// of the model file it names, and "(exempt)" where an exemption covers it), up to 200 of each
// stream, and its progress but the completion and stiffness lines.
std::string RunText(const char* what, const EngineEnd& end, double seconds, const ExemptMessages& exempt)
{
    std::string text = std::string("engine, ") + what + ": " + Ending(end, seconds) + "\n";
    const auto add = [&text, &exempt, what](const char* stream, const std::vector<Message>& messages) {
        for (std::size_t k = 0; k < messages.size() && k < 200; ++k) {
            const Message& message = messages[k];
            text += std::string("  ") + what + " " + stream + ":";
            for (std::size_t i = 0; i < message.lines.size(); ++i) text += (i == 0 ? " " : " | ") + message.lines[i];
            std::string about;
            for (int line : message.about) about += (about.empty() ? " [line " : ", ") + std::to_string(line);
            text += about + (about.empty() ? "" : "]") + (exempt.Cover(message) ? " (exempt)" : "") + "\n";
        }
    };
    add("error", end.errors);
    add("console", end.console);
    for (const std::string& line : end.progress)
        if (!line.starts_with("Completion=") && !line.starts_with("K is modified at "))
            text += std::string("  ") + what + " progress: " + line + "\n";
    return text;
}

// The engine runs the input and its save alike, but for the messages a note of the open names.
void CompareEngineRuns(const std::string& input, const std::string& save, const std::vector<std::string>& notes,
                       const std::vector<std::string>& savedNotes)
{
    static const char* engine = std::getenv("KORVAL_FUZZ_ENGINE");
    if (engine == nullptr || *engine == '\0') return;
    static const double seconds = [] {
        const char* text = std::getenv("KORVAL_FUZZ_ENGINE_SECONDS");
        const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 10;
        return static_cast<double>(value > 0 ? value : 10);
    }();
    EngineEnd file = RunEngine(engine, seconds, input, "_engine_file");
    EngineEnd saved = RunEngine(engine, seconds, save, "_engine_save");
    // One run cut off where the other ended near the limit is given four times the limit once: a
    // busy machine slows one run and not the other.
    double fileLimit = seconds, savedLimit = seconds;
    if (file.cutOff != saved.cutOff && (file.cutOff ? saved : file).seconds * 4.0 > seconds) {
        if (file.cutOff)
            file = RunEngine(engine, fileLimit = 4.0 * seconds, input, "_engine_file");
        else
            saved = RunEngine(engine, savedLimit = 4.0 * seconds, save, "_engine_save");
    }

    // The messages the notes let stand in one run alone: of the file's run, those about the
    // lines a note names; of the save's run, for an exemption bound to no fragment (a stop on
    // another of the lines the note names), those about the lines the same note of the save's
    // open names.
    ExemptMessages fileExempt, savedExempt;
    for (const Exemption& exemption : kExemptions)
        for (const std::string& note : notes) {
            if (note.find(exemption.note) == std::string::npos) continue;
            fileExempt.ties.emplace_back(LinesNamed(note), exemption.message);
            if (exemption.message != nullptr) continue;
            const std::string key = NoteKey(note);
            for (const std::string& other : savedNotes)
                if (NoteKey(other) == key) savedExempt.ties.emplace_back(LinesNamed(other), nullptr);
        }

    // An object the file gives again: the engine builds the earlier line too and warns of it as of
    // any line, where the save writes the later line alone.
    for (const std::string& note : notes) {
        if (note.find(" again; the later line holds") == std::string::npos) continue;
        fileExempt.givenAgain = true;
        if (const std::set<int> lines = LinesNamed(note); lines.size() == 2)
            fileExempt.ties.emplace_back(std::set<int>{*lines.begin()}, nullptr);
    }
    const std::vector<ReadAs> readAs = ReadAsOfNotes(notes);

    std::string& detail = CurrentBreaches().detail;
    detail += RunText("file", file, fileLimit, fileExempt) + RunText("save", saved, savedLimit, savedExempt);
    const std::string both = input + "\n--- save ---\n" + save;
    const std::string fileEnding = Ending(file, fileLimit), savedEnding = Ending(saved, savedLimit);
    const bool bothEnded = !file.cutOff && !saved.cutOff;
    if (file.cutOff != saved.cutOff || (bothEnded && saved.status != file.status))
        Breach("status: the engine's run of the save: " + savedEnding + "; of the file: " + fileEnding, both);
    if (const std::string other =
            OtherMessages(saved.errors, savedExempt, saved.cutOff, file.errors, fileExempt, file.cutOff, readAs);
        !other.empty())
        Breach("message: the engine says otherwise on the save: " + other, both);
    if (const std::string other =
            OtherMessages(saved.console, savedExempt, saved.cutOff, file.console, fileExempt, file.cutOff, readAs);
        !other.empty())
        Breach("console message: the engine says otherwise on the save: " + other, both);
    // Both runs stopped in the input phase on the lines a note names: the save may stop in
    // another group, where it writes the line that stops it.
    const bool exemptStop = bothEnded && !file.inputComplete && !saved.inputComplete && !file.errors.empty() &&
                            !saved.errors.empty() && fileExempt.Cover(file.errors.back()) &&
                            savedExempt.Cover(saved.errors.back());
    const std::string filePlace = StopPlace(file), savedPlace = StopPlace(saved);
    if (bothEnded && savedPlace != filePlace && !exemptStop)
        Breach("stop: the engine stops the save " + savedPlace + ", the file " + filePlace, both);
    else if (const std::string other = OtherProgress(saved, file); !other.empty())
        Breach("progress: the engine goes on otherwise on the save: " + other, both);
    if (bothEnded)
        if (const std::string difference = ResultDifference(saved, file); !difference.empty())
            Breach(std::string("results") +
                       (InAnotherOrder(ElementOrder(save), ElementOrder(input))
                            ? " (the save gives the elements in another order)"
                            : "") +
                       ": " + difference,
                   both);
}

std::string NotesText(const char* what, const ModelFile::OpenResult& opened)
{
    std::string text;
    if (!opened.read.completed) text += std::string(what) + " refused: " + opened.read.message + "\n";
    for (const std::string& note : opened.read.notes) text += std::string(what) + " note: " + note + "\n";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentUi ui;
    static const std::string input = TemporaryPath(".ipt");
    static const std::string saved = TemporaryPath("_saved.ipt");
    static const char* report = std::getenv("KORVAL_FUZZ_REPORT");
    PlatformUi::Install(&ui);
    Breaches& breaches = CurrentBreaches();
    breaches = Breaches{};
    breaches.report = report != nullptr && *report != '\0';

    std::FILE* file = std::fopen(input.c_str(), "wb");
    if (file == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, file);
    std::fclose(file);

    ModelFileSession session;
    ModelFile::ClearModel(session);
    UnitControlCenter::Instance()->Reset();
    const ModelFile::OpenResult opened = ModelFile::Open(session, input);
    breaches.detail = NotesText("open", opened);
    // With KORVAL_FUZZ_NOTES set, the open's notes (or its refusal), to tell what a breach is.
    static const bool showNotes = std::getenv("KORVAL_FUZZ_NOTES") != nullptr;
    if (showNotes) {
        if (!opened.read.completed) std::fprintf(stderr, "ModelFileFuzz refused: %s\n", opened.read.message.c_str());
        for (const std::string& note : opened.read.notes)
            std::fprintf(stderr, "ModelFileFuzz note: %s\n", note.c_str());
    }
    // The main window spreads the area loads after every open, by the model's mode.
    if (opened.read.completed) AreaLoadDistribution::OfModel().DistributeAreaLoads();
    ui.shown.clear();
    if (opened.read.completed && ModelFile::SaveAs(session, saved) != ModelFile::SaveStatus::Saved) {
        Breach("save: the file opens, and its save fails" + (ui.shown.empty() ? std::string() : ": " + ui.shown),
               std::string(reinterpret_cast<const char*>(data), size));
    } else if (opened.read.completed) {
        const std::string first = ReadBytes(saved);
        breaches.detail += "--- save ---\n" + first + "--- end of save ---\n";
        const ModelFile::OpenResult again = ModelFile::Open(session, saved);
        breaches.detail += NotesText("reopen", again);
        if (!again.read.completed) {
            Breach("reopen: the saved file is refused: " + again.read.message, first);
        } else {
            AreaLoadDistribution::OfModel().DistributeAreaLoads();
            if (ModelFile::Save(session) != ModelFile::SaveStatus::Saved) {
                Breach("second save: it fails", first);
            } else if (const std::string second = ReadBytes(saved); second != first) {
                Breach("second save: it differs from the first " + FirstOtherLine(first, second),
                       first + "\n---\n" + second);
            } else {
                // The second save (the bytes of the first) opens with the notes of the first.
                const ModelFile::OpenResult third = ModelFile::Open(session, saved);
                if (!third.read.completed || third.read.notes != again.read.notes)
                    Breach("reopen: the second save's open notes otherwise than the first save's", first);
                // A save names no difference the input's open did not name.
                std::set<std::string> named;
                for (const std::string& note : opened.read.notes) named.insert(NoteKey(note));
                // A record whose reference the model lacks is written with the program's word for
                // it ("!THICKNESS" in a number's place), which the first open named as a record the
                // engine refuses: the reopen names the word where the engine reads a number.
                static const std::regex placeholder(
                    R"(: token \d+, (!MATERIAL|!THICKNESS|!PEP|Undefined!|GUI_UNDEFINED!|GUI_Unidefined!), is not a )");
                for (const std::string& note : again.read.notes)
                    if (named.count(NoteKey(note)) == 0 && !std::regex_search(note, placeholder)) {
                        Breach("reopen: the save's open notes what the file's did not: " + note, first);
                        break;
                    }
            }
            CompareEngineRuns(std::string(reinterpret_cast<const char*>(data), size), first, opened.read.notes,
                              again.read.notes);
        }
    }
    ModelFile::ClearModel(session);
    // Nothing of the run stays in the temporary folder (an input that stops the process is kept by
    // libFuzzer as its crash file).
    std::remove(input.c_str());
    std::remove(saved.c_str());
    if (!breaches.reasons.empty()) WriteReport(report, data, size);
    return 0;
}
