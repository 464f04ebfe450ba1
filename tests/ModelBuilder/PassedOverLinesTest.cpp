// Lines the engine does not read are named: a line whose first word is no keyword, a node defined
// twice and a unit line that names no unit each get a warning, and the run goes on with exactly
// the results it has without them.

#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A cantilever column of L = 3 m under a tip load of 10 kN; the line numbers are those of the file.
const std::vector<std::string> kCantilever = {
    "KORVAL",                                                                       // 1
    "Cantilever",                                                                   // 2
    "kN",                                                                           // 3
    "m",                                                                            // 4
    "% nodes",                                                                      // 5
    "Node BASE 0 0 0",                                                              // 6
    "Node TIP 0 3 0",                                                               // 7
    "",                                                                             // 8
    "DOF BASE -1 -1 -1 -1 -1 -1",                                                   // 9
    "Material Elastic STEEL 2.0e8",                                                 // 10
    "Section BCSection COL STEEL 0 1.0e-2 1.0e-4 1.0e-4 1.0e-4 1.0e-3 1.0e-3 0 0",  // 11
    "Element BeamColumn C1 BASE TIP COL",                                           // 12
    "LoadPattern NodalLoad P TIP 10 0 0",                                           // 13
    "Analysis Gravity P 1.0",                                                       // 14
    "Output OutFlag 1 1 0 0 0",                                                     // 15
    "STOP",                                                                         // 16
};

std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The cantilever with a line put in before its line `at` (counted from 1).
std::string WithLine(const std::string& line, std::size_t at)
{
    std::vector<std::string> lines = kCantilever;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at - 1), line);
    return Text(lines);
}

// The echo without its elapsed-time line, which differs from run to run.
std::string EchoOf(const EngineRun& run)
{
    std::string echo = run.ReadText(".Echo");
    const auto time = echo.find(" Analysis Time Elapsed:");
    if (time != std::string::npos) echo.erase(time, echo.find('\n', time) + 1 - time);
    return echo;
}

// The result files of two runs are the same, name for name and byte for byte (the echo aside).
void ExpectSameResults(const EngineRun& run, const EngineRun& reference)
{
    ASSERT_EQ(run.Files().size(), reference.Files().size());
    for (std::size_t k = 0; k < run.Files().size(); ++k) {
        const std::string name = run.Files()[k];
        ASSERT_EQ(name, reference.Files()[k]);
        if (name.ends_with(".Echo") || name.ends_with(".ipt")) continue;
        EXPECT_EQ(ReadFileText(run.folder / name), ReadFileText(reference.folder / name)) << name;
    }
}

}  // namespace

