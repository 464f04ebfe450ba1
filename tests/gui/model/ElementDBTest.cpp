/*
 * Exercises the element store together with the node store, the grid and the group, load case and
 * property set stores: drawing with duplicate checks, plane maps, division and merge, undo,
 * searches, counts and display values. The stores are shared singletons, so the fixture empties
 * them around each test and shows a known plane. Undo tests build a model, settle it so that the
 * building is not part of the record, make the edit, then take a snapshot of both stores and give
 * it back. Messages shown on the way are recorded and compared in order.
 */
#include "model/ElementDB.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/EditChecks.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/GridDB.h"
#include "model/InclinedPlane.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"
#include "model/PanelElement.h"
#include "model/UniformElementLoad.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/VelocityDepProperties.h"
#include "support/RecordingUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the order of the list, so a comparison checks the order as well as the members, and a
// failure prints names instead of pointers.
template <typename T>
std::vector<std::string> Names(const std::vector<T*>& elements)
{
    std::vector<std::string> names;
    for (const T* e : elements) names.push_back(e->name);
    return names;
}

using Strings = std::vector<std::string>;

// A fresh model: grid X 0 5 10, Y 0 3 6, Z 0 4; the X-Y plane at Z = 0 is shown.
class ElementDBTest : public ::testing::Test {
protected:
    // The singletons may hold what another test left, so both contents and settings are put back
    // to known values here rather than trusted to be fresh.
    void SetUp() override
    {
        grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines = {{ViewPlaneYZ, {0, 5, 10}}, {ViewPlaneZX, {0, 3, 6}}, {ViewPlaneXY, {0, 4}}};
        grid->currentInclinedPlane = nullptr;
        grid->scale = 1.0;
        db = ElementDB::Instance();
        db->Clear();
        nodes = NodeDB::Instance();
        nodes->Clear();
        // Node sharing depends on these distances; fixed values keep the node counts in the tests
        // independent of earlier settings.
        nodes->planeTolerance = nodes->duplicateTolerance = 0.001F;
        nodes->pointTolerance = 0.1F;
        LoadCaseFactory::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
        db->SetViewPlane(ViewPlaneXY, 1);
    }
    // The elements go before the nodes, load cases and groups they are registered with, so nothing
    // is left pointing at a destroyed object between the steps.
    void TearDown() override
    {
        db->Clear();
        nodes->Clear();
        grid->Reset();
        LoadCaseFactory::Instance()->Clear();
        EnergyGpDB::Instance()->Clear();
        ForceGpDB::Instance()->Clear();
    }

    // The stores' snapshots of the edit just made, and their undo.
    struct Edit {
        // Each store records its own half of an edit, so an undo needs both halves taken at the
        // same point. The pair owns its mementos.
        std::unique_ptr<ElementDBMemento> elements;
        std::unique_ptr<NodeDBMemento> nodes;
    };
    // Braces evaluate from left to right, so the element store's memento is taken before the node
    // store's.
    Edit Snapshot() { return {db->CreateMemento(), nodes->CreateMemento()}; }
    // Elements come back before nodes, the order in which the snapshot was taken. The mementos are
    // lent through plain pointers and stay owned by the edit.
    void Undo(const Edit& edit)
    {
        db->SetMemento(edit.elements.get());
        nodes->RestoreMemento(edit.nodes.get());
    }
    // Starts the next edit from the stores as they are.
    void Settle()
    {
        // The memento is dropped at once; the call is made for its effect on the record. With the
        // node changes discarded too, the undo of a later edit does not take away nodes made while
        // the model was being built.
        db->CreateMemento();
        nodes->DiscardChanges();
    }

    // Adopts a node exactly where it is asked for, numbered from 101 up. AddNodeAt can instead
    // return a node already at that point, so this one serves for coincident nodes and for points
    // slightly off a plane.
    Node* NodeAt(float x, float y, float z) { return nodes->AdoptNode(std::make_unique<Node>(++madeNodes, x, y, z)); }

    // Collects the messages shown by the stores in order; tests clear it just before the step
    // whose messages they check.
    RecordingUi ui;
    GridDB* grid = nullptr;
    ElementDB* db = nullptr;
    NodeDB* nodes = nullptr;
    int madeNodes = 100;
};

