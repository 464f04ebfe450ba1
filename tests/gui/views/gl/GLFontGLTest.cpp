// The bitmap-font layer in a real GL context: where the raster position ends after a text and
// where the glyphs' pixels fall.

#include "views/GLSetup.h"
#include "widgets/GLFont.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>

#include <memory>

namespace {

class GLFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        surface.create();
        ASSERT_TRUE(context.create());
        ASSERT_TRUE(context.makeCurrent(&surface));
        fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight);
        ASSERT_TRUE(fbo->bind());
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        font = BitmapFontCreate(nullptr, "Arial", 16, 0, 0);
        ASSERT_NE(font, nullptr);
    }

    void TearDown() override
    {
        if (context.isValid() && QOpenGLContext::currentContext() == &context) {
            BitmapFontDelete(font);
            fbo.reset();
            context.doneCurrent();
        }
    }

    // Raster x after drawing `text` aligned on x = 100.
    float EndAfter(int align, const char* text)
    {
        glRasterPos2i(100, 50);
        BitmapFontPutsAligned(font, align, text);
        GLfloat position[4];
        glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
        return position[0];
    }

    // Columns of the frame with a lit pixel.
    std::pair<int, int> LitColumns()
    {
        const QImage image = fbo->toImage();
        int left = kWidth, right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) > 128) left = std::min(left, x), right = std::max(right, x);
        return {left, right};
    }

    static constexpr int kWidth = 240, kHeight = 100;
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    BitmapFont* font = nullptr;
};

TEST_F(GLFontTest, RightAlignedTextEndsAtItsAnchor)
{
    const int width = BitmapFontTextWidth(font, "N12");
    ASSERT_GT(width, 0);
    EXPECT_FLOAT_EQ(EndAfter(-1, "N12"), 100.0F);  // moved back by the width, then drawn forward
    const auto [left, right] = LitColumns();
    EXPECT_LE(right, 100);
    EXPECT_GE(left, 100 - width - 1);
}

TEST_F(GLFontTest, CentredAndLeftAlignedTexts)
{
    const int width = BitmapFontTextWidth(font, "Joint");
    EXPECT_FLOAT_EQ(EndAfter(0, "Joint"), static_cast<float>(100 - width / 2 + width));
    EXPECT_FLOAT_EQ(EndAfter(1, "Joint"), static_cast<float>(100 + width));
    // An empty text moves nothing and draws nothing.
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_FLOAT_EQ(EndAfter(-1, ""), 100.0F);
    EXPECT_EQ(LitColumns().second, -1);
}

TEST_F(GLFontTest, ChineseNameDrawsGlyphs)
{
    const char* name = "\xE7\xAF\x80\xE9\xBB\x9E";  // two Chinese characters
    const int width = BitmapFontTextWidth(font, name);
    ASSERT_GT(width, 8);
    EXPECT_FLOAT_EQ(EndAfter(1, name), static_cast<float>(100 + width));
    const auto [left, right] = LitColumns();
    EXPECT_GE(left, 100);
    EXPECT_GT(right, 100 + width / 2);
}

TEST_F(GLFontTest, PrintfFormatsNumbersAndNamesArePlainText)
{
    glRasterPos2i(10, 50);
    BitmapFontPrintf(font, 1, "%g", 2.5);
    GLfloat position[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], static_cast<float>(10 + BitmapFontTextWidth(font, "2.5")));
    // A name holding conversions is drawn character by character.
    EXPECT_FLOAT_EQ(EndAfter(1, "%s%n"), static_cast<float>(100 + BitmapFontTextWidth(font, "%s%n")));
}

TEST_F(GLFontTest, ArialIsTheSystemsSansFontAndItsWidthsComeFromItsMetrics)
{
    // Linux has no Arial: the face resolves to what the system gives for its sans font.
    EXPECT_EQ(QFontInfo(font->font).family(), QFontInfo(QFont("Sans Serif")).family());
    EXPECT_EQ(font->font.pixelSize(), 16);
    const QFontMetrics metrics(font->font);
    EXPECT_EQ(font->widths['W'], metrics.horizontalAdvance(QChar('W')));
    EXPECT_EQ(BitmapFontTextWidth(font, "N12"),
              metrics.horizontalAdvance("N") + metrics.horizontalAdvance("1") + metrics.horizontalAdvance("2"));
}

}  // namespace
