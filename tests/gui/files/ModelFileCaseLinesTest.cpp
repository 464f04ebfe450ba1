// Engine "Analysis" lines of a kind the program has a case for are cases in their place, also
// where the engine reads them otherwise than a case of the dialogs would: patterns the file
// defines nowhere (the engine stops on the first of the line), a control line on patterns of zero
// nodal loads alone (the engine runs its steps), a time history on a ground motion the file lacks
// (the engine warns and runs without it), a whole number written as a real ("2.5" steps are 2). The
// case keeps what the line says and a save writes a line the engine reads as it read the file's:
// opened, saved, opened and saved again (the same bytes), the engine runs the file and the save
// alike, stopping where it stopped.
#include "files/ModelFile.h"
#include "files/RecordFiles.h"
#include "files/support/EngineRulesFixture.h"
#include "files/support/ModelFileTestSupport.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A truss of two bars: N3 hangs from the fixed N1 and N2, carries 120 down under DEAD and 50
// sideways under WIND, and has a mass for the time histories.
std::string Truss(const std::string& analyses)
{
    return "KORVAL\nCases of the engine's lines\nkN\nm\n"
           "Node N1 0 0 0\nNode N2 8 0 0\nNode N3 4 3 0\n"
           "DOF N1 -1 -1 -1 -1 -1 -1\n"
           "DOF N2 -1 -1 -1 -1 -1 -1\n"
           "DOF N3  0  0 -1 -1 -1 -1\n"
           "Mass N3 10\n"
           "Material Elastic STEEL 2.0e8\n"
           "Element Truss T1 N1 N3 STEEL 0.001\n"
           "Element Truss T2 N2 N3 STEEL 0.001\n"
           "LoadPattern NodalLoad DEAD N3 0 -120\n"
           "LoadPattern NodalLoad WIND N3 50 0\n" +
           analyses + "STOP\n";
}

// The engine's Analysis lines of a text, each as its tokens.
std::vector<std::string> AnalysisLinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Analysis ", 0) == 0) lines.push_back(line);
    return lines;
}

struct CaseLineRow {
    const char* what;
    std::string analyses;            // the file's Analysis lines
    std::vector<std::string> names;  // the cases made, in queue order
    // What the open names, in part and in order ("@" for the line number, which a save moves).
    std::vector<std::string> notes;
    std::vector<std::string> written;  // the Analysis lines a save writes, in order
    bool stops;                        // whether the engine stops on the file
    // The engine's warning on the file's whole number written as a real, which the save, writing
    // the number the engine took, no longer gives; empty: the runs end alike.
    std::string warning;
};

