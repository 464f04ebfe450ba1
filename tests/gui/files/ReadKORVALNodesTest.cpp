/*
 * Feeds small model texts to the reader through the fixture and checks what comes out: nodes,
 * degrees of freedom, masses, springs, nodal loads with their cases, and the notes, error log,
 * echo and progress. A test passes a body of lines to Read, then looks into db, reader, ui, the
 * load-case store and the returned result. The stores outlive one Read, so a test that reads twice
 * clears them in between. Body line n is line n + 4 in a note and INDEX = [n + 1] in the error
 * log. The last tests read example files instead, from a copy.
 */
#include "files/support/NodeBlockReadFixture.h"

#include "model/LoadCase.h"
#include "model/Node.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/support/CommaDecimalLocale.h"
#include "support/TestPaths.h"

#include <array>
#include <map>
#include <set>

namespace {

// Short names for the six flags of a node, so that expected vectors line up with the columns of a
// DOF line: there 0 gives F, -1 gives R and a node name gives T.
constexpr std::int32_t F = Node::kFree;
constexpr std::int32_t R = Node::kRestrained;
constexpr std::int32_t T = Node::kIdenticalTo;

using ReadNodesTest = NodeBlockReadFixture;

// Takes exactly six values, so an expected mass or load can't be written too short by mistake; the
// comparison is by whole vector, with exact doubles.
std::vector<double> Six(double a, double b, double c, double d, double e, double f) { return {a, b, c, d, e, f}; }

// The number of a node is its place in the file and not the digits of its name: N7 stands second
// and gets 2, N3 stands third and gets 3. The third line also begins with a lower-case keyword,
// which must be taken like the others.
TEST_F(ReadNodesTest, NodeLinesGiveNodesInFileOrderWithTheirPositions)
{
    const ReadResult result = Read("Node  N1 0 120 40\n"
                                   "Node  N7 2.5 -3 1e-05\n"
                                   "node  N3 1.5e+06 0.125 -7\n");
    ASSERT_TRUE(result.completed) << result.message;
    // An assertion and not an expectation, because the loop below indexes three nodes.
    ASSERT_EQ(db->primaryNodes.size(), 3U);
    EXPECT_TRUE(db->twinNodes.empty());
    const struct {
        const char* name;
        std::int32_t number;
        // Floats, as the node holds them: 1e-05 has no exact binary form, so a double here would
        // differ from the float read and the exact comparison would fail.
        float x, y, z;
    } expected[] = {{"N1", 1, 0, 120, 40}, {"N7", 2, 2.5F, -3, 1e-05F}, {"N3", 3, 1.5e+06F, 0.125F, -7}};
    for (std::size_t i = 0; i < 3; ++i) {
        const Node& node = *db->primaryNodes[i];
        EXPECT_EQ(node.name, expected[i].name);
        EXPECT_EQ(node.number, expected[i].number);
        EXPECT_EQ(node.x, expected[i].x);
        EXPECT_EQ(node.y, expected[i].y);
        EXPECT_EQ(node.z, expected[i].z);
        EXPECT_EQ(node.primary, 1);
        // With no DOF line in the file all six directions stay free, and likewise there is no mass
        // and no spring.
        EXPECT_EQ(node.dofFlags, std::vector<std::int32_t>(6, F));
        EXPECT_FALSE(node.HasMass());
        EXPECT_FALSE(node.HasSprings());
    }
}

// New nodes continue above every "N"-number of the file.
TEST_F(ReadNodesTest, NodeCountContinuesAboveTheHighestNumberedName)
{
    // The expected count is the larger of two figures, the number of nodes and the highest
    // accepted N-number. N1 N7 N3 gives 7 although there are three nodes, and A B C gives 3
    // because no name has a number. N4 n9 gives 4: n9 counts as a node but not as a number.
    const struct {
        const char* names;
        int count;
    } cases[] = {
        {"N1 N7 N3", 7},        {"A B C", 3}, {"N2 N5x N", 3},  // a trailing letter or no digits: no number
        {"N4 n9", 4},                                           // only an upper-case N
        {"N1 N99999999999", 2},                                 // beyond the whole numbers
        {"N1 N2147483647", 2},                                  // would leave no number for the next node
    };
    for (const auto& c : cases) {
        // The nodes of the previous case would otherwise still be in the store and raise the count
        // of this one.
        ClearStores();
        std::istringstream names(c.names);
        std::string body;
        // The nodes of a case all stand at the origin; the read must keep them as separate nodes,
        // or the counts above would come out lower.
        for (std::string name; names >> name;) body += "Node  " + name + " 0 0 0\n";
        ASSERT_TRUE(Read(body).completed) << c.names;
        EXPECT_EQ(db->nodeCount, c.count) << c.names;
    }
    ClearStores();
    ASSERT_TRUE(Read("Node  N1 0 0 0\nNode  N7 0 10 0\nNode  N3 0 20 0\n").completed);
    db->SetViewPlane(ViewPlaneXY, 1);
    // N4 would be a free name and 4 the next number by node count, but the drawn node must pass
    // the highest number read: 7 + 1 = 8, for the number and the name alike.
    const Node* drawn = db->AddNodeAt(5, 5, 0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->number, 8);
    EXPECT_EQ(drawn->name, "N8");
}

// A Node line the engine accepts with coordinates left out places the node at 0 along them (one
// without an x stops the engine, and the open is refused: ModelFileReaderRulesTest).
TEST_F(ReadNodesTest, ShortNodeLinesTakeZeroCoordinates)
{
    // One coordinate gives (3, 0, 0) and two give (1, 2, 0): values fill x, y, z from the left and
    // the rest are 0. This isn't an error, so the log must stay empty.
    const ReadResult result = Read("Node  A 3\n"
                                   "Node  C 1 2\n");
    ASSERT_TRUE(result.completed) << result.message;
    ASSERT_EQ(db->primaryNodes.size(), 2U);
    const Node* a = FindNode("A");
    const Node* c = FindNode("C");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ((std::array<float, 3>{a->x, a->y, a->z}), (std::array<float, 3>{3, 0, 0}));
    EXPECT_EQ((std::array<float, 3>{c->x, c->y, c->z}), (std::array<float, 3>{1, 2, 0}));
    EXPECT_TRUE(result.errorLog.empty());
}

// Covers the three kinds of column in one file, with ties in the first and the last column, blank
// lines and uneven spacing between the columns, a line that ends early, and nodes that have no DOF
// line.
TEST_F(ReadNodesTest, DofLinesGiveFlagsTiesAndSupports)
{
    const ReadResult result = Read("Node  N1 0 0 0\n"
                                   "Node  N2 0 120 0\n"
                                   "Node  N3 0 240 0\n"
                                   "Node  N4 0 360 0\n"
                                   "Node  N5 0 480 0\n"
                                   "Node  N7 40 0 0\n"
                                   "DOF  N1 -1 -1 -1 -1 -1 -1 \n"
                                   "\n"
                                   "DOF  N2 N7  0 0 0 0 0 \n"
                                   "\n"
                                   "DOF  N3 0 0 0 0 0 N5 \n"
                                   "DOF  N5 -1 0 -1\n");
    ASSERT_TRUE(result.completed) << result.message;
    // N5 has only three columns, -1 0 -1, so it is restrained in the first and third direction and
    // the other three stay free. N4 has no line and stays free. N7 is the target of a tie, which
    // leaves its own flags untouched.
    const std::map<std::string, std::vector<std::int32_t>> flags = {
        {"N1", {R, R, R, R, R, R}}, {"N2", {T, F, F, F, F, F}}, {"N3", {F, F, F, F, F, T}},
        {"N4", {F, F, F, F, F, F}}, {"N5", {R, F, R, F, F, F}}, {"N7", {F, F, F, F, F, F}}};
    for (const auto& [name, expected] : flags) {
        const Node* node = FindNode(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->dofFlags, expected) << name;
    }
    // The names run parallel to the flags: a slot holds a name where the flag is T and an empty
    // string elsewhere. Code that changes one of the two has to change the other with it.
    EXPECT_EQ(FindNode("N2")->linkedNodeNames, (std::array<std::string, 6>{"N7", "", "", "", "", ""}));
    EXPECT_EQ(FindNode("N3")->linkedNodeNames, (std::array<std::string, 6>{"", "", "", "", "", "N5"}));
    // The supports follow the flags.
    EXPECT_EQ(FindNode("N1")->supportFlag, 1);
    // N1 is restrained in all six directions and has both support values set, while the free N4
    // has no support.
    EXPECT_EQ(FindNode("N1")->supportXY, 1);
    EXPECT_EQ(FindNode("N4")->supportFlag, 0);
    EXPECT_TRUE(Errors("ReadNodeDOF()").empty());

    // ReadNodeDOF finds its line by the name of the node it is given, so a loose node that isn't
    // in the store can be used, and renamed between calls. It returns true for N2, whose line
    // holds a tie, and false for N1, whose line holds restraints only; the second call also gives
    // the probe the support of N1.
    Node probe(99, 0, 0, 0);
    probe.name = "N2";
    EXPECT_TRUE(reader->ReadNodeDOF(&probe));
    probe.name = "N1";
    EXPECT_FALSE(reader->ReadNodeDOF(&probe));
    EXPECT_EQ(probe.supportFlag, 1);
}

// As the analysis program takes them: the later DOF line of a node holds (named in a note), names
// compare without case, a line that no node takes is logged, a tie to a node the file does not
// hold is kept and named.
TEST_F(ReadNodesTest, DofLinesNamingMissingNodesOrGivenTwiceAreLogged)
{
    const ReadResult result = Read("Node  N1 0 0 0\n"
                                   "Node  N2 0 120 0\n"
                                   "DOF  N1 -1 -1 -1 0 0 0 \n"
                                   "DOF  N1 0 0 0 -1 -1 -1 \n"
                                   "DOF  N9 -1 -1 -1 -1 -1 -1 \n"
                                   "DOF  n2 -1 -1 -1 -1 -1 -1 \n"
                                   "DOF  N2 N8  0 0 0 0 0 \n");
    ASSERT_TRUE(result.completed) << result.message;
    // The later line replaces the earlier one whole and isn't merged with it: the first three
    // directions go back from restrained to free because the second line has 0 there.
    EXPECT_EQ(FindNode("N1")->dofFlags, (std::vector<std::int32_t>{F, F, F, R, R, R}));
    EXPECT_EQ(FindNode("N2")->dofFlags, (std::vector<std::int32_t>{T, F, F, F, F, F}));
    // The flag stays T and the name stays N8 although no such node exists, so code that follows a
    // tie must be ready for a name that finds nothing.
    EXPECT_EQ(FindNode("N2")->linkedNodeNames[0], "N8");
    // The log and the notes count lines differently. The N9 line is the fifth of the body, which
    // is 6 here and 9 in the note below.
    EXPECT_EQ(Errors("ReadNodeDOF()"), (std::vector<std::string>{"INDEX = [6]:DOF node N9 doesn't exist!"}));
    // The whole list is compared, so the order of the notes counts too: they follow the lines of
    // the file. A line quoted in a note has its runs of blanks reduced to one.
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{
                  "DOF N1 of line 8: it defines the DOF of node N1 of line 7 again; the later line holds, as the "
                  "analysis program takes it",
                  "DOF line 9 (DOF N9 -1 -1 -1 -1 -1 -1) names the node N9, which the file does not define: the "
                  "analysis program warns and passes the line over, and so does the model (a save does not write "
                  "it)",
                  "DOF N2 of line 11: it defines the DOF of node n2 of line 10 again; the later line holds, as the "
                  "analysis program takes it",
                  "DOF N2 of line 11: node N8, which it ties to, is not defined; it is kept as written, and the "
                  "analysis program stops on it until that node is defined",
              }));
}

