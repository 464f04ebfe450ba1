// Fuzz target of the model file's reader and writer: every input is written to a file and opened
// through ModelFile::Open into emptied stores, its area loads spread as the main window spreads
// them after an open. An input the open takes is saved ("Save As"), the saved file is opened again
// and saved again ("Save"), and that second save is opened once more:
//   - the first save must open, and the second save must write the bytes of the first;
//   - opening the second save must give the notes of opening the first;
//   - opening a save must name no difference (a note, its line numbers and the spelling of its
//     numbers aside) that the open of the input did not name: what a save writes is consistent
//     in itself.
// (What the second open skips is left to the round-trip test of the test program, which names
// each such fault.)
// With the engine program named by KORVAL_FUZZ_ENGINE (run.sh sets it), the engine then runs the
// input and the first save, each in a folder of its own (holding a copy of every file of the
// folder KORVAL_FUZZ_ENGINE_FILES when set: the ground-motion records the models name) and for at
// most KORVAL_FUZZ_ENGINE_SECONDS (default 10) each. A run cut off by the limit compares nothing;
// otherwise both runs must give
//   - the same exit status,
//   - the same first message of the error stream (the first line of its first message, leaving
//     out "Exit execute!", "Exit execution!" and "Press any key" lines and the place of the input
//     line a message is about ("Input line 12: ..."), with the run's folder and
//     any line reference taken out: the file and its save hold their lines in other orders),
//   - the same number of analyses started (" Starting ... Analysis..." on the console),
//   - the same result files, byte for byte: every file the run leaves in its folder but the model
//     and its echo ".Echo", which lists the model's lines in the file's order and the run's time
//     (a breach names a save that gives the elements in another order, which reorders the element
//     result files, and how far apart the numbers of a differing text file are).
// A difference is allowed only where the open of the input named it: each such note and the
// comparison it lets differ stand in kExemptions below, with the reason.
// A breach stops the process with its reason, which libFuzzer keeps as a crash file. With
// KORVAL_FUZZ_REPORT=<file> set, every breach of an input is appended to that file instead, as one
// line "<reason>\t<input name>", the input kept as <file>.inputs/<input name> beside the notes of
// its opens, its save and the engine's messages (<input name>.txt), and the run goes on.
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

