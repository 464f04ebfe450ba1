/*
 * Checks a four-node panel: its links to nodes, groups and property sets, the points and
 * directions calculated for drawing, and the two text lines it writes. Constructing a panel
 * numbers it from a shared count, enters it in the list of each corner node and prepares its
 * diagonal markers; edge directions and in-plane points need calls of their own. Taking a panel
 * out of the model and destroying it are different steps: the first keeps what undo needs, the
 * second must leave no pointer behind. The panel count and the stores are shared by the whole
 * process, so the fixture clears them around each test.
 */
#include "model/PanelElement.h"
#include "model/EnergyGroup.h"
#include "model/ForceGroup.h"
#include "model/InclinedPlane.h"
#include "model/Node.h"
#include "model/support/RecordingUi.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Point3f = PanelElement::Point3f;
using Point2f = PanelElement::Point2f;

// Nodes owned by the fixture, the panel count at 0, the material and panel property-set stores
// empty.
class PanelElementTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStores(); }
    // Cleared afterwards too, so that a later test in the same process does not find sets or a
    // panel count from this one.
    void TearDown() override { ClearStores(); }

    static void ClearStores()
    {
        PanelElement::ResetCounter();
        PanelElementPropertiesFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    Node* MakeNode(float x, float y, float z)
    {
        // The number comes from the list's size before the insertion, so the first node is N1.
        // Holding each node by pointer keeps its address valid when the list grows, which the
        // panels rely on.
        nodes.push_back(std::make_unique<Node>(static_cast<std::int32_t>(nodes.size()) + 1, x, y, z));
        return nodes.back().get();
    }
    std::array<Node*, 4> MakeCorners(const std::array<Point3f, 4>& p)
    {
        // A braced list is evaluated from left to right, so the corners get their numbers in the
        // order given.
        return {MakeNode(p[0][0], p[0][1], p[0][2]), MakeNode(p[1][0], p[1][1], p[1][2]),
                MakeNode(p[2][0], p[2][1], p[2][2]), MakeNode(p[3][0], p[3][1], p[3][2])};
    }
    // The nodes stay with the fixture and outlive the returned panel. A second call makes four new
    // nodes, N5 to N8, even for the same points.
    std::unique_ptr<PanelElement> MakePanel(const std::array<Point3f, 4>& p, ViewPlaneType plane = ViewPlaneXY)
    {
        const std::array<Node*, 4> c = MakeCorners(p);
        return std::make_unique<PanelElement>(plane, c[0], c[1], c[2], c[3]);
    }
    static long CountOf(const std::vector<PanelElement*>& list, const PanelElement* item)
    {
        return std::count(list.begin(), list.end(), item);
    }
    static void ExpectNear3(const Point3f& actual, const Point3f& expected, const std::string& what)
    {
        for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-5) << what << " [" << k << "]";
    }
    static void ExpectNear2(const Point2f& actual, const Point2f& expected, const std::string& what)
    {
        for (std::size_t k = 0; k < 2; ++k) EXPECT_NEAR(actual[k], expected[k], 1e-5) << what << " [" << k << "]";
    }

    // A panel local to a test, or a member of a derived fixture, is destroyed before this list and
    // can still reach its nodes.
    std::vector<std::unique_ptr<Node>> nodes;
};

// The corners run around the outline, so the edges are 1-2, 2-3, 3-4 and 4-1, and the diagonals
// join 1 with 3 and 2 with 4.
const std::array<Point3f, 4> kUnitSquare = {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}};

