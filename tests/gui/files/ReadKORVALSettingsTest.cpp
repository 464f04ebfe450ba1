#include "files/support/NodeBlockReadFixture.h"

#include "records/support/CommaDecimalLocale.h"

#include <array>
#include <map>
#include <set>
#include <utility>

namespace {

using ReadSettingsTest = NodeBlockReadFixture;

std::vector<float> GridOf(ViewPlaneType type)
{
    const auto& lines = GridDB::Instance()->gridLines;
    const auto found = lines.find(type);
    return found == lines.end() ? std::vector<float>{} : found->second;
}

// ---------------------------------------------------------------------------------------------
// Control data

TEST_F(ReadSettingsTest, ControlDataGivesTheGeometricNonlinearityCode)
{
    const struct {
        const char* body;
        int code;
    } cases[] = {
        // Without a line the engine runs without geometric stiffness (its default 0).
        {"", 0},
        {"ControlData    GeometricNL  1\n", 1},
        {"ControlData    GeometricNL  0\n", 0},
        {"ControlData    GeometricNL  2\n", 2},
        {"ControlData    GeometricNL  0\ncontroldata  GeometricNL  2\n", 2},
        {"ControlData    GeometricNL  +2\n", 2},
        // Whole numbers in other notations, which the engine reads as they stand.
        {"ControlData    GeometricNL  1.0\n", 1},
        {"ControlData    GeometricNL  2e0\n", 2},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(c.body);
        ASSERT_TRUE(result.completed) << c.body << result.message;
        EXPECT_EQ(reader->GeometricNL(), c.code) << c.body;
    }
    // A line too short to give a code stops the engine ("Command error! Command: ControlData"), and
    // the read is refused naming it.
    for (const auto& [body, why] :
         {std::pair{"ControlData    GeometricNL\n", "where the analysis program reads at least 3"},
          std::pair{"ControlData\n", "the line names no type of ControlData"}}) {
        ClearStores();
        const ReadResult result = Read(body);
        EXPECT_FALSE(result.completed) << body;
        EXPECT_NE(result.message.find(why), std::string::npos) << result.message;
    }
}

TEST_F(ReadSettingsTest, ControlDataIsEchoedWithTheMeaningOfTheCodes)
{
    ASSERT_TRUE(Read("ControlData    GeometricNL  2\n").completed);
    const std::string rule40(40, '='), dash40(40, '-');
    EXPECT_TRUE(EchoHolds({"", "", "", rule40, "[4]ReadGeometricNL()", dash40, "  a.GeometricNL: 2",
                           "    code 0 = Without Geometric Matrix", "    code 1 = Consider only after every Analysis",
                           "    code 2 = Update before each analysis step", rule40}));
}

// A code that is not a whole number is read as the engine reads it, after its warning, as every
// whole number of the lines is, and named with the same note.
TEST_F(ReadSettingsTest, AControlDataCodeThatIsNoWholeNumberIsReadAsTheEngineReadsItAndNamed)
{
    const struct {
        const char* code;
        int read;
    } cases[] = {{"1.5", 1}, {"2.9", 2}, {"abc", 0}, {"2x", 2}};
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(std::string("ControlData    GeometricNL  ") + c.code + "\n");
        ASSERT_TRUE(result.completed) << c.code << result.message;
        EXPECT_EQ(reader->GeometricNL(), c.read) << c.code;
        EXPECT_EQ(result.notes, (std::vector<std::string>{
                                    std::string("Line 5 (ControlData GeometricNL ") + c.code + "): token 2, " + c.code +
                                    ", is not a whole number; the analysis program warns of it and reads it as " +
                                    std::to_string(c.read) + ", and so does the model"}));
    }
}

