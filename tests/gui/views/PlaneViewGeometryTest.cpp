/*
 * Checks the arithmetic behind the plane views with hand-worked numbers: pixels to plane
 * coordinates, fitting, zoom and pan, the shapes of arrows, supports and rigid zones, texts, and
 * picking. Plane types run through it as integers: 0 is Y-Z, 1 the Z-X plan, 2 X-Y and 4 the
 * inclined plane. In the plan v grows down the screen, in the others up, so many cases come in
 * pairs. Most tests pass plain values in and compare what comes back; the fitting test also goes
 * through the shared GridDB, and the picking tests change a PickNameMaps step by step.
 */
#include "views/PlaneViewGeometry.h"

#include "model/GridDB.h"
#include "model/InclinedPlane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>

using namespace planeview;

namespace {

// The grid is a singleton, so it is reset on both sides of each test; otherwise the lines
// SmallGrid writes would reach whichever test runs next in the process.
class PlaneViewGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { GridDB::Instance()->Reset(); }
    void TearDown() override { GridDB::Instance()->Reset(); }

    // X lines 0..240, Y levels 0..360, Z lines 0..120.
    static GridDB& SmallGrid()
    {
        GridDB& grid = *GridDB::Instance();
        // Each list is indexed by the plane it stacks, so it holds positions along that plane's
        // normal: the Y-Z planes stand at X = 0, 120 and 240.
        grid.gridLines[ViewPlaneYZ] = {0, 120, 240};
        grid.gridLines[ViewPlaneZX] = {0, 180, 360};
        grid.gridLines[ViewPlaneXY] = {0, 60, 120};
        // The lines must be in place by now. The 840 x 502 pixels are the same client size the
        // fitting test gives FitViewWindow, so grid.scale and the window agree.
        grid.InitViewScale(840, 502);
        return grid;
    }
};

}  // namespace

TEST_F(PlaneViewGeometryTest, PixelMapsThroughWindowZoomAndPan)
{
    ViewWindow window;
    window.left = -10;
    window.bottom = -20;
    window.top = 30;
    window.unitsPerPixel = 0.5;
    window.clientHeight = 100;
    struct Case {
        int planeType;
        Vector3f zoom, pan;
        double x, y;
        float h, v;
    };
    // With u = 0.5 the first case gives h = -10 + 20 x 0.5 = 0 and v = -20 + 70 x 0.5 = 15. The
    // second takes that same point through zoom 2 and pan 1: 0 / 2 - 1 = -1 and 15 / 2 - 1 = 6.5.
    // The last is the bottom left pixel, which must give left and bottom themselves.
    const Case cases[] = {
        {2, {1, 1, 1}, {0, 0, 0}, 20, 30, 0.0F, 15.0F},  // t = bottom + (100 - 30) u
        {0, {2, 2, 1}, {1, 1, 0}, 20, 30, -1.0F, 6.5F},  // h = s / zoom - pan
        {1, {1, 1, 1}, {0, 0, 0}, 20, 30, 0.0F, 45.0F},  // plan: t = top + y u
        {4, {1, 1, 1}, {0, 0, 0}, 0, 100, -10.0F, -20.0F},
    };
    for (const Case& c : cases) {
        window.planeType = c.planeType;
        const PlanePoint p = PixelToPlane(window, c.zoom, c.pan, c.x, c.y);
        EXPECT_FLOAT_EQ(p.h, c.h) << "plane type " << c.planeType;
        EXPECT_FLOAT_EQ(p.v, c.v) << "plane type " << c.planeType;
    }
}

