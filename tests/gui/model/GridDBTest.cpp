/*
 * Exercises the shared store of grid lines, inclined planes and story data, and the view scale,
 * window and snapping worked out from them. Grid lines are filed under the plane they are
 * perpendicular to: X lines under ViewPlaneYZ, Y levels under ViewPlaneZX and Z lines under
 * ViewPlaneXY. Tests mostly start from the default grid, 240 by 360 by 240, change it and check
 * the text written or the fields left behind. Choosing an ordinary plane drops the current
 * inclined one, which several tests set up first.
 */
#include "model/GridDB.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The store is a single instance shared by the whole program, so it is reset before each test and
// again afterwards, lest changes leak into other tests.
class GridDBTest : public ::testing::Test {
protected:
    void SetUp() override { grid->Reset(); }
    void TearDown() override { grid->Reset(); }

    std::string Written()
    {
        std::ostringstream out;
        grid->Write(out);
        return out.str();
    }

    // The plane y - 0.5 z - 100 = 0 rises from y = 100 at z = 0 to y = 220 at z = 240. It must be
    // clipped before it is added, because a plane without a frame is refused. The store takes
    // ownership, so the returned pointer only observes.
    InclinedPlane* AddRoof()
    {
        auto roof = std::make_unique<InclinedPlane>("ROOF", 0.0f, 1.0f, -0.5f, -100.0f);
        roof->ClipToBox(0, 240, 0, 360, 0, 240);
        InclinedPlane* kept = roof.get();
        EXPECT_TRUE(grid->AddInclinedPlane(std::move(roof)));
        return kept;
    }

    GridDB* grid = GridDB::Instance();
};

}  // namespace

TEST_F(GridDBTest, AFreshStoreWritesTheDefaultGrid)
{
    EXPECT_EQ(Written(), "GUI_GRID  XDIR  0  40  80  120  160  200  240\n"
                         "GUI_GRID  YDIR  0  120  200  280  360\n"
                         "GUI_GRID  ZDIR  0  60  120  180  240\n"
                         "\n"
                         "\n\n\n");
    EXPECT_EQ(grid->scale, 1.0);
    EXPECT_EQ(grid->usageFactor, 1.25f);  // the first usage group
    EXPECT_EQ(grid->xExtent, 240.0f);
    EXPECT_EQ(grid->yExtent, 360.0f);
}

TEST_F(GridDBTest, WritesPlanesAndBuildingPropertiesAndNamesEveryStory)
{
    AddRoof();
    grid->gridLines[ViewPlaneZX] = {0, 350.5f};
    // Entered highest first but written by ascending level. Only the level at 120 has a node, so
    // the line for 200 ends with an empty name.
    grid->storyWeights = {{200.0f, 3000.0f}, {120.0f, 5000.25f}};
    grid->storyNodes = {{120.0f, "N5"}};
    EXPECT_EQ(Written(), "GUI_GRID  XDIR  0  40  80  120  160  200  240\n"
                         "GUI_GRID  YDIR  0  350.5\n"
                         "GUI_GRID  ZDIR  0  60  120  180  240\n"
                         "GUI_INCLINED_PLANE  ROOF  0  1  -0.5  -100  0  240  0  360  0  240\n"
                         "\n"
                         "GUI_BUILDING_PROPERTIES  120  5000.25  N5\n"
                         "GUI_BUILDING_PROPERTIES  200  3000  \n"
                         "\n\n\n");
    // Writing isn't free of side effects: it leaves an entry for the unnamed level 200 in the node
    // map.
    EXPECT_EQ(grid->storyNodes.count(200.0f), 1u);
}

TEST_F(GridDBTest, ClearEmptiesTheGridButKeepsThePlanesPointedAtValid)
{
    InclinedPlane* roof = AddRoof();
    ASSERT_TRUE(grid->SelectInclinedPlane("ROOF"));
    // Moves the scale to 0.9, so finding 1 after the clearing proves that it was reset.
    grid->InitViewScale(700, 500);
    grid->Clear();
    EXPECT_TRUE(grid->IsEmpty());
    EXPECT_FALSE(grid->IsGridDefined());
    EXPECT_EQ(grid->scale, 1.0);
    EXPECT_EQ(grid->currentInclinedPlane, nullptr);
    EXPECT_TRUE(grid->inclinedPlanes.empty());
    EXPECT_EQ(roof->name, "ROOF");  // still alive for whoever kept it
    // No grid line at all (a blank "GUI_GRID" line would read back as a default grid).
    EXPECT_EQ(Written(), "\n\n\n\n");
    EXPECT_EQ(grid->xBayCount, 6);
    EXPECT_EQ(grid->snapTolerance, 0.1f);
}

