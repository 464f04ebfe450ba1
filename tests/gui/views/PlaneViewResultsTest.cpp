#include "views/PlaneViewResults.h"

#include "model/LineElement.h"
#include "model/Node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using planeview::PlanePoint;

namespace {

// A beam-column of the X-Y plane from (0, 0, 0) to (10, 0, 0) whose curve bows up by `bulge`
// (a parabola through its display ends), with the mark scales saved and restored.
class PlaneMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedCircle = LineElement::circleScale;
        savedSquare = LineElement::squareScale;
        savedAxial = LineElement::axialScale;
        LineElement::circleScale = 100;
        LineElement::squareScale = 100;
        LineElement::axialScale = 100;
    }
    void TearDown() override
    {
        LineElement::circleScale = savedCircle;
        LineElement::squareScale = savedSquare;
        LineElement::axialScale = savedAxial;
    }

    static void Display(Node& n, float x, float y, float z)
    {
        n.displayX = x;
        n.displayY = y;
        n.displayZ = z;
    }

    static void Bow(LineElement& e, float bulge)
    {
        e.deformedStations.clear();
        const Node& a = *e.nodeI;
        const Node& b = *e.nodeJ;
        for (int k = 0; k <= 10; ++k) {
            const float f = 0.1F * static_cast<float>(k);
            e.deformedStations.push_back({a.displayX + (b.displayX - a.displayX) * f,
                                          a.displayY + (b.displayY - a.displayY) * f + 4 * bulge * f * (1 - f),
                                          a.displayZ + (b.displayZ - a.displayZ) * f});
        }
    }

    float savedCircle = 0, savedSquare = 0, savedAxial = 0;
    std::vector<PlanePoint> outline;
};

}  // namespace

TEST_F(PlaneMarks, MomentHingeAtTheSecondEndIsACircleAroundTheNinthCurvePoint)
{
    Node i(1, 0, 0, 0), j(2, 10, 0, 0);
    Display(i, 0, 0, 0);
    Display(j, 0.5F, 0, 0);
    LineElement beam(kBeamColumn, &i, &j);
    Bow(beam, 1);
    beam.hingeValues[2] = 0.02;  // MzJ
    beam.ComputeHingeMarkers();
    // Radius 0.02 x 0.5 x 100 = 1 around curve point 9.
    const auto& centre = beam.deformedStations[9];
    ASSERT_TRUE(planeview::HingeMarkOutline(beam, 2, 2, outline));
    ASSERT_EQ(outline.size(), 21U);
    for (const PlanePoint& p : outline) EXPECT_NEAR(std::hypot(p.h - centre[0], p.v - centre[1]), 1.0, 1e-4);
    // Nothing at the first end, nor for values that are 0.
    for (int value : {1, 3, 4, 5, 6, 7, 8}) EXPECT_FALSE(planeview::HingeMarkOutline(beam, value, 2, outline)) << value;
    EXPECT_TRUE(outline.empty());
    // The same circle seen in the Y-Z plane is an edge along Y through (z, y) of point 9.
    ASSERT_TRUE(planeview::HingeMarkOutline(beam, 2, 0, outline));
    for (const PlanePoint& p : outline) EXPECT_NEAR(p.h, centre[2], 1e-5);
}

TEST_F(PlaneMarks, ShearHingeAtTheFirstEndIsASquareAroundTheSecondCurvePoint)
{
    Node i(1, 0, 0, 0), j(2, 10, 0, 0);
    Display(i, 0, 0, 0);
    Display(j, 0, 0, 0);
    LineElement beam(kBeamColumn, &i, &j);
    Bow(beam, 2);
    beam.hingeValues[5] = 0.04;  // VyI: half size 0.04 x 100 x 0.5 = 2
    beam.ComputeHingeMarkers();
    const auto& centre = beam.deformedStations[1];
    ASSERT_TRUE(planeview::HingeMarkOutline(beam, 5, 2, outline));
    ASSERT_EQ(outline.size(), 4U);
    for (const PlanePoint& p : outline) {
        EXPECT_NEAR(std::fabs(p.h - centre[0]), 2.0, 1e-4);
        EXPECT_NEAR(std::fabs(p.v - centre[1]), 2.0, 1e-4);
    }
}