// A code beyond the range of whole numbers, which the engine stops on, stops the read at this
// step: the message names the step and the line, nothing after it is read, and the model held
// before comes back.
TEST_F(ReadSettingsTest, AControlDataCodeBeyondTheWholeNumbersStopsTheReadAndKeepsTheModel)
{
    for (const char* code : {"99999999999", "-99999999999"}) {
        ClearStores();
        ui.messages.clear();
        int restored = 0, released = 0;
        WriteFile(std::string("KORVAL\ntitle\nkN\nm\nControlData    GeometricNL  ") + code +
                  "\nNode  N1 0 0 0\nGUI_Output  NodeAbs  N1\nSTOP\n");
        reader = std::make_unique<ReadKORVAL>();
        reader->SetReadGuard({[] {}, [&] { ++restored; }, [&] { ++released; }});
        const ReadResult result = reader->ReadFile(path);
        EXPECT_TRUE(result.opened) << code;
        EXPECT_FALSE(result.completed) << code;
        EXPECT_EQ(result.failedStep, "ReadGeometricNL") << code;
        ASSERT_EQ(ui.messages.size(), 1U) << code;
        EXPECT_EQ(ui.messages[0].rfind("Control data\nline 5: ControlData GeometricNL " + std::string(code), 0), 0U)
            << ui.messages[0];
        EXPECT_EQ(restored, 1) << code;
        EXPECT_EQ(released, 0) << code;
        EXPECT_TRUE(db->IsEmpty()) << code;
        EXPECT_TRUE(db->absoluteOutputNodes.empty()) << code;
    }
}

// ---------------------------------------------------------------------------------------------
// Grid

TEST_F(ReadSettingsTest, GridLinesComeFromTheGridRecordsWithinTheTolerance)
{
    const ReadResult result = Read("GUI_GRID  XDIR  0  4.995  5  12.5\n"
                                   "GUI_GRID  ydir  0  120\n"
                                   "GUI_GRID  STORY  240\n"
                                   "GUI_GRID  BASE  -60  240.005\n"
                                   "GUI_GRID  ZDIR  30  -30\n"
                                   "GUI_GRID  WDIR  7  8\n"
                                   "GUI_GRID  XDIR\n"
                                   "Node  N1 1000 1000 1000\n");
    ASSERT_TRUE(result.completed) << result.message;
    EXPECT_EQ(GridOf(ViewPlaneYZ), (std::vector<float>{0, 4.995F, 12.5F}));
    EXPECT_EQ(GridOf(ViewPlaneZX), (std::vector<float>{-60, 0, 120, 240}));
    EXPECT_EQ(GridOf(ViewPlaneXY), (std::vector<float>{-30, 30}));
    EXPECT_EQ(Errors("ReadGridDB()"), (std::vector<std::string>{"INDEX = [7]:Undefined grid direction WDIR!",
                                                                "INDEX = [8]:GUI_GRID Command is lack!"}));
}

TEST_F(ReadSettingsTest, AxesWithoutEnoughGridLinesTakeNodeCoordinatesThenZeroAndTen)
{
    // All nodes in the plane X = 3; Y from the nodes; Z from its one grid value and the nodes.
    ASSERT_TRUE(Read("GUI_GRID  ZDIR  5\n"
                     "Node  N1 3 0 0\n"
                     "Node  N2 3 120 0.004\n"
                     "Node  N3 3.005 240 -20\n"
                     "Node  N4 3\n")
                    .completed);
    EXPECT_EQ(GridOf(ViewPlaneYZ), (std::vector<float>{0, 3, 10}));
    EXPECT_EQ(GridOf(ViewPlaneZX), (std::vector<float>{0, 120, 240}));
    EXPECT_EQ(GridOf(ViewPlaneXY), (std::vector<float>{-20, 0, 5}));

    ClearStores();
    ASSERT_TRUE(Read("").completed);
    for (ViewPlaneType type : {ViewPlaneYZ, ViewPlaneZX, ViewPlaneXY})
        EXPECT_EQ(GridOf(type), (std::vector<float>{0, 10})) << type;
}

