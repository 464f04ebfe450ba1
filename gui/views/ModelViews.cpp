/*
 * Supplies a default factory whose windows only count paint requests, and the reset of the 3-D
 * camera. Each factory call makes a new window and returns a bare pointer to it.
 */
#include "views/ModelViews.h"

#include <QWidget>

namespace {

// Placeholder views: empty windows with the views' captions that count their paints.
class PlaceholderPlaneView final : public QWidget, public PlaneViewWindow {
public:
    PlaceholderPlaneView() { setWindowTitle("Plane View"); }
    QWidget* Widget() override { return this; }
    void FormPaint() override { ++paints; }
    void SetLabelFontHeights(int, int) override {}
    int paints = 0;
};

class PlaceholderView3D final : public QWidget, public View3DWindow {
public:
    PlaceholderView3D() { setWindowTitle("3D Perspective View"); }
    QWidget* Widget() override { return this; }
    void FormPaint() override { ++paints; }
    void SetLabelFontHeights(int, int) override {}
    int paints = 0;
};

}  // namespace

void View3DWindow::RestoreFullSize(double unitsPerPixel)
{
    // 0.05 units per pixel give a zoom of 20; zero, negative and NaN values fall to 1, which also
    // avoids dividing by zero.
    const float zoom = unitsPerPixel > 0 ? static_cast<float>(1.0 / unitsPerPixel) : 1.0F;
    Rotation = {0, 0, 0};
    Zoom = {zoom, zoom, zoom};
    Pan = {0, 0, 0};
}

ViewFactory ViewFactory::Default()
{
    ViewFactory factory;
    factory.MakePlaneView = [](ViewHost&) -> PlaneViewWindow* { return new PlaceholderPlaneView; };
    factory.MakeView3D = [](ViewHost&) -> View3DWindow* { return new PlaceholderView3D; };
    return factory;
}
