/*
 * Checks how a selection is built, merged, counted and narrowed down over a small frame that the
 * fixture puts into the shared model stores. The Selected lists serve the whole model, the Picked
 * lists the current view plane, and the sets are working storage where an old selection meets a
 * new pick. A gesture calls SelectionToSets, fills the lists with the pick, adds or toggles, then
 * calls SetsToSelection. Filtering begins with a Start call, after which filters shrink the lists
 * of their scope. The selection holds plain pointers, so DropMissingObjects must follow when
 * objects leave the stores.
 */
#include "model/Selection.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UniformElementLoad.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Turns object lists into names in the same order, so that expectations can be written as text and
// a failure prints readably. It reads through the pointers, so the objects must still exist.
template <typename T>
std::vector<std::string> Names(const std::vector<T*>& objects)
{
    std::vector<std::string> names;
    for (const T* o : objects) names.push_back(o->name);
    return names;
}

using Strings = std::vector<std::string>;

// A small frame on the grid X 0 5, Y 0 3, Z 0 4, shown in the X-Y plane at Z = 0:
//   nodes N1 (0,0,0), N2 (5,0,0), N3 (0,3,0), N4 (5,3,0), N5 (0,3,4), twin T4 at N4;
//   C1 beam-column N1-N3, B1 truss N3-N4, D1 damper N1-N4, E1 beam-column N3-N5 (off the plane),
//   J1 joint N4-T4, P1 panel N1 N2 N4 N3, A1 AREA N1 N2 N4 N3.
class SelectionTest : public ::testing::Test {
protected:
    // Builds the frame from empty stores, since these are shared by all tests of the program.
    // Nodes come first because the elements take pointers to them, and the view plane is set last,
    // once the objects it shows are there.
    void SetUp() override
    {
        grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines = {{ViewPlaneYZ, {0, 5}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 4}}};
        grid->currentInclinedPlane = nullptr;
        elements = ElementDB::Instance();
        elements->Clear();
        nodes = NodeDB::Instance();
        nodes->Clear();
        LoadCaseFactory::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();