TEST_F(PanelElementTest, ConstructionRegistersWithTheFourNodesAndNamesFromTheCount)
{
    const std::array<Node*, 4> c = MakeCorners(kUnitSquare);
    const ViewPlaneType plane = ViewPlaneZX;
    PanelElement first(plane, c[0], c[1], c[2], c[3]);
    // Two panels may share all their corners; each node then lists both in the order they were
    // built.
    PanelElement second(plane, c[0], c[1], c[2], c[3]);

    EXPECT_EQ(first.name, "P1");
    EXPECT_EQ(first.panelNumber, 1);
    EXPECT_EQ(first.number, 1);
    EXPECT_EQ(second.name, "P2");
    EXPECT_EQ(PanelElement::panelCount, 2);
    EXPECT_EQ(first.kind, kPanel);
    EXPECT_EQ(first.planeType, ViewPlaneZX);
    EXPECT_FALSE(first.outputResponse);
    EXPECT_EQ(first.properties, nullptr);
    EXPECT_EQ(first.forceGroup, nullptr);
    EXPECT_EQ(first.energyGroup, nullptr);
    EXPECT_EQ(first.hingeIndicator, 0.0F);
    EXPECT_EQ(first.nodes, c);
    for (Node* n : c) EXPECT_EQ(n->panelElements, (std::vector<PanelElement*>{&first, &second})) << n->name;
    // The diagonal markers are ready at once.
    ExpectNear3(first.diagonalMarkers[0], {0.1F, 0.1F, 0.0F}, "marker 1");
}

