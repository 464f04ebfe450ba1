#pragma once

#include <array>
#include <functional>
#include <string>

class QWidget;
class ViewHost;

// The main window's side of the plane view: what the main window sets and calls. The view is an
// MDI child of the main window that frees itself when closed.
class PlaneViewWindow {
public:
    virtual ~PlaneViewWindow() = default;

    virtual QWidget* Widget() = 0;
    // Paints the view at once.
    virtual void FormPaint() = 0;
    // New label font heights of node and element labels; the view rebuilds its label fonts.
    virtual void SetLabelFontHeights(int nodeLabelHeight, int elementLabelHeight) = 0;

    // Camera: zoom factors and pan offsets; the view-plane type it shows.
    std::array<float, 3> Zoom{1, 1, 1};
    std::array<float, 3> Pan{0, 0, 0};
    int PlaneType = 0;
};

// The main window's side of the 3-D perspective view.
class View3DWindow {
public:
    virtual ~View3DWindow() = default;

    virtual QWidget* Widget() = 0;
    virtual void FormPaint() = 0;
    // A frame asked for by FormPaint has not been drawn yet; an animation waits for it before its
    // next step, so that every step is seen.
    virtual bool FramePending() const { return false; }
    virtual void SetLabelFontHeights(int nodeLabelHeight, int elementLabelHeight) = 0;
    // Saves the view's picture under the name followed by "_3D" and ".jpg"; false when it fails.
    virtual bool SaveSnapshot(const std::string& /*name*/) { return false; }

    // Camera: rotation angles, zoom factors and pan offsets.
    std::array<float, 3> Rotation{0, 0, 0};
    std::array<float, 3> Zoom{1, 1, 1};
    std::array<float, 3> Pan{0, 0, 0};

    // The camera of "Restore full size": no rotation, no pan, each zoom factor 1 / unitsPerPixel
    // (the model length one pixel of the plane view stands for; 1 when that is not above 0).
    void RestoreFullSize(double unitsPerPixel);
};

// Makes the two views of a model for the window that holds them. The default makes plain
// placeholder windows "Plane View" and "3D Perspective View" that keep the camera fields and
// paint nothing.
struct ViewFactory {
    std::function<PlaneViewWindow*(ViewHost&)> MakePlaneView;
    std::function<View3DWindow*(ViewHost&)> MakeView3D;

    static ViewFactory Default();
};
