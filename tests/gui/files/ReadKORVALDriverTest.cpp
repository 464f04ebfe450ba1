/*
 * Drives ReadKORVAL::ReadFile over model files that the tests write themselves, then compares the
 * kept lines and tokens, the keyword and element indexes, the echo log, the progress values, the
 * messages and the held model with fixed expectations. StepProbe overrides the read operations to
 * record their order, and HeldModel supplies the callbacks that save, restore or release a model
 * around the steps. The unit control center and the model stores are singletons, so what one read
 * leaves there is visible to the next. Tests that check a restored or replaced state therefore set
 * a different state first.
 */
#include "base/units/UnitControlCenter.h"
#include "files/ModelComments.h"
#include "files/ReadKORVAL.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/NodeDB.h"

#include "files/support/ReaderTestSupport.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Records the read operations the driver calls itself (not those they call in turn).
class StepProbe : public ReadKORVAL {
public:
    // Operation names in the order they were entered at depth 0. Compared whole with AllSteps, so
    // a missing, repeated or moved step fails the test.
    std::vector<std::string> calls;

// Generates one override that notes the name, runs the real operation and then lowers the depth
// again. Stringizing the argument with #op keeps the recorded name equal to the method name.
#define KORVAL_PROBE(op)                                                                                               \
    void op() override                                                                                                 \
    {                                                                                                                  \
        Enter(#op);                                                                                                    \
        ReadKORVAL::op();                                                                                              \
        --depth;                                                                                                       \
    }
    // The order of these lines has no effect on the tests; the expected order is held by AllSteps.
    // An operation without an override here would run unrecorded, so a new driver step needs a
    // line here and an entry there.
    KORVAL_PROBE(SetCommandIndex)
    KORVAL_PROBE(ReadUnit)
    KORVAL_PROBE(ReadEnergyGpDB)
    KORVAL_PROBE(ReadForceGpDB)
    KORVAL_PROBE(ReadInteractionSurface)
    KORVAL_PROBE(ReadRigidEndZone)
    KORVAL_PROBE(ReadMaterial)
    KORVAL_PROBE(ReadSection)
    KORVAL_PROBE(Read_VDP)
    KORVAL_PROBE(Read_JEP)
    KORVAL_PROBE(Read_PEP)
    KORVAL_PROBE(ReadNodeDB)
    KORVAL_PROBE(ReadNodeLoadDB)
    KORVAL_PROBE(ReadGridDB)
    KORVAL_PROBE(ReadInclinedPlane)
    KORVAL_PROBE(ReadBuildingProperties)
    KORVAL_PROBE(ReadNodalLoad)
    KORVAL_PROBE(ReadNodalMass)
    KORVAL_PROBE(ReadNodalLinearSpring)
    KORVAL_PROBE(ResetWorkingDB)
    KORVAL_PROBE(ReadElementDB)
    KORVAL_PROBE(ReadConstraintDB)
    KORVAL_PROBE(ReadAnalysis)
    KORVAL_PROBE(ReadOutputSettingCommand)
    KORVAL_PROBE(ReadNodalAbsRespCommand)
    KORVAL_PROBE(ReadNodalRelRespCommand)
    KORVAL_PROBE(ReadFEF)
    KORVAL_PROBE(Read_RESPONSE_HISTORY)
    KORVAL_PROBE(Read_GUI_AREA)
    KORVAL_PROBE(Read_GUI_AREA_LOAD)
#undef KORVAL_PROBE

    void ReadGeometricNL() override
    {
        // Same pattern as the macro: the depth is raised before the base operation runs, so that
        // probed operations called from inside it are not recorded as steps.
        Enter("ReadGeometricNL");
        ReadKORVAL::ReadGeometricNL();
        --depth;
    }

private:
    // Records the name only when no other probed operation is running. If one probed operation
    // calls another, the inner one enters at depth 1 and leaves no entry.
    void Enter(const char* name)
    {
        if (depth == 0) calls.push_back(name);
        ++depth;
    }
    // Number of probed operations now running, one inside the other. Every Enter is paired with a
    // decrement after the base call returns.
    int depth = 0;
};

// The 31 operations that a complete read calls directly, in order. Later steps can rely on earlier
// ones having run: the indexes come first, the units before any quantity, and nodes before
// elements.
const std::vector<std::string> AllSteps = {
    "SetCommandIndex",
    "ReadUnit",
    "ReadGeometricNL",
    "ReadEnergyGpDB",
    "ReadForceGpDB",
    "ReadInteractionSurface",
    "ReadRigidEndZone",
    "ReadMaterial",
    "ReadSection",
    "Read_VDP",
    "Read_JEP",
    "Read_PEP",
    "ReadNodeDB",
    "ReadNodeLoadDB",
    "ReadGridDB",
    "ReadInclinedPlane",
    "ReadBuildingProperties",
    "ReadNodalLoad",
    "ReadNodalMass",
    "ReadNodalLinearSpring",
    "ResetWorkingDB",
    "ReadElementDB",
    "ReadConstraintDB",
    "ReadAnalysis",
    "ReadOutputSettingCommand",
    "ReadNodalAbsRespCommand",
    "ReadNodalRelRespCommand",
    "ReadFEF",
    "Read_RESPONSE_HISTORY",
    "Read_GUI_AREA",
    "Read_GUI_AREA_LOAD",
};

// Frame lines of the echo log blocks. The log is compared byte for byte, so their length matters.
const std::string Rule40 = "========================================";
const std::string Dash40 = "----------------------------------------";

// Gives the current units as "force length", such as "kN m". It asks the shared control center and
// not the reader, so it shows what the read did to the program's state and not just which words
// were kept.
std::string UnitNames()
{
    const auto* units = UnitControlCenter::Instance();
    return UnitControlCenter::NameOf(units->CurrentForceUnit()) + " " +
           UnitControlCenter::NameOf(units->CurrentLengthUnit());
}

// Adds a recording user interface to the file fixture. Messages, progress values and the number of
// times the progress display was closed collect in it for the length of one test.
class ReadKORVALDriver : public ReaderFileTest {
protected:
    RecordingUi ui;
};

// A small model as the program writes it, with the line ends of the old platform.
const std::string SmallModel = "KORVAL 3.2\r\n"
                               "Portal frame\r\n"
                               "kN\r\n"
                               "m\r\n"
                               "% NODE DATA %\r\n"
                               "Node  N1  0  0  0\r\n"
                               "NODE  N2  0  3  0\r\n"
                               "\r\n"
                               "Element  BeamColumn  E1  N1  N2  S1  0  0  1\r\n"
                               "Element  Truss  T1  N1  N2  STEEL  12.5  0  1  0  1  0  0\r\n"
                               "GUI_Element  Truss  T1  S1  0  1  0  1  0  0\r\n"
                               "STOP\r\n"
                               "Node  N9  1  1  1\r\n";

// Uses a file with nodes, elements and a damaging tail after STOP that must not matter; all 31
// steps run even though most of them find no lines of their own.
TEST_F(ReadKORVALDriver, RunsTheStepsInTheirFixedOrder)
{
    StepProbe reader;
    const ReadResult result = reader.ReadFile(WriteFile("model.ipt", SmallModel));
    EXPECT_TRUE(result.opened);
    EXPECT_TRUE(result.completed);
    EXPECT_EQ(reader.calls, AllSteps);
    EXPECT_TRUE(ui.messages.empty());
    // Exactly one close is expected: none would leave the display open, and two would mean that
    // two paths both end it.
    EXPECT_EQ(ui.progressClosed, 1);
}

TEST_F(ReadKORVALDriver, KeepsHeaderTitleUnitWordsAndTheCommandLinesUpToStop)
{
    ReadKORVAL reader;
    const ReadResult result = reader.ReadFile(WriteFile("model.ipt", SmallModel));
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(reader.FirstLine(), "KORVAL 3.2");
    EXPECT_EQ(reader.Title(), "Portal frame");
    EXPECT_EQ(reader.ForceUnitWord(), "kN");
    EXPECT_EQ(reader.LengthUnitWord(), "m");
    // The kept words alone do not prove that ReadUnit passed them on, so the control center is
    // asked as well.
    EXPECT_EQ(UnitNames(), "kN m");
    // kN, m, two nodes, three element lines and STOP; the banner, the blank line and what follows
    // STOP are not kept.
    ASSERT_EQ(reader.LineCount(), 8u);
    EXPECT_EQ(reader.Token(7, 0), "STOP");
    EXPECT_EQ(reader.TokenCount(2), 5u);
    EXPECT_EQ(reader.Token(2, 4), "0");  // no carriage return left on the last token
    EXPECT_EQ(reader.Token(2, 5), "");   // beyond the line: an empty text
    EXPECT_EQ(reader.Token(99, 0), "");
    EXPECT_EQ(reader.FileLineNumber(0), 3u);
    EXPECT_EQ(reader.FileLineNumber(4), 9u);
}

TEST_F(ReadKORVALDriver, KeepsEveryTokenOfManyLinesAsReadBracketedEmptyAndLongOnesToo)
{
    // Lines enough to fill many blocks of tokens and of text, a line of more tokens than a block
    // holds and a token longer than a block of text: every token reads back as the file gives it,
    // and every line as the file can carry it again, after the last line was read.
    struct Line {
        // The three forms differ on purpose: the written form has mixed separators, while the text
        // form has single spaces and brackets only where a token needs them.
        std::string written;              // as the file holds it
        std::vector<std::string> tokens;  // as read
        std::string text;                 // LineText
    };
    std::vector<Line> lines;
    for (int k = 0; k < 3000; ++k) {
        const std::string n = std::to_string(k);
        // Covers the token rules in one line. For k = 7 the brackets keep "name 7" as one token,
        // the comma and the tab separate, <> gives an empty token, and <<q7> gives "<q7" because
        // only the outer bracket is removed. In the text form these three tokens get their
        // brackets back, since they would otherwise read differently the next time.
        lines.push_back({"Kept" + n + "  <name " + n + ">,<>\t<<q" + n + ">  1.5e" + n + "  tail" + n,
                         {"Kept" + n, "name " + n, "", "<q" + n, "1.5e" + n, "tail" + n},
                         "Kept" + n + " <name " + n + "> <> <<q" + n + "> 1.5e" + n + " tail" + n});
    }
    // One line of 5,001 tokens: the keyword and w0 to w4999. Its written form already has single
    // spaces and no brackets, so it serves as the expected text too.
    Line wide{"Wide", {"Wide"}, "Wide"};
    for (int k = 0; k < 5000; ++k) {
        wide.written += " w" + std::to_string(k);
        wide.tokens.push_back("w" + std::to_string(k));
    }
    wide.text = wide.written;
    // Both special lines go in among the ordinary ones, so that ordinary lines stand before and
    // after each and would show damage done by the change of block.
    lines.insert(lines.begin() + 1000, wide);
    // The token is 100,002 characters long with its " y". The space inside it makes the brackets
    // necessary in both directions.
    const std::string longToken(100000, 'x');
    lines.insert(lines.begin() + 2000,
                 Line{"Long <" + longToken + " y>", {"Long", longToken + " y"}, "Long <" + longToken + " y>"});
    std::string text = "KORVAL\nT\nkN\nm\n";
    for (const Line& line : lines) text += line.written + "\n";
    text += "STOP\n";

    ReadKORVAL reader;
    reader.ReadFile(WriteFile("model.ipt", text));
    // 3,002 lines were built: 3,000 ordinary, one wide and one long. The two unit lines and STOP
    // are kept as well, which makes 3,005.
    ASSERT_EQ(reader.LineCount(), lines.size() + 3);
    for (unsigned l = 0; l < lines.size(); ++l) {
        const unsigned line = l + 2;
        // Asserts and not expectations: the count must match before the tokens are walked, and one
        // fault would otherwise be reported thousands of times.
        ASSERT_EQ(reader.TokenCount(line), lines[l].tokens.size()) << "line " << line;
        for (unsigned k = 0; k < lines[l].tokens.size(); ++k)
            ASSERT_EQ(reader.Token(line, k), lines[l].tokens[k]) << "line " << line << " token " << k;
        ASSERT_EQ(reader.LineText(line), lines[l].text) << "line " << line;
    }
    // An empty token is a text of its own: no other token stands at its address.
    EXPECT_NE(reader.Token(2, 2).data(), reader.Token(2, 3).data());

    // After the release, a line lookup behaves as it does beyond the end and gives an empty text.
    // The unit words are kept apart from the lines and must survive.
    reader.ReleaseLines();
    EXPECT_EQ(reader.LineCount(), 0u);
    EXPECT_EQ(reader.Token(2, 0), "");
    EXPECT_EQ(reader.ForceUnitWord(), "kN");
}

TEST_F(ReadKORVALDriver, ReadLinesKeepsLinesThatBeginWithALetterOrDigitUntilAFirstTokenBeginningWithSTOP)
{
    // "STOP" in any case ends the commands, as in the analysis program.
    const std::string text = "KORVAL\n"
                             "\n"  // an empty title
                             ", kgf\n"
                             "  m\n"
                             "% SECTION DATA %\n"
                             "   \t  \n"
                             "# comment\n"
                             "3D  x\n"
                             "stopped here\n"
                             "STOP\n"
                             "Node  N1  0  0  0\n";
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", text)).completed);
    EXPECT_EQ(reader.Title(), "");
    ASSERT_EQ(reader.LineCount(), 4u);
    EXPECT_EQ(reader.Token(0, 0), "kgf");
    EXPECT_EQ(reader.Token(1, 0), "m");
    EXPECT_EQ(reader.Token(2, 0), "3D");
    // The line that ends the commands is itself kept as the last one. Here that is "stopped here",
    // so the real STOP and the node after it are never reached.
    EXPECT_EQ(reader.Token(3, 0), "stopped");
    EXPECT_EQ(reader.LinesOf("NODE").size(), 0u);
}

// The limits are counted in characters of the line, and the excess is dropped.
TEST_F(ReadKORVALDriver, KeepsAtMost39CharactersOfTheFirstLineAnd359OfTheTitle)
{
    const std::string text =
        "KORVAL" + std::string(39, 'p') + "\n" + std::string(400, 't') + "\nkN\nm\nNode  N1  0  0  0\nSTOP\n";
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", text)).completed);
    // The file holds 6 + 39 = 45 characters on this line; 39 are kept, which leaves 33 of the
    // letters p after the keyword.
    EXPECT_EQ(reader.FirstLine(), "KORVAL" + std::string(33, 'p'));
    EXPECT_EQ(reader.Title(), std::string(359, 't'));
    EXPECT_EQ(reader.ForceUnitWord(), "kN");
}

// The numbers at the ends of the text lines are kept line indexes, with the two unit lines as 0
// and 1. The expectations below use the same numbers.
TEST_F(ReadKORVALDriver, IndexesKeywordsInAnyCaseAndElementLinesByType)
{
    const std::string text = "KORVAL\nT\nkN\nm\n"
                             "node  N1  0  0  0\n"                                                     // 2
                             "Node  N2  0  3  0\n"                                                     // 3
                             "Element  BeamColumn  E1  N1  N2  S1  0  0  1\n"                          // 4
                             "NODE  N3  4  3  0\n"                                                     // 5
                             "Element  beamcolumn  E2  N2  N3  S1  0  0  1\n"                          // 6
                             "Element  Truss  T1  N1  N3  STEEL  1  0  1  0  1  0  0\n"                // 7
                             "GUI_Element  Truss  T1  S1  0  1  0  1  0  0\n"                          // 8
                             "GUI_Element  Truss  T1  S1  0  1  0  1  0  0\n"                          // 9
                             "Element  Damper  D1  N1  N2  GUI_dp0xMat0f_of_D1  1  2  0.5  1  0  0\n"  // 10
                             "Material  Elastic  GUI_dp0xMat0f_of_D1  1\n"                             // 11
                             "GUI_Element  VD_Element  D1  VD1  1  0  0\n"                             // 12
                             "GUI_Element  Truss  T9  S1  0  1  0  1  0  0\n"  // 13: not the element before
                             "STOP\n";
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", text)).completed);
    // The three spellings node, Node and NODE end up under one key, and the indexes stay in file
    // order.
    EXPECT_EQ(reader.LinesOf("NODE"), (std::vector<unsigned>{2, 3, 5}));
    EXPECT_EQ(reader.LinesOf("ELEMENT"), (std::vector<unsigned>{4, 6, 7, 10}));
    EXPECT_EQ(reader.LinesOf("GUI_ELEMENT"), (std::vector<unsigned>{8, 9, 12, 13}));
    EXPECT_EQ(reader.LinesOf("STOP"), (std::vector<unsigned>{14}));
    // Keys are stored in upper case and the lookup does not convert its argument, so a caller must
    // pass the keyword in upper case.
    EXPECT_TRUE(reader.LinesOf("Node").empty());
    EXPECT_TRUE(reader.LinesOf("GUI_AREA").empty());
    // Element types are folded to upper case in the same way: "BeamColumn" and "beamcolumn" share
    // a key.
    EXPECT_EQ(reader.ElementLinesOf("BEAMCOLUMN"), (std::vector<unsigned>{4, 6}));
    EXPECT_EQ(reader.ElementLinesOf("TRUSS"), (std::vector<unsigned>{7}));
    EXPECT_EQ(reader.ElementLinesOf("DAMPER"), (std::vector<unsigned>{10}));
    EXPECT_TRUE(reader.ElementLinesOf("PANEL").empty());
    EXPECT_EQ(reader.GuiElementLinesOf("TRUSS"), (std::vector<unsigned>{8, 9, 13}));
    EXPECT_EQ(reader.GuiElementLinesOf("VD_ELEMENT"), (std::vector<unsigned>{12}));

    struct Ordinal {
        unsigned line;
        unsigned number;
    };
    // Element lines are numbered from 1 in file order across all types. A GUI_Element line takes
    // the number of the element it names, if that is the nearest Element line before it, and 0
    // stands for no element.
    const std::vector<Ordinal> ordinals = {
        {4, 1},  {6, 2}, {7, 3}, {10, 4}, {8, 3},  // right after its Element line
        {9, 3},                                    // after another GUI_Element line of the same element
        {12, 4},                                   // a damper's: its material line stands between
        {13, 0},                                   // the nearest Element line before it names another element
        {2, 0},                                    // not an element line
    };
    for (const auto& o : ordinals) EXPECT_EQ(reader.ElementOrdinal(o.line), o.number) << "line " << o.line;
    // The element readers log the lines naming nodes this file lacks; the indexing logs nothing.
    EXPECT_EQ(reader.ErrorLog().count("SetElementCommandIndex()"), 0u);
}

// A GUI_Element line without a type is only logged and the read completes, while an Element line
// without one refuses the read, as the next test shows.
TEST_F(ReadKORVALDriver, RecordsWithoutATypeAreNumberedButNotIndexedAndAreLogged)
{
    const std::string text = "KORVAL\nT\nkN\nm\n"
                             "GUI_Element  Truss  T0  S1  0  1  0  1  0  0\n"  // 2: no Element line before it
                             "Element  BeamColumn  E1  N1  N2  S1  0  0  1\n"  // 3
                             "GUI_Element\n"                                   // 4
                             "Node N1 0 0 0\nNode N2 1 0 0\n"
                             "STOP\n";
    ReadKORVAL reader;
    const std::string path = WriteFile("model.ipt", text);
    const ReadResult result = reader.ReadFile(path);
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(reader.ElementOrdinal(2), 0u);
    EXPECT_EQ(reader.ElementOrdinal(3), 1u);
    // One type key in each index: the line without a type must not create an entry under an empty
    // name.
    EXPECT_EQ(reader.ElementIndex().size(), 1u);
    EXPECT_EQ(reader.ElementLinesOf("BEAMCOLUMN"), (std::vector<unsigned>{3}));
    EXPECT_EQ(reader.ElementLinesOf(""), std::vector<unsigned>{});
    EXPECT_EQ(reader.GuiElementLinesOf("TRUSS"), (std::vector<unsigned>{2}));
    EXPECT_EQ(reader.GuiElementIndex().size(), 1u);

    // The bracketed number is the kept line index, not the file line: this is index 4 but the
    // seventh line of the file.
    const std::vector<std::string> expected = {"INDEX = [4]:GUI_Element line without a type"};
    // (The element readers file the lines naming nodes this file lacks under their own names.)
    ASSERT_EQ(result.errorLog.count("SetElementCommandIndex()"), 1u);
    EXPECT_EQ(result.errorLog.at("SetElementCommandIndex()"), expected);
    // The result carries the same log that the reader holds, so a caller needs only the result.
    EXPECT_EQ(reader.ErrorLog(), result.errorLog);

    // The skipped records close the echo log.
    const std::string echo = ReadWhole(path + "_echo");
    // (The element readers' entries, filed under names that sort first, stand between.)
    EXPECT_NE(echo.find("\n\n\n\n" + Rule40 + "\n[ErrorLog]Skipped records\n" + Dash40 + "\n  "), std::string::npos);
    // Checks the end of the block by itself, since the entries of other operations stand between
    // the heading and this one. The closing rule directly after it shows that this is the last
    // entry.
    const std::string tail =
        "\n  SetElementCommandIndex()\n    INDEX = [4]:GUI_Element line without a type\n" + Rule40 + "\n";
    EXPECT_NE(echo.find(tail), std::string::npos) << echo;
}

// A line of a typed keyword without its type stops the analysis program ("Unsupported element
// type: "): the read is refused, naming the line.
TEST_F(ReadKORVALDriver, AnEngineLineWithoutItsTypeRefusesTheRead)
{
    // Each keyword gets its own reader and file, and the trace names the keyword on failure.
    for (const char* keyword : {"Element", "Analysis", "Material", "Section", "LoadPattern", "Output"}) {
        SCOPED_TRACE(keyword);
        ReadKORVAL reader;
        const std::string path =
            WriteFile("model.ipt", std::string("KORVAL\nT\nkN\nm\nNode N1 0 0 0\n") + keyword + "\nSTOP\n");
        const ReadResult result = reader.ReadFile(path);
        EXPECT_FALSE(result.completed);
        EXPECT_EQ(result.message, std::string("Lines of the file\nline 6: ") + keyword +
                                      "\nthe line names no type of " + keyword +
                                      "; the analysis program stops on it, and the model holds no such line; complete "
                                      "or remove the line");
    }
}

// Only the beginning of the log is compared, up to the end of the unit block. The blocks after it
// belong to other steps and can change without touching this test.
TEST_F(ReadKORVALDriver, EchoLogBeginsWithTheIndexAndUnitBlocks)
{
    const std::string path = WriteFile("portal.ipt", SmallModel);
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(path).completed);
    // The keywords are listed in alphabetical order with their counts, and the total is 2 + 1 + 2
    // + 1 = 6. That is two fewer than the 8 kept lines, because the unit lines are not commands.
    const std::string expected = Rule40 +
                                 "\n"
                                 "[1]SetCommandIndex()\n" +
                                 Dash40 +
                                 "\n"
                                 "  a.UpperCase()\n"
                                 "  b.First String\n"
                                 "    [ELEMENT] = 2\n"
                                 "    [GUI_ELEMENT] = 1\n"
                                 "    [NODE] = 2\n"
                                 "    [STOP] = 1\n"
                                 "   The Num. of COMMAND = 6\n" +
                                 Rule40 +
                                 "\n"
                                 "\n\n\n" +
                                 Rule40 +
                                 "\n"
                                 "[2]SetElementCommandIndex()\n" +
                                 Dash40 +
                                 "\n"
                                 "  a.UpperCase()\n"
                                 "  b.Get COMMANDs of [ELEMENT]\n"
                                 "    [BEAMCOLUMN] = 1\n"
                                 "    [TRUSS] = 1\n"
                                 "   The Num. of [ELEMENT] = 2\n"
                                 "  c.Get COMMANDs of [GUI_ELEMENT]\n"
                                 "    [TRUSS] = 1\n"
                                 "   The Num. of [GUI_ELEMENT] = 1\n" +
                                 Rule40 +
                                 "\n"
                                 "\n\n\n" +
                                 Rule40 +
                                 "\n"
                                 "[3]ReadUnit()\n" +
                                 Dash40 +
                                 "\n"
                                 "  a.FORCE UNIT: kN\n"
                                 "  b.LENGTH UNIT: m\n" +
                                 Rule40 + "\n";
    const std::string echo = ReadWhole(path + "_echo");
    ASSERT_GE(echo.size(), expected.size());
    EXPECT_EQ(echo.substr(0, expected.size()), expected);
}