// All four corners have to be checked before the count is raised or a node is touched. Otherwise
// the refusal of a missing corner 4 would leave corners 1 to 3 listing a panel that does not
// exist, and the next name would skip a number.
TEST_F(PanelElementTest, NullCornerIsRefusedWithoutCountingOrRegistering)
{
    const std::array<Node*, 4> c = MakeCorners(kUnitSquare);
    for (std::size_t missing = 0; missing < 4; ++missing) {
        std::array<Node*, 4> given = c;
        given[missing] = nullptr;
        EXPECT_THROW(PanelElement(ViewPlaneXY, given[0], given[1], given[2], given[3]), MissingEndNode) << missing;
    }
    EXPECT_EQ(PanelElement::panelCount, 0);
    for (Node* n : c) EXPECT_TRUE(n->panelElements.empty()) << n->name;
    PanelElement panel(ViewPlaneXY, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(panel.name, "P1");
}

// The count becomes the highest number among names made of a capital P and digits only, whatever
// their order: P7 before P2 still gives P8 next, and P4x or p9 is not counted.
TEST_F(PanelElementTest, NamesAfterCountReset)
{
    struct Case {
        std::vector<std::string> names;
        const char* next;
    };
    const std::vector<Case> cases = {
        {{}, "P1"},
        {{"P2", "P7"}, "P8"},
        {{"P7", "P2"}, "P8"},
        {{"P3", "Pane", "P", "P4x", "p9", "J20", "E30"}, "P4"},
        {{"P5", "P4294967296"}, "P6"},  // too large for the count: passed over
        {{"P2147483647"}, nullptr},     // the last number: no panel can follow
    };
    const std::array<Node*, 4> c = MakeCorners(kUnitSquare);
    for (const Case& k : cases) {
        // A count left from earlier must be overwritten, not raised: with no names at all the next
        // panel is P1, not P100.
        PanelElement::panelCount = 99;
        PanelElement::SetCountFromNames(k.names);
        if (k.next == nullptr) {
            // 2147483647 is the largest 32-bit signed value, so one more would overflow. The
            // constructor throws before it enters the panel in a node.
            EXPECT_THROW(PanelElement(ViewPlaneXY, c[0], c[1], c[2], c[3]), std::overflow_error);
            for (Node* n : c) EXPECT_TRUE(n->panelElements.empty());
            continue;
        }
        // This panel is destroyed at the end of each pass, which is why the nodes are expected to
        // list nothing in the overflow case.
        PanelElement panel(ViewPlaneXY, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(panel.name, k.next) << ::testing::PrintToString(k.names);
    }
}

TEST_F(PanelElementTest, UnitSquareMarkersCentroidAndDirections)
{
    auto panel = MakePanel(kUnitSquare);
    // Unlike the markers, the directions are not ready after construction and need this call.
    panel->ComputeEdgeDirections();

    // A marker lies a tenth of the diagonal in from its corner: from (0, 0) towards (1, 1) gives
    // (0.1, 0.1), and from (1, 0) towards (0, 1) gives (0.9, 0.1).
    ExpectNear3(panel->diagonalMarkers[0], {0.1F, 0.1F, 0.0F}, "marker 1");
    ExpectNear3(panel->diagonalMarkers[1], {0.9F, 0.1F, 0.0F}, "marker 2");
    ExpectNear3(panel->diagonalMarkers[2], {0.9F, 0.9F, 0.0F}, "marker 3");
    ExpectNear3(panel->diagonalMarkers[3], {0.1F, 0.9F, 0.0F}, "marker 4");
    ExpectNear3(panel->centroid, {0.5F, 0.5F, 0.0F}, "centroid");
    ExpectNear3(panel->edgeDirections[0], {0, -1, 0}, "edge 1-2");
    ExpectNear3(panel->edgeDirections[1], {1, 0, 0}, "edge 2-3");
    ExpectNear3(panel->edgeDirections[2], {0, 1, 0}, "edge 3-4");
    ExpectNear3(panel->edgeDirections[3], {-1, 0, 0}, "edge 4-1");
    // A corner direction is the sum of the directions of the two edges that meet there and is not
    // scaled to length 1: (-1, 0) of edge 4-1 plus (0, -1) of edge 1-2 gives (-1, -1).
    ExpectNear3(panel->cornerDirections[0], {-1, -1, 0}, "corner 1");
    ExpectNear3(panel->cornerDirections[1], {1, -1, 0}, "corner 2");
    ExpectNear3(panel->cornerDirections[2], {1, 1, 0}, "corner 3");
    ExpectNear3(panel->cornerDirections[3], {-1, 1, 0}, "corner 4");
}

TEST_F(PanelElementTest, SkewQuadMarkersCentroidAndDirections)
{
    // Corners (0,0), (4,0), (4,4), (0,2) in the X-Y plane at Z = 3. The centroid is (2, 1.5);
    // the middle of edge 2-3 is (4, 2), 2 along X and 0.5 along Y from it: the direction is
    // (4, 1) / sqrt(17).
    auto panel = MakePanel({{{0, 0, 3}, {4, 0, 3}, {4, 4, 3}, {0, 2, 3}}});
    panel->ComputeEdgeDirections();
    const float a = 4.0F / std::sqrt(17.0F);
    const float b = 1.0F / std::sqrt(17.0F);

    ExpectNear3(panel->diagonalMarkers[0], {0.4F, 0.4F, 3.0F}, "marker 1");
    // From (4, 0) a tenth of the way to (0, 2) is (4 - 0.4, 0 + 0.2).
    ExpectNear3(panel->diagonalMarkers[1], {3.6F, 0.2F, 3.0F}, "marker 2");
    ExpectNear3(panel->diagonalMarkers[2], {3.6F, 3.6F, 3.0F}, "marker 3");
    ExpectNear3(panel->diagonalMarkers[3], {0.4F, 1.8F, 3.0F}, "marker 4");
    ExpectNear3(panel->centroid, {2.0F, 1.5F, 3.0F}, "centroid");
    ExpectNear3(panel->edgeDirections[0], {0, -1, 0}, "edge 1-2");
    // The direction runs from the centroid to the middle of the edge and is not the edge's normal:
    // edge 2-3 is upright, so a normal would have no Y part. The unit square cannot show this
    // difference.
    ExpectNear3(panel->edgeDirections[1], {a, b, 0}, "edge 2-3");
    ExpectNear3(panel->edgeDirections[2], {0, 1, 0}, "edge 3-4");
    ExpectNear3(panel->edgeDirections[3], {-a, -b, 0}, "edge 4-1");
    ExpectNear3(panel->cornerDirections[0], {-a, -1 - b, 0}, "corner 1");
    ExpectNear3(panel->cornerDirections[1], {a, b - 1, 0}, "corner 2");
    ExpectNear3(panel->cornerDirections[2], {a, 1 + b, 0}, "corner 3");
    ExpectNear3(panel->cornerDirections[3], {-a, 1 - b, 0}, "corner 4");
}

TEST_F(PanelElementTest, DegenerateEdgeGetsNoDirectionInsteadOfNaN)
{
    // All four corners at one point: every edge middle is the centroid.
    auto panel = MakePanel({{{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}}});
    // The vector from the centroid to each edge middle has length 0 here, and scaling it to length
    // 1 would divide by 0. A zero direction is expected instead, and the corner sums stay 0 with
    // it.
    panel->ComputeEdgeDirections();
    for (const Point3f& d : panel->edgeDirections) ExpectNear3(d, {0, 0, 0}, "edge");
    for (const Point3f& d : panel->cornerDirections) ExpectNear3(d, {0, 0, 0}, "corner");
}

// The height is the absolute difference in Y between the middles of edges 1-2 and 3-4. If that is
// below 1e-6, edges 2-3 and 4-1 are used: heights 0, 3, 3, 0 put the first pair both at 1.5, and
// the second pair at 3 and 0 gives 3.
TEST_F(PanelElementTest, HeightFromTheMiddlesOfOppositeEdges)
{
    struct Case {
        std::array<float, 4> heights;
        float expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 3, 3}, 3.0F},  // nodes 1 and 2 low
        {{3, 3, 0, 0}, 3.0F},
        {{0, 3, 3, 0}, 3.0F},                    // edges 1-2 and 3-4 at one height: the other pair
        {{2, 2, 2, 2}, 0.0F},                    // a level panel
        {{0, 1, 3, 4}, 3.0F},                    // middles at 0.5 and 3.5
        {{0, 0, 0.0000005F, 0.0000005F}, 0.0F},  // below 1e-6: the other pair, also level
    };
    for (const Case& c : cases) {
        auto panel =
            MakePanel({{{0, c.heights[0], 0}, {4, c.heights[1], 0}, {4, c.heights[2], 0}, {0, c.heights[3], 0}}});
        EXPECT_FLOAT_EQ(panel->GetHeight(), c.expected) << ::testing::PrintToString(c.heights);
    }
}

