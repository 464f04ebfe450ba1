/*
 * Exercises an area spanned by four corner nodes: its counted name, its geometry in the X-Z plan,
 * its loads per load case, its text output and its boundary test. An area is linked from both
 * sides, since its corners and its loaded cases list it, and the tests follow those lists as areas
 * are made, loaded and destroyed. The running name count and the load case factory are shared by
 * the whole process, so the fixture resets both before and after a test. Expected numbers are
 * worked out by hand from the small coordinates given here.
 */
#include "model/AREA.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Nodes of a plan 4 (X) by 5 (Z) rectangle at uneven heights, and the load cases DL and LL.
class AREATest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Names such as A_1 are compared literally below, so the count has to start at zero
        // whatever ran before.
        AREA::ResetCount();
        LoadCaseFactory::Instance()->Clear();
        dead = LoadCaseFactory::Instance()->FindLoadCase("DL");
        live = LoadCaseFactory::Instance()->FindLoadCase("LL");
    }
    void TearDown() override
    {
        // The areas go first, because a dying area takes itself out of the lists of its load
        // cases, which the factory clears two steps later.
        areas.clear();
        AREA::ResetCount();
        LoadCaseFactory::Instance()->Clear();
    }

    // Uses the constructor that draws the next counted name. The fixture owns the area until the
    // list is cleared, so the four nodes passed in must live at least that long.
    AREA* Make(Node& a, Node& b, Node& c, Node& d)
    {
        areas.push_back(std::make_unique<AREA>(&a, &b, &c, &d));
        return areas.back().get();
    }
    static Node MakeNode(int number, float x, float y, float z) { return Node(number, x, y, z); }

    Node n1{1, 0.0F, 3.0F, 0.0F};
    Node n2{2, 4.0F, 3.5F, 0.0F};
    Node n3{3, 4.0F, 2.0F, 5.0F};
    Node n4{4, 0.0F, 3.0F, 5.0F};
    LoadCase* dead = nullptr;
    LoadCase* live = nullptr;
    std::vector<std::unique_ptr<AREA>> areas;
};

TEST_F(AREATest, AreasOfTheElementStoreAreNamedByTheRunningCount)
{
    EXPECT_EQ(Make(n1, n2, n3, n4)->name, "A_1");
    // A second area over the same four corners is accepted and simply gets the next number.
    EXPECT_EQ(Make(n1, n2, n3, n4)->name, "A_2");
    // The reader's form keeps its name and leaves the count alone.
    AREA read("FLOOR_3", &n1, &n2, &n3, &n4);
    EXPECT_EQ(read.name, "FLOOR_3");
    EXPECT_EQ(AREA::count, 2);
    AREA::SetCount(7);
    // The count is raised before it is used, so setting 7 gives A_8.
    EXPECT_EQ(Make(n1, n2, n3, n4)->name, "A_8");
    AREA::ResetCount();
    // The first A_1 is still alive in the list here: a reset count hands out names again without
    // looking for ones in use.
    EXPECT_EQ(Make(n1, n2, n3, n4)->name, "A_1");
}

TEST_F(AREATest, GeometryOfARectangleIsTakenInPlanWhateverTheHeights)
{
    AREA* a = Make(n1, n2, n3, n4);
    // Only X and Z count: 4 * 5 = 20, although the corners lie at heights 3, 3.5, 2 and 3.
    EXPECT_FLOAT_EQ(a->area, 20.0F);
    EXPECT_EQ(a->nodes, (std::vector<Node*>{&n1, &n2, &n3, &n4}));
    EXPECT_FLOAT_EQ(a->centre[0], 2.0F);
    // The centre does take the heights in, as their mean: (3 + 3.5 + 2 + 3) / 4 = 2.875.
    EXPECT_FLOAT_EQ(a->centre[1], 2.875F);
    EXPECT_FLOAT_EQ(a->centre[2], 2.5F);
    // Quarter areas are set only by UpdateGeometry.
    EXPECT_EQ(a->quarterAreas, (std::array<float, 4>{0.0F, 0.0F, 0.0F, 0.0F}));
    a->UpdateGeometry();
    // A quarter of the plan area falls to each corner: 20 / 4 = 5.
    EXPECT_EQ(a->quarterAreas, (std::array<float, 4>{5.0F, 5.0F, 5.0F, 5.0F}));
    // Markers at 10 % and 90 % of the diagonals 1-3 and 2-4.
    const std::array<AREA::Point3, 4> markers{AREA::Point3{0.4F, 2.9F, 0.5F}, AREA::Point3{3.6F, 2.1F, 4.5F},
                                              AREA::Point3{3.6F, 3.45F, 0.5F}, AREA::Point3{0.4F, 3.05F, 4.5F}};
    // The heights run along the diagonal too. From corner 1 at 3 to corner 3 at 2, the 10 % marker
    // lies at 3 - 0.1 = 2.9 and the 90 % marker at 2.1. The tolerance absorbs float rounding.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(a->markerPoints[i][k], markers[i][k], 1e-6) << "marker " << i << " coordinate " << k;
}