// The rule is one-sided: both ends of the existing span have to lie within the new one, ends
// included. For 0-5 against 3-8 the end 0 falls outside, so the overlap is no duplicate.
TEST_F(ElementDBTest, SpanRuleCountsOnlyAnElementInsideTheNewOne)
{
    struct Case {
        // a-b is the span of the existing element and c-d that of the new one, both measured along
        // their common line.
        float a, b, c, d;
        bool duplicate;
    };
    const Case cases[] = {
        {0, 5, 0, 10, true},  // existing 0-5 inside the new 0-10
        {0, 5, 10, 0, true},  // either direction of the new one
        {0, 5, 0, 5, true},   // the same span
        {0, 5, 1, 4, false},  // the new one inside the existing one
        {0, 5, 3, 8, false},  // partial overlap
        {0, 5, 6, 9, false},  // apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElementDB::IsWithinSpan(c.a, c.b, c.c, c.d), c.duplicate)
            << c.a << " " << c.b << " " << c.c << " " << c.d;
}

// Each case builds its existing elements in emptied stores, draws one more, and checks four things
// together: the messages, the returned pointer, the number of elements and the record kept for
// undo.
TEST_F(ElementDBTest, GeneratorsRefuseDuplicatesWithTheirMessages)
{
    using Make = std::function<LineElement*(ElementDB&)>;
    struct Case {
        const char* what;
        // The plane types used here are 0 for Y-Z, 1 for the plan Z-X, 2 for X-Y and 4 for
        // inclined. The same number is passed to the drawing calls, followed by the x, y, z of
        // both ends.
        int planeType;
        int gridLine;
        std::vector<Make> existing;
        Make added;
        // Compared as a whole list, so the number of messages counts: over the same two beams a
        // truss gives one message and a damper two.
        Strings messages;
        bool created;
    };
    // The same drawing can end differently by plane type: a beam 0-10 over a beam 0-5 along X is
    // refused in X-Y by the span rule but accepted in plan. In plan, a column 0-8 over a column
    // 0-5 along Z is refused with the beam's message, as columns there are filed among the beams.
    const std::vector<Case> cases = {
        {"beam 0-10 over a beam 0-5",
         2,
         1,
         {[](ElementDB& d) { return d.AddBeam(2, 0, 0, 0, 5, 0, 0); }},
         [](ElementDB& d) { return d.AddBeam(2, 0, 0, 0, 10, 0, 0); },
         {" Duplication Beam "},
         false},
        {"beam 1-4 inside a beam 0-5",
         2,
         1,
         {[](ElementDB& d) { return d.AddBeam(2, 0, 0, 0, 5, 0, 0); }},
         [](ElementDB& d) { return d.AddBeam(2, 1, 0, 0, 4, 0, 0); },
         {},
         true},
        {"column over a column",
         2,
         1,
         {[](ElementDB& d) { return d.AddColumn(2, 0, 0, 0, 0, 3, 0); }},
         [](ElementDB& d) { return d.AddColumn(2, 0, 0, 0, 0, 6, 0); },
         {" Duplication Column "},
         false},
        {"column in the Y-Z plane",
         0,
         1,
         {[](ElementDB& d) { return d.AddColumn(0, 0, 0, 0, 0, 3, 0); }},
         [](ElementDB& d) { return d.AddColumn(0, 0, 0, 0, 0, 6, 0); },
         {" Duplication Column "},
         false},
        {"brace reversed",
         2,
         1,
         {[](ElementDB& d) { return d.AddBrace(2, 0, 0, 0, 5, 3, 0); }},
         [](ElementDB& d) { return d.AddBrace(2, 5, 3, 0, 0, 0, 0); },
         {" Duplication Brace "},
         false},
        {"brace to another point",
         2,
         1,
         {[](ElementDB& d) { return d.AddBrace(2, 0, 0, 0, 5, 3, 0); }},
         [](ElementDB& d) { return d.AddBrace(2, 0, 0, 0, 5, 6, 0); },
         {},
         true},
        {"truss stops at the first duplicate",
         2,
         1,
         {[](ElementDB& d) { return d.AddBeam(2, 0, 0, 0, 2, 0, 0); },
          [](ElementDB& d) { return d.AddBeam(2, 3, 0, 0, 5, 0, 0); }},
         [](ElementDB& d) { return d.AddTrussBeam(2, 0, 0, 0, 10, 0, 0); },
         {" Duplication Beam "},
         false},
        {"damper reports every duplicate",
         2,
         1,
         {[](ElementDB& d) { return d.AddBeam(2, 0, 0, 0, 2, 0, 0); },
          [](ElementDB& d) { return d.AddBeam(2, 3, 0, 0, 5, 0, 0); }},
         [](ElementDB& d) { return d.AddDamperBeam(2, 0, 0, 0, 10, 0, 0); },
         {" Duplication Beam ", " Duplication Beam "},
         false},
        {"plan: same ends reversed",
         1,
         1,
         {[](ElementDB& d) { return d.AddBeam(1, 0, 0, 0, 5, 0, 0); }},
         [](ElementDB& d) { return d.AddBeam(1, 5, 0, 0, 0, 0, 0); },
         {" Duplication Beam "},
         false},
        {"plan: a beam along Z drawn again",
         1,
         1,
         {[](ElementDB& d) { return d.AddBeam(1, 0, 0, 0, 0, 0, 5); }},
         [](ElementDB& d) { return d.AddBeam(1, 0, 0, 0, 0, 0, 5); },
         {" Duplication Beam "},
         false},
        {"plan: a beam along Z drawn back after the plane is shown again",
         1,
         1,
         {[](ElementDB& d) { return d.AddBeam(1, 0, 0, 0, 0, 0, 5); },
          [](ElementDB& d) {
              // Showing the plane again makes its map anew, so the check that follows meets the
              // beam as listed by the plane and not as entered when drawn. The step returns a
              // stored beam merely to pass the check that every preparing step gives an element.
              d.SetViewPlane(1, 1);
              return d.beams.front();
          }},
         [](ElementDB& d) { return d.AddBeam(1, 0, 0, 5, 0, 0, 0); },
         {" Duplication Beam "},
         false},
        {"plan: partial overlap",
         1,
         1,
         {[](ElementDB& d) { return d.AddBeam(1, 0, 0, 0, 5, 0, 0); }},
         [](ElementDB& d) { return d.AddBeam(1, 0, 0, 0, 10, 0, 0); },
         {},
         true},
        {"plan: a column is refused as a beam",
         1,
         1,
         {[](ElementDB& d) { return d.AddColumn(1, 0, 0, 0, 0, 0, 5); }},
         [](ElementDB& d) { return d.AddColumn(1, 0, 0, 0, 0, 0, 8); },
         {" Duplication Beam "},
         false},
        {"inclined: no truss beam",
         4,
         1,
         {},
         [](ElementDB& d) { return d.AddTrussBeam(4, 0, 0, 0, 5, 0, 0); },
         {},
         false},
        {"inclined: a beam-column brace without check",
         4,
         1,
         {[](ElementDB& d) { return d.AddBrace(4, 0, 0, 0, 5, 3, 0); }},
         [](ElementDB& d) { return d.AddBrace(4, 0, 0, 0, 5, 3, 0); },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        db->Clear();
        nodes->Clear();
        // The inclined cases skip this, as the fixture selects no inclined plane that could be
        // shown.
        if (c.planeType != 4) db->SetViewPlane(c.planeType, c.gridLine);
        for (const Make& make : c.existing) ASSERT_NE(make(*db), nullptr);
        // Counted once the existing elements are in, so the difference is the one drawing under
        // test.
        const int before = static_cast<int>(db->GetAllLineElements().size());
        ui.messages.clear();
        LineElement* e = c.added(*db);
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(e != nullptr, c.created);
        EXPECT_EQ(static_cast<int>(db->GetAllLineElements().size()), before + (c.created ? 1 : 0));
        // The record covers the last drawing call alone. The existing elements were recorded by
        // their own calls, yet a refused drawing leaves all three lists empty and a successful one
        // leaves a single entry.
        const std::size_t recorded = db->beamsAdded.size() + db->columnsAdded.size() + db->bracesAdded.size();
        EXPECT_EQ(recorded, c.created ? 1U : 0U);
    }
}

// A column drawn in plan is filed in one list and recorded under another: it is stored among the
// beams, but the record names it as an added column. An undo that looked for it among the columns
// would leave it in the model.
TEST_F(ElementDBTest, AColumnDrawnInAPlanGoesToTheBeamsAndIsUndoneFromThere)
{
    db->SetViewPlane(ViewPlaneZX, 1);
    Settle();
    LineElement* e = db->AddColumn(1, 0, 0, 0, 0, 0, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Names(db->beams), Strings{"E1"});
    EXPECT_TRUE(db->columns.empty());
    EXPECT_EQ(Names(db->columnsAdded), Strings{"E1"});
    const Edit edit = Snapshot();
    Undo(edit);
    EXPECT_TRUE(db->beams.empty());
    // Both end nodes were made by this drawing, so they leave with the column.
    EXPECT_EQ(nodes->GetNodeCount(), 0);
}

// A plane's map can outlive the elements it lists, so the duplicate check must also ask whether a
// listed element is still in the store. Otherwise a beam could not be drawn again right after
// being deleted.
TEST_F(ElementDBTest, RemovedElementIsNoDuplicateOfANewOne)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 5, 0, 0);
    db->DeleteLineElements({e});
    ui.messages.clear();
    // The plane map still lists the removed beam until the plane is set again.
    EXPECT_NE(db->AddBeam(2, 0, 0, 0, 5, 0, 0), nullptr);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ElementDBTest, PlaneMapsTakeOnlyElementsWithinTheAxisTolerance)
{
    // Y-Z plane X = 5: one beam has its nodes 0.0009 and 0.0011 off the plane, one 0.0009 both.
    Node* a = NodeAt(5.0009F, 0, 0);
    Node* b = NodeAt(5.0011F, 0, 4);
    Node* c = NodeAt(5.0009F, 3, 0);
    Node* d = NodeAt(4.9991F, 3, 4);
    // Adopted with their nodes rather than drawn, so the offsets from the plane stay exactly as
    // given.
    db->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, a, b));
    db->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, c, d));
    // The elements are in the store before the plane is shown, so it is the showing of the plane
    // that sorts them into its maps.
    db->SetViewPlane(ViewPlaneYZ, 2);
    EXPECT_FLOAT_EQ(db->planeCoordinate, 5.0F);
    // E1 drops out through one node, the one 0.0011 off. The nodes of E2 lie 0.0009 off on
    // opposite sides of X = 5 and both pass, so the distance is taken without its sign.
    EXPECT_EQ(Names(db->GetViewPlaneLineElements()), Strings{"E2"});
    EXPECT_FALSE(db->IsLineElementInViewPlane(db->beams[0]));
    EXPECT_TRUE(db->IsLineElementInViewPlane(db->beams[1]));
}

TEST_F(ElementDBTest, PlanListsNoColumnOrBraceButListsAreas)
{
    db->SetViewPlane(ViewPlaneZX, 1);
    ASSERT_NE(db->AddBrace(1, 0, 0, 0, 5, 0, 4), nullptr);  // a horizontal brace
    ASSERT_NE(db->AddBeam(1, 0, 0, 4, 5, 0, 4), nullptr);
    std::vector<Node*> corners{nodes->AddNodeAt(0, 0, 0), nodes->AddNodeAt(5, 0, 0), nodes->AddNodeAt(5, 0, 4),
                               nodes->AddNodeAt(0, 0, 4)};
    ASSERT_NE(db->AddArea(1, corners), nullptr);
    // Shown again so that the maps are made from the stored elements. The brace E1 lies wholly in
    // the plane Y = 0 and is still left out, so lying in the plane is not enough for a plan to
    // list an element.
    db->SetViewPlane(ViewPlaneZX, 1);
    EXPECT_TRUE(db->braceMap.empty());
    EXPECT_TRUE(db->columnMap.empty());
    EXPECT_EQ(Names(db->GetViewPlaneLineElements()), Strings{"E2"});
    ASSERT_EQ(db->areaMap.size(), 1U);
    // The area lies in Y = 0 and reaches from Z = 0 to Z = 4, so it merely touches the plane Z = 0
    // along one edge and must leave the map.
    db->SetViewPlane(ViewPlaneXY, 1);
    EXPECT_TRUE(db->areaMap.empty());
}

TEST_F(ElementDBTest, PanelIsListedOnlyInAPlaneOfItsOwnType)
{
    // Corners at x = -1 and x = 1 put the centroid at x = 0, right on the first X grid line. A
    // test by the centroid alone would list the panel in the Y-Z plane that merely cuts through
    // it.
    std::vector<Node*> quad{nodes->AddNodeAt(-1, 0, 0), nodes->AddNodeAt(1, 0, 0), nodes->AddNodeAt(1, 2, 0),
                            nodes->AddNodeAt(-1, 2, 0)};
    PanelElement* p = db->AddPanelElement(ViewPlaneXY, quad);
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->centroid[0], 0.0F);
    db->SetViewPlane(ViewPlaneYZ, 1);  // X = 0 runs through the panel's centre
    EXPECT_TRUE(db->GetViewPlanePanelElements().empty());
    db->SetViewPlane(ViewPlaneXY, 1);
    EXPECT_EQ(Names(db->GetViewPlanePanelElements()), Strings{"P1"});
}