// The values of a row are applied one after another to the same panel. A positive value leaves the
// indicator alone, 0 or -0.2 turns 0.3 into 0.01, and -1 turns it into 0. An indicator that is 0
// at the start is not raised by a value of 0.
TEST_F(PanelElementTest, HingeFlagSteps)
{
    struct Case {
        float indicator;
        std::vector<float> values;
        float expected;
    };
    const std::vector<Case> cases = {
        {0.0F, {0.5F, 0.0F}, 0.0F},        {0.3F, {0.5F}, 0.3F},   {0.3F, {0.5F, 0.0F}, 0.01F},
        {0.3F, {0.5F, 0.0F, -1.0F}, 0.0F}, {0.3F, {-0.2F}, 0.01F}, {0.3F, {-1.0F}, 0.0F},
    };
    auto panel = MakePanel(kUnitSquare);
    for (const Case& c : cases) {
        panel->hingeIndicator = c.indicator;
        for (float v : c.values) panel->UpdateHingeFlag(&v);
        EXPECT_EQ(panel->hingeIndicator, c.expected) << c.indicator << " then " << ::testing::PrintToString(c.values);
    }
    panel->hingeIndicator = 0.3F;
    // Without a value there is no new state, so the indicator has to stay as it is.
    panel->UpdateHingeFlag(nullptr);
    EXPECT_EQ(panel->hingeIndicator, 0.3F);
}

TEST_F(PanelElementTest, AttachingTwiceListsThePanelOnceAndDetachingTakesItOut)
{
    auto panel = MakePanel(kUnitSquare);
    // The constructor has attached the panel already, so these two calls are the second and third.
    // The node lists must still hold it once.
    panel->AttachToNodes();
    panel->AttachToNodes();
    for (Node* n : panel->nodes) EXPECT_EQ(CountOf(n->panelElements, panel.get()), 1) << n->name;

    // Detaching clears the nodes' lists only; the panel goes on holding its four corners, which is
    // what lets it be attached again later.
    panel->DetachFromNodes();
    for (Node* n : panel->nodes) EXPECT_TRUE(n->panelElements.empty()) << n->name;
    for (Node* n : panel->nodes) EXPECT_TRUE(n->IsFree()) << n->name;
}