TEST_F(AREATest, PlanAreaOfATrapeziumAndOfACornerOrderThatRunsBackwards)
{
    // (0,0) (4,0) (6,3) (0,3) in X-Z: (4 + 6) / 2 * 3 = 15, in either direction round.
    Node a = MakeNode(11, 0, 0, 0), b = MakeNode(12, 4, 0, 0), c = MakeNode(13, 6, 0, 3), d = MakeNode(14, 0, 0, 3);
    EXPECT_FLOAT_EQ(AREA(&a, &b, &c, &d).area, 15.0F);
    // Going round the other way flips the sign of a signed polygon sum, so this catches an area
    // stored as -15.
    EXPECT_FLOAT_EQ(AREA(&d, &c, &b, &a).area, 15.0F);
}

TEST_F(AREATest, RegistrationsWithNodesAndLoadCasesEndWithTheArea)
{
    {
        AREA a("A_9", &n1, &n2, &n3, &n4);
        // The constructor has attached the area already, so this call must find the existing
        // entries and not append second ones.
        a.AttachToNodes();  // again: still one entry per corner
        for (Node* n : {&n1, &n2, &n3, &n4}) EXPECT_EQ(n->areas, (std::vector<AREA*>{&a}));
        a.AddAreaLoad(dead, 2.0F);
        // Two loads under one case still leave a single entry in the list of that case.
        a.AddAreaLoad(dead, 3.0F);
        a.SetAreaLoad(live, 1.0F);
        EXPECT_EQ(dead->areas, (std::vector<AREA*>{&a}));
        EXPECT_EQ(live->areas, (std::vector<AREA*>{&a}));
        a.DetachFromNodes();
        EXPECT_TRUE(n1.areas.empty());
        // Attached again so that the end of the block has node entries to remove; otherwise the
        // node check after it would hold without the destructor doing anything.
        a.AttachToNodes();
    }
    for (Node* n : {&n1, &n2, &n3, &n4}) EXPECT_TRUE(n->areas.empty());
    EXPECT_TRUE(dead->areas.empty());
    EXPECT_TRUE(live->areas.empty());
}

TEST_F(AREATest, ReadLoadsAddUpTheDialogReplacesAndDeletes)
{
    AREA* a = Make(n1, n2, n3, n4);
    a->AddAreaLoad(dead, 2.0F);
    a->AddAreaLoad(dead, 3.0F);
    // Adding accumulates under the case name, 2 + 3 = 5, while setting below overwrites the 5 with
    // 0.75.
    EXPECT_FLOAT_EQ(a->loads.at("DL"), 5.0F);
    a->SetAreaLoad(dead, 0.75F);
    EXPECT_FLOAT_EQ(a->loads.at("DL"), 0.75F);
    EXPECT_EQ(dead->areas, (std::vector<AREA*>{a}));
    a->SetAreaLoad(live, 4.0F);
    a->RemoveAreaLoad(dead);
    EXPECT_EQ(a->loads.count("DL"), 0U);
    EXPECT_TRUE(dead->areas.empty());
    EXPECT_EQ(live->areas, (std::vector<AREA*>{a}));
    // Removing an absent load and passing a null case are both accepted and change nothing, so LL
    // remains as the one load.
    a->RemoveAreaLoad(dead);  // nothing left to remove
    a->AddAreaLoad(nullptr, 1.0F);
    a->SetAreaLoad(nullptr, 1.0F);
    a->RemoveAreaLoad(nullptr);
    EXPECT_EQ(a->loads.size(), 1U);
}

