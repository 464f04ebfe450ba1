#pragma once

#include "results/PlotData.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <functional>

class PlotGLArea;

// The plot area of the response-history window: draws the picture the window built (axes, grid,
// points, lines and labels in plot units) with immediate-mode OpenGL under an orthographic
// projection of the drawing space; labels are drawn at their anchors' pixels. A mouse press
// reports its pixel to the window.
//
// The drawing is done by an OpenGL child that fills the panel; on a platform without OpenGL
// (offscreen, minimal) there is none and the panel stays a plain widget that draws nothing.
class PlotPanel : public QWidget {
public:
    explicit PlotPanel(QWidget* parent);

    // The picture of the next paint; an empty picture clears the panel.
    void SetPicture(const PlotData::Picture& picture, const PlotData::Extents& extents, bool empty);
    // The panel as it shows: the OpenGL frame, or the plain widget without OpenGL.
    QImage Capture();
    bool HasOpenGL() const { return area_ != nullptr; }

    std::function<void(int x, int y)> onMouseDown;
    // Called when the panel's size changes (the window builds the picture again for it).
    std::function<void()> onResize;

    // Whether the platform draws OpenGL windows.
    static bool OpenGLAvailable();
    // The labels' font (Arial, 12 pixels) and its measures for PlotData::LayOutLabels.
    static QFont LabelQFont();
    static LabelLayout::Font LabelFont();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PlotGLArea* area_ = nullptr;
};