// A node takes over a corner only if it stands at exactly that corner's position and its name
// differs from the corner's. A distance of 0.001 is already another place.
TEST_F(PanelElementTest, ReplaceNodeTakesTheCornerAtTheSamePosition)
{
    auto panel = MakePanel(kUnitSquare);
    const std::array<Node*, 4> before = panel->nodes;

    // Same name as corner 2 (N2), other position: nothing.
    Node sameName(2, 5.0F, 5.0F, 5.0F);
    panel->ReplaceNode(&sameName);
    // Same name as a corner, even at that corner's position: nothing.
    Node sameNameSamePlace(3, 1.0F, 1.0F, 0.0F);
    panel->ReplaceNode(&sameNameSamePlace);
    // No corner at its position: nothing.
    Node elsewhere(20, 1.0F, 1.0F, 0.001F);
    panel->ReplaceNode(&elsewhere);
    panel->ReplaceNode(nullptr);
    EXPECT_EQ(panel->nodes, before);
    EXPECT_TRUE(sameName.panelElements.empty());
    EXPECT_TRUE(sameNameSamePlace.panelElements.empty());
    EXPECT_TRUE(elsewhere.panelElements.empty());

    // A new node exactly at corner 3.
    Node replacement(30, 1.0F, 1.0F, 0.0F);
    panel->ReplaceNode(&replacement);
    // Only the matching corner changes hands: the new node gains the panel, the old one loses it,
    // and the others keep their single entry.
    EXPECT_EQ(panel->nodes, (std::array<Node*, 4>{before[0], before[1], &replacement, before[3]}));
    EXPECT_EQ(replacement.panelElements, std::vector<PanelElement*>{panel.get()});
    EXPECT_TRUE(before[2]->panelElements.empty());
    EXPECT_EQ(before[0]->panelElements, std::vector<PanelElement*>{panel.get()});
    // The replacement node is declared after the panel and so is destroyed before it; detaching
    // first takes the panel off that node's list.
    panel->DetachFromNodes();
}

// The panel and its group point to each other, so a change of group has to take the panel off the
// old list and put it on the new one. Setting the same group twice must not list it twice.
TEST_F(PanelElementTest, GroupsAreReplacedAndListedOnce)
{
    ForceGroup force1("FG1");
    ForceGroup force2("FG2");
    EnergyGroup energy("EG1");
    auto panel = MakePanel(kUnitSquare);

    panel->SetForceGroup(&force1);
    panel->SetForceGroup(&force1);
    panel->SetEnergyGroup(&energy);
    panel->SetEnergyGroup(&energy);
    EXPECT_EQ(force1.panelElements, std::vector<PanelElement*>{panel.get()});
    EXPECT_EQ(energy.panelElements, std::vector<PanelElement*>{panel.get()});

    panel->SetForceGroup(&force2);
    EXPECT_TRUE(force1.panelElements.empty());
    EXPECT_EQ(force2.panelElements, std::vector<PanelElement*>{panel.get()});
    EXPECT_EQ(panel->forceGroup, &force2);

    // Setting null has the same effect as the clear method used for the energy group below.
    panel->SetForceGroup(nullptr);
    panel->ClearEnergyGroup();
    EXPECT_TRUE(force2.panelElements.empty());
    EXPECT_TRUE(energy.panelElements.empty());
    EXPECT_EQ(panel->forceGroup, nullptr);
    EXPECT_EQ(panel->energyGroup, nullptr);
    // An energy group keeps a list for each kind of element, and a panel must not turn up among
    // joints or lines.
    EXPECT_TRUE(energy.jointElements.empty());
    EXPECT_TRUE(energy.lineElements.empty());
}

TEST_F(PanelElementTest, PropertySetIsReplacedAndListsThePanelOnce)
{
    RecordingUi ui;
    PanelElementPropertiesFactory* store = PanelElementPropertiesFactory::Instance();
    // The sets are made with new and handed to the store, unlike the local sets of the write
    // tests, because the store's refusal to remove a set in use is part of what is checked.
    auto* first = new PanelElementProperties("PS1");
    auto* second = new PanelElementProperties("PS2");
    ASSERT_TRUE(store->Add(first));
    ASSERT_TRUE(store->Add(second));
    auto panel = MakePanel(kUnitSquare);
    using Users = std::list<PanelElement*>;

    panel->SetPanelElementProperties(first);
    panel->SetPanelElementProperties(first);
    EXPECT_EQ(first->Elements(), Users{panel.get()});
    // The set's own list of users decides whether it may be removed: while a panel is on it, the
    // store returns false and reports through the UI.
    EXPECT_FALSE(store->Remove(first));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"This properties has been assigned to some elements!"});

    // A second set leaves the panel with the second set only, so the first can then be removed.
    panel->SetPanelElementProperties(second);
    EXPECT_EQ(panel->properties, second);
    EXPECT_EQ(second->Elements(), Users{panel.get()});
    EXPECT_TRUE(store->Remove(first));
    EXPECT_FALSE(store->Remove(second));

    panel->ClearPanelElementProperties();
    EXPECT_EQ(panel->properties, nullptr);
    EXPECT_FALSE(second->IsInUse());
    panel->SetPanelElementProperties(second);
    panel->SetPanelElementProperties(nullptr);
    EXPECT_FALSE(second->IsInUse());
    EXPECT_TRUE(store->Remove(second));
    // One message for each refusal, that of the first set and that of the second; the successful
    // removals report nothing.
    EXPECT_EQ(ui.messages.size(), 2U);
}

