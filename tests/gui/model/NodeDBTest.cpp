/*
 * Checks the node store through its public calls and fields, one behaviour per test, against a
 * grid small enough to work out by hand. The store and the grid are shared single instances, so
 * the fixture puts both into a known state before a test and empties them after it. Most edits go
 * through AddNodeAt, whose answer depends on the view plane chosen beforehand. The undo tests rely
 * on a strict rhythm: edits gather in an open record, CreateMemento or DiscardChanges closes it,
 * and RestoreMemento takes back what one snapshot holds, last snapshot first.
 */
#include "model/NodeDB.h"
#include "base/PictureFormat.h"
#include "base/PlatformUi.h"
#include "model/Constraint.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/LoadCase.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Keeps list order and repeats, so comparing the result checks the order of nodes and the absence
// of duplicates, not just membership.
std::vector<std::string> Names(const std::vector<Node*>& nodes)
{
    std::vector<std::string> names;
    for (const Node* n : nodes) names.push_back(n->name);
    return names;
}

// A fresh model on the X-Y plane at Z = 0 (grid: X 0 4 8, Y 0 3, Z 0 5).
class NodeDBTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = GridDB::Instance();
        grid->Reset();
        // The grid lines must stand before SetViewPlane, whose second argument counts them from
        // one: X-Y with 1 means Z = 0, and Y-Z with 2 means X = 4.
        grid->gridLines = {{ViewPlaneYZ, {0, 4, 8}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 5}}};
        grid->currentInclinedPlane = nullptr;
        grid->scale = 1.0;
        db = NodeDB::Instance();
        db->Clear();
        db->planeTolerance = db->duplicateTolerance = 0.001F;
        db->pointTolerance = 0.1F;
        db->SetViewPlane(ViewPlaneXY, 1);
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so nodes carrying loads of the
        // load case are dropped while that load case still exists.
        db->Clear();
        grid->Reset();
    }

    RecordingUi ui;
    LoadCase dead{"DL"};  // load cases outlive the nodes, as in the program
    GridDB* grid = nullptr;
    NodeDB* db = nullptr;
};

TEST_F(NodeDBTest, NodesAreNumberedFromOneInEveryModel)
{
    EXPECT_TRUE(db->IsEmpty());
    db->AddNodeAt(0, 0, 0);
    db->AddNodeAt(4, 0, 0);
    db->AddNodeAt(8, 0, 0);
    EXPECT_EQ(Names(db->GetPrimaryNodes()), (std::vector<std::string>{"N1", "N2", "N3"}));
    EXPECT_EQ(db->GetNodeCount(), 3);
    db->Clear();
    EXPECT_TRUE(db->IsEmpty());
    // Clearing restarts the numbering as well as emptying the list; otherwise this node would be
    // N4.
    EXPECT_EQ(db->AddNodeAt(0, 0, 0)->name, "N1");
}

TEST_F(NodeDBTest, AddNodeAtFindsTheNodeWithinTheDuplicateToleranceOnTheExactFirstKey)
{
    struct Case {
        float x, y, z;
        bool same;
    };
    // On the X-Y plane y is the first key and x the second. With a tolerance of 0.001, x = 5.0005
    // is 0.0005 away and meets the old node, while 5.002 is 0.002 away and makes a new one. A y of
    // 3.0005 is just as near as the first, yet makes a new node.
    const Case cases[] = {
        {5, 3, 0, true},       {5.0005F, 3, 0, true},  {4.9995F, 3, 0, true},
        {5.002F, 3, 0, false}, {5, 3.0005F, 0, false},  // the first key y is matched exactly
    };
    for (const Case& c : cases) {
        db->Clear();
        db->SetViewPlane(ViewPlaneXY, 1);
        Node* first = db->AddNodeAt(5, 3, 0);
        EXPECT_FALSE(db->found);
        Node* second = db->AddNodeAt(c.x, c.y, c.z);
        EXPECT_EQ(db->found, c.same) << c.x << " " << c.y;
        EXPECT_EQ(second == first, c.same);
        // Found or made, the node returned is also left in resultNode; only the found flag tells
        // the two outcomes apart.
        EXPECT_EQ(db->resultNode, second);
        EXPECT_EQ(db->GetNodeCount(), c.same ? 1 : 2);
    }
}

