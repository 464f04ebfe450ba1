/*
 * Builds structural models through ModelGeneration, either from grid values or from lists of end
 * coordinates, and checks the nodes and members that result. The databases are singletons that
 * outlive a test, so the fixture empties them before and after each one. A test sets the grid
 * first, runs the generation, then reads the lists in ElementDB and NodeDB. Further tests check
 * that undoing a later edit leaves the generated model whole, and when generation is offered.
 */
#include "model/ModelGeneration.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/SectionFlyweightFactory.h"
#include "records/support/ProbeSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

class ModelGenerationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Reset();
        nodes->planeTolerance = nodes->duplicateTolerance = 0.001F;
    }
    void TearDown() override { Reset(); }
    void Reset()
    {
        // Members hold pointers to their nodes and section, so they are cleared before either.
        elements->Clear();
        nodes->Clear();
        grid->Reset();
        grid->currentInclinedPlane = nullptr;
        sections->Clear();
    }
    // Each coordinate list goes under the plane its values cut: an X value fixes a Y-Z plane, so x
    // is stored under ViewPlaneYZ. The assignment replaces the earlier grid as a whole.
    void SetGrid(std::vector<float> x, std::vector<float> y, std::vector<float> z)
    {
        grid->gridLines = {{ViewPlaneYZ, std::move(x)}, {ViewPlaneZX, std::move(y)}, {ViewPlaneXY, std::move(z)}};
    }
    // Start node first, then end node, compared as exact floats. A member drawn the other way
    // round therefore counts as different.
    static std::tuple<float, float, float, float, float, float> Ends(const LineElement& e)
    {
        return {e.nodeI->x, e.nodeI->y, e.nodeI->z, e.nodeJ->x, e.nodeJ->y, e.nodeJ->z};
    }
    static bool Fixed(const Node& n)
    {
        return n.dofFlags == std::vector<std::int32_t>(6, Node::kRestrained) && n.supportFlag == 1;
    }
    // Two checks, because two distinct nodes could still lie at the same point: the ends must be
    // different nodes and the distance between them positive.
    void ExpectNoMemberWithoutLength() const
    {
        for (const std::vector<LineElement*>* list : {&elements->columns, &elements->beams, &elements->braces})
            for (const LineElement* e : *list) {
                EXPECT_NE(e->nodeI, e->nodeJ) << e->name;
                EXPECT_GT(e->Length(), 0.0) << e->name;
            }
    }
    static bool Free(const Node& n) { return n.dofFlags == std::vector<std::int32_t>(6, Node::kFree); }

    RecordingUi ui;
    ElementDB* elements = ElementDB::Instance();
    NodeDB* nodes = NodeDB::Instance();
    GridDB* grid = GridDB::Instance();
    SectionFlyweightFactory* sections = SectionFlyweightFactory::Instance();
};

