#include "dialogs/SectionPanel.h"

#include "model/support/RecordingUi.h"
#include "records/Rebar.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTest>

#include <cmath>

namespace {

using SectionOutline::Shape;

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// The pixel (from the image's top left) that shows the point of the outline's box: the box is
// centred in the panel and drawn at the panel's scale.
QPoint PixelOf(const SectionOutline::Picture& picture, const QSize& panel, SectionOutline::Point point)
{
    const float scale = SectionOutline::Scale(picture.height, picture.width, panel.height(), panel.width());
    const float x = panel.width() / 2.0f + (point.x - picture.width / 2.0f) / scale;
    const float yUp = panel.height() / 2.0f + (point.y - picture.height / 2.0f) / scale;
    return {static_cast<int>(std::floor(x)), panel.height() - 1 - static_cast<int>(std::floor(yUp))};
}

// On a platform without OpenGL the panel keeps the picture, draws nothing and says nothing.
TEST(SectionPanel, WithoutOpenGLKeepsThePictureQuietly)
{
    if (OnX()) GTEST_SKIP() << "checked offscreen";
    RecordingUi ui;
    SectionPanel panel;
    panel.Draw(SectionOutline::Make(Shape::Rect, {2, 1, 0, 0, 0, 0}), {0.0f, 1.0f, 0.0f});
    EXPECT_FALSE(panel.HasContext());
    EXPECT_TRUE(panel.Grab().isNull());
    EXPECT_EQ(panel.LastPicture().height, 2.0f);
    EXPECT_TRUE(ui.messages.empty());
}

// The drawing read back from the framebuffer (CTest runs this suite as gui_window_gl.SectionPanelOnX
// under Xvfb; offscreen it is skipped).
TEST(SectionPanelOnX, OutlineBarsAndAxesReadBack)
{
    if (!OnX()) GTEST_SKIP() << "needs an X server";
    RecordingUi ui;
    SectionPanel panel;
    panel.resize(300, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_TRUE(panel.HasContext());
    EXPECT_TRUE(ui.messages.empty());
    const QSize size(300, 300);
    const QColor white(255, 255, 255);

    // A symmetric I in blue-green: its axes cross in the panel's middle, over the web.
    const auto beam = SectionOutline::Make(Shape::IShape, {4.16, 4.06, 0.345, 0.28, 4.06, 0.345});
    panel.Draw(beam, {0.0f, 0.5f, 1.0f});
    QImage image = panel.Grab().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), size);
    EXPECT_EQ(image.pixelColor(150, 150), QColor(0, 0, 0));
    const QColor flange = image.pixelColor(PixelOf(beam, size, {3.5f, 4.0f}));
    EXPECT_EQ(flange.red(), 0);
    EXPECT_NEAR(flange.green(), 127.5, 1.0);
    EXPECT_EQ(flange.blue(), 255);
    EXPECT_EQ(image.pixelColor(0, 0), white);
    EXPECT_EQ(image.pixelColor(299, 299), white);

    // A concrete rectangle with a bar near its top left corner: the bar is red.
    const Rebar bar("#8", 5.0f, 7.0f, 4200.0f);
    const auto column = SectionOutline::Make(Shape::RCRect, {60, 40, 0, 0, 0, 0}, 0, {&bar});
    panel.Draw(column, {1.0f, 0.0f, 1.0f});
    image = panel.Grab().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(image.pixelColor(PixelOf(column, size, {7.0f, 55.0f})), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(PixelOf(column, size, {30.0f, 10.0f})), QColor(255, 0, 255));

    // Nothing to outline: only the white background.
    panel.Draw(SectionOutline::Make(Shape::None, {}), {1.0f, 0.0f, 1.0f});
    image = panel.Grab().convertToFormat(QImage::Format_RGB32);
    int other = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) other += image.pixelColor(x, y) != white ? 1 : 0;
    EXPECT_EQ(other, 0);
}

// Every reinforced-concrete kind draws its bars as red discs at (Left, height - Top) over its
// outline, the shear wall measuring Left from its top flange's left end.
TEST(SectionPanelOnX, EveryConcreteKindDrawsItsBarsRed)
{
    if (!OnX()) GTEST_SKIP() << "needs an X server";
    RecordingUi ui;
    SectionPanel panel;
    panel.resize(300, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    ASSERT_TRUE(panel.HasContext());
    const QSize size(300, 300);
    const QColor red(255, 0, 0), magenta(255, 0, 255), white(255, 255, 255);
    struct Case {
        const char* name;
        Shape shape;
        SectionOutline::Dimensions dimensions;
        int wing;
        float top, left;                       // the bar
        SectionOutline::Point bar;             // where its centre is drawn
        SectionOutline::Point concrete, free;  // a point of the outline and one outside it
    };
    const Case cases[] = {
        {"rectangle", Shape::RCRect, {60, 40, 0, 0, 0, 0}, 0, 5, 7, {7, 55}, {30, 10}, {}},
        {"tee", Shape::RCTee, {60, 80, 10, 20, 0, 0}, 0, 5, 10, {10, 55}, {35, 20}, {10, 20}},
        {"single wing +Z", Shape::RCSingleWing, {60, 80, 10, 20, 0, 0}, 0, 30, 70, {70, 30}, {10, 55}, {10, 20}},
        {"circle", Shape::RCCircle, {60, 0, 0, 0, 0, 0}, 0, 20, 8, {8, 40}, {40, 40}, {2, 2}},
        {"shear wall", Shape::RCShearWall, {60, 40, 10, 10, 80, 10}, 0, 5, 7, {27, 55}, {45, 2}, {7, 55}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rebar bar("#10", c.top, c.left, 4200.0f);
        const auto picture = SectionOutline::Make(c.shape, c.dimensions, c.wing, {&bar});
        panel.Draw(picture, {1.0f, 0.0f, 1.0f});
        const QImage image = panel.Grab().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(image.pixelColor(PixelOf(picture, size, c.bar)), red);
        EXPECT_EQ(image.pixelColor(PixelOf(picture, size, c.concrete)), magenta);
        if (c.free.x > 0.0f) {
            EXPECT_EQ(image.pixelColor(PixelOf(picture, size, c.free)), white);
        }
    }
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
