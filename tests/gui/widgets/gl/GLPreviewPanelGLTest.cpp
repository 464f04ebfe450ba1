// The shared OpenGL preview panel in a real context: it fills its host, and its label font lives
// with the context - made once per context, made again when a move to another window brings a new
// context, freed with the widget (the leak checker of the sanitizer build watches the records).
// A host's start says once, with the panel's code, that no context can be made.

#include "model/support/RecordingUi.h"
#include "views/GLSetup.h"
#include "widgets/GLFont.h"
#include "widgets/GLPreviewPanel.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A panel that writes "WWW" in white on black near its lower-left corner.
class LabelPanel final : public GLPreviewPanel {
public:
    explicit LabelPanel(QWidget* host) : GLPreviewPanel(host, 16) {}

    BitmapFont* Font() const { return LabelFont(); }
    int initialisations = 0;

protected:
    void initializeGL() override
    {
        GLPreviewPanel::initializeGL();
        ++initialisations;
    }

    void paintGL() override
    {
        const qreal ratio = devicePixelRatioF();
        glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, width(), 0.0, height(), -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(1.0f, 1.0f, 1.0f);
        glRasterPos2i(10, 10);
        BitmapFontPuts(LabelFont(), "WWW");
        glFlush();
    }
};

int LitPixels(const QImage& image)
{
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > 128) ++lit;
    return lit;
}

class GLPreviewPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
        ASSERT_TRUE(GLPreviewPanel::ContextCanBeMade());
        first = std::make_unique<QWidget>();
        first->resize(220, 120);
        host = new QWidget(first.get());
        host->setGeometry(10, 10, 200, 100);
        panel = new LabelPanel(host);
        first->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(first.get()));
    }

    std::unique_ptr<QWidget> first;
    QWidget* host = nullptr;
    LabelPanel* panel = nullptr;
};

TEST_F(GLPreviewPanelTest, FillsItsHostAndMakesItsFontOncePerContext)
{
    EXPECT_EQ(panel->geometry(), host->rect());
    const QImage once = panel->grabFramebuffer();
    ASSERT_NE(panel->Font(), nullptr);
    BitmapFont* const font = panel->Font();
    EXPECT_GT(LitPixels(once), 0) << "the label is drawn with the panel's font";

    panel->update();
    const QImage twice = panel->grabFramebuffer();
    EXPECT_EQ(panel->initialisations, 1);
    EXPECT_EQ(panel->Font(), font);
    EXPECT_EQ(twice, once);
}

TEST_F(GLPreviewPanelTest, AMoveToAnotherWindowMakesTheFontAgainForTheNewContext)
{
    const QImage before = panel->grabFramebuffer();
    ASSERT_GT(LitPixels(before), 0);
    ASSERT_EQ(panel->initialisations, 1);

    QWidget second;
    second.resize(220, 120);
    host->setParent(&second);
    host->setGeometry(10, 10, 200, 100);
    host->show();
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    const QImage after = panel->grabFramebuffer();
    EXPECT_EQ(panel->initialisations, 2) << "a new window gives the panel a new context";
    EXPECT_NE(panel->Font(), nullptr);
    EXPECT_EQ(after, before) << "the label draws the same with the new context's font";

    // Freed with the widget while its context lives on in the shown window.
    delete host;
    host = nullptr;
    panel = nullptr;
}

// On a platform that draws OpenGL: a probe that finds no context gives the host's one message,
// with its code, and no panel; one that finds it (the real probe among them) lets the host draw
// and says nothing.
TEST(GLPreviewPanelHost, SaysWithItsCodeWhenNoContextCanBeMadeAndOtherwiseLetsTheHostDraw)
{
    if (!OpenGLAvailable()) GTEST_SKIP() << "no X display with OpenGL";
    using Host = GLPreviewPanel::Host;
    struct Case {
        char code;
        bool (*probe)();
        Host host;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {'P', [] { return false; }, Host::NoContext, {"P像點格式選取失敗!!"}},
        {'S', [] { return false; }, Host::NoContext, {"S像點格式選取失敗!!"}},
        {'E', [] { return true; }, Host::Draws, {}},
        {'P', GLPreviewPanel::ContextCanBeMade, Host::Draws, {}},
    };
    for (const Case& c : cases) {
        RecordingUi ui;
        EXPECT_EQ(GLPreviewPanel::StartHost(c.code, c.probe), c.host) << c.code;
        EXPECT_EQ(ui.messages, c.messages) << c.code;
    }
}

}  // namespace