        n1 = MakeNode("N1", 0, 0, 0);
        n2 = MakeNode("N2", 5, 0, 0);
        n3 = MakeNode("N3", 0, 3, 0);
        n4 = MakeNode("N4", 5, 3, 0);
        n5 = MakeNode("N5", 0, 3, 4);
        // The twin is built by hand because MakeNode leaves all six flags free. It stands exactly
        // on N4, is marked as not primary before the store adopts it, and has five flags tied and
        // the last one free. MakeNode has used the numbers 1 to 5, so it takes 6.
        auto twin = std::make_unique<Node>(6, 5, 3, 0);
        twin->name = "T4";
        twin->primary = 0;
        twin->dofFlags = {Node::kIdenticalTo, Node::kIdenticalTo, Node::kIdenticalTo,
                          Node::kIdenticalTo, Node::kIdenticalTo, Node::kFree};
        t4 = nodes->AdoptNode(std::move(twin));
        c1 = Line(kBeamColumn, "C1", n1, n3);
        b1 = Line(kTruss, "B1", n3, n4);
        d1 = Line(kDamper, "D1", n1, n4);
        e1 = Line(kBeamColumn, "E1", n3, n5);
        auto joint = std::make_unique<JointElement>(n4, t4);
        joint->name = "J1";
        j1 = elements->AdoptJointElement(std::move(joint));
        // The corners run round the rectangle, N1 (0,0), N2 (5,0), N4 (5,3), N3 (0,3), not in the
        // order of their names.
        auto panel = std::make_unique<PanelElement>(ViewPlaneXY, n1, n2, n4, n3);
        panel->name = "P1";
        p1 = elements->AdoptPanelElement(std::move(panel));
        a1 = elements->AdoptArea(std::make_unique<AREA>("A1", n1, n2, n4, n3));
        // Closes the changes made while building, in both stores, so that a memento taken later in
        // a test covers that test's own edit and not the frame.
        nodes->DiscardChanges();
        elements->CreateMemento();
        // The second argument counts grid lines from 1: here 1 is Z = 0 of {0, 4}, and later 2 on
        // the Z-X plane is Y = 3 of {0, 3}.
        elements->SetViewPlane(ViewPlaneXY, 1);
    }
    // The elements go before the nodes, as in SetUp, because they point to them.
    void TearDown() override
    {
        elements->Clear();
        nodes->Clear();
        grid->Reset();
        LoadCaseFactory::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
    }

    // Numbers the nodes 1, 2, 3 and so on in the order of the calls, and gives each one six free
    // flags, which a test may then change one by one.
    Node* MakeNode(const std::string& name, float x, float y, float z)
    {
        auto node = std::make_unique<Node>(++madeNodes, x, y, z);
        node->name = name;
        node->dofFlags.assign(6, Node::kFree);
        return nodes->AdoptNode(std::move(node));
    }
    // The role as beam, brace or column is not passed in. C1 and E1 have the same kind, yet the
    // COLUMN filter keeps C1 alone, so the role depends on where the end nodes lie.
    LineElement* Line(ElementType kind, const std::string& name, Node* i, Node* j)
    {
        auto element = std::make_unique<LineElement>(kind, i, j);
        element->name = name;
        return elements->AdoptLineElement(std::move(element));
    }

    RecordingUi ui;
    GridDB* grid = nullptr;
    ElementDB* elements = nullptr;
    NodeDB* nodes = nullptr;
    int madeNodes = 0;
    // Plain pointers to objects the stores own. After a store is cleared they may be compared, but
    // not read through.
    Node *n1 = nullptr, *n2 = nullptr, *n3 = nullptr, *n4 = nullptr, *n5 = nullptr, *t4 = nullptr;
    LineElement *c1 = nullptr, *b1 = nullptr, *d1 = nullptr, *e1 = nullptr;
    JointElement* j1 = nullptr;
    PanelElement* p1 = nullptr;
    AREA* a1 = nullptr;
    // Each test gets a new fixture object, so the lists and sets start out empty without any
    // clearing in SetUp.
    Selection s;
};

TEST_F(SelectionTest, StatusTextCountsEachKindInItsOrderWithSingularAndPlural)
{
    LineElement* other = Line(kJointElement, "X1", n1, n2);  // a line element of no counted kind
    LineElement* c2 = Line(kBeamColumn, "C2", n2, n4);
    LineElement* d2 = Line(kDamper, "D2", n2, n3);
    // One row gives the six Selected lists and the text expected for them.
    struct Case {
        std::vector<LineElement*> lines;
        std::vector<JointElement*> joints;
        std::vector<PanelElement*> panels;
        std::vector<Node*> nodes;
        std::vector<Node*> secondary;
        std::vector<AREA*> areas;
        std::string text;
    };
    // Kinds with a count of zero are left out, and with nothing to count the text is empty,
    // without the word "selected". List entries are counted, not distinct objects: {other, b1, b1}
    // gives "2 Trusses". The order of the text does not follow the list: {d1, c1} still puts the
    // BeamColumn first.
    const Case cases[] = {
        {{}, {}, {}, {}, {}, {}, ""},
        {{c1, c2, b1}, {}, {}, {n1, n2, n3, n4}, {}, {}, "2 BeamColumns, 1 Truss, 4 Nodes selected"},
        {{b1}, {}, {}, {}, {}, {}, "1 Truss selected"},
        {{d1, d2}, {j1}, {}, {}, {}, {}, "2 Dampers, 1 Joint selected"},
        {{other}, {}, {}, {}, {}, {}, ""},
        {{other, b1, b1}, {}, {}, {}, {}, {}, "2 Trusses selected"},
        {{d1, c1},
         {j1, j1},
         {p1},
         {n1},
         {t4},
         {a1},
         "1 BeamColumn, 1 Damper, 2 Joints, 1 Panel, 1 Node, 1 Secondary Node, 1 Area selected"},
        {{}, {}, {p1, p1}, {}, {t4, t4}, {a1, a1}, "2 Panels, 2 Secondary Nodes, 2 Areas selected"},
    };
    for (const Case& c : cases) {
        // All six lists are set in every round, so nothing of the previous row is counted again.
        s.SelectedLineElements = c.lines;
        s.SelectedJointElements = c.joints;
        s.SelectedPanelElements = c.panels;
        s.SelectedNodes = c.nodes;
        s.SelectedSecondaryNodes = c.secondary;
        s.SelectedAREAs = c.areas;
        EXPECT_EQ(s.ShowSelectionCount(), c.text);
        EXPECT_EQ(s.statusText, c.text);
    }
}

