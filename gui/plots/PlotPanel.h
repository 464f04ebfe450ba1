#pragma once

#include "results/PlotData.h"

#include <QOpenGLWidget>

#include <functional>

// The plot area of the response-history window: draws the picture the window built (axes, grid,
// points, lines and labels in plot units) with immediate-mode OpenGL under an orthographic
// projection of the drawing space; labels are drawn at their anchors' pixels. A mouse press
// reports its pixel to the window.
class PlotPanel : public QOpenGLWidget {
public:
    explicit PlotPanel(QWidget* parent);

    // The picture of the next paint; an empty picture clears the panel.
    void SetPicture(const PlotData::Picture& picture, const PlotData::Extents& extents, bool empty);
    std::function<void(int x, int y)> onMouseDown;
    // Called when the panel's size changes (the window builds the picture again for it).
    std::function<void()> onResize;

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    PlotData::Picture picture_;
    PlotData::Extents extents_;
    bool empty_ = true;
};