TEST_F(AREATest, ACaseMadeAgainUnderTheSameNameTakesOverTheRegistration)
{
    AREA* a = Make(n1, n2, n3, n4);
    a->AddAreaLoad(dead, 2.0F);
    LoadCaseFactory::Instance()->RemoveLoadCase("DL");
    LoadCase* again = LoadCaseFactory::Instance()->FindLoadCase("DL");
    ASSERT_NE(again, dead);
    // Loads are keyed by case name, not by object, so the 2 stored under the removed DL is kept
    // and grows to 3. The registration is tied to the object and has to move from the old case to
    // the new one.
    a->AddAreaLoad(again, 1.0F);
    EXPECT_FLOAT_EQ(a->loads.at("DL"), 3.0F);
    EXPECT_TRUE(dead->areas.empty());
    EXPECT_EQ(again->areas, (std::vector<AREA*>{a}));
    // Destroying the area must clear its entry in the new case, which shows that the move was
    // complete.
    areas.clear();
    EXPECT_TRUE(again->areas.empty());
}

TEST_F(AREATest, LabelShowsTheSelectedCaseOrNothing)
{
    AREA* a = Make(n1, n2, n3, n4);
    a->SetAreaLoad(dead, 0.25F);
    a->SelectLoadCaseLabel("DL");
    EXPECT_EQ(a->labelText, "DL: ");
    EXPECT_FLOAT_EQ(a->labelValue, 0.25F);
    // Names are matched by case, so dl finds no load, and the text and value of the earlier
    // selection must be wiped rather than left standing.
    a->SelectLoadCaseLabel("dl");
    EXPECT_EQ(a->labelText, "");
    EXPECT_FLOAT_EQ(a->labelValue, 0.0F);
}

TEST_F(AREATest, WritesTheAreaLineAndOneLoadLinePerCaseInNameOrder)
{
    AREA* a = Make(n1, n2, n3, n4);
    std::ostringstream bare;
    a->Write(bare);
    EXPECT_EQ(bare.str(), "GUI_AREA  A_1  20  N1  N2  N3  N4  \n");

    // The loads are set in the order LL, DL, B_ROOF to show that the output order comes from the
    // names. The values show six significant digits: 1234567 is written as 1.23457e+06 and
    // -0.000012 as -1.2e-05.
    a->SetAreaLoad(live, 1234567.0F);
    a->SetAreaLoad(dead, 0.25F);
    LoadCase* roof = LoadCaseFactory::Instance()->FindLoadCase("B_ROOF");
    a->SetAreaLoad(roof, -0.000012F);
    std::ostringstream out;
    a->Write(out);
    EXPECT_EQ(out.str(), "GUI_AREA  A_1  20  N1  N2  N3  N4  \n"
                         "GUI_AREA_LOAD  A_1  B_ROOF  -1.2e-05  \n"
                         "GUI_AREA_LOAD  A_1  DL  0.25  \n"
                         "GUI_AREA_LOAD  A_1  LL  1.23457e+06  \n");
}

TEST_F(AREATest, WrittenNumbersIgnoreACommaDecimalLocale)
{
    Node a = MakeNode(11, 0, 0, 0), b = MakeNode(12, 2.5F, 0, 0), c = MakeNode(13, 2.5F, 0, 1),
         d = MakeNode(14, 0, 0, 1);
    AREA local(&a, &b, &c, &d);
    AREA* area = &local;
    area->SetAreaLoad(dead, 1500.5F);
    std::ostringstream out;
    {
        const CommaDecimalLocale comma;
        // A stream keeps the locale it was built with, so it is given the current global one
        // explicitly while the guard object lives. A decimal comma taken from either place would
        // then show up in 2.5 or 1500.5.
        out.imbue(std::locale());
        area->Write(out);
    }
    EXPECT_EQ(out.str(), "GUI_AREA  A_1  2.5  N11  N12  N13  N14  \nGUI_AREA_LOAD  A_1  DL  1500.5  \n");
}

