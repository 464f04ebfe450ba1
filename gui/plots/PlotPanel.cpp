/*
 * Draws a prepared plot picture with OpenGL and writes its labels over it with QPainter.
 * SetPicture copies the picture and its extents into the child area and asks for a repaint;
 * paintGL later works from those copies alone. The same font serves for measuring, through
 * LabelFont, and for painting, so the label shifts worked out beforehand fit the text drawn. Where
 * there is no child area, the panel methods skip the drawing.
 */
#include "plots/PlotPanel.h"

#include "widgets/GLPreviewPanel.h"

#include <QFont>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPainter>

#include <GL/gl.h>

namespace {

// Colours of the plot.
constexpr float kBackground[3] = {1.0F, 1.0F, 1.0F};
constexpr float kAxes[3] = {0.5F, 0.5F, 0.5F};
constexpr float kGrid[3] = {0.125F, 0.125F, 0.125F};
constexpr float kData[3] = {0.5F, 0.0F, 0.5F};
constexpr float kLabels[3] = {0.0F, 0.0F, 0.0F};
constexpr float kRed[3] = {1.0F, 0.0F, 0.0F};

void Segment(const PlotData::Segment& s)
{
    glBegin(GL_LINES);
    glVertex2f(s.x0, s.y0);
    glVertex2f(s.x1, s.y1);
    glEnd();
}

void Point(float x, float y, float size)
{
    glPointSize(size);
    glBegin(GL_POINTS);
    glVertex2f(x, y);
    glEnd();
}

}  // namespace

// The OpenGL child that draws the picture.
class PlotGLArea : public QOpenGLWidget {
public:
    explicit PlotGLArea(QWidget* parent) : QOpenGLWidget(parent)
    {
        // The format has to be set before the widget is first shown, since Qt creates the context
        // from it then.
        setFormat(GLPreviewPanel::SurfaceFormat(2, 1));
        // The child covers the whole panel, so presses must fall through it to reach
        // PlotPanel::mousePressEvent.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    PlotData::Picture picture_;
    PlotData::Extents extents_;
    // True until the first picture arrives, which keeps paintGL from dividing by the scales of
    // extents nobody has set.
    bool empty_ = true;

protected:
    void paintGL() override;
};

PlotPanel::PlotPanel(QWidget* parent) : QWidget(parent)
{
    if (OpenGLAvailable()) area_ = new PlotGLArea(this);
}

QFont PlotPanel::LabelQFont()
{
    QFont font("Arial");
    // A pixel size keeps the label measures independent of the screen's dots per inch.
    font.setPixelSize(12);
    return font;
}

LabelLayout::Font PlotPanel::LabelFont()
{
    const QFontMetrics metrics(LabelQFont());
    LabelLayout::Font font;
    // The metrics are captured by value because the function outlives this call.
    font.textWidth = [metrics](const std::string& text) {
        return static_cast<float>(metrics.horizontalAdvance(QString::fromStdString(text)));
    };
    font.ascent = static_cast<float>(metrics.ascent());
    font.descent = static_cast<float>(metrics.descent());
    return font;
}

bool PlotPanel::OpenGLAvailable() { return GLPreviewPanel::PlatformDrawsOpenGL(); }

void PlotPanel::SetPicture(const PlotData::Picture& picture, const PlotData::Extents& extents, bool empty)
{
    if (area_ == nullptr) return;
    area_->picture_ = picture;
    area_->extents_ = extents;
    area_->empty_ = empty;
    // update() only schedules the paint, so several calls in one turn of the event loop can end in
    // a single frame.
    area_->update();
}

QImage PlotPanel::Capture()
{
    if (area_ != nullptr) return area_->grabFramebuffer();
    return grab().toImage();
}

void PlotPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The child takes its new size before the hook runs, so a picture built there is painted at
    // that size.
    if (area_ != nullptr) area_->setGeometry(rect());
    if (onResize) onResize();
}

void PlotGLArea::paintGL()
{
    const int w = width();
    const int h = height();
    const qreal ratio = devicePixelRatioF();
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 0.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The viewport counts device pixels: a panel of 816 by 169 at a ratio of 1.5 gives 1224 by
    // 253.
    glViewport(0, 0, static_cast<GLint>(w * ratio), static_cast<GLint>(h * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (empty_) {
        glOrtho(0.0, w, 0.0, h, 0.0, 1000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glFlush();
        return;
    }
    glOrtho(0.0, extents_.width, 0.0, extents_.height, 0.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(extents_.offsetX, extents_.offsetY, 0.0F);
    // Without a depth test the later drawing covers the earlier: axes, grid, data, then the red
    // mark and label points.
    glDisable(GL_DEPTH_TEST);

    glLineWidth(2.0F);
    glColor3fv(kAxes);
    for (const auto& s : picture_.axes) Segment(s);
    glLineWidth(1.0F);
    glColor3fv(kGrid);
    glEnable(GL_LINE_STIPPLE);
    // Each bit of the alternating pattern is stretched three times, giving dashes of three pixels
    // with gaps of three.
    glLineStipple(3, 0x5555);
    for (const auto& s : picture_.grid) Segment(s);
    glDisable(GL_LINE_STIPPLE);

    glColor3fv(kData);
    // Values lie as x, y in turn. Testing j + 1 skips an odd last value and copes with an empty
    // list: five values give two points.
    for (std::size_t j = 0; j + 1 < picture_.points.size(); j += 2)
        Point(picture_.points[j], picture_.points[j + 1], 3.0F);
    glLineWidth(2.0F);
    for (const auto& s : picture_.lines) Segment(s);
    glColor3fv(kRed);
    Point(picture_.pickedX, picture_.pickedY, 6.0F);
    for (const auto& label : picture_.labels) {
        glColor3fv(label.red ? kRed : kLabels);
        Point(label.x, label.y, 3.0F);
    }
    glFlush();

    // The labels at their anchors' pixels: -1 ends the text there, 0 centres it, 1 starts it
    // there, then the shift PlotData::LayOutLabels found.
    QPainter painter(this);
    const QFont font = PlotPanel::LabelQFont();
    painter.setFont(font);
    const QFontMetrics metrics(font);
    // The scales are plot units per pixel. With offsetX 10 and scaleX 0.5, x = 40 lands on pixel
    // 100.
    auto pixelX = [&](float x) { return (x + extents_.offsetX) / extents_.scaleX; };
    // Pixels count down from the top, so y is flipped: height 169, offsetY 1, scaleY 0.1 and y = 4
    // give 119.
    auto pixelY = [&](float y) { return static_cast<float>(h) - (y + extents_.offsetY) / extents_.scaleY; };
    auto draw = [&](float x, float y, const std::string& text, int alignment, bool red, float dx, float dy) {
        const QString t = QString::fromStdString(text);
        float px = pixelX(x) + dx;
        if (alignment < 0) px -= static_cast<float>(metrics.horizontalAdvance(t));
        if (alignment == 0) px -= static_cast<float>(metrics.horizontalAdvance(t)) / 2.0F;
        painter.setPen(red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        painter.drawText(QPointF(px, pixelY(y) + dy), t);
    };
    draw(picture_.pickedX, picture_.pickedY, picture_.pickedText, picture_.pickedAlignment, true, picture_.pickedDx,
         picture_.pickedDy);
    // A label that is not shown loses its text only; its point was already drawn above.
    for (const auto& label : picture_.labels)
        if (label.shown) draw(label.x, label.y, label.text, label.alignment, label.red, label.dx, label.dy);
}

void PlotPanel::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown) onMouseDown(static_cast<int>(event->position().x()), static_cast<int>(event->position().y()));
}
