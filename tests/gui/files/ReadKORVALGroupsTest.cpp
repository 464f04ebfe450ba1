/*
 * Checks how the constraint, group, load case, plot function, inclined plane and building property
 * records of a model file end up in the program's stores. A test hands its record lines to
 * ReadRecords, which wraps them in a fixed header, writes them to a file and runs a new reader on
 * it. The outcome is then read from the singleton stores, the ReadResult (message, notes, error
 * log), the recorded UI messages or the echo file. Constraint records refer to nodes, so those
 * tests put nodes into NodeDB before the read. Round-trip tests write the stores out again and
 * compare the text with the input. The stores outlive a test, so the fixture empties the
 * constraint and recorder stores before and after each one.
 */
#include "files/ReadKORVAL.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/RecorderDB.h"

#include "files/support/ReaderTestSupport.h"
#include "model/support/RecordingUi.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <array>
#include <clocale>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ReadGroupRecordsTest : public ReaderFileTest {
protected:
    void SetUp() override
    {
        ReaderFileTest::SetUp();
        // Clearing here as well as in TearDown means a test starts without constraints or
        // recorders whatever ran before it; the exact counts and name lists below rely on that.
        ClearOwnStores();
    }

    void TearDown() override
    {
        // Constraints first: they point at the nodes that the node store destroys.
        ClearOwnStores();
        ReaderFileTest::TearDown();
    }

    // Empties only the two stores this fixture looks after. Besides SetUp and TearDown, a test
    // that reads several models in a loop calls it between reads, and must do so before it clears
    // NodeDB, because constraints hold plain pointers to nodes.
    static void ClearOwnStores()
    {
        ConstraintDB::Instance()->Clear();
        RecorderDB::Instance()->Clear();
    }

    // Nodes N1 .. Nn in the node store, as the node step would have made them.
    static void MakeNodes(int count)
    {
        // Node k stands at (k, 3, 0), so no two nodes coincide. The unique_ptr hands ownership to
        // the store; the tests look the nodes up by name afterwards instead of keeping pointers.
        for (int k = 1; k <= count; ++k)
            NodeDB::Instance()->AdoptNode(std::make_unique<Node>(k, static_cast<float>(k), 3.0F, 0.0F));
    }

    // Reads a model file of the kgf-m header, the given records and "STOP".
    ReadResult ReadRecords(const std::string& records)
    {
        path = WriteFile("model.ipt", "KORVAL\nGroups\nkgf\nm\n" + records + "STOP\n");
        // Each call gets a new reader, but the stores carry over: nodes made before the call are
        // still there for the constraint records to find, and a test that reads twice must clear
        // what the second read should build afresh.
        ReadKORVAL reader;
        return reader.ReadFile(path);
    }

    // Gives the names in the order the constraint holds its nodes, which is the master first and
    // then the slaves. Comparing names instead of pointers checks order and membership at once and
    // prints readably on failure. The constraint must not be null.
    static std::vector<std::string> NodeNames(const Constraint* constraint)
    {
        std::vector<std::string> names;
        for (const Node* node : constraint->nodes) names.push_back(node->name);
        return names;
    }

    // Keeps the store's own order, so that a test can tell a diaphragm replaced in its place from
    // one removed and appended at the end.
    static std::vector<std::string> ConstraintNames()
    {
        std::vector<std::string> names;
        for (const Constraint* constraint : ConstraintDB::Instance()->constraints) names.push_back(constraint->name);
        return names;
    }

    // Takes any store with a Write that accepts a std::ostream, so one helper serves the
    // constraint, group, load case, recorder and grid stores in the round-trip tests.
    template <class Store>
    static std::string Written(Store& store)
    {
        std::ostringstream out;
        store.Write(out);
        return out.str();
    }

    // The lines of text that begin with prefix, in order.
    static std::string LinesBeginningWith(const std::string& text, const std::string& prefix)
    {
        std::istringstream in(text);
        std::string line, kept;
        // The compare is limited to the prefix's length and starts at 0, so a line shorter than
        // the prefix simply fails to match and cannot throw. The newline that getline removes is
        // put back, which lets the result be compared with the input lines directly.
        while (std::getline(in, line))
            if (line.compare(0, prefix.size(), prefix) == 0) kept += line + "\n";
        return kept;
    }

    // Collects the messages the program would show to the user. It is not passed to the reader;
    // being alive during the read is enough, so it has to be a member of the fixture.
    RecordingUi ui;
    // The model file last written by ReadRecords. The reader's echo log lies beside it under the
    // same name with "_echo" added.
    std::string path;
};