TEST_F(PlaneMarks, MarksThatCannotBePlacedGiveNoOutlineInsteadOfNaN)
{
    // A beam-column of no length: its local axes, and so its marks, have no direction.
    Node a(1, 3, 3, 0), b(2, 3, 3, 0);
    Display(a, 3, 3, 0);
    Display(b, 3, 3, 0);
    LineElement point(kBeamColumn, &a, &b);
    Bow(point, 0);
    for (int value = 1; value <= 8; ++value) point.hingeValues[static_cast<std::size_t>(value)] = 0.01;
    point.ComputeHingeMarkers();
    for (int value = 1; value <= 8; ++value) {
        EXPECT_FALSE(planeview::HingeMarkOutline(point, value, 2, outline)) << value;
        EXPECT_TRUE(outline.empty());
    }

    Node i(3, 0, 0, 0), j(4, 10, 0, 0);
    Display(i, 0, 0, 0);
    Display(j, 10, 0, 0);
    LineElement beam(kBeamColumn, &i, &j);
    beam.hingeValues[1] = 0.01;
    beam.ComputeHingeMarkers();
    // No curve yet, a curve of the wrong length, a curve point that is not a number.
    EXPECT_FALSE(planeview::HingeMarkOutline(beam, 1, 2, outline));
    Bow(beam, 0);
    beam.deformedStations.pop_back();
    EXPECT_FALSE(planeview::HingeMarkOutline(beam, 1, 2, outline));
    Bow(beam, 0);
    beam.deformedStations[1][1] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(planeview::HingeMarkOutline(beam, 1, 2, outline));
    Bow(beam, 0);
    EXPECT_TRUE(planeview::HingeMarkOutline(beam, 1, 2, outline));
    // A state value that is no number draws nothing; nor does a value out of 1 .. 8.
    beam.hingeValues[1] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(planeview::HingeMarkOutline(beam, 1, 2, outline));
    EXPECT_FALSE(planeview::HingeMarkOutline(beam, 0, 2, outline));
    EXPECT_FALSE(planeview::HingeMarkOutline(beam, 9, 2, outline));
}

TEST_F(PlaneMarks, AxialMarkIsABarCentredOnTheDisplayedChord)
{
    Node i(1, 0, 0, 0), j(2, 0, 10, 0);
    Display(i, 1, 0, 0);
    Display(j, 1, 10, 0);
    LineElement truss(kTruss, &i, &j);
    truss.hingeValues[0] = 0.02;  // half length 0.02 x 0.5 x 100 = 1
    truss.ComputeHingeMarkers();
    ASSERT_TRUE(planeview::AxialMarkOutline(truss, 2, outline));
    ASSERT_EQ(outline.size(), 2U);
    EXPECT_NEAR((outline[0].h + outline[1].h) / 2, 1, 1e-5);
    EXPECT_NEAR((outline[0].v + outline[1].v) / 2, 5, 1e-4);
    EXPECT_NEAR(std::fabs(outline[0].v - outline[1].v), 2, 1e-4);

    // A truss whose displayed chord has no length builds no bar.
    Display(j, 1, 0, 0);
    truss.ComputeHingeMarkers();
    EXPECT_FALSE(planeview::AxialMarkOutline(truss, 2, outline));
    truss.hingeValues[0] = 0;
    EXPECT_FALSE(planeview::AxialMarkOutline(truss, 2, outline));
}

TEST_F(PlaneMarks, OnTheInclinedPlaneTheProjectedPointsAreTakenAsTheyAre)
{
    Node i(1, 0, 0, 0), j(2, 10, 0, 0);
    Display(i, 0, 0, 0);
    Display(j, 10, 0, 0);
    LineElement beam(kBeamColumn, &i, &j);
    Bow(beam, 0);
    beam.hingeValues[2] = 0.02;
    beam.ComputeHingeMarkers();
    // The plane X-Y seen from an origin at (1, 1, 0), u along X and v along Y.
    beam.ProjectHingeMarkers({1, 1, 0}, {0, 1, 0}, {1, 0, 0});
    ASSERT_TRUE(planeview::HingeMarkOutline(beam, 2, 4, outline));
    ASSERT_EQ(outline.size(), 21U);
    for (const PlanePoint& p : outline) EXPECT_NEAR(std::hypot(p.h - 8, p.v + 1), 1.0, 1e-4);
}