TEST_F(ElementDBTest, InclinedPlaneTestNeedsEveryNodeOnThePlane)
{
    auto plane = std::make_unique<InclinedPlane>("I1", 1.0F, -1.0F, 0.0F, 0.0F);  // x = y
    ASSERT_TRUE(plane->ClipToBox(0, 10, 0, 10, 0, 10));
    // The grid takes over the plane and the local pointer is empty afterwards, so the plane is
    // selected by its name from here on.
    ASSERT_TRUE(grid->AddInclinedPlane(std::move(plane)));
    ASSERT_TRUE(grid->SelectInclinedPlane("I1"));
    db->SetViewPlane(ViewPlaneInclined, 0);
    EXPECT_FLOAT_EQ(db->inclinedTolerance, 0.0005F);
    // Adopted nodes are used because both areas share points such as (1, 1, 0), and each area
    // should have its own nodes there.
    auto onPlane = std::make_unique<AREA>(NodeAt(1, 1, 0), NodeAt(2, 2, 0), NodeAt(2, 2, 3), NodeAt(1, 1, 3));
    auto offPlane = std::make_unique<AREA>(NodeAt(1, 1, 0), NodeAt(2, 2, 0), NodeAt(2, 2.5F, 3), NodeAt(1, 1, 3));
    EXPECT_TRUE(db->IsAreaInViewPlane(onPlane.get()));
    EXPECT_FALSE(db->IsAreaInViewPlane(offPlane.get()));
    // Three nodes lie on x = y and the last is 0.01 off in y, which is 0.01 / sqrt(2) or about
    // 0.0071 from the plane. That is well above the tolerance of 0.0005, so one node is enough to
    // rule the panel out.
    PanelElement panel(ViewPlaneXY, NodeAt(1, 1, 0), NodeAt(2, 2, 0), NodeAt(2, 2, 3), NodeAt(1, 1.01F, 3));
    EXPECT_FALSE(db->IsPanelElementInViewPlane(&panel));
}

TEST_F(ElementDBTest, InclinedPlaneListsItsMembersAndUndoesItsEdits)
{
    auto plane = std::make_unique<InclinedPlane>("I1", 1.0F, -1.0F, 0.0F, 0.0F);  // x = y
    ASSERT_TRUE(plane->ClipToBox(0, 10, 0, 10, 0, 10));
    ASSERT_TRUE(grid->AddInclinedPlane(std::move(plane)));
    ASSERT_TRUE(grid->SelectInclinedPlane("I1"));
    grid->viewPlaneType = ViewPlaneInclined;
    db->SetViewPlane(ViewPlaneInclined, 0);
    Settle();
    LineElement* brace = db->AddBrace(4, 1, 1, 0, 3, 3, 2);
    LineElement* beam = db->AddBeam(4, 2, 2, 0, 2, 2, 4);
    ASSERT_NE(brace, nullptr);
    ASSERT_NE(beam, nullptr);
    // An inclined plane refuses a truss beam without any message, so a caller learns of it from
    // the null pointer alone.
    EXPECT_EQ(db->AddTrussBeam(4, 2, 2, 1, 2, 2, 5), nullptr);
    EXPECT_TRUE(ui.messages.empty());
    const Edit edit = Snapshot();  // the last edit: the refused truss beam
    EXPECT_TRUE(edit.elements->beamsAdded.empty());
    db->SetViewPlane(ViewPlaneInclined, 0);
    // Listed by kind and not by age: the beam E2 was drawn after the brace E1 and still comes
    // first.
    EXPECT_EQ(Names(db->GetViewPlaneLineElements()), (Strings{"E2", "E1"}));
    Node* n = nodes->AddNodeAt(1, 1, 0);
    db->AddJointElements({{n, nodes->AddTwinNodes({n})}});
    ASSERT_EQ(db->joints.size(), 1U);
    // The orientation point is the joint's node moved by the plane's normal (1, -1, 0): from (1,
    // 1) that gives (1 + 1, 1 - 1) = (2, 0).
    EXPECT_FLOAT_EQ(db->joints[0]->orientationPoint[0], 2.0F);
    EXPECT_FLOAT_EQ(db->joints[0]->orientationPoint[1], 0.0F);
    EXPECT_EQ(Names(db->GetViewPlaneJointElements()), Strings{"J1"});

    // Closes the record of everything drawn so far, so that the undo below concerns the column
    // alone.
    Settle();
    LineElement* column = db->AddColumn(4, 5, 5, 0, 5, 5.5F, 0);
    ASSERT_NE(column, nullptr);
    const Edit added = Snapshot();
    Undo(added);
    EXPECT_TRUE(db->columns.empty());
    // The beam was drawn before the settling, so undoing the column must not reach it.
    EXPECT_TRUE(db->Contains(beam));
}

TEST_F(ElementDBTest, ElementFiledByMemberTypeEntersTheMapOfItsPlane)
{
    db->SetViewPlane(ViewPlaneZX, 1);
    Node* a = nodes->AddNodeAt(2, 0, 0);
    Node* b = nodes->AddNodeAt(2, 0, 4);
    Node* c = nodes->AddNodeAt(6, 0, 4);
    db->AddLineElementByMemberType(std::make_unique<LineElement>(kBeamColumn, a, b));  // along Z
    db->AddLineElementByMemberType(std::make_unique<LineElement>(kTruss, b, c));       // along X
    EXPECT_EQ(Names(db->beams), (Strings{"E1", "E2"}));
    EXPECT_EQ(Names(db->beamsAdded), Strings{"E2"});  // each call starts a new record
    // In plan the key is the coordinate that stays the same along the member. E1 runs along Z at x
    // = 2 and enters the column map under 2; E2 runs along X at z = 4 and enters the beam map
    // under 4. The presence of the key is asserted first because reading a missing key with
    // brackets would create an empty entry.
    ASSERT_EQ(db->columnMap.count(2.0F), 1U);
    EXPECT_EQ(Names(db->columnMap[2.0F]), Strings{"E1"});
    ASSERT_EQ(db->beamMap.count(4.0F), 1U);
    EXPECT_EQ(Names(db->beamMap[4.0F]), Strings{"E2"});
    // The shown plane is Y = 0: the range -1 to 1 has it in between, while 0.5 to 1 lies on one
    // side of it.
    EXPECT_TRUE(db->StraddlesViewPlane(-1.0F, 1.0F));
    EXPECT_FALSE(db->StraddlesViewPlane(0.5F, 1.0F));
}

TEST_F(ElementDBTest, AreaAndPanelCornersDoNotDependOnTheInputOrder)
{
    const std::array<std::array<float, 2>, 4> square{{{0, 0}, {4, 0}, {4, 3}, {0, 3}}};
    std::vector<Node*> made;
    // The nodes are made in the order expected of the corners: from the least x and y along the
    // bottom, then back along the top.
    for (const auto& p : square) made.push_back(nodes->AddNodeAt(p[0], p[1], 0));
    const Strings expected = Names(made);
    // Has to start sorted: next_permutation returns false when it wraps round to the sorted order,
    // so the loop then runs through all 4! = 24 orders.
    std::array<int, 4> order{0, 1, 2, 3};
    do {
        std::vector<Node*> given;
        for (int k : order) given.push_back(made[k]);
        AREA* area = db->AddArea(ViewPlaneXY, given);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(Names(std::vector<Node*>(area->corners.begin(), area->corners.end())), expected);
        EXPECT_FLOAT_EQ(area->centre[0], 2.0F);
        EXPECT_FLOAT_EQ(area->centre[1], 1.5F);
        PanelElement* panel = db->AddPanelElement(ViewPlaneXY, given);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Names(std::vector<Node*>(panel->nodes.begin(), panel->nodes.end())), expected);
    } while (std::next_permutation(order.begin(), order.end()));
    // After 24 rounds on the same four nodes no message has appeared and no result was null, so
    // areas and panels, unlike beams, may be made again on the same corners.
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(ElementDBTest, CornersLeftEmptyRefuseAreaAndPanel)
{
    // Two nodes in the quadrant below and left of the centre.
    std::vector<Node*> quad{nodes->AddNodeAt(0, 0, 0), nodes->AddNodeAt(4, 0, 0), nodes->AddNodeAt(0, 3, 0),
                            nodes->AddNodeAt(1, 0.5F, 0)};
    // Corners are sorted into quadrants around the centre. (0, 0) and (1, 0.5) fall into the same
    // one and nothing falls into the upper right, so four nodes are given but a corner stays
    // empty.
    EXPECT_EQ(db->AddArea(ViewPlaneXY, quad), nullptr);
    EXPECT_EQ(db->AddPanelElement(ViewPlaneXY, quad), nullptr);
    // Three nodes leave a corner empty in the same way and end in the same message as a bad set of
    // four.
    std::vector<Node*> three{quad[0], quad[1], quad[2]};
    EXPECT_EQ(db->AddArea(ViewPlaneXY, three), nullptr);
    EXPECT_EQ(ui.messages, (Strings{"AREA is lack", "Panel is lack", "AREA is lack"}));
    EXPECT_TRUE(db->areas.empty());
    EXPECT_TRUE(db->panels.empty());
}

