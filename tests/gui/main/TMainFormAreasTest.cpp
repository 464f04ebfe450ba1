/*
 * Checks how the main window makes AREAs from picked nodes and turns their loads into nodal loads
 * or beam span loads. The fixture builds a floor of four nodes and an enabled gravity case; the
 * tests then trigger the window's actions and read the results from the shared node, element and
 * load case stores. Derived loads are filed under a name of their own, by which the helpers find
 * them. Since the stores outlive a test, TearDown empties them.
 */
#include "main/TMainForm.h"

#include "main/support/MainFormFixture.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementLoad.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/Node.h"
#include "records/AnalysisFactory.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

namespace {

// Load per unit of area: the 6 by 4 floor carries 24 * 2.5 = 60 in all.
constexpr float q = 2.5F;
// The name ends in that of the load case, so derived loads of another pattern would not be found
// under it.
const std::string kDerived = "GUI_AREA_LOAD_DL";

// A 6 m (X) by 4 m (Z) floor at Y = 3 on the corners a, b, c, d, shown in the plan (the Z-X plane
// view), the load case DL and an enabled gravity case of DL.
class MainFormAreasTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        AnalysisFactory::Instance()->Clear();
        form = std::make_unique<TMainForm>();
        form->New1Click();
        ASSERT_NE(form->PlaneView, nullptr);
        // The view and the element store each keep the view plane, so both are set to the plane of
        // the floor.
        form->PlaneView->PlaneType = ViewPlaneZX;
        ElementDB::Instance()->SetViewPlane(ViewPlaneZX, 1);

        a = MakeNode(0, 3, 0);
        b = MakeNode(6, 3, 0);
        c = MakeNode(6, 3, 4);
        d = MakeNode(0, 3, 4);
        dead = LoadCaseFactory::Instance()->FindLoadCase("DL");
        auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
        gravity->name = "G1";
        gravity->patternFactors = {{"DL", 1.0F}};
        gravity->enabled = true;
        ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(gravity)));
        // The pattern sets are brought up to date after the case is added; the distribution goes
        // by gravity patterns, and DL is to be among them.
        AnalysisFactory::Instance()->UpdatePatternSets();
    }
    void TearDown() override
    {
        // The window goes first, while the nodes and elements it points to still exist. Elements
        // are cleared before nodes because they hold node pointers.
        form.reset();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
        AnalysisFactory::Instance()->Clear();
        MainFormTest::TearDown();
    }

    Node* MakeNode(float x, float y, float z)
    {
        // The store takes ownership and the test keeps a plain pointer, valid until the store is
        // cleared. Numbers start at 1, so the corners a to d are nodes 1 to 4.
        return NodeDB::Instance()->AdoptNode(std::make_unique<Node>(++nodeNumber, x, y, z));
    }
    LineElement* Beam(Node* i, Node* j)
    {
        return ElementDB::Instance()->AdoptLineElement(std::make_unique<LineElement>(kBeamColumn, i, j));
    }
    // "Add AREA" on the picked corners, the floor loaded with q.
    AREA* LoadedFloor()
    {
        // The picks run across the diagonal on purpose: a to c is no edge of the floor. The edge
        // beams are found only if the AREA puts its corners in order itself.
        form->PickedNodes = {a, c, b, d};
        form->AddAREAAction->trigger();
        // Callers need a store without AREAs; a second one would make this return null.
        if (ElementDB::Instance()->areas.size() != 1) return nullptr;
        AREA* area = ElementDB::Instance()->areas.front();
        area->SetAreaLoad(dead, q);
        return area;
    }

    // Collects one value for each part of the derived loads on the beam, so the size of the result
    // also shows whether a load was added twice. Loads under other names are skipped.
    static std::vector<float> DerivedLoads(const LineElement& e)
    {
        std::vector<float> values;
        for (const auto& load : e.elementLoads) {
            if (load->name != kDerived) continue;
            for (auto child = load->Begin(); child != load->End(); ++child) {
                EXPECT_EQ((*child)->direction, "GRAVITY");
                values.push_back((*child)->value);
            }
        }
        return values;
    }
    static std::vector<double> NodalLoad(const Node& n)
    {
        const auto entry = n.nodalLoads.find(kDerived);
        // A node without a derived load gives an empty vector, which differs from a load of six
        // zeros.
        return entry == n.nodalLoads.end() ? std::vector<double>{} : entry->second;
    }
    // Six components, of which only the second, along Y, is set. The sign is the caller's: a
    // downward load is passed as a negative value.
    static std::vector<double> Down(double value) { return {0.0, value, 0.0, 0.0, 0.0, 0.0}; }

    std::unique_ptr<TMainForm> form;
    int nodeNumber = 0;
    Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    LoadCase* dead = nullptr;
};

}  // namespace