// ---------------------------------------------------------------------------------------------
// Constraints

TEST_F(ReadGroupRecordsTest, DiaphragmsTakeTheirNodesAndMissingNodesArePassedOver)
{
    MakeNodes(6);
    // The second line checks that keywords are read in any case. "Equal" makes no constraint in
    // the store, and the GUI_Constraint form carries only a name, so D3 comes in with no nodes.
    const ReadResult result = ReadRecords("Constraint  Diaphragm  D1  N1  N99  N2  \n"
                                          "constraint  diaphragm  D2  N3  N4  N5  \n"
                                          "Constraint  Equal  X1  N1  N6  \n"
                                          "GUI_Constraint  Diaphragm  D3\n");
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ConstraintNames(), (std::vector<std::string>{"D1", "D2", "D3"}));
    auto* store = ConstraintDB::Instance();
    EXPECT_EQ(NodeNames(store->FindConstraint("D1")), (std::vector<std::string>{"N1", "N2"}));
    EXPECT_EQ(NodeNames(store->FindConstraint("D2")), (std::vector<std::string>{"N3", "N4", "N5"}));
    EXPECT_TRUE(NodeNames(store->FindConstraint("D3")).empty());
    // Membership is held on both sides: the constraint lists its nodes and each node points back
    // at its constraint. N6 is named only by the Equal line, so its pointer must stay null.
    EXPECT_EQ(NodeDB::Instance()->FindNode("N1")->constraint, store->FindConstraint("D1"));
    EXPECT_EQ(NodeDB::Instance()->FindNode("N6")->constraint, nullptr);
    EXPECT_EQ(result.errorLog.at("ReadConstraintDB()"), std::vector<std::string>{"INDEX = [2]:node \"N99\" not found"});
}

// A diaphragm given again is the later line's, in the earlier one's place, as the engine replaces
// it; a later line that ties no slave the engine takes makes none, and replaces none.
TEST_F(ReadGroupRecordsTest, ADiaphragmGivenAgainIsTheLaterLines)
{
    MakeNodes(5);
    const ReadResult result = ReadRecords("Constraint  Diaphragm  D1  N1  N2  \n"
                                          "Constraint  Diaphragm  D2  N3  N4  \n"
                                          "Constraint  Diaphragm  d1  N5  N1  \n"
                                          "Constraint  Diaphragm  D2  N3  N99  \n");
    ASSERT_TRUE(result.completed) << result.message;
    auto* store = ConstraintDB::Instance();
    EXPECT_EQ(ConstraintNames(), (std::vector<std::string>{"d1", "D2"}));
    EXPECT_EQ(NodeNames(store->FindConstraint("d1")), (std::vector<std::string>{"N5", "N1"}));
    EXPECT_EQ(NodeNames(store->FindConstraint("D2")), (std::vector<std::string>{"N3", "N4"}));
    // N2 belonged only to the replaced D1. Its back pointer must be cleared with the replacement,
    // or the node would still refer to a diaphragm that is gone.
    EXPECT_EQ(NodeDB::Instance()->FindNode("N2")->constraint, nullptr);
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{"Constraint d1 of line 7: it defines diaphragm D1 of line 5 again; the later "
                                        "line holds, as the analysis program takes it",
                                        "Constraint line 8 (Constraint Diaphragm D2 N3 N99) names the slave node N99, "
                                        "which the file does not define: the analysis program warns and passes the "
                                        "node over, and so does the model (a save does not write it)"}));
    EXPECT_EQ(result.errorLog.at("ReadConstraintDB()"),
              (std::vector<std::string>{"INDEX = [5]:node \"N99\" not found",
                                        "INDEX = [5]:diaphragm \"D2\" ties no slave node"}));
}

