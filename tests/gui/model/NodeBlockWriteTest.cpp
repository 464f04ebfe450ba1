/*
 * Checks the exact text that NodeDB and Node write for nodes, degrees of freedom, masses, loads,
 * springs and output requests, and in one test runs such text through the engine. A test adds
 * nodes, sets their fields, queues analyses where loads matter, and compares the string that comes
 * back. Writing also changes the database: it renumbers the nodes and removes requests that no
 * longer hold, so several tests look at the database afterwards. The databases and factories are
 * singletons, which the fixture clears before and after each test.
 */
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "records/support/CommaDecimalLocale.h"
#include "support/RecordingUi.h"

#include "Format/ElementLayouts.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <locale>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A restrained degree of freedom is written as -1. T marks one tied to another node, whose name is
// written in its place.
constexpr std::int32_t R = Node::kRestrained;
constexpr std::int32_t T = Node::kIdenticalTo;

// The node block and output requests of a fresh model drawn on the X-Y plane at Z = 0.
class NodeBlockWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = GridDB::Instance();
        grid->Reset();
        // The single line at Z = 0 is the drawing plane that SetViewPlane selects below by its
        // number, 1, so the tests add their nodes with z = 0.
        grid->gridLines = {{ViewPlaneYZ, {0}}, {ViewPlaneZX, {0, 120}}, {ViewPlaneXY, {0}}};
        grid->currentInclinedPlane = nullptr;
        db = NodeDB::Instance();
        db->Clear();
        // TearDown sets both switches again, as some tests turn one off and NodeDB outlives them.
        db->absoluteOutputToEngine = db->relativeOutputToEngine = true;
        db->SetViewPlane(ViewPlaneXY, 1);
        analyses->Clear();
        loadCases->Clear();
    }
    void TearDown() override
    {
        db->Clear();
        db->absoluteOutputToEngine = db->relativeOutputToEngine = true;
        grid->Reset();
        analyses->Clear();
        loadCases->Clear();
    }

    // Adds an analysis that applies the named load patterns, then refreshes the pattern sets. The
    // command is filled in before the move, which leaves the pointer empty. A failed ASSERT_TRUE
    // leaves this helper, not the test that called it.
    template <class Kind>
    void Queue(const std::string& name, std::map<std::string, float> patterns, bool enabled = true)
    {
        auto command = std::make_unique<Kind>();
        command->name = name;
        command->patternFactors = std::move(patterns);
        command->enabled = enabled;
        ASSERT_TRUE(analyses->Add(std::move(command)));
        analyses->UpdatePatternSets();
    }
    std::string Loads(const Node& node)
    {
        std::ostringstream out;
        node.WriteNodalLoads(out);
        return out.str();
    }

    // Writing the block also sets the node numbers anew from the positions of their lines, so read
    // number after calling this.
    std::string Block()
    {
        std::ostringstream out;
        db->Write(out);
        return out.str();
    }
    // Absolute requests come first, then relative ones. Both writers drop requests for nodes that
    // are gone or are twins, so a second call can give a different text.
    std::string Output()
    {
        std::ostringstream out;
        db->WriteNodeAbsOutput(out);
        db->WriteNodeRelOutput(out);
        return out.str();
    }
    Node* Add(float x, float y, float z) { return db->AddNodeAt(x, y, z); }

    RecordingUi ui;
    GridDB* grid = nullptr;
    NodeDB* db = nullptr;
    AnalysisFactory* analyses = AnalysisFactory::Instance();
    LoadCaseFactory* loadCases = LoadCaseFactory::Instance();
};