TEST_F(SelectionTest, RubberBandAddsAndPointPickToggles)
{
    // Rubber band over C1 and N1 with D1 already selected: all three are selected.
    s.SelectedLineElements = {d1};
    // Saves D1 in the sets before the list is reused for what the band caught. Without this call
    // the next assignment would lose it; with it the line element set goes from {D1} to {D1, C1}.
    s.SelectionToSets();
    s.SelectedLineElements = {c1};
    s.SelectedNodes = {n1};
    s.AddSelectionToSets();
    s.SetsToSelection();
    EXPECT_EQ(s.SelectedLineElements.size(), 2U);
    EXPECT_EQ(s.SelectedNodes, std::vector<Node*>{n1});

    // The same rubber band again changes nothing.
    const auto before = s.SelectedLineElements;
    // The sets now hold C1, D1 and N1 already, so adding C1 and N1 must leave no duplicates.
    // Comparing with the earlier list checks its order as well as its size.
    s.SelectionToSets();
    s.SelectedLineElements = {c1};
    s.SelectedNodes = {n1};
    s.AddSelectionToSets();
    s.SetsToSelection();
    EXPECT_EQ(s.SelectedLineElements, before);
    EXPECT_EQ(s.SelectedNodes, std::vector<Node*>{n1});

    // A point pick on C1 removes it, a second one selects it again.
    for (const bool selectedAfter : {false, true}) {
        // The first round toggles C1 out of {C1, D1} and leaves {D1}; the second puts it back. D1
        // is not part of the pick and has to stay in both times.
        s.SelectionToSets();
        s.SelectedLineElements = {c1};
        s.SelectedPanelElements.clear();
        s.SelectedJointElements.clear();
        s.SelectedAREAs.clear();
        // Whatever is in the lists gets toggled, so those the pick did not hit must be empty. N1
        // left in here would drop out of its set.
        s.SelectedNodes.clear();
        s.ToggleSelectionInSets();
        s.SetsToSelection();
        EXPECT_EQ(std::count(s.SelectedLineElements.begin(), s.SelectedLineElements.end(), c1), selectedAfter ? 1 : 0);
        EXPECT_EQ(std::count(s.SelectedLineElements.begin(), s.SelectedLineElements.end(), d1), 1);
        EXPECT_EQ(s.SelectedNodes, std::vector<Node*>{n1});
    }
}

