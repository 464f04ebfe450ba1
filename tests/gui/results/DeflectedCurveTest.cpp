#include "results/DeflectedCurve.h"

#include "support/ResultFileFixture.h"

#include <cmath>

namespace {

using DeflectedCurveTest = ResultFileFixture;

void SetDisplay(Node* n, std::array<float, 6> d)
{
    n->displacement = d;
    n->displayX = n->x + d[0];
    n->displayY = n->y + d[1];
    n->displayZ = n->z + d[2];
}

void ExpectPoint(const LineElement::Point3f& p, double x, double y, double z, double tolerance = 1e-6)
{
    EXPECT_NEAR(p[0], x, tolerance);
    EXPECT_NEAR(p[1], y, tolerance);
    EXPECT_NEAR(p[2], z, tolerance);
}

TEST_F(DeflectedCurveTest, EndRotationAboutZBendsTheBeamByTheCubicShape)
{
    // A 10 m beam along X whose end J alone turns by 0.01 about Z: v(s) = theta (s^3/L^2 - s^2/L).
    Node* i = AddNode(1, 0, 0, 0);
    Node* j = AddNode(2, 10, 0, 0);
    LineElement* beam = AddLine(kBeamColumn, i, j, 1);
    SetDisplay(j, {0, 0, 0, 0, 0, 0.01F});
    DeflectedCurve::Build(*beam);
    ASSERT_EQ(beam->deformedStations.size(), 11U);
    ExpectPoint(beam->deformedStations[5], 5.0, -0.0125, 0.0);
    ExpectPoint(beam->deformedStations[0], 0.0, 0.0, 0.0);
    ExpectPoint(beam->deformedStations[10], 10.0, 0.0, 0.0);
    for (int k = 0; k <= 10; ++k) {
        const double s = k;
        ExpectPoint(beam->deformedStations[k], s, 0.01 * (s * s * s / 100.0 - s * s / 10.0), 0.0);
    }
}

TEST_F(DeflectedCurveTest, EndRotationAboutYBendsAlongLocalZWithTheOppositeSlope)
{
    // Rotation about local y' at J: w(s) = -H4 theta = theta (s^2/L - s^3/L^2) along z' = Z.
    Node* i = AddNode(1, 0, 0, 0);
    Node* j = AddNode(2, 10, 0, 0);
    LineElement* beam = AddLine(kBeamColumn, i, j, 1);
    SetDisplay(j, {0, 0, 0, 0, 0.01F, 0});
    DeflectedCurve::Build(*beam);
    ExpectPoint(beam->deformedStations[5], 5.0, 0.0, 0.0125);
}

TEST_F(DeflectedCurveTest, WithoutRotationsAndEqualTransverseDisplacementsTheCurveIsTheStraightChord)
{
    // A brace along (0.8, 0.6, 0), 5 m long; end J moves 0.5 further along the axis than end I.
    Node* i = AddNode(1, 0, 0, 0);
    Node* j = AddNode(2, 4, 3, 0);
    LineElement* brace = AddLine(kBeamColumn, i, j, 1);
    SetDisplay(i, {0.2F, 0.1F, -0.3F, 0, 0, 0});
    SetDisplay(j, {0.6F, 0.4F, -0.3F, 0, 0, 0});
    DeflectedCurve::Build(*brace);
    ASSERT_EQ(brace->deformedStations.size(), 11U);
    for (int k = 0; k <= 10; ++k) {
        const double f = 0.1 * k;
        ExpectPoint(brace->deformedStations[k], 0.2 + (4.6 - 0.2) * f, 0.1 + (3.4 - 0.1) * f, -0.3, 1e-5);
    }
}

TEST_F(DeflectedCurveTest, AMemberAlongYTakesItsReferenceFromZ)
{
    // Column along Y: y0 = (x + 0.1 Z) x x = (0, 0, 0.1) x (0, 1, 0) = -X direction, z0 = x x y0 = Z.
    // A translation of node J along -X is then a positive v at J, one along Z a positive w.
    Node* i = AddNode(1, 0, 0, 0);
    Node* j = AddNode(2, 0, 10, 0);
    LineElement* column = AddLine(kBeamColumn, i, j, 1);
    const LineElement::Axes axes = column->ComputeLocalAxes();
    ExpectPoint({static_cast<float>(axes[1][0]), static_cast<float>(axes[1][1]), static_cast<float>(axes[1][2])}, -1, 0,
                0);
    ExpectPoint({static_cast<float>(axes[2][0]), static_cast<float>(axes[2][1]), static_cast<float>(axes[2][2])}, 0, 0,
                1);
    // The rotation about global Z at J is the rotation 0.01 about z' = Z.
    SetDisplay(j, {0, 0, 0, 0, 0, 0.01F});
    DeflectedCurve::Build(*column);
    // v at mid-height = -0.0125 along y' = -X, so the point moves +0.0125 in X.
    ExpectPoint(column->deformedStations[5], 0.0125, 5.0, 0.0);
}

TEST_F(DeflectedCurveTest, ALocalAxisAngleOfNinetyDegreesTurnsYIntoZ)
{
    // With 90 degrees y' is the former z' (Z) and z' the former -y' (-Y): the rotation about
    // global Z at J is now the rotation 0.01 about y', which bends the beam along z'.
    Node* i = AddNode(1, 0, 0, 0);
    Node* j = AddNode(2, 10, 0, 0);
    LineElement* beam = AddLine(kBeamColumn, i, j, 1);
    beam->angle = 90.0F;
    const LineElement::Axes axes = beam->ComputeLocalAxes();
    EXPECT_NEAR(axes[1][2], 1.0, 1e-12);
    EXPECT_NEAR(axes[2][1], -1.0, 1e-12);
    SetDisplay(j, {0, 0, 0, 0, 0, 0.01F});
    DeflectedCurve::Build(*beam);
    // w = -H4 theta = +0.0125 along z' = -Y: the same point (5, -0.0125, 0) as with angle 0.
    ExpectPoint(beam->deformedStations[5], 5.0, -0.0125, 0.0);
}

TEST_F(DeflectedCurveTest, CoincidentEndsAndZeroDeformedLengthGiveStraightChordsWithoutNaN)
{
    Node* i = AddNode(1, 2, 2, 2);
    Node* j = AddNode(2, 2, 2, 2);
    LineElement* none = AddLine(kTruss, i, j, 1);
    SetDisplay(i, {0, 0, 0, 0.1F, 0.2F, 0.3F});
    SetDisplay(j, {1.0F, 0, 0, 0, 0, 0.1F});
    DeflectedCurve::Build(*none);
    ASSERT_EQ(none->deformedStations.size(), 11U);
    for (int k = 0; k <= 10; ++k) ExpectPoint(none->deformedStations[k], 2.0 + 0.1 * k, 2.0, 2.0, 1e-5);

    // End J moved back onto end I along the axis: L' = 0.
    Node* a = AddNode(3, 0, 0, 0);
    Node* b = AddNode(4, 5, 0, 0);
    LineElement* folded = AddLine(kBeamColumn, a, b, 2);
    SetDisplay(b, {-5.0F, 0, 0, 0, 0, 0.3F});
    DeflectedCurve::Build(*folded);
    ASSERT_EQ(folded->deformedStations.size(), 11U);
    for (const auto& p : folded->deformedStations)
        for (float c : p) EXPECT_TRUE(std::isfinite(c));
    ExpectPoint(folded->deformedStations[10], 0.0, 0.0, 0.0);
}

}  // namespace
