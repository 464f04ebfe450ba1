#include "dialogs/SectionPanel.h"

#include "model/PlatformUi.h"
#include "plots/PlotPanel.h"
#include "widgets/GLFont.h"

#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QVBoxLayout>

#include <GL/gl.h>

namespace {

constexpr float kBackground[3] = {1.0f, 1.0f, 1.0f};
constexpr float kAxes[3] = {0.0f, 0.0f, 0.0f};
constexpr float kBars[3] = {1.0f, 0.0f, 0.0f};

// Fixed-function drawing: a compatibility context of OpenGL 1.1 at least, 24 depth bits, double
// buffered, 8 bits a colour.
QSurfaceFormat PreviewFormat()
{
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setVersion(1, 1);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    return format;
}

// Whether a context the preview can draw with can be made on this platform.
bool ContextCanBeMade()
{
    QOpenGLContext probe;
    probe.setFormat(PreviewFormat());
    if (!probe.create()) return false;
    const QSurfaceFormat made = probe.format();
    return made.renderableType() != QSurfaceFormat::OpenGLES && made.profile() != QSurfaceFormat::CoreProfile;
}

void Quads(const std::vector<SectionOutline::Quad>& quads)
{
    glBegin(GL_QUADS);
    for (const SectionOutline::Quad& quad : quads)
        for (const SectionOutline::Point& p : quad) glVertex2f(p.x, p.y);
    glEnd();
}

void Line(float x0, float y0, float x1, float y1)
{
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
}

// The Z axis (arrow at its left end) and the Y axis (arrow at its top) through the centroid, and
// their labels: "Z" ending just left of the Z axis, "Y" centred just above the Y axis.
void Axes(const SectionOutline::Picture& p, BitmapFont* font)
{
    const float x = p.centroid.x;
    const float y = p.centroid.y;
    const float m = 0.05f * p.up;
    glColor3fv(kAxes);
    glLineWidth(2.0f);
    glBegin(GL_LINES);
    Line(x - p.left, y, x + p.right, y);
    Line(x - p.left, y, x - p.left + m, y + m);
    Line(x - p.left, y, x - p.left + m, y - m);
    Line(x, y - p.down, x, y + p.up);
    Line(x, y + p.up, x + m, y + p.up - m);
    Line(x, y + p.up, x - m, y + p.up - m);
    glEnd();
    glRasterPos2f(x - 1.03f * p.left, y);
    BitmapFontPrintf(font, -1, "Z");
    glRasterPos2f(x, y + 1.05f * p.up);
    BitmapFontPrintf(font, 0, "Y");
}

}  // namespace

// The OpenGL child that fills the panel. Its font belongs to its context: made when the context is
// set up, freed when the context goes (or the widget with it).
class SectionPanel::GLArea : public QOpenGLWidget {
public:
    explicit GLArea(SectionPanel& owner) : QOpenGLWidget(&owner), owner_(owner) { setFormat(PreviewFormat()); }
    ~GLArea() override
    {
        // The context outlives this part of the widget: its end must not call back here.
        if (context() != nullptr) disconnect(context(), nullptr, this, nullptr);
        ReleaseFont();
    }

protected:
    void initializeGL() override
    {
        font_ = BitmapFontCreate(this, "Arial", 16, 0, 0);
        connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, [this] { ReleaseFont(); });
    }
    void paintGL() override;

private:
    void ReleaseFont()
    {
        if (font_ == nullptr) return;
        makeCurrent();
        BitmapFontDelete(font_);
        font_ = nullptr;
        doneCurrent();
    }

    SectionPanel& owner_;
    BitmapFont* font_ = nullptr;
};

void SectionPanel::GLArea::paintGL()
{
    const SectionOutline::Picture& p = owner_.picture_;
    const int w = width();
    const int h = height();
    const float scale = SectionOutline::Scale(p.height, p.width, h, w);
    const float worldWidth = static_cast<float>(w) * scale;
    const float worldHeight = static_cast<float>(h) * scale;

    glClearColor(kBackground[0], kBackground[1], kBackground[2], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<GLsizei>(w * ratio), static_cast<GLsizei>(h * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, worldWidth, 0.0, worldHeight, 0.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef((worldWidth - p.width) / 2.0f, (worldHeight - p.height) / 2.0f, 0.0f);
    glDisable(GL_DEPTH_TEST);

    glColor3fv(owner_.color_.data());
    Quads(p.quads);
    glColor3fv(kBars);
    Quads(p.barQuads);
    if (p.hasAxes) Axes(p, font_);
    glFlush();
}

SectionPanel::SectionPanel(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 200);
    if (!PlotPanel::OpenGLAvailable()) return;  // offscreen: a plain widget, nothing to say
    if (!ContextCanBeMade()) {
        PlatformUi::Current().ShowMessage("P像點格式選取失敗!!");
        return;
    }
    area_ = new GLArea(*this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area_);
}

SectionPanel::~SectionPanel() = default;

void SectionPanel::Draw(const SectionOutline::Picture& picture, const std::array<float, 3>& color)
{
    picture_ = picture;
    color_ = color;
    if (area_ != nullptr) area_->update();
}

bool SectionPanel::HasContext() const { return area_ != nullptr; }

QImage SectionPanel::Grab() { return area_ != nullptr ? area_->grabFramebuffer() : QImage(); }