TEST_F(GridDBTest, GenerationGivesTheLinesAndExtents)
{
    // The arguments are the number of stories, the height of the first and the height of the
    // others.
    grid->GenerateStories(1, 150, 80);
    EXPECT_EQ(grid->gridLines[ViewPlaneZX], (std::vector<float>{0, 150}));
    EXPECT_EQ(grid->yExtent, 150.0f);
    grid->GenerateStories(3, 4.5f, 3.2f);
    // Compared exactly as floats, so the expected levels are computed rather than typed as 7.7 and
    // 10.9.
    EXPECT_EQ(grid->gridLines[ViewPlaneZX], (std::vector<float>{0, 4.5f, 4.5f + 3.2f, 2 * 3.2f + 4.5f}));
    // Two bays of 7.5 along X and one of 6 along Z; n bays give n + 1 lines.
    grid->GeneratePlanGrid(2, 7.5f, 1, 6);
    EXPECT_EQ(grid->gridLines[ViewPlaneYZ], (std::vector<float>{0, 7.5f, 15}));
    EXPECT_EQ(grid->gridLines[ViewPlaneXY], (std::vector<float>{0, 6}));
    EXPECT_EQ(grid->xExtent, 15.0f);
    EXPECT_EQ(grid->zExtent, 6.0f);
    EXPECT_TRUE(grid->IsGridDefined());
}

TEST_F(GridDBTest, PlaneCoordinatesAndGridLineTests)
{
    AddRoof();
    ASSERT_TRUE(grid->SelectInclinedPlane("ROOF"));
    EXPECT_EQ(grid->GetPlaneCoordinate(ViewPlaneZX, 2), 120.0f);  // the second story level
    EXPECT_EQ(grid->currentInclinedPlane, nullptr);
    EXPECT_EQ(grid->viewPlaneType, ViewPlaneZX);
    EXPECT_EQ(grid->planeCoordinate, 120.0f);
    EXPECT_EQ(grid->GetPlaneCoordinate(ViewPlaneYZ, 7), 240.0f);
    EXPECT_EQ(grid->GetPlaneCoordinate(ViewPlaneXY, 5), 240.0f);
    // A number past the last line returns 0 and leaves the stored coordinate at its last good
    // value, 240, as the next check shows.
    EXPECT_EQ(grid->GetPlaneCoordinate(ViewPlaneXY, 6), 0.0f);  // no sixth Z line
    EXPECT_EQ(grid->planeCoordinate, 240.0f);

    ASSERT_TRUE(grid->SelectInclinedPlane("ROOF"));
    // More than a query: finding the line also drops the current inclined plane. Line numbers
    // start at 1, so 0 is refused further down.
    EXPECT_TRUE(grid->HasGridLine(ViewPlaneYZ, 7));
    EXPECT_EQ(grid->currentInclinedPlane, nullptr);
    EXPECT_FALSE(grid->HasGridLine(ViewPlaneYZ, 8));
    EXPECT_FALSE(grid->HasGridLine(ViewPlaneZX, 0));
    EXPECT_FALSE(grid->SelectInclinedPlane("roof"));  // names are compared exactly
}

TEST_F(GridDBTest, APlaneWithoutFrameIsNotAdded)
{
    // The plane x + y + z = 100 tilts against all three axes and gets no frame from the clipping,
    // unlike the roof, which runs parallel to X.
    auto slanted = std::make_unique<InclinedPlane>("SLANT", 1.0f, 1.0f, 1.0f, -100.0f);
    EXPECT_FALSE(slanted->ClipToBox(0, 240, 0, 360, 0, 240));
    EXPECT_FALSE(grid->AddInclinedPlane(std::move(slanted)));
    EXPECT_TRUE(grid->inclinedPlanes.empty());
    EXPECT_FALSE(grid->SelectInclinedPlane("SLANT"));
}

TEST_F(GridDBTest, SnapsToTheNearestLineWithinTheTolerance)
{
    // The two coordinates snap independently, and the result is true only when both do. With a
    // tolerance of 0.1, 39.95 moves to 40 while 39.85, 0.15 away, stays put. The inclined view has
    // no grid lines to snap to, so both flags come back false.
    const struct {
        ViewPlaneType type;
        float h, v, hOut, vOut;
        bool result, snappedH, snappedV;
    } cases[] = {
        {ViewPlaneXY, 39.95f, 120.04f, 40, 120, true, true, true},
        {ViewPlaneXY, 39.85f, 120.04f, 39.85f, 120, false, false, true},
        {ViewPlaneXY, 39.95f, 100, 40, 100, false, true, false},
        {ViewPlaneZX, 80.05f, 59.93f, 80, 60, true, true, true},    // X across, Z down
        {ViewPlaneYZ, 179.96f, 0.02f, 180, 0, true, true, true},    // Z across, Y up
        {ViewPlaneYZ, 200, 199.95f, 200, 200, false, false, true},  // no Z line at 200
        {ViewPlaneInclined, 39.95f, 120.04f, 39.95f, 120.04f, false, false, false},
    };
    for (const auto& c : cases) {
        // Copies, because the call writes the snapped values back through its arguments.
        float h = c.h, v = c.v;
        EXPECT_EQ(grid->SnapToGrid(c.type, h, v), c.result) << c.type << " " << c.h << " " << c.v;
        EXPECT_EQ(h, c.hOut) << c.type << " " << c.h;
        EXPECT_EQ(v, c.vOut) << c.type << " " << c.v;
        EXPECT_EQ(grid->snappedH, c.snappedH);
        EXPECT_EQ(grid->snappedV, c.snappedV);
    }
}