// Both headings and their totals are still written when there is nothing to count; only the lines
// for the single types are absent.
TEST_F(ReadKORVALDriver, EchoLogOfAFileWithoutElementLinesCountsNone)
{
    const std::string path = WriteFile("empty.ipt", "KORVAL\nT\nkN\nm\nSTOP\n");
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(path).completed);
    const std::string block = Rule40 + "\n[2]SetElementCommandIndex()\n" + Dash40 +
                              "\n  a.UpperCase()\n  b.Get COMMANDs of [ELEMENT]\n   The Num. of [ELEMENT] = 0\n"
                              "  c.Get COMMANDs of [GUI_ELEMENT]\n   The Num. of [GUI_ELEMENT] = 0\n" +
                              Rule40 + "\n";
    EXPECT_NE(ReadWhole(path + "_echo").find(block), std::string::npos);
    EXPECT_TRUE(reader.ElementIndex().empty());
}

// Each value is the step count times 100 divided by 22, with the fraction cut off: step 1 gives 4,
// step 3 gives 13, step 22 gives 100 and step 23 gives 104. The display must therefore accept a
// value above 100.
TEST_F(ReadKORVALDriver, ProgressAdvancesTwentyThreeTimesAgainstATotalOf22)
{
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", SmallModel)).completed);
    const std::vector<int> expected = {4,  9,  13, 18, 22, 27, 31, 36, 40, 45,  50, 54,
                                       59, 63, 68, 72, 77, 81, 86, 90, 95, 100, 104};
    EXPECT_EQ(ui.progress, expected);
    EXPECT_EQ(reader.StepTotal(), 22u);
    EXPECT_EQ(reader.StepCounter(), 23u);
    EXPECT_EQ(ui.progressClosed, 1);
}