TEST_F(PanelElementTest, DeletedPanelReleasesItsSetAndTakesItBackOnUndo)
{
    RecordingUi ui;
    PanelElementPropertiesFactory* store = PanelElementPropertiesFactory::Instance();
    auto* set = new PanelElementProperties("PS");
    ASSERT_TRUE(store->Add(set));
    auto panel = MakePanel(kUnitSquare);
    panel->SetPanelElementProperties(set);

    // Deletion from the element store: the set is no longer in use, the panel keeps it.
    panel->DetachFromNodes();
    // Releasing is one-sided: the set forgets the panel, so it no longer counts as in use, but the
    // panel remembers the set. Without that pointer undo would bring the panel back without its
    // properties.
    panel->ReleaseAll();
    EXPECT_FALSE(set->IsInUse());
    EXPECT_EQ(panel->properties, set);

    // Undo puts the panel back on its nodes and in the set's list, once.
    panel->AttachToNodes();
    // A repeated attach must not list the panel twice in the set, or one release could leave an
    // entry behind and block the removal.
    panel->AttachToNodes();
    EXPECT_EQ(set->Elements(), std::list<PanelElement*>{panel.get()});
    EXPECT_FALSE(store->Remove(set));

    panel->DetachFromNodes();
    panel->ReleaseAll();
    EXPECT_TRUE(store->Remove(set));
    EXPECT_EQ(ui.messages, std::vector<std::string>{"This properties has been assigned to some elements!"});
}

// Either side may go first. A destroyed panel leaves the set's list, and a destroyed set empties
// the pointer of the panels still using it; otherwise the survivor would later reach into freed
// memory.
TEST_F(PanelElementTest, DestroyedPanelAndDestroyedSetLeaveNoPointerToEachOther)
{
    auto panel = MakePanel(kUnitSquare);
    auto other = MakePanel(kUnitSquare);
    {
        PanelElementProperties set("PS");
        panel->SetPanelElementProperties(&set);
        other->SetPanelElementProperties(&set);
        // The second panel stays on the same set to show that only the entry of the destroyed one
        // is taken out.
        panel.reset();
        EXPECT_EQ(set.Elements(), std::list<PanelElement*>{other.get()});
    }
    EXPECT_EQ(other->properties, nullptr);
}

TEST_F(PanelElementTest, DeletedFromTheStoreKeepsGroupsDestroyedLeavesNoPointer)
{
    ForceGroup force("FG");
    EnergyGroup energy("EG");
    auto panel = MakePanel(kUnitSquare);
    // Built on the corners of the first panel, so that each list holds two entries and must lose
    // the right one.
    auto other =
        std::make_unique<PanelElement>(ViewPlaneXY, panel->nodes[0], panel->nodes[1], panel->nodes[2], panel->nodes[3]);
    // Copied, because the corners are looked at again after the panel that holds them is gone.
    const std::array<Node*, 4> corners = panel->nodes;
    panel->SetForceGroup(&force);
    panel->SetEnergyGroup(&energy);
    other->SetEnergyGroup(&energy);

    // Deleting from the element store detaches the nodes; the groups stay for undo.
    panel->DetachFromNodes();
    panel->ReleaseAll();
    // Releasing leaves the force and energy groups in place on both sides, unlike the property
    // set. They are given up only when the panel itself is destroyed.
    EXPECT_EQ(force.panelElements, std::vector<PanelElement*>{panel.get()});
    EXPECT_EQ(panel->energyGroup, &energy);

    panel.reset();
    EXPECT_TRUE(force.panelElements.empty());
    EXPECT_EQ(energy.panelElements, std::vector<PanelElement*>{other.get()});
    for (Node* n : corners) EXPECT_EQ(n->panelElements, std::vector<PanelElement*>{other.get()}) << n->name;

    other.reset();
    EXPECT_TRUE(energy.panelElements.empty());
    for (Node* n : corners) EXPECT_TRUE(n->panelElements.empty()) << n->name;
}