TEST_F(ReadSettingsTest, GridAndCodeIgnoreACommaDecimalLocale)
{
    CommaDecimalLocale comma;
    ASSERT_TRUE(Read("ControlData    GeometricNL  0\n"
                     "GUI_GRID  XDIR  0  2.5  7.25\n"
                     "GUI_GRID  YDIR  0  0.125\n"
                     "GUI_GRID  ZDIR  -1.5  1e-05\n")
                    .completed);
    EXPECT_EQ(reader->GeometricNL(), 0);
    EXPECT_EQ(GridOf(ViewPlaneYZ), (std::vector<float>{0, 2.5F, 7.25F}));
    EXPECT_EQ(GridOf(ViewPlaneZX), (std::vector<float>{0, 0.125F}));
    EXPECT_EQ(GridOf(ViewPlaneXY), (std::vector<float>{-1.5F, 1e-05F}));
}

// ---------------------------------------------------------------------------------------------
// Output settings

TEST_F(ReadSettingsTest, OutFlagLinesGiveTheSevenOutputValues)
{
    using Values = std::array<int, 7>;
    const struct {
        const char* body;
        Values values;
        bool toEngine;
    } cases[] = {
        {"", {1, 1, 0, 2, 2, 1, 1}, false},
        {"GUI_Output  OutFlag  5  10  0  1  2  1  1\n", {5, 10, 0, 1, 2, 1, 1}, false},
        {"GUI_Output  OutFlag  5  10  0  1  2  1  1\nOutput  OutFlag  3  4  1  0  1  6  7\n",
         {3, 4, 1, 0, 1, 6, 7},
         true},
        {"Output  outflag  3  4  1  0  1  6  7\nOutput  OutFlag  9  8  2  1  0  5  4\n", {9, 8, 2, 1, 0, 5, 4}, true},
        // Values an engine line leaves out are those the engine takes: the energy and force-group
        // intervals follow the element interval.
        {"Output OutFlag 1 1 0 0 0\n", {1, 1, 0, 0, 0, 1, 1}, true},
        {"Output OutFlag 5 10\nGUI_Output  OutFlag  2  2  2  2  2  2  2\n", {5, 10, 0, 2, 2, 10, 10}, true},
        {"Output OutFlag 5 10 0 2 2 3\n", {5, 10, 0, 2, 2, 3, 10}, true},
        {"Output OutFlag 5 -4\n", {5, -4, 0, 2, 2, 1, 1}, true},
        // Values a GUI line leaves out keep their defaults.
        {"GUI_Output  OutFlag  3\n", {3, 1, 0, 2, 2, 1, 1}, false},
        {"GUI_Output  OutFlag  7x  abc  -2\n", {7, 0, -2, 2, 2, 1, 1}, false},
        // A record without values is skipped.
        {"GUI_Output  OutFlag\nGUI_Output  OutFlag  4  4  4  1  1  4  4\n", {4, 4, 4, 1, 1, 4, 4}, false},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(c.body);
        ASSERT_TRUE(result.completed) << c.body << result.message;
        Values values{};
        for (std::size_t k = 0; k < 7; ++k) values[k] = reader->outputValue[k];
        EXPECT_EQ(values, c.values) << c.body;
        EXPECT_EQ(reader->outputToEngine, c.toEngine) << c.body;
    }
    EXPECT_EQ(Errors("ReadOutputSettingCommand()"), (std::vector<std::string>{"INDEX = [2]:OutFlag Command is lack!"}));
}