TEST_F(ElementDBTest, PlanAreaIsOrderedAroundTheNodeOfLeastX)
{
    db->SetViewPlane(ViewPlaneZX, 1);
    Node* a = nodes->AddNodeAt(4, 0, 3);
    Node* b = nodes->AddNodeAt(0, 0, 3);
    Node* c = nodes->AddNodeAt(4, 0, 0);
    Node* d = nodes->AddNodeAt(0, 0, 0);
    // b and d both have x = 0, and b is listed first, so the order starts at b. In plan the
    // starting corner thus depends on the order given, unlike in elevation.
    std::vector<Node*> given{a, b, c, d};
    AREA* area = db->AddArea(ViewPlaneZX, given);
    ASSERT_NE(area, nullptr);
    // Corner 1 is the first listed of least X; then slopes -1e10 (straight down in Z), -0.75, 0.
    const std::vector<Node*> expected{b, d, c, a};
    // The caller's own vector is put in corner order too, so whoever goes on using it after the
    // call sees the new order.
    EXPECT_EQ(given, expected);
    EXPECT_EQ(std::vector<Node*>(area->corners.begin(), area->corners.end()), expected);
    EXPECT_FLOAT_EQ(area->centre[0], 2.0F);
    EXPECT_FLOAT_EQ(area->centre[2], 1.5F);
}

TEST_F(ElementDBTest, DividingGivesPiecesGrowingByTheRatio)
{
    struct Case {
        int pieces;
        float ratio;
        std::vector<double> lengths;
    };
    // Lengths grow in equal steps until the last is the ratio times the first. For three pieces
    // and ratio 2 the weights are 1, 1.5 and 2, with sum 4.5, so a beam of 6 gives 6 / 4.5 = 4/3,
    // then 2, then 8/3.
    const Case cases[] = {
        {3, 2.0F, {4.0 / 3.0, 2.0, 8.0 / 3.0}},  // fractions 2/9, 3/9, 4/9
        {4, 1.0F, {1.5, 1.5, 1.5, 1.5}},
    };
    for (const Case& c : cases) {
        db->Clear();
        nodes->Clear();
        LineElement* e = db->AddBeam(2, 0, 0, 0, 6, 0, 0);
        EnergyGpDB::Instance()->AddGroup("G1");
        AbsGroup* g = EnergyGpDB::Instance()->FindGroup("G1");
        e->SetEnergyGroup(g);
        e->geometricNonlinear = true;
        e->angle = 30.0F;
        Node* p = e->nodeI;
        Node* q = e->nodeJ;
        ASSERT_TRUE(db->DivideLineElements({e}, c.pieces, c.ratio));
        ASSERT_EQ(db->beams.size(), c.lengths.size());
        for (std::size_t k = 0; k < c.lengths.size(); ++k) {
            EXPECT_NEAR(db->beams[k]->Length(), c.lengths[k], 1e-5);
            EXPECT_TRUE(db->beams[k]->geometricNonlinear);
            EXPECT_FLOAT_EQ(db->beams[k]->angle, 30.0F);
            EXPECT_EQ(db->beams[k]->energyGroup, g);
        }
        EXPECT_EQ(db->beams.front()->nodeI, p);
        EXPECT_EQ(db->beams.back()->nodeJ, q);
        EXPECT_EQ(db->beamsAdded.size(), c.lengths.size());
        EXPECT_EQ(db->beamsRemoved, std::vector<LineElement*>{e});
        // The group lists the pieces in place of the divided element, which has to give up its own
        // entry; otherwise there would be one more than the number of pieces.
        EXPECT_EQ(g->lineElements.size(), c.lengths.size());
    }
}

TEST_F(ElementDBTest, DividingIntoFewerThanTwoPiecesOrByABadRatioChangesNothing)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 6, 0, 0);
    // Takes the drawn beam out of the record, so that the empty lists checked below speak for the
    // refused division.
    Settle();
    struct Case {
        int pieces;
        float ratio;
    };
    // At least two pieces and a positive, finite ratio are needed. NaN has its own case because
    // each ordered comparison with it is false, so a plain test for ratio <= 0 would let it
    // through.
    const Case cases[] = {{1, 1.0F},
                          {0, 1.0F},
                          {-3, 1.0F},
                          {3, 0.0F},
                          {3, -2.0F},
                          {3, std::numeric_limits<float>::quiet_NaN()},
                          {3, std::numeric_limits<float>::infinity()}};
    for (const Case& c : cases) {
        EXPECT_FALSE(db->DivideLineElements({e}, c.pieces, c.ratio)) << c.pieces << " " << c.ratio;
        EXPECT_EQ(db->beams, std::vector<LineElement*>{e});
        EXPECT_EQ(nodes->GetNodeCount(), 2);
        // A refusal must leave no record either, or a snapshot taken after it would hold a change
        // that was never made.
        EXPECT_TRUE(db->beamsAdded.empty());
        EXPECT_TRUE(db->beamsRemoved.empty());
    }
}

TEST_F(ElementDBTest, DividingAMemberOffTheShownPlaneUsesItsOwnPoints)
{
    // The roof (Z = 4): a beam along X and a beam meeting its middle; the floor (Z = 0, shown):
    // a beam ending right under that middle, which shares the roof point's X and Y.
    db->SetViewPlane(ViewPlaneXY, 2);
    LineElement* roof = db->AddBeam(2, 0, 0, 4, 6, 0, 4);
    LineElement* cross = db->AddBeam(2, 3, 0, 4, 3, 3, 4);
    // From here on the floor is the shown plane while the roof beam is the one divided, so the
    // shown plane and the divided member's plane differ on purpose.
    db->SetViewPlane(ViewPlaneXY, 1);
    LineElement* floor = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
    Settle();
    const int before = nodes->GetNodeCount();

    // Four equal pieces of a beam of 6 need points at x = 1.5, 3 and 4.5. A node is already there
    // for x = 3, so two are made.
    ASSERT_TRUE(db->DivideLineElements({roof}, 4, 1.0F));
    // The middle point is the cross beam's end; the quarter points are new roof nodes, not
    // the floor's nodes below them.
    EXPECT_EQ(nodes->GetNodeCount(), before + 2);
    std::vector<LineElement*> pieces;
    for (LineElement* e : db->beams)
        if (e != cross && e != floor) pieces.push_back(e);
    ASSERT_EQ(pieces.size(), 4U);
    for (LineElement* e : pieces) {
        EXPECT_NEAR(e->Length(), 1.5, 1e-5);
        EXPECT_FLOAT_EQ(e->nodeI->z, 4.0F);
        EXPECT_FLOAT_EQ(e->nodeJ->z, 4.0F);
    }
    // The second piece runs from 1.5 to 3, so its J node is the middle point. It must be the
    // roof's node and not the floor's node at the same x and y.
    EXPECT_EQ(pieces[1]->nodeJ, cross->nodeI);
    EXPECT_NE(pieces[1]->nodeJ, floor->nodeJ);
    // The new roof nodes are not filed in the shown floor: the floor's own beam end is still
    // the node found at (3, 0, 0), and the floor lists only its own nodes.
    EXPECT_EQ(nodes->AddNodeAt(3, 0, 0), floor->nodeJ);
    for (Node* n : nodes->GetPlanePrimaryNodes()) EXPECT_FLOAT_EQ(n->z, 0.0F);
}

// A division takes the element out of the store, hands its group to the pieces and adds a node.
// All of that has to be reversed together, including the load and the lists kept by the group, the
// load case and the nodes.
TEST_F(ElementDBTest, UndoOfADivisionBringsTheElementBackWhole)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 6, 0, 0);
    ForceGpDB::Instance()->AddGroup("F1");
    AbsGroup* f = ForceGpDB::Instance()->FindGroup("F1");
    e->SetForceGroup(f);
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto u = std::make_unique<UniformElementLoad>("DL");
    u->direction = "GRAVITY";
    u->value = 2.0F;
    load->Add(std::move(u));
    ASSERT_TRUE(e->AddElementLoad(dl, std::move(load)));
    Settle();
    ASSERT_TRUE(db->DivideLineElements({e}, 2, 1.0F));
    EXPECT_EQ(f->lineElements.size(), 2U);
    const Edit edit = Snapshot();
    Undo(edit);
    // Compared by pointer: the very same element returns, not a copy, so pointers to it held
    // elsewhere are valid again.
    EXPECT_EQ(db->beams, std::vector<LineElement*>{e});
    EXPECT_EQ(f->lineElements, std::vector<LineElement*>{e});
    EXPECT_EQ(dl->lineElements, std::vector<LineElement*>{e});
    EXPECT_TRUE(e->HasElementLoads());
    EXPECT_EQ(nodes->GetNodeCount(), 2);
    // The end node was shared with the first piece, so this also shows that the piece has been
    // taken off the node's list.
    EXPECT_EQ(e->nodeI->lineElements, std::vector<LineElement*>{e});
}