// The slaves of a diaphragm as the engine ties them: "S <first> <last>" names the nodes numbered
// first to last, and a slave that is the master, or no node, is passed over.
TEST_F(ReadGroupRecordsTest, ADiaphragmTakesItsSlavesAsTheEngineTiesThem)
{
    // Numeric names are what a range selects by. "07" is there to show that the range 5 to 8 takes
    // the node named "7" and not one whose name merely has the same value.
    for (const char* name : {"5", "6", "7", "8", "9", "07", "12"}) {
        auto node = std::make_unique<Node>(1, 0.0F, 3.0F, 0.0F);
        node->name = name;
        NodeDB::Instance()->AdoptNode(std::move(node));
    }
    // Traced: 9 is the master; S 5 8 gives 5, 6, 7 and 8; 12 is taken as a single node; the second
    // 9 is the master again and is dropped; S x 3 uses up both of its tokens without naming a
    // node. The order of the line is the order of the nodes.
    const ReadResult result = ReadRecords("Constraint  Diaphragm  F1  9  S  5  8  12  9  S  x  3  \n");
    ASSERT_TRUE(result.completed) << result.message;
    EXPECT_EQ(NodeNames(ConstraintDB::Instance()->FindConstraint("F1")),
              (std::vector<std::string>{"9", "5", "6", "7", "8", "12"}));
    EXPECT_EQ(result.errorLog.at("ReadConstraintDB()"),
              (std::vector<std::string>{"INDEX = [2]:node \"9\" is the master node",
                                        "INDEX = [2]:the range S x 3 is no range of node numbers"}));
    // The engine warns of each slave it passes over, and the open names it: the master, the range
    // of no numbers, and the range's numbers 10 and 11, which no node bears (a save writes the
    // nodes the diaphragm ties, so none of these).
    const ReadResult again = ReadRecords("Constraint  Diaphragm  F1  9  S  5  8  12  9  S  x  3  S  9  11\n");
    // Notes follow the order of the line. The master note appears twice because 9 is met twice,
    // once as a single slave and once as the first number of S 9 11; the rest of that range, 10
    // and 11, shares one note. The quoted line has its runs of spaces reduced to one.
    EXPECT_EQ(again.notes,
              (std::vector<std::string>{
                  "Constraint line 5 (Constraint Diaphragm F1 9 S 5 8 12 9 S x 3 S 9 11) names its master node 9 as a "
                  "slave: the analysis program warns and passes it over, and so does the model (a save does not "
                  "write it)",
                  "Constraint line 5 (Constraint Diaphragm F1 9 S 5 8 12 9 S x 3 S 9 11): the range S x 3 is no range "
                  "of node numbers: the analysis program warns and passes it over, and so does the model (a save "
                  "does not write it)",
                  "Constraint line 5 (Constraint Diaphragm F1 9 S 5 8 12 9 S x 3 S 9 11) names its master node 9 as a "
                  "slave: the analysis program warns and passes it over, and so does the model (a save does not "
                  "write it)",
                  "Constraint line 5 (Constraint Diaphragm F1 9 S 5 8 12 9 S x 3 S 9 11): the range S 9 11 names "
                  "numbers of nodes which the file does not define: the analysis program warns and passes those "
                  "nodes over, and so does the model (a save does not write them)"}));
}