// A file without a node line (its nodes in the unit lines, say) has its DOF lines named all the
// same: the analysis program passes them over, and a save leaves them out.
TEST_F(ReadNodesTest, DofLinesOfAFileWithoutNodeLinesAreNamed)
{
    const ReadResult result = Read("DOF  N1 -1 -1 -1 -1 -1 -1 \n");
    ASSERT_TRUE(result.completed) << result.message;
    EXPECT_EQ(result.notes, (std::vector<std::string>{
                                "DOF line 5 (DOF N1 -1 -1 -1 -1 -1 -1) names the node N1, which the file does not "
                                "define: the analysis program warns and passes the line over, and so does the model "
                                "(a save does not write it)"}));
}

// Four forms of a line are told apart: full, all zero, with small values, and cut short. A fifth
// line names a node that doesn't exist, and that is logged without stopping the read.
TEST_F(ReadNodesTest, MassLinesGiveLumpedMasses)
{
    const ReadResult result = Read("Node  N1 0 0 0\n"
                                   "Node  N2 0 120 0\n"
                                   "Node  N3 0 240 0\n"
                                   "Node  N4 0 360 0\n"
                                   "Mass  N1 10 10 0 0 0 0 \n"
                                   "Mass  N2 0 0 0 0 0 0 \n"
                                   "Mass  N3 2.5 2.5 2.5 0.125 0.125 1e-05 \n"
                                   "Mass  N4 10\n"
                                   "Mass  N9 1 1 1 1 1 1 \n");
    ASSERT_TRUE(result.completed) << result.message;
    // A zero that is written stays 0. It is not replaced by the default that a left-out value
    // gets, as N4 below shows.
    EXPECT_EQ(FindNode("N1")->lumpedMass, Six(10, 10, 0, 0, 0, 0));
    // Six zeros count as no mass at all, although the node has a Mass line.
    EXPECT_FALSE(FindNode("N2")->HasMass());
    EXPECT_EQ(FindNode("N3")->lumpedMass, Six(2.5, 2.5, 2.5, 0.125, 0.125, 1e-05));
    // Masses an engine line leaves out are the engine's 1e-6.
    EXPECT_EQ(FindNode("N4")->lumpedMass, Six(10, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6));
    EXPECT_EQ(Errors("ReadNodalMass()"), (std::vector<std::string>{"INDEX = [10]:Mass node N9 doesn't exist!"}));
}