// The two lines of one panel on nodes N1 to N4.
class PanelElementWriteTest : public PanelElementTest {
protected:
    void SetUp() override
    {
        // The base has to run first: it resets the count, and the expected lines rely on the name
        // P1.
        PanelElementTest::SetUp();
        panel = MakePanel(kUnitSquare);
    }
    void TearDown() override
    {
        // The panel goes before the base clears the stores, while its nodes and groups still
        // exist.
        panel.reset();
        PanelElementTest::TearDown();
    }
    std::string Written()
    {
        std::ostringstream out;
        // Write must return the stream it was given, so that calls can be chained.
        EXPECT_EQ(&panel->Write(out), &out);
        return out.str();
    }

    ElasticFlyweight brick{"Brick", 50000, 0.2};
    ForceGroup force{"FG"};
    EnergyGroup energy{"EG"};
    std::unique_ptr<PanelElement> panel;
};

TEST_F(PanelElementWriteTest, WithoutPropertySetPlaceholders)
{
    // A missing material, thickness or property set becomes a word that starts with an exclamation
    // mark, and a missing group becomes 0. This way each line keeps its number of fields. The
    // double spaces are part of the comparison.
    EXPECT_EQ(Written(), "Element  Panel  P1 N1 N2 N3 N4 !MATERIAL  !THICKNESS  0 0  0  \n"
                         "GUI_Element  Panel  P1 N1 N2 N3 N4 !PEP  0 0  0  \n");
}

TEST_F(PanelElementWriteTest, SetWithoutMaterialWritesTheMaterialPlaceholderAndThickness)
{
    PanelElementProperties set("Wall");
    set.thickness = 0.2F;
    panel->SetPanelElementProperties(&set);
    panel->SetForceGroup(&force);
    // A set without a material gives its thickness all the same. The second line names the set
    // itself in place of the material and thickness.
    EXPECT_EQ(Written(), "Element  Panel  P1 N1 N2 N3 N4 !MATERIAL  0.2  0 0  FG  \n"
                         "GUI_Element  Panel  P1 N1 N2 N3 N4 Wall  0 0  FG  \n");
}

TEST_F(PanelElementWriteTest, FullPanelLinesInAnyLocale)
{
    PanelElementProperties set("Wall");
    set.SetMaterial(&brick);
    set.thickness = 0.15F;
    panel->SetPanelElementProperties(&set);
    panel->SetForceGroup(&force);
    panel->SetEnergyGroup(&energy);
    panel->outputResponse = true;
    const std::string expected = "Element  Panel  P1 N1 N2 N3 N4 Brick 0.15  1 EG  FG  \n"
                                 "GUI_Element  Panel  P1 N1 N2 N3 N4 Wall  1 EG  FG  \n";
    EXPECT_EQ(Written(), expected);
    // From here to the end of the test the locale writes a decimal comma. The thickness must still
    // come out as 0.15, since 0,15 would be a different token in the file.
    const CommaDecimalLocale comma;
    EXPECT_EQ(Written(), expected);

    // The engine's panel tokens: 2 name, 3 to 6 nodes, 7 material, 8 thickness, 9 output flag,
    // 10 energy group, 11 force group.
    std::istringstream in(expected.substr(0, expected.find('\n')));
    std::vector<std::string> tokens;
    // Reading by whitespace ignores how many spaces stand between the fields, so this checks their
    // order and count alone. The tokens are counted from 0.
    for (std::string t; in >> t;) tokens.push_back(t);
    EXPECT_EQ(tokens, (std::vector<std::string>{"Element", "Panel", "P1", "N1", "N2", "N3", "N4", "Brick", "0.15", "1",
                                                "EG", "FG"}));
}