// This file has no nodes and makes one advance fewer than the small model, so the last value is
// exactly 100.
TEST_F(ReadKORVALDriver, ProgressOfAFileWithoutNodesAdvancesTwentyTwoTimes)
{
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", "KORVAL\nT\nkN\nm\nSTOP\n")).completed);
    ASSERT_EQ(ui.progress.size(), 22u);
    EXPECT_EQ(ui.progress.front(), 4);
    EXPECT_EQ(ui.progress.back(), 100);
}

// Stands in for the model-open operation: keeps the model held before the steps, empties it, and
// brings it back when a step fails.
struct HeldModel {
    // Stands for the whole model. No read step touches this text, so any change to it comes from
    // the callbacks.
    std::string model = "the model held before";
    std::string kept;
    // How often each callback ran. A read that gets as far as its steps runs the first once, and
    // then exactly one of the other two.
    int prepared = 0, restored = 0, released = 0;

    // The callbacks are given by position: before the steps, after a failure, after success. They
    // hold a pointer to this object, so it must outlive the read that uses them.
    ReadGuard Guard()
    {
        return ReadGuard{
            [this] {
                // The copy has to be taken before the model is cleared, or there would be nothing
                // to bring back.
                ++prepared;
                kept = model;
                model.clear();
                UnitControlCenter::Instance()->Reset();
            },
            [this] {
                ++restored;
                model = kept;
                // Restores fixed units and not remembered ones. A test that checks them after a
                // failure must therefore start from Ton and cm.
                UnitControlCenter::Instance()->Read("Ton", "cm");
            },
            [this] {
                ++released;
                kept.clear();
            },
        };
    }
};

