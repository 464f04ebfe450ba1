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

}  // namespace
