#include "dialogs/SectionOutline.h"

#include "records/Rebar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using SectionOutline::Dimensions;
using SectionOutline::Picture;
using SectionOutline::Shape;

// The smallest box around a quadrilateral: x0, y0, x1, y1.
struct Box {
    float x0, y0, x1, y1;
};

Box Bounds(const SectionOutline::Quad& quad)
{
    Box box{quad[0].x, quad[0].y, quad[0].x, quad[0].y};
    for (const auto& p : quad) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// Whether the picture has a filled rectangle with these corners.
bool HasRectangle(const Picture& picture, const Box& expected)
{
    constexpr float kTolerance = 1e-5f;
    return std::any_of(picture.quads.begin(), picture.quads.end(), [&](const SectionOutline::Quad& quad) {
        const Box box = Bounds(quad);
        return std::fabs(box.x0 - expected.x0) < kTolerance && std::fabs(box.y0 - expected.y0) < kTolerance &&
               std::fabs(box.x1 - expected.x1) < kTolerance && std::fabs(box.y1 - expected.y1) < kTolerance;
    });
}

struct ShapeCase {
    std::string name;
    Shape shape;
    Dimensions dimensions;
    int wingIndex;
    // Worked out by hand from the shape's parts.
    double width, height, area, x, y;
    double leftArm;  // the Z axis's reach to the left of the centroid
};

const double kPi = std::numbers::pi;

// Areas and centroids summed over the parts (the overlaps of the drawn rectangles counted once).
const ShapeCase kShapes[] = {
    {"tee", Shape::Tee, {6, 4, 0.25, 0.25, 0, 0}, 0, 4, 6, 2.4375, 2, 4.10577, 2.3},
    {"reinforced-concrete tee", Shape::RCTee, {6, 4, 0.25, 0.25, 0, 0}, 0, 4, 6, 2.4375, 2, 4.10577, 2.3},
    {"symmetric I", Shape::IShape, {4.16, 4.06, 0.345, 0.28, 4.06, 0.345}, 0, 4.06, 4.16, 3.773, 2.03, 2.08, 2.3345},
    // Top flange 4 x 1 at y 9.5, bottom flange 8 x 1 at 0.5, web 1 x 8 at 5.
    {"I with the wider bottom flange", Shape::IShape, {10, 4, 1, 1, 8, 1}, 0, 8, 10, 20, 4, 4.1, 4.6},
    {"shear wall", Shape::RCShearWall, {10, 4, 1, 1, 8, 1}, 0, 8, 10, 20, 4, 4.1, 4.6},
    // Wall 1 x 10, flange beside it 5 x 1 at y 9.5.
    {"single wing +Z", Shape::RCSingleWing, {10, 6, 1, 1, 0, 0}, 0, 6, 10, 15, 4.5, 6.5, 5.175},
    {"single wing -Z", Shape::RCSingleWing, {10, 6, 1, 1, 0, 0}, 1, 6, 10, 15, 1.5, 6.5, 1.725},
    // Legs 1 x 6 and 3 x 1: x = (6 * 0.5 + 3 * 2.5) / 9, y = (6 * 3 + 3 * 0.5) / 9.
    {"angle", Shape::Angle, {6, 4, 1, 1, 0, 0}, 0, 4, 6, 9, 7.0 / 6.0, 19.5 / 9.0, 1.4},
    // Web 1 x 10, flanges 3 x 1: x = (10 * 0.5 + 2 * 3 * 2.5) / 16.
    {"channel", Shape::Channel, {10, 4, 1, 1, 0, 0}, 0, 4, 10, 16, 1.25, 5, 1.4375},
    {"box", Shape::Box, {10, 6, 1, 1, 0, 0}, 0, 6, 10, 28, 3, 5, 3.45},
    {"rectangle", Shape::Rect, {0.5, 0.3, 0, 0, 0, 0}, 0, 0.3, 0.5, 0.15, 0.15, 0.25, 0.1725},
    {"reinforced-concrete rectangle", Shape::RCRect, {60, 40, 0, 0, 0, 0}, 0, 40, 60, 2400, 20, 30, 23},
    {"circle", Shape::Circle, {2, 0, 0, 0, 0, 0}, 0, 2, 2, kPi, 1, 1, 1.15},
    {"reinforced-concrete circle", Shape::RCCircle, {2, 0, 0, 0, 0, 0}, 0, 2, 2, kPi, 1, 1, 1.15},
    {"pipe", Shape::Pipe, {2, 0, 0, 0.5, 0, 0}, 0, 2, 2, 0.75 * kPi, 1, 1, 1.15},
};

TEST(SectionOutline, AreaCentroidAndExtentsOfEveryShape)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const Picture picture = SectionOutline::Make(c.shape, c.dimensions, c.wingIndex);
        EXPECT_NEAR(picture.width, c.width, 1e-5);
        EXPECT_NEAR(picture.height, c.height, 1e-5);
        EXPECT_NEAR(picture.area, c.area, 1e-4 * c.area);
        ASSERT_TRUE(picture.hasAxes);
        EXPECT_NEAR(picture.centroid.x, c.x, 1e-4);
        EXPECT_NEAR(picture.centroid.y, c.y, 1e-4);
        EXPECT_NEAR(picture.left, c.leftArm, 1e-4);
        // The Y axis reaches 15 % beyond the outline's top and bottom.
        EXPECT_NEAR(picture.up + picture.down, 1.15 * c.height, 1e-4);
        EXPECT_FALSE(picture.quads.empty());
        EXPECT_TRUE(picture.barQuads.empty());
    }
}