TEST_F(ElementDBTest, ThreeCollinearBeamsMergeInAnyOrderAndUndoBringsThemBack)
{
    std::array<int, 3> order{0, 1, 2};
    do {
        // Clearing starts the names again at E1, which the name comparison after the undo needs in
        // each of the six orders.
        db->Clear();
        nodes->Clear();
        std::vector<LineElement*> made{db->AddBeam(2, 0, 0, 0, 3, 0, 0), db->AddBeam(2, 3, 0, 0, 6, 0, 0),
                                       db->AddBeam(2, 6, 0, 0, 9, 0, 0)};
        Settle();
        std::vector<LineElement*> given;
        for (int k : order) given.push_back(made[k]);
        db->MergeLineElements(given);
        ASSERT_EQ(db->beams.size(), 1U);
        LineElement* whole = db->beams[0];
        EXPECT_NEAR(whole->Length(), 9.0, 1e-6);
        EXPECT_FLOAT_EQ(std::min(whole->nodeI->x, whole->nodeJ->x), 0.0F);
        EXPECT_FLOAT_EQ(std::max(whole->nodeI->x, whole->nodeJ->x), 9.0F);
        EXPECT_EQ(nodes->GetNodeCount(), 2);  // the inner nodes are free and leave
        const Edit edit = Snapshot();
        Undo(edit);
        EXPECT_EQ(Names(db->beams), (Strings{"E1", "E2", "E3"}));
        // The ends at 0 and 9 and the inner nodes at 3 and 6. The inner ones had left with the
        // merge and have to come back before their beams are usable.
        EXPECT_EQ(nodes->GetNodeCount(), 4);
        EXPECT_EQ(made[1]->nodeI->lineElements.size(), 2U);
        EXPECT_TRUE(whole->nodeI->lineElements.empty() || whole->nodeI->lineElements.size() == 1U);
        // The merged element is out of the store after the undo but can still be read. Its end
        // nodes now serve the original beams and must not list it any more.
        for (Node* n : {whole->nodeI, whole->nodeJ})
            EXPECT_EQ(std::count(n->lineElements.begin(), n->lineElements.end(), whole), 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(ElementDBTest, MergeNeedsAStraightContinuationOfNonZeroLength)
{
    LineElement* a = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
    LineElement* turn = db->AddBrace(2, 3, 0, 0, 6, 3, 0);
    LineElement* apart = db->AddBeam(2, 7, 0, 0, 9, 0, 0);
    // Drawing accepts this beam over a because 3-1 lies inside 0-3, and the span rule refuses only
    // the opposite case, an existing element inside the new one.
    LineElement* back = db->AddBeam(2, 3, 0, 0, 1, 0, 0);  // folds back over a
    Node* n = a->nodeJ;
    // Both ends are the same node, so it has no direction that could be in line with anything. It
    // is tried on both sides of the test, as each side could need the direction.
    LineElement point(kBeamColumn, n, n);
    EXPECT_FALSE(db->CanMerge(a, turn));
    EXPECT_FALSE(db->CanMerge(a, apart));
    EXPECT_FALSE(db->CanMerge(a, back));
    EXPECT_FALSE(db->CanMerge(a, &point));
    EXPECT_FALSE(db->CanMerge(&point, a));
    EXPECT_FALSE(db->CanMerge(a, a));
    // None of them merges: refused, each named with why, and nothing changes.
    const std::string turnNode = a->nodeJ->name;
    // Caught by hand instead of with EXPECT_THROW because the text is checked too. It gives one
    // line for each reason, joined by a line break.
    try {
        db->MergeLineElements({a, turn, apart});
        ADD_FAILURE() << "merged";
    } catch (const EditRefused& refused) {
        EXPECT_EQ(std::string(refused.what()), "Beam-column " + a->name + " and beam-column " + turn->name +
                                                   " turn at node " + turnNode + ": they are not in one line\n" +
                                                   "Beam-column " + apart->name +
                                                   " shares no node with another selected element");
    }
    // The four drawn beams and braces are all still there; the element without length was never
    // put in the store.
    EXPECT_EQ(db->GetAllLineElements().size(), 4U);
    EXPECT_TRUE(db->beamsRemoved.empty());
    EXPECT_TRUE(db->beamsAdded.empty());
    // When nothing merges the reasons travel in the exception. This list is for the case where a
    // merge went on and left some elements out.
    EXPECT_TRUE(db->leftUnmerged.empty());
}

// Of three elements two merge: the third is named with why, and the merge goes on.
TEST_F(ElementDBTest, AnElementLeftUnmergedBesideAMergeIsNamed)
{
    LineElement* a = db->AddBeam(2, 0, 0, 0, 3, 0, 0);
    LineElement* b = db->AddBeam(2, 3, 0, 0, 5, 0, 0);
    LineElement* back = db->AddBeam(2, 3, 0, 0, 1, 0, 0);  // folds back over a, in line with b
    LineElement* apart = db->AddBeam(2, 7, 0, 0, 9, 0, 0);
    // The names are copied before the merge, which takes a and b out of the store.
    const std::string node = a->nodeJ->name;
    const std::string kept = back->name;
    const std::string alone = apart->name;
    const std::string aName = a->name;
    const std::string bName = b->name;
    // a and b meet at x = 3 and become one element from 0 to 5. The folded beam also starts at x =
    // 3 and runs to 1, which would continue b in a straight line, but b can be joined to one
    // partner there and a has taken it.
    db->MergeLineElements({a, b, back, apart});
    EXPECT_EQ(db->leftUnmerged,
              (Strings{"Beam-column " + kept + " and beam-column " + aName + " turn at node " + node +
                           ": they are not in one line",
                       "Beam-column " + kept + " and beam-column " + bName + " are in one line at node " + node +
                           ", but " + bName + " merged with another selected element there",
                       "Beam-column " + alone + " shares no node with another selected element"}));
    // What remains is the merged element, the folded one and the one standing apart.
    EXPECT_EQ(db->GetAllLineElements().size(), 3U);
    EXPECT_TRUE(db->Contains(back));
    EXPECT_TRUE(db->Contains(apart));
}

TEST_F(ElementDBTest, UndoAndRedoOfADeletionRestoreListsNodesGroupsAndLoads)
{
    LineElement* e1 = db->AddBeam(2, 0, 0, 0, 4, 0, 0);
    LineElement* e2 = db->AddBeam(2, 4, 0, 0, 8, 0, 0);
    LineElement* e3 = db->AddBeam(2, 8, 0, 0, 12, 0, 0);
    EnergyGpDB::Instance()->AddGroup("G1");
    ForceGpDB::Instance()->AddGroup("F1");
    AbsGroup* g = EnergyGpDB::Instance()->FindGroup("G1");
    AbsGroup* f = ForceGpDB::Instance()->FindGroup("F1");
    e2->SetEnergyGroup(g);
    e2->SetForceGroup(f);
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto u = std::make_unique<UniformElementLoad>("DL");
    u->direction = "GRAVITY";
    u->value = 2.0F;
    load->Add(std::move(u));
    ASSERT_TRUE(e2->AddElementLoad(dl, std::move(load)));
    Settle();

    // The second round starts from the undone state, so it shows that an undo leaves the stores
    // fit for the same edit again. E2 then stands last in the list, yet every result has to come
    // out as in the first round.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        db->DeleteLineElements({e2});  // the redo performs the same edit again
        const Edit edit = Snapshot();
        EXPECT_EQ(db->beams, (std::vector<LineElement*>{e1, e3}));
        EXPECT_TRUE(g->lineElements.empty());
        EXPECT_TRUE(f->lineElements.empty());
        EXPECT_TRUE(dl->lineElements.empty());
        // A removed element gives up its loads while it is out of the store; the snapshot has to
        // hold them for the undo.
        EXPECT_FALSE(e2->HasElementLoads());
        // Both end nodes still carry e1 or e3: the node store keeps them.
        EXPECT_EQ(nodes->GetNodeCount(), 4);
        EXPECT_EQ(e2->nodeI->lineElements, std::vector<LineElement*>{e1});

        Undo(edit);
        // The element is put back at the end of the list, not in its old place between E1 and E3.
        EXPECT_EQ(Names(db->beams), (Strings{"E1", "E3", "E2"}));
        EXPECT_EQ(db->FindLineElementByName("E2"), e2);
        EXPECT_EQ(g->lineElements, std::vector<LineElement*>{e2});
        EXPECT_EQ(f->lineElements, std::vector<LineElement*>{e2});
        EXPECT_EQ(dl->lineElements, std::vector<LineElement*>{e2});
        // The link is kept on both sides: the load case lists the element and the element lists
        // the load case. Restoring one without the other would leave them in disagreement.
        EXPECT_EQ(e2->loadCases, std::vector<LoadCase*>{dl});
        ASSERT_TRUE(e2->HasElementLoads());
        EXPECT_EQ(e2->elementLoads[0]->name, "DL");
        // A node lists each element that uses it once (in the order they registered).
        EXPECT_EQ(e2->nodeI->lineElements, (std::vector<LineElement*>{e1, e2}));
        // At first e2 stood before e3 here. The deletion took e2 off and the undo registered it
        // anew, so it now follows e3.
        EXPECT_EQ(e2->nodeJ->lineElements, (std::vector<LineElement*>{e3, e2}));
        EXPECT_EQ(nodes->GetNodeCount(), 4);
    }
}

TEST_F(ElementDBTest, UndoOfADeletionFreesNoNodeAndBringsFreedNodesBack)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 4, 0, 0);
    Settle();
    db->DeleteLineElements({e});
    const Edit edit = Snapshot();
    // No other element uses the two end nodes, so they leave with the beam, unlike nodes shared
    // with a neighbour.
    EXPECT_EQ(nodes->GetNodeCount(), 0);
    Undo(edit);
    EXPECT_EQ(nodes->GetNodeCount(), 2);
    EXPECT_EQ(e->nodeI->lineElements, std::vector<LineElement*>{e});
}