TEST_F(PlaneViewGeometryTest, FittedWindowCentresTheGridAndPutsTheLargestZAtTheBottomOfThePlan)
{
    GridDB& grid = SmallGrid();
    // Model units per pixel, as the width check below shows.
    const double u = grid.scale;
    ASSERT_GT(u, 0.0);

    const ViewWindow elevation = FitViewWindow(grid, 2, 840, 502);
    EXPECT_NEAR(elevation.right - elevation.left, 840 * u, 1e-6);
    // Pixel (420, 251) is the middle of the client area, so at zoom 1 without pan it must show the
    // middle of the grid: 240 / 2 = 120 and 360 / 2 = 180.
    const PlanePoint centre = PixelToPlane(elevation, {1, 1, 1}, {0, 0, 0}, 420, 251);
    EXPECT_NEAR(centre.h, 120.0, 1e-3);
    EXPECT_NEAR(centre.v, 180.0, 1e-3);

    const ViewWindow plan = FitViewWindow(grid, 1, 840, 502);
    const PlanePoint planCentre = PixelToPlane(plan, {1, 1, 1}, {0, 0, 0}, 420, 251);
    EXPECT_NEAR(planCentre.h, 120.0, 1e-3);
    EXPECT_NEAR(planCentre.v, 60.0, 1e-3);
    // Lower on the screen is larger Z in the plan.
    const PlanePoint lower = PixelToPlane(plan, {1, 1, 1}, {0, 0, 0}, 420, 251 + 60 / u);
    // 60 / u pixels are 60 units, so from the centre at Z = 60 this reaches the last grid line, Z
    // = 120.
    EXPECT_NEAR(lower.v, 120.0, 1e-3);
}

TEST_F(PlaneViewGeometryTest, TenWheelStepsDownAndUpGiveZoomOneAndZoomNeverChangesSign)
{
    Vector3f zoom{1, 1, 1};
    for (int i = 0; i < 10; ++i) ZoomOut(zoom);
    // A step is a factor of 1.1, not a fixed amount, so ten steps out leave about 0.386 and ten
    // steps in return to 1 within rounding. The third component takes no part.
    EXPECT_NEAR(zoom[0], std::pow(1 / 1.1, 10), 1e-6);
    for (int i = 0; i < 10; ++i) ZoomIn(zoom);
    EXPECT_NEAR(zoom[0], 1.0, 1e-5);
    EXPECT_NEAR(zoom[1], 1.0, 1e-5);
    EXPECT_FLOAT_EQ(zoom[2], 1.0F);

    // A zoom of 0 has to stay 0 instead of turning negative or into NaN.
    Vector3f flat{0, 0, 1};
    ZoomOut(flat);
    EXPECT_EQ(flat[0], 0.0F);
    // A thousand steps come to about 4e-42, below the smallest normal float, so the check accepts
    // 0 but no negative value.
    for (int i = 0; i < 1000; ++i) ZoomOut(zoom);
    EXPECT_GE(zoom[0], 0.0F);
}

TEST_F(PlaneViewGeometryTest, HundredPixelDragAtZoomTwoPansHundredPixelsWorth)
{
    ViewWindow window;
    window.unitsPerPixel = 0.25;
    window.clientHeight = 400;
    window.planeType = 2;
    Vector3f zoom{2, 2, 1}, pan{3, -4, 0};
    // Both ends are converted with the pan from before the drag. Their difference is 100 x 0.25 /
    // 2 = 12.5 units, which PanByDrag adds to the pan: 3 becomes 15.5.
    const PlanePoint press = PixelToPlane(window, zoom, pan, 100, 200);
    const PlanePoint release = PixelToPlane(window, zoom, pan, 200, 200);
    PanByDrag(pan, press, release);
    EXPECT_FLOAT_EQ(pan[0], 3 + 100 * 0.25F / 2);
    EXPECT_FLOAT_EQ(pan[1], -4.0F);
    // The picture moved with the mouse: the press point now lies under the release pixel.
    const PlanePoint now = PixelToPlane(window, zoom, pan, 200, 200);
    EXPECT_NEAR(now.h, press.h, 1e-5);
}