TEST_F(NodeBlockWriteTest, NodesAreNumberedByTheirLinesPrimaryFirstAndTwinsTiedToTheirPrimary)
{
    Node* n1 = Add(0, 0, 0);
    Node* n2 = Add(0, 120, 0);
    Node* n3 = db->AddTwinNodes({n2});
    ASSERT_NE(n3, nullptr);
    // Stale numbers, out of order: the block must replace them with 1, 2 and 3 and leave the names
    // alone.
    n1->number = 40;
    n2->number = 7;
    n3->number = 12;

    // The twin is tied to N2 in five degrees of freedom and left free in the last, the rotation
    // about Z, because the view plane is X-Y.
    EXPECT_EQ(Block(), "Node  N1 0 0 0\n"
                       "Node  N2 0 120 0\n"
                       "Node  N3 0 120 0\n"
                       "DOF  N3 N2  N2 N2 N2 N2 0 \n"
                       "\n");
    EXPECT_EQ(n1->number, 1);
    EXPECT_EQ(n2->number, 2);
    EXPECT_EQ(n3->number, 3);
    EXPECT_EQ(n1->name, "N1");
}

TEST_F(NodeBlockWriteTest, TwinDofLinesFollowThoseOfThePrimaryNodes)
{
    Node* n1 = Add(0, 0, 0);
    Node* n2 = Add(0, 120, 0);
    Node* n3 = Add(240, 120, 0);
    Node* twin2 = db->AddTwinNodes({n2});
    Node* twin3 = db->AddTwinNodes({n3});
    n1->dofFlags = {R, R, R, R, R, R};
    n3->dofFlags = {0, R, 0, 0, 0, 0};

    EXPECT_EQ(Block(), "Node  N1 0 0 0\n"
                       "Node  N2 0 120 0\n"
                       "Node  N3 240 120 0\n"
                       "Node  N4 0 120 0\n"
                       "Node  N5 240 120 0\n"
                       "DOF  N1 -1 -1 -1 -1 -1 -1 \n\n"
                       "DOF  N3 0 -1 0 0 0 0 \n\n"
                       "DOF  N4 N2  N2 N2 N2 N2 0 \n\n"
                       "DOF  N5 N3  N3 N3 N3 N3 0 \n\n");
    EXPECT_EQ(twin2->number, 4);
    EXPECT_EQ(twin3->number, 5);
}

// The label becomes part of the test name, so it may hold nothing but letters, digits and
// underscores.
struct DofCase {
    const char* label;
    std::vector<std::int32_t> flags;
    // Names of linked nodes in the order of the flags, read where the flag is T: {0, R, 0, 0, T,
    // 0} with N4 in the fifth place gives 0 -1 0 0 N4 0.
    std::array<std::string, 6> linked;
    const char* dofLines;
};

class DofLineTest : public NodeBlockWriteTest, public ::testing::WithParamInterface<DofCase> {};

TEST_P(DofLineTest, WritesFlagsOrLinkedNames)
{
    Node* n = Add(0, 0, 0);
    n->dofFlags = GetParam().flags;
    n->linkedNodeNames = GetParam().linked;
    EXPECT_EQ(Block(), std::string("Node  N1 0 0 0\n") + GetParam().dofLines);
}

// N7 and N4 are not in the model, which has N1 alone; their names are written as given even so.
INSTANTIATE_TEST_SUITE_P(
    Flags, DofLineTest,
    ::testing::Values(
        DofCase{"Fixed", {R, R, R, R, R, R}, {}, "DOF  N1 -1 -1 -1 -1 -1 -1 \n\n"},
        DofCase{"Free", {0, 0, 0, 0, 0, 0}, {}, ""},
        DofCase{"UxIdenticalToN7", {T, 0, 0, 0, 0, 0}, {"N7"}, "DOF  N1 N7  0 0 0 0 0 \n\n"},
        DofCase{"RyIdenticalToN4", {0, R, 0, 0, T, 0}, {"", "", "", "", "N4", ""}, "DOF  N1 0 -1 0 0 N4 0 \n\n"},
        DofCase{"Pinned", {R, R, R, 0, 0, 0}, {}, "DOF  N1 -1 -1 -1 0 0 0 \n\n"}),
    [](const auto& info) { return std::string(info.param.label); });