TEST_F(ElementDBTest, GroupOrCaseDeletedMeanwhileIsNotBroughtBack)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 4, 0, 0);
    EnergyGpDB::Instance()->AddGroup("G1");
    e->SetEnergyGroup(EnergyGpDB::Instance()->FindGroup("G1"));
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto u = std::make_unique<UniformElementLoad>("DL");
    u->direction = "GRAVITY";
    u->value = 2.0F;
    load->Add(std::move(u));
    ASSERT_TRUE(e->AddElementLoad(dl, std::move(load)));
    Settle();
    db->DeleteLineElements({e});
    const Edit edit = Snapshot();
    // The group and the load case go after the snapshot was taken, so it still refers to them. The
    // undo has to ask their stores whether they exist; otherwise the element would come back
    // registered with something no longer in the model.
    EnergyGpDB::Instance()->RemoveGroup("G1");
    LoadCaseFactory::Instance()->RemoveLoadCase("DL");
    Undo(edit);
    EXPECT_EQ(db->beams, std::vector<LineElement*>{e});
    EXPECT_EQ(e->energyGroup, nullptr);
    EXPECT_FALSE(e->HasElementLoads());
    EXPECT_TRUE(e->loadCases.empty());
}

TEST_F(ElementDBTest, UndoOfAnAddTakesTheElementOffItsNodes)
{
    Settle();
    LineElement* e = db->AddBeam(2, 0, 0, 0, 4, 0, 0);
    // Held because the undo takes the node out of its store; its list is read afterwards to see
    // that the beam has been taken off.
    Node* i = e->nodeI;
    const Edit edit = Snapshot();
    Undo(edit);
    EXPECT_TRUE(db->beams.empty());
    EXPECT_TRUE(i->lineElements.empty());
    EXPECT_EQ(nodes->GetNodeCount(), 0);
    EXPECT_EQ(db->FindLineElementByName("E1"), nullptr);

    // A refused duplicate records nothing: its snapshot changes nothing.
    LineElement* kept = db->AddBeam(2, 0, 0, 0, 4, 0, 0);
    // Closes the record of the second beam. If it stayed open, undoing the refused drawing could
    // remove the beam that is meant to be kept.
    Settle();
    EXPECT_EQ(db->AddBeam(2, 0, 0, 0, 4, 0, 0), nullptr);
    const Edit refused = Snapshot();
    Undo(refused);
    EXPECT_EQ(db->beams, std::vector<LineElement*>{kept});
    EXPECT_EQ(nodes->GetNodeCount(), 2);
}

TEST_F(ElementDBTest, JointAndPanelDeletionsAreUndoneWithTheirNodesAndGroup)
{
    Node* n = nodes->AddNodeAt(0, 0, 0);
    Node* twin = nodes->AddTwinNodes({n});
    ASSERT_NE(twin, nullptr);
    db->AddJointElements({{n, twin}});
    ASSERT_EQ(db->joints.size(), 1U);
    JointElement* joint = db->joints[0];
    EnergyGpDB::Instance()->AddGroup("G1");
    AbsGroup* g = EnergyGpDB::Instance()->FindGroup("G1");
    joint->SetEnergyGroup(g);
    std::vector<Node*> quad{nodes->AddNodeAt(0, 0, 0), nodes->AddNodeAt(4, 0, 0), nodes->AddNodeAt(4, 3, 0),
                            nodes->AddNodeAt(0, 3, 0)};
    PanelElement* panel = db->AddPanelElement(ViewPlaneXY, quad);
    ASSERT_NE(panel, nullptr);
    Settle();

    db->DeleteJointElements({joint});
    // Two deletions and one snapshot: deleting the panel does not wipe the record of the deleted
    // joint, so a single undo brings back both.
    db->DeletePanelElements({panel});
    const Edit edit = Snapshot();
    EXPECT_TRUE(db->joints.empty());
    EXPECT_TRUE(db->panels.empty());
    EXPECT_TRUE(g->jointElements.empty());
    EXPECT_TRUE(n->jointElements.empty());

    Undo(edit);
    EXPECT_EQ(db->joints, std::vector<JointElement*>{joint});
    EXPECT_EQ(db->panels, std::vector<PanelElement*>{panel});
    EXPECT_EQ(g->jointElements, std::vector<JointElement*>{joint});
    // Checked from both ends, as the group lists the joint and the joint points at its group.
    EXPECT_EQ(joint->energyGroup, g);
    EXPECT_EQ(n->jointElements, std::vector<JointElement*>{joint});
    EXPECT_EQ(twin->jointElements, std::vector<JointElement*>{joint});
    EXPECT_EQ(quad[2]->panelElements, std::vector<PanelElement*>{panel});
    // The node at the origin, its twin and three more panel corners. The panel's corner at the
    // origin is a node that was already there and is not counted again.
    EXPECT_EQ(nodes->GetNodeCount(), 5);
}

// A property set used by a joint or a panel stays in its store; once the element is deleted it
// may leave. Undo of the deletion gives the element its set back while the store still lists the
// set, and leaves it without one once the set has left (the model file would name a set it does
// not hold).
TEST_F(ElementDBTest, UndoOfAJointOrPanelDeletionGivesBackOnlyASetItsStoreStillHolds)
{
    JointElementPropertiesFactory* jointSets = JointElementPropertiesFactory::Instance();
    PanelElementPropertiesFactory* panelSets = PanelElementPropertiesFactory::Instance();
    // The fixture does not look after these two stores, so the test empties them itself, here and
    // at its end.
    jointSets->Clear();
    panelSets->Clear();
    auto* jointSet = new JointElementProperties("JS", "JOINT_ELEMENT");
    auto* panelSet = new PanelElementProperties("PS");
    ASSERT_TRUE(jointSets->Add(jointSet));
    ASSERT_TRUE(panelSets->Add(panelSet));
    Node* n = nodes->AddNodeAt(0, 0, 0);
    Node* twin = nodes->AddTwinNodes({n});
    db->AddJointElements({{n, twin}});
    ASSERT_EQ(db->joints.size(), 1U);
    JointElement* joint = db->joints[0];
    joint->SetJointElementProperties(jointSet);
    PanelElement* panel = db->AddPanelElement(
        ViewPlaneXY, {n, nodes->AddNodeAt(4, 0, 0), nodes->AddNodeAt(4, 3, 0), nodes->AddNodeAt(0, 3, 0)});
    ASSERT_NE(panel, nullptr);
    panel->SetPanelElementProperties(panelSet);
    Settle();

    const std::string inUse = "This properties has been assigned to some elements!";
    // Refused because an element still uses the set; each refusal gives the same message.
    EXPECT_FALSE(jointSets->Remove(jointSet));
    EXPECT_FALSE(panelSets->Remove(panelSet));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{inUse, inUse}));

    // Deleted and given back while the sets are stored: the sets come back with the elements.
    db->DeleteJointElements({joint});
    db->DeletePanelElements({panel});
    // The snapshot is a temporary, which lives until the whole call has ended, so the undo can
    // read it throughout.
    Undo(Snapshot());
    EXPECT_EQ(joint->properties, jointSet);
    EXPECT_EQ(panel->properties, panelSet);
    EXPECT_EQ(jointSet->Elements(), std::list<JointElement*>{joint});
    EXPECT_EQ(panelSet->Elements(), std::list<PanelElement*>{panel});

    // Deleted again, and the sets removed meanwhile: the elements come back without them.
    db->DeleteJointElements({joint});
    db->DeletePanelElements({panel});
    const Edit deletion = Snapshot();
    // Succeeds this time, as the deletions took the joint and the panel off the sets' lists of
    // users.
    EXPECT_TRUE(jointSets->Remove(jointSet));
    EXPECT_TRUE(panelSets->Remove(panelSet));
    Undo(deletion);
    EXPECT_EQ(db->joints, std::vector<JointElement*>{joint});
    EXPECT_EQ(db->panels, std::vector<PanelElement*>{panel});
    EXPECT_EQ(joint->properties, nullptr);
    EXPECT_EQ(panel->properties, nullptr);
    // The sets are read after their removal, so the test counts on Remove not destroying them.
    // Neither may have a user again, since the undo must not register an element with a set that
    // has left.
    EXPECT_FALSE(jointSet->IsInUse());
    EXPECT_FALSE(panelSet->IsInUse());
    // Still the two refusals from before: neither the later removals nor the undo said anything.
    EXPECT_EQ(ui.messages.size(), 2U);
    db->Clear();
    jointSets->Clear();
    panelSets->Clear();
}