TEST(PlaneStateSquare, StripClosesTheSquareAroundItsCentre)
{
    const auto strip = planeview::StateSquareStrip({2, 3}, 0.5F);
    const PlanePoint want[5] = {{2.5F, 3.5F}, {1.5F, 3.5F}, {1.5F, 2.5F}, {2.5F, 2.5F}, {2.5F, 3.5F}};
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(strip[k].h, want[k].h) << k;
        EXPECT_FLOAT_EQ(strip[k].v, want[k].v) << k;
    }
}

TEST(PlaneStateLegend, SymbolsAndTextSitAtTheirPixelsFromTheWindowsCorner)
{
    struct Case {
        int planeType;
        float zoom;
        double x1, y, textY, radius;
    };
    // u = 0.05, left -3; elevations have their lower bound (bottom) 2, the plan its upper
    // bound (top) 1, where v grows down the screen.
    const Case cases[] = {
        {2, 1, -3 + 11, 2 + 1.25, 2 + 1.0, 0.25},      {0, 1, -3 + 11, 2 + 1.25, 2 + 1.0, 0.25},
        {4, 1, -3 + 11, 2 + 1.25, 2 + 1.0, 0.25},      {1, 1, -3 + 11, 1 + 1.25, 1 + 1.5, 0.25},
        {2, 2, (11 - 3) / 2.0, 2 + 2.5, 2 + 2.0, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "plane " << c.planeType << " zoom " << c.zoom);
        planeview::ViewWindow w;
        w.left = -3;
        w.right = 40;
        w.unitsPerPixel = 0.05;
        w.planeType = c.planeType;
        w.bottom = c.planeType == 1 ? 30 : 2;
        w.top = c.planeType == 1 ? 1 : 30;
        const planeview::StateLegend legend = planeview::StateLegendGeometry(w, c.zoom);
        ASSERT_TRUE(legend.valid);
        const double step = c.zoom * 0.05;  // one screen pixel at this zoom
        // The circle: 21 points from t = -3.14159 in steps of 0.314.
        EXPECT_NEAR(legend.circle[0].h, c.x1 - c.radius, 1e-4);
        EXPECT_NEAR(legend.circle[0].v, c.y, 1e-4);
        for (const PlanePoint& p : legend.circle) EXPECT_NEAR(std::hypot(p.h - c.x1, p.v - c.y), c.radius, 1e-4);
        EXPECT_NEAR(legend.circle[20].h, c.x1 + c.radius * std::cos(-3.14159 + 6.28), 1e-4);
        // The square 20 pixels on, of half size 5 pixels.
        const double x2 = c.x1 + 20 * step;
        EXPECT_NEAR(legend.square[0].h, x2 + c.radius, 1e-4);
        EXPECT_NEAR(legend.square[0].v, c.y + c.radius, 1e-4);
        EXPECT_NEAR(legend.square[2].h, x2 - c.radius, 1e-4);
        EXPECT_NEAR(legend.square[2].v, c.y - c.radius, 1e-4);
        // The bar from 40 pixels on, 10 pixels long; the text from 60 pixels on.
        EXPECT_NEAR(legend.bar[0].h, c.x1 + 40 * step, 1e-4);
        EXPECT_NEAR(legend.bar[1].h, c.x1 + 50 * step, 1e-4);
        EXPECT_NEAR(legend.bar[1].v, c.y, 1e-4);
        EXPECT_NEAR(legend.textAt.h, c.x1 + 60 * step, 1e-4);
        EXPECT_NEAR(legend.textAt.v, c.textY, 1e-4);
    }
    planeview::ViewWindow w;
    EXPECT_FALSE(planeview::StateLegendGeometry(w, 0).valid);
    EXPECT_FALSE(planeview::StateLegendGeometry(w, -1).valid);
}
