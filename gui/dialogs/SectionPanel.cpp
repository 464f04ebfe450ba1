/*
 * Paints a section outline with immediate-mode OpenGL and keeps it for later repaints. Draw stores
 * the picture and colour in the panel and asks the GL child for a repaint; the child's paintGL
 * reads both back through its reference to the panel and paints section, bars and axes in model
 * units. Without a GL child the panel still keeps the picture.
 */
#include "dialogs/SectionPanel.h"

#include "widgets/GLFont.h"
#include "widgets/GLPreviewPanel.h"

#include <GL/gl.h>

namespace {

constexpr float kBackground[3] = {1.0f, 1.0f, 1.0f};
constexpr float kAxes[3] = {0.0f, 0.0f, 0.0f};
constexpr float kBars[3] = {1.0f, 0.0f, 0.0f};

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
    // Both arrowheads take their size from the upward length, so they match: up = 10 gives m =
    // 0.5.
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
    // The raster position also takes over the current colour, so the label is black because
    // glColor3fv ran before it.
    glRasterPos2f(x - 1.03f * p.left, y);
    BitmapFontPrintf(font, -1, "Z");
    glRasterPos2f(x, y + 1.05f * p.up);
    BitmapFontPrintf(font, 0, "Y");
}

}  // namespace

// The OpenGL child that fills the panel, with the label font of the axes.
class SectionPanel::GLArea : public GLPreviewPanel {
public:
    explicit GLArea(SectionPanel& owner) : GLPreviewPanel(&owner, 16), owner_(owner) {}

protected:
    void paintGL() override;

private:
    SectionPanel& owner_;
};

void SectionPanel::GLArea::paintGL()
{
    const SectionOutline::Picture& p = owner_.picture_;
    const int w = width();
    const int h = height();
    // An outline 10 high and 20 wide in a 300 by 300 panel gives max(0.05, 0.1) = 0.1, so the view
    // is 30 wide and leaves 5 free on each side.
    const float scale = SectionOutline::Scale(p.height, p.width, h, w);
    const float worldWidth = static_cast<float>(w) * scale;
    const float worldHeight = static_cast<float>(h) * scale;

    glClearColor(kBackground[0], kBackground[1], kBackground[2], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const qreal ratio = devicePixelRatioF();
    // width() and height() are logical pixels, but the viewport counts device pixels: 300 at a
    // ratio of 2 becomes 600.
    glViewport(0, 0, static_cast<GLsizei>(w * ratio), static_cast<GLsizei>(h * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, worldWidth, 0.0, worldHeight, 0.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef((worldWidth - p.width) / 2.0f, (worldHeight - p.height) / 2.0f, 0.0f);
    // With no depth test later drawing covers earlier, so the bars must follow the section and the
    // axes come last.
    glDisable(GL_DEPTH_TEST);

    glColor3fv(owner_.color_.data());
    Quads(p.quads);
    glColor3fv(kBars);
    Quads(p.barQuads);
    if (p.hasAxes) Axes(p, LabelFont());
    glFlush();
}

SectionPanel::SectionPanel(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(200, 200);
    // area_ stays null unless the host draws, which is why Draw, HasContext and Grab test it.
    if (GLPreviewPanel::StartHost('P') == GLPreviewPanel::Host::Draws) area_ = new GLArea(*this);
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