TEST_F(ElementDBTest, UndoOfAddedJointAndPanelTakesThemOffTheirNodes)
{
    Node* n = nodes->AddNodeAt(0, 0, 0);
    Node* twin = nodes->AddTwinNodes({n});
    std::vector<Node*> quad{n, nodes->AddNodeAt(4, 0, 0), nodes->AddNodeAt(4, 3, 0), nodes->AddNodeAt(0, 3, 0)};
    Settle();
    db->AddJointElements({{n, twin}});
    const Edit joint = Snapshot();
    ASSERT_NE(db->AddPanelElement(ViewPlaneXY, quad), nullptr);
    const Edit panel = Snapshot();
    // Undone in reverse order, newest first, each snapshot holding one of the two edits. The nodes
    // were settled beforehand and therefore stay, which is why their lists can be checked below.
    Undo(panel);
    Undo(joint);
    EXPECT_TRUE(db->joints.empty());
    EXPECT_TRUE(db->panels.empty());
    EXPECT_TRUE(n->jointElements.empty());
    EXPECT_TRUE(twin->jointElements.empty());
    EXPECT_TRUE(n->panelElements.empty());
}

TEST_F(ElementDBTest, ClearingWhileSnapshotsHoldRemovedElementsLeavesThemInert)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 4, 0, 0);
    db->AddJointElements({{e->nodeI, nodes->AddTwinNodes({e->nodeI})}});
    Settle();
    db->DeleteLineElements({e});
    db->DeleteJointElements(db->GetAllJointElements());
    const Edit edit = Snapshot();
    // Destroys the removed elements as well as the listed ones, and the snapshot now names objects
    // that no longer exist. The undo has to check them against the store before touching them.
    db->Clear();
    nodes->Clear();
    Undo(edit);  // names destroyed elements: passed over
    EXPECT_TRUE(db->GetAllLineElements().empty());
    EXPECT_TRUE(db->joints.empty());
    // The counters start again.
    db->SetViewPlane(ViewPlaneXY, 1);
    // Clearing starts the numbering of beams, joints, panels and areas again, so the first of each
    // gets number 1.
    EXPECT_EQ(db->AddBeam(2, 0, 0, 0, 4, 0, 0)->name, "E1");
    Node* n = nodes->AddNodeAt(0, 0, 0);
    db->AddJointElements({{n, nodes->AddTwinNodes({n})}});
    EXPECT_EQ(Names(db->joints), Strings{"J1"});
    std::vector<Node*> quad{nodes->AddNodeAt(0, 0, 0), nodes->AddNodeAt(4, 0, 0), nodes->AddNodeAt(4, 3, 0),
                            nodes->AddNodeAt(0, 3, 0)};
    EXPECT_EQ(db->AddPanelElement(ViewPlaneXY, quad)->name, "P1");
    EXPECT_EQ(db->AddArea(ViewPlaneXY, quad)->name, "A_1");
}

TEST_F(ElementDBTest, ElementsNotInTheStoreArePassedOver)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 6, 0, 0);
    db->DeleteLineElements({e});
    // Returns true although nothing was divided: false is kept for a bad number of pieces or
    // ratio, not for an element that is missing from the store.
    EXPECT_TRUE(db->DivideLineElements({e}, 2, 1.0F));
    EXPECT_TRUE(db->GetAllLineElements().empty());
    // No exception here, unlike for stored elements that cannot be joined: with both entries
    // passed over there is nothing left to refuse.
    db->MergeLineElements({e, e});
    EXPECT_TRUE(db->GetAllLineElements().empty());
    db->DeleteLineElements({e});
    // Deleting it a second time starts a new record with nothing in it, so an undo cannot bring
    // the same element back twice.
    EXPECT_TRUE(db->beamsRemoved.empty());
}

TEST_F(ElementDBTest, TagSearchFollowsColumnsBeamsBraces)
{
    LineElement* beam = db->AddBeam(2, 0, 3, 0, 5, 3, 0);
    LineElement* column = db->AddColumn(2, 0, 0, 0, 0, 3, 0);
    LineElement* brace = db->AddBrace(2, 0, 0, 0, 5, 3, 0);
    // All three carry the same tag, so the result shows the order of the search. They were drawn
    // as beam, column, brace, and the column is still found first.
    for (LineElement* e : {beam, column, brace}) e->elementLoadCaseTag = "E9_ElemCase";
    EXPECT_EQ(db->FindLineElementByTag("E9_ElemCase"), column);
    EXPECT_EQ(db->lastFoundLineElement, column);
    column->elementLoadCaseTag = "0";
    EXPECT_EQ(db->FindLineElementByTag("E9_ElemCase"), beam);
    beam->elementLoadCaseTag = "0";
    EXPECT_EQ(db->FindLineElementByTag("E9_ElemCase"), brace);
    EXPECT_EQ(db->FindLineElementByTag("e9_elemcase"), nullptr);  // exact comparison
    // A search that finds nothing also resets the remembered element, so an earlier hit cannot be
    // taken for the result.
    EXPECT_EQ(db->lastFoundLineElement, nullptr);
}

TEST_F(ElementDBTest, NameSearchAndPickCollections)
{
    db->AddBeam(2, 0, 3, 0, 5, 3, 0);
    LineElement* column = db->AddColumn(2, 0, 0, 0, 0, 3, 0);
    EXPECT_EQ(db->FindLineElementByName("E2"), column);
    // The picks are read in the order of their keys and not as written: key 1 gives E2 and key 4
    // gives E1. The entries between them name no stored element and are skipped.
    const ElementDB::PickMap picks{{4, "E1"}, {1, "E2"}, {2, ""}, {3, "E9"}};
    EXPECT_EQ(Names(db->CollectLineElements(picks)), (Strings{"E2", "E1"}));
    // The name is changed directly on the element without telling the store, so the search has to
    // compare the present names and cannot rely on names noted earlier.
    column->name = "C1";  // renamed in place
    EXPECT_EQ(db->FindLineElementByName("C1"), column);
    EXPECT_EQ(db->FindLineElementByName("E2"), nullptr);
    EXPECT_EQ(db->lastFoundLineElement, nullptr);
}

TEST_F(ElementDBTest, NewElementNameMessages)
{
    db->AddBeam(2, 0, 3, 0, 5, 3, 0);
    Node* n = nodes->AddNodeAt(0, 0, 0);
    db->AddJointElements({{n, nodes->AddTwinNodes({n})}});
    std::vector<Node*> quad{nodes->AddNodeAt(0, 0, 0), nodes->AddNodeAt(4, 0, 0), nodes->AddNodeAt(4, 3, 0),
                            nodes->AddNodeAt(0, 3, 0)};
    db->AddPanelElement(ViewPlaneXY, quad);
    db->AddArea(ViewPlaneXY, quad);
    struct Case {
        std::string name;
        bool accepted;
        Strings messages;
    };
    const Case cases[] = {
        {"", false, {"Invalid Tag!"}},
        {"Undefined!", false, {"Invalid Tag!"}},
        {"E1", false, {"Duplicate Tag!"}},
        {"P1", false, {"Duplicate Tag!"}},
        {"J1", false, {"Duplicate Tag!"}},
        {"A_1", true, {}},  // areas are not searched
        // Names compared without letter case, as the analysis program compares them.
        {"e1", false, {"Duplicate Tag!"}},
        {"p1", false, {"Duplicate Tag!"}},
        {"j1", false, {"Duplicate Tag!"}},
        {"E2", true, {}},
    };
    for (const Case& c : cases) {
        // A refusal shows its message from within the check, so the messages of the case before
        // have to be cleared first.
        ui.messages.clear();
        EXPECT_EQ(db->IsNewElementName(c.name), c.accepted) << c.name;
        EXPECT_EQ(ui.messages, c.messages) << c.name;
    }
}