std::vector<CaseLineRow> CaseLineRows()
{
    return {
        {"a gravity line on a pattern the file defines nowhere",
         "Analysis Gravity DEAD 1\nAnalysis Gravity LIVE 1\n",
         {"Gravity1", "Gravity2"},
         {"Analysis case Gravity2 of line @: its pattern LIVE is not defined in the model, and the engine refuses "
          "such a case; a save writes it as it stands until it is mended"},
         {"Analysis  Gravity  DEAD  1  ", "Analysis  Gravity  LIVE  1  "},
         true,
         ""},
        {"a load-control line beside a pattern of loads",
         "Analysis LoadControl WIND 1 LIVE 0.5 10\n",
         {"LoadControl1"},
         {"Analysis case LoadControl1 of line @: its pattern LIVE is not defined in the model"},
         {"Analysis  LoadControl  WIND  1  LIVE  0.5  10"},
         true,
         ""},
        {"a displacement-control line on a pattern the file defines nowhere",
         "Analysis Gravity DEAD 1\nAnalysis AbsDispControl PUSH 1 0.01 5 N3 UX\n",
         {"Gravity1", "AbsDispControl2"},
         {"Analysis case AbsDispControl2 of line @: its pattern PUSH is not defined in the model"},
         {"Analysis  Gravity  DEAD  1  ", "Analysis  AbsDispControl  PUSH  1  0.01  5  N3  UX"},
         true,
         ""},
        {"one pattern the file defines nowhere, spelt two ways",
         "Analysis Gravity DEAD 1\nAnalysis AbsDispControl PUSH 1 0.01 5 N3 UX\n"
         "Analysis AbsDispControl Push 1 -0.01 5 N3 UX\n",
         {"Gravity1", "AbsDispControl2", "AbsDispControl3"},
         {"Analysis case AbsDispControl2 of line @: its pattern PUSH is not defined in the model",
          "Analysis case AbsDispControl3 of line @: its pattern PUSH is not defined in the model"},
         {"Analysis  Gravity  DEAD  1  ", "Analysis  AbsDispControl  PUSH  1  0.01  5  N3  UX",
          "Analysis  AbsDispControl  PUSH  1  -0.01  5  N3  UX"},
         true,
         ""},
        {"load steps written as a real",
         "Analysis LoadControl WIND 1 2.5\n",
         {"LoadControl1"},
         {},
         {"Analysis  LoadControl  WIND  1  2"},
         false,
         "Token 4: 2.5 is not an integer; it reads as 2"},
        {"displacement-control steps written as a real",
         "Analysis Pushover WIND 1 0.001 3.7 N3 UX\n",
         {"Pushover1"},
         {},
         {"Analysis  Pushover  WIND  1  0.001  3  N3  UX"},
         false,
         "Token 5: 3.7 is not an integer; it reads as 3"},
        {"load steps the engine refuses, written as a real",
         "Analysis Gravity DEAD 1\nAnalysis LoadControl WIND 1 0.5\n",
         {"Gravity1", "LoadControl2"},
         {"Analysis case LoadControl2 of line @: its number of load steps 0.5 is below 1, and the engine refuses such "
          "a case; a save writes it as it stands until it is mended"},
         {"Analysis  Gravity  DEAD  1  ", "Analysis  LoadControl  WIND  1  0.5"},
         true,
         ""},
        {"a number of modes the engine refuses, written as a real",
         "Analysis ModeShape 0.5 1 2 0.05 0.05\n",
         {"ModeShape1"},
         {"Analysis case ModeShape1 of line @: its number of modes 0.5 is not positive, and the engine refuses such a "
          "case; a save writes it as it stands until it is mended"},
         {"Analysis  ModeShape  0.5  1  2  0.05  0.05  "},
         true,
         ""},
        {"a number of modes written as a real",
         "Analysis ModeShape 2.5 1 2.9 0.05 0.05\n",
         {"ModeShape1"},
         {},
         {"Analysis  ModeShape  2  1  2  0.05  0.05  "},
         false,
         "Token 4: 2.9 is not an integer; it reads as 2"},
        {"time-history steps written as a real",
         "Analysis Dynamic Newmark None 0 None 0 None 0 0.01 20.5 0.5 0.25\n",
         {"Dynamic1"},
         {},
         {"Analysis  Dynamic  Newmark  none  0  none  0  none  0  0.01  20  0.5  0.25  0  "},
         false,
         "Token 10: 20.5 is not an integer; it reads as 20"},
        {"time-history steps that read as no whole step",
         "Analysis Dynamic Newmark None 0 None 0 None 0 0.01 0.5 0.5 0.25\n",
         {"Dynamic1"},
         {"Analysis case Dynamic1 of line @: its number of steps 0.5 reads as 0 steps, and the engine refuses such a "
          "case; a save writes it as it stands until it is mended"},
         {"Analysis  Dynamic  Newmark  none  0  none  0  none  0  0.01  0.5  0.5  0.25  0  "},
         true,
         ""},
        {"time-history steps below 1 read as a whole step",
         "Analysis Dynamic Newmark None 0 None 0 None 0 0.01 1.5e-1 0.5 0.25\n",
         {"Dynamic1"},
         {},
         {"Analysis  Dynamic  Newmark  none  0  none  0  none  0  0.01  1  0.5  0.25  0  "},
         false,
         "Token 10: 1.5e-1 is not an integer; it reads as 1"},
        {"load steps below 1 read as a whole step",
         "Analysis LoadControl WIND 1 1.5e-1\n",
         {"LoadControl1"},
         {"Analysis case LoadControl1 of line @: its number of load steps 1.5e-1 is below 1, and the engine refuses "
          "such a case; a save writes it as it stands until it is mended"},
         {"Analysis  LoadControl  WIND  1  1.5e-1"},
         true,
         ""},
        {"two patterns the file defines nowhere, out of the order of their names",
         "Analysis Gravity ZZZ 1 AAA 1\n",
         {"Gravity1"},
         {"Analysis case Gravity1 of line @: its patterns AAA and ZZZ are not defined in the model, and the engine "
          "refuses such a case; a save writes it as it stands until it is mended"},
         {"Analysis  Gravity  ZZZ  1  AAA  1  "},
         true,
         ""},
        {"a pushover line on three patterns the file defines nowhere",
         "Analysis Gravity DEAD 1\nAnalysis Pushover ZZZ 1 WIND 1 MMM 2 AAA 1 0.01 5 N3 UX\n",
         {"Gravity1", "Pushover2"},
         {"Analysis case Pushover2 of line @: its patterns AAA, MMM and ZZZ are not defined in the model"},
         {"Analysis  Gravity  DEAD  1  ", "Analysis  Pushover  ZZZ  1  WIND  1  MMM  2  AAA  1  0.01  5  N3  UX"},
         true,
         ""},
        // A save of the program (its nodal-load records) where a gravity case of a pattern without
        // loads wrote its zero load at the first node, and a control line on that pattern alone.
        {"a load-control line on the zero load of a gravity case",
         "GUI_LoadPattern NodalLoad DEAD N3 0 -120 0 0 0 0\n"
         "Analysis Gravity EMPTY 1\nLoadPattern NodalLoad EMPTY N1 0 0 0 0 0 0\n"
         "Analysis LoadControl EMPTY 2 4\n",
         {"Gravity1", "LoadControl2"},
         {},
         {"Analysis  Gravity  EMPTY  1", "Analysis  LoadControl  EMPTY  2  4"},
         false,
         ""},
        {"a load-control line on a zero load of its own",
         "GUI_LoadPattern NodalLoad DEAD N3 0 -120 0 0 0 0\n"
         "Analysis Gravity DEAD 1\nLoadPattern NodalLoad EMPTY N1 0 0 0 0 0 0\n"
         "Analysis LoadControl EMPTY 1 ZERO 3 4\nLoadPattern NodalLoad ZERO N1 0 0\n",
         {"Gravity1", "LoadControl2"},
         {},
         {"Analysis  Gravity  DEAD  1  ", "Analysis  LoadControl  EMPTY  1  ZERO  3  4"},
         false,
         ""},
        {"a displacement-control line on a zero load of its own",
         "GUI_LoadPattern NodalLoad DEAD N3 0 -120 0 0 0 0\n"
         "Analysis Gravity DEAD 1\nLoadPattern NodalLoad EMPTY N1 0 0 0 0 0 0\n"
         "Analysis AbsDispControl EMPTY 1 0.01 5 N3 UX\n",
         {"Gravity1", "AbsDispControl2"},
         {},
         {"Analysis  Gravity  DEAD  1  ", "Analysis  AbsDispControl  EMPTY  1  0.01  5  N3  UX"},
         true,
         ""},
        {"a time history on a ground motion the file lacks",
         "Analysis Gravity DEAD 1\nAnalysis Dynamic Newmark QUAKE 1.5 None 0 None 0 0.01 20 0.5 0.25\n",
         {"Gravity1", "Dynamic2"},
         {"Analysis case Dynamic2 of line @: its ground motion QUAKE is not defined in the model; the engine "
          "warns and runs the case without it, and a save writes it as it stands until it is mended"},
         {"Analysis  Gravity  DEAD  1  ",
          "Analysis  Dynamic  Newmark  QUAKE  1.5  none  0  none  0  0.01  20  0.5  0.25  0  "},
         false,
         ""},
    };
}