// Answers every question with Cancel and keeps nothing.
class SilentUi : public PlatformUi {
public:
    void ShowMessage(const std::string&) override {}
    bool Confirm(const std::string&, const std::string&) override { return false; }
    void SetProgressPosition(int) override {}
    void CloseProgress() override {}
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

// A note of an open with its line numbers taken out and its numbers spelt by their values, to
// compare the notes of two files that hold the same records at other lines ("-1e-9" and
// "-1e-09" are one value).
std::string NoteKey(const std::string& note)
{
    // The lines that stop the analysis program as it parses: a save writes them among the lines
    // of their kinds, and the note names the first of them, which may be another in the save.
    if (note.find(" each stop the analysis program as it parses the file;") != std::string::npos)
        return "lines that stop the analysis program as it parses the file";
    static const std::regex lines(R"(\b([Ll]ines?)\s+\d+((\s*,\s*|\s+and\s+)\d+)*)");
    static const std::regex number(R"((\b\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
    // A value the file holds as a text the engine reads as another number ("1e-11 (read as 0)")
    // is the number read in the save, which writes it as the engine reads it.
    static const std::regex readAs(R"(\S+ \(read as ([^)]*)\))");
    std::string text = std::regex_replace(note, readAs, "$1");
    EraseAll(text, " as the engine reads it until");
    EraseAll(text, " as it stands until");
    text = std::regex_replace(text, lines, "$1 #");
    std::string key;
    std::size_t done = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
        const std::size_t at = static_cast<std::size_t>(it->position());
        key.append(text, done, at - done);
        char value[32];
        std::snprintf(value, sizeof value, "%.17g", std::strtod(it->str().c_str(), nullptr));
        key += value;
        done = at + static_cast<std::size_t>(it->length());
    }
    key.append(text, done, std::string::npos);
    return key;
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
// What the engine's runs of the input and of its save are compared on, and the differences an
// open names as its design.

enum class Check {
    Status,   // the exit status
    Message,  // the first message of the error stream
    // The number of analyses started. An exemption lets the save start one analysis more per note
    // that calls for it: exactly that many more when both runs end well, else up to that many.
    Analyses,
    Results,  // the result files
};

// A note of the input's open (a fragment of its text) that names a difference between the
// engine's runs of the input and of the save, the comparison it lets differ, and why the
// difference is the program's design. An exemption with a message fragment is narrower: of the
// message, it lets only the file's run give messages holding that fragment (its warnings of what
// the save no longer writes), the first message being taken after them; of the status, it lets
// the status differ only where the file's run gives such a message.
struct Exemption {
    const char* note;
    Check check;
    const char* message;  // the file run's message the exemption is bound to; nullptr: the whole check
    const char* why;
};

// clang-format off
const Exemption kExemptions[] = {
    {"is passed over: ", Check::Message, "is passed over: ",
     "a line whose first word is no keyword: the engine warns and passes it over, a save leaves it out"},
    {"not a force unit", Check::Message, "not a force unit",
     "the force unit's line holds no unit: the engine warns, the model takes a unit and a save writes it"},
    {"not a length unit", Check::Message, "not a length unit",
     "the length unit's line holds no unit: the engine warns, the model takes a unit and a save writes it"},
    {"which the file does not define: the analysis program warns and passes the", Check::Message, "doesn't exist",
     "a DOF, mass or spring line of a node the file lacks, or such a slave of a diaphragm: the engine warns and "
     "passes it over, a save leaves it out"},
    {"is no degree of freedom (UX, UY, UZ, RX, RY, RZ or All)", Check::Message,
     "Error DOF specified in output command: NodeRel",
     "a relative-response line whose word is no degree of freedom: the engine warns and passes it over; the model "
     "keeps the request, and a save leaves out its pairs of nodes the file lacks (the whole line where none is left)"},
    {"as a slave: the analysis program warns and passes it over", Check::Message, "is the Master Node",
     "a diaphragm that names its master as a slave: the engine warns and passes it over, a save leaves it out"},
    {"is no range of node numbers: the analysis program warns and passes it over", Check::Message,
     "Nodal tag is not a integer",
     "a diaphragm's slave range of other tokens than numbers: the engine warns and passes it over, a save leaves "
     "it out"},
    {"has no value: the analysis program warns and passes the line over", Check::Message, "Error Spring assign: ",
     "a spring line whose last coupling term has no value: the engine warns and passes it over, a save leaves it "
     "out"},
    {"has no value: the analysis program warns and passes the line over", Check::Message, "number error in command",
     "the numbers of such a spring line: the engine warns of them first"},
    {"which the file does not define: the analysis program warns and passes the", Check::Message,
     "Error Spring assign: ",
     "a spring line of a node the file lacks: the engine warns and passes it over, a save leaves it out"},
    {"which the file does not define: the analysis program warns and passes the", Check::Message,
     "number error in command", "the numbers of such a line the engine passes over: it warns of them first"},
    {"each stop the analysis program as it parses the file", Check::Message, nullptr,
     "two or more lines the engine stops on as it parses the file: it stops on the first, and a save writes each "
     "among the lines of its kind"},
    {"so the analysis program applies it to no element", Check::Message, "number error in command ElementLoad",
     "an element load no element takes: the engine reads it, warning of its numbers, and a save leaves it out"},
    {"the analysis program warns of it and reads it as", Check::Message, "number error in command",
     "a token that is not the number it stands for: the engine warns of it, the model reads the number the engine "
     "reads, and a save writes that number"},
    {" again; the later line holds, as the analysis program takes it", Check::Message, "is redefined!",
     "an object the file defines twice: the engine warns and takes the later line, a save writes it once"},
    {"is not defined; the section keeps the name, and the analysis program refuses the section", Check::Message,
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

// One engine run of a model text, in a fresh folder as "MODEL.ipt".
struct EngineEnd {
    bool cutOff = false;
    int status = 0;
    std::vector<std::string> messages;  // without the run's folder
    int analyses = 0;
    std::map<std::string, std::string> results;  // file name -> bytes, without the run's folder
};

// The messages of the error stream: each is written after a blank line, so blank lines part
// them; the end of a stop ("Exit execute!", "Exit execution!"), the wait for a key and the place
// of the input line a message is about ("Input line 12: <the line>", which the input and its save
// hold at other lines and in other spellings) are left out, and so are messages left empty.
std::vector<std::string> Messages(const std::string& err)
{
    std::vector<std::string> messages(1);
    std::size_t start = 0;
    while (start < err.size()) {
        std::size_t end = err.find('\n', start);
        if (end == std::string::npos) end = err.size();
        std::string line = err.substr(start, end - start);
        start = end + 1;
        const std::size_t first = line.find_first_not_of(" \t\r\a");
        if (first == std::string::npos) {
            if (!messages.back().empty()) messages.emplace_back();
            continue;
        }
        line.erase(0, first);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line == "Exit execute!" || line == "Exit execution!" || line.starts_with("Press any key")) continue;
        if (line.starts_with("Input line ") || line.starts_with("Input line:")) continue;
        messages.back() += (messages.back().empty() ? "" : "\n") + line;
    }
    if (messages.back().empty()) messages.pop_back();
    return messages;
}

// The analyses the run started: each analysis method announces itself on the console with
// " Starting <kind> Analysis..." (the input phase's " Starting Input Phase..." is no analysis).
int AnalysesStarted(const std::string& out)
{
    int count = 0;
    std::size_t start = 0;
    while (start < out.size()) {
        std::size_t end = out.find_first_of("\r\n", start);
        if (end == std::string::npos) end = out.size();
        const std::string_view line(out.data() + start, end - start);
        if (line.starts_with(" Starting ") && line.ends_with("Analysis...")) ++count;
        start = end + 1;
    }
    return count;
}

EngineEnd RunEngine(const std::string& engine, unsigned seconds, const std::string& text, const char* name)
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
    const bool spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The run is cut off after the limit.
    int status = 0;
    bool ended = false;
    if (spawned) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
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
    if (!ended) {
        end.cutOff = true;
    } else {
        end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        const std::string place = folder.string();
        std::string err = ReadBytes(errFile);
        EraseAll(err, place);
        end.messages = Messages(err);
        end.analyses = AnalysesStarted(ReadBytes(outFile));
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

// The first line of the first message, without a line reference; messages holding one of the
// fragments are passed over where the other run does not give them (a warning of a line the save
// leaves out, not a stop both runs make).
std::string FirstMessage(const std::vector<std::string>& messages, const std::vector<const char*>& passedOver,
                         const std::vector<std::string>& other)
{
    const auto head = [](const std::string& message) {
        return WithoutLineReference(message.substr(0, message.find('\n')));
    };
    for (const std::string& message : messages) {
        if (std::any_of(passedOver.begin(), passedOver.end(),
                        [&message](const char* fragment) { return message.find(fragment) != std::string::npos; }) &&
            std::none_of(other.begin(), other.end(),
                         [&](const std::string& given) { return head(given) == head(message); })) {
            // A message the engine's libraries print (the OpenSees materials' own) follows a warning
            // without a blank line between: a later line of the passed-over block that the other
            // run gives as a message of its own is this run's message.
            std::size_t at = message.find('\n');
            while (at != std::string::npos) {
                const std::size_t end = message.find('\n', at + 1);
                const std::string line = WithoutLineReference(message.substr(at + 1, end - at - 1));
                if (std::any_of(other.begin(), other.end(),
                                [&](const std::string& given) { return head(given) == line; }))
                    return line;
                at = end;
            }
            continue;
        }
        return head(message);
    }
    return std::string();
}

// The engine runs the input and its save alike, but where a note of the open names a difference.
void CompareEngineRuns(const std::string& input, const std::string& save, const std::vector<std::string>& notes)
{
    static const char* engine = std::getenv("KORVAL_FUZZ_ENGINE");
    if (engine == nullptr || *engine == '\0') return;
    static const unsigned seconds = [] {
        const char* text = std::getenv("KORVAL_FUZZ_ENGINE_SECONDS");
        const long value = text != nullptr ? std::strtol(text, nullptr, 10) : 10;
        return static_cast<unsigned>(value > 0 ? value : 10);
    }();
    const EngineEnd file = RunEngine(engine, seconds, input, "_engine_file");
    if (file.cutOff) return;
    const EngineEnd saved = RunEngine(engine, seconds, save, "_engine_save");
    if (saved.cutOff) return;

    // The exemptions the notes call for.
    bool exempt[4] = {};
    std::vector<const char*> passedOver;
    int moreAnalyses = 0;
    const auto fileSays = [&file](const char* fragment) {
        return std::any_of(file.messages.begin(), file.messages.end(), [fragment](const std::string& message) {
            return message.find(fragment) != std::string::npos;
        });
    };
    for (const Exemption& exemption : kExemptions) {
        const auto count = std::count_if(notes.begin(), notes.end(), [&exemption](const std::string& note) {
            return note.find(exemption.note) != std::string::npos;
        });
        if (count == 0) continue;
        if (exemption.check == Check::Message && exemption.message != nullptr)
            passedOver.push_back(exemption.message);
        else if (exemption.check == Check::Analyses)
            moreAnalyses += static_cast<int>(count);
        else if (exemption.message == nullptr || fileSays(exemption.message))
            exempt[static_cast<int>(exemption.check)] = true;
    }
    const bool bothEndWell = file.status == 0 && saved.status == 0;
    const std::string fileMessage = FirstMessage(file.messages, passedOver, saved.messages);
    const std::string savedMessage = FirstMessage(saved.messages, {}, {});
    std::string& detail = CurrentBreaches().detail;
    detail += "engine, file: status " + std::to_string(file.status) + ", " + std::to_string(file.analyses) +
              " analyses, message: " + fileMessage + "\nengine, save: status " + std::to_string(saved.status) + ", " +
              std::to_string(saved.analyses) + " analyses, message: " + savedMessage + "\n";
    const std::string both = input + "\n--- save ---\n" + save;
    if (saved.status != file.status && !exempt[static_cast<int>(Check::Status)])
        Breach("status: the engine ends the save with " + std::to_string(saved.status) + ", the file with " +
                   std::to_string(file.status) + " (" + savedMessage + " / " + fileMessage + ")",
               both);
    if (savedMessage != fileMessage && !exempt[static_cast<int>(Check::Message)])
        Breach("message: the engine says otherwise on the save: " + savedMessage + " / " + fileMessage, both);
    // Where the status may differ and does, the analyses started follow it.
    const bool otherEnd = saved.status != file.status && exempt[static_cast<int>(Check::Status)];
    const int moreOnTheSave = saved.analyses - file.analyses;
    if (!otherEnd && (bothEndWell ? moreOnTheSave != moreAnalyses : moreOnTheSave < 0 || moreOnTheSave > moreAnalyses))
        Breach("analyses: the engine starts " + std::to_string(saved.analyses) + " on the save, " +
                   std::to_string(file.analyses) + " on the file" +
                   (moreAnalyses > 0 ? " (" + std::to_string(moreAnalyses) + " more named)" : std::string()),
               both);
    if (!exempt[static_cast<int>(Check::Results)])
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
    if (opened.read.completed && ModelFile::SaveAs(session, saved) == ModelFile::SaveStatus::Saved) {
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
                for (const std::string& note : again.read.notes)
                    if (named.count(NoteKey(note)) == 0) {
                        Breach("reopen: the save's open notes what the file's did not: " + note, first);
                        break;
                    }
            }
            CompareEngineRuns(std::string(reinterpret_cast<const char*>(data), size), first, opened.read.notes);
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