// As the engine takes them: a later line of a node sets its whole spring again, and a line with a
// term that lacks its value is passed over whole (the engine warns), keeping the spring it had.
TEST_F(ReadNodesTest, SpringLinesGiveDiagonalAndCouplingTerms)
{
    // A line holds six diagonal values in the fixed order Kux, Kuy, Kuz, Krx, Kry, Krz, then pairs
    // of a coupling name and its value. N2 has two complete lines, and N3 has a complete one
    // followed by one whose last name, Kuzrx, stands without a value.
    const ReadResult result = Read("Node  N1 0 0 0\n"
                                   "Node  N2 0 120 0\n"
                                   "Node  N3 0 240 0\n"
                                   "Spring  N1  0  500  0  0  0  0  Kuxuy  20  Krxrz  1.5e+06  \n"
                                   "Spring  N2  9  9  9  9  9  9  Kuxuy  3\n"
                                   "Spring  N2  1  2  0  0  0  0\n"
                                   "Spring  N3  1  2  3  4  5  6  Kuxuy  7\n"
                                   "Spring  N3  8  8  8  8  8  8  Kuxuy  7  Kuzrx  \n"
                                   "Spring  N9  1  2  3  4  5  6  \n");
    ASSERT_TRUE(result.completed) << result.message;
    // The diagonal terms are kept even where they are 0, so the map has eight entries: six
    // diagonal and two coupling terms.
    EXPECT_EQ(FindNode("N1")->springs, (std::map<std::string, double>{{"Kux", 0},
                                                                      {"Kuy", 500},
                                                                      {"Kuz", 0},
                                                                      {"Krx", 0},
                                                                      {"Kry", 0},
                                                                      {"Krz", 0},
                                                                      {"Kuxuy", 20},
                                                                      {"Krxrz", 1.5e+06F}}));
    // Kuxuy 3 came with the first line of N2 and must be gone, since the second line has no
    // coupling term. Merging the two lines would leave it behind.
    EXPECT_EQ(FindNode("N2")->springs,
              (std::map<std::string, double>{{"Kux", 1}, {"Kuy", 2}, {"Kuz", 0}, {"Krx", 0}, {"Kry", 0}, {"Krz", 0}}));
    // None of the 8s may arrive, though they stand ahead of the incomplete term: the line has to
    // be checked to its end before the spring is changed.
    EXPECT_EQ(FindNode("N3")->springs,
              (std::map<std::string, double>{
                  {"Kux", 1}, {"Kuy", 2}, {"Kuz", 3}, {"Krx", 4}, {"Kry", 5}, {"Krz", 6}, {"Kuxuy", 7}}));
    EXPECT_EQ(Errors("ReadNodalLinearSpring()"),
              (std::vector<std::string>{"INDEX = [9]:Spring term Kuzrx has no value!",
                                        "INDEX = [10]:Spring node N9 doesn't exist!"}));
    // The lines a save leaves out are named.
    EXPECT_NE(std::find(result.notes.begin(), result.notes.end(),
                        "Spring line 12 (Spring N3 8 8 8 8 8 8 Kuxuy 7 Kuzrx): its term Kuzrx has no value: the "
                        "analysis program warns and passes the line over, and so does the model (a save does not "
                        "write it)"),
              result.notes.end())
        << testing::PrintToString(result.notes);
}