TEST_F(ReadSettingsTest, NodeAbsLinesGiveTheAbsoluteOutputNodes)
{
    const std::string nodes = "Node  N1 0 0 0\nNode  N2 0 120 0\nNode  N3 0 240 0\n";
    const struct {
        std::string body;
        std::set<std::string> names;
        bool toEngine;
    } cases[] = {
        {"", {}, false},
        {"GUI_Output  NodeAbs  N1  N3\n", {"N1", "N3"}, false},
        {"GUI_Output  NodeAbs  N1  N3\nOutput  NodeAbs  N2\n", {"N2"}, true},
        {"Output  nodeabs  N2  N1  N2\nOutput  NodeAbs  N3  N9\n", {"N1", "N2", "N3"}, true},
        {"GUI_Output  NodeAbs\nGUI_Output  NodeAbs  N1\n", {"N1"}, false},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(nodes + c.body);
        ASSERT_TRUE(result.completed) << c.body << result.message;
        EXPECT_EQ(db->absoluteOutputNodes, c.names) << c.body;
        EXPECT_EQ(db->absoluteOutputToEngine, c.toEngine) << c.body;
    }
    EXPECT_EQ(Errors("ReadNodalAbsRespCommand()"), (std::vector<std::string>{"INDEX = [5]:NodeAbs Command is lack!"}));
    // A node the file lacks: the engine warns of it and passes it over, and a save leaves it out;
    // the program's own record of it is no line the engine reads.
    EXPECT_EQ(Read(nodes + "Output  NodeAbs  N3  N9\nGUI_Output  NodeAbs  N8\n").notes,
              std::vector<std::string>{"Output line 8 (Output NodeAbs N3 N9) names the node N9, which the file does "
                                       "not define: the analysis program warns and passes the node over, and so does "
                                       "the model (a save does not write it)"});
}

TEST_F(ReadSettingsTest, NodeRelLinesGiveTheRelativeOutputRequests)
{
    using Requests = std::map<std::string, std::vector<std::pair<std::string, std::string>>>;
    const std::string nodes = "Node  N1 0 0 0\nNode  N2 0 120 0\nNode  N3 0 240 0\n";
    const struct {
        std::string body;
        Requests requests;
        bool toEngine;
    } cases[] = {
        {"", {}, false},
        {"GUI_Output  NodeRel  All  N1  N2\n", {{"All", {{"N1", "N2"}}}}, false},
        {"GUI_Output  NodeRel  All  N1  N2\nOutput  NodeRel  UX  N2  N3\n", {{"UX", {{"N2", "N3"}}}}, true},
        // Two lines of one request append their pairs in file order; pairs naming a node the
        // model lacks are dropped.
        {"Output  NodeRel  All  N1  N2  N9  N3\noutput  noderel  All  N2  N3\n",
         {{"All", {{"N1", "N2"}, {"N2", "N3"}}}},
         true},
        // A last node without its pair is passed over, as the engine passes it over (with a
        // warning) after taking the whole pairs before it; a record of one node is skipped.
        {"Output  NodeRel  All  N1  N2  N3\n", {{"All", {{"N1", "N2"}}}}, true},
        {"GUI_Output  NodeRel  RZ  N1\nGUI_Output  NodeRel  RZ  N1  N3\n", {{"RZ", {{"N1", "N3"}}}}, false},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult result = Read(nodes + c.body);
        ASSERT_TRUE(result.completed) << c.body << result.message;
        EXPECT_EQ(db->relativeOutputRequests, c.requests) << c.body;
        EXPECT_EQ(db->relativeOutputToEngine, c.toEngine) << c.body;
    }
    EXPECT_EQ(Errors("ReadNodalRelRespCommand()"), (std::vector<std::string>{"INDEX = [5]:NodeRel Command is lack!"}));
    EXPECT_EQ(Read(nodes + "Output  NodeRel  All  N1  N2  N3\n").notes,
              std::vector<std::string>{"Output line 8 (Output NodeRel All N1 N2 N3): node N3 has no node to pair "
                                       "with; the analysis program passes it over, and so does the model"});
    // A pair with a node the file lacks: the engine names the first such node of the pair.
    EXPECT_EQ(Read(nodes + "Output  NodeRel  All  N9  N8  N1  N2  N2  N7\n").notes,
              (std::vector<std::string>{
                  "Output line 8 (Output NodeRel All N9 N8 N1 N2 N2 N7) names the node N9, which the file does not "
                  "define: the analysis program warns and passes the pair over, and so does the model (a save does "
                  "not write it)",
                  "Output line 8 (Output NodeRel All N9 N8 N1 N2 N2 N7) names the node N7, which the file does not "
                  "define: the analysis program warns and passes the pair over, and so does the model (a save does "
                  "not write it)"}));
    // A word that is no degree of freedom: the engine warns of the word and looks at no node of the
    // line, so the open names the word alone; the request stays as typed, without the pairs the
    // model cannot hold.
    const ReadResult drift = Read(nodes + "Output  NodeRel  DRIFT  N9  N8  N1  N2  N3\n");
    EXPECT_EQ(drift.notes, std::vector<std::string>{
                               "Output line 8: the relative-response request DRIFT is no degree of freedom (UX, UY, "
                               "UZ, RX, RY, RZ or All): the analysis program warns and passes the line over; the "
                               "model keeps the request, and a save writes it with the pairs whose nodes the model "
                               "holds"});
    EXPECT_EQ(db->relativeOutputRequests, (decltype(db->relativeOutputRequests){{"DRIFT", {{"N1", "N2"}}}}));
}

