#include "model/AreaLoadDistribution.h"
#include "model/AREA.h"
#include "model/CompositeElementLoad.h"
#include "model/ElementDB.h"
#include "model/ElementLoad.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/UniformElementLoad.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float q = 2.5F;

// A 6 m (X) by 4 m (Z) floor at Y = 3 on the corners a, b, c, d, the load case DL carrying q on
// it, and an enabled gravity case of DL.
class AreaLoadDistributionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid = GridDB::Instance();
        grid->Reset();
        grid->gridLines = {{ViewPlaneYZ, {0, 6, 12}}, {ViewPlaneZX, {0, 3}}, {ViewPlaneXY, {0, 4}}};
        elements = ElementDB::Instance();
        elements->Clear();
        nodes = NodeDB::Instance();
        nodes->Clear();
        cases = LoadCaseFactory::Instance();
        cases->Clear();
        analyses = AnalysisFactory::Instance();
        analyses->Clear();
        elements->SetViewPlane(ViewPlaneZX, 2);

        a = MakeNode(0, 3, 0);
        b = MakeNode(6, 3, 0);
        c = MakeNode(6, 3, 4);
        d = MakeNode(0, 3, 4);
        dead = cases->FindLoadCase("DL");
        Queue({{"DL", 1.0F}});
    }
    void TearDown() override
    {
        elements->Clear();
        nodes->Clear();
        cases->Clear();
        analyses->Clear();
        grid->Reset();
    }

    Node* MakeNode(float x, float y, float z)
    {
        return nodes->AdoptNode(std::make_unique<Node>(++nodeNumber, x, y, z));
    }
    LineElement* Member(Node* i, Node* j, ElementType kind = kBeamColumn)
    {
        return elements->AdoptLineElement(std::make_unique<LineElement>(kind, i, j));
    }
    AREA* Floor(Node* n1, Node* n2, Node* n3, Node* n4, float load)
    {
        AREA* area = AreaLoadDistribution::AddAREA(ViewPlaneZX, {n1, n2, n3, n4});
        if (area != nullptr && load != 0.0F) area->SetAreaLoad(dead, load);
        return area;
    }
    void Queue(std::map<std::string, float> patterns, bool enabled = true)
    {
        auto command = std::make_unique<OneStepNLSAnalysisCommand>();
        command->name = "G" + std::to_string(analyses->Cases().size() + 1);
        command->patternFactors = std::move(patterns);
        command->enabled = enabled;
        ASSERT_TRUE(analyses->Add(std::move(command)));
        analyses->UpdatePatternSets();
    }

    // The derived uniform loads of the element: one value per derived composite of the case,
    // checked for its form (a composite of one uniform "GRAVITY" child, both named the case).
    static std::vector<float> DerivedLoads(const LineElement& e, const std::string& derivedCase)
    {
        std::vector<float> values;
        for (const auto& load : e.elementLoads) {
            if (load->name != derivedCase) continue;
            EXPECT_EQ(load->type, "COMPOSITELOAD");
            EXPECT_EQ(load->direction, "GRAVITY");
            EXPECT_EQ(std::distance(load->Begin(), load->End()), 1);
            for (auto child = load->Begin(); child != load->End(); ++child) {
                EXPECT_EQ((*child)->name, derivedCase);
                EXPECT_EQ((*child)->type, "UNIFORMLOAD");
                EXPECT_EQ((*child)->direction, "GRAVITY");
                values.push_back((*child)->value);
            }
        }
        return values;
    }
    static std::vector<double> NodalLoad(const Node& n, const std::string& caseName)
    {
        const auto entry = n.nodalLoads.find(caseName);
        return entry == n.nodalLoads.end() ? std::vector<double>{} : entry->second;
    }
    static std::vector<double> Down(double value) { return {0.0, value, 0.0, 0.0, 0.0, 0.0}; }

    RecordingUi ui;
    GridDB* grid = nullptr;
    ElementDB* elements = nullptr;
    NodeDB* nodes = nullptr;
    LoadCaseFactory* cases = nullptr;
    AnalysisFactory* analyses = nullptr;
    LoadCase* dead = nullptr;
    int nodeNumber = 0;
    Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
    AreaLoadDistribution distribution;
};

