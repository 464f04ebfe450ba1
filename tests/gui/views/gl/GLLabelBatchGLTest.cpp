// Labels drawn from the glyph atlas against the same labels drawn glyph by glyph with glBitmap at
// glRasterPos of the anchor, in one context: the two pictures must be equal pixel for pixel, and a
// selection pass must hit the same names.

#include "views/GLLabelBatch.h"
#include "views/GLSetup.h"
#include "widgets/GLFont.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct TestLabel {
    int align;
    float x, y, z;
    std::array<float, 4> colour;
    std::string text;
};

class GLLabelBatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        surface.create();
        ASSERT_TRUE(context.create());
        ASSERT_TRUE(context.makeCurrent(&surface));
        QOpenGLFramebufferObjectFormat format;
        format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        fbo = std::make_unique<QOpenGLFramebufferObject>(kWidth, kHeight, format);
        ASSERT_TRUE(fbo->bind());
        glViewport(0, 0, kWidth, kHeight);
        font = BitmapFontCreate(nullptr, "Arial", 16, 0, 0);
        small = BitmapFontCreate(nullptr, "Arial", 11, 0, 1);
        ASSERT_NE(font, nullptr);
        ASSERT_NE(small, nullptr);
    }

    void TearDown() override
    {
        if (context.isValid() && QOpenGLContext::currentContext() == &context) {
            batch.Clear();
            BitmapFontDelete(font);
            BitmapFontDelete(small);
            fbo.reset();
            context.doneCurrent();
        }
    }

    // The picture of the scene with the labels drawn the old way (glRasterPos and glBitmap
    // glyphs) and the picture with the same labels drawn by the batch.
    std::pair<QImage, QImage> BothWays(const std::function<void()>& camera, BitmapFont* f,
                                       const std::vector<TestLabel>& labels, const std::function<void()>& scene = {})
    {
        const auto frame = [&](bool batched) {
            glClearColor(0.1F, 0.2F, 0.3F, 1);
            glClearDepth(1.0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            camera();
            if (scene) scene();
            batch.Clear();
            for (const TestLabel& l : labels) {
                if (batched) {
                    batch.Add(f, l.align, l.x, l.y, l.z, l.colour, l.text);
                } else {
                    glColor4f(l.colour[0], l.colour[1], l.colour[2], l.colour[3]);
                    glRasterPos3f(l.x, l.y, l.z);
                    BitmapFontPutsAligned(f, l.align, l.text.c_str());
                }
            }
            if (batched) batch.Draw();
            glFinish();
            return fbo->toImage();
        };
        const QImage old = frame(false);
        const QImage atlas = frame(true);
        return {old, atlas};
    }

    static int DifferentPixels(const QImage& a, const QImage& b)
    {
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    }

    static int PixelsUnlike(const QImage& image, QRgb background)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != background ? 1 : 0;
        return count;
    }

    static void PixelCamera()
    {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    static constexpr int kWidth = 320, kHeight = 200;
    QOffscreenSurface surface;
    QOpenGLContext context;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    BitmapFont* font = nullptr;
    BitmapFont* small = nullptr;
    GLLabelBatch batch;
};

TEST_F(GLLabelBatchTest, AlignedLatinAndChineseTextsMatchBitmapText)
{
    const std::array<float, 4> white{1, 1, 1, 1}, red{1, 0, 0, 1}, green{0.2F, 0.8F, 0.4F, 1};
    const std::vector<TestLabel> labels = {
        {-1, 100, 30, 0, white, "N12"},
        {0, 160, 60, 0, red, "Joint"},
        {1, 200, 90, 0, green, "BeamColumn"},
        {-1, 120, 120, 0, white, "\xE7\xAF\x80\xE9\xBB\x9E"},  // two Chinese characters
        {0, 210, 150, 0, red, "\xC3\x85ngstr\xC3\xB6m g_y"},   // Latin-1 letters, descenders
        {1, 20, 170, 0, green, "%s%n \xE2\x82\xAC"},           // a conversion-looking name, a euro sign
        {0, 100, 180, 0, white, "\xFF\xFE"},                   // malformed bytes
    };
    for (BitmapFont* f : {font, small}) {
        const auto [old, atlas] = BothWays(PixelCamera, f, labels);
        EXPECT_GT(PixelsUnlike(old, old.pixel(0, 0)), 200);
        EXPECT_EQ(DifferentPixels(old, atlas), 0);
    }
}

