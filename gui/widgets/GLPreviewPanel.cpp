/*
 * Decides whether a host panel can show an OpenGL drawing, then sets up the widget that fills it
 * and its label font. StartHost comes first, and its result tells the host whether to construct a
 * panel. Qt later calls initializeGL, which makes the font and ties its release to the context.
 */
#include "widgets/GLPreviewPanel.h"

#include "base/PlatformUi.h"
#include "widgets/GLFont.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QVBoxLayout>

QSurfaceFormat GLPreviewPanel::SurfaceFormat(int major, int minor)
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(major, minor);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

bool GLPreviewPanel::PlatformDrawsOpenGL()
{
    const QString platform = QGuiApplication::platformName();
    return !(platform.isEmpty() || platform == "offscreen" || platform == "minimal" || platform == "vnc");
}

bool GLPreviewPanel::ContextCanBeMade()
{
    QOpenGLContext probe;
    probe.setFormat(SurfaceFormat(1, 1));
    if (!probe.create()) return false;
    // create() may succeed with another kind of context than the one requested, so the format
    // obtained is what gets judged.
    const QSurfaceFormat made = probe.format();
    return made.renderableType() != QSurfaceFormat::OpenGLES && made.profile() != QSurfaceFormat::CoreProfile;
}

std::string GLPreviewPanel::NoContextText(char code) { return std::string(1, code) + "像點格式選取失敗!!"; }

// StartHost's default argument reads this pointer at each call, so a new probe takes effect from
// the next call on.
bool (*GLPreviewPanel::ContextProbe)() = GLPreviewPanel::ContextCanBeMade;

GLPreviewPanel::Host GLPreviewPanel::StartHost(char code, bool (*probe)())
{
    if (!PlatformDrawsOpenGL()) return Host::Plain;
    if (!probe()) {
        PlatformUi::Current().ShowMessage(NoContextText(code));
        return Host::NoContext;
    }
    return Host::Draws;
}

GLPreviewPanel::GLPreviewPanel(QWidget* host, int fontHeight) : QOpenGLWidget(host), fontHeight_(fontHeight)
{
    // The format must be set before the widget makes its context, hence in the constructor.
    setFormat(SurfaceFormat(1, 1));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
}

GLPreviewPanel::~GLPreviewPanel()
{
    // The context outlives this part of the widget: its end must not call back here.
    if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
    // The lists must go while the context still exists, so before the base class destructor runs.
    ReleaseFont();
}

void GLPreviewPanel::initializeGL()
{
    font_ = BitmapFontCreate(this, "Arial", fontHeight_, 0, 0);
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseFont(); });
}

void GLPreviewPanel::ReleaseFont()
{
    // Both the context's end and the destructor lead here; the pointer set to null below makes a
    // second call return at once.
    if (font_ == nullptr) return;
    makeCurrent();
    BitmapFontDelete(font_);
    font_ = nullptr;
    doneCurrent();
}