TEST_F(ReadNodesTest, NodalLoadLinesGiveLoadsOfTheirCasesAndEchoThem)
{
    // Besides complete loads the body has a WIND line without values, a SNOW line for a missing
    // node, a GroundAccel record, which shares the keyword but is no nodal load, and a last line
    // that ends after its case name. That last one also spells the load type in lower case and
    // must still be recognised.
    const ReadResult result = Read("Node  N1 0 0 0\n"
                                   "Node  N2 0 120 0\n"
                                   "LoadPattern  NodalLoad  DL N1 1.5 -2 0 0 0 0.25 \n"
                                   "GUI_LoadPattern  NodalLoad  DL N1 1.5 -2 0 0 0 0.25 \n"
                                   "GUI_LoadPattern  NodalLoad  LL N1 0 -10 0 0 0 0 \n"
                                   "GUI_LoadPattern  NodalLoad  LL N1 1 -5 0 0 0 0 \n"
                                   "GUI_LoadPattern  NodalLoad  WIND N2\n"
                                   "GUI_LoadPattern  NodalLoad  SNOW N9 1 2 3 4 5 6 \n"
                                   "GUI_LoadPattern  GroundAccel  EQ eq.txt 1 1\n"
                                   "GUI_LoadPattern  nodalload  DL\n");
    ASSERT_TRUE(result.completed) << result.message;
    const Node* n1 = FindNode("N1");
    const Node* n2 = FindNode("N2");
    // The engine line of a record is the record's own, so each load counts once; a later record of
    // a case and node sets the node's load again, as the engine sets it from a later line.
    EXPECT_EQ(n1->nodalLoads, (std::map<std::string, std::vector<double>>{{"DL", Six(1.5, -2, 0, 0, 0, 0.25)},
                                                                          {"LL", Six(1, -5, 0, 0, 0, 0)}}));
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{"Nodal load LL of node N1 of line 10: it defines nodal load LL of node N1 of "
                                        "line 9 again; the later line holds, as the analysis program takes it"}));
    // A line that names a node but gives no values still stores a load, of six zeros, and ties the
    // node to its case.
    EXPECT_EQ(n2->nodalLoads, (std::map<std::string, std::vector<double>>{{"WIND", Six(0, 0, 0, 0, 0, 0)}}));
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    std::vector<std::string> names;
    // The cases stand in the order in which the nodal-load lines first name them. EQ is absent
    // because its record is a ground acceleration.
    for (const LoadCase* c : cases->Cases()) names.push_back(c->name);
    // A line naming a missing node still makes its case.
    EXPECT_EQ(names, (std::vector<std::string>{"DL", "LL", "WIND", "SNOW"}));
    EXPECT_EQ(cases->LookUp("DL")->nodes, (std::vector<Node*>{FindNode("N1")}));
    // Two lines set the LL load of N1, yet the case holds the node once; a second entry would make
    // the node count twice for whoever walks this list.
    EXPECT_EQ(cases->LookUp("LL")->nodes, (std::vector<Node*>{FindNode("N1")}));
    EXPECT_EQ(cases->LookUp("WIND")->nodes, (std::vector<Node*>{FindNode("N2")}));
    EXPECT_TRUE(cases->LookUp("SNOW")->nodes.empty());

    // Only the line without a node reaches the user as a message. The missing node N9 goes to the
    // log alone.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"NodalLoad data is lack!"}));
    EXPECT_EQ(Errors("ReadNodalLoad()"), (std::vector<std::string>{"INDEX = [9]:NodalLoad node N9 doesn't exist!",
                                                                   "INDEX = [11]:NodalLoad data is lack!"}));
    // Separator lines of the echo log. Their lengths are part of the expected text: 40 characters
    // around a step, 22 around a record.
    const std::string rule40(40, '='), dash40(40, '-'), rule22(22, '-');
    // The heading names the source of the loads. Here it is the GUI_LOADPATTERN records, since the
    // file has some; the test after this one expects the other heading.
    EXPECT_TRUE(
        EchoHolds({"", "", "", rule40, "[5]ReadNodalLoad()", dash40, "  b.Get COMMAND of [GUI_LOADPATTERN]", rule22,
                   "    [NODE_TAG] = N1", "      [LOAD_CASE] = DL", "        [FX] = 1.5", "        [FY] = -2",
                   "        [FZ] = 0", "        [MX] = 0", "        [MY] = 0", "        [MZ] = 0.25", rule22, ""}));
    // A load on a missing node is echoed with all its values, but its node line carries the error
    // mark. The closing 40-character rule follows at once, so the last line, which has no node,
    // leaves no record of its own.
    EXPECT_TRUE(EchoHolds({rule22, "    [*ERROR][NODE_TAG] = N9<--NOT FOUND!", "      [LOAD_CASE] = SNOW",
                           "        [FX] = 1", "        [FY] = 2", "        [FZ] = 3", "        [MX] = 4",
                           "        [MY] = 5", "        [MZ] = 6", rule22, "", rule40}));
}