TEST(SectionOutline, EveryPartStaysInsideTheOutlinesBox)
{
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const Picture picture = SectionOutline::Make(c.shape, c.dimensions, c.wingIndex);
        const float slack = 1e-5f * std::max(picture.width, picture.height);
        for (const auto& quad : picture.quads) {
            const Box box = Bounds(quad);
            ASSERT_GE(box.x0, -slack);
            ASSERT_GE(box.y0, -slack);
            ASSERT_LE(box.x1, picture.width + slack);
            ASSERT_LE(box.y1, picture.height + slack);
        }
    }
}

TEST(SectionOutline, PartsWhereTheShapePutsThem)
{
    // The wider bottom flange sets the box; the narrower top flange is centred above it.
    const Picture wideBottom = SectionOutline::Make(Shape::IShape, {10, 4, 1, 1, 8, 1});
    EXPECT_TRUE(HasRectangle(wideBottom, {2, 9, 6, 10}));
    EXPECT_TRUE(HasRectangle(wideBottom, {0, 0, 8, 1}));
    EXPECT_TRUE(HasRectangle(wideBottom, {3.5, 0, 4.5, 10}));
    // The single wing's wall at the flange's right end for "+Z", at its left end for "-Z ".
    const Picture right = SectionOutline::Make(Shape::RCSingleWing, {10, 6, 1, 1, 0, 0}, 0);
    EXPECT_TRUE(HasRectangle(right, {5, 0, 6, 10}));
    EXPECT_TRUE(HasRectangle(right, {0, 9, 6, 10}));
    const Picture left = SectionOutline::Make(Shape::RCSingleWing, {10, 6, 1, 1, 0, 0}, 1);
    EXPECT_TRUE(HasRectangle(left, {0, 0, 1, 10}));
    // The reinforced-concrete tee's stem ends under the flange.
    EXPECT_TRUE(HasRectangle(SectionOutline::Make(Shape::RCTee, {6, 4, 1, 0.5, 0, 0}), {1.75, 0, 2.25, 5}));
    // Round parts close: the fan's pieces turn once around, each a 0.0314 radian step.
    const Picture disc = SectionOutline::Make(Shape::Circle, {2, 0, 0, 0, 0, 0});
    EXPECT_EQ(disc.quads.size(), 201u);
    EXPECT_NEAR(disc.quads.front()[0].x, 1 + std::cos(-3.14159), 1e-6);
    EXPECT_NEAR(disc.quads.front()[0].y, 1 + std::sin(-3.14159), 1e-6);
}

TEST(SectionOutline, NothingForTheShapesWithoutOutline)
{
    const Picture picture = SectionOutline::Make(Shape::None, {1, 2, 3, 4, 5, 6});
    EXPECT_TRUE(picture.quads.empty());
    EXPECT_FALSE(picture.hasAxes);
    EXPECT_EQ(picture.height, 1.0f);
    EXPECT_EQ(picture.width, 1.0f);
}