TEST_F(GLLabelBatchTest, FractionalAnchorsLandOnTheSamePixels)
{
    // A camera whose pixels are not whole model units, and anchors a fraction of a pixel apart:
    // every glyph must be rounded to the same pixel as glBitmap rounds it.
    const auto camera = [] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-3.7, 12.9, -1.1, 8.3, 0, 1000);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glScalef(1.3F, 1.3F, 1.0F);
        glTranslatef(-0.37F, 0.21F, 0.0F);
    };
    std::vector<TestLabel> labels;
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 9; ++j)
            labels.push_back({(i + j) % 3 - 1,
                              -2.0F + 0.8371F * i + 0.0137F * j,
                              0.7F * j + 0.011F * i,
                              0,
                              {1, 1, 0.5F, 1},
                              std::to_string(i * 9 + j)});
    const auto [old, atlas] = BothWays(camera, font, labels);
    EXPECT_GT(PixelsUnlike(old, old.pixel(0, 0)), 500);
    EXPECT_EQ(DifferentPixels(old, atlas), 0);
}

TEST_F(GLLabelBatchTest, PerspectiveDepthTestAndClippedAnchors)
{
    // A turned 3-D camera, a face in front of some labels with the depth test on, and anchors
    // outside the view volume (beside it, behind the far plane, in front of the near plane): the
    // clipped ones draw nothing either way, the hidden parts stay hidden.
    const auto camera = [] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(40.0, static_cast<double>(kWidth) / kHeight, 1.0, 60.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(12, 9, 25, 0, 0, 0, 0, 1, 0);
        glRotatef(17.0F, 0.3F, 1.0F, 0.1F);
    };
    const auto face = [] {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glColor3f(0.5F, 0.5F, 0.5F);
        glBegin(GL_QUADS);
        glVertex3f(-2, -2, 1.5F);
        glVertex3f(4, -2, 1.5F);
        glVertex3f(4, 3, 1.5F);
        glVertex3f(-2, 3, 1.5F);
        glEnd();
    };
    std::vector<TestLabel> labels;
    for (int i = -4; i <= 4; ++i)
        for (int k = -2; k <= 2; ++k)
            labels.push_back(
                {i % 2, 1.1F * i, 0.37F * k + 0.5F, 2.5F * k, {0.9F, 0.3F, 0.1F, 1}, "E" + std::to_string(i * 5 + k)});
    labels.push_back({0, 400, 0, 0, {1, 1, 1, 1}, "beside"});
    labels.push_back({0, 0, 0, -90, {1, 1, 1, 1}, "behind"});
    labels.push_back({0, 24, 18, 50, {1, 1, 1, 1}, "in front"});
    const auto [old, atlas] = BothWays(camera, font, labels, face);
    glDisable(GL_DEPTH_TEST);
    EXPECT_GT(PixelsUnlike(old, old.pixel(0, 0)), 2000);
    EXPECT_EQ(DifferentPixels(old, atlas), 0);

    // The clipped anchors alone: nothing at all.
    const std::vector<TestLabel> clipped(labels.end() - 3, labels.end());
    const auto [oldClipped, atlasClipped] = BothWays(camera, font, clipped);
    EXPECT_EQ(PixelsUnlike(oldClipped, oldClipped.pixel(0, 0)), 0);
    EXPECT_EQ(PixelsUnlike(atlasClipped, atlasClipped.pixel(0, 0)), 0);
}

