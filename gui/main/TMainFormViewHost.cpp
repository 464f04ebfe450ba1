// The window as the views' host: what the views read of it and the calls they make back.

#include "main/TMainForm.h"

#include "model/GridDB.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

// A missing menu action counts as snapping switched off, here and in SnapToNodes.
bool TMainForm::SnapToGrid() const
{
    return SanptoGridIntersections1 != nullptr && SanptoGridIntersections1->isChecked();
}

bool TMainForm::SnapToNodes() const { return SnaptoNodes1 != nullptr && SnaptoNodes1->isChecked(); }

// The state is returned by value, a copy of the window's fields at the time of the call; a view
// that keeps it does not see later changes.
ViewState TMainForm::State() const
{
    ViewState state;
    state.modelView = MODEL_VIEW;
    state.modeShapeView = MODE_SHAPE_VIEW;
    state.deformedShapeView = DEFORMED_SHAPE_VIEW;
    state.groupView = GROUP_VIEW;
    state.showElementStates = ShowElementStates;
    state.nodeStippleFactor = NodeStippleFactor;
    state.nodeStipplePattern = NodeStipplePattern;
    state.faceStippleFactor = FaceStippleFactor;
    state.faceStipplePattern = FaceStipplePattern;
    state.pickSize = PickSize;
    state.minElementLength = MinElementLength;
    state.panelStateScale = PanelStateScale;
    state.jointStateScale = JointStateScale;
    return state;
}

const std::string& TMainForm::StateLegend() const { return StateLegendText; }

// The three overloads differ only in element type and pass the lookup's result straight back,
// colour references included.
bool TMainForm::GroupColor(const LineElement* element, float& r, float& g, float& b) const
{
    return FindElementGroupColor(element, r, g, b);
}

bool TMainForm::GroupColor(const PanelElement* element, float& r, float& g, float& b) const
{
    return FindPanelGroupColor(element, r, g, b);
}

bool TMainForm::GroupColor(const JointElement* element, float& r, float& g, float& b) const
{
    return FindJointGroupColor(element, r, g, b);
}

void TMainForm::AddPanelOnPickedNodes() { AddPanelElementExecute(); }

void TMainForm::AddAREAOnPickedNodes() { AddAREAActionExecute(); }

void TMainForm::OpenDataWindows(DataWindow kind)
{
    switch (kind) {
    case DataWindow::Node: ShowPointDataExecute(); break;
    case DataWindow::LineElement: ShowLineDataExecute(); break;
    case DataWindow::Panel: ShowPanelDataExecute(); break;
    case DataWindow::Joint: ShowJointDataExecute(); break;
    }
}

void TMainForm::ShowViewMenu(const QPoint& globalPosition)
{
    // popup() returns at once, unlike exec(), so the calling view goes on while the menu is open.
    if (PopupMenu1 != nullptr) PopupMenu1->popup(globalPosition);
}

void TMainForm::StopAnimations()
{
    for (QTimer* timer : {Timer1, Timer2, Timer3})
        if (timer != nullptr) timer->stop();
}

void TMainForm::CloseProject() { CloseAllExecute(); }

void TMainForm::ModelScaleFitted()
{
    // The tolerances are computed from GridDB->scale, so the scale must be set before this is
    // called.
    ApplyModelScale();
    // Only the first fit after the views were made: a later one leaves the user's camera be.
    if (View3D != nullptr && view3DCameraFromFit_) View3D->RestoreFullSize(GridDB->scale);
    // Cleared even when there is no 3D view, so the first fit uses up the flag either way.
    view3DCameraFromFit_ = false;
}

void TMainForm::ViewGone(const PlaneViewWindow* view)
{
    // Only the view the window currently holds is forgotten: a late report from a replaced view
    // must not clear the pointer to its successor. The null checks in the tool and zoom handlers
    // rely on this reset.
    if (view != nullptr && PlaneView == view) PlaneView = nullptr;
}

void TMainForm::ViewGone(const View3DWindow* view)
{
    if (view != nullptr && View3D == view) View3D = nullptr;
}