// Coordinates in six significant digits; masses as the numbers they are (the six-digit text where
// it reads back as the same number).
TEST_F(NodeBlockWriteTest, CoordinatesInSixDigitsMassesAsTheirNumbers)
{
    Node* n = Add(0.1F, 1234567.0F, 0);
    n->z = -2.5e-5F;
    n->lumpedMass = {10, 10, 0, 0, 0, 0};
    Node* m = Add(1, 0, 0);
    // 123456789 would read back from six digits as 123457000, so it is written in full, while 1e6
    // loses nothing as 1e+06.
    m->lumpedMass = {1e-5, 123456789.0, 0.5, -3.25, 100000, 1e6};

    EXPECT_EQ(Block(), "Node  N1 0.1 1.23457e+06 -2.5e-05\n"
                       "Node  N2 1 0 0\n"
                       "Mass  N1 10 10 0 0 0 0 \n"
                       "Mass  N2 1e-05 123456789 0.5 -3.25 100000 1e+06 \n");
}

TEST_F(NodeBlockWriteTest, MassesOfTwinNodesFollowThoseOfThePrimaryNodes)
{
    Node* n1 = Add(0, 0, 0);
    Node* twin = db->AddTwinNodes({n1});
    // Names follow the order of creation, so the twin is N2 and this node N3; the block still puts
    // N3 first because it is a primary node.
    Node* n2 = Add(4, 0, 0);
    twin->lumpedMass = {1, 1, 1, 0, 0, 0};
    n2->lumpedMass = {2, 2, 2, 0, 0, 0};
    n1->lumpedMass = {3, 3, 3, 0, 0, 0, 0};  // not six values: no mass

    EXPECT_EQ(Block(), "Node  N1 0 0 0\n"
                       "Node  N3 4 0 0\n"
                       "Node  N2 0 0 0\n"
                       "DOF  N2 N1  N1 N1 N1 N1 0 \n\n"
                       "Mass  N3 2 2 2 0 0 0 \n"
                       "Mass  N2 1 1 1 0 0 0 \n");
}

struct SpringCase {
    const char* label;
    // The map sorts Krx before Kux, while the line starts with the Kux term, so the six diagonal
    // terms cannot simply be written in map order.
    std::map<std::string, double> springs;
    const char* line;
};

class SpringLineTest : public NodeBlockWriteTest, public ::testing::WithParamInterface<SpringCase> {};

