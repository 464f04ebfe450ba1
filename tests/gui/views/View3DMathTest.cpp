#include "views/View3DMath.h"

#include <gtest/gtest.h>

#include <Qt>

TEST(Camera3D, TenWheelStepsDownThenUpGiveTheStartingZoom)
{
    Camera3D camera;
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(CameraWheelDown(camera));
    EXPECT_NEAR(camera.scale[0], 1.0 / 2.5937424601, 1e-6);
    for (int i = 0; i < 10; ++i) CameraWheelUp(camera);
    for (float s : camera.scale) EXPECT_NEAR(s, 1.0F, 1e-5F);
}

TEST(Camera3D, WheelDownDoesNothingOnceScaleXIsNotPositive)
{
    Camera3D camera;
    camera.scale = {0.0F, 2.0F, 2.0F};
    EXPECT_FALSE(CameraWheelDown(camera));
    EXPECT_EQ(camera.scale[1], 2.0F);
    camera.scale = {-1.0F, 2.0F, 2.0F};
    EXPECT_FALSE(CameraWheelDown(camera));
    // A positive scale stays positive however often it shrinks.
    camera.scale = {1e-30F, 1e-30F, 1e-30F};
    for (int i = 0; i < 2000 && CameraWheelDown(camera); ++i) EXPECT_GE(camera.scale[0], 0.0F);
}

TEST(Camera3D, KeysTurnByFiveDegreesAndPanByFive)
{
    struct Case {
        int key;
        int member;  // 0 rotation, 1 pan
        int axis;
        float change;
    };
    const Case cases[] = {
        {Qt::Key_Left, 0, 1, -5}, {Qt::Key_Right, 0, 1, 5}, {Qt::Key_Up, 0, 0, -5}, {Qt::Key_Down, 0, 0, 5},
        {Qt::Key_A, 1, 2, -5},    {Qt::Key_D, 1, 2, 5},     {Qt::Key_E, 1, 0, -5},  {Qt::Key_Q, 1, 0, 5},
        {Qt::Key_S, 1, 1, -5},    {Qt::Key_W, 1, 1, 5},
    };
    for (const Case& c : cases) {
        Camera3D camera;
        EXPECT_TRUE(CameraKeyStep(camera, c.key));
        const auto& changed = c.member == 0 ? camera.rotation : camera.pan;
        for (int axis = 0; axis < 3; ++axis) EXPECT_EQ(changed[axis], axis == c.axis ? c.change : 0.0F) << c.key;
    }
    Camera3D camera;
    EXPECT_FALSE(CameraKeyStep(camera, Qt::Key_X));
    EXPECT_FALSE(CameraKeyStep(camera, Qt::Key_Space));
}

TEST(Camera3D, TenPixelDragTurnsOneDegreeAndTranslateFollowsTheMouse)
{
    Camera3D camera;
    CameraRotateStep(camera, 100, 100, 110, 100);  // 10 pixels right
    EXPECT_FLOAT_EQ(camera.rotation[1], 1.0F);
    CameraRotateStep(camera, 110, 100, 110, 110);  // 10 pixels down
    EXPECT_FLOAT_EQ(camera.rotation[0], 1.0F);

    Camera3D moved;
    CameraTranslate(moved, 200, 200, 230, 180);  // 30 right, 20 up
    EXPECT_FLOAT_EQ(moved.pan[0], 30.0F);
    EXPECT_FLOAT_EQ(moved.pan[1], 20.0F);
    EXPECT_FLOAT_EQ(moved.pan[2], 0.0F);
}

TEST(ViewTransform, TheCentredModelPointLiesOnTheViewAxis)
{
    // The point (extent X / 2.1, extent Y / 2.1, 0) is moved to the eye's axis at depth 1000:
    // it appears at the centre of the window whatever the rotation and the scale.
    Camera3D camera;
    camera.rotation = {20, -35, 10};
    camera.scale = {2, 2, 2};
    QPointF client;
    ASSERT_TRUE(ProjectToClient(camera, 210, 42, 600, 400, QVector3D(100, 20, 0), client));
    EXPECT_NEAR(client.x(), 300, 1e-3);
    EXPECT_NEAR(client.y(), 200, 1e-3);

    // Without rotation a point 10 units to the right at scale 1 lies 10 / (1000 tan 15 deg) of
    // the half height to the right.
    Camera3D plain;
    ASSERT_TRUE(ProjectToClient(plain, 0, 0, 400, 400, QVector3D(10, 10, 0), client));
    const double f = 1.0 / std::tan(15.0 * M_PI / 180.0);
    EXPECT_NEAR(client.x(), 200 + 200 * f * 10 / 1000, 1e-3);
    EXPECT_NEAR(client.y(), 200 - 200 * f * 10 / 1000, 1e-3);
}