class ModelFileCaseLinesTest : public EngineRulesFileTest {
protected:
    // Every note of the open that holds the text, in order.
    static void ExpectNotes(const std::vector<std::string>& notes, const std::vector<std::string>& expected)
    {
        std::size_t at = 0;
        for (const std::string& text : expected) {
            const std::string head = text.substr(0, text.find('@'));
            const std::string tail = text.substr(text.find('@') + 1);
            const auto found = std::find_if(
                notes.begin() + static_cast<std::ptrdiff_t>(at), notes.end(), [&](const std::string& note) {
                    return note.rfind(head, 0) == 0 && note.find(tail, head.size()) != std::string::npos;
                });
            ASSERT_NE(found, notes.end()) << text << "\n" << ::testing::PrintToString(notes);
            at = static_cast<std::size_t>(found - notes.begin()) + 1;
        }
    }
    std::vector<std::string> CaseNames() const
    {
        std::vector<std::string> names;
        for (const AnalysisCommand* made : AnalysisFactory::Instance()->Cases()) names.push_back(made->name);
        return names;
    }
};

TEST_F(ModelFileCaseLinesTest, EngineLinesReadOtherwiseAreCasesThatRunAsTheFileRan)
{
    for (const CaseLineRow& row : CaseLineRows()) {
        SCOPED_TRACE(row.what);
        RecordingUi ui;
        const std::string file = Truss(row.analyses);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        EXPECT_EQ(CaseNames(), row.names);
        for (const std::string& note : opened.read.notes)
            EXPECT_EQ(note.find("is no case of the program"), std::string::npos) << note;
        ExpectNotes(opened.read.notes, row.notes);

        // A ground motion the file lacks is no record file to carry along.
        EXPECT_TRUE(RecordFiles::RecordNames().empty());

        const std::string saved = SaveTwice();
        EXPECT_EQ(CaseNames(), row.names);
        ExpectNotes(againNotes, row.notes);
        std::vector<std::string> written = AnalysisLinesOf(saved);
        EXPECT_EQ(written, row.written) << saved;

        const EngineRun run = EngineRun::Run(file);
        EXPECT_EQ(run.exitStatus != 0, row.stops) << run.err;
        if (row.warning.empty()) {
            ExpectRunsAlike(file, saved, {".showNode1", ".Energy"});
            continue;
        }
        // The same results, without the warning.
        EXPECT_EQ(run.LastErrorLine(), row.warning);
        const EngineRun after = EngineRun::Run(saved);
        EXPECT_EQ(after.exitStatus, run.exitStatus) << after.err;
        EXPECT_EQ(after.err.find("not an integer"), std::string::npos) << after.err;
        for (const char* suffix : {".showNode1", ".Energy"}) {
            SCOPED_TRACE(suffix);
            ASSERT_EQ(after.HasResult(suffix), run.HasResult(suffix));
            if (run.HasResult(suffix)) {
                EXPECT_TRUE(after.ReadBytes(suffix) == run.ReadBytes(suffix));
            }
        }
    }
}

}  // namespace