TEST_F(GLLabelBatchTest, BlendedLabelsAndPartlyOutsideTheWindow)
{
    // Translucent colours blend as the raster colour does; glyphs reaching past the window's
    // edges keep the pixels inside.
    const auto camera = [] {
        PixelCamera();
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    };
    const std::vector<TestLabel> labels = {
        {0, 100, 100, 0, {1, 0, 0, 0.5F}, "WWW"},        {0, 104, 103, 0, {0, 1, 0, 0.3F}, "MMM"},
        {-1, 2, 50, 0, {1, 1, 1, 1}, "left edge"},       {1, kWidth - 3.0F, 60, 0, {1, 1, 1, 1}, "right edge"},
        {1, 50, kHeight - 4.0F, 0, {1, 1, 1, 1}, "Top"}, {1, 50, 1.0F, 0, {1, 1, 1, 1}, "gyp"},
    };
    const auto [old, atlas] = BothWays(camera, font, labels);
    glDisable(GL_BLEND);
    EXPECT_GT(PixelsUnlike(old, old.pixel(0, 0)), 200);
    EXPECT_EQ(DifferentPixels(old, atlas), 0);
}

TEST_F(GLLabelBatchTest, ManyNewCharactersGrowTheAtlas)
{
    // Hundreds of CJK characters first drawn through the batch: the atlas grows (or pages), the
    // texts still match.
    std::vector<TestLabel> labels;
    std::string text;
    char32_t c = 0x4E00;
    for (int row = 0; row < 10; ++row) {
        text.clear();
        for (int k = 0; k < 60; ++k, ++c) {
            text += static_cast<char>(0xE0 | (c >> 12));
            text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (c & 0x3F));
        }
        labels.push_back({1, 0, 5.0F + 19 * row, 0, {1, 1, 1, 1}, text});
    }
    ASSERT_EQ(font->atlasPages.size(), 1U);
    const int heightBefore = font->atlasPages.front().height;
    const auto [old, atlas] = BothWays(PixelCamera, font, labels);
    EXPECT_GT(PixelsUnlike(old, old.pixel(0, 0)), 5000);
    EXPECT_EQ(DifferentPixels(old, atlas), 0);
    EXPECT_TRUE(font->atlasPages.size() > 1 || font->atlasPages.front().height > heightBefore);
}

TEST_F(GLLabelBatchTest, StateIsRestoredAndSelectionHitsMatch)
{
    PixelCamera();
    glMatrixMode(GL_PROJECTION);
    glTranslatef(0.25F, 0, 0);  // a distinct projection to find again
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_LIGHTING);
    glShadeModel(GL_SMOOTH);
    float projectionBefore[16], projectionAfter[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projectionBefore);
    batch.Clear();
    batch.Add(font, 0, 100, 100, 0, {1, 1, 1, 1}, "N1");
    batch.Draw();
    glGetFloatv(GL_PROJECTION_MATRIX, projectionAfter);
    GLint mode = 0, shade = 0, viewport[4];
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glGetIntegerv(GL_SHADE_MODEL, &shade);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(shade, GL_SMOOTH);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
    EXPECT_EQ(viewport[2], kWidth);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(projectionBefore[k], projectionAfter[k]);
    glDisable(GL_LIGHTING);

    // A pick around (100, 100): the old text gives a hit where its raster position is valid,
    // under the name loaded when it is drawn; the batch does the same.
    const auto pick = [&](bool batched) {
        std::array<GLuint, 64> buffer{};
        glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
        glRenderMode(GL_SELECT);
        glInitNames();
        glPushName(0);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        GLint vp[4];
        glGetIntegerv(GL_VIEWPORT, vp);
        gluPickMatrix(100, 100, 9, 9, vp);
        glOrtho(0, kWidth, 0, kHeight, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadName(7);
        batch.Clear();
        for (const auto& [x, text] : {std::pair{100.0F, "in"}, std::pair{160.0F, "out"}, std::pair{102.0F, "in too"}}) {
            if (batched) {
                batch.Add(font, -1, x, 100, 0, {1, 1, 1, 1}, text);
            } else {
                glRasterPos2f(x, 100);
                BitmapFontPutsAligned(font, -1, text);
            }
        }
        if (batched) batch.Draw();
        const GLint hits = glRenderMode(GL_RENDER);
        return std::pair{hits, std::vector<GLuint>(buffer.begin(), buffer.begin() + 8)};
    };
    const auto old = pick(false);
    const auto batched = pick(true);
    EXPECT_EQ(old.first, 1);
    EXPECT_EQ(old.second[3], 7U);
    EXPECT_EQ(batched, old);
}

}  // namespace
