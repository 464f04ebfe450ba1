/*
 * Tests how a line element keeps its links with nodes, groups and load cases consistent while it
 * is created, reordered, converted, detached and destroyed, and checks its member type and local
 * axes. Elements drawn by coordinates get their nodes from the NodeDB singleton, while others are
 * given two nodes outside that store. Most link checks look from both sides: the element's pointer
 * and the other object's lineElements list. The stores and the element counters are shared by the
 * whole process, so they are reset before each test, and elements have to go before the objects
 * they are registered with.
 */
#include "model/LineElement.h"
#include "model/CompositeElementLoad.h"
#include "model/EnergyGpDB.h"
#include "model/EnergyGroup.h"
#include "model/ForceGpDB.h"
#include "model/ForceGroup.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/PointElementLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fresh model on the X-Y plane at Z = 0 with the line-element counters at 0.
class LineElementTest : public ::testing::Test {
protected:
    // Everything reset here is global state that outlives a test. The grid lines come first
    // because the view plane is chosen from them by a position counted from 1: position 1 of the
    // X-Y levels {0, 5} is Z = 0. Clearing the counters makes the first element of a test E1.
    void SetUp() override
    {
        GridDB* grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines = {{ViewPlaneYZ, {0, 4, 8}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 5}}};
        grid->currentInclinedPlane = nullptr;
        db = NodeDB::Instance();
        db->Clear();
        // Points closer than this count as one node; the inclined-plane test relies on it with an
        // offset of 0.0004.
        db->planeTolerance = db->duplicateTolerance = 0.001F;
        db->SetViewPlane(ViewPlaneXY, 1);
        LineElement::ResetCounters();
    }
    // Elements go first because their destructors take them out of their nodes' lists, so those
    // nodes must still exist, both the fixture's own and the ones in the store.
    void TearDown() override
    {
        elements.clear();
        nodes.clear();
        db->Clear();
    }
    // Draws an element through the coordinate constructor, which finds or creates its end nodes in
    // the node store, so two calls that share a point share a node. The fixture owns the element;
    // the returned pointer stays valid until the element is removed from the vector, even when the
    // vector grows.
    LineElement* Make(float x1, float y1, float z1, float x2, float y2, float z2, ElementType k = kBeamColumn)
    {
        elements.push_back(std::make_unique<LineElement>(k, x1, y1, z1, x2, y2, z2));
        return elements.back().get();
    }
    // An element on two nodes of its own (off the view plane), kept by the fixture.
    LineElement* MakeFree(const std::array<float, 3>& a, const std::array<float, 3>& b, ElementType k = kBeamColumn)
    {
        // Numbers run on from 1 across calls, since the size is read before the node is added: the
        // first element gets nodes 1 and 2, the second 3 and 4. These nodes are not added to the
        // node store.
        nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, a[0], a[1], a[2]));
        Node* i = nodes.back().get();
        nodes.push_back(std::make_unique<Node>(static_cast<int>(nodes.size()) + 1, b[0], b[1], b[2]));
        Node* j = nodes.back().get();
        elements.push_back(std::make_unique<LineElement>(k, i, j));
        return elements.back().get();
    }
    // Counts entries instead of testing for presence, so that a node holding the same element
    // twice fails a check for exactly 1.
    static size_t CountOf(const std::vector<LineElement*>& list, const LineElement* e)
    {
        return static_cast<size_t>(std::count(list.begin(), list.end(), e));
    }
    NodeDB* db = nullptr;
    std::vector<std::unique_ptr<Node>> nodes;
    // Declared after the nodes, so that even without TearDown the elements would be destroyed
    // first.
    std::vector<std::unique_ptr<LineElement>> elements;
};

// The cases bracket the tolerance: differences up to 0.009 count as zero and 0.02 does not. So
// (0.005, 3, 0.009) is still a column, while (0.02, 3, 0) is a brace. When every difference is
// tiny, as in (0.005, 0.005, 0), the answer is BEAM, so the test for a level member takes
// precedence over the one for a column.
TEST_F(LineElementTest, MemberTypeFollowsTheCoordinateDifferences)
{
    struct Case {
        float x2, y2, z2;
        const char* type;
    };
    const Case cases[] = {
        {6, 0.005F, 0, "BEAM"},      {0.005F, 3, 0.009F, "COLUMN"}, {0.02F, 3, 0, "BRACE"},
        {0.005F, 0.005F, 0, "BEAM"}, {0, 3, 0.02F, "BRACE"},        {0, -3, 0, "COLUMN"},
    };
    for (const Case& c : cases) {
        LineElement* e = MakeFree({0, 0, 0}, {c.x2, c.y2, c.z2});
        EXPECT_EQ(e->GetMemberType(), c.type) << c.x2 << " " << c.y2 << " " << c.z2;
    }
}