TEST_F(SelectionTest, MergingOrdersBySetKeepsSecondaryNodesAndPicksTheInPlanePart)
{
    s.SelectedSecondaryNodes = {t4};
    s.PickedSecondaryNodes.clear();
    s.SelectionToSets();
    s.SelectedLineElements = {e1, b1, c1, d1};
    s.SelectedJointElements = {j1};
    s.SelectedPanelElements = {p1};
    s.SelectedAREAs = {a1};
    s.SelectedNodes = {n5, n4, n1};
    s.AddSelectionToSets();
    s.SetsToSelection();

    std::vector<LineElement*> byIdentity{e1, b1, c1, d1};
    // The sets order their pointers by address, which can differ from run to run. The expected
    // order is therefore worked out with std::less, which gives a total order even for pointers to
    // unrelated objects.
    std::sort(byIdentity.begin(), byIdentity.end(), std::less<>());
    EXPECT_EQ(s.SelectedLineElements, byIdentity);
    std::vector<Node*> nodesByIdentity{n5, n4, n1};
    std::sort(nodesByIdentity.begin(), nodesByIdentity.end(), std::less<>());
    EXPECT_EQ(s.SelectedNodes, nodesByIdentity);
    EXPECT_EQ(s.SelectedSecondaryNodes, std::vector<Node*>{t4});

    // The picked lists are the selection's part in the X-Y plane at Z = 0, in selected order.
    std::vector<LineElement*> inPlane;
    // E1 starts at N3 in the plane but ends at N5 with Z = 4; one end in the plane is not enough
    // to be picked.
    for (LineElement* e : byIdentity)
        if (e != e1) inPlane.push_back(e);
    // No refresh was called before this check, so the merge itself has to fill the Picked lists.
    EXPECT_EQ(s.PickedLineElements, inPlane);
    std::vector<Node*> nodesInPlane;
    for (Node* n : nodesByIdentity)
        if (n != n5) nodesInPlane.push_back(n);
    EXPECT_EQ(s.PickedNodes, nodesInPlane);
    EXPECT_EQ(s.PickedSecondaryNodes, std::vector<Node*>{t4});
    EXPECT_EQ(s.PickedJointElements, std::vector<JointElement*>{j1});
    EXPECT_EQ(s.PickedPanelElements, std::vector<PanelElement*>{p1});
    EXPECT_EQ(s.PickedAREAs, std::vector<AREA*>{a1});

    // Another plane: everything stays selected, only E1, N3 and N5 (at X = 0) remain picked.
    elements->SetViewPlane(ViewPlaneYZ, 1);
    // Must come after the plane is set, because it tests the selected objects against the current
    // plane.
    s.RefreshPickedFromSelection();
    EXPECT_EQ(s.SelectedLineElements, byIdentity);
    EXPECT_EQ(Names(s.PickedLineElements).size(), 2U);  // C1 and E1 lie at X = 0
    EXPECT_TRUE(std::find(s.PickedLineElements.begin(), s.PickedLineElements.end(), e1) != s.PickedLineElements.end());
    EXPECT_TRUE(std::find(s.PickedLineElements.begin(), s.PickedLineElements.end(), c1) != s.PickedLineElements.end());
    // J1 and T4 stand at X = 5, and P1 and A1 have two corners there, so none of them lies in the
    // plane X = 0.
    EXPECT_TRUE(s.PickedJointElements.empty());
    EXPECT_TRUE(s.PickedPanelElements.empty());
    EXPECT_TRUE(s.PickedAREAs.empty());
    EXPECT_TRUE(s.PickedSecondaryNodes.empty());
}

TEST_F(SelectionTest, ClearSelectionEmptiesListsAndPairsButNotTheSets)
{
    s.SelectedNodes = {n1};
    s.SelectionToSets();
    s.PickedNodes = {n1};
    s.SelectedLineElements = {c1};
    s.PickedAREAs = {a1};
    s.NodePairs = {{n4, t4}};
    s.ClearSelection();
    EXPECT_TRUE(s.SelectedNodes.empty());
    EXPECT_TRUE(s.PickedNodes.empty());
    EXPECT_TRUE(s.SelectedLineElements.empty());
    EXPECT_TRUE(s.PickedAREAs.empty());
    EXPECT_TRUE(s.NodePairs.empty());
    // N1 is still in the set, so a merge made straight after ClearSelection would bring it back
    // into the selection.
    EXPECT_EQ(s.NodeSet.size(), 1U);

    s.PickedLineElements = {b1};
    s.PickedSecondaryNodes = {t4};
    s.CopyPickedToSelection();
    EXPECT_EQ(s.SelectedLineElements, std::vector<LineElement*>{b1});
    EXPECT_EQ(s.SelectedSecondaryNodes, std::vector<Node*>{t4});
}