TEST_F(AreaLoadDistributionTest, NodalModeGivesEachCornerAQuarterOfTheLoadDownwards)
{
    Floor(a, b, c, d, q);
    distribution.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    distribution.DistributeAreaLoads();
    for (const Node* n : {a, b, c, d}) {
        EXPECT_EQ(NodalLoad(*n, "GUI_AREA_LOAD_DL"), Down(-6.0 * q)) << n->name;
        EXPECT_EQ(n->nodalLoads.count("DL"), 0U) << n->name;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AreaLoadDistributionTest, NodalLoadsOfAreasSharingCornersAddUp)
{
    // A second 6 x 4 floor beside the first, sharing the corners b and c.
    Node* e = MakeNode(12, 3, 0);
    Node* f = MakeNode(12, 3, 4);
    Floor(a, b, c, d, q);
    Floor(b, e, f, c, 2.0F * q);
    distribution.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    distribution.DistributeAreaLoads();
    EXPECT_EQ(NodalLoad(*a, "GUI_AREA_LOAD_DL"), Down(-6.0 * q));
    EXPECT_EQ(NodalLoad(*b, "GUI_AREA_LOAD_DL"), Down(-18.0 * q));
    EXPECT_EQ(NodalLoad(*c, "GUI_AREA_LOAD_DL"), Down(-18.0 * q));
    EXPECT_EQ(NodalLoad(*e, "GUI_AREA_LOAD_DL"), Down(-12.0 * q));
}

TEST_F(AreaLoadDistributionTest, BeamModeSpreadsTheWholeLoadOverTheEdgeBeams)
{
    const struct {
        const char* what;
        std::vector<ElementType> edges;  // kinds of the edges a-b (6), b-c (4), c-d (6), d-a (4)
        std::vector<float> perEdge;      // expected load on each of them, or -1 for none
    } table[] = {
        {"four beam-columns 6, 4, 6, 4",
         {kBeamColumn, kBeamColumn, kBeamColumn, kBeamColumn},
         {1.2F * q, 1.2F * q, 1.2F * q, 1.2F * q}},
        {"only the 6 m edges are beam-columns",
         {kBeamColumn, kTruss, kBeamColumn, kDamper},
         {2.0F * q, -1, 2.0F * q, -1}},
        {"one 4 m edge", {kTruss, kTruss, kTruss, kBeamColumn}, {-1, -1, -1, 6.0F * q}},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        elements->Clear();
        Floor(a, b, c, d, q);
        const std::vector<LineElement*> edges{Member(a, b, row.edges[0]), Member(b, c, row.edges[1]),
                                              Member(c, d, row.edges[2]), Member(d, a, row.edges[3])};
        distribution.SetAreaLoadMode(AreaLoadDistribution::kByBeamSpanLoad);
        distribution.DistributeAreaLoads();
        for (std::size_t k = 0; k < edges.size(); ++k) {
            const std::vector<float> loads = DerivedLoads(*edges[k], "GUI_AREA_LOAD_DL");
            if (row.perEdge[k] < 0) {
                EXPECT_TRUE(loads.empty()) << "edge " << k;
            } else {
                ASSERT_EQ(loads.size(), 1U) << "edge " << k;
                EXPECT_FLOAT_EQ(loads[0], row.perEdge[k]) << "edge " << k;
                // Carried under the load case of the pattern.
                EXPECT_NE(std::find(dead->lineElements.begin(), dead->lineElements.end(), edges[k]),
                          dead->lineElements.end());
            }
        }
        for (const Node* n : {a, b, c, d}) EXPECT_TRUE(n->nodalLoads.empty());
        EXPECT_TRUE(ui.messages.empty());
    }
}

TEST_F(AreaLoadDistributionTest, BeamModePassesOverMembersThatAreNoEdgeBeams)
{
    Floor(a, b, c, d, q);
    // Edge beams a-b and c-d; a beam at another height between corners' plan positions, a beam
    // from a corner to a node outside the floor and the floor's columns take nothing.
    LineElement* ab = Member(a, b);
    LineElement* cd = Member(c, d);
    LineElement* high = Member(MakeNode(0, 3.5F, 0), MakeNode(6, 3.5F, 0));
    LineElement* outside = Member(b, MakeNode(12, 3, 0));
    LineElement* column = Member(MakeNode(0, 0, 0), a);
    distribution.DistributeAreaLoads();
    ASSERT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_DL").size(), 1U);
    EXPECT_FLOAT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_DL")[0], 2.0F * q);
    EXPECT_FLOAT_EQ(DerivedLoads(*cd, "GUI_AREA_LOAD_DL")[0], 2.0F * q);
    for (const LineElement* e : {high, outside, column}) EXPECT_FALSE(e->HasElementLoads()) << e->name;
}

TEST_F(AreaLoadDistributionTest, BeamSharedByTwoAreasCarriesTheShareOfEach)
{
    Node* e = MakeNode(12, 3, 0);
    Node* f = MakeNode(12, 3, 4);
    Floor(a, b, c, d, q);
    Floor(b, e, f, c, 2.0F * q);
    const std::vector<LineElement*> first{Member(a, b), Member(b, c), Member(c, d), Member(d, a)};
    LineElement* be = Member(b, e);
    LineElement* ef = Member(e, f);
    LineElement* fc = Member(f, c);
    for (int run = 0; run < 2; ++run) {
        distribution.DistributeAreaLoads();
        auto total = [](const std::vector<float>& loads) {
            float sum = 0.0F;
            for (float v : loads) sum += v;
            return sum;
        };
        EXPECT_FLOAT_EQ(total(DerivedLoads(*first[0], "GUI_AREA_LOAD_DL")), 1.2F * q);
        // b-c: 1.2 q from the first floor and 2.4 q from the second.
        EXPECT_FLOAT_EQ(total(DerivedLoads(*first[1], "GUI_AREA_LOAD_DL")), 3.6F * q);
        for (const LineElement* edge : {be, ef, fc})
            EXPECT_FLOAT_EQ(total(DerivedLoads(*edge, "GUI_AREA_LOAD_DL")), 2.4F * q);
    }
}

TEST_F(AreaLoadDistributionTest, DistributingTwiceGivesTheLoadsOfOnce)
{
    Floor(a, b, c, d, q);
    const std::vector<LineElement*> edges{Member(a, b), Member(b, c), Member(c, d), Member(d, a)};
    for (const char* mode : {AreaLoadDistribution::kByBeamSpanLoad, AreaLoadDistribution::kByNodalLoad}) {
        SCOPED_TRACE(mode);
        distribution.SetAreaLoadMode(mode);
        distribution.DistributeAreaLoads();
        distribution.DistributeAreaLoads();
        const bool beams = std::string(mode) == AreaLoadDistribution::kByBeamSpanLoad;
        for (const LineElement* e : edges) {
            const std::vector<float> loads = DerivedLoads(*e, "GUI_AREA_LOAD_DL");
            if (beams) {
                ASSERT_EQ(loads.size(), 1U);
                EXPECT_FLOAT_EQ(loads[0], 1.2F * q);
            } else {
                EXPECT_TRUE(loads.empty());
            }
        }
        for (const Node* n : {a, b, c, d})
            EXPECT_EQ(NodalLoad(*n, "GUI_AREA_LOAD_DL"), beams ? std::vector<double>{} : Down(-6.0 * q));
    }
}

TEST_F(AreaLoadDistributionTest, SwitchingTheModeReplacesTheLoadsOfTheOtherMode)
{
    Floor(a, b, c, d, q);
    LineElement* ab = Member(a, b);
    LineElement* cd = Member(c, d);
    // The user's own load of DL on a-b stays through every switch.
    {
        auto own = std::make_unique<CompositeElementLoad>("DL");
        auto uniform = std::make_unique<UniformElementLoad>("DL");
        uniform->value = 7.0F;
        uniform->direction = "GRAVITY";
        own->Add(std::move(uniform));
        ASSERT_TRUE(ab->AddElementLoad(dead, std::move(own)));
    }

    distribution.SwitchAreaLoadMode(AreaLoadDistribution::kByBeamSpanLoad);
    EXPECT_EQ(cases->areaLoadMode, "BY_BEAN_SPAN_LOAD");
    EXPECT_EQ(DerivedLoads(*cd, "GUI_AREA_LOAD_DL"), std::vector<float>{2.0F * q});

    distribution.SwitchAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    EXPECT_EQ(distribution.AreaLoadMode, "BY_NODAL_LOAD");
    EXPECT_EQ(cases->areaLoadMode, "BY_NODAL_LOAD");
    EXPECT_TRUE(DerivedLoads(*ab, "GUI_AREA_LOAD_DL").empty());
    EXPECT_TRUE(DerivedLoads(*cd, "GUI_AREA_LOAD_DL").empty());
    for (const Node* n : {a, b, c, d}) EXPECT_EQ(NodalLoad(*n, "GUI_AREA_LOAD_DL"), Down(-6.0 * q));

    distribution.SwitchAreaLoadMode(AreaLoadDistribution::kByBeamSpanLoad);
    for (const Node* n : {a, b, c, d}) EXPECT_TRUE(NodalLoad(*n, "GUI_AREA_LOAD_DL").empty());
    EXPECT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_DL"), std::vector<float>{2.0F * q});

    ASSERT_EQ(ab->elementLoads.size(), 2U);
    EXPECT_EQ(ab->elementLoads[0]->name, "DL");
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Done!", "Done!", "Done!"}));
}

TEST_F(AreaLoadDistributionTest, ZeroLoadGivesNoBeamLoadAndZeroNodalLoads)
{
    Floor(a, b, c, d, 0.0F)->SetAreaLoad(dead, 0.0F);
    LineElement* ab = Member(a, b);
    distribution.DistributeAreaLoads();
    EXPECT_FALSE(ab->HasElementLoads());
    distribution.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    distribution.DistributeAreaLoads();
    for (const Node* n : {a, b, c, d}) EXPECT_EQ(NodalLoad(*n, "GUI_AREA_LOAD_DL"), Down(-0.0)) << n->name;
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(AreaLoadDistributionTest, EveryGravityPatternHasItsOwnDerivedCase)
{
    LoadCase* live = cases->FindLoadCase("LL");
    LoadCase* wind = cases->FindLoadCase("WX");
    Queue({{"LL", 1.6F}});
    Queue({{"WX", 1.0F}}, false);  // disabled: not distributed
    AREA* floor = Floor(a, b, c, d, q);
    floor->SetAreaLoad(live, 4.0F);
    floor->SetAreaLoad(wind, 9.0F);
    LineElement* ab = Member(a, b);
    distribution.DistributeAreaLoads();
    // One 6 m edge beam carries the whole floor: 24 x load / 6.
    EXPECT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_DL"), std::vector<float>{4.0F * q});
    EXPECT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_LL"), std::vector<float>{16.0F});
    EXPECT_TRUE(DerivedLoads(*ab, "GUI_AREA_LOAD_WX").empty());
}

TEST_F(AreaLoadDistributionTest, WithoutEnabledGravityCaseNothingIsDistributedOrRemoved)
{
    Floor(a, b, c, d, q);
    LineElement* ab = Member(a, b);
    distribution.DistributeAreaLoads();
    ASSERT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_DL").size(), 1U);
    analyses->DisableAll();
    analyses->UpdatePatternSets();
    distribution.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    distribution.DistributeAreaLoads();
    EXPECT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_DL").size(), 1U);
    EXPECT_TRUE(a->nodalLoads.empty());
}

TEST_F(AreaLoadDistributionTest, UnknownModeIsReportedOncePerPattern)
{
    Queue({{"LL", 1.0F}});
    Floor(a, b, c, d, q);
    LineElement* ab = Member(a, b);
    distribution.SetAreaLoadMode("BY_SOMETHING");
    distribution.DistributeAreaLoads();
    EXPECT_EQ(ui.messages,
              (std::vector<std::string>{"error in AREA_LOAD_ASSIGNED_TYPE!", "error in AREA_LOAD_ASSIGNED_TYPE!"}));
    EXPECT_FALSE(ab->HasElementLoads());
    EXPECT_TRUE(a->nodalLoads.empty());
}

TEST_F(AreaLoadDistributionTest, BeamModeSkipsAPatternWithoutLoadCase)
{
    // The gravity case names a pattern whose load case has been removed from the model.
    LoadCase* gone = cases->FindLoadCase("GONE");
    Queue({{"GONE", 1.0F}});
    AREA* floor = Floor(a, b, c, d, q);
    floor->SetAreaLoad(gone, 3.0F);
    LineElement* ab = Member(a, b);
    distribution.DistributeAreaLoads();
    ASSERT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_GONE").size(), 1U);
    cases->RemoveLoadCase("GONE");

    distribution.DistributeAreaLoads();
    // Its earlier derived loads are gone, no load is made without a case, and no case is made.
    EXPECT_TRUE(DerivedLoads(*ab, "GUI_AREA_LOAD_GONE").empty());
    EXPECT_EQ(cases->LookUp("GONE"), nullptr);
    // The other patterns are distributed as usual.
    EXPECT_EQ(DerivedLoads(*ab, "GUI_AREA_LOAD_DL"), std::vector<float>{4.0F * q});
}

TEST_F(AreaLoadDistributionTest, AreaWithoutEdgeBeamIsNamedInOneMessage)
{
    Node* e = MakeNode(12, 3, 0);
    Node* f = MakeNode(12, 3, 4);
    Node* g = MakeNode(18, 3, 0);
    Node* h = MakeNode(18, 3, 4);
    Queue({{"LL", 1.0F}});
    AREA* first = Floor(a, b, c, d, q);
    first->SetAreaLoad(cases->FindLoadCase("LL"), q);
    AREA* second = Floor(b, e, f, c, q);
    AREA* unloaded = Floor(e, g, h, f, 0.0F);
    ASSERT_EQ(first->name, "A_1");
    ASSERT_EQ(second->name, "A_2");
    ASSERT_EQ(unloaded->name, "A_3");
    // Only trusses around the first floor, nothing around the second and third.
    for (auto [i, j] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, d}, std::pair{d, a}}) Member(i, j, kTruss);
    distribution.DistributeAreaLoads();
    // A_1 carries two patterns and is named once; the unloaded A_3 loses nothing.
    EXPECT_EQ(ui.messages,
              std::vector<std::string>{"No edge beam found, the load of these AREAs is not distributed: A_1 A_2"});
}