TEST_F(NodeDBTest, TwinNodeFollowsItsPrimaryNodeButForTheRotationAcrossThePlane)
{
    struct Case {
        int plane;
        int freed;
    };
    // The freed index is the plane number plus 3: of the six entries, 0 to 2 are displacements and
    // 3 to 5 rotations, so the one about the plane's normal is left free.
    for (const Case c : {Case{0, 3}, Case{1, 4}, Case{2, 5}}) {
        SCOPED_TRACE(c.plane);
        db->Clear();
        db->SetViewPlane(static_cast<ViewPlaneType>(c.plane), 1);
        for (int i = 0; i < 3; ++i) db->AddNodeAt(1, 2, 3);  // N1 .. N3 are the same node
        db->AddNodeAt(0, 0, 0);
        // The store holds two nodes by now, N1 and N2, because repeated points return the node
        // already there. The twin therefore becomes N3: twins draw names from the same numbering
        // as primary nodes.
        Node* n4 = db->AddNodeAt(0, 0, 0);
        Node* primary = db->AddNodeAt(0, 0, 0);
        ASSERT_EQ(primary, n4);
        Node* twin = db->AddTwinNodes({primary});
        ASSERT_NE(twin, nullptr);
        EXPECT_FALSE(db->found);
        EXPECT_EQ(twin->primary, 0);
        EXPECT_EQ(twin->name, "N3");
        for (int dof = 0; dof < 6; ++dof) {
            EXPECT_EQ(twin->dofFlags[static_cast<std::size_t>(dof)], dof == c.freed ? 0 : 66300880);
            EXPECT_EQ(twin->linkedNodeNames[static_cast<std::size_t>(dof)], dof == c.freed ? "" : primary->name);
        }
        // Asking again for the twin of the same primary node gives back the existing one and sets
        // the found flag, so repeating the command adds nothing.
        EXPECT_EQ(db->AddTwinNodes({primary}), twin);
        EXPECT_TRUE(db->found);
        EXPECT_EQ(db->GetTwinNodes(), (std::vector<Node*>{twin}));
        EXPECT_EQ(db->FindNode(twin->name), nullptr);
        EXPECT_EQ(db->FindNodeInSecondList(twin->name), twin);
        EXPECT_FALSE(db->IsNewNodeName(twin->name));
    }
}

// Names compare without case, as the analysis program compares them.
TEST_F(NodeDBTest, NodeNamesAreTestedWithoutCase)
{
    db->AddNodeAt(0, 0, 0);
    EXPECT_FALSE(db->IsNewNodeName(""));
    EXPECT_FALSE(db->IsNewNodeName("Undefined!"));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Invalid Tag!", "Invalid Tag!"}));
    // Emptied so that the check at the end shows that a name already taken is refused silently,
    // unlike an invalid one, which brings a message.
    ui.messages.clear();
    EXPECT_FALSE(db->IsNewNodeName("N1"));
    EXPECT_FALSE(db->IsNewNodeName("n1"));
    EXPECT_TRUE(db->IsNewNodeName("N2"));
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(db->FindNode("n1"), db->FindNode("N1"));
    EXPECT_EQ(db->FindNode("N1"), db->lastFound);
    // Entries that match no node are dropped without leaving a null in the result, so three
    // entries give one node.
    EXPECT_EQ(Names(db->CollectNodes({{3, "N1"}, {1, ""}, {2, "N9"}})), std::vector<std::string>{"N1"});
}