namespace {

// Lines beside a record of the program. A line of two undefined patterns in the other order than
// its record gives them is the record's own (the engine applies the pairs of a line in any order):
// the case writes the line's order, named with both patterns, and the engine stops on the save as
// on the file, at the same pattern. A control record on a pattern of the
// gravity case's zero load alone, saved without an engine line, still writes none: the save
// runs as the file ran.
TEST_F(ModelFileCaseLinesTest, LinesBesideRecordsOfUndefinedAndZeroLoadPatterns)
{
    const struct {
        const char* what;
        std::string analyses;
        std::vector<std::string> notes;
        std::vector<std::string> written;
        bool stops;
    } rows[] = {
        {"a line of undefined patterns in the other order",
         "GUI_Analysis Gravity G1 AAA 1 ZZZ 1 ON\nAnalysis Gravity ZZZ 1 AAA 1\n",
         {"Analysis case G1 of line @: its patterns AAA and ZZZ are not defined in the model, and the engine refuses "
          "such a case; a save writes it as it stands until it is mended"},
         {"Analysis  Gravity  ZZZ  1  AAA  1  "},
         true},
        {"a control record on a zero load without its line",
         "GUI_LoadPattern NodalLoad DEAD N3 0 -120 0 0 0 0\n"
         "GUI_Analysis Gravity G1 EMPTY 1 ON\nAnalysis Gravity EMPTY 1\nLoadPattern NodalLoad EMPTY N1 0 0 0 0 0 0\n"
         "GUI_Analysis LoadControl LC2 EMPTY 2 4 ON\n",
         {},
         {"Analysis  Gravity  EMPTY  1"},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingUi ui;
        const std::string file = Truss(row.analyses);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        ExpectNotes(opened.read.notes, row.notes);
        if (row.notes.empty()) {
            EXPECT_TRUE(opened.read.notes.empty()) << ::testing::PrintToString(opened.read.notes);
        }
        const std::string saved = SaveTwice();
        EXPECT_EQ(AnalysisLinesOf(saved), row.written) << saved;
        EXPECT_EQ(EngineRun::Run(file).exitStatus != 0, row.stops);
        ExpectRunsAlike(file, saved, {".showNode1", ".Energy"});
    }
}

}  // namespace

namespace {

// Two records on one pattern the file defines nowhere, spelt two ways: the load case a save makes
// of it takes one spelling, and both cases write it so from the first save on.
TEST_F(ModelFileCaseLinesTest, RecordsOfOnePatternSpeltTwoWaysSaveOneSpelling)
{
    RecordingUi ui;
    const std::string file = Truss("GUI_Analysis  Gravity  G1  LiVE  1  ON\nAnalysis  Gravity  LIVE  1\n"
                                   "GUI_Analysis  Gravity  G2  LIVE  1  ON\nAnalysis  Gravity  LIVE  1\n");
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    const std::string saved = SaveTwice();
    EXPECT_EQ(AnalysisLinesOf(saved),
              (std::vector<std::string>{"Analysis  Gravity  LiVE  1  ", "Analysis  Gravity  LiVE  1  "}))
        << saved;
    ExpectRunsAlike(file, saved, {".showNode1"});
}

// A control case takes the zero-load patterns of its line only when none of its patterns carries
// nodal loads: beside a pattern of loads they add nothing, and should the user take those loads
// away, the case writes no line, as a case of the dialogs.
TEST_F(ModelFileCaseLinesTest, ControlCasesMarkZeroLoadPatternsOnlyWithoutNodalLoads)
{
    const std::string file = Truss(
        "GUI_LoadPattern NodalLoad DEAD N3 0 -120 0 0 0 0\n"
        "GUI_Analysis Gravity G1 EMPTY 1 ON\nAnalysis Gravity EMPTY 1\nLoadPattern NodalLoad EMPTY N1 0 0 0 0 0 0\n"
        "GUI_Analysis LoadControl LC2 EMPTY 2 4 ON\nAnalysis LoadControl EMPTY 2 4\n"
        "GUI_Analysis LoadControl LC3 DEAD 1 EMPTY 2 4 ON\nAnalysis LoadControl DEAD 1 4\n"
        "Analysis LoadControl DEAD 1 EMPTY 2 4\n");
    RecordingUi ui;
    const ModelFile::OpenResult opened = Open(file);
    ASSERT_TRUE(opened.read.completed) << opened.read.message;
    ASSERT_EQ(CaseNames(), (std::vector<std::string>{"G1", "LC2", "LC3", "LoadControl4"}));
    const std::vector<AnalysisCommand*>& cases = AnalysisFactory::Instance()->Cases();
    EXPECT_EQ(cases[1]->zeroLoadPatterns, (std::set<std::string>{"EMPTY"}));
    EXPECT_TRUE(cases[2]->zeroLoadPatterns.empty());
    EXPECT_TRUE(cases[3]->zeroLoadPatterns.empty());
    ExpectRunsAlike(file, SaveTwice(), {".showNode1", ".Energy"});
}

}  // namespace

namespace {

// The engine's messages of a run (its error stream), but those that name a line of the file (a
// save moves lines).
std::vector<std::string> MessagesOf(const EngineRun& run)
{
    std::vector<std::string> messages;
    std::istringstream in(run.err);
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.find("line ") == std::string::npos) messages.push_back(line);
    return messages;
}

// A factor the engine reads no number in is named by the engine with the pattern before it, and
// the pairs' order decides which: the case writes both as the line gave them, with or without a
// record beside the line, and the engine says on the save what it said on the file.
TEST_F(ModelFileCaseLinesTest, AFactorThatIsNoNumberIsSavedAsTheLineGaveItInTheLinesOrder)
{
    const struct {
        const char* what;
        std::string analyses;
        std::string written;
    } rows[] = {
        {"a line alone", "Analysis LoadControl WIND 1 DEAD x2 10\n", "Analysis  LoadControl  WIND  1  DEAD  x2  10"},
        {"a line beside its record, which gives the pairs in the order of their names",
         "GUI_Analysis LoadControl L1 DEAD 0 WIND 1 10 ON\nAnalysis LoadControl WIND 1 DEAD x2 10\n",
         "Analysis  LoadControl  WIND  1  DEAD  x2  10"},
        {"a line the engine refuses for its steps, of patterns the file lacks",
         "Analysis LoadControl WIND 1.2 1n C2 4 3 COLUMN\n", "Analysis  LoadControl  WIND  1.2  1n  C2  4  3  COLUMN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        RecordingUi ui;
        const std::string file = Truss(row.analyses);
        const ModelFile::OpenResult opened = Open(file);
        ASSERT_TRUE(opened.read.completed) << opened.read.message;
        const std::string saved = SaveTwice();
        EXPECT_EQ(AnalysisLinesOf(saved), std::vector<std::string>{row.written}) << saved;
        const EngineRun before = EngineRun::Run(file);
        const EngineRun after = EngineRun::Run(saved);
        EXPECT_EQ(after.exitStatus, before.exitStatus);
        EXPECT_EQ(MessagesOf(after), MessagesOf(before)) << saved;
        ExpectRunsAlike(file, saved, {".showNode1", ".Energy"});
    }
}

}  // namespace