// One probe point and the expected answer; y is the height, which must not affect the result, and
// the text names the case when a check fails.
struct BoundaryCase {
    const char* what;
    float x, y, z;
    bool onBoundary;
};

// The rectangle (0,0) (4,0) (4,5) (0,5) in X-Z at height 3, and a rhombus-like quadrilateral
// (0,0) (4,4) (8,4) (8,0) whose edge 1-2 runs diagonally.
TEST_F(AREATest, NodesOnTheBoundaryInPlan)
{
    Node r1 = MakeNode(21, 0, 3, 0), r2 = MakeNode(22, 4, 3, 0), r3 = MakeNode(23, 4, 3, 5), r4 = MakeNode(24, 0, 3, 5);
    AREA rectangleArea(&r1, &r2, &r3, &r4);
    const AREA* rectangle = &rectangleArea;
    const BoundaryCase cases[] = {
        {"corner within 0.0001", 4.00005F, 3.0F, 0.0F, true},
        {"halfway along edge 1-2 (along X)", 2.0F, 3.0F, 0.0F, true},
        {"halfway along edge 2-3 (along Z)", 4.0F, 3.0F, 2.5F, true},
        {"on edge 3-4, another height", 1.0F, 9.0F, 5.0F, true},
        {"on edge 4-1", 0.0F, 3.0F, 4.0F, true},
        {"beyond the end of edge 1-2", 5.0F, 3.0F, 0.0F, false},
        {"inside the area", 2.0F, 3.0F, 2.0F, false},
        {"outside in both directions", -1.0F, 3.0F, -1.0F, false},
        {"straight above a corner", 4.0F, 7.0F, 5.0F, true},
        {"X of one corner, Z of none", 4.0F, 3.0F, 7.0F, false},
    };
    for (const auto& c : cases) {
        // Number 99 keeps the probe's name apart from those of the corners, because a matching
        // name alone already counts as being on the boundary.
        Node p = MakeNode(99, c.x, c.y, c.z);
        EXPECT_EQ(rectangle->IsNodeOnBoundary(&p), c.onBoundary) << c.what;
    }

    Node q1 = MakeNode(31, 0, 0, 0), q2 = MakeNode(32, 4, 0, 4), q3 = MakeNode(33, 8, 0, 4), q4 = MakeNode(34, 8, 0, 0);
    AREA skewArea(&q1, &q2, &q3, &q4);
    const AREA* skew = &skewArea;
    // Edge 1-2 runs from (0,0) to (4,4), so a point on it has covered the same share in X and Z.
    // At (1.5, 1.5) both are 0.375; at (1.5, 1.6) they are 0.375 and 0.4, which is off the edge.
    const BoundaryCase skewCases[] = {
        {"on the diagonal edge 1-2", 1.5F, 0.0F, 1.5F, true},
        {"beside the diagonal edge 1-2", 1.5F, 0.0F, 1.6F, false},
        // Shares Z with corner 2 and lies within the X extent of edge 1-2, yet off every edge.
        {"at corner 2's Z left of it", 2.0F, 0.0F, 4.0F, false},
        // Shares X with corner 1 and Z with corner 2: the quotients of edge 1-2 have no divisor.
        {"X of corner 1, Z of corner 2", 0.0F, 0.0F, 4.0F, false},
        {"on edge 2-3 at corner 2's Z", 6.0F, 0.0F, 4.0F, true},
        {"on edge 4-1 at corner 1's Z", 3.0F, 0.0F, 0.0F, true},
    };
    for (const auto& c : skewCases) {
        Node p = MakeNode(99, c.x, c.y, c.z);
        EXPECT_EQ(skew->IsNodeOnBoundary(&p), c.onBoundary) << c.what;
    }
    // A null node is answered with false.
    EXPECT_FALSE(skew->IsNodeOnBoundary(nullptr));
}

TEST_F(AREATest, ACornerCountsByNameWherever)
{
    AREA* a = Make(n1, n2, n3, n4);
    Node far = MakeNode(50, 100, 100, 100);
    // The node lies far outside at (100, 100, 100), so only its name, equal to that of corner 3,
    // can make the answer true.
    far.name = "N3";
    EXPECT_TRUE(a->IsNodeOnBoundary(&far));
}

}  // namespace