// Three picked nodes make nothing and stay picked, so the user can add the fourth. Four make one
// AREA in whatever order they were picked, and both selections are emptied.
TEST_F(MainFormAreasTest, AddAREAMakesOneAreaOfFourPickedNodesAndClearsTheSelection)
{
    form->PickedNodes = {a, b, c};
    form->AddAREAAction->trigger();
    EXPECT_TRUE(ElementDB::Instance()->areas.empty());
    EXPECT_EQ(form->PickedNodes.size(), 3U);

    form->PickedNodes = {c, a, d, b};
    form->SelectedNodes = {a};
    form->AddAREAAction->trigger();
    ASSERT_EQ(ElementDB::Instance()->areas.size(), 1U);
    const AREA& area = *ElementDB::Instance()->areas.front();
    for (const Node* corner : {a, b, c, d})
        EXPECT_NE(std::find(area.corners.begin(), area.corners.end(), corner), area.corners.end());
    EXPECT_TRUE(form->PickedNodes.empty());
    EXPECT_TRUE(form->SelectedNodes.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFormAreasTest, AddAREAWithoutAPlaneViewDoesNothing)
{
    form->PlaneView->Widget()->parentWidget()->close();
    // The pointer need not be null as soon as close returns, so the check runs the event loop
    // until it is or the wait times out.
    QTRY_COMPARE(form->PlaneView, nullptr);
    form->PickedNodes = {a, b, c, d};
    form->AddAREAAction->trigger();
    EXPECT_TRUE(ElementDB::Instance()->areas.empty());
    EXPECT_EQ(form->PickedNodes.size(), 4U);
}

TEST_F(MainFormAreasTest, ByNodalLoadPutsAQuarterOfTheLoadOnEveryCorner)
{
    ASSERT_NE(LoadedFloor(), nullptr);
    // Starting from 0 makes the later check for 1 show that the command itself switched the view.
    form->MODEL_VIEW = 0;
    form->byNodalLoad->trigger();
    for (const Node* corner : {a, b, c, d}) {
        const std::vector<double> load = NodalLoad(*corner);
        ASSERT_EQ(load.size(), 6U) << corner->name;
        // A quarter of 60 is 15, which is 6 q, acting downward.
        EXPECT_DOUBLE_EQ(load[1], -6.0 * q) << corner->name;
        EXPECT_EQ(load, Down(load[1]));
    }
    EXPECT_EQ(form->AreaLoadMode, "BY_NODAL_LOAD");
    // The mode is held by the window and by the load case store, and the two must agree after each
    // command.
    EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_NODAL_LOAD");
    EXPECT_TRUE(form->byNodalLoad->isChecked());
    EXPECT_FALSE(form->byBeamSpanLoad->isChecked());
    EXPECT_EQ(form->MODEL_VIEW, 1);
    EXPECT_TRUE(form->SpeedButton9->isChecked());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));
}

TEST_F(MainFormAreasTest, ByBeamSpanLoadSpreadsTheWholeLoadOverTheEdgeBeams)
{
    struct Case {
        const char* edges;
        bool allFour;
        float perBeam;
    };
    // The line load is the whole load over the total length of the edge beams present: 60 / 20 = 3
    // with all four, 60 / 12 = 5 with only the two 6 m beams, which then carry everything.
    const Case cases[] = {
        {"6, 4, 6, 4", true, 24.0F * q / 20.0F},  // 1.2 q
        {"6, 6", false, 24.0F * q / 12.0F},       // 2 q
    };
    for (const Case& c0 : cases) {
        // Drops the AREA and the beams of the previous case, as LoadedFloor expects exactly one
        // AREA. The corner nodes are in another store and stay.
        ElementDB::Instance()->Clear();
        ASSERT_NE(LoadedFloor(), nullptr);
        std::vector<LineElement*> edges{Beam(a, b), Beam(c, d)};
        if (c0.allFour) {
            edges.push_back(Beam(b, c));
            edges.push_back(Beam(d, a));
        }
        ui.messages.clear();
        form->byBeamSpanLoad->trigger();
        for (const LineElement* e : edges) {
            ASSERT_EQ(DerivedLoads(*e).size(), 1U) << c0.edges;
            EXPECT_FLOAT_EQ(DerivedLoads(*e)[0], c0.perBeam) << c0.edges;
        }
        EXPECT_EQ(form->AreaLoadMode, "BY_BEAN_SPAN_LOAD");
        EXPECT_EQ(LoadCaseFactory::Instance()->areaLoadMode, "BY_BEAN_SPAN_LOAD");
        EXPECT_TRUE(form->byBeamSpanLoad->isChecked());
        EXPECT_FALSE(form->byNodalLoad->isChecked());
        EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!"}));

        // Twice gives what once gave.
        form->byBeamSpanLoad->trigger();
        for (const LineElement* e : edges) EXPECT_EQ(DerivedLoads(*e), (std::vector<float>{c0.perBeam}));
    }
}