// Two X lines, two Z lines and two stories give 2 * 2 * 2 = 8 columns. A level above the base has
// 2 beams along X and 2 along Z, so two levels have 8, and the nodes number 2 * 2 * 3 = 12.
TEST_F(ModelGenerationTest, FrameOnTheTwoStoryGrid)
{
    SetGrid({0, 6}, {0, 3, 6}, {0, 4});
    ModelGeneration::QuickInitializeModel();

    ASSERT_EQ(elements->columns.size(), 8U);
    ASSERT_EQ(elements->beams.size(), 8U);
    EXPECT_TRUE(elements->braces.empty());
    ASSERT_EQ(nodes->primaryNodes.size(), 12U);
    EXPECT_TRUE(nodes->twinNodes.empty());
    EXPECT_EQ(nodes->nodeCount, 12);

    // First story, X line by X line, then the second story.
    using E = std::tuple<float, float, float, float, float, float>;
    const std::vector<E> columns{{0, 0, 0, 0, 3, 0}, {0, 0, 4, 0, 3, 4}, {6, 0, 0, 6, 3, 0}, {6, 0, 4, 6, 3, 4},
                                 {0, 3, 0, 0, 6, 0}, {0, 3, 4, 0, 6, 4}, {6, 3, 0, 6, 6, 0}, {6, 3, 4, 6, 6, 4}};
    // Level by level: along X, then along Z.
    const std::vector<E> beams{{0, 3, 0, 6, 3, 0}, {0, 3, 4, 6, 3, 4}, {0, 3, 0, 0, 3, 4}, {6, 3, 0, 6, 3, 4},
                               {0, 6, 0, 6, 6, 0}, {0, 6, 4, 6, 6, 4}, {0, 6, 0, 0, 6, 4}, {6, 6, 0, 6, 6, 4}};
    for (std::size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(Ends(*elements->columns[k]), columns[k]) << "column " << k;
        EXPECT_EQ(Ends(*elements->beams[k]), beams[k]) << "beam " << k;
    }
    for (const std::vector<LineElement*>* list : {&elements->columns, &elements->beams})
        for (const LineElement* e : *list) {
            EXPECT_EQ(e->kind, kBeamColumn) << e->name;
            EXPECT_EQ(e->section, nullptr) << e->name;
        }
    // The last of the sixteen members is E16, so columns and beams share one numbering.
    EXPECT_EQ(elements->columns.front()->name, "E1");
    EXPECT_EQ(elements->beams.back()->name, "E16");

    std::set<std::string> names;
    for (const Node* n : nodes->primaryNodes) {
        names.insert(n->name);
        if (n->y == 0.0F)
            EXPECT_TRUE(Fixed(*n)) << n->name;
        else
            EXPECT_TRUE(Free(*n)) << n->name;
    }
    EXPECT_EQ(names.size(), 12U);
    EXPECT_EQ(std::count_if(nodes->primaryNodes.begin(), nodes->primaryNodes.end(),
                            [](const Node* n) { return n->y == 0.0F; }),
              4);
    // Elements that meet share their nodes: a corner of the roof joins one column and two beams.
    const Node* roofCorner = elements->columns[4]->nodeJ;
    EXPECT_EQ(roofCorner->lineElements.size(), 3U);

    // The view plane stays at the base level.
    EXPECT_EQ(elements->GetViewPlaneType(), ViewPlaneZX);
    // Grid line numbers count from 1, so this is the level at Y = 0.
    EXPECT_EQ(elements->gridLineNumber, 1);
    EXPECT_TRUE(ui.messages.empty());
}