// With no GUI_LoadPattern line in the file, the LoadPattern lines become the source of the loads.
// In the test before, which has both kinds, they must not be added to the records.
TEST_F(ReadNodesTest, AFileWrittenForTheEngineAloneHasItsEngineLoadLinesRead)
{
    const ReadResult result = Read("Node  N1 0 0 0\n"
                                   "LoadPattern NodalLoad PUSH N1 42 0 0\n"
                                   "LoadPattern NodalLoad PUSH N1 8\n");
    ASSERT_TRUE(result.completed) << result.message;
    // The later line of the node sets its load again, as the engine sets it.
    EXPECT_EQ(FindNode("N1")->nodalLoads.at("PUSH"), Six(8, 0, 0, 0, 0, 0));
    ASSERT_EQ(result.notes.size(), 1U);
    EXPECT_EQ(result.notes[0], "Nodal load PUSH of node N1 of line 7: it defines nodal load PUSH of node N1 of line "
                               "6 again; the later line holds, as the analysis program takes it");
    // The heading tells that the engine lines were used because there were no records.
    EXPECT_TRUE(EchoHolds({"  a.Get COMMAND of [LOADPATTERN]W/O[GUI_LOADPATTERN]"}));
}

// A nodal-load record whose load case runs but whose engine line the file lacks is named once the
// cases are read, among the notes of the nodal loads: after the load given again, before the notes
// of the steps that follow (the springs).
TEST_F(ReadNodesTest, ARecordThatDidNotRunIsNamedAmongTheNotesOfTheNodalLoads)
{
    const ReadResult result = Read("Node  N1 0 0 0\n"
                                   "Node  N2 0 120 0\n"
                                   "DOF  N1 -1 -1 -1 -1 -1 -1\n"
                                   "GUI_LoadPattern  NodalLoad  LL N1 0 -10 0 0 0 0\n"
                                   "GUI_LoadPattern  NodalLoad  LL N1 1 -5 0 0 0 0\n"
                                   "GUI_LoadPattern  NodalLoad  DL N2 0 -5 0 0 0 0\n"
                                   "LoadPattern  NodalLoad  LL N1 1 -5 0 0 0 0\n"
                                   "Spring  N2  1  2  3  4  5  6  Kuxuy  7  Kuzrx\n"
                                   "Analysis  Gravity  DL  1\n");
    ASSERT_TRUE(result.completed) << result.message;
    // The full list is compared because the order is the point of this test: both notes on nodal
    // loads have to stand ahead of the spring note.
    EXPECT_EQ(result.notes,
              (std::vector<std::string>{
                  "Nodal load LL of node N1 of line 9: it defines nodal load LL of node N1 of line 8 again; the later "
                  "line holds, as the analysis program takes it",
                  "Nodal load DL of node N2 of line 10: the file holds no engine line of it, so the analysis program "
                  "did not run it; a save writes its record alone until the load is edited",
                  "Spring line 12 (Spring N2 1 2 3 4 5 6 Kuxuy 7 Kuzrx): its term Kuzrx has no value: the analysis "
                  "program warns and passes the line over, and so does the model (a save does not write it)",
              }));
}