// Each mode has to remove what the other one left; otherwise the floor load would act twice, once
// on the nodes and once on the beams.
TEST_F(MainFormAreasTest, SwitchingTheModeReplacesTheLoadsOfTheOtherMode)
{
    ASSERT_NE(LoadedFloor(), nullptr);
    const std::vector<LineElement*> edges{Beam(a, b), Beam(b, c), Beam(c, d), Beam(d, a)};
    form->byBeamSpanLoad->trigger();
    form->byNodalLoad->trigger();
    for (const LineElement* e : edges) EXPECT_TRUE(DerivedLoads(*e).empty()) << e->name;
    for (const Node* corner : {a, b, c, d}) EXPECT_EQ(NodalLoad(*corner), Down(-6.0 * q));

    form->byBeamSpanLoad->trigger();
    for (const Node* corner : {a, b, c, d}) EXPECT_TRUE(NodalLoad(*corner).empty());
    for (const LineElement* e : edges) EXPECT_EQ(DerivedLoads(*e).size(), 1U);

    // The end of an open distributes by the window's mode again.
    form->DistributeAreaLoads();
    for (const LineElement* e : edges) EXPECT_EQ(DerivedLoads(*e), (std::vector<float>{1.2F * q}));
}

TEST_F(MainFormAreasTest, AnUnknownModeIsReportedOncePerPattern)
{
    ASSERT_NE(LoadedFloor(), nullptr);
    // The mode is set directly, since the two actions can only set known ones.
    form->AreaLoadMode = "BY_SOMETHING";
    form->DistributeAreaLoads();
    // There is one gravity pattern, hence one message for it. "Done!" is missing because the
    // distribution was called directly and not through an action.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"error in AREA_LOAD_ASSIGNED_TYPE!"}));
    for (const Node* corner : {a, b, c, d}) EXPECT_TRUE(NodalLoad(*corner).empty());
}

// An AREA whose load finds no edge beam is named instead of losing its load silently; a gravity
// pattern that names no load case is passed over.
TEST_F(MainFormAreasTest, LoadsThatCannotBePlacedAreNamedOrPassedOver)
{
    AREA* area = LoadedFloor();
    ASSERT_NE(area, nullptr);
    // No beam has been made yet, so the load has nowhere to go. The AREA is named first, and
    // "Done!" still follows.
    form->byBeamSpanLoad->trigger();
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"No edge beam found, the load of these AREAs is not distributed: " + area->name,
                                        "Done!"}));

    ui.messages.clear();
    auto orphan = std::make_unique<OneStepNLSAnalysisCommand>();
    orphan->name = "G2";
    orphan->patternFactors = {{"LL", 1.0F}};
    orphan->enabled = true;
    ASSERT_TRUE(AnalysisFactory::Instance()->Add(std::move(orphan)));
    AnalysisFactory::Instance()->UpdatePatternSets();
    // With an edge beam in place, a missing load can only come from the pattern LL, not from a
    // missing beam.
    const LineElement* edge = Beam(a, b);
    form->DistributeAreaLoadsToBeams("LL");
    // The whole list is checked, not just DerivedLoads, which looks for the DL name and would miss
    // a load derived from LL.
    EXPECT_TRUE(edge->elementLoads.empty());
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(MainFormAreasTest, TheAreaDialogsGetTheSelectedAreas)
{
    RegisterStandIn(DialogNames::TAssignAreaLoadForm);
    RegisterStandIn(DialogNames::TAreaDataForm);
    form->AssignAreaLoad->trigger();
    form->ShowAreaData->trigger();
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"TAssignAreaLoadForm Create", "TAssignAreaLoadForm SetAreas 0",
                                                   "TAssignAreaLoadForm Fill"}));
    ASSERT_EQ(standIns.size(), 1U);
    EXPECT_EQ(standIns[0]->context, &*form);
    EXPECT_TRUE(standIns[0]->isVisible());

    ASSERT_NE(LoadedFloor(), nullptr);
    // With one AREA selected, the data dialog is created and given that AREA before it is shown.
    form->SelectedAREAs = {ElementDB::Instance()->areas.front()};
    dialogLog.clear();
    form->ShowAreaData->trigger();
    EXPECT_EQ(dialogLog, (std::vector<std::string>{"TAreaDataForm Create", "TAreaDataForm SetCurrentArea"}));
    EXPECT_TRUE(standIns.back()->isVisible());
}