TEST_F(SelectionTest, ObjectsTheStoresNoLongerHoldLeaveTheSelection)
{
    // A node added by an edit and then undone.
    Node* added = nodes->AddNodeAt(2, 2, 0);
    ASSERT_NE(added, nullptr);
    // Takes the addition of the node as one edit, so that restoring it below removes this node
    // from the store and leaves the frame's nodes there.
    auto nodeEdit = nodes->CreateMemento();
    // An element deleted by an edit.
    elements->DeleteLineElements({b1});
    elements->CreateMemento();
    s.SelectedNodes = {n1, added};
    s.PickedNodes = {added, n1};
    s.SelectedLineElements = {b1, c1};
    s.PickedLineElements = {b1};
    // A pair needs both of its nodes: the first one has to go although N1 is still stored, while
    // {N4, T4} stays.
    s.NodePairs = {{added, n1}, {n4, t4}};
    // Fills the sets while both lost objects are still in the lists, so that the sets need
    // cleaning too and not just the lists.
    s.SelectionToSets();
    nodes->RestoreMemento(nodeEdit.get());

    // Works by comparing with what the stores hold now. The two objects went missing in opposite
    // ways: the node because its addition was undone, B1 because it was deleted.
    s.DropMissingObjects();
    EXPECT_EQ(s.SelectedNodes, std::vector<Node*>{n1});
    EXPECT_EQ(s.PickedNodes, std::vector<Node*>{n1});
    EXPECT_EQ(s.SelectedLineElements, std::vector<LineElement*>{c1});
    EXPECT_TRUE(s.PickedLineElements.empty());
    EXPECT_EQ(s.NodePairs.size(), 1U);
    EXPECT_EQ(s.NodeSet.count(added), 0U);
    EXPECT_EQ(s.LineElementSet.count(b1), 0U);

    // A cleared model destroys every object: nothing of the selection is read afterwards.
    s.SelectedJointElements = {j1};
    s.SelectedPanelElements = {p1};
    s.SelectedAREAs = {a1};
    s.SelectedSecondaryNodes = {t4};
    elements->Clear();
    nodes->Clear();
    s.DropMissingObjects();
    // C1, J1, P1, N1, T4 and A1 were selected, so each of the six lists has to be emptied before
    // the text can be empty.
    EXPECT_EQ(s.ShowSelectionCount(), "");
    s.RefreshPickedFromSelection();
    EXPECT_TRUE(s.PickedNodes.empty());
}

// ----- filters -----

TEST_F(SelectionTest, StartSetsTakeTheModelOrTheViewPlane)
{
    // Put in beforehand to show that starting with the whole model also empties the Picked lists.
    s.PickedLineElements = {c1};
    s.StartElementsAll();
    EXPECT_TRUE(s.PickedLineElements.empty());
    EXPECT_EQ(s.SelectedLineElements, elements->GetAllLineElements());
    EXPECT_EQ(s.SelectedJointElements, std::vector<JointElement*>{j1});
    EXPECT_EQ(s.SelectedPanelElements, std::vector<PanelElement*>{p1});
    EXPECT_EQ(s.SelectedAREAs, std::vector<AREA*>{a1});

    s.StartElementsInPlane();
    EXPECT_TRUE(s.SelectedLineElements.empty());
    EXPECT_EQ(s.PickedLineElements.size(), 3U);  // not E1
    EXPECT_EQ(s.PickedJointElements, std::vector<JointElement*>{j1});
    EXPECT_TRUE(s.PickedAREAs.empty());  // AREAs do not enter the in-plane start set

    s.StartNodesAll();
    EXPECT_EQ(Names(s.SelectedNodes), (Strings{"N1", "N2", "N3", "N4", "N5"}));
    EXPECT_EQ(s.SelectedSecondaryNodes, std::vector<Node*>{t4});
    s.StartNodesInPlane();
    EXPECT_TRUE(s.SelectedNodes.empty());
    EXPECT_TRUE(s.SelectedSecondaryNodes.empty());
    EXPECT_EQ(s.PickedNodes.size(), 4U);
    EXPECT_EQ(s.PickedSecondaryNodes, nodes->GetPlaneTwinNodes());
}