TEST(SectionOutline, BarsAreRedDiscsMeasuredFromTheTopLeft)
{
    // "#8" has a diameter of 2.54 cm.
    const Rebar corner("#8", 5.0f, 7.0f, 4200.0f);
    const Rebar middle("#8", 30.0f, 20.0f, 4200.0f);
    const std::vector<const Rebar*> bars{&corner, &middle};
    struct Case {
        std::string name;
        Shape shape;
        Dimensions dimensions;
        float firstX;  // where the first bar's centre lies
    };
    const Case cases[] = {
        {"rectangle", Shape::RCRect, {60, 40, 0, 0, 0, 0}, 7},
        // The top flange (40 wide) is centred on the 80 wide bottom flange: its left end at 20.
        {"shear wall", Shape::RCShearWall, {60, 40, 10, 10, 80, 10}, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture picture = SectionOutline::Make(c.shape, c.dimensions, 0, bars);
        ASSERT_EQ(picture.bars.size(), 2u);
        EXPECT_NEAR(picture.bars[0].centre.x, c.firstX, 1e-5);
        EXPECT_NEAR(picture.bars[0].centre.y, 55, 1e-5);
        EXPECT_NEAR(picture.bars[0].radius, 1.27, 1e-5);
        EXPECT_NEAR(picture.bars[1].centre.y, 30, 1e-5);
        EXPECT_EQ(picture.barQuads.size(), 2 * 201u);
        // Each bar's fan lies within its disc.
        for (std::size_t i = 0; i < picture.barQuads.size(); ++i) {
            const SectionOutline::Disc& bar = picture.bars[i / 201];
            for (const auto& point : picture.barQuads[i])
                ASSERT_LE(std::hypot(point.x - bar.centre.x, point.y - bar.centre.y), 1.27 + 1e-4);
        }
    }
}

// A bar's centre against the outline, edges included: the tee's notch beside the stem, the
// circle's true edge (not the drawn fan), the single wing on either side, the shear wall measured
// from its top flange's left end.
TEST(SectionOutline, BarCentresInsideAndOutsideTheOutline)
{
    const struct {
        const char* name;
        Shape shape;
        Dimensions d;
        int wing;
        double top, left;
        bool inside, topOut, leftOut;
    } cases[] = {
        {"rect corner", Shape::RCRect, {50, 40, 0, 0, 0, 0}, 0, 50, 40, true, false, false},
        {"rect left beyond", Shape::RCRect, {50, 40, 0, 0, 0, 0}, 0, 20, 50, false, false, true},
        {"rect top beyond", Shape::RCRect, {50, 40, 0, 0, 0, 0}, 0, 50.5, 20, false, true, false},
        {"rect both beyond", Shape::RCRect, {50, 40, 0, 0, 0, 0}, 0, 51, 41, false, true, true},
        // Tee 60 deep, flange 100 x 20, stem 30 wide (35 to 65).
        {"tee flange end", Shape::RCTee, {60, 100, 20, 30, 0, 0}, 0, 10, 2, true, false, false},
        {"tee stem", Shape::RCTee, {60, 100, 20, 30, 0, 0}, 0, 55, 35, true, false, false},
        {"tee notch", Shape::RCTee, {60, 100, 20, 30, 0, 0}, 0, 30, 10, false, false, false},
        // Circle of 60: the point 30 from the centre at 45 degrees is on the edge.
        {"circle edge",
         Shape::RCCircle,
         {60, 0, 0, 0, 0, 0},
         0,
         30 - 30 / std::numbers::sqrt2,
         30 - 30 / std::numbers::sqrt2,
         true,
         false,
         false},
        {"circle box corner", Shape::RCCircle, {60, 0, 0, 0, 0, 0}, 0, 3, 3, false, false, false},
        // Single wing 60 deep, flange 80 x 15, wall 40 wide on the right (+Z) or the left (-Z).
        {"wing +Z wall", Shape::RCSingleWing, {60, 80, 15, 40, 0, 0}, 0, 50, 70, true, false, false},
        {"wing +Z empty side", Shape::RCSingleWing, {60, 80, 15, 40, 0, 0}, 0, 50, 10, false, false, false},
        {"wing -Z wall", Shape::RCSingleWing, {60, 80, 15, 40, 0, 0}, 1, 50, 10, true, false, false},
        // Shear wall 300 long, flanges 40 x 40 and 60 x 40 (the wider one sets the box), web 20.
        {"wall top flange end", Shape::RCShearWall, {300, 40, 40, 20, 60, 40}, 0, 20, 40, true, false, false},
        {"wall beside the top flange", Shape::RCShearWall, {300, 40, 40, 20, 60, 40}, 0, 20, 45, false, false, false},
        {"wall bottom flange", Shape::RCShearWall, {300, 40, 40, 20, 60, 40}, 0, 290, 45, true, false, false},
        {"wall web", Shape::RCShearWall, {300, 40, 40, 20, 60, 40}, 0, 150, 20, true, false, false},
        {"wall beside the web", Shape::RCShearWall, {300, 40, 40, 20, 60, 40}, 0, 150, 5, false, false, false},
    };
    for (const auto& c : cases) {
        const SectionOutline::BarCentre place = SectionOutline::PlaceBarCentre(c.shape, c.d, c.wing, c.top, c.left);
        EXPECT_EQ(place.inside, c.inside) << c.name;
        EXPECT_EQ(place.topOutsideBox, c.topOut) << c.name;
        EXPECT_EQ(place.leftOutsideBox, c.leftOut) << c.name;
    }
}

TEST(SectionOutline, TheOutlineFillsTwoThirdsOfThePanelOnItsTighterSide)
{
    struct Case {
        std::string name;
        float H, W;
        int h, w;
        float shownHeight, shownWidth;  // in pixels
    };
    const Case cases[] = {
        {"tall section, wide panel", 10, 2, 300, 600, 200, 40},
        {"wide section, tall panel", 2, 10, 600, 300, 40, 200},
        {"square in a square", 3, 3, 450, 450, 300, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float scale = SectionOutline::Scale(c.H, c.W, c.h, c.w);
        EXPECT_NEAR(c.H / scale, c.shownHeight, 1e-3);
        EXPECT_NEAR(c.W / scale, c.shownWidth, 1e-3);
    }
}

}  // namespace