// The plane x = y, framed with origin (0, 0, 0), u along +Z and v along (1, 1, 0) / sqrt(2):
// a point (x, x, z) has the in-plane coordinates (z, sqrt(2) x).
class PanelElementInclinedTest : public PanelElementTest {
protected:
    void SetUp() override
    {
        PanelElementTest::SetUp();
        plane.origin = {0.0F, 0.0F, 0.0F};
        plane.uAxis = {0.0F, 0.0F, 1.0F};
        plane.vAxis = {s, s, 0.0F};
        panel = MakePanel({{{0, 0, 0}, {0, 0, 4}, {2, 2, 4}, {2, 2, 0}}}, ViewPlaneInclined);
        // The call takes the axis of v first and that of u second. The wrong order would give each
        // node its u and v exchanged, and the in-plane markers with them.
        for (Node* n : panel->nodes) n->ComputePlaneCoordinates(plane.origin, plane.vAxis, plane.uAxis);
    }
    const float s = static_cast<float>(1.0 / std::sqrt(2.0));
    const float r2 = static_cast<float>(std::sqrt(2.0));
    // The coefficients 1, -1, 0, 0 describe x - y = 0. The frame is not taken from them but set by
    // hand in SetUp, so that the expected values can be worked out.
    InclinedPlane plane{"I1", 1.0F, -1.0F, 0.0F, 0.0F};
    std::unique_ptr<PanelElement> panel;
};

TEST_F(PanelElementInclinedTest, DrawingPointsFromTheNodesInPlaneCoordinates)
{
    // Works on the u and v stored in the nodes, which SetUp has calculated. The first marker is a
    // tenth of the diagonal from (0, 0) to (4, 2 sqrt 2).
    panel->UpdateInclinedDrawingPoints();
    // In-plane corners (0, 0), (4, 0), (4, 2 sqrt 2), (0, 2 sqrt 2).
    ExpectNear2(panel->planeDiagonalMarkers[0], {0.4F, 0.2F * r2}, "marker 1");
    ExpectNear2(panel->planeDiagonalMarkers[1], {3.6F, 0.2F * r2}, "marker 2");
    ExpectNear2(panel->planeDiagonalMarkers[2], {3.6F, 1.8F * r2}, "marker 3");
    ExpectNear2(panel->planeDiagonalMarkers[3], {0.4F, 1.8F * r2}, "marker 4");
}

TEST_F(PanelElementInclinedTest, CentreProjectedOnThePlane)
{
    panel->SetCentroid(1.0F, 1.0F, 2.0F);
    panel->UpdateInclinedCentre(plane);
    // For (1, 1, 2), u is the Z value 2 and v is (1 + 1) / sqrt 2 = sqrt 2.
    ExpectNear2(panel->planeCentroid, {2.0F, r2}, "centre");

    // Another frame: origin moved to (1, 1, 1).
    panel->ProjectCentroid({1.0F, 1.0F, 1.0F}, plane.uAxis, plane.vAxis);
    // From the moved origin the centre is at (0, 0, 1), which leaves 1 along u and nothing along
    // v. The same stored centroid is used again, so projecting must not change it.
    ExpectNear2(panel->planeCentroid, {1.0F, 0.0F}, "centre, moved origin");
}

TEST_F(PanelElementInclinedTest, CornersProjectedFromTheDisplayPositions)
{
    // Corner 2 shown displaced by 0.5 along Z and corner 3 by 1 along X and Y.
    panel->nodes[1]->displayZ += 0.5F;
    panel->nodes[2]->displayX += 1.0F;
    panel->nodes[2]->displayY += 1.0F;
    // The corners follow the display positions, not the real ones. Corner 2 is shown at Z = 4.5,
    // which gives u = 4.5, and corner 3 at (3, 3, 4), which gives v = 6 / sqrt 2 = 3 sqrt 2; the
    // corners that were not moved keep their plain projection.
    panel->ProjectCorners(plane.origin, plane.uAxis, plane.vAxis);
    ExpectNear2(panel->planeCorners[0], {0.0F, 0.0F}, "corner 1");
    ExpectNear2(panel->planeCorners[1], {4.5F, 0.0F}, "corner 2");
    ExpectNear2(panel->planeCorners[2], {4.0F, 3.0F * r2}, "corner 3");
    ExpectNear2(panel->planeCorners[3], {0.0F, 2.0F * r2}, "corner 4");
}

}  // namespace