TEST_F(PlaneViewGeometryTest, ArrowKeysMoveThePictureInTheArrowsDirection)
{
    struct Case {
        ArrowKey key;
        int planeType;
        float dh, dv;
    };
    // A key moves the pan by 5. Up and Down swap signs in the plan, where v grows downwards, and
    // do nothing on plane type 4, which still follows Left and Right.
    const Case cases[] = {
        {ArrowKey::Left, 2, -5, 0}, {ArrowKey::Right, 2, 5, 0}, {ArrowKey::Up, 2, 0, 5}, {ArrowKey::Down, 0, 0, -5},
        {ArrowKey::Up, 1, 0, -5},   {ArrowKey::Down, 1, 0, 5},  {ArrowKey::Up, 4, 0, 0}, {ArrowKey::Down, 4, 0, 0},
        {ArrowKey::Right, 4, 5, 0}, {ArrowKey::Other, 2, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting from 1 instead of 0 shows that the step is added to the pan and does not
        // replace it.
        Vector3f pan{1, 1, 0};
        PanByKey(pan, c.key, c.planeType);
        EXPECT_FLOAT_EQ(pan[0], 1 + c.dh);
        EXPECT_FLOAT_EQ(pan[1], 1 + c.dv);
    }
}

TEST_F(PlaneViewGeometryTest, ArrowEndsAtItsTipAndPointsAlongTheValue)
{
    // A downward load of 10 at scale 1: the shaft runs from the tip up to 10 above it.
    const std::vector<Segment> down = ArrowSegments({10, 5}, false, -10);
    // The shaft comes first, then the two strokes of the head from the tip, then the line that
    // closes it.
    ASSERT_EQ(down.size(), 4U);
    EXPECT_FLOAT_EQ(down[0].a.h, 10);
    EXPECT_FLOAT_EQ(down[0].a.v, 5);
    EXPECT_FLOAT_EQ(down[0].b.h, 10);
    EXPECT_FLOAT_EQ(down[0].b.v, 15);
    // The head opens away from the tip: (-1, +1) and (+1, +1) around it, closed across.
    EXPECT_FLOAT_EQ(down[1].b.h, 9);
    EXPECT_FLOAT_EQ(down[1].b.v, 6);
    EXPECT_FLOAT_EQ(down[2].b.h, 11);
    EXPECT_FLOAT_EQ(down[2].b.v, 6);
    EXPECT_FLOAT_EQ(down[3].a.v, 6);
    EXPECT_FLOAT_EQ(down[3].b.v, 6);

    // A horizontal value of +20 has its tail at -20, left of the tip. The head grows with the
    // shaft at a tenth of its length: 2 here, 1 for the load of 10 above.
    const std::vector<Segment> right = ArrowSegments({0, 0}, true, 20);
    ASSERT_EQ(right.size(), 4U);
    EXPECT_FLOAT_EQ(right[0].b.h, -20);
    EXPECT_FLOAT_EQ(right[0].b.v, 0);
    EXPECT_FLOAT_EQ(right[1].b.h, -2);
    EXPECT_FLOAT_EQ(right[1].b.v, 2);

    EXPECT_TRUE(ArrowSegments({0, 0}, true, 0).empty());
}

TEST_F(PlaneViewGeometryTest, SupportSymbolsSitBelowTheirNodeInPixelSizes)
{
    const double u = 0.5;
    // Sizes are pixels times u, so a symbol keeps its size on the screen at any scale. Around the
    // node (10, 20) the block reaches 8 pixels (4 units) to each side and 10 pixels (5 units)
    // down.
    const SupportSymbol fixed = SupportSymbolGeometry(1, 2, 10, 20, u);
    ASSERT_EQ(fixed.kind, SupportSymbol::Kind::FilledPolygon);
    ASSERT_EQ(fixed.points.size(), 4U);
    EXPECT_FLOAT_EQ(fixed.points[0].h, 6);
    EXPECT_FLOAT_EQ(fixed.points[1].h, 14);
    EXPECT_FLOAT_EQ(fixed.points[2].v, 15);
    for (const PlanePoint& p : fixed.points) EXPECT_LE(p.v, 20.0F);

    const SupportSymbol pinned = SupportSymbolGeometry(2, 0, 0, 0, u);
    ASSERT_EQ(pinned.points.size(), 4U);
    EXPECT_FLOAT_EQ(pinned.points[1].h, -5);
    EXPECT_FLOAT_EQ(pinned.points[1].v, -4);

    const SupportSymbol roller = SupportSymbolGeometry(3, 2, 0, 0, u);
    ASSERT_EQ(roller.kind, SupportSymbol::Kind::Outline);
    ASSERT_EQ(roller.points.size(), 20U);
    EXPECT_FLOAT_EQ(roller.lineWidth, 2);
    // The circle has a radius of 5 pixels, 2.5 units, and its centre as far below the node, so it
    // touches the node from below.
    for (const PlanePoint& p : roller.points) EXPECT_NEAR(std::hypot(p.h, p.v + 2.5), 2.5, 1e-5);

    const SupportSymbol planFixed = SupportSymbolGeometry(1, 1, 0, 0, u);
    EXPECT_EQ(planFixed.kind, SupportSymbol::Kind::Segments);
    EXPECT_FLOAT_EQ(planFixed.lineWidth, 5);
    EXPECT_FLOAT_EQ(planFixed.points[0].v, 4);
    EXPECT_FLOAT_EQ(SupportSymbolGeometry(2, 1, 0, 0, u).lineWidth, 0);
    EXPECT_EQ(SupportSymbolGeometry(3, 1, 0, 0, u).kind, SupportSymbol::Kind::Point);
    EXPECT_EQ(SupportSymbolGeometry(0, 2, 0, 0, u).kind, SupportSymbol::Kind::None);
    // Plane type 4 has no support symbols, whatever the code.
    EXPECT_EQ(SupportSymbolGeometry(1, 4, 0, 0, u).kind, SupportSymbol::Kind::None);

    // Plane types 0, 1 and 2 pick the first, second and third code. Type 4 gets 0, the code that
    // draws nothing above.
    EXPECT_EQ(SupportCodeForPlane(0, 1, 2, 3), 1);
    EXPECT_EQ(SupportCodeForPlane(1, 1, 2, 3), 2);
    EXPECT_EQ(SupportCodeForPlane(2, 1, 2, 3), 3);
    EXPECT_EQ(SupportCodeForPlane(4, 1, 2, 3), 0);
}

TEST_F(PlaneViewGeometryTest, CoordinateReferenceKeepsItsPixelCorner)
{
    ViewWindow window;
    window.left = 100;
    window.bottom = -50;
    window.top = 70;
    window.unitsPerPixel = 2;
    window.planeType = 2;
    // The offsets are pixels from the window's corner: h = 100 + 30 x 2 = 160 and v = -50 + 30 x 2
    // = 10, counted up from the bottom. The plan counts down from the top instead: 70 + 130 x 2 =
    // 330.
    EXPECT_FLOAT_EQ(ReferencePoint(window, 30, 30).h, 160);
    EXPECT_FLOAT_EQ(ReferencePoint(window, 30, 30).v, 10);
    window.planeType = 1;
    EXPECT_FLOAT_EQ(ReferencePoint(window, 30, 130).v, 330);
}

TEST_F(PlaneViewGeometryTest, TextsOfPlaneLabelAndCursorPositionInAnyLocale)
{
    // A global locale with a decimal comma changes nothing.
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes ownership of the facet, so it needs no delete. The global locale belongs to
    // the whole process and is put back at the end; the checks between are EXPECTs, as a failing
    // ASSERT would return before that.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(PlaneLabel(1, 3), "Z - X Plane, Y = 3.00");
    EXPECT_EQ(PlaneLabel(0, -2.5F), "Y - Z Plane, X = -2.50");
    EXPECT_EQ(PlaneLabel(2, 120), "X - Y Plane, Z = 120.00");
    EXPECT_EQ(PlaneLabel(4, 1), "");
    EXPECT_EQ(PositionText(12.5F, -3), "( 12.5 , -3.0 )");
    std::locale::global(previous);
}

TEST_F(PlaneViewGeometryTest, SelectionBoxReachesThePlane)
{
    EXPECT_TRUE(IsPlaneWithin(0, 10, 5));
    // A plane lying exactly on the upper bound counts as reached.
    EXPECT_TRUE(IsPlaneWithin(0, 10, 10));
    EXPECT_FALSE(IsPlaneWithin(0, 10, 12));
    EXPECT_FALSE(IsPlaneWithin(2, 10, 0));
}

TEST_F(PlaneViewGeometryTest, PickRegionsAreInDevicePixelsAndNeverEmpty)
{
    const PickRegion point = PointPickRegion(100, 30, 5, 400, 1);
    EXPECT_DOUBLE_EQ(point.centreX, 100);
    // Mouse y runs down from the top and the region's y up from the bottom, hence 400 - 30 = 370.
    EXPECT_DOUBLE_EQ(point.centreY, 370);
    EXPECT_DOUBLE_EQ(point.width, 5);

    // The corners may come in any order. They are scaled by the pixel ratio 2 before y is flipped
    // in a height already in device pixels: centre y = 200 - 30 x 2 = 140, height 40 x 2 = 80.
    const PickRegion band = RectanglePickRegion(10, 50, 30, 10, 200, 2);
    EXPECT_DOUBLE_EQ(band.centreX, 40);
    EXPECT_DOUBLE_EQ(band.centreY, 140);
    EXPECT_DOUBLE_EQ(band.width, 40);
    EXPECT_DOUBLE_EQ(band.height, 80);

    // A purely vertical drag still restricts the pass to one pixel column.
    const PickRegion line = RectanglePickRegion(10, 10, 10, 90, 200, 1);
    EXPECT_DOUBLE_EQ(line.width, 1);
    EXPECT_DOUBLE_EQ(line.height, 80);
}

TEST_F(PlaneViewGeometryTest, PickBufferHoldsARecordForEveryName)
{
    EXPECT_EQ(PickBufferWords(0), 512U);
    // A hit with one name takes four words: name count, two depths and the name. The buffer must
    // have room for two records more than there are names, and never has fewer than 512 words for
    // an empty view.
    EXPECT_GE(PickBufferWords(200), 4U * 202U);
    EXPECT_GE(PickBufferWords(10000), 4U * 10002U);
}

TEST_F(PlaneViewGeometryTest, RigidZoneSegmentsAlongTheElementAndNoneWithoutLength)
{
    // Zones of 1 and 2 on a length of 10 cover 0 to 1 and 8 to 10. A length of 0 or NaN gives no
    // segments.
    const std::vector<Segment> zones = RigidZoneSegments({0, 0}, {10, 0}, 1, 2, 10);
    ASSERT_EQ(zones.size(), 2U);
    EXPECT_FLOAT_EQ(zones[0].b.h, 1);
    EXPECT_FLOAT_EQ(zones[1].a.h, 8);
    EXPECT_FLOAT_EQ(zones[1].b.h, 10);
    EXPECT_TRUE(RigidZoneSegments({1, 1}, {1, 1}, 0.5, 0.5, 0).empty());
    EXPECT_TRUE(RigidZoneSegments({1, 1}, {1, 1}, 0.5, 0.5, std::nan("")).empty());
}

TEST_F(PlaneViewGeometryTest, PlanePointsBecomeSpacePoints)
{
    // In the Y-Z plane h is Z and v is Y, so the point (1, 2) at X = 7 becomes (7, 2, 1).
    const Vector3f yz = PlaneToSpace(0, 7, {1, 2});
    EXPECT_EQ(yz, (Vector3f{7, 2, 1}));
    EXPECT_EQ(PlaneToSpace(1, 7, {1, 2}), (Vector3f{1, 7, 2}));
    EXPECT_EQ(PlaneToSpace(2, 7, {1, 2}), (Vector3f{1, 2, 7}));

    InclinedPlane plane("P", 1, 1, 0, 0);
    plane.origin = {1, 2, 3};
    plane.uAxis = {1, 0, 0};
    plane.vAxis = {0, 0.6F, 0.8F};
    // Origin + 2 u + 5 v = (1 + 2, 2 + 5 x 0.6, 3 + 5 x 0.8) = (3, 5, 7).
    const Vector3f p = InclinedPlaneToSpace(plane, {2, 5});
    EXPECT_FLOAT_EQ(p[0], 3);
    EXPECT_FLOAT_EQ(p[1], 5);
    EXPECT_FLOAT_EQ(p[2], 7);
}

TEST_F(PlaneViewGeometryTest, KeepHitNamesKeepsOnlyHitObjectsOfTheFiveSelectableKinds)
{
    PickNameMaps maps;
    maps[PickNameMaps::LineElements] = {{1, "E1"}, {2, "E2"}};
    maps[PickNameMaps::Nodes] = {{3, "N1"}, {4, "N2"}};
    maps[PickNameMaps::Supports] = {{5, "N1"}};
    // Records: name count, minimum and maximum depth, name.
    const std::uint32_t buffer[] = {1, 0, 0, 2, 1, 0, 0, 4, 1, 0, 0, 5, 1, 0, 0, 0};
    // The four records name 2, 4, 5 and 0. E2 and N2 stay, E1 and N1 go, and 0 matches no entry.
    maps.KeepHitNames(4, buffer, 16);
    EXPECT_EQ(maps[PickNameMaps::LineElements], (PickNameMaps::Map{{2, "E2"}}));
    EXPECT_EQ(maps[PickNameMaps::Nodes], (PickNameMaps::Map{{4, "N2"}}));
    EXPECT_EQ(maps[PickNameMaps::Supports].size(), 1U);

    // No hit or an overflow (-1) empties the five maps; the others keep their entries.
    maps[PickNameMaps::Panels] = {{9, "P1"}};
    maps.KeepHitNames(-1, buffer, 16);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(maps[i].empty());
    EXPECT_EQ(maps[PickNameMaps::Supports].size(), 1U);

    // A record count that claims more than the buffer holds reads no further than the buffer.
    maps[PickNameMaps::LineElements] = {{1, "E1"}};
    // Four words hold just the first record, which names 2, so E1 counts as not hit.
    maps.KeepHitNames(100, buffer, 4);
    EXPECT_TRUE(maps[PickNameMaps::LineElements].empty());
}

TEST_F(PlaneViewGeometryTest, RemoveNamesKeepsWhatTheOtherMapDoesNotName)
{
    PickNameMaps::Map a{{1, "E1"}, {2, "E2"}, {3, ""}, {4, "E4"}};
    PickNameMaps::Map b{{2, "E2"}, {4, ""}};
    // E2 goes because b names it too, and entry 3 because its own name is empty. An empty name in
    // b removes nothing, so E4 stays.
    PickNameMaps::RemoveNames(a, b);
    EXPECT_EQ(a, (PickNameMaps::Map{{1, "E1"}, {4, "E4"}}));
}

TEST_F(PlaneViewGeometryTest, WindowSubtractionLeavesWhatNoStripTouched)
{
    PickNameMaps maps;
    // The band touches E1 and E2 and node N1.
    maps[0] = {{1, "E1"}, {2, "E2"}};
    maps[4] = {{3, "N1"}};
    maps.SaveWindowHits();
    // The strip above touches E2 only.
    maps[0] = {{2, "E2"}};
    maps[4] = {};
    // On entry the maps hold the strip's hits; afterwards they hold the saved hits without them.
    maps.SubtractStripHits();
    EXPECT_EQ(maps[0], (PickNameMaps::Map{{1, "E1"}}));
    EXPECT_EQ(maps[4], (PickNameMaps::Map{{3, "N1"}}));
    // The remainder has to be saved again before the next strip overwrites the maps, or that strip
    // would be taken from the full band and E2 would come back.
    maps.SaveWindowHits();
    // The next strip touches N1.
    maps[0] = {};
    maps[4] = {{3, "N1"}};
    maps.SubtractStripHits();
    EXPECT_EQ(maps[0], (PickNameMaps::Map{{1, "E1"}}));
    EXPECT_TRUE(maps[4].empty());
}