TEST_F(SelectionTest, ElementFiltersKeepWhatMatchesInOrder)
{
    // These groups are locals outside the group stores, and the elements below get plain pointers
    // to them. The pointers are set back to null at the end of the test, before the groups go out
    // of scope.
    ForceGroup force("F1");
    // The group shares its name with the element E1 by choice of the test data; the filter finds
    // that element, and J1 too, because they carry the group.
    EnergyGroup energy("E1");
    ForceGroup otherForce("F2");
    c1->forceGroup = &force;
    // D1 has a force group, but the wrong one: the filter for F1 must compare names and not merely
    // ask whether a group is set.
    d1->forceGroup = &otherForce;
    e1->energyGroup = &energy;
    j1->energyGroup = &energy;
    p1->forceGroup = &force;
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    ASSERT_NE(dl, nullptr);
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto uniform = std::make_unique<UniformElementLoad>("DL");
    uniform->direction = "GRAVITY";
    uniform->value = 1.0F;
    load->Add(std::move(uniform));
    // B1 becomes the single carrier of DL. The load has to be moved in, as the element takes it
    // over.
    ASSERT_TRUE(b1->AddElementLoad(dl, std::move(load)));

    using Filter = std::function<void(Selection&)>;
    constexpr auto kAll = Selection::Scope::All;
    // The four lists are the names expected to remain after the filter, in order, and the text
    // identifies the row when a check fails.
    struct Case {
        const char* what;
        Filter filter;
        Strings lines, joints, panels, areas;
    };
    const Case cases[] = {
        {"kinds: beam-columns only",
         [](Selection& x) {
             // A kind missing from the map counts as not wanted, so joints, panels and AREAs go as
             // well. E1 precedes C1 because the store lists beams before columns.
             x.FilterElementsByKind(kAll, {{kBeamColumn, true}});
         },
         {"E1", "C1"},
         {},
         {},
         {}},
        {"kinds: trusses, dampers, joints, panels, AREAs",
         [](Selection& x) {
             x.FilterElementsByKind(kAll, {{kTruss, true},
                                           {kDamper, true},
                                           {kJointElement, true},
                                           {kPanel, true},
                                           {static_cast<ElementType>(7), true},
                                           {kBeamColumn, false}});
         },
         {"B1", "D1"},
         {"J1"},
         {"P1"},
         {"A1"}},
        {"member types all false",
         [](Selection& x) {
             // Turning every role off empties the line elements alone; joints, panels and AREAs
             // have no such role and pass through.
             x.FilterLineElementsByMemberType(kAll, {{"BEAM", false}, {"COLUMN", false}, {"BRACE", false}});
         },
         {},
         {"J1"},
         {"P1"},
         {"A1"}},
        {"member type COLUMN",
         [](Selection& x) {
             x.FilterLineElementsByMemberType(kAll, {{"COLUMN", true}});
         },
         {"C1"},
         {"J1"},
         {"P1"},
         {"A1"}},
        {"box with nodes on its bounds",
         [](Selection& x) {
             // The box is given as minimum and maximum of X, then Y, then Z, with the bounds
             // included. Z from 0 to 0 still holds the flat frame, and E1 fails by its end at Z =
             // 4.
             x.FilterElementsByCoordinates(kAll, {0, 5, 0, 3, 0, 0});
         },
         {"B1", "D1", "C1"},
         {"J1"},
         {"P1"},
         {"A1"}},
        {"box holding node N4 of J1's first node only",
         [](Selection& x) {
             // Of the corners only (5,3,0) lies inside. B1, D1, P1 and A1 each touch it but have
             // other nodes outside, so they are dropped.
             x.FilterElementsByCoordinates(kAll, {4, 6, 2, 4, -1, 1});
         },
         {},
         {"J1"},
         {},
         {}},
        {"box with one end outside",
         [](Selection& x) {
             // Y stops just below 3, and every element of the frame has a node at Y = 3, so
             // nothing remains.
             x.FilterElementsByCoordinates(kAll, {0, 5, 0, 2.99F, 0, 4});
         },
         {},
         {},
         {},
         {}},
        {"min greater than max",
         [](Selection& x) {
             // The bounds are not swapped: no X is both at least 5 and at most 0, so the result is
             // empty.
             x.FilterElementsByCoordinates(kAll, {5, 0, 0, 3, 0, 4});
         },
         {},
         {},
         {},
         {}},
        {"tags",
         [](Selection& x) {
             // Case counts, so "c1" does not find C1. AREAs are not tested by tag, which is why A1
             // stays even when the tag set is empty.
             x.FilterElementsByTag(kAll, {"B1", "J1", "c1"});
         },
         {"B1"},
         {"J1"},
         {},
         {"A1"}},
        {"empty tag set", [](Selection& x) { x.FilterElementsByTag(kAll, {}); }, {}, {}, {}, {"A1"}},
        {"force group", [](Selection& x) { x.FilterElementsByForceGroup(kAll, {"F1"}); }, {"C1"}, {}, {"P1"}, {"A1"}},
        {"energy group", [](Selection& x) { x.FilterElementsByEnergyGroup(kAll, {"E1"}); }, {"E1"}, {"J1"}, {}, {"A1"}},
        {"load case",
         [](Selection& x) { x.FilterLineElementsByLoadCase(kAll, {"DL"}); },
         {"B1"},
         {"J1"},
         {"P1"},
         {"A1"}},
        {"load case not carried",
         [](Selection& x) { x.FilterLineElementsByLoadCase(kAll, {"LL"}); },
         {},
         {"J1"},
         {"P1"},
         {"A1"}},
    };
    for (const Case& c : cases) {
        // Filters only take away, so each row must begin with the full model again.
        s.StartElementsAll();
        c.filter(s);
        EXPECT_EQ(Names(s.SelectedLineElements), c.lines) << c.what;
        EXPECT_EQ(Names(s.SelectedJointElements), c.joints) << c.what;
        EXPECT_EQ(Names(s.SelectedPanelElements), c.panels) << c.what;
        EXPECT_EQ(Names(s.SelectedAREAs), c.areas) << c.what;
        EXPECT_TRUE(s.PickedLineElements.empty()) << c.what;
    }
    // Conditions combine by AND whatever their order.
    s.StartElementsAll();
    // The kinds leave E1, B1 and C1, and the box then drops E1. The other way round the box leaves
    // B1, D1 and C1, and the kinds drop D1.
    s.FilterElementsByKind(kAll, {{kBeamColumn, true}, {kTruss, true}});
    s.FilterElementsByCoordinates(kAll, {0, 5, 0, 3, 0, 0});
    const Strings forward = Names(s.SelectedLineElements);
    s.StartElementsAll();
    s.FilterElementsByCoordinates(kAll, {0, 5, 0, 3, 0, 0});
    s.FilterElementsByKind(kAll, {{kBeamColumn, true}, {kTruss, true}});
    EXPECT_EQ(Names(s.SelectedLineElements), forward);
    EXPECT_EQ(forward, (Strings{"B1", "C1"}));  // the store's order: beams, braces, columns
    // Has to happen before the local groups are destroyed, because the elements live on in the
    // store until TearDown.
    c1->forceGroup = d1->forceGroup = p1->forceGroup = nullptr;
    e1->energyGroup = j1->energyGroup = nullptr;
}