// Loads the main window derived from area loads stand under their own name outside the load-case
// store, as the main window makes them; a file whose load-case store holds such a case reads them
// as loads of that case.
TEST_F(ReadNodesTest, AreaLoadSharesComeBackAsTheMainWindowMakesThem)
{
    // The two names differ only in what follows the prefix. GUI_AREA_LOAD_DL is a share of DL,
    // while the bare prefix names no case after it and is read as an ordinary load case.
    ASSERT_TRUE(Read("Node  N1 0 0 0\n"
                     "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -3 0 0 0 0 \n"
                     "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_ N1 0 -4 0 0 0 0 \n")
                    .completed);
    const Node* n1 = FindNode("N1");
    // Both loads are found on the node by name, whichever way they were taken.
    EXPECT_EQ(n1->nodalLoads,
              (std::map<std::string, std::vector<double>>{{"GUI_AREA_LOAD_", Six(0, -4, 0, 0, 0, 0)},
                                                          {"GUI_AREA_LOAD_DL", Six(0, -3, 0, 0, 0, 0)}}));
    EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("GUI_AREA_LOAD_DL"), nullptr);
    // Only the ordinary case is listed among the cases of the node; the share has a load but no
    // case. Code that walks loadCases therefore misses shares, and nodalLoads has to be used to
    // see them.
    ASSERT_EQ(n1->loadCases.size(), 1U);
    EXPECT_EQ(n1->loadCases[0]->name, "GUI_AREA_LOAD_");

    ClearStores();
    // The case must be in the store before the read and after ClearStores, since what the store
    // holds while the line is read decides how the name is taken.
    LoadCaseFactory::Instance()->AddLoadCase("GUI_AREA_LOAD_DL");
    ASSERT_TRUE(Read("Node  N1 0 0 0\n"
                     "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -3 0 0 0 0 \n")
                    .completed);
    ASSERT_EQ(FindNode("N1")->loadCases.size(), 1U);
    // Pointers are compared, so the node must refer to the very case in the store and not to
    // another one of the same name.
    EXPECT_EQ(FindNode("N1")->loadCases[0], LoadCaseFactory::Instance()->LookUp("GUI_AREA_LOAD_DL"));
}

TEST_F(ReadNodesTest, TheProgressAdvancesOncePerNodeStep)
{
    ASSERT_TRUE(Read("").completed);
    // A copy, because the list is cleared before the second read. The empty body gives the number
    // of steps every file goes through, so the test doesn't depend on that number itself.
    const std::vector<int> withoutNodes = ui.progress;
    ClearStores();
    ui.progress.clear();
    ASSERT_TRUE(Read("Node  N1 0 0 0\n").completed);
    // The node step advances only when the file has a Node line.
    EXPECT_EQ(ui.progress.size(), withoutNodes.size() + 1);
    // Holds only because the progress list was cleared first; with the reports of the first read
    // still in it, the list would be longer than the counter.
    EXPECT_EQ(reader->StepCounter(), ui.progress.size());
}