// The file is built to fail in the third step, after ReadUnit has already switched to kN and mm,
// so that there is a real change to undo.
TEST_F(ReadKORVALDriver, AStepThatFailsStopsTheReadNamesStepAndLineAndTheModelHeldBeforeComesBack)
{
    // Matches the units that the restore callback sets.
    UnitControlCenter::Instance()->Read("Ton", "cm");
    HeldModel held;
    StepProbe reader;
    reader.SetReadGuard(held.Guard());
    const std::string path = WriteFile("bad.ipt", "KORVAL\nT\nkN\nmm\n"
                                                  "Node  N1  0  0  0\n"
                                                  "ControlData  GeometricNL  99999999999\n"
                                                  "Material  Elastic  M1  2e8\n"
                                                  "STOP\n");
    const ReadResult result = reader.ReadFile(path);

    EXPECT_TRUE(result.opened);
    EXPECT_FALSE(result.completed);
    // The result names the operation, while the message for the user opens with a plain heading,
    // "Control data", followed by the file line and its text.
    EXPECT_EQ(result.failedStep, "ReadGeometricNL");
    const std::string message = "Control data\nline 6: ControlData GeometricNL 99999999999\n\"99999999999\" is out of "
                                "the range of whole numbers";
    EXPECT_EQ(result.message, message);
    // The user sees the same text that the result carries, and sees it once.
    EXPECT_EQ(ui.messages, std::vector<std::string>{message});
    // Nothing after the failing step ran.
    EXPECT_EQ(reader.calls, (std::vector<std::string>{"SetCommandIndex", "ReadUnit", "ReadGeometricNL"}));
    EXPECT_EQ(held.prepared, 1);
    EXPECT_EQ(held.restored, 1);
    // Restore and release exclude each other: releasing after a failure would throw away the only
    // copy.
    EXPECT_EQ(held.released, 0);
    EXPECT_EQ(held.model, "the model held before");
    EXPECT_EQ(UnitNames(), "Ton cm");
    EXPECT_EQ(ui.progressClosed, 1);
    // The echo log was written up to the failing step and closed.
    const std::string echo = ReadWhole(path + "_echo");
    EXPECT_NE(echo.find("[3]ReadUnit()"), std::string::npos);
    // The log repeats the reason with a *** mark on each line and closes by saying that the
    // earlier model is back.
    EXPECT_NE(echo.find("\n*** The read stopped in ReadGeometricNL\n*** line 6: ControlData GeometricNL 99999999999\n"
                        "*** \"99999999999\" is out of the range of whole numbers\n*** The model held before the read "
                        "is back.\n"),
              std::string::npos);
}