TEST_F(SelectionTest, InPlaneCoordinateConditionTestsThePlanesTwoCoordinates)
{
    // In the X-Y plane Z is not tested: a box at Z 10..20 still holds the in-plane objects.
    s.StartElementsInPlane();
    // With the All scope this box would drop everything, since the objects have Z = 0 and the box
    // begins at 10.
    s.FilterElementsByCoordinates(Selection::Scope::InPlane, {0, 5, 0, 3, 10, 20});
    EXPECT_EQ(s.PickedLineElements.size(), 3U);
    EXPECT_TRUE(s.SelectedLineElements.empty());
    s.StartNodesInPlane();
    s.FilterNodesByCoordinates(Selection::Scope::InPlane, {0, 0, 0, 3, 10, 20});
    EXPECT_EQ(Names(s.PickedNodes), (Strings{"N1", "N3"}));

    // The Z-X plane at Y = 3 tests X and Z.
    elements->SetViewPlane(ViewPlaneZX, 2);
    s.StartNodesInPlane();
    EXPECT_EQ(s.PickedNodes.size(), 3U);  // N3, N4, N5
    // The Y bounds, -100 to -50, would reject Y = 3 if they were tested. N4 goes because of X = 5.
    s.FilterNodesByCoordinates(Selection::Scope::InPlane, {0, 0, -100, -50, 0, 4});
    EXPECT_EQ(s.PickedNodes.size(), 2U);  // N3 and N5 at X = 0, Y not tested

    // An inclined plane tests no coordinate: nothing is kept.
    s.PickedNodes = {n1, n2};
    s.PickedLineElements = {c1};
    // Sets the field directly, as the grid has no current inclined plane here.
    elements->viewPlaneType = ViewPlaneInclined;
    s.FilterNodesByCoordinates(Selection::Scope::InPlane, {-100, 100, -100, 100, -100, 100});
    s.FilterElementsByCoordinates(Selection::Scope::InPlane, {-100, 100, -100, 100, -100, 100});
    EXPECT_TRUE(s.PickedNodes.empty());
    EXPECT_TRUE(s.PickedLineElements.empty());
}