// What the node block writer writes reads back into the same model, which writes the same text;
// twin nodes come back as primary nodes with their ties.
TEST_F(ReadNodesTest, TheNodeBlockWrittenReadsBackAndWritesTheSameText)
{
    GridDB* grid = GridDB::Instance();
    // Lines at x = 0 and 400, y = 0 and 120, and z = 0. The node far, at 120.5 and 0.001, stands
    // off them in y and z, so its fractions have to survive the writing too.
    grid->gridLines = {{ViewPlaneYZ, {0, 400}}, {ViewPlaneZX, {0, 120}}, {ViewPlaneXY, {0}}};
    db->SetViewPlane(ViewPlaneXY, 1);
    Node* base = db->AddNodeAt(0, 0, 0);
    Node* top = db->AddNodeAt(0, 120, 0);
    Node* far = db->AddNodeAt(400, 120.5F, 0.001F);
    ASSERT_TRUE(base && top && far);
    // The twin is made from top and starts with ties to it, which the test leaves as they are and
    // checks after the read.
    Node* twin = db->AddTwinNodes({top});
    ASSERT_NE(twin, nullptr);
    base->dofFlags = {R, R, R, R, R, R};
    // The flags are written straight into the node, so UpdateRestraintType has to follow each such
    // change. For far it comes after the tie name is set as well, when flag and name agree.
    base->UpdateRestraintType();
    far->dofFlags = {T, R, F, F, F, R};
    far->linkedNodeNames[0] = top->name;
    far->UpdateRestraintType();
    top->lumpedMass = Six(10, 10, 0, 0, 0, 0);
    twin->lumpedMass = Six(0.5, 0.5, 0.5, 1e-05, 0, 0);
    top->springs = {{"Kuy", 500}, {"Kuxuy", 20}};
    far->springs = {{"Kux", 1.5e+06F}, {"Krz", 0.25F}};
    auto command = std::make_unique<OneStepNLSAnalysisCommand>();
    command->name = "G1";
    // DL is put into an enabled analysis case, and UpdatePatternSets then takes it into the
    // pattern sets. The text of the DL load depends on this, so the same state is needed again
    // before the second writing.
    command->patternFactors = {{"DL", 1.0F}};
    command->enabled = true;
    AnalysisFactory* analyses = AnalysisFactory::Instance();
    ASSERT_TRUE(analyses->Add(std::move(command)));
    analyses->UpdatePatternSets();
    LoadCaseFactory* cases = LoadCaseFactory::Instance();
    top->SetNodalLoad(cases->FindLoadCase("DL"), {0, -12.5, 0, 0, 0, 0});
    top->SetNodalLoad(cases->FindLoadCase("LL"), {1, 2, 3, 4, 5, 6});
    twin->SetNodalLoad(cases->FindLoadCase("LL"), {0, 0, 0, 0, 0, 0.001});
    // Added by name alone, without a case from the store, as a share of an area load is. The other
    // loads go through FindLoadCase.
    far->AddNodalLoadByName("GUI_AREA_LOAD_DL", {0, -3, 0, 0, 0, 0});
    // The twin is listed on purpose: the check after the read shows that its name doesn't reach
    // the file.
    db->absoluteOutputNodes = {base->name, top->name, twin->name};
    db->relativeOutputRequests = {{"All", {{base->name, top->name}, {top->name, far->name}}}};

    // The first node name is handed to the analyses before they write, and they write ahead of the
    // node block. The comparison at the end relies on that order to cut the analysis text off.
    const auto writeModel = [&] {
        std::ostringstream out;
        analyses->firstNodeName = db->GetFirstNodeName();
        analyses->Write(out);
        db->Write(out);
        db->WriteNodeAbsOutput(out);
        db->WriteNodeRelOutput(out);
        return out.str();
    };
    const std::string first = writeModel();
    // Names are copied out before the stores are cleared; the node pointers aren't used after
    // that.
    const std::string twinName = twin->name;
    const std::string topName = top->name;
    const std::string baseName = base->name;

    db->Clear();
    // The nodes and load cases are cleared but the analyses are not, so their state after the read
    // is checked further down instead of being taken for granted.
    cases->Clear();
    ASSERT_TRUE(Read(first).completed);
    EXPECT_TRUE(db->twinNodes.empty());
    // Three nodes drawn and one twin give four primary nodes, and the twin list stays empty.
    ASSERT_EQ(db->primaryNodes.size(), 4U);
    const Node* back = FindNode(twinName);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->primary, 1);
    // The twin shares five directions with top and is free in the sixth. The file holds this as
    // plain ties, which is enough to rebuild the connection without the twin itself.
    EXPECT_EQ(back->dofFlags, (std::vector<std::int32_t>{T, T, T, T, T, F}));
    EXPECT_EQ(back->linkedNodeNames, (std::array<std::string, 6>{topName, topName, topName, topName, topName, ""}));
    // DL is read once although its load has an engine line too.
    EXPECT_EQ(FindNode(topName)->nodalLoads.at("DL"), Six(0, -12.5, 0, 0, 0, 0));
    // The writer names primary nodes only.
    EXPECT_EQ(db->absoluteOutputNodes, (std::set<std::string>{baseName, topName}));
    // Both output requests were written with lines for the engine, and the read has to notice
    // them, or the second writing would give a different text.
    EXPECT_TRUE(db->absoluteOutputToEngine);
    EXPECT_TRUE(db->relativeOutputToEngine);
    if (analyses->GravityPatterns().count("DL") == 0) {
        // The analysis cases are not read back here; give the store its case again.
        auto again = std::make_unique<OneStepNLSAnalysisCommand>();
        again->name = "G1";
        again->patternFactors = {{"DL", 1.0F}};
        again->enabled = true;
        ASSERT_TRUE(analyses->Add(std::move(again)));
        analyses->UpdatePatternSets();
    }
    // The analyses are left out here, so this text starts directly with the nodes.
    std::ostringstream second;
    db->Write(second);
    db->WriteNodeAbsOutput(second);
    db->WriteNodeRelOutput(second);
    // The first text has the analysis part in front; searching for the keyword with its two blanks
    // finds the start of the node block.
    const std::size_t blockStart = first.find("Node  ");
    ASSERT_NE(blockStart, std::string::npos);
    // The share of an area load here has no area: the open spreads the model's areas and takes it
    // away, as every spread does.
    std::string expected = first.substr(blockStart);
    for (const char* share : {"LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N3 0 -3 0 0 0 0 \n",
                              "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N3 0 -3 0 0 0 0 \n"}) {
        // Each line must really be in the first text before it is removed. This shows that the
        // share was written in both forms, and erase would throw on a position that wasn't found.
        const std::size_t at = expected.find(share);
        ASSERT_NE(at, std::string::npos) << expected;
        expected.erase(at, std::string(share).size());
    }
    EXPECT_EQ(second.str(), expected);
}

TEST_F(ReadNodesTest, ACommaDecimalLocaleChangesNothing)
{
    // Stays alive to the end of the test, so the reading, the echo and the checks run under it. A
    // parser that follows the locale could stop at the point and read 2.5 as 2, which is why the
    // values have fractions.
    CommaDecimalLocale comma;
    const ReadResult result = Read("Node  N1 2.5 0.125 -1.5e-05\n"
                                   "Mass  N1 0.5 0.5 0 0 0 0 \n"
                                   "Spring  N1  0  2.75  0  0  0  0  \n"
                                   "GUI_LoadPattern  NodalLoad  DL N1 0 -1.25 0 0 0 0 \n");
    ASSERT_TRUE(result.completed) << result.message;
    const Node* n1 = FindNode("N1");
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->x, 2.5F);
    EXPECT_EQ(n1->y, 0.125F);
    EXPECT_EQ(n1->z, -1.5e-05F);
    EXPECT_EQ(n1->lumpedMass, Six(0.5, 0.5, 0, 0, 0, 0));
    EXPECT_EQ(n1->springs.at("Kuy"), 2.75F);
    EXPECT_EQ(n1->nodalLoads.at("DL"), Six(0, -1.25, 0, 0, 0, 0));
    // The output side: the echo has to keep the point too, and not write -1,25.
    EXPECT_TRUE(EchoHolds({"        [FY] = -1.25"}));
}

}  // namespace