TEST(PassedOverLines, ALineWithoutAKeywordIsNamedWithTheKeywordItWasMeantToBe)
{
    const EngineRun reference = EngineRun::Run(Text(kCantilever));
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    ASSERT_EQ(reference.err, "");

    struct Case {
        const char* line;
        std::size_t at;       // the file line it takes
        const char* warning;  // "" for none
    };
    const Case cases[] = {
        {"Mas TIP 10 10 10", 8, "Warning: line 8 is passed over: Mas is no keyword!\nDid you mean Mass?"},
        {"Elemnt BeamColumn C2 BASE TIP COL", 13,
         "Warning: line 13 is passed over: Elemnt is no keyword!\nDid you mean Element?"},
        {"Ouptut OutFlag 1 1 1 1 1", 16,
         "Warning: line 16 is passed over: Ouptut is no keyword!\nDid you mean Output?"},
        {"nodes TOP 0 6 0", 5, "Warning: line 5 is passed over: nodes is no keyword!\nDid you mean Node?"},
        {"Load P TIP 10", 14, "Warning: line 14 is passed over: Load is no keyword!\nDid you mean LoadPattern?"},
        {"Frobnicate 1 2 3", 5, "Warning: line 5 is passed over: Frobnicate is no keyword!"},
        {"GUI_Node 1 0 0 0 1", 8, ""},
        {"gui_Something else", 16, ""},
        {"# Mas TIP 10", 8, ""},
        {"    ", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const EngineRun run = EngineRun::Run(WithLine(c.line, c.at));
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        const std::string warning = *c.warning == '\0' ? std::string() : "\n" + std::string(c.warning) + "\n";
        // On the error stream and in the echo, each after an empty line; nothing waits for a key.
        EXPECT_EQ(run.err, warning);
        EXPECT_EQ(run.out.find("Press any key"), std::string::npos) << run.out;
        std::string echo = EchoOf(run);
        if (!warning.empty()) {
            const auto at = echo.find(warning);
            ASSERT_NE(at, std::string::npos) << echo;
            echo.erase(at, warning.size());
        }
        EXPECT_EQ(echo, EchoOf(reference));
        ExpectSameResults(run, reference);
    }
}

TEST(PassedOverLines, ANodeDefinedTwiceWarnsAndTheLastDefinitionHolds)
{
    // The tip written twice: the second definition (L = 4 m) holds, as a file with only that
    // definition gives it: tip sway P L^3 / (3 E I) = 10 * 64 / (3 * 2.0e4) = 1.067E-02 m.
    std::vector<std::string> moved = kCantilever;
    moved[6] = "Node TIP 0 4 0";
    const EngineRun reference = EngineRun::Run(Text(moved));
    ASSERT_EQ(reference.exitStatus, 0) << reference.err;
    EXPECT_NE(reference.ReadText(".NodeAbsDisp").find("1.067E-02"), std::string::npos)
        << reference.ReadText(".NodeAbsDisp");

    const EngineRun run = EngineRun::Run(WithLine("node tip 0 4 0", 8));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    // As a redefined material warns, on the error stream and in the echo, naming the line that
    // defines the node again, but without a key wait.
    const std::string warning = "\n\nInput line 8: node tip 0 4 0\n Warning: Node TIP is redefined!\n"
                                "          The previous node TIP would be replaced!\n\n";
    EXPECT_EQ(run.err, warning);
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Press any key"), std::string::npos) << run.out;
    std::string echo = EchoOf(run);
    const auto at = echo.find(warning);
    ASSERT_NE(at, std::string::npos) << echo;
    echo.erase(at, warning.size());
    EXPECT_EQ(echo, EchoOf(reference));
    ExpectSameResults(run, reference);
}

TEST(PassedOverLines, AUnitLineThatNamesNoUnitIsNamed)
{
    const std::string tail = "Lines 3 and 4 always name the force and the length unit; a command there is not read.\n";
    struct Case {
        const char* line3;
        const char* line4;
        std::string err;  // what the error stream begins with
    };
    const Case cases[] = {
        {"kN", "m", ""},
        {"KN", "M", ""},
        {"kgf", "cm", ""},
        {"Ton", "mm", ""},
        {"lb", "in", ""},
        {"kip", "ft", ""},
        {"N", "mm", ""},
        {"m", "kN",
         "\nWarning: line 3 holds \"m\", not a force unit (lb, kip, kN, kgf, N, Ton)!\n" + tail +
             "\nWarning: line 4 holds \"kN\", not a length unit (in, ft, mm, cm, m)!\n" + tail},
        {"kN", "metre", "\nWarning: line 4 holds \"metre\", not a length unit (in, ft, mm, cm, m)!\n" + tail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line3) + " / " + c.line4);
        std::vector<std::string> lines = kCantilever;
        lines[2] = c.line3;
        lines[3] = c.line4;
        const EngineRun run = EngineRun::Run(Text(lines));
        // The units only label the files: the run goes on.
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_EQ(run.err, c.err);
        if (!c.err.empty()) {
            EXPECT_NE(run.ReadText(".Echo").find(c.err), std::string::npos);
        }
    }
}

TEST(PassedOverLines, AFileWithoutItsForceUnitLineIsToldWhatItsLineFourHolds)
{
    // The force unit left out: line 3 holds the length unit, line 4 what follows it (here the
    // comment line, which the engine takes as the length unit's name).
    std::vector<std::string> lines = kCantilever;
    lines.erase(lines.begin() + 2);
    const EngineRun run = EngineRun::Run(Text(lines));
    const std::string tail = "Lines 3 and 4 always name the force and the length unit; a command there is not read.\n";
    const std::string warnings = "\nWarning: line 3 holds \"m\", not a force unit (lb, kip, kN, kgf, N, Ton)!\n" +
                                 tail +
                                 "\nWarning: line 4 holds \"% nodes\", not a length unit (in, ft, mm, cm, m)!\n" + tail;
    EXPECT_EQ(run.err.substr(0, warnings.size()), warnings) << run.err;
    EXPECT_EQ(run.ReadText(".Echo").substr(0, warnings.size()), warnings);

    lines.erase(lines.begin() + 3);  // without the comment line 4 is the base node
    const EngineRun lost = EngineRun::Run(Text(lines));
    const std::string lostWarnings =
        "\nWarning: line 3 holds \"m\", not a force unit (lb, kip, kN, kgf, N, Ton)!\n" + tail +
        "\nWarning: line 4 holds \"Node BASE 0 0 0\", not a length unit (in, ft, mm, cm, m)!\n" + tail;
    EXPECT_EQ(lost.err.substr(0, lostWarnings.size()), lostWarnings) << lost.err;
    // The base node is lost, and what follows says so.
    EXPECT_NE(lost.err.find("BASE", lostWarnings.size()), std::string::npos) << lost.err;
    EXPECT_EQ(lost.exitStatus, 1);
}