TEST_F(SelectionTest, NodeFiltersKeepWhatMatchesInOrder)
{
    // One load on a node of each list shows that the load case filter works on both; N2 and T4 are
    // what remains.
    n2->nodalLoads["DL"] = {0, -1, 0, 0, 0, 0};
    t4->nodalLoads["DL"] = {0, -1, 0, 0, 0, 0};
    // N3 alone gets a mass, so the mass filter must also drop T4 from the secondary list.
    n3->lumpedMass.assign(6, 1.0);
    // One tied flag out of six is enough: the type filter then treats N4 as secondary, although it
    // stays in the list of primary nodes.
    n4->dofFlags[3] = Node::kIdenticalTo;  // a first-list node linked to another: not a prime node

    using Filter = std::function<void(Selection&)>;
    constexpr auto kAll = Selection::Scope::All;
    struct Case {
        const char* what;
        Filter filter;
        Strings nodes, secondary;
    };
    const Case cases[] = {
        {"both types",
         [](Selection& x) {
             // The type filter looks at the first list only, so T4 stays whatever the map says,
             // even with both types turned off.
             x.FilterNodesByType(kAll, {{"PRIME", true}, {"SECONDARY", true}});
         },
         {"N1", "N2", "N3", "N4", "N5"},
         {"T4"}},
        {"prime",
         [](Selection& x) {
             x.FilterNodesByType(kAll, {{"PRIME", true}, {"SECONDARY", false}});
         },
         {"N1", "N2", "N3", "N5"},
         {"T4"}},
        {"secondary",
         [](Selection& x) {
             x.FilterNodesByType(kAll, {{"SECONDARY", true}});
         },
         {"N4"},
         {"T4"}},
        {"neither type", [](Selection& x) { x.FilterNodesByType(kAll, {}); }, {}, {"T4"}},
        {"box",
         [](Selection& x) {
             x.FilterNodesByCoordinates(kAll, {5, 5, 0, 3, 0, 0});
         },
         {"N2", "N4"},
         {"T4"}},
        {"names",
         [](Selection& x) {
             // The name filter covers both lists, unlike the one by type: T4 remains because it is
             // named, and the empty set below removes it. "n1" does not match N1.
             x.FilterNodesByName(kAll, {"N5", "T4", "n1"});
         },
         {"N5"},
         {"T4"}},
        {"empty names", [](Selection& x) { x.FilterNodesByName(kAll, {}); }, {}, {}},
        {"load case", [](Selection& x) { x.FilterNodesByLoadCase(kAll, {"DL"}); }, {"N2"}, {"T4"}},
        {"mass", [](Selection& x) { x.FilterNodesWithLumpedMass(kAll); }, {"N3"}, {}},
    };
    for (const Case& c : cases) {
        // Restores both node lists, since the previous row has cut them down.
        s.StartNodesAll();
        c.filter(s);
        EXPECT_EQ(Names(s.SelectedNodes), c.nodes) << c.what;
        EXPECT_EQ(Names(s.SelectedSecondaryNodes), c.secondary) << c.what;
    }
}

}  // namespace