TEST_F(NodeDBTest, NumbersShowInThePictureFormatsOfTheLabels)
{
    struct Case {
        float value;
        const char* text;
    };
    // The cases sit on both sides of each switch of format. From about 0.01 up to 1E10 a number is
    // fixed with at most three decimals and loses its trailing zeros; outside that range it takes
    // an exponent and keeps them, so 0.005 gives 5.000E-03. In the carry case 9.9996 rounds to
    // 10.000, which becomes 1.000 with the exponent one higher.
    const Case cases[] = {
        {0.0F, "0."},
        {-0.0F, "0."},
        {3.0F, "3."},
        {2.5F, "2.5"},
        {0.005F, "5.000E-03"},
        {-1234.5678F, "-1234.568"},
        {2e10F, "2.000E+10"},
        {-2e10F, "-2.000E+10"},
        {0.0625F, "0.063"},  // a tie rounds away from zero
        {-0.0625F, "-0.063"},
        {0.00998F, "9.980E-03"},
        {0.009999F, "0.01"},        // above the small threshold: fixed
        {9.9996e-5F, "1.000E-04"},  // the mantissa carries into the exponent
        {1e10F, "10000000000."},
        {120.0F, "120."},
        {999.9996F, "1000."},
        {0.1F, "0.1"},
        {1.5e-30F, "1.500E-30"},
        {3e38F, "3.000E+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(db->FormatNumber(c.value), c.text) << c.value;
    // Only zeros behind a decimal point may go: without a point the zeros of 1200 are part of the
    // value. The point itself stays.
    EXPECT_EQ(NodeDB::CutTrailingZeros("1200"), "1200");
    EXPECT_EQ(NodeDB::CutTrailingZeros("1200.000"), "1200.");
    EXPECT_EQ(NodeDB::CutTrailingZeros("1.050"), "1.05");
    // The picture sets the digits: 1.2345 is cut to one decimal and the exponent 3 is padded to
    // three places. With E- in the picture, a positive exponent shows no plus sign.
    EXPECT_EQ(FormatPicture(1234.5, "0.0E-000"), "1.2E003");
    // A negative value that rounds to zero loses its sign too.
    EXPECT_EQ(FormatPicture(-0.00004, "0.00"), "0.00");
    EXPECT_EQ(FormatPicture(7.0, "000.0"), "007.0");
}

TEST_F(NodeDBTest, AxisPlaneFilesOnlyItsNodes)
{
    db->SetViewPlane(ViewPlaneYZ, 2);  // Y-Z plane at X = 4
    db->AddNodeAt(4, 0, 0);
    db->AddNodeAt(4, 3, 5);
    db->SetViewPlane(ViewPlaneXY, 1);  // X-Y plane at Z = 0
    db->AddNodeAt(8, 0, 0);
    db->AddNodeAt(0, 3, 0);
    // N2 lies at Z = 5 and is left out. The rest come sorted by y, then x: N1 (4, 0), N3 (8, 0),
    // N4 (0, 3).
    EXPECT_EQ(Names(db->GetPlanePrimaryNodes()), (std::vector<std::string>{"N1", "N3", "N4"}));
    db->SetViewPlane(ViewPlaneYZ, 2);
    EXPECT_EQ(Names(db->GetPlanePrimaryNodes()), (std::vector<std::string>{"N1", "N2"}));
    EXPECT_FLOAT_EQ(db->planeCoordinate, 4.0F);
    db->SetViewPlane(ViewPlaneZX, 2);  // Z-X plane at Y = 3: keyed by x
    EXPECT_EQ(Names(db->GetPlanePrimaryNodes()), (std::vector<std::string>{"N4", "N2"}));
    // The level is a Y coordinate and does not depend on the view plane; the nodes come in the
    // order of the store's list, unlike the plane list above, which puts N4 first by x.
    EXPECT_EQ(Names(db->CollectNodesAtLevel(3.0F)), (std::vector<std::string>{"N2", "N4"}));
}

TEST_F(NodeDBTest, SnapToNodeNeedsANodeInBothDirections)
{
    db->AddNodeAt(4, 3, 0);
    float u = 4.05F, v = 2.95F;
    EXPECT_TRUE(db->SnapToNode(u, v));
    EXPECT_FLOAT_EQ(u, 4.0F);
    EXPECT_FLOAT_EQ(v, 3.0F);
    u = 6.0F;
    v = 2.95F;
    // Each direction is matched by itself. No node has x near 6, so the call fails, but v has
    // already been moved to 3: a caller must not take the values as untouched after a false.
    EXPECT_FALSE(db->SnapToNode(u, v));
    EXPECT_FLOAT_EQ(v, 3.0F);  // already replaced
    EXPECT_FLOAT_EQ(u, 6.0F);
    db->SetViewPlane(ViewPlaneZX, 2);  // Z-X at Y = 3: u is x, v is z
    u = 3.95F;
    v = 0.08F;
    EXPECT_TRUE(db->SnapToNode(u, v));
    EXPECT_FLOAT_EQ(u, 4.0F);
    EXPECT_FLOAT_EQ(v, 0.0F);
}

TEST_F(NodeDBTest, SurroundingNodesComeInQuadrantOrder)
{
    Node* a = db->AddNodeAt(0, 0, 0);
    Node* b = db->AddNodeAt(0, 3, 0);
    Node* c = db->AddNodeAt(4, 3, 0);
    EXPECT_TRUE(db->FindSurroundingNodes(1, 1).empty());
    Node* d = db->AddNodeAt(4, 0, 0);
    db->AddNodeAt(8, 0, 0);
    db->AddNodeAt(8, 3, 0);
    // Around (1, 1) the order is lower left, upper left, upper right, lower right. The nodes at x
    // = 8 also lie to the right but are farther off than c and d, so they are not chosen. With one
    // quadrant empty, as before d was added, the result is empty rather than partial.
    EXPECT_EQ(db->FindSurroundingNodes(1, 1), (std::vector<Node*>{a, b, c, d}));
    EXPECT_TRUE(db->FindSurroundingNodes(1, 0).empty());  // on the nodes' line: no first quadrant
}

TEST_F(NodeDBTest, DrawingScalesOfNodalLoads)
{
    Node* n1 = db->AddNodeAt(0, 0, 0);
    Node* n2 = db->AddNodeAt(4, 0, 0);
    db->forceScale = db->momentScale = 7.0F;
    // Without loads of that case the call returns false and leaves both scales as they were, so
    // the 7 survives.
    EXPECT_FALSE(db->ComputeMaxNodalLoads("DL"));
    EXPECT_EQ(db->forceScale, 7.0F);
    n1->SetNodalLoad(&dead, {0, -4, 0, 0, 0, 0});
    n2->SetNodalLoad(&dead, {0, -2, 0, 0, 0, 0});
    grid->scale = 2.0;
    EXPECT_TRUE(db->ComputeMaxNodalLoads("DL"));
    // The largest force counts by magnitude, so -4 outweighs -2. No moment is loaded, hence the
    // moment scale keeps its 7.
    EXPECT_FLOAT_EQ(db->forceScale, 25.0F);  // 2 x 50 / 4
    EXPECT_EQ(db->momentScale, 7.0F);
    db->RemoveLoadCaseFromNodes("DL");
    EXPECT_FALSE(n1->HasNodalLoads());
}

TEST_F(NodeDBTest, DisplacementsAndResultsAreResetOnEveryNode)
{
    Node* n = db->AddNodeAt(4, 3, 0);
    Node* t = db->AddTwinNodes({n});
    n->resultValues = {1, 2};
    db->SetAllDisplacements(2);
    for (Node* node : {n, t}) {
        EXPECT_EQ(node->displacement, (std::array<float, 6>{2, 2, 2, 2, 2, 2}));
        // The display position is the coordinate plus the displacement: 4 + 2, 3 + 2 and 0 + 2.
        // The twin lies at the same point and must follow alike.
        EXPECT_FLOAT_EQ(node->displayX, 6.0F);
        EXPECT_FLOAT_EQ(node->displayY, 5.0F);
        EXPECT_FLOAT_EQ(node->displayZ, 2.0F);
    }
    db->ClearResultValues();
    EXPECT_TRUE(n->resultValues.empty());
}

TEST_F(NodeDBTest, NodesInUseAreNotRemoved)
{
    Node* n1 = db->AddNodeAt(0, 0, 0);
    Node* n2 = db->AddNodeAt(4, 0, 0);
    Node* n3 = db->AddNodeAt(8, 0, 0);
    alignas(8) char storage[8];
    // The bytes hold no LineElement; the address merely fills the node's element list so that the
    // node counts as used. Nothing called here may read through it.
    n1->AddLineElement(reinterpret_cast<LineElement*>(storage));
    Constraint diaphragm("D1");
    n2->SetConstraint(&diaphragm);
    // The snapshot is thrown away on purpose: taking it closes the record of the three additions,
    // so the next one shows the removal alone.
    db->CreateMemento();
    db->RemoveNodes({n1, n2, n3});
    // A request for several nodes is not all or nothing: n1 is held by an element and n2 by a
    // constraint, and only the free n3 goes.
    EXPECT_EQ(db->GetPrimaryNodes(), (std::vector<Node*>{n1, n2}));
    auto snapshot = db->CreateMemento();
    EXPECT_EQ(snapshot->removedPrimary, std::vector<Node*>{n3});
    EXPECT_TRUE(snapshot->addedPrimary.empty());
    // The made-up address has to leave the list before its storage ends and the fixture clears the
    // nodes.
    n1->lineElements.clear();
}

TEST_F(NodeDBTest, SnapshotsGiveBackExactlyTheirChanges)
{
    for (int i = 0; i < 4; ++i) db->AddNodeAt(4.0F * static_cast<float>(i), 0, 0);
    db->DiscardChanges();  // a model made outside any command
    const std::vector<Node*> start = db->GetPrimaryNodes();
    Node* n2 = start[1];

    Node* n5 = db->AddNodeAt(0, 3, 0);
    auto add = db->CreateMemento();
    EXPECT_EQ(add->addedPrimary, std::vector<Node*>{n5});
    // The caller owns the snapshot; the store just remembers the address of the latest one.
    EXPECT_EQ(db->currentSnapshot, add.get());

    db->RemoveNode(n2);
    auto remove = db->CreateMemento();
    EXPECT_EQ(remove->removedPrimary, std::vector<Node*>{n2});

    Node* twin = db->AddTwinNodes({n5});
    auto addTwin = db->CreateMemento();
    EXPECT_EQ(addTwin->addedTwins, std::vector<Node*>{twin});

    db->RemoveSecondaryNodes({twin});
    auto removeTwin = db->CreateMemento();
    EXPECT_EQ(removeTwin->removedTwins, std::vector<Node*>{twin});
    EXPECT_TRUE(db->GetTwinNodes().empty());

    // Undo in reverse order.
    db->RestoreMemento(removeTwin.get());
    EXPECT_EQ(db->GetTwinNodes(), std::vector<Node*>{twin});
    db->RestoreMemento(addTwin.get());
    EXPECT_TRUE(db->GetTwinNodes().empty());
    db->RestoreMemento(remove.get());  // N2 comes back at the end
    EXPECT_EQ(Names(db->GetPrimaryNodes()), (std::vector<std::string>{"N1", "N3", "N4", "N5", "N2"}));
    db->RestoreMemento(add.get());
    // Undoing the addition takes out N5 only; N2 keeps its new place at the end, since undo
    // restores membership and not the former order.
    EXPECT_EQ(Names(db->GetPrimaryNodes()), (std::vector<std::string>{"N1", "N3", "N4", "N2"}));
    // Given back once more by mistake, the snapshot lists no node twice.
    db->RestoreMemento(remove.get());
    EXPECT_EQ(Names(db->GetPrimaryNodes()), (std::vector<std::string>{"N1", "N3", "N4", "N2"}));
}

TEST_F(NodeDBTest, APointAnswersOnlyWithANodeOfTheStore)
{
    // Undo of an add, then a node at the same point: a new node in the list, not the undone one.
    Node* undone = db->AddNodeAt(5, 3, 0);
    auto add = db->CreateMemento();
    db->RestoreMemento(add.get());
    Node* again = db->AddNodeAt(5, 3, 0);
    EXPECT_NE(again, undone);
    EXPECT_EQ(db->GetPrimaryNodes(), std::vector<Node*>{again});
    EXPECT_EQ(db->GetPlanePrimaryNodes(), std::vector<Node*>{again});
    // Closes the record holding the addition, so that the following snapshot contains the removal
    // and nothing else.
    db->CreateMemento();

    // A deleted node is not found at its point; given back by undo it is found again.
    db->RemoveNode(again);
    auto removal = db->CreateMemento();
    Node* replacement = db->AddNodeAt(5, 3, 0);
    EXPECT_NE(replacement, again);
    auto replace = db->CreateMemento();
    // Undone last first: the replacement leaves the point before the deleted node returns to it,
    // so the lookup has one candidate and finds the original.
    db->RestoreMemento(replace.get());
    db->RestoreMemento(removal.get());
    EXPECT_EQ(db->AddNodeAt(5, 3, 0), again);
    EXPECT_TRUE(db->found);

    // The same for a twin.
    Node* twin = db->AddTwinNodes({again});
    db->CreateMemento();
    db->RemoveSecondaryNode(twin);
    auto twinRemoval = db->CreateMemento();
    Node* otherTwin = db->AddTwinNodes({again});
    EXPECT_NE(otherTwin, twin);
    auto otherAdd = db->CreateMemento();
    db->RestoreMemento(otherAdd.get());
    db->RestoreMemento(twinRemoval.get());
    EXPECT_EQ(db->AddTwinNodes({again}), twin);
    EXPECT_EQ(db->GetTwinNodes(), std::vector<Node*>{twin});
}

TEST_F(NodeDBTest, NodesMadeOutsideACommandStayWhenTheNextCommandIsUndone)
{
    // Nodes read or generated, then forgotten as changes: the next command's snapshot holds
    // only its own node, so its undo leaves the read nodes that elements use.
    auto node = std::make_unique<Node>(1, 0, 0, 0);
    Node* read = db->AdoptNode(std::move(node));
    // An adopted node does not come from the numbering, so the count is set by hand; the next
    // generated node then becomes N2.
    db->nodeCount = 1;
    Node* generated = db->AddNodeAt(4, 0, 0);
    db->DiscardChanges();
    Node* commanded = db->AddNodeAt(8, 0, 0);
    auto snapshot = db->CreateMemento();
    EXPECT_EQ(snapshot->addedPrimary, std::vector<Node*>{commanded});
    db->RestoreMemento(snapshot.get());
    EXPECT_EQ(db->GetPrimaryNodes(), (std::vector<Node*>{read, generated}));
    EXPECT_EQ(generated->name, "N2");
}

TEST_F(NodeDBTest, ANewModelForgetsTheChangesAndSnapshotsOfTheOldOne)
{
    db->AddNodeAt(0, 0, 0);
    auto old = db->CreateMemento();
    // Added and removed without a snapshot, so that changes are still pending when the model is
    // cleared.
    Node* gone = db->AddNodeAt(4, 0, 0);
    db->RemoveNode(gone);
    db->Clear();
    EXPECT_EQ(db->currentSnapshot, nullptr);
    // The record names no destroyed node: the first snapshot of the new model is empty.
    auto first = db->CreateMemento();
    EXPECT_TRUE(first->addedPrimary.empty());
    EXPECT_TRUE(first->removedPrimary.empty());
    // A snapshot of the old model changes nothing in the new one.
    Node* fresh = db->AddNodeAt(0, 0, 0);
    // The old snapshot lists an added node with the same point and name as the fresh one.
    // Restoring it must neither take the fresh node away nor displace the current snapshot.
    db->RestoreMemento(old.get());
    EXPECT_EQ(db->GetPrimaryNodes(), std::vector<Node*>{fresh});
    EXPECT_EQ(db->currentSnapshot, first.get());
}

TEST_F(NodeDBTest, InclinedPlaneFindsOrMakesTheNodeAtAPoint)
{
    // The roof plane y = 0.5 x (a = 0.5, b = -1), boxed to x 0..8, y 0..4, z 0..5.
    const float n = std::sqrt(1.25F);
    // Dividing by n = sqrt(0.25 + 1) gives the normal (0.5, -1, 0) unit length. The u axis (1,
    // 0.5, 0) / n is at right angles to it, as 0.5 x 1 - 1 x 0.5 = 0.
    InclinedPlane roof("ROOF", 0.5F / n, -1.0F / n, 0.0F, 0.0F);
    roof.box = {0, 8, 0, 4, 0, 5};
    roof.origin = {0, 0, 0};
    roof.uAxis[0] = 1.0F / n;  // up the slope
    roof.uAxis[1] = 0.5F / n;
    roof.vAxis[2] = 1.0F;  // along Z
    Node* eave = db->AddNodeAt(0, 0, 0);
    db->AddNodeAt(4, 0, 0);  // off the roof
    db->DiscardChanges();
    // Must be set before the inclined view is chosen, because SetViewPlane gets only the plane
    // type and a number and takes the plane itself from the grid.
    grid->currentInclinedPlane = &roof;
    db->SetViewPlane(ViewPlaneInclined, 1);
    EXPECT_FLOAT_EQ(db->inclinedTolerance, 0.0005F);
    EXPECT_EQ(db->GetPlanePrimaryNodes(), std::vector<Node*>{eave});

    Node* ridge = db->AddNodeAt(8, 4, 5);
    ASSERT_NE(ridge, nullptr);
    EXPECT_FALSE(db->found);
    // Measured from the origin along the slope: (8 x 1 + 4 x 0.5) / n = 10 / n, which equals 8n
    // because n squared is 1.25. The other coordinate is simply z.
    EXPECT_NEAR(ridge->u, 8.0F * n, 1e-4F);
    EXPECT_FLOAT_EQ(ridge->v, 5.0F);
    // Shifting x by 0.0004 moves the point about 0.00036 along the slope and 0.00018 off the
    // plane, both under the tolerance of 0.0005.
    EXPECT_EQ(db->AddNodeAt(8.0004F, 4, 5), ridge);
    EXPECT_TRUE(db->found);
    EXPECT_EQ(db->AddNodeAt(0, 0, 0.0005F), eave);
    EXPECT_EQ(db->GetPlanePrimaryNodes(), (std::vector<Node*>{eave, ridge}));
    auto snapshot = db->CreateMemento();
    EXPECT_EQ(snapshot->addedPrimary, std::vector<Node*>{ridge});

    // A twin on the roof frees the rotations about the plane's normal components.
    Node* twin = db->AddTwinNodes({ridge});
    ASSERT_NE(twin, nullptr);
    // The normal has x and y parts but no z part, so the rotations at index 3 and 4 are free while
    // index 5 stays tied to the primary node.
    EXPECT_EQ(twin->dofFlags, (std::vector<std::int32_t>{Node::kIdenticalTo, Node::kIdenticalTo, Node::kIdenticalTo, 0,
                                                         0, Node::kIdenticalTo}));
    db->SetViewPlane(ViewPlaneInclined, 1);
    EXPECT_EQ(db->GetPlaneTwinNodes(), std::vector<Node*>{twin});  // its free rotations are the plane's
    // The roof is a local object, so the shared grid must let go of it before the test returns.
    grid->currentInclinedPlane = nullptr;
}

}  // namespace