TEST_F(ElementDBTest, CountsAndNameListsByGroupAndKind)
{
    db->AddBeam(2, 0, 3, 0, 5, 3, 0);
    db->AddTrussColumn(2, 0, 0, 0, 0, 3, 0);
    db->AddDamperBrace(2, 0, 0, 0, 5, 3, 0);
    Node* n = nodes->AddNodeAt(5, 0, 0);
    db->AddJointElements({{n, nodes->AddTwinNodes({n})}});
    std::vector<Node*> quad{nodes->AddNodeAt(0, 0, 0), nodes->AddNodeAt(4, 0, 0), nodes->AddNodeAt(4, 3, 0),
                            nodes->AddNodeAt(0, 3, 0)};
    db->AddPanelElement(ViewPlaneXY, quad);
    db->AddArea(ViewPlaneXY, quad);
    // The count is that of the engine's element result files: the damper and the joint take a
    // place there once they have property sets (and so engine lines).
    EXPECT_EQ(db->GetElementCount(), 3);
    VelocityDepProperties damperSet("VD1", "KELVIN_MODEL", "DEFINED_By_STIFFNESS", "DEFINED_By_DAMPER");
    JointElementProperties jointSet("JS", "JOINT_ELEMENT");
    db->braces[0]->SetVelocityDepProperties(&damperSet);
    db->joints[0]->SetJointElementProperties(&jointSet);
    EXPECT_EQ(db->GetElementCount(), 5);
    // The sets are locals of this test, while the elements live until the fixture is torn down.
    // They are detached here so that no element points at a set that has already gone.
    db->braces[0]->SetVelocityDepProperties(nullptr);
    db->joints[0]->SetJointElementProperties(nullptr);
    EXPECT_EQ(db->GetElementNames(), (Strings{"E1", "E2", "E3", "P1", "J1"}));
    // Two orders side by side: the name list above runs E1, E2, E3 and then panel and joint, while
    // this one goes by storage, with beams before braces before columns.
    EXPECT_EQ(Names(db->GetAllLineElements()), (Strings{"E1", "E3", "E2"}));
    EXPECT_EQ(db->GetBeamColumnNames(), Strings{"E1"});
    EXPECT_EQ(db->GetTrussNames(), Strings{"E2"});
    EXPECT_EQ(db->GetDamperNames(), Strings{"E3"});
    // Counts within each of the three lists, split into beam-columns and others, so the truss
    // among the columns and the damper among the braces both count as others.
    db->CountLineElementKinds();
    EXPECT_EQ(db->beamBeamColumns, 1);
    EXPECT_EQ(db->columnOthers, 1);
    EXPECT_EQ(db->braceOthers, 1);
    // These counters go by the kind of element whichever list holds it, so truss and damper are
    // told apart here.
    db->SyncElementCounters();
    EXPECT_EQ(db->beamColumnCount, 1);
    EXPECT_EQ(db->trussCount, 1);
    EXPECT_EQ(db->damperCount, 1);
    EXPECT_EQ(db->panelCount, 1);
}

TEST_F(ElementDBTest, LocalAxesOfAColumnAndOfAMemberWithoutLength)
{
    // A member of length 3 running (0, 3, 0) has the first axis (0, 3, 0) / 3 = (0, 1, 0). The
    // three axes are right-handed: (0, 1, 0) x (-1, 0, 0) = (0, 0, 1).
    const ElementDB::Axes column = ElementDB::ComputeLocalAxes(0.0, 3.0, 0.0, 3.0, 0.0);
    const ElementDB::Axes expected{{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};
    for (int a = 0; a < 3; ++a)
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(column[a][k], expected[a][k], 1e-12) << a << k;
    // With length 0 a direction found by division would be NaN or infinite. The test asks for
    // finite numbers and leaves open which axes are given.
    const ElementDB::Axes none = ElementDB::ComputeLocalAxes(30.0, 0.0, 0.0, 0.0, 0.0);
    for (const auto& axis : none)
        for (double c : axis) EXPECT_TRUE(std::isfinite(c));
}

TEST_F(ElementDBTest, HermiteOrdinatesOfAnEndDisplacementAndRotation)
{
    const ElementDB::Values6 zero{};
    ElementDB::Values6 tip{};
    tip[2] = 1.0;  // uz at J
    // Station 5 on a length of 10 is x = 5, the middle, where 3(x/L)^2 - 2(x/L)^3 = 0.75 - 0.25 =
    // 0.5. The last argument chooses the direction: 1 reads uz, and 2, used further down, reads
    // uy.
    EXPECT_NEAR(ElementDB::HermiteOrdinate(zero, tip, 10.0, 5, 1), 0.5, 1e-12);
    ElementDB::Values6 turn{};
    turn[4] = 1.0;  // ry at J: x^2/L - x^3/L^2 at x = 5
    // At x = 5 and L = 10 this is 25/10 - 125/100 = 2.5 - 1.25 = 1.25.
    EXPECT_NEAR(ElementDB::HermiteOrdinate(zero, turn, 10.0, 5, 1), 1.25, 1e-12);
    ElementDB::Values6 start{};
    start[1] = 0.25;
    EXPECT_DOUBLE_EQ(ElementDB::HermiteOrdinate(start, zero, 0.0, 7, 2), 0.25);  // no length: end I
}

TEST_F(ElementDBTest, DeformedShapeHasElevenPointsAlongTheMember)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 10, 0, 0);
    e->nodeJ->displacement = {1, 2, 3, 0.1F, 0.2F, 0.3F};  // cleared before the shape is made
    Node* n = nodes->AddNodeAt(5, 3, 0);
    LineElement* point = db->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, n, n));
    db->ComputeDeformedShapes();
    ASSERT_EQ(e->deformedStations.size(), 11U);
    for (int i = 0; i <= 10; ++i) {
        // Stations stand a tenth of the length apart, here 1, so station i lies at x = i. Without
        // displacements the shape is the straight member itself.
        EXPECT_NEAR(e->deformedStations[i][0], i, 1e-5) << i;
        EXPECT_NEAR(e->deformedStations[i][1], 0.0, 1e-6) << i;
        EXPECT_NEAR(e->deformedStations[i][2], 0.0, 1e-6) << i;
    }
    ASSERT_EQ(point->deformedStations.size(), 11U);
    for (const auto& p : point->deformedStations) {
        EXPECT_FLOAT_EQ(p[0], 5.0F);
        EXPECT_FLOAT_EQ(p[1], 3.0F);
    }
}

TEST_F(ElementDBTest, LoadMaximaAndScales)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 10, 0, 0);
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto u = std::make_unique<UniformElementLoad>("DL");
    u->direction = "GRAVITY";
    u->value = -2.0F;
    load->Add(std::move(u));
    ASSERT_TRUE(e->AddElementLoad(dl, std::move(load)));
    // A mark value: for a load case without loads the call has to return before it sets any scale,
    // so the 7 must still be there afterwards.
    db->loadScale = 7.0F;
    EXPECT_FALSE(db->ComputeMaxElementLoads("LL"));
    EXPECT_FLOAT_EQ(db->loadScale, 7.0F);
    EXPECT_EQ(e->displayedLoad, nullptr);
    grid->scale = 0.5;
    EXPECT_TRUE(db->ComputeMaxElementLoads("DL"));
    // The load is -2 and the maximum is taken without the sign.
    EXPECT_DOUBLE_EQ(db->maxLoadMagnitude, 2.0);
    EXPECT_FLOAT_EQ(db->loadScale, 12.5F);
    EXPECT_FLOAT_EQ(db->fixedEndForceScale, 1.0F);
}

TEST_F(ElementDBTest, RemovingALoadCaseTakesItsLoadsOffEveryElement)
{
    LineElement* e = db->AddBeam(2, 0, 0, 0, 10, 0, 0);
    LoadCase* dl = LoadCaseFactory::Instance()->FindLoadCase("DL");
    auto load = std::make_unique<CompositeElementLoad>("DL");
    auto u = std::make_unique<UniformElementLoad>("DL");
    u->direction = "GRAVITY";
    u->value = 1.0F;
    load->Add(std::move(u));
    ASSERT_TRUE(e->AddElementLoad(dl, std::move(load)));
    // The loads have to go from both sides, from the element's own list and from the load case's
    // list of loaded elements.
    db->RemoveElementLoadCase("DL");
    EXPECT_FALSE(e->HasElementLoads());
    EXPECT_TRUE(dl->lineElements.empty());
}

}  // namespace