// The diagonal values stand without names, 0 for a missing one, and the couplings follow as name
// and value.
TEST_P(SpringLineTest, DiagonalTermsInDofOrderThenCouplingsByKey)
{
    Node* n = Add(0, 0, 0);
    n->springs = GetParam().springs;
    std::ostringstream out;
    n->WriteSprings(out);
    EXPECT_EQ(out.str(), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Terms, SpringLineTest,
    ::testing::Values(
        SpringCase{"OnlyKuy", {{"Kuy", 500}}, "Spring  N1  0  500  0  0  0  0  \n"},
        SpringCase{"KuyAndCoupling", {{"Kuy", 500}, {"Kuxuy", 20}}, "Spring  N1  0  500  0  0  0  0  Kuxuy  20  \n"},
        SpringCase{"AllDiagonal",
                   {{"Krz", 6}, {"Kry", 5}, {"Krx", 4}, {"Kuz", 3}, {"Kuy", 2}, {"Kux", 1.5F}},
                   "Spring  N1  1.5  2  3  4  5  6  \n"},
        SpringCase{"CouplingsInByteOrder",
                   {{"Kuyux", 2}, {"Krxrz", 1e7F}, {"Kuxuy", 0.25F}},
                   "Spring  N1  0  0  0  0  0  0  Krxrz  1e+07  Kuxuy  0.25  Kuyux  2  \n"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(NodeBlockWriteTest, SpringLinesOfTwinsFollowThoseOfThePrimaryNodes)
{
    Node* n1 = Add(0, 0, 0);
    Node* twin = db->AddTwinNodes({n1});
    Node* n2 = Add(4, 0, 0);
    twin->springs = {{"Krz", 9}};
    n2->springs = {{"Kux", 8}};
    EXPECT_EQ(Block(), "Node  N1 0 0 0\n"
                       "Node  N3 4 0 0\n"
                       "Node  N2 0 0 0\n"
                       "DOF  N2 N1  N1 N1 N1 N1 0 \n\n"
                       "Spring  N3  8  0  0  0  0  0  \n"
                       "Spring  N2  0  0  0  0  0  9  \n");
}

TEST_F(NodeBlockWriteTest, LoadsOfACaseNoAnalysisUsesGetOnlyTheirGuiLine)
{
    Node* n = Add(0, 120, 0);
    // No analysis is queued, so neither case reaches the engine. EQ is added second and written
    // first: the loads of a node go out in order of case name.
    n->AddNodalLoadByName("LL", {1, 0, -2.5, 0, 0, 0.125});
    n->AddNodalLoadByName("EQ", {0, 0, 0, 1e6, 0, 0});
    std::ostringstream out;
    n->WriteNodalLoads(out);
    EXPECT_EQ(out.str(), "GUI_LoadPattern  NodalLoad  EQ N1 0 0 0 1e+06 0 0 \n"
                         "GUI_LoadPattern  NodalLoad  LL N1 1 0 -2.5 0 0 0.125 \n");
}

TEST_F(NodeBlockWriteTest, BlockOrderIsNodesDofsMassesLoadsSprings)
{
    Node* n1 = Add(0, 0, 0);
    Node* n2 = Add(0, 120, 0);
    n1->dofFlags = {R, R, R, R, R, R};
    n1->springs = {{"Kux", 100}};
    n2->springs = {{"Kuz", 200}};
    n2->AddNodalLoadByName("LL", {0, -1, 0, 0, 0, 0});
    n1->AddNodalLoadByName("LL", {0, -2, 0, 0, 0, 0});
    n2->lumpedMass = {5, 5, 5, 0, 0, 0};
    EXPECT_EQ(Block(), "Node  N1 0 0 0\n"
                       "Node  N2 0 120 0\n"
                       "DOF  N1 -1 -1 -1 -1 -1 -1 \n\n"
                       "Mass  N2 5 5 5 0 0 0 \n"
                       "GUI_LoadPattern  NodalLoad  LL N1 0 -2 0 0 0 0 \n"
                       "GUI_LoadPattern  NodalLoad  LL N2 0 -1 0 0 0 0 \n"
                       "Spring  N1  100  0  0  0  0  0  \n"
                       "Spring  N2  0  0  200  0  0  0  \n");
}

TEST_F(NodeBlockWriteTest, FirstNodeNameIsThatOfTheFirstPrimaryNode)
{
    EXPECT_EQ(db->GetFirstNodeName(), "GUI_EMPTY_NODE");

    auto twin = std::make_unique<Node>(1, 0, 0, 0);
    twin->name = "T1";
    twin->primary = 0;
    db->AdoptNode(std::move(twin));
    EXPECT_EQ(db->GetFirstNodeName(), "GUI_EMPTY_NODE");

    // The node at x = 5 is added before the one at x = 1 and is the one named, so creation
    // decides, not position.
    Add(5, 0, 0)->name = "A";
    Add(1, 0, 0);
    EXPECT_EQ(db->GetFirstNodeName(), "A");
}

TEST_F(NodeBlockWriteTest, AbsoluteOutputNamesOnlyExistingPrimaryNodesInByteOrder)
{
    Node* n1 = Add(0, 0, 0);
    db->AddTwinNodes({n1});  // N2
    for (int i = 3; i <= 10; ++i) Add(static_cast<float>(i), 0, 0);
    Node* gone = Add(20, 0, 0);  // N11, deleted below
    db->RemoveNode(gone);
    // N2 is a twin and N11 is deleted, so both drop out. Names sort as text, which puts N10 before
    // N3.
    db->absoluteOutputNodes = {"N3", "N10", "N2", "N11", "N1"};

    EXPECT_EQ(Output(), "GUI_Output  NodeAbs  N1  N10  N3\n"
                        "Output  NodeAbs  N1  N10  N3\n");
    EXPECT_EQ(db->absoluteOutputNodes, (std::set<std::string>{"N1", "N10", "N3"}));

    db->absoluteOutputToEngine = false;
    EXPECT_EQ(Output(), "GUI_Output  NodeAbs  N1  N10  N3\n");
}

TEST_F(NodeBlockWriteTest, AbsoluteOutputWithNoNodeLeftGivesTheEngineNoLine)
{
    Node* n1 = Add(0, 0, 0);
    db->AddTwinNodes({n1});  // N2
    db->absoluteOutputNodes = {"N2", "N9"};
    // The set was not empty when writing began, so the GUI line still appears, without names. That
    // call empties the set, and the next one writes nothing.
    EXPECT_EQ(Output(), "GUI_Output  NodeAbs\n");
    EXPECT_TRUE(db->absoluteOutputNodes.empty());
    EXPECT_EQ(Output(), "");
}

TEST_F(NodeBlockWriteTest, RelativeOutputKeepsPairsOfExistingPrimaryNodes)
{
    Node* n1 = Add(0, 0, 0);
    Add(0, 120, 0);          // N2
    db->AddTwinNodes({n1});  // N3
    // R2 loses the pair with the missing N9 and keeps the other two in order. R3 pairs a twin with
    // its primary node, so nothing of it is left and the request itself goes.
    db->relativeOutputRequests = {
        {"R2", {{"N1", "N2"}, {"N1", "N9"}, {"N2", "N1"}}},
        {"R1", {{"N2", "N1"}}},
        {"R3", {{"N3", "N1"}}},
    };

    EXPECT_EQ(Output(), "GUI_Output  NodeRel  R1  N2  N1\n"
                        "GUI_Output  NodeRel  R2  N1  N2  N2  N1\n"
                        "Output  NodeRel  R1  N2  N1\n"
                        "Output  NodeRel  R2  N1  N2  N2  N1\n");
    EXPECT_EQ(db->relativeOutputRequests.count("R3"), 0U);
    EXPECT_EQ(db->relativeOutputRequests.at("R2").size(), 2U);

    db->relativeOutputToEngine = false;
    EXPECT_EQ(Output(), "GUI_Output  NodeRel  R1  N2  N1\n"
                        "GUI_Output  NodeRel  R2  N1  N2  N2  N1\n");
}

TEST_F(NodeBlockWriteTest, RelativeOutputWithNoPairLeftWritesNothing)
{
    Add(0, 0, 0);
    db->relativeOutputRequests = {{"R1", {{"N1", "N8"}}}, {"R2", {{"N8", "N9"}}}};
    // Unlike the absolute output, a relative request with no pair left gives no GUI line either.
    EXPECT_EQ(Output(), "");
    EXPECT_TRUE(db->relativeOutputRequests.empty());
}

TEST_F(NodeBlockWriteTest, AGravityPatternGetsItsEngineLineBeforeItsGuiLine)
{
    Queue<OneStepNLSAnalysisCommand>("G1", {{"DL", 1.0F}});
    Node* n = Add(0, 0, 0);
    n->AddNodalLoadByName("LL", {0, -3, 0, 0, 0, 0});
    n->AddNodalLoadByName("DL", {0, -10, 0, 0, 0, 0});
    EXPECT_EQ(Loads(*n), "LoadPattern  NodalLoad  DL N1 0 -10 0 0 0 0 \n"
                         "GUI_LoadPattern  NodalLoad  DL N1 0 -10 0 0 0 0 \n"
                         "GUI_LoadPattern  NodalLoad  LL N1 0 -3 0 0 0 0 \n");
}

TEST_F(NodeBlockWriteTest, AreaLoadsOfAGravityPatternReachTheEngineUnderTheirOwnName)
{
    Queue<OneStepNLSAnalysisCommand>("G1", {{"DL", 1.0F}});
    Node* n = Add(0, 0, 0);
    n->AddNodalLoadByName("WIND", {2, 0, 0, 0, 0, 0});
    // The queue names DL, not this case: the part after the GUI_AREA_LOAD_ prefix decides, and the
    // line keeps the full name.
    n->AddNodalLoadByName("GUI_AREA_LOAD_DL", {0, -4.5, 0, 0, 0, 0});
    EXPECT_EQ(Loads(*n), "LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -4.5 0 0 0 0 \n"
                         "GUI_LoadPattern  NodalLoad  GUI_AREA_LOAD_DL N1 0 -4.5 0 0 0 0 \n"
                         "GUI_LoadPattern  NodalLoad  WIND N1 2 0 0 0 0 0 \n");
}

struct PatternCase {
    const char* caseName;
    bool reachesEngine;
};

// A queue of two enabled gravity cases (DL, SDL), a disabled one (OFF), a load-control case
// (PUSH) and a displacement-control case (PULL).
class EnginePatternTest : public NodeBlockWriteTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(EnginePatternTest, LoadsReachTheEngineOnlyThroughAnEnabledStaticCase)
{
    Queue<OneStepNLSAnalysisCommand>("G1", {{"DL", 1.0F}});
    Queue<OneStepNLSAnalysisCommand>("G2", {{"SDL", 1.2F}});
    Queue<OneStepNLSAnalysisCommand>("G3", {{"OFF", 1.0F}}, false);
    Queue<LoadControlNLSAnalysisCommand>("LC1", {{"PUSH", 2.0F}});
    Queue<DispControlNLSAnalysisCommand>("DC1", {{"PULL", 1.0F}});
    Node* n = Add(0, 0, 0);
    const std::string name = GetParam().caseName;
    n->AddNodalLoadByName(name, {1, 0, 0, 0, 0, 0});
    const std::string gui = "GUI_LoadPattern  NodalLoad  " + name + " N1 1 0 0 0 0 0 \n";
    const std::string engine = "LoadPattern  NodalLoad  " + name + " N1 1 0 0 0 0 0 \n";
    EXPECT_EQ(Loads(*n), GetParam().reachesEngine ? engine + gui : gui);
}

// The prefix works for gravity patterns: GUI_AREA_LOAD_DL passes and GUI_AREA_LOAD_PUSH does not,
// although PUSH alone does. Upper and lower case differ, so dl fails. The prefix must stand at the
// start and be followed by a pattern name.
INSTANTIATE_TEST_SUITE_P(
    Queue, EnginePatternTest,
    ::testing::Values(PatternCase{"DL", true}, PatternCase{"SDL", true}, PatternCase{"PUSH", true},
                      PatternCase{"PULL", true}, PatternCase{"OFF", false}, PatternCase{"LL", false},
                      PatternCase{"dl", false}, PatternCase{"GUI_AREA_LOAD_DL", true},
                      PatternCase{"GUI_AREA_LOAD_SDL", true}, PatternCase{"GUI_AREA_LOAD_PUSH", false},
                      PatternCase{"GUI_AREA_LOAD_OFF", false}, PatternCase{"GUI_AREA_LOAD_", false},
                      PatternCase{"XGUI_AREA_LOAD_DL", false}),
    [](const auto& info) {
        std::string label;
        // The cast is needed because isalnum is undefined for a negative char. The index keeps the
        // labels distinct after stripping: GUI_AREA_LOAD_DL at index 7 becomes GUIAREALOADDL_7.
        for (const char c : std::string(info.param.caseName))
            if (std::isalnum(static_cast<unsigned char>(c))) label += c;
        return label + "_" + std::to_string(info.index);
    });

// A beam fixed at N1 whose other end is the twin N3 of the fixed node N2, freed in RZ on the
// X-Y plane: the ties make N3 a pin, so a moment M there turns it by M L / 4 E I (the beam's
// far end fixed) and moves it nowhere. Without the ties N3 would be a cantilever's free tip.
TEST_F(NodeBlockWriteTest, TheEngineRunsTwinNodesTiedToTheirPrimaryNode)
{
    constexpr double L = 4.0, M = 6.0, E = 2.0e8, Iz = 4.0e-4;
    Add(0, 0, 0)->dofFlags = {R, R, R, R, R, R};
    Node* n2 = Add(static_cast<float>(L), 0, 0);
    n2->dofFlags = {R, R, R, R, R, R};
    Node* twin = db->AddTwinNodes({n2});
    twin->SetNodalLoad(loadCases->FindLoadCase("TIP"), {0, 0, 0, 0, 0, M});
    // Without an enabled analysis that uses TIP, the load would be written for the GUI alone and
    // the engine would find no moment.
    Queue<OneStepNLSAnalysisCommand>("G1", {{"TIP", 1.0F}});

    std::ostringstream model;
    model << "KORVAL\nTwin node\nkN\nm\n";
    analyses->firstNodeName = db->GetFirstNodeName();
    analyses->Write(model);
    db->Write(model);
    // The 2e+08 and 0.0004 in this text repeat E and Iz, so a change to one must be made in the
    // other or theta no longer fits.
    model << "Material  Elastic  STEEL  2e+08  0.25\n"
             "Section  BCSection  S  STEEL  0  0.02  0.0004  0.00015  0.0002  0.001  0.001  0  0\n"
             "Element  BeamColumn  B  N1  N3  S\n";
    db->absoluteOutputNodes = {"N1", "N3"};                  // the twin is dropped
    db->relativeOutputRequests = {{"All", {{"N2", "N1"}}}};  // the engine takes the name as DOF word
    db->WriteNodeAbsOutput(model);
    db->WriteNodeRelOutput(model);
    model << "STOP\n";
    ASSERT_NE(model.str().find("DOF  N3 N2  N2 N2 N2 N2 0 \n"), std::string::npos) << model.str();

    const EngineRun run = EngineRun::Run(model.str());
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("Warning"), std::string::npos) << run.err;
    EXPECT_TRUE(run.HasResult(".NodeRelDisp"));
    Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, 3);
    ASSERT_EQ(reader.Steps(), 1);
    std::vector<double> record(Format::NodeRecord::kDoubles);
    // Node numbers, set by the block writer above, start at 1 and records at 0, so N3 is record 2.
    ASSERT_TRUE(reader.Read(0, twin->number - 1, record.data()));
    // 6 * 4 / (4 * 2.0e8 * 4.0e-4) = 7.5e-5.
    const double theta = M * L / (4 * E * Iz);
    EXPECT_NEAR(record[Format::NodeRecord::Response(0, 5)], theta, 1e-9 * theta);
    // The other five are tied to a fixed node, so exact zero is expected and not merely a small
    // number.
    for (int dof = 0; dof < 5; ++dof) EXPECT_EQ(record[Format::NodeRecord::Response(0, dof)], 0.0) << dof;
}

TEST_F(NodeBlockWriteTest, NumbersIgnoreACommaDecimalLocale)
{
    const CommaDecimalLocale comma;
    Node* n = Add(0.5F, 1234.5F, 0);
    n->dofFlags = {R, R, R, 0, 0, 0};
    n->lumpedMass = {2.25, 12345, 0, 0, 0, 0};
    n->springs = {{"Kux", 1500.5F}};
    n->AddNodalLoadByName("LL", {0, -1.5, 0, 0, 0, 0});
    analyses->firstNodeName = db->GetFirstNodeName();
    // Puts LL in use, so that the engine's own load line is checked under the comma locale too.
    Queue<OneStepNLSAnalysisCommand>("G1", {{"LL", 1.0F}});

    EXPECT_EQ(Block(), "Node  N1 0.5 1234.5 0\n"
                       "DOF  N1 -1 -1 -1 0 0 0 \n\n"
                       "Mass  N1 2.25 12345 0 0 0 0 \n"
                       "LoadPattern  NodalLoad  LL N1 0 -1.5 0 0 0 0 \n"
                       "GUI_LoadPattern  NodalLoad  LL N1 0 -1.5 0 0 0 0 \n"
                       "Spring  N1  1500.5  0  0  0  0  0  \n");
}

}  // namespace