// The beam along Z shows why X needs a tolerance: its ends have X 1 and 1.005, which would keep
// the order if compared exactly, but they count as equal, so Z decides and 5 against 2 swaps them.
// In the beam from (6, 0, 0) to (0, 0, 1) X differs clearly and wins, although Z alone would keep
// the order.
TEST_F(LineElementTest, OrderNodesPutsTheLowerOrSmallerEndFirst)
{
    struct Case {
        float a[3], b[3];
        bool swapped;
    };
    const Case cases[] = {
        {{0, 3, 0}, {0, 0, 0}, true},                                      // column drawn downwards
        {{0, 0, 0}, {0, 3, 0}, false},                                     // column drawn upwards
        {{1, 0, 5}, {1.005F, 0, 2}, true},                                 // beam along Z: by Z
        {{1, 0, 2}, {1.005F, 0, 5}, false}, {{6, 0, 0}, {0, 0, 1}, true},  // beam along X: by X
        {{4, 3, 0}, {0, 0, 0}, true},                                      // brace: by X
    };
    for (const Case& c : cases) {
        LineElement* e = MakeFree({c.a[0], c.a[1], c.a[2]}, {c.b[0], c.b[1], c.b[2]});
        // Taken before the call, since afterwards the element can no longer tell which end was
        // which.
        Node* first = e->nodeI;
        Node* second = e->nodeJ;
        e->OrderNodes();
        EXPECT_EQ(e->nodeI, c.swapped ? second : first);
        EXPECT_EQ(e->nodeJ, c.swapped ? first : second);
        // Registrations stay with both nodes.
        EXPECT_EQ(CountOf(first->lineElements, e), 1U);
        EXPECT_EQ(CountOf(second->lineElements, e), 1U);
    }
}