TEST_F(AreaLoadDistributionTest, TwinCornerLoadsAreReplacedToo)
{
    Node* twin = nodes->AddTwinNodes({a});
    ASSERT_NE(twin, nullptr);
    Floor(twin, b, c, d, q);
    distribution.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    distribution.DistributeAreaLoads();
    distribution.DistributeAreaLoads();
    EXPECT_EQ(NodalLoad(*twin, "GUI_AREA_LOAD_DL"), Down(-6.0 * q));
}

TEST_F(AreaLoadDistributionTest, AddAREANeedsExactlyFourPickedNodes)
{
    EXPECT_EQ(AreaLoadDistribution::AddAREA(ViewPlaneZX, {a, b, c}), nullptr);
    EXPECT_EQ(AreaLoadDistribution::AddAREA(ViewPlaneZX, {a, b, c, d, MakeNode(3, 3, 2)}), nullptr);
    EXPECT_TRUE(elements->areas.empty());
    EXPECT_TRUE(ui.messages.empty());
    // Picked in any order, the corners run around the floor.
    AREA* floor = AreaLoadDistribution::AddAREA(ViewPlaneZX, {c, a, d, b});
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(elements->areas, std::vector<AREA*>{floor});
    EXPECT_FLOAT_EQ(floor->area, 24.0F);
}