TEST(PickRegions, PointSquareBandAtLeastOnePixelAndGLRowsFromTheBottom)
{
    const PickRegion point = PointPickRegion(30, 40, 5.0, 300);
    EXPECT_EQ(point.centreX, 30);
    EXPECT_EQ(point.centreY, 260);
    EXPECT_EQ(point.width, 5);
    EXPECT_EQ(point.height, 5);

    const PickRegion band = BandPickRegion(10, 100, 50, 20, 300);
    EXPECT_EQ(band.centreX, 30);
    EXPECT_EQ(band.centreY, 240);
    EXPECT_EQ(band.width, 40);
    EXPECT_EQ(band.height, 80);

    // A purely horizontal or vertical drag: one pixel, never zero (zero is no restriction).
    EXPECT_EQ(BandPickRegion(10, 50, 90, 50, 300).height, 1);
    EXPECT_EQ(BandPickRegion(10, 20, 10, 90, 300).width, 1);
}

TEST(PickRegions, WindowStripsAreTheSameDraggedDownOrUp)
{
    const auto down = WindowPickStrips(100, 50, 200, 150, 400, 300);
    const auto up = WindowPickStrips(100, 150, 200, 50, 400, 300);
    EXPECT_EQ(down, up);
    const std::array<double, 4> top{0, 0, 400, 50}, bottom{0, 150, 400, 300}, left{0, 0, 100, 300},
        right{200, 0, 400, 300};
    EXPECT_EQ(down[0], top);
    EXPECT_EQ(down[1], bottom);
    EXPECT_EQ(down[2], left);
    EXPECT_EQ(down[3], right);
}

TEST(PickMaps, HitNamesReadWholeRecordsOnly)
{
    const std::uint32_t buffer[] = {1, 10, 20, 7, 1, 11, 21, 3, 2, 0, 0, 5, 9, 1, 0, 0};
    EXPECT_EQ(HitNames(buffer, 16, 3), (std::vector<std::uint32_t>{3, 5, 7, 9}));
    EXPECT_EQ(HitNames(buffer, 16, 0), std::vector<std::uint32_t>{});
    EXPECT_EQ(HitNames(buffer, 16, -1), std::vector<std::uint32_t>{});
    // A record cut by the end of the buffer is not read.
    EXPECT_EQ(HitNames(buffer, 10, 3), (std::vector<std::uint32_t>{3, 7}));
    EXPECT_EQ(PickBufferWords(200), 804U);
}

TEST(PickMaps, KeepHitsAndSubtractTheStrips)
{
    PickMap3D drawn{{1, "E1"}, {2, "E2"}, {3, "N1"}, {4, ""}};
    KeepHitNumbers(drawn, {0, 2, 4, 9});
    EXPECT_EQ(drawn, (PickMap3D{{2, "E2"}, {4, ""}}));

    PickMap3D kept{{1, "E1"}, {2, "E2"}, {3, ""}, {4, "E4"}};
    RemoveStripHits(kept, PickMap3D{{2, "E2"}, {4, ""}});
    // E2 is hit outside; the empty text goes; E4's number has no text in the strip and stays.
    EXPECT_EQ(kept, (PickMap3D{{1, "E1"}, {4, "E4"}}));
}

TEST(IndexPlane, RectangleAroundTheGridInThePlaneWidenedByTheTruncatedMargin)
{
    const std::array<float, 3> first{0, -3, 1}, last{12, 9, 8};
    std::array<QVector3D, 4> corners;
    // Pixel size 0.57: margin trunc(5.7) = 5. An X-Y plane at z = 4.
    ASSERT_TRUE(IndexPlaneCorners(2, 4, 0.57, first, last, corners));
    EXPECT_EQ(corners, (std::array<QVector3D, 4>{QVector3D(17, 14, 4), QVector3D(-5, 14, 4), QVector3D(-5, -8, 4),
                                                 QVector3D(17, -8, 4)}));
    // A Y-Z plane at x = 6: Y and Z around it.
    ASSERT_TRUE(IndexPlaneCorners(0, 6, 0.57, first, last, corners));
    EXPECT_EQ(corners, (std::array<QVector3D, 4>{QVector3D(6, 14, 13), QVector3D(6, -8, 13), QVector3D(6, -8, -4),
                                                 QVector3D(6, 14, -4)}));
    // A Z-X plane at y = 3 seen with a pixel size below 0.1: no margin, along the outer grid lines.
    ASSERT_TRUE(IndexPlaneCorners(1, 3, 0.09, first, last, corners));
    EXPECT_EQ(corners, (std::array<QVector3D, 4>{QVector3D(12, 3, 8), QVector3D(0, 3, 8), QVector3D(0, 3, 1),
                                                 QVector3D(12, 3, 1)}));
    // An inclined plane has none.
    EXPECT_FALSE(IndexPlaneCorners(4, 0, 0.57, first, last, corners));
}