// The expected counts are worked out from the list sizes. With 4 X, 4 Y and 3 Z values there are 3
// stories, 4 * 3 * 3 = 36 columns, 3 * (3 * 3 + 4 * 2) = 51 beams and 4 * 3 * 4 = 48 nodes.
TEST_F(ModelGenerationTest, CountsOnOtherGrids)
{
    const struct {
        const char* what;
        std::vector<float> x, y, z;
    } table[] = {
        {"four by three bays, three stories", {0, 5, 10, 15}, {0, 4, 7, 10}, {0, 6, 12}},
        {"uneven spacing, one story", {-3, 0, 2.5F}, {1, 4.2F}, {0, 7, 7.5F, 20}},
        {"one X line and one Z line: a single column line", {2}, {0, 3, 6, 9}, {5}},
        {"one X line: beams along Z only", {0}, {0, 3}, {0, 4, 8}},
        {"one level: nothing to build", {0, 6}, {0}, {0, 4}},
        {"no level: nothing to build", {0, 6}, {}, {0, 4}},
        {"no X line: nothing to build", {}, {0, 3}, {0, 4}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // SetUp runs once for the whole table, so what the previous row built has to go here.
        Reset();
        SetGrid(row.x, row.y, row.z);
        ModelGeneration::QuickInitializeModel();
        ExpectNoMemberWithoutLength();
        const std::size_t nX = row.x.size(), nY = row.y.size(), nZ = row.z.size();
        // The size test comes before the subtraction: an unsigned 0 - 1 would wrap to a huge count
        // on the grid with no level.
        const std::size_t stories = nY < 2 || nX == 0 || nZ == 0 ? 0 : nY - 1;
        const std::size_t columns = nX * nZ * stories;
        // n lines have n - 1 bays between them; subtracting the bool keeps an empty list at 0.
        const std::size_t beams = stories * ((nX - (nX > 0)) * nZ + nX * (nZ - (nZ > 0)));
        EXPECT_EQ(elements->columns.size(), columns);
        EXPECT_EQ(elements->beams.size(), beams);
        EXPECT_TRUE(elements->braces.empty());
        EXPECT_EQ(nodes->primaryNodes.size(), stories == 0 ? 0 : nX * nZ * nY);
        std::size_t fixed = 0;
        for (const Node* n : nodes->primaryNodes) {
            if (Fixed(*n)) {
                ++fixed;
                // The supports sit at the first Y value, which is 1 and not 0 in the uneven row.
                EXPECT_EQ(n->y, row.y.front());
            } else {
                EXPECT_TRUE(Free(*n));
            }
        }
        EXPECT_EQ(fixed, stories == 0 ? 0 : nX * nZ);
        // Length equals the rise in Y only if both ends share X and Z, so columns must be
        // vertical.
        for (const LineElement* e : elements->columns) EXPECT_NEAR(e->Length(), e->nodeJ->y - e->nodeI->y, 1e-6);
        for (const LineElement* e : elements->beams) EXPECT_GT(e->Length(), 0.0);
    }
}

TEST_F(ModelGenerationTest, GridValueGivenTwiceMakesNoMemberWithoutLength)
{
    // The repeats leave two X values, two levels and two Z values. Taken as they stand, three
    // values each way would give 3 * 3 * 2 = 18 columns, half of them 0.0005 long.
    SetGrid({0, 6, 6}, {0, 3, 3.0005F}, {0, 0, 4});
    ModelGeneration::QuickInitializeModel();
    ExpectNoMemberWithoutLength();
    EXPECT_EQ(elements->columns.size(), 4U);
    EXPECT_EQ(elements->beams.size(), 4U);  // 2 along X, 2 along Z
    EXPECT_EQ(nodes->primaryNodes.size(), 8U);
}

TEST_F(ModelGenerationTest, FirstSectionGoesToEveryLineElement)
{
    auto* first = new ProbeSection("S1");
    ASSERT_TRUE(sections->Add(first));
    ASSERT_TRUE(sections->Add(new ProbeSection("S2")));
    SetGrid({0, 6, 12}, {0, 3}, {0, 4});
    ModelGeneration::QuickInitializeModel();
    ASSERT_EQ(elements->columns.size(), 6U);
    ASSERT_EQ(elements->beams.size(), 7U);
    for (const std::vector<LineElement*>* list : {&elements->columns, &elements->beams})
        for (const LineElement* e : *list) EXPECT_EQ(e->section, first) << e->name;
    EXPECT_TRUE(first->IsInUse());
}

TEST_F(ModelGenerationTest, GeneratedObjectsStayOutOfTheNextEditsSnapshot)
{
    SetGrid({0, 6}, {0, 3, 6}, {0, 4});
    ModelGeneration::QuickInitializeModel();

    // The next edit adds one node; its snapshot names that node alone, and undoing it leaves the
    // generated frame whole.
    elements->SetViewPlane(ViewPlaneZX, 2);
    Node* added = nodes->AddNodeAt(3, 3, 2);
    const std::unique_ptr<NodeDBMemento> nodeSnapshot = nodes->CreateMemento();
    EXPECT_EQ(nodeSnapshot->addedPrimary, std::vector<Node*>{added});
    nodes->RestoreMemento(nodeSnapshot.get());
    EXPECT_EQ(nodes->primaryNodes.size(), 12U);

    // No member was drawn after the generation, so the snapshot lists none and applying it must
    // take nothing away.
    const std::unique_ptr<ElementDBMemento> elementSnapshot = elements->CreateMemento();
    EXPECT_TRUE(elementSnapshot->columnsAdded.empty());
    EXPECT_TRUE(elementSnapshot->beamsAdded.empty());
    elements->SetMemento(elementSnapshot.get());
    EXPECT_EQ(elements->columns.size(), 8U);
    EXPECT_EQ(elements->beams.size(), 8U);
}

TEST_F(ModelGenerationTest, QuickGenerationNeedsAGridAndNoNode)
{
    grid->Clear();
    EXPECT_FALSE(ModelGeneration::CanQuickInitializeModel());  // no grid
    SetGrid({0, 6}, {0, 3}, {0, 4});
    EXPECT_TRUE(ModelGeneration::CanQuickInitializeModel());
    elements->SetViewPlane(ViewPlaneZX, 1);
    nodes->AddNodeAt(0, 0, 0);
    EXPECT_FALSE(ModelGeneration::CanQuickInitializeModel());
    EXPECT_TRUE(ui.questions.empty());

    // Answers are used up in order: no for the first question, yes for the second. The node added
    // above is still there, so ConfirmQuickInitializeModel reports the answer without repeating
    // the test in CanQuickInitializeModel.
    ui.answers = {false, true};
    EXPECT_FALSE(ModelGeneration::ConfirmQuickInitializeModel());
    EXPECT_TRUE(ModelGeneration::ConfirmQuickInitializeModel());
    ASSERT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(ui.questions[0].text, "Quickly Initialize Model?");
    EXPECT_EQ(ui.questions[0].caption, "Please note");
}

TEST_F(ModelGenerationTest, SegmentsBuildColumnsAndBeamsSharingNearbyEnds)
{
    SetGrid({0, 6}, {0, 3}, {0});
    const std::vector<ModelGeneration::Segment> columns{
        {0, 0, 0, 0, 3, 0},
        {6, 0, 0, 6, 3, 0},
        {1, 2, 3, 4, 5},          // not six values: passed over
        {6, 3, 0, 6.004F, 3, 0},  // both ends on one node: passed over
    };
    // The beam ends 0.005 from the column tops and shares their nodes.
    const std::vector<ModelGeneration::Segment> beams{{0.005F, 3, 0, 6, 3.005F, 0}};
    // Both ends fall on nodes the columns create, so the node count would not show a member built
    // from this; the empty brace list does.
    const std::vector<ModelGeneration::Segment> others{{0, 0, 0, 6, 3, 0}};
    ModelGeneration::BuildModelFromSegments(columns, beams, others);

    ASSERT_EQ(elements->columns.size(), 2U);
    ASSERT_EQ(elements->beams.size(), 1U);
    EXPECT_TRUE(elements->braces.empty());
    ASSERT_EQ(nodes->primaryNodes.size(), 4U);
    // These ends lie 0.005 apart, more than the 0.001 set as duplicateTolerance, so the segment
    // builder joins nodes over a longer distance than that.
    EXPECT_EQ(elements->beams[0]->nodeI, elements->columns[0]->nodeJ);
    EXPECT_EQ(elements->beams[0]->nodeJ, elements->columns[1]->nodeJ);
    std::vector<std::string> names;
    for (const Node* n : nodes->primaryNodes) names.push_back(n->name);
    EXPECT_EQ(names, (std::vector<std::string>{"N1", "N2", "N3", "N4"}));
    EXPECT_EQ(nodes->nodeCount, 4);
    for (const Node* n : nodes->primaryNodes) EXPECT_EQ(Fixed(*n), n->y == 0.0F) << n->name;
    for (const LineElement* e : elements->columns) EXPECT_EQ(e->kind, kBeamColumn);

    // Later nodes are numbered after the generated ones, and none is a change to undo.
    const std::unique_ptr<NodeDBMemento> snapshot = nodes->CreateMemento();
    EXPECT_TRUE(snapshot->addedPrimary.empty());
    elements->SetViewPlane(ViewPlaneZX, 2);
    EXPECT_EQ(nodes->AddNodeAt(3, 3, 0)->name, "N5");
}

// The two nodes drawn by hand take N1 and N2. The top of the column falls on N1 and reuses it, so
// its base is the one new node and becomes N3.
TEST_F(ModelGenerationTest, SegmentNodesAreNumberedAfterNodesAlreadyThere)
{
    SetGrid({0, 6}, {0, 3}, {0});
    elements->SetViewPlane(ViewPlaneZX, 2);
    nodes->AddNodeAt(6, 3, 0);
    nodes->AddNodeAt(9, 3, 0);
    ModelGeneration::BuildModelFromSegments({{6, 0, 0, 6, 3, 0}}, {}, {});
    std::set<std::string> names;
    for (const Node* n : nodes->primaryNodes) names.insert(n->name);
    EXPECT_EQ(names, (std::set<std::string>{"N1", "N2", "N3"}));
    ASSERT_EQ(elements->columns.size(), 1U);
    EXPECT_EQ(elements->columns[0]->nodeJ->name, "N1");
    EXPECT_EQ(nodes->nodeCount, 3);
}

}  // namespace