// A number no model file can hold is never distributed: the AREA whose share would make one (here
// at a corner both floors load) is passed over for the pattern and named with the number; the
// other floor's load is distributed as it would be alone.
TEST_F(AreaLoadDistributionTest, AnAreaWhoseShareNoFileHoldsIsPassedOverAndNamed)
{
    const std::string beyond = " is beyond the range of the model's numbers: no model file can hold it";
    Node* e = MakeNode(12, 3, 0);
    Node* f = MakeNode(12, 3, 4);
    // Two floors of 6 x 4 sharing the corners b and c.
    const float big = 3e37F;
    Floor(a, b, c, d, big);
    Floor(b, e, f, c, big);

    // Nodal: each corner gets 6 x 3e37 of a floor; b and c would hold 3.6e38.
    distribution.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    distribution.DistributeAreaLoads();
    const double share = -static_cast<double>(6.0F * big);
    for (const Node* n : {a, b, c, d}) EXPECT_EQ(NodalLoad(*n, "GUI_AREA_LOAD_DL"), Down(share)) << n->name;
    for (const Node* n : {e, f}) EXPECT_TRUE(NodalLoad(*n, "GUI_AREA_LOAD_DL").empty()) << n->name;
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Area A_2: its load of DL at corner " + b->name +
                                                    ": a number of the model (-3.6e+38)" + beyond +
                                                    "\nThese AREA loads are not distributed."});
    ASSERT_EQ(distribution.Refused().size(), 1U);
    EXPECT_EQ(distribution.Refused().front().area, elements->areas[1]);
    // Asked again, the model as it stands gives the same refusal and changes nothing.
    EXPECT_EQ(distribution.Refusals().size(), 1U);
    EXPECT_EQ(NodalLoad(*b, "GUI_AREA_LOAD_DL"), Down(share));
}