// The engine stops on its own output line shorter than its type takes ("Command error! Command:
// Output ..."): the read is refused, naming it; the program's own short records are skipped above.
TEST_F(ReadSettingsTest, AnEngineOutputLineShorterThanItsTypeRefusesTheRead)
{
    const std::string nodes = "Node  N1 0 0 0\nNode  N2 0 120 0\nNode  N3 0 240 0\n";
    const struct {
        std::string body;
        const char* heading;
        const char* line;  // the refused line (file line 5, or 8 after the nodes), its tokens
        int tokens, least;
    } cases[] = {
        {"Output  OutFlag\nGUI_Output  OutFlag  4  4  4  1  1  4  4\n", "Output settings", "line 5: Output OutFlag", 2,
         3},
        {nodes + "Output  NodeAbs\n", "Node output", "line 8: Output NodeAbs", 2, 3},
        {nodes + "Output  NodeRel  All  N1\n", "Relative node output", "line 8: Output NodeRel All N1", 4, 5},
    };
    for (const auto& c : cases) {
        ClearStores();
        const ReadResult refused = Read(c.body);
        EXPECT_FALSE(refused.completed) << c.body;
        EXPECT_EQ(refused.message, std::string(c.heading) + "\n" + c.line + "\nthe line holds " +
                                       std::to_string(c.tokens) + " tokens where the analysis program reads at least " +
                                       std::to_string(c.least) +
                                       "; it stops on the line, and the model holds no such line; complete the line");
    }
}

// The output requests the node store writes read back into the same requests, which write the
// same lines.
TEST_F(ReadSettingsTest, WrittenOutputRequestsReadBackAndWriteTheSameLines)
{
    const std::string nodes = "Node  N1 0 0 0\nNode  N2 0 120 0\nNode  N10 0 240 0\n";
    for (bool toEngine : {true, false}) {
        ClearStores();
        ASSERT_TRUE(Read(nodes).completed);
        db->absoluteOutputNodes = {"N10", "N2"};
        db->relativeOutputRequests = {{"All", {{"N1", "N2"}, {"N10", "N1"}}}, {"UZ", {{"N2", "N10"}}}};
        db->absoluteOutputToEngine = db->relativeOutputToEngine = toEngine;
        std::ostringstream first;
        db->WriteNodeAbsOutput(first);
        db->WriteNodeRelOutput(first);

        ClearStores();
        ASSERT_TRUE(Read(nodes + first.str()).completed);
        EXPECT_EQ(db->absoluteOutputToEngine, toEngine);
        EXPECT_EQ(db->relativeOutputToEngine, toEngine);
        std::ostringstream second;
        db->WriteNodeAbsOutput(second);
        db->WriteNodeRelOutput(second);
        EXPECT_EQ(second.str(), first.str());
    }
}

}  // namespace