// What the analysis program ties that the model cannot hold, or stops on, refuses the read.
TEST_F(ReadGroupRecordsTest, DiaphragmsTheModelCannotHoldRefuseTheRead)
{
    // One refusal per row. The message is a part searched for within the whole text, so only the
    // first row also pins the line number and the quoted line. In the third row n2 counts as N2,
    // and the message uses the node's own spelling. In the last row ROOF clashes through its slave
    // N1, which is the master of D1.
    const struct {
        const char* what;
        const char* lines;
        const char* message;
    } rows[] = {
        {"a master the file lacks", "Constraint  Diaphragm  D1  N9  N1  N2\n",
         "line 5: Constraint Diaphragm D1 N9 N1 N2\ndiaphragm D1: its master node N9 is not defined; the analysis "
         "program stops on the line (\"Error Master Node specified in Diaphragm D1!\"), and the model holds no "
         "diaphragm without its master"},
        {"a range without its last number", "Constraint  Diaphragm  D1  N1  N2  S  5\n",
         "diaphragm D1: S must be followed by the first and the last node number; the analysis program stops on "
         "the line"},
        {"a slave given twice", "Constraint  Diaphragm  D1  N1  N2  N3  n2\n",
         "diaphragm D1 names node N2 twice; the analysis program ties it twice, and the model ties a node once"},
        {"a node of two diaphragms", "Constraint  Diaphragm  D1  N1  N2  N3\nConstraint  Diaphragm  ROOF  N4  N1\n",
         "diaphragm ROOF ties node N1, which diaphragm D1 ties too; the analysis program ties it to both, and the "
         "model ties a node to one diaphragm"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // A row may leave constraints behind even though its read was refused, so they go before
        // the nodes they point at. The four new nodes leave N9 undefined for the first row and
        // supply the N4 of the last.
        ClearOwnStores();
        NodeDB::Instance()->Clear();
        MakeNodes(4);
        const ReadResult result = ReadRecords(row.lines);
        // A refusal is reported through the result, not by an exception: completed is false and
        // the message says why.
        EXPECT_FALSE(result.completed);
        EXPECT_NE(result.message.find(row.message), std::string::npos) << result.message;
    }
}

TEST_F(ReadGroupRecordsTest, ANameOfBothKindsKeepsTheDiaphragmWithItsNodes)
{
    MakeNodes(2);
    // The GUI line comes first and has no nodes, so the test would fail if the first record of a
    // name simply won, or if both were stored.
    ASSERT_TRUE(ReadRecords("GUI_Constraint  Diaphragm  D1\n"
                            "Constraint  Diaphragm  D1  N1  N2  \n")
                    .completed);
    EXPECT_EQ(ConstraintNames(), std::vector<std::string>{"D1"});
    EXPECT_EQ(NodeNames(ConstraintDB::Instance()->FindConstraint("D1")), (std::vector<std::string>{"N1", "N2"}));
}

TEST_F(ReadGroupRecordsTest, ShortConstraintRecordsAreReportedAndSkipped)
{
    MakeNodes(2);
    // Two tokens leave the GUI form without a name. That costs only the line itself: it is
    // reported to the user and logged, and the record after it still makes D2 and ties N1. An
    // engine line that is too short ends the read instead.
    const ReadResult result = ReadRecords("GUI_Constraint  Diaphragm\n"
                                          "Constraint  Diaphragm  D2  N1  N2\n");
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Constraint Command is lack!"}));
    EXPECT_EQ(ConstraintNames(), std::vector<std::string>{"D2"});
    EXPECT_EQ(NodeDB::Instance()->FindNode("N1")->constraint, ConstraintDB::Instance()->FindConstraint("D2"));
    EXPECT_EQ(result.errorLog.at("ReadConstraintDB()"),
              (std::vector<std::string>{"INDEX = [2]:Constraint Command is lack!"}));
}

// The engine stops on a diaphragm line of fewer than two nodes: the read is refused, naming it.
TEST_F(ReadGroupRecordsTest, AnEngineDiaphragmOfOneNodeRefusesTheRead)
{
    MakeNodes(2);
    // The first record is valid, which shows that one bad line is enough to refuse the file. Four
    // tokens are the two keywords, the name and a master; the fifth, a slave, is the least the
    // engine needs.
    const ReadResult result = ReadRecords("Constraint  Diaphragm  D2  N1  N2\n"
                                          "Constraint  Diaphragm  D1  N1\n");
    EXPECT_FALSE(result.completed);
    EXPECT_NE(result.message.find("Diaphragms\nline 6: Constraint Diaphragm D1 N1\nthe line holds 4 tokens "
                                  "where the analysis program reads at least 5"),
              std::string::npos)
        << result.message;
}

TEST_F(ReadGroupRecordsTest, WrittenConstraintsReadBackToTheSameText)
{
    MakeNodes(5);
    // The text must match the writer's layout to the character: two spaces between words, two more
    // after the last node of an engine line, and nothing after the name on a GUI line. The GUI
    // line stands between the others to show that the store's order is kept across both forms.
    const std::string lines = "Constraint  Diaphragm  D1  N1  N2  N3  \n"
                              "GUI_Constraint  Diaphragm  D2\n"
                              "Constraint  Diaphragm  ROOF  N4  N5  \n";
    ASSERT_TRUE(ReadRecords(lines).completed);
    EXPECT_EQ(Written(*ConstraintDB::Instance()), lines);
    // Without this the second comparison would not show that the text comes from the second read
    // alone. The first write equalled the input, so reading the input again amounts to reading a
    // saved file.
    ConstraintDB::Instance()->Clear();
    ASSERT_TRUE(ReadRecords(lines).completed);
    EXPECT_EQ(Written(*ConstraintDB::Instance()), lines);
}

// ---------------------------------------------------------------------------------------------
// Groups and load cases

TEST_F(ReadGroupRecordsTest, GroupNamesOfEveryLineInFileOrder)
{
    // Names gather over several lines, and a repeated F1 or E1 leaves the first one in place. The
    // two kinds are interleaved to show that they do not disturb each other's order.
    const ReadResult result = ReadRecords("GUI_ForceGp  F1  F2  \n"
                                          "GUI_EnergyGp  E1  E2  \n"
                                          "gui_forcegp  F3  F1  \n"
                                          "GUI_EnergyGp  E3  E1  \n");
    ASSERT_TRUE(result.completed);
    EXPECT_EQ(ForceGpDB::Instance()->GetGroupNames(), (std::vector<std::string>{"F1", "F2", "F3"}));
    EXPECT_EQ(EnergyGpDB::Instance()->GetGroupNames(), (std::vector<std::string>{"E1", "E2", "E3"}));
    // A force group of a used name is reported by its store; an energy group's is not.
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Duplication"});

    const std::string echo = ReadWhole(path + "_echo");
    // The echo counts the names read, not the groups kept: E1 is listed twice and the total is 4,
    // although the store holds 3. The energy block comes before the force block even though the
    // file begins with a force line, since the blocks follow the reader's steps and not the file.
    const std::string energy = "\n\n\n========================================\n[5]ReadEnergyGpDB()\n"
                               "----------------------------------------\n  a.Get Energy Groups\n"
                               "    [GUI_ENERGYGP] = E1\n    [GUI_ENERGYGP] = E2\n    [GUI_ENERGYGP] = E3\n"
                               "    [GUI_ENERGYGP] = E1\n   The Num. of [GUI_ENERGYGP] = 4\n"
                               "========================================\n";
    const std::string force = "\n\n\n========================================\n[6]ReadForceGpDB()\n"
                              "----------------------------------------\n  a.Get Force Groups\n"
                              "    [GUI_FORCEGP] = F1\n    [GUI_FORCEGP] = F2\n    [GUI_FORCEGP] = F3\n"
                              "    [GUI_FORCEGP] = F1\n   The Num. of [GUI_FORCEGP] = 4\n"
                              "========================================\n";
    // Searching for the two blocks joined together also checks that nothing is written between
    // them.
    EXPECT_NE(echo.find(energy + force), std::string::npos) << echo;
}

TEST_F(ReadGroupRecordsTest, EmptyGroupBlocksStillEchoTheirCount)
{
    // With no records the file is only the header and STOP. The step still runs and writes its
    // heading and a count of 0.
    ASSERT_TRUE(ReadRecords("").completed);
    const std::string echo = ReadWhole(path + "_echo");
    EXPECT_NE(echo.find("[5]ReadEnergyGpDB()\n----------------------------------------\n  a.Get Energy Groups\n"
                        "   The Num. of [GUI_ENERGYGP] = 0\n========================================\n"),
              std::string::npos)
        << echo;
}

TEST_F(ReadGroupRecordsTest, WrittenGroupsAndLoadCasesReadBackToTheSameText)
{
    // The lines stand in the order in which the three stores are joined in the last check.
    // GUI_AREA_LOAD_DL is a load case name here, not a keyword, since only the first token of a
    // line decides its kind.
    const std::string lines = "GUI_EnergyGp  E1  E2  \n"
                              "GUI_ForceGp  STORY1  STORY2  \n"
                              "GUI_LoadCase  DL  LL  GUI_AREA_LOAD_DL  \n"
                              "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n";
    ASSERT_TRUE(ReadRecords(lines).completed);
    std::vector<std::string> cases;
    for (const LoadCase* loadCase : LoadCaseFactory::Instance()->Cases()) cases.push_back(loadCase->name);
    EXPECT_EQ(cases, (std::vector<std::string>{"DL", "LL", "GUI_AREA_LOAD_DL"}));
    EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_NODAL_LOAD");
    EXPECT_EQ(Written(*EnergyGpDB::Instance()) + Written(*ForceGpDB::Instance()) +
                  Written(*LoadCaseFactory::Instance()),
              lines);
}

TEST_F(ReadGroupRecordsTest, LoadCaseNamesOfEveryLineAndTheLastAreaLoadMode)
{
    // LL is given twice and kept once, without a message, unlike a repeated force group. The area
    // load line without a value changes nothing, and the last line that has one holds.
    ASSERT_TRUE(ReadRecords("GUI_LoadCase  DL  LL  \n"
                            "GUI_LoadCase  LL  WX  \n"
                            "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_NODAL_LOAD\n"
                            "GUI_AREA_LOAD_ASSIGNED_TYPE\n"
                            "GUI_AREA_LOAD_ASSIGNED_TYPE  BY_BEAN_SPAN_LOAD\n")
                    .completed);
    std::vector<std::string> cases;
    for (const LoadCase* loadCase : LoadCaseFactory::Instance()->Cases()) cases.push_back(loadCase->name);
    EXPECT_EQ(cases, (std::vector<std::string>{"DL", "LL", "WX"}));
    EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_BEAN_SPAN_LOAD");
    EXPECT_TRUE(ui.messages.empty());
}

// ---------------------------------------------------------------------------------------------
// Plot functions

TEST_F(ReadGroupRecordsTest, PlotFunctionsEnterTheStoreAsWritten)
{
    // After the keyword come the kind, the name, any items and, as the last token, the flag. The
    // first line therefore gives the items E7 and 3. Functions are grouped by kind and keep file
    // order within it, and the D9 line must add neither a function nor a kind.
    const ReadResult result = ReadRecords("GUI_RESPONSE_HISTORY  TRUSS_RESPONSE  T1  E7  3  FALSE\n"
                                          "GUI_RESPONSE_HISTORY  NODE_RESPONSE  D1  N5  0  0  FALSE\n"
                                          "GUI_RESPONSE_HISTORY  NODE_RESPONSE  E  TRUE\n"
                                          "GUI_RESPONSE_HISTORY  TRUSS_RESPONSE  D1  E8  1  true\n"
                                          "GUI_RESPONSE_HISTORY  NODE_RESPONSE  D9\n");
    ASSERT_TRUE(result.completed);
    auto* store = RecorderDB::Instance();
    ASSERT_EQ(store->recorders.size(), 2U);
    const auto& nodes = store->recorders.at("NODE_RESPONSE");
    ASSERT_EQ(nodes.size(), 2U);
    EXPECT_EQ(nodes[0]->name, "D1");
    EXPECT_EQ(nodes[0]->kind, "NODE_RESPONSE");
    EXPECT_EQ(nodes[0]->items, (std::vector<std::string>{"N5", "0", "0"}));
    EXPECT_FALSE(nodes[0]->flag);
    // Four tokens: no items, the flag from token 3.
    EXPECT_EQ(nodes[1]->name, "E");
    EXPECT_TRUE(nodes[1]->items.empty());
    EXPECT_TRUE(nodes[1]->flag);
    const auto& trusses = store->recorders.at("TRUSS_RESPONSE");
    ASSERT_EQ(trusses.size(), 2U);
    EXPECT_EQ(trusses[0]->items, (std::vector<std::string>{"E7", "3"}));
    // A second function of a used name enters too; the flag is set only by "TRUE" exactly.
    EXPECT_EQ(trusses[1]->name, "D1");
    EXPECT_FALSE(trusses[1]->flag);
    // Both kinds hold a D1. A lookup by name alone gives the NODE_RESPONSE one.
    EXPECT_EQ(store->FindByName("D1"), nodes[0]);
    // Three tokens hold no flag: skipped.
    EXPECT_EQ(result.errorLog.at("Read_RESPONSE_HISTORY()"),
              std::vector<std::string>{"INDEX = [6]:GUI_RESPONSE_HISTORY Command is lack!"});
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ReadGroupRecordsTest, WrittenPlotFunctionsReadBackToTheSameText)
{
    auto add = [](const std::string& name, const std::string& kind, std::vector<std::string> items, bool flag) {
        auto recorder = std::make_unique<Recorder>(name, kind);
        recorder->items = std::move(items);
        recorder->flag = flag;
        RecorderDB::Instance()->Add(std::move(recorder));
    };
    // Added out of alphabetical order on purpose of the check below: the store writes by kind in
    // name order, so ENERGY_GROUP_RESPONSE comes first and TRUSS_RESPONSE last, although T1 was
    // added first.
    add("T1", "TRUSS_RESPONSE", {"E7", "3"}, false);
    add("D1", "NODE_RESPONSE", {"N5", "0", "0"}, false);
    add("P1", "PANEL_RESPONSE", {"PE1", "4", "17"}, true);
    add("EN", "ENERGY_GROUP_RESPONSE", {"All_Groups", "4"}, false);
    const std::string first = Written(*RecorderDB::Instance());
    EXPECT_EQ(first, "% RESPONSE HISTORY %\n"
                     "GUI_RESPONSE_HISTORY  ENERGY_GROUP_RESPONSE  EN  All_Groups  4  FALSE\n"
                     "GUI_RESPONSE_HISTORY  NODE_RESPONSE  D1  N5  0  0  FALSE\n"
                     "GUI_RESPONSE_HISTORY  PANEL_RESPONSE  P1  PE1  4  17  TRUE\n"
                     "GUI_RESPONSE_HISTORY  TRUSS_RESPONSE  T1  E7  3  FALSE\n");
    // Needed because a second function of a used name is stored as well: without the clear, every
    // function would be written twice after the read.
    RecorderDB::Instance()->Clear();
    ASSERT_TRUE(ReadRecords(first).completed);
    EXPECT_EQ(Written(*RecorderDB::Instance()), first);
}

// ---------------------------------------------------------------------------------------------
// Inclined planes and building properties

TEST_F(ReadGroupRecordsTest, InclinedPlanesAreClippedToTheirBoxes)
{
    // A plane line holds 12 tokens: keyword, name, the four coefficients of ax + by + cz + d = 0,
    // and the box as low and high values for x, y and z. SHORT lacks the last of these.
    const ReadResult result = ReadRecords("GUI_GRID  XDIR  0  240\nGUI_GRID  YDIR  0  360\nGUI_GRID  ZDIR  0  240\n"
                                          "GUI_INCLINED_PLANE  ROOF  0  1  -0.5  -100  0  240  0  360  0  240\n"
                                          "GUI_INCLINED_PLANE  SHORT  0  1  -0.5  -100  0  240  0  360  0\n"
                                          "GUI_INCLINED_PLANE  WALL  1  0  -1  0  0  240  0  360  0  240\n");
    ASSERT_TRUE(result.completed);
    const auto& planes = GridDB::Instance()->inclinedPlanes;
    ASSERT_EQ(planes.size(), 2U);
    const InclinedPlane* roof = planes[0];
    EXPECT_EQ(roof->name, "ROOF");
    EXPECT_EQ((std::array<float, 4>{roof->a, roof->b, roof->c, roof->d}), (std::array<float, 4>{0, 1, -0.5F, -100}));
    EXPECT_EQ(roof->box, (std::array<float, 6>{0, 240, 0, 360, 0, 240}));
    EXPECT_TRUE(roof->Framed());
    // y - 0.5 z - 100 = 0 meets the box at z = 240 (y = 220) and z = 0 (y = 100).
    EXPECT_NEAR(roof->corners[0][1], 220.0F, 1e-3);
    EXPECT_NEAR(roof->corners[1][1], 100.0F, 1e-3);
    // The roof runs parallel to x, so this side is the full box width of 240. The sloping side
    // would be the root of 120² + 240², about 268.3, so the check also tells the two directions
    // apart.
    EXPECT_NEAR(roof->UExtent(), 240.0F, 1e-3);
    EXPECT_EQ(planes[1]->name, "WALL");
    // WALL is x - z = 0 and runs parallel to y, so this side is the box's 360; its diagonal side
    // would be 240 times the root of 2, about 339.4.
    EXPECT_NEAR(planes[1]->VExtent(), 360.0F, 1e-3);
    // A line of 11 tokens is passed over without a message.
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(result.errorLog.at("ReadInclinedPlane()").size(), 1U);
}

TEST_F(ReadGroupRecordsTest, APlaneThatMissesItsBoxIsLeftOutAndLogged)
{
    const ReadResult result = ReadRecords("GUI_INCLINED_PLANE  P  1  1  1  -100  0  240  0  360  0  240\n");
    ASSERT_TRUE(result.completed);
    EXPECT_TRUE(GridDB::Instance()->inclinedPlanes.empty());
    EXPECT_EQ(result.errorLog.at("ReadInclinedPlane()"),
              std::vector<std::string>{"INDEX = [2]:inclined plane \"P\" does not meet its box"});
}

TEST_F(ReadGroupRecordsTest, BuildingPropertiesByStoryHeight)
{
    // The tokens after the keyword are story height, weight and node name. Height is the key, so
    // the second line for 300 replaces both the weight (1700) and the node (N6) of the first. The
    // 1200 line has no weight: it is logged and makes no entry in either map.
    const ReadResult result = ReadRecords("GUI_BUILDING_PROPERTIES  300  1500  N5\n"
                                          "GUI_BUILDING_PROPERTIES  600  1200  \n"
                                          "GUI_BUILDING_PROPERTIES  900  800  N9  extra\n"
                                          "GUI_BUILDING_PROPERTIES  300  1700  N6\n"
                                          "GUI_BUILDING_PROPERTIES  1200\n");
    ASSERT_TRUE(result.completed);
    auto* grid = GridDB::Instance();
    EXPECT_EQ(grid->storyWeights, (std::map<float, float>{{300.0F, 1700.0F}, {600.0F, 1200.0F}, {900.0F, 800.0F}}));
    // The node name counts only on a line of exactly four tokens.
    EXPECT_EQ(grid->storyNodes, (std::map<float, std::string>{{300.0F, "N6"}, {600.0F, "?"}, {900.0F, "?"}}));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(result.errorLog.at("ReadBuildingProperties()").size(), 1U);
}

TEST_F(ReadGroupRecordsTest, WrittenPlanesAndBuildingPropertiesReadBackToTheSameLines)
{
    // The values are ones that six significant digits can carry, such as 1.23457e+06, so they
    // print as they were read. The heights rise because the store keeps them in a sorted map. N5
    // and N9 are not defined as nodes; the store holds just their names.
    const std::string lines = "GUI_INCLINED_PLANE  ROOF  0  1  -0.5  -100  0  240  0  360  0  240\n"
                              "GUI_INCLINED_PLANE  WALL  1  0  -1  12.5  0  240  0  360  0  240\n"
                              "GUI_BUILDING_PROPERTIES  312.5  1500.25  N5\n"
                              "GUI_BUILDING_PROPERTIES  600  1.23457e+06  N9\n";
    ASSERT_TRUE(ReadRecords(lines).completed);
    // Only the lines of these two kinds are compared; anything else the grid store writes is
    // filtered out.
    const std::string written = Written(*GridDB::Instance());
    EXPECT_EQ(LinesBeginningWith(written, "GUI_INCLINED_PLANE") +
                  LinesBeginningWith(written, "GUI_BUILDING_PROPERTIES"),
              lines);
}

TEST_F(ReadGroupRecordsTest, NumbersReadAlikeUnderACommaDecimalLocale)
{
    {
        // Under such a locale a number parser that obeys it stops at the point and reads -100.25
        // as -100. The records carry fractions in a coefficient, a box limit, a height and a
        // weight so that such a loss would show in each place.
        const CommaDecimalLocale comma;
        std::setlocale(LC_ALL, "de_DE.UTF-8");  // the C functions too, where the machine has it
        ASSERT_TRUE(ReadRecords("GUI_INCLINED_PLANE  ROOF  0  1  -0.5  -100.25  0  240.5  0  360  0  240\n"
                                "GUI_BUILDING_PROPERTIES  312.5  1500.25  N5\n")
                        .completed);
        std::setlocale(LC_ALL, "C");
    }
    // The checks stand outside the block, after the usual locale is back, so only the read itself
    // runs under the comma locale.
    ASSERT_EQ(GridDB::Instance()->inclinedPlanes.size(), 1U);
    const InclinedPlane* roof = GridDB::Instance()->inclinedPlanes[0];
    EXPECT_FLOAT_EQ(roof->c, -0.5F);
    EXPECT_FLOAT_EQ(roof->d, -100.25F);
    EXPECT_FLOAT_EQ(roof->box[1], 240.5F);
    EXPECT_EQ(GridDB::Instance()->storyWeights, (std::map<float, float>{{312.5F, 1500.25F}}));
}

}  // namespace