namespace {

// Files written for the engine alone open with their nodes, DOF settings, masses, nodal loads and
// output settings.
class ReadNodeExamplesTest : public NodeBlockReadFixture {
protected:
    // Unlike Read, which takes the body as text, this puts a complete file at the fixture's path
    // and has ReadWritten open it. Overwriting is allowed because a file may already be there, and
    // copy_file would otherwise throw.
    ReadResult ReadExample(const std::string& name)
    {
        // A copy, so that the echo log is not written beside the example.
        std::filesystem::copy_file(TestPaths::Examples() + "/" + name, path,
                                   std::filesystem::copy_options::overwrite_existing);
        return ReadWritten();
    }
    // Gives the three coordinates as one value, so a failed check shows the whole position. The
    // node must not be null.
    static std::array<float, 3> Position(const Node* node) { return {node->x, node->y, node->z}; }
};

TEST_F(ReadNodeExamplesTest, PortalFrame)
{
    const ReadResult result = ReadExample("frame_portal.ipt");
    ASSERT_TRUE(result.completed) << result.message;
    ASSERT_EQ(db->primaryNodes.size(), 4U);
    const std::map<std::string, std::array<float, 3>> positions = {
        {"1", {0, 0, 0}}, {"2", {0, 4, 0}}, {"3", {6, 4, 0}}, {"4", {6, 0, 0}}};
    for (const auto& [name, position] : positions) {
        // Position reads through the pointer, so a missing node has to end the test here with its
        // name.
        ASSERT_NE(FindNode(name), nullptr) << name;
        EXPECT_EQ(Position(FindNode(name)), position) << name;
    }
    // These names are bare digits without the N, so the count comes from the number of nodes.
    EXPECT_EQ(db->nodeCount, 4);
    EXPECT_EQ(FindNode("1")->dofFlags, (std::vector<std::int32_t>{R, R, R, R, R, R}));
    EXPECT_EQ(FindNode("4")->dofFlags, (std::vector<std::int32_t>{R, R, R, R, R, R}));
    // A frame in the XY plane: the upper nodes move in x and y and turn about z, and the other
    // three directions are restrained. The feet are restrained in all six.
    EXPECT_EQ(FindNode("2")->dofFlags, (std::vector<std::int32_t>{F, F, R, R, R, F}));
    EXPECT_EQ(FindNode("3")->dofFlags, (std::vector<std::int32_t>{F, F, R, R, R, F}));
    // The file has engine lines only, so this load comes by the way the PUSH test checks.
    EXPECT_EQ(FindNode("2")->nodalLoads,
              (std::map<std::string, std::vector<double>>{{"WIND", Six(42, 0, 0, 0, 0, 0)}}));
    EXPECT_FALSE(FindNode("3")->HasNodalLoads());
    EXPECT_EQ((std::array<int, 7>{reader->outputValue[0], reader->outputValue[1], reader->outputValue[2],
                                  reader->outputValue[3], reader->outputValue[4], reader->outputValue[5],
                                  reader->outputValue[6]}),
              (std::array<int, 7>{1, 1, 0, 0, 0, 1, 1}));
    EXPECT_TRUE(reader->outputToEngine);
    // No ControlData line: the engine's default, no geometric stiffness.
    EXPECT_EQ(reader->GeometricNL(), 0);
    EXPECT_TRUE(Errors("ReadNodeDB()").empty());
    EXPECT_TRUE(Errors("ReadNodeDOF()").empty());
}

TEST_F(ReadNodeExamplesTest, TwoStoreyFrameWithMasses)
{
    const ReadResult result = ReadExample("frame_timehistory.ipt");
    ASSERT_TRUE(result.completed) << result.message;
    ASSERT_EQ(db->primaryNodes.size(), 6U);
    EXPECT_EQ(Position(FindNode("R2")), (std::array<float, 3>{6, 7, 0}));
    // Free in the first direction only, which leaves the node one way to move.
    EXPECT_EQ(FindNode("A1")->dofFlags, (std::vector<std::int32_t>{F, R, R, R, R, R}));
    // The same pattern as Mass N4 10 gives above: 10 in the first direction and the engine's
    // default in the five left out.
    for (const char* name : {"A1", "A2", "R1", "R2"})
        EXPECT_EQ(FindNode(name)->lumpedMass, Six(10, 1e-6, 1e-6, 1e-6, 1e-6, 1e-6)) << name;
    EXPECT_FALSE(FindNode("B1")->HasMass());
    // Ground-acceleration patterns are no nodal loads.
    for (const Node* node : db->primaryNodes) EXPECT_FALSE(node->HasNodalLoads()) << node->name;
    // A ground-acceleration line must not be taken for a nodal load that lacks its data, which
    // would raise a message.
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
