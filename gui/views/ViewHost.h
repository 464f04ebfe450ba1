#pragma once

#include <cstdint>
#include <memory>
#include <string>

class DisplaySettings;
class JointElement;
class LineElement;
class PanelElement;
class PlaneViewWindow;
class QPoint;
class QString;
class Selection;
class View3DWindow;

// The tool mode: what the left mouse button does in the views. The main window sets it from its
// exclusive mode buttons (None when it has released the add buttons and none is down).
enum class ToolMode {
    None,
    AddNode,
    AddBeamColumn,
    AddTruss,
    AddDamper,
    AddPanel,
    AddAREA,
    Select,              // point to select
    RubberBand,          // rubber band to select
    IntersectingSelect,  // intersect to select
    DefineInclinedPlane,
    Translate,
    Rotate,
};

// Whether the mode makes nodes or elements with the mouse.
constexpr bool IsAddMode(ToolMode mode) { return mode >= ToolMode::AddNode && mode <= ToolMode::AddAREA; }

// The display values of the views that are not display settings: which picture they draw, the
// line stipples of the selection marks and the sizes of picking and of new elements.
struct ViewState {
    // The picture: the model (MODEL_VIEW), a mode shape, a deformed shape or the shown groups;
    // the element-state marks and their legend. Each 1 when on.
    std::uint8_t modelView = 1;
    std::uint8_t modeShapeView = 0;
    std::uint8_t deformedShapeView = 0;
    std::uint8_t groupView = 0;
    std::uint8_t showElementStates = 0;
    // Stipple factor and pattern of the marks of selected nodes and of selected faces.
    std::int32_t nodeStippleFactor = 1;
    std::int32_t nodeStipplePattern = 0x5555;
    std::int32_t faceStippleFactor = 3;
    std::int32_t faceStipplePattern = 0x5555;
    // Side in pixels of the square a point pick looks in.
    double pickSize = 5.0;
    // Shorter drawn lines make no element.
    double minElementLength = 0.001;
    // Scales of the panel and joint state marks.
    float panelStateScale = 1.0F;
    float jointStateScale = 1.0F;
};

// What the model views see of the window that holds them: the tool mode, the display settings
// and state, the one selection, the status bar, and the few things a view asks it to do. The
// views read it afresh at every paint and gesture.
class ViewHost {
public:
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    // ---- What the views read ----
    virtual ToolMode Mode() const = 0;
    // The snap options of the drawing tools: new points go to the nearest grid intersection, to
    // the nearest node.
    virtual bool SnapToGrid() const = 0;
    virtual bool SnapToNodes() const = 0;
    virtual const DisplaySettings& Display() const = 0;
    virtual ViewState State() const = 0;
    // The legend text of the element-state marks.
    virtual const std::string& StateLegend() const = 0;
    // The colour of the first shown group that holds the element; false when none does.
    virtual bool GroupColor(const LineElement* element, float& r, float& g, float& b) const = 0;
    virtual bool GroupColor(const PanelElement* element, float& r, float& g, float& b) const = 0;
    virtual bool GroupColor(const JointElement* element, float& r, float& g, float& b) const = 0;
    virtual Selection& ViewSelection() = 0;

    // ---- The left button, pressed in one view and released in either ----
    virtual bool MouseButtonIsDown() const = 0;
    virtual void SetMouseButtonDown(bool down) = 0;

    // ---- What the views ask for ----
    // Paints both views (after the selection count is shown).
    virtual void RepaintViews() = 0;
    // The plane view has fitted the model scale (GridDB) to its client size: the stores'
    // tolerances follow it, and the 3-D view of a model just made or opened starts from it.
    virtual void ModelScaleFitted() = 0;
    virtual void SetStatusPanelText(int panel, const QString& text) = 0;
    // Shows the selection count in status panel 0.
    virtual void ShowSelectionCount() = 0;
    // After a model edit: the undo and redo buttons follow the history; Save is enabled.
    virtual void UpdateUndoRedoButtons() = 0;
    virtual void EnableSaveButton() = 0;
    // The panel or AREA on the four picked nodes, as its popup-menu item makes it.
    virtual void AddPanelOnPickedNodes() = 0;
    virtual void AddAREAOnPickedNodes() = 0;
    // The data windows of the selected nodes, line elements, panel and joint.
    enum class DataWindow { Node, LineElement, Panel, Joint };
    virtual void OpenDataWindows(DataWindow kind) = 0;
    // The views' popup menu at a point of the screen.
    virtual void ShowViewMenu(const QPoint& globalPosition) = 0;

    // ---- Closing ----
    // Stops the result animations (a view that closes stops them first).
    virtual void StopAnimations() = 0;
    // Whether the views may close without asking (no model open, or it is being closed), and
    // the change of it.
    virtual bool ViewsMayCloseFreely() const = 0;
    virtual void SetViewsMayClose(bool mayClose) = 0;
    // Closes the project as "Close All" does (it asks first).
    virtual void CloseProject() = 0;
    // Whether the host shows the view; a view that goes away has the host forget it.
    virtual bool ShowsView(const PlaneViewWindow* view) const = 0;
    virtual bool ShowsView(const View3DWindow* view) const = 0;
    virtual void ViewGone(const PlaneViewWindow* view) = 0;
    virtual void ViewGone(const View3DWindow* view) = 0;

    // Alive while the host is: a view that outlives it (one deleted with the main window's
    // children after the host part of the window is gone) calls nothing back.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }

protected:
    ViewHost() = default;
    ~ViewHost() = default;

private:
    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
};