// The counterpart of the failing read: the copy is dropped, and the units are those of the file.
TEST_F(ReadKORVALDriver, AReadThatSucceedsReleasesTheKeptModel)
{
    HeldModel held;
    ReadKORVAL reader;
    reader.SetReadGuard(held.Guard());
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", SmallModel)).completed);
    EXPECT_EQ(held.prepared, 1);
    EXPECT_EQ(held.restored, 0);
    EXPECT_EQ(held.released, 1);
    // Still empty, as the first callback left it: success must not bring the old model back.
    EXPECT_EQ(held.model, "");
    EXPECT_EQ(UnitNames(), "kN m");
}

// One input with its expected outcome. The flags also steer the test: they choose the path that is
// opened and the group of checks that applies.
struct EdgeCase {
    const char* name;
    const char* text;  // nullptr: the file does not exist
    bool opened;
    bool completed;
    const char* message;  // after the path, or nullptr for no message
};

TEST_F(ReadKORVALDriver, EdgeInputsGiveAClearMessageOrReadToTheEnd)
{
    const std::vector<EdgeCase> cases = {
        {"missing", nullptr, false, false, ""},
        {"a directory", "", false, false, ""},
        {"empty", "", true, false, ": the force and length unit lines are missing"},
        {"header only", "KORVAL\nTitle\n", true, false, ": the force and length unit lines are missing"},
        {"one command line", "KORVAL\nTitle\nkN\n", true, false, ": the force and length unit lines are missing"},
        // Lines 3 and 4 name the units whatever they hold; "STOP" there leaves no unit line.
        {"stop after the unit lines", "KORVAL\nTitle\nkN\n% banner\nSTOP\nm\n", true, true, nullptr},
        {"a unit and stop", "KORVAL\nTitle\nkN\nSTOP\n", true, false, ": the force and length unit lines are missing"},
        {"no STOP", "KORVAL\nTitle\nkN\nm\nNode  N1  0  0  0\nNode  N2  0  3  0", true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stores and the recording interface outlive one pass of the loop, so each case resets
        // them before it reads.
        ClearStores();
        UnitControlCenter::Instance()->Read("Ton", "cm");
        ui.messages.clear();
        HeldModel held;
        StepProbe reader;
        reader.SetReadGuard(held.Guard());
        const std::string path = c.text == nullptr ? (directory / "no such.ipt").string()
                                 : !c.opened       ? directory.string()
                                                   : WriteFile(std::string(c.name) + ".ipt", c.text);
        ui.progressClosed = 0;
        const ReadResult result = reader.ReadFile(path);
        EXPECT_EQ(result.opened, c.opened);
        // The progress display is closed once on every path, even if the file could not be opened.
        EXPECT_EQ(ui.progressClosed, 1);
        if (!c.opened) {
            EXPECT_EQ(ui.messages, std::vector<std::string>{"Cannot open file sample " + path});
            // The echo log must not be created for a file that could not be opened.
            EXPECT_FALSE(std::filesystem::exists(path + "_echo"));
        } else if (!c.completed && c.message != nullptr) {
            EXPECT_EQ(ui.messages, std::vector<std::string>{"Cannot read file sample " + path + c.message});
        }
        // These cases are refused before the first step. The guard has not been called either, so
        // the held model needs no restoring.
        if (c.message != nullptr && !c.completed) {
            // Nothing was touched: no step ran and the units are those held before.
            EXPECT_FALSE(result.completed);
            EXPECT_TRUE(reader.calls.empty());
            EXPECT_EQ(held.prepared, 0);
            EXPECT_EQ(UnitNames(), "Ton cm");
        } else {
            EXPECT_TRUE(result.completed);
            EXPECT_EQ(reader.calls, AllSteps);
            EXPECT_EQ(held.released, 1);
        }
    }
}

// The end of the file ends the commands as STOP does, and the last line counts although it has no
// line feed.
TEST_F(ReadKORVALDriver, AFileWithoutStopReadsItsLinesToTheEnd)
{
    ReadKORVAL reader;
    ASSERT_TRUE(
        reader.ReadFile(WriteFile("model.ipt", "KORVAL\nT\nkN\nm\nNode  N1  0  0  0\nNode  N2  0  3  0")).completed);
    EXPECT_EQ(reader.LineCount(), 4u);
    EXPECT_EQ(reader.LinesOf("NODE"), (std::vector<unsigned>{2, 3}));
    // No STOP line is made up for the index when the file has none.
    EXPECT_TRUE(reader.LinesOf("STOP").empty());
}

TEST_F(ReadKORVALDriver, LinesOfALargeFileAreReadWholeWhereverTheyEnd)
{
    // A file of many kilobytes with the old platform's line ends: 6,000 node lines of 26 bytes
    // after a header of 43, so that the carriage return of node line 2,519 is the file's byte
    // 65,536 and its line feed the next; a comment line of 150,000 characters; a last line after
    // STOP without its line feed.
    std::string text = "KORVAL\r\n" + std::string(26, 't') + "\r\nkN\r\nm\r\n";
    // 8 bytes for the header, 28 for the title, 4 and 3 for the units. The place of the line end
    // described above depends on this sum and on the 26 bytes of each node line.
    ASSERT_EQ(text.size(), 43u);
    for (int k = 1; k <= 6000; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "Node  N%05d  %04d  0  0\r\n", k, k);
        text += line;
    }
    ASSERT_EQ(text.size(), 43u + 6000u * 26u);
    // Longer than two stretches of 65,536 bytes, so the line cannot fit in one or two of them.
    const std::string comment = "# " + std::string(150000, 'c');
    text += comment + "\r\nNode  N99999  1  1  1\r\nSTOP\r\nNode N9 1 1 1";
    // The store is shared by the whole program. Comments left from an earlier read would spoil the
    // count of blocks below.
    CommentLineStore::Instance()->Clear();
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", text)).completed);
    // Two unit lines, 6,000 nodes, then N99999 and STOP. The comment line is not among them.
    ASSERT_EQ(reader.LineCount(), 2u + 6000u + 2u);
    for (unsigned k = 1; k <= 6000; ++k) {
        const unsigned line = 1 + k;
        char name[16];
        std::snprintf(name, sizeof name, "N%05u", k);
        ASSERT_EQ(reader.TokenCount(line), 5u) << "node line " << k;
        EXPECT_EQ(reader.Token(line, 1), name);
        // The field is padded with zeros, as in 0042, so it is compared as a number and not as
        // text.
        EXPECT_EQ(std::stoi(reader.Token(line, 2)), static_cast<int>(k));
        EXPECT_EQ(reader.Token(line, 4), "0");
    }
    EXPECT_EQ(reader.Token(6002, 1), "N99999");
    EXPECT_EQ(reader.Token(6002, 4), "1");
    EXPECT_EQ(reader.Token(6003, 0), "STOP");
    const CommentLineStore& comments = *CommentLineStore::Instance();
    ASSERT_EQ(comments.Blocks().size(), 1u);
    // The whole comment comes back as one line, without its carriage return.
    EXPECT_EQ(comments.Blocks()[0].lines, std::vector<std::string>{comment});
    // Text after STOP is not a command but is still kept, apart from the comment blocks.
    EXPECT_EQ(comments.Trailer(), std::vector<std::string>{"Node N9 1 1 1"});
}

}  // namespace

namespace {

// All three stores must agree on the plane and the grid line after a read.
TEST_F(ReadKORVALDriver, ViewStartsOnTheYZPlaneAtTheFirstXGridLine)
{
    // Starts each store on another plane and line, so the checks can pass only if the read itself
    // sets them.
    NodeDB::Instance()->SetViewPlane(ViewPlaneZX, 3);
    ConstraintDB::Instance()->SetViewPlane(ViewPlaneXY, 2);
    ElementDB::Instance()->SetViewPlane(ViewPlaneXY, 2);
    ReadKORVAL reader;
    ASSERT_TRUE(reader.ReadFile(WriteFile("model.ipt", SmallModel)).completed);
    EXPECT_EQ(ElementDB::Instance()->GetViewPlaneType(), ViewPlaneYZ);
    EXPECT_EQ(ElementDB::Instance()->gridLineNumber, 1);
    EXPECT_EQ(NodeDB::Instance()->viewPlaneType, ViewPlaneYZ);
    EXPECT_EQ(NodeDB::Instance()->gridLine, 1);
    EXPECT_EQ(ConstraintDB::Instance()->viewPlaneType, ViewPlaneYZ);
    EXPECT_EQ(ConstraintDB::Instance()->gridLine, 1);
}

}  // namespace
