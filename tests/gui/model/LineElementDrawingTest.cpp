#include "model/HingeMarkSize.h"
#include "model/LineElement.h"
#include "model/Node.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

struct Member {
    Member(std::array<float, 3> a, std::array<float, 3> b, ElementType k)
        : i(1, a[0], a[1], a[2]), j(2, b[0], b[1], b[2]), element(k, &i, &j)
    {
        i.name = "N1";
        j.name = "N2";
    }
    Node i, j;
    LineElement element;
};

void ExpectPoints(const std::vector<float>& actual, const std::vector<float>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(actual[k], expected[k], 1e-5) << "coordinate " << k;
}

TEST(LineElementDrawing, EndPointsAndSymbolsOfEachKind)
{
    Member truss({0, 0, 0}, {10, 0, 0}, kTruss);
    EXPECT_EQ(truss.element.endPoints[0], (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(truss.element.endPoints[1], (std::array<float, 3>{9, 0, 0}));
    truss.element.ComputeMarkerPoints();
    ExpectPoints(truss.element.markerPoints, {0.5F, 0, 0, 9.5F, 0, 0});

    Member damper({0, 0, 0}, {10, 0, 0}, kDamper);
    damper.element.ComputeMarkerPoints();
    // a = 0.2, D = 0.2 y + 0.2 z = (0, 0.2, 0.2).
    ExpectPoints(damper.element.markerPoints, {5, 0.2F, 0.2F, 5, -0.2F, -0.2F, 4.8F, 0.19F, 0.19F, 4.8F, -0.19F, -0.19F,
                                               4.6F, 0.2F, 0.2F, 4.6F, -0.2F, -0.2F});

    Member beam({0, 0, 0}, {10, 0, 0}, kBeamColumn);
    beam.element.markerPoints = {1, 2, 3};
    beam.element.ComputeMarkerPoints();
    EXPECT_TRUE(beam.element.markerPoints.empty());
}

TEST(LineElementDrawing, DeformedSymbolFollowsTheDisplacedEnds)
{
    Member truss({0, 0, 0}, {10, 0, 0}, kTruss);
    truss.i.displayX = 0;
    truss.i.displayY = 1;
    truss.j.displayX = 10;
    truss.j.displayY = 3;
    truss.element.ComputeDeformedMarkerPoints();
    ExpectPoints(truss.element.markerPoints, {0.5F, 1.1F, 0, 9.5F, 2.9F, 0});
}

TEST(LineElementDrawing, PlaneEndPointsAndLocalToGlobal)
{
    Member column({0, 0, 0}, {0, 3, 0}, kBeamColumn);
    column.i.u = 2;
    column.i.v = 0;
    column.j.u = 2;
    column.j.v = 10;
    column.element.ComputePlaneEndPoints();
    EXPECT_EQ(column.element.planeEndPoints[0], (std::array<float, 2>{2, 1}));
    EXPECT_EQ(column.element.planeEndPoints[1], (std::array<float, 2>{2, 9}));
    // Column axes: x = +Y, y = -X, z = +Z.
    const auto g = column.element.LocalToGlobal(1, 2, 3);
    EXPECT_NEAR(g[0], -2, 1e-6);
    EXPECT_NEAR(g[1], 1, 1e-6);
    EXPECT_NEAR(g[2], 3, 1e-6);
}

TEST(LineElementDrawing, HingeCirclesSquaresAndAxialMarkers)
{
    LineElement::circleScale = LineElement::squareScale = LineElement::axialScale = 1000.0F;
    Member beam({0, 0, 0}, {10, 0, 0}, kBeamColumn);
    beam.element.ComputeHingeMarkers();
    for (const auto& list : beam.element.hingeMarkers) EXPECT_TRUE(list.empty());

    beam.element.hingeValues[1] = 0.002;  // circle in the local x-y plane (global X-Y), radius 1
    beam.element.hingeValues[4] = 0.004;  // circle in the local x-z plane, radius 2
    beam.element.hingeValues[7] = 0.002;  // square in the local x-z plane, half side 1, list 5
    beam.element.ComputeHingeMarkers();
    const auto& circle = beam.element.hingeMarkers[1];
    ASSERT_EQ(circle.size(), 21U);
    EXPECT_NEAR(circle[0][0], -1, 1e-5);
    EXPECT_NEAR(circle[0][1], 0, 1e-5);
    for (const auto& p : circle) {
        EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-5);
        EXPECT_EQ(p[2], 0.0F);
    }
    for (const auto& p : beam.element.hingeMarkers[4]) {
        EXPECT_NEAR(std::hypot(p[0], p[2]), 2.0, 1e-5);
        EXPECT_NEAR(p[1], 0.0F, 1e-6);
    }
    const std::vector<std::array<float, 3>> square{{1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
    ASSERT_EQ(beam.element.hingeMarkers[5].size(), 4U);
    for (size_t k = 0; k < 4; ++k)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(beam.element.hingeMarkers[5][k][c], square[k][c], 1e-6);
    EXPECT_TRUE(beam.element.hingeMarkers[7].empty());

    // Projection onto the X-Y plane through the origin, with the hinge near end j at station 9.
    beam.element.deformedStations.assign(11, {0, 0, 0});
    beam.element.deformedStations[9] = {9, 0, 0};
    beam.element.hingeValues[1] = 0;
    beam.element.ProjectHingeMarkers({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    EXPECT_TRUE(beam.element.projectedHingeMarkers[1].empty());
    ASSERT_EQ(beam.element.projectedHingeMarkers[5].size(), 4U);
    EXPECT_NEAR(beam.element.projectedHingeMarkers[5][0][0], 1.0F, 1e-6);  // hinge value 7 sits at station 1
    beam.element.ClearHingeState();
    for (double v : beam.element.hingeValues) EXPECT_EQ(v, 0.0);

    Member truss({0, 0, 0}, {10, 0, 0}, kTruss);
    truss.i.displayX = 0;
    truss.j.displayX = 8;
    truss.element.hingeValues[0] = 0.002;  // segment of length 2 about the deformed mid-point
    truss.element.ComputeHingeMarkers();
    ASSERT_EQ(truss.element.hingeMarkers[0].size(), 2U);
    EXPECT_NEAR(truss.element.hingeMarkers[0][0][0], 5.0F, 1e-5);
    EXPECT_NEAR(truss.element.hingeMarkers[0][1][0], 3.0F, 1e-5);
    EXPECT_DOUBLE_EQ(truss.element.length, 8.0);
    EXPECT_DOUBLE_EQ(truss.element.ComputeLength(), 10.0);
}

// The marker lists are made for an element only once it shows a hinge; one that never does (most
// of a model) holds none, whatever is computed or projected for it.
TEST(LineElementDrawing, OnlyAnElementThatShowsAHingeHoldsMarkerLists)
{
    LineElement::circleScale = LineElement::squareScale = LineElement::axialScale = 1000.0F;
    Member beam({0, 0, 0}, {10, 0, 0}, kBeamColumn);
    Member truss({0, 0, 0}, {10, 0, 0}, kTruss);
    for (Member* member : {&beam, &truss}) {
        member->element.ComputeHingeMarkers();
        member->element.deformedStations.assign(11, {0, 0, 0});
        member->element.ProjectHingeMarkers({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
        EXPECT_FALSE(member->element.hingeMarkers.Made());
        EXPECT_FALSE(member->element.projectedHingeMarkers.Made());
        for (const auto& list : member->element.hingeMarkers) EXPECT_TRUE(list.empty());
    }

    // A hinge opens at a later step (value 2: a circle near end j, radius 1), then closes again.
    beam.element.hingeValues[2] = 0.002;
    beam.element.ComputeHingeMarkers();
    beam.element.ProjectHingeMarkers({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    ASSERT_EQ(beam.element.hingeMarkers[2].size(), 21U);
    ASSERT_EQ(beam.element.projectedHingeMarkers[2].size(), 21U);
    for (const auto& p : beam.element.projectedHingeMarkers[2]) EXPECT_NEAR(std::hypot(p[0], p[1]), 1.0, 1e-5);
    beam.element.hingeValues[2] = 0.0;
    beam.element.ComputeHingeMarkers();
    EXPECT_TRUE(beam.element.hingeMarkers[2].empty());
    beam.element.hingeMarkers.clear();
    beam.element.projectedHingeMarkers.clear();
    EXPECT_FALSE(beam.element.hingeMarkers.Made());
    EXPECT_TRUE(beam.element.projectedHingeMarkers[2].empty());
    EXPECT_FALSE(truss.element.hingeMarkers.Made());
}

// In one identical size every mark is drawn as a hinge of that size, whatever its own value, and
// a larger size gives larger marks; 0 goes back to each mark's own value.
TEST(LineElementDrawing, IdenticalSizeDrawsEveryMarkAtTheStandardSize)
{
    LineElement::circleScale = LineElement::squareScale = LineElement::axialScale = 1000.0F;
    struct Case {
        float identical;
        double circle1;  // radius of the circle of value 0.002
        double circle4;  // radius of the circle of value -0.004
        double square;   // half side of the square of value 0.002
        double axial;    // half length of the truss segment of value 0.002, deformed length 8
    };
    // r = |h| / 2 x 1000, half side |h| / 2 x 1000, half segment |h| / 2 x 1000 (along the member).
    const Case cases[] = {
        {0.0F, 1.0, 2.0, 1.0, 1.0},
        {0.01F, 5.0, 5.0, 5.0, 5.0},
        {0.5F, 250.0, 250.0, 250.0, 250.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.identical);
        HingeMarkSize::SetIdentical(c.identical);
        Member beam({0, 0, 0}, {10, 0, 0}, kBeamColumn);
        beam.element.hingeValues[1] = 0.002;
        beam.element.hingeValues[4] = -0.004;
        beam.element.hingeValues[7] = 0.002;
        beam.element.ComputeHingeMarkers();
        ASSERT_FALSE(beam.element.hingeMarkers[1].empty());
        for (const auto& p : beam.element.hingeMarkers[1]) EXPECT_NEAR(std::hypot(p[0], p[1]), c.circle1, 1e-3);
        for (const auto& p : beam.element.hingeMarkers[4]) EXPECT_NEAR(std::hypot(p[0], p[2]), c.circle4, 1e-3);
        ASSERT_EQ(beam.element.hingeMarkers[5].size(), 4U);
        EXPECT_NEAR(std::fabs(beam.element.hingeMarkers[5][0][0]), c.square, 1e-3);
        EXPECT_NEAR(std::fabs(beam.element.hingeMarkers[5][0][2]), c.square, 1e-3);

        Member truss({0, 0, 0}, {10, 0, 0}, kTruss);
        truss.i.displayX = 0;
        truss.j.displayX = 8;
        truss.element.hingeValues[0] = 0.002;
        truss.element.ComputeHingeMarkers();
        ASSERT_EQ(truss.element.hingeMarkers[0].size(), 2U);
        EXPECT_NEAR(truss.element.hingeMarkers[0][0][0] - 4.0F, c.axial, 1e-3);
    }
    HingeMarkSize::SetIdentical(0.0F);
}

TEST(LineElementDrawing, HermiteOrdinatesOfUnitEndValues)
{
    const double L = 6.0;
    struct Case {
        std::array<double, 6> ui, uj;
        int direction;
        double at0, mid, at10;
    };
    // Cubic shape functions: a unit end translation gives 1/2 at mid-span, a unit end rotation
    // L/8 at mid-span (signed by the axis pair: +rz bends y up, +ry bends z down at i).
    const Case cases[] = {
        {{0, 0, 1, 0, 0, 0}, {}, 1, 1, 0.5, 0},    {{}, {0, 0, 1, 0, 0, 0}, 1, 0, 0.5, 1},
        {{0, 1, 0, 0, 0, 0}, {}, 2, 1, 0.5, 0},    {{}, {0, 1, 0, 0, 0, 0}, 2, 0, 0.5, 1},
        {{0, 0, 0, 0, 0, 1}, {}, 2, 0, L / 8, 0},  {{}, {0, 0, 0, 0, 0, 1}, 2, 0, -L / 8, 0},
        {{0, 0, 0, 0, 1, 0}, {}, 1, 0, -L / 8, 0}, {{}, {0, 0, 0, 0, 1, 0}, 1, 0, L / 8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LineElement::HermiteOrdinate(c.ui, c.uj, L, 0, c.direction), c.at0, 1e-12);
        EXPECT_NEAR(LineElement::HermiteOrdinate(c.ui, c.uj, L, 5, c.direction), c.mid, 1e-12);
        EXPECT_NEAR(LineElement::HermiteOrdinate(c.ui, c.uj, L, 10, c.direction), c.at10, 1e-12);
    }
}

}  // namespace