// The roll angle is in degrees and turns y and z about the member's own x. For a beam along +X, 90
// moves y from (0, 1, 0) to (0, 0, 1) and z to (0, -1, 0). A vertical member has no upward
// direction left for y, so its expected axes fix the convention: drawn upwards, y is -X, and drawn
// downwards, +X, with z staying +Z in both.
TEST_F(LineElementTest, LocalAxesOfMembersAlongEachAxisAndRolled)
{
    using V = LineElement::Vector3;
    struct Case {
        double angle, dx, dy, dz;
        V x, y, z;
    };
    const Case cases[] = {
        {0, 5, 0, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {90, 5, 0, 0, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {0, 0, 3, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {0, 0, -3, 0, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {0, 0, 0, 4, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {180, 0, 0, 4, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}},
        {0, -2, 0, 0, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
        // A brace rising at 3:4 in the X-Y plane: y perpendicular to x in that plane, z = +Z.
        {0, 4, 3, 0, {0.8, 0.6, 0}, {-0.6, 0.8, 0}, {0, 0, 1}},
        {-90, 4, 3, 0, {0.8, 0.6, 0}, {0, 0, -1}, {-0.6, 0.8, 0}},
    };
    for (const Case& c : cases) {
        // The length is passed in along with the differences. For (4, 3, 0) it is 5, which gives x
        // = (0.8, 0.6, 0).
        const double L = std::sqrt(c.dx * c.dx + c.dy * c.dy + c.dz * c.dz);
        const auto axes = LineElement::ComputeLocalAxes(c.angle, L, c.dx, c.dy, c.dz);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(axes[0][k], c.x[k], 1e-12) << c.angle << " " << c.dx << c.dy << c.dz;
            EXPECT_NEAR(axes[1][k], c.y[k], 1e-12) << c.angle << " " << c.dx << c.dy << c.dz;
            EXPECT_NEAR(axes[2][k], c.z[k], 1e-12) << c.angle << " " << c.dx << c.dy << c.dz;
        }
    }
}

// Two numberings run side by side: the name uses one serial across all kinds, while number counts
// within a kind. The truss is therefore E3 but has number 1.
TEST_F(LineElementTest, DrawnElementsAreNamedBySerialAndCountedByKind)
{
    LineElement* a = Make(0, 0, 0, 4, 0, 0);
    LineElement* b = Make(4, 0, 0, 8, 0, 0);
    LineElement* c = Make(0, 0, 0, 0, 3, 0, kTruss);
    EXPECT_EQ(a->name, "E1");
    EXPECT_EQ(b->name, "E2");
    EXPECT_EQ(c->name, "E3");
    EXPECT_EQ(b->number, 2);
    EXPECT_EQ(c->number, 1);
    EXPECT_EQ(LineElement::beamColumnCount, 2U);
    EXPECT_EQ(LineElement::trussCount, 1U);
    // The shared node at (4, 0, 0) is one node.
    EXPECT_EQ(a->nodeJ, b->nodeI);
    // Three elements have six ends, but (0, 0, 0) and (4, 0, 0) are each used twice, leaving four
    // nodes.
    EXPECT_EQ(db->GetNodeCount(), 4);

    // A conversion moves one from the old kind's counter to the new one's and keeps the name.
    // Repeating it returns false and must not count again, so the totals end at 1 beam-column and
    // 2 trusses.
    EXPECT_TRUE(b->ConvertToTruss());
    EXPECT_FALSE(b->ConvertToTruss());
    EXPECT_EQ(b->name, "E2");
    EXPECT_EQ(LineElement::beamColumnCount, 1U);
    EXPECT_EQ(LineElement::trussCount, 2U);

    // Values other than the defaults, so that the reset to 0 and 1 by the conversion to a damper
    // is visible.
    b->dampingCoefficient = 3.0F;
    b->dampingExponent = 0.4F;
    EXPECT_TRUE(b->ConvertToDamper());
    EXPECT_EQ(b->dampingCoefficient, 0.0F);
    EXPECT_EQ(b->dampingExponent, 1.0F);
    EXPECT_EQ(LineElement::damperCount, 1U);
    EXPECT_EQ(LineElement::trussCount, 1U);
}

TEST_F(LineElementTest, NewElementHasItsDefaults)
{
    LineElement* e = Make(0, 0, 0, 4, 0, 0);
    EXPECT_EQ(e->elementLoadCaseTag, "0");
    EXPECT_EQ(e->angle, 0.0F);
    EXPECT_EQ(e->dampingCoefficient, 0.0F);
    EXPECT_EQ(e->dampingExponent, 1.0F);
    EXPECT_FALSE(e->geometricNonlinear);
    EXPECT_FALSE(e->outputResponse);
    EXPECT_EQ(e->section, nullptr);
    EXPECT_EQ(e->rigidEndZone, nullptr);
    EXPECT_EQ(e->velocityDepProperties, nullptr);
    EXPECT_EQ(e->stiffnessCoefficients, (std::array<double, 6>{4, 4, 2, 4, 4, 2}));
    EXPECT_EQ(e->midPoint, (std::array<float, 3>{2, 0, 0}));
    EXPECT_DOUBLE_EQ(e->ComputeLength(), 4.0);
}

TEST_F(LineElementTest, UnknownEndNodeIsRefusedWithoutTrace)
{
    // Uses up serial 1 and beam-column number 1, the values that must still stand after the
    // refused constructions.
    LineElement* known = Make(0, 0, 0, 4, 0, 0);
    Node* nodeI = known->nodeI;
    const std::string missing = "NoSuchNode";
    EXPECT_THROW(LineElement(kBeamColumn, "B7", nodeI->name, missing), MissingEndNode);
    EXPECT_THROW(LineElement(kBeamColumn, "B8", missing, nodeI->name), MissingEndNode);
    EXPECT_THROW(LineElement(kTruss, nodeI, nullptr), MissingEndNode);
    // Nothing registered with the known node, no number or serial used.
    EXPECT_EQ(nodeI->lineElements, (std::vector<LineElement*>{known}));
    EXPECT_EQ(LineElement::serialCount, 1U);
    EXPECT_EQ(LineElement::beamColumnCount, 1U);
    EXPECT_EQ(LineElement::trussCount, 0U);

    // A given name is kept as it is instead of being built from the serial. The ends are named in
    // reverse here, so nodeI must be the other element's nodeJ.
    LineElement byName(kBeamColumn, "B9", known->nodeJ->name, nodeI->name);
    EXPECT_EQ(byName.name, "B9");
    EXPECT_EQ(byName.nodeI, known->nodeJ);
    EXPECT_EQ(CountOf(nodeI->lineElements, &byName), 1U);
}

// The groups and the load case are locals that end before TearDown runs, so the elements must have
// let go of them within the test body.
TEST_F(LineElementTest, DetachAndDestructionReleaseEveryAttachment)
{
    ForceGroup force("F1");
    EnergyGroup energy("G1");
    LoadCase dl("DL");
    LineElement* e = Make(0, 0, 0, 4, 0, 0);
    e->SetForceGroup(&force);
    e->SetEnergyGroup(&energy);
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto p = std::make_unique<PointElementLoad>("DL");
    p->direction = "GRAVITY";
    p->value = 1.0F;
    p->position = 0.5F;
    load->Add(std::move(p));
    EXPECT_TRUE(e->AddElementLoad(&dl, std::move(load)));
    e->SelectDisplayedLoad("DL");
    EXPECT_NE(e->displayedLoad, nullptr);
    // Kept aside to inspect the node's list after the element has left it.
    Node* i = e->nodeI;

    e->Detach();
    EXPECT_TRUE(force.lineElements.empty());
    EXPECT_TRUE(energy.lineElements.empty());
    EXPECT_TRUE(dl.lineElements.empty());
    EXPECT_TRUE(i->lineElements.empty());
    EXPECT_FALSE(e->HasElementLoads());
    EXPECT_EQ(e->displayedLoad, nullptr);

    // Starts at the same point as the first element. This second half checks that the destructor
    // alone, without a call to Detach, releases the same links.
    LineElement* f = Make(0, 0, 0, 0, 3, 0);
    f->SetForceGroup(&force);
    f->AddToLoadCase(&dl);
    // Adding the same case twice makes two entries, and destruction has to remove both; removing
    // only the first match would leave a dangling pointer in the case.
    f->AddToLoadCase(&dl);
    EXPECT_EQ(dl.lineElements.size(), 2U);
    elements.pop_back();
    EXPECT_TRUE(force.lineElements.empty());
    EXPECT_TRUE(dl.lineElements.empty());
    EXPECT_TRUE(i->lineElements.empty());
    elements.clear();
}

// Unlike a plain Detach, this release remembers the groups, the load case and the loads, so that
// Reattach can restore them. The groups and the case live in the global stores here, which are
// emptied at both ends of the test.
TEST_F(LineElementTest, DetachAndKeepReleasesEverythingAndReattachGivesItBack)
{
    EnergyGpDB::Instance()->Clear();
    ForceGpDB::Instance()->Clear();
    LoadCaseFactory::Instance()->Clear();
    EnergyGpDB::Instance()->AddGroup("G1");
    ForceGpDB::Instance()->AddGroup("F1");
    AbsGroup* energy = EnergyGpDB::Instance()->FindGroup("G1");
    AbsGroup* force = ForceGpDB::Instance()->FindGroup("F1");
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    LineElement* e = Make(0, 0, 0, 4, 0, 0);
    e->SetEnergyGroup(energy);
    e->SetForceGroup(force);
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto p = std::make_unique<PointElementLoad>("DL");
    p->direction = "GRAVITY";
    p->value = 1.0F;
    p->position = 0.5F;
    load->Add(std::move(p));
    ASSERT_TRUE(e->AddElementLoad(dl, std::move(load)));
    e->SelectDisplayedLoad("DL");

    e->DetachAndKeep();
    // The element holds no links by now, so a second call that simply saved the current state
    // would overwrite the kept attachments with nothing.
    e->DetachAndKeep();  // a second release keeps what the first kept
    EXPECT_TRUE(e->HasKeptAttachments());
    EXPECT_TRUE(energy->lineElements.empty());
    EXPECT_TRUE(force->lineElements.empty());
    EXPECT_TRUE(dl->lineElements.empty());
    EXPECT_TRUE(e->nodeI->lineElements.empty());
    EXPECT_EQ(e->energyGroup, nullptr);
    EXPECT_EQ(e->displayedLoad, nullptr);
    EXPECT_FALSE(e->HasElementLoads());

    e->Reattach();
    EXPECT_FALSE(e->HasKeptAttachments());
    EXPECT_EQ(e->energyGroup, energy);
    EXPECT_EQ(e->forceGroup, force);
    // Comparing whole lists also proves that the element came back exactly once.
    EXPECT_EQ(energy->lineElements, std::vector<LineElement*>{e});
    EXPECT_EQ(force->lineElements, std::vector<LineElement*>{e});
    EXPECT_EQ(dl->lineElements, std::vector<LineElement*>{e});
    EXPECT_EQ(e->loadCases, std::vector<LoadCase*>{dl});
    ASSERT_TRUE(e->HasElementLoads());
    EXPECT_EQ(e->elementLoads[0]->name, "DL");
    EXPECT_EQ(e->nodeI->lineElements, std::vector<LineElement*>{e});
    // The element is still registered with the groups and the case, so it must be destroyed before
    // the stores that hold them are cleared.
    elements.clear();
    EnergyGpDB::Instance()->Clear();
    ForceGpDB::Instance()->Clear();
    LoadCaseFactory::Instance()->Clear();
}

TEST_F(LineElementTest, GroupSetterReleasesThePreviousGroup)
{
    ForceGroup first("F1");
    ForceGroup second("F2");
    LineElement* e = Make(0, 0, 0, 4, 0, 0);
    e->SetForceGroup(&first);
    e->SetForceGroup(&second);
    EXPECT_TRUE(first.lineElements.empty());
    EXPECT_EQ(second.lineElements, (std::vector<LineElement*>{e}));
    // Null is a valid argument that leaves the element without a group; it also frees it from the
    // local group before that goes out of scope.
    e->SetForceGroup(nullptr);
    EXPECT_TRUE(second.lineElements.empty());
    EXPECT_EQ(e->forceGroup, nullptr);
}

TEST_F(LineElementTest, ReplaceCoincidentNodeTakesOverTheEndAtThatPoint)
{
    LineElement* e = Make(0, 0, 0, 4, 0, 0);
    Node* oldJ = e->nodeJ;
    // A second node at the position of end J, outside the node store. Matching goes by
    // coordinates, not by number or name.
    Node twin(99, 4, 0, 0);
    twin.name = "T99";
    e->ReplaceCoincidentNode(&twin);
    EXPECT_EQ(e->nodeJ, &twin);
    EXPECT_TRUE(oldJ->lineElements.empty());
    EXPECT_EQ(twin.lineElements, (std::vector<LineElement*>{e}));
    Node elsewhere(100, 5, 0, 0);
    elsewhere.name = "T100";
    // At x = 5 this node meets neither end, so the call must leave the element alone.
    e->ReplaceCoincidentNode(&elsewhere);
    EXPECT_EQ(e->nodeJ, &twin);
    // Puts the stored node back, because twin is a local. Detaching comes before the pointer
    // changes so that twin's list loses the element; attaching afterwards registers it with the
    // restored node.
    e->DetachFromNodes();
    e->nodeJ = oldJ;
    e->AttachToNodes();
    elements.clear();
}

TEST_F(LineElementTest, OnAnInclinedPlaneTheEndsAreFoundOrMade)
{
    // The roof plane y = 0.5 x, boxed to x 0..8, y 0..4, z 0..5.
    const float n = std::sqrt(1.25F);
    // The plane 0.5 x - y = 0 divided by n, the length of (0.5, -1, 0), which makes the normal a
    // unit vector.
    InclinedPlane roof("ROOF", 0.5F / n, -1.0F / n, 0.0F, 0.0F);
    roof.box = {0, 8, 0, 4, 0, 5};
    roof.origin = {0, 0, 0};
    roof.uAxis[0] = 1.0F / n;
    roof.uAxis[1] = 0.5F / n;
    roof.vAxis[2] = 1.0F;
    LineElement* eaves = Make(0, 0, 0, 0, 0, 5);
    db->DiscardChanges();
    // The grid only borrows this pointer to a local, so it has to be reset before the test ends.
    GridDB::Instance()->currentInclinedPlane = &roof;
    db->SetViewPlane(ViewPlaneInclined, 1);
    // The first end is 0.0004 off the eaves node, within the 0.001 tolerance, so that node is
    // reused. The second, (8, 4, 0), lies on the plane since 4 = 0.5 * 8, and no node exists there
    // yet, so one is made.
    LineElement* rafter = Make(0, 0, 0.0004F, 8, 4, 0);
    EXPECT_EQ(rafter->nodeI, eaves->nodeI);
    ASSERT_NE(rafter->nodeJ, nullptr);
    EXPECT_EQ(rafter->nodeJ->x, 8.0F);
    EXPECT_EQ(CountOf(rafter->nodeJ->lineElements, rafter), 1U);
    EXPECT_EQ(rafter->GetMemberType(), "BRACE");
    GridDB::Instance()->currentInclinedPlane = nullptr;

    // A plane the node store does not know gives no node: no element, nothing counted.
    db->viewPlaneType = static_cast<ViewPlaneType>(3);
    EXPECT_THROW(LineElement(kBeamColumn, 0, 0, 0, 4, 0, 0), MissingEndNode);
    // The eaves and the rafter account for both serials.
    EXPECT_EQ(LineElement::serialCount, 2U);
    db->SetViewPlane(ViewPlaneXY, 1);
}

}  // namespace