// A node standing twice among an area's corners takes both shares, and is checked with both.
TEST_F(AreaLoadDistributionTest, ACornerNamedTwiceIsCheckedWithBothShares)
{
    // a, b, b, d: a plan area of 12, a quarter of 3 at each corner.
    elements->AdoptArea(std::make_unique<AREA>("A_1", a, b, b, d))->SetAreaLoad(dead, 7e37F);
    distribution.SetAreaLoadMode(AreaLoadDistribution::kByNodalLoad);
    distribution.DistributeAreaLoads();
    for (const Node* n : {a, b, d}) EXPECT_TRUE(NodalLoad(*n, "GUI_AREA_LOAD_DL").empty()) << n->name;
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages.front().rfind(
                  "Area A_1: its load of DL at corner " + b->name + ": a number of the model (-4.2e+38)", 0),
              0U)
        << ui.messages.front();
}

// Beams: a 60 x 40 floor under 1e35 gives w = 1e35 x 2400 / 200 = 1.2e36 on each edge beam, whose
// fixed-end moment on a 60 m beam, w L^2 / 12 = 3.6e38, no file holds: none of the floor's load is
// distributed (not even to its 40 m beams), and the small floor beside it is.
TEST_F(AreaLoadDistributionTest, AFloorWhoseBeamForcesNoFileHoldsIsPassedOverAndNamed)
{
    Node* g1 = MakeNode(100, 3, 0);
    Node* g2 = MakeNode(160, 3, 0);
    Node* g3 = MakeNode(160, 3, 40);
    Node* g4 = MakeNode(100, 3, 40);
    Floor(a, b, c, d, q);
    Floor(g1, g2, g3, g4, 1e35F);
    const std::vector<LineElement*> small{Member(a, b), Member(b, c), Member(c, d), Member(d, a)};
    const std::vector<LineElement*> large{Member(g1, g2), Member(g2, g3), Member(g3, g4), Member(g4, g1)};
    distribution.DistributeAreaLoads();
    for (const LineElement* edge : small)
        EXPECT_EQ(DerivedLoads(*edge, "GUI_AREA_LOAD_DL"), std::vector<float>{q * 24.0F / 20.0F}) << edge->name;
    for (const LineElement* edge : large) EXPECT_TRUE(DerivedLoads(*edge, "GUI_AREA_LOAD_DL").empty()) << edge->name;
    EXPECT_EQ(ui.messages, std::vector<std::string>{
                               "Area A_2: its load of DL on edge beam " + large[0]->name +
                               ": the fixed-end forces: a number of the model (3.6e+38) is beyond the range of the "
                               "model's numbers: no model file can hold it\nThese AREA loads are not distributed."});
    EXPECT_EQ(distribution.Refusals().size(), 1U);
}

}  // namespace