TEST_F(GridDBTest, ASnappedCoordinateIsMeasuredFromItsLineAfterwards)
{
    grid->gridLines[ViewPlaneYZ] = {10.0f, 10.1f};
    // 10.05 is within tolerance of both lines. Once moved to 10.0, it is just over 0.1 from the
    // second line in float arithmetic and stays; measured from 10.05 again, it would go on to
    // 10.1. The zero lies on a Y line, so the result is true.
    float h = 10.05f, v = 0;
    EXPECT_TRUE(grid->SnapToGrid(ViewPlaneXY, h, v));
    EXPECT_EQ(h, 10.0f);
}

TEST_F(GridDBTest, TheViewScaleFitsTheGridAndOnlyGrows)
{
    // Largest extent 360 (Y): 360 / (700 x 0.7) = 0.7347 < 360 / (500 x 0.8) = 0.9.
    EXPECT_DOUBLE_EQ(grid->InitViewScale(700, 500), 0.9);
    EXPECT_EQ(grid->elementSelectionRange, (std::array<float, 6>{0, 240, 0, 360, 0, 240}));
    EXPECT_EQ(grid->nodeSelectionRange, grid->elementSelectionRange);
    EXPECT_EQ(grid->maxExtent, 360.0);

    grid->GenerateStories(6, 120, 80);  // Y up to 520: 520 / 400 = 1.3
    grid->GrowViewScale();
    EXPECT_DOUBLE_EQ(grid->scale, 1.3);
    // The largest extent is now 240, which would need only 240 / 400 = 0.6, so growing keeps 1.3.
    grid->GenerateStories(1, 10, 10);
    grid->GrowViewScale();
    EXPECT_DOUBLE_EQ(grid->scale, 1.3);

    // One line per axis leaves no extent at all, and the initial scale comes out as 0 without any
    // lower limit.
    for (int axis = 0; axis < 3; ++axis) grid->gridLines[static_cast<ViewPlaneType>(axis)] = {5};
    EXPECT_EQ(grid->InitViewScale(700, 500), 0.0);
}

TEST_F(GridDBTest, TheWindowCentresThePlaneAndTheZXPlaneRunsDownwards)
{
    grid->InitViewScale(700, 500);  // scale 0.9: the window spans 630 x 450
    InclinedPlane* roof = AddRoof();
    const double roofV = roof->VExtent();
    const struct {
        ViewPlaneType type;
        // The spare room is split evenly: (630 - 240) / 2 = 195 at the sides and (450 - 360) / 2 =
        // 45 above and below. For ZX the vertical margin is (450 - 240) / 2 = 105, with bottom and
        // top exchanged so that Z grows downwards.
        double left, right, bottom, top;
    } cases[] = {
        {ViewPlaneYZ, -195, 435, -45, 405},   // Z 0..240 across, Y 0..360 up
        {ViewPlaneZX, -195, 435, 345, -105},  // X across, Z 0..240: bottom above top
        {ViewPlaneXY, -195, 435, -45, 405},
        {ViewPlaneInclined, -195, 435, -(450 - roofV) / 2, 450 - (450 - roofV) / 2},
    };
    for (const auto& c : cases) {
        // The inclined window takes its extents from the current plane, so one has to be selected
        // before fitting.
        if (c.type == ViewPlaneInclined) {
            ASSERT_TRUE(grid->SelectInclinedPlane("ROOF"));
        }
        grid->FitViewWindow(c.type, 700, 500);
        EXPECT_NEAR(grid->left, c.left, 1e-3) << c.type;
        EXPECT_NEAR(grid->right, c.right, 1e-3) << c.type;
        EXPECT_NEAR(grid->bottom, c.bottom, 1e-3) << c.type;
        EXPECT_NEAR(grid->top, c.top, 1e-3) << c.type;
    }
    // The roof's sloping length, the root of 240 * 240 + 120 * 120, left over from the last case.
    EXPECT_NEAR(grid->vMax, 268.328, 1e-3);

    // An inclined view without a current plane leaves the extents as they were.
    grid->GetPlaneCoordinate(ViewPlaneXY, 1);
    grid->SetViewPlaneType(ViewPlaneInclined);
    EXPECT_NEAR(grid->vMax, 268.328, 1e-3);
}

TEST_F(GridDBTest, TheBoundingBoxOfTheGrid)
{
    // Three bays of 5 reach 15 along X and two of 4 reach 8 along Z, while Y keeps its default
    // 360. The box lists a minimum and maximum per axis, in the order X, Y, Z.
    grid->GeneratePlanGrid(3, 5, 2, 4);
    grid->ComputeBoundingBox();
    EXPECT_EQ(grid->gridBox, (std::array<float, 6>{0, 15, 0, 360, 0, 8}));
    EXPECT_EQ(grid->gridBoxExtent, (std::array<float, 3>{15, 360, 8}));
}
