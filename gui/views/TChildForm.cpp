// The plane view's window, context, camera, paint order, mouse gestures and picking.

#include "views/TChildForm.h"

#include "base/PlatformUi.h"
#include "model/AddDamperCommand.h"
#include "model/AddNodeCommand.h"
#include "model/AddTrussCommand.h"
#include "model/CommandHistoryCenter.h"
#include "model/ConstraintDB.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/OnlyAddBeamCloumnCommand.h"
#include "model/Selection.h"
#include "views/GLSetup.h"
#include "views/ViewHost.h"
#include "widgets/GLFont.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QWheelEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

using planeview::PlanePoint;

// Wraps whatever plane view maker the factory already holds. The old maker is copied out before
// the slot is overwritten, since the new one falls back to it when OpenGL is not available. That
// test runs each time a view is made, not at registration, and without an old maker the fallback
// result is null.
void RegisterPlaneView(ViewFactory& factory)
{
    const auto plain = factory.MakePlaneView;
    factory.MakePlaneView = [plain](ViewHost& host) -> PlaneViewWindow* {
        if (!OpenGLAvailable()) return plain ? plain(host) : nullptr;
        return new TChildForm(host);
    };
}

TChildForm::TChildForm(ViewHost& host, QWidget* parent)
    : QOpenGLWidget(parent), host_(host), hostLifetime_(host.Lifetime())
{
    setWindowTitle("Plane View");
    // The framebuffer keeps its picture between compositions (a frame drawn at once is shown
    // as it is).
    setUpdateBehavior(QOpenGLWidget::PartialUpdate);
    // Arrow keys pan the view in FormKeyDown, so the widget must be able to take the keyboard
    // focus.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt reports moves only while a button is held, and the snap marker and the
    // position text must follow the free cursor too.
    setMouseTracking(true);
    resize(840, 502);
    Grid = GridDB::Instance();
    Elements = ElementDB::Instance();
    Nodes = NodeDB::Instance();
    History = CommandHistoryCenter::Instance();
    Constraints = ConstraintDB::Instance();
    Zoom = {1, 1, 1};
    Pan = {0, 0, 0};
    PlaneType = Elements->GetViewPlaneType();
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { host_.ShowViewMenu(mapToGlobal(at)); });
}

TChildForm::~TChildForm()
{
    // The host must not keep pointing at a view that is gone, whichever way it closed. A host
    // that is itself gone (the view deleted with the main window's children) is left be.
    if (!hostLifetime_.expired()) host_.ViewGone(this);
    // Deleting fonts needs the view's own context. When no font was ever made, as after a failed
    // setup, the context is left untouched.
    if (NodeLabelFont || ElementLabelFont || AxisFont || LegendFont) {
        makeCurrent();
        for (BitmapFont* font : {NodeLabelFont, ElementLabelFont, AxisFont, LegendFont}) BitmapFontDelete(font);
        doneCurrent();
    }
}

// ---- Life cycle ----

void TChildForm::initializeGL() { FormCreate(); }

// Sets up the view once its context exists; Qt calls it through initializeGL. The model scale is
// fitted before the context is tested, so the host hears of the fit even when the setup then stops
// with a message.
void TChildForm::FormCreate()
{
    PlaneType = Elements->GetViewPlaneType();
    Grid->InitViewScale(width(), height());
    host_.ModelScaleFitted();

    // As in the 3-D view: a context that could not be made is a format that could not be set; a
    // made context without the fixed pipeline or depth the drawing needs is a format that could
    // not be chosen.
    QOpenGLContext* current = context();
    if (current == nullptr || !current->isValid()) {
        PlatformUi::Current().ShowMessage("像點格式設定失敗!!");
        return;
    }
    const QSurfaceFormat made = current->format();
    if (made.depthBufferSize() < 16 || (made.profile() == QSurfaceFormat::CoreProfile)) {
        PlatformUi::Current().ShowMessage("像點格式選取失敗!!");
        return;
    }
    // From here on painting, picking and font making are allowed; each of them tests this flag. It
    // must be set before the fonts below are requested, because ReplaceFont returns at once while
    // it is false.
    renderContextReady_ = true;
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glEnable(GL_POINT_SMOOTH);
    setCursor(Qt::CrossCursor);
    SetNodeLabelFont(host_.Display().NodeInfoTagSize);
    SetElementLabelFont(host_.Display().ElementInfoTagSize);
    ReplaceFont(AxisFont, 18, 1);
    ReplaceFont(LegendFont, 18, 1);
}

// Works on the member passed by reference, so the slot ends up holding the new font. A height
// requested before the context is ready is dropped, not remembered; FormCreate later takes the
// label sizes from the display settings.
void TChildForm::ReplaceFont(BitmapFont*& font, int height, int italic)
{
    // Display lists belong to the view's own context: it is made current unless it already is
    // (as while the context is being set up).
    if (!renderContextReady_) return;
    const bool current = QOpenGLContext::currentContext() == context();
    if (!current) makeCurrent();
    labels_.Clear();
    BitmapFontDelete(font);
    font = BitmapFontCreate(this, "Arial", height, 0, italic);
    // The context is released only if this call took it. During FormCreate it is already current,
    // and releasing it there would leave the setup that follows without a context.
    if (!current) doneCurrent();
}

std::size_t TChildForm::LabelMemoryBytes() const
{
    std::size_t bytes = labels_.MemoryBytes();
    for (const BitmapFont* font : {NodeLabelFont, ElementLabelFont, AxisFont, LegendFont})
        bytes += BitmapFontAtlasBytes(font);
    return bytes;
}

void TChildForm::SetNodeLabelFont(int height) { ReplaceFont(NodeLabelFont, height, 0); }

void TChildForm::SetElementLabelFont(int height) { ReplaceFont(ElementLabelFont, height, 0); }

void TChildForm::SetLabelFontHeights(int nodeLabelHeight, int elementLabelHeight)
{
    SetNodeLabelFont(nodeLabelHeight);
    SetElementLabelFont(elementLabelHeight);
}

// Returns whether the view may close. If the host does not yet allow it, the user is asked about
// closing the whole project, and refusing keeps the view open. Animations are stopped in either
// case, before the question appears.
bool TChildForm::FormCloseQuery()
{
    host_.StopAnimations();
    if (!host_.ViewsMayCloseFreely()) {
        if (PlatformUi::Current().Confirm("Do you want to close the project?", "Please note!")) {
            // Set before CloseProject runs, so that a close query reached during it finds the
            // permission given and does not ask again.
            host_.SetViewsMayClose(true);
            host_.CloseProject();
        }
    }
    // Read from the host again rather than taken from the answer, so the host has the last word if
    // CloseProject changed the permission.
    return host_.ViewsMayCloseFreely();
}

void TChildForm::closeEvent(QCloseEvent* event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // Reported only once the close is certain. The destructor reports it again while the host
    // lives, so the host can get this call twice for one view.
    host_.ViewGone(this);
    event->accept();
}

// ---- Camera ----

void TChildForm::FormMouseWheelUp()
{
    planeview::ZoomIn(Zoom);
    FormPaint();
}

void TChildForm::FormMouseWheelDown()
{
    planeview::ZoomOut(Zoom);
    FormPaint();
}

// Pans by the arrow keys in Translate mode only. Other keys are passed on as ArrowKey::Other
// there, and in the other modes a key does no more than repaint the view.
void TChildForm::FormKeyDown(int key)
{
    if (host_.Mode() == ToolMode::Translate) {
        planeview::ArrowKey arrow = planeview::ArrowKey::Other;
        switch (key) {
        case Qt::Key_Left: arrow = planeview::ArrowKey::Left; break;
        case Qt::Key_Right: arrow = planeview::ArrowKey::Right; break;
        case Qt::Key_Up: arrow = planeview::ArrowKey::Up; break;
        case Qt::Key_Down: arrow = planeview::ArrowKey::Down; break;
        default: break;
        }
        planeview::PanByKey(Pan, arrow, PlaneType);
    }
    FormPaint();
}

// Converts a widget pixel with the window, zoom and pan held now. Window is refreshed only by
// PaintScene and RunSelectionPass, so the result matches the picture last drawn or picked from.
PlanePoint TChildForm::PixelToPlane(double X, double Y) const
{
    return planeview::PixelToPlane(Window, Zoom, Pan, X, Y);
}

// ---- Paint ----

void TChildForm::FormPaint()
{
    // Drawn at once into the view's framebuffer, so that every frame of an animation is drawn;
    // the window system shows the frame at its next composition without drawing it again.
    if (!renderContextReady_ || !isVisible()) {
        // Without a ready context, or while hidden, nothing can be drawn at once, so the drawing
        // is left to paintGL.
        update();
        return;
    }
    makeCurrent();
    PaintScene();
    doneCurrent();
    // Tells the paintGL call that the update below leads to that the framebuffer already holds
    // this frame. Without it each frame would be drawn twice.
    freshFrame_ = true;
    update();
}

// Qt gives the widget a new framebuffer when its size changes, so a frame drawn ahead is lost and
// paintGL has to draw again.
void TChildForm::resizeGL(int, int) { freshFrame_ = false; }

void TChildForm::paintGL()
{
    if (freshFrame_) {
        // The flag allows one skip only; a later repaint that did not come through FormPaint draws
        // the scene.
        freshFrame_ = false;
        return;
    }
    PaintScene();
}

// Draws the whole picture and expects the view's context to be current. The coordinate reference
// and the legend come first, before zoom and pan are applied, so they keep their place in the
// window. Then the scene for the current view state follows under the camera, and last the snap
// markers and rubber shapes, which lie on top.
void TChildForm::PaintScene()
{
    if (!renderContextReady_) return;
    const DisplaySettings& f = host_.Display();
    const ViewState state = host_.State();
    const Selection& selection = host_.ViewSelection();
    const ToolMode mode = host_.Mode();
    const auto& bg = f.BackgroundColor;
    glClearColor(bg[0], bg[1], bg[2], 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Plane and window are fitted anew for each picture, because the host may have changed the
    // view plane or the widget its size. The mouse handlers go on using these two members until
    // the next picture.
    PlaneType = Elements->GetViewPlaneType();
    Window = planeview::FitViewWindow(*Grid, PlaneType, width(), height());
    glOrtho(Window.left, Window.right, Window.bottom, Window.top, 0, 1000);
    const qreal ratio = devicePixelRatioF();
    // The viewport counts device pixels while width and height are logical ones: a view of 840 x
    // 502 at a ratio of 2 gets 1680 x 1004.
    glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    if (f.DisplayCoordinateRef == 1) DrawCoordinateReference();
    if (state.showElementStates == 1) DrawStateLegend();

    // OpenGL applies the later call to a point first, so a coordinate p lands at Zoom * (p + Pan).
    // With zoom 2 and pan 3, p = 5 lands at 16. Pan is thus measured in plane units and not in
    // zoomed ones; RunSelectionPass must use the same order or picks would miss what is shown.
    glScalef(Zoom[0], Zoom[1], Zoom[2]);
    glTranslatef(Pan[0], Pan[1], Pan[2]);
    // In one plane the depth test would decide nothing useful; with it off, whatever is drawn
    // later covers what was drawn before.
    glDisable(GL_DEPTH_TEST);

    // The first view state that applies wins, so a group view hides the model, mode shape and
    // deformed pictures even when their flags are set too.
    if (state.groupView != 0) {
        if (f.DisplayGrid == 1) DrawGrid();
        DrawGroupScene();
    } else if (state.modelView == 1) {
        DrawModel();
        // Option 2 shows no range at all; the other options are told apart in DrawSelectionRange.
        if (selection.ElementSelectOption != 2) DrawElementSelectionRange();
        if (selection.NodeSelectOption != 2) DrawNodeSelectionRange();
    } else if (state.modeShapeView == 1) {
        DrawResultScene();
    } else if (state.deformedShapeView == 1) {
        DrawResultScene();
        if (state.showElementStates == 1) DrawElementStates();
    }

    // Snapping moves CursorPoint itself, so the rubber line drawn further down ends at the snapped
    // point. This must therefore stay ahead of the rubber shapes.
    if (IsAddMode(mode) && mode != ToolMode::AddPanel) {
        if (host_.SnapToGrid() && Grid->SnapToGrid(static_cast<ViewPlaneType>(PlaneType), CursorPoint.h, CursorPoint.v))
            DrawSnapMarker();
        if (host_.SnapToNodes() && Nodes->SnapToNode(CursorPoint.h, CursorPoint.v)) DrawSnapMarker();
    }

    if (host_.MouseButtonIsDown()) {
        if (IsAddMode(mode))
            DrawRubberLine(1.0F);
        else if (mode == ToolMode::IntersectingSelect)
            DrawRubberLine(3.0F);
        else if (mode == ToolMode::RubberBand)
            DrawRubberBand();
    }
    // Blending wrote alpha below 1 into the framebuffer; the window shows the picture opaque.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // glClear obeys the colour mask, which is how the clear above sets alpha to 1 and leaves the
    // colours alone. The mask must be opened again, or the next picture's clear would leave the
    // old colours standing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFlush();
}

void TChildForm::Vertex(PlanePoint p) const { Vertex(p.h, p.v); }

// A height of zero takes the two-coordinate call, which OpenGL treats as z = 0, so both branches
// place points by the same rule.
void TChildForm::Vertex(float h, float v) const
{
    if (drawZ_ == 0.0F)
        glVertex2f(h, v);
    else
        glVertex3f(h, v, drawZ_);
}

// On an axis plane each grid position is drawn as a line across the full extent of the other axis.
// Horizontal positions 0, 5, 10 and vertical positions 0, 4 give two lines from h = 10 to h = 0
// and three from v = 4 to v = 0. On the inclined plane only its four-sided outline is drawn, and
// without a current plane nothing is.
void TChildForm::DrawGrid()
{
    const DisplaySettings& f = host_.Display();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(f.GridColor[0], f.GridColor[1], f.GridColor[2], f.GridColor[3]);
    glLineWidth(f.GridLineSize);
    // Gives null for a missing list and for an empty one alike, so that front and back below are
    // only called on lists that hold something.
    const auto lines = [this](int axis) -> const std::vector<float>* {
        const auto found = Grid->gridLines.find(static_cast<ViewPlaneType>(axis));
        return found == Grid->gridLines.end() || found->second.empty() ? nullptr : &found->second;
    };
    glBegin(GL_LINES);
    int hAxis = 0, vAxis = 0, normal = 0;
    if (planeview::PlaneAxes(PlaneType, hAxis, vAxis, normal)) {
        const std::vector<float>* hs = lines(hAxis);
        const std::vector<float>* vs = lines(vAxis);
        if (hs != nullptr && vs != nullptr) {
            for (float v : *vs) {
                glVertex2f(hs->back(), v);
                glVertex2f(hs->front(), v);
            }
            for (float h : *hs) {
                glVertex2f(h, vs->back());
                glVertex2f(h, vs->front());
            }
        }
    } else if (PlaneType == 4 && Grid->currentInclinedPlane != nullptr) {
        const auto& outline = Grid->currentInclinedPlane->outline;
        for (int k = 0; k < 4; ++k) {
            glVertex2f(outline[k][0], outline[k][1]);
            // The remainder joins the last corner, k = 3, back to corner 0.
            glVertex2f(outline[(k + 1) % 4][0], outline[(k + 1) % 4][1]);
        }
    }
    glEnd();
    glDisable(GL_BLEND);
}

void TChildForm::Print(BitmapFont* font, int alignment, const std::string& text)
{
    BitmapFontPutsAligned(font, alignment, text.c_str());
}

// Draws two axis arrows with their letters, the label of the plane and a small coloured square at
// the origin of the arrows. All positions go through ReferencePoint with the unzoomed window, so
// this must run before PaintScene applies the camera. Off the axis planes nothing is drawn.
void TChildForm::DrawCoordinateReference()
{
    if (!IsAxisPlane()) return;
    const DisplaySettings& f = host_.Display();
    const auto P = [this](float a, float b) { return planeview::ReferencePoint(Window, a, b); };
    glColor3f(f.RefWordColor[0], f.RefWordColor[1], f.RefWordColor[2]);
    glLineWidth(f.GridLineSize);
    glBegin(GL_LINES);
    Vertex(P(30, 30));
    Vertex(P(30, 130));
    Vertex(P(30, 30));
    Vertex(P(130, 30));
    glEnd();
    glBegin(GL_TRIANGLES);
    Vertex(P(30, 130));
    Vertex(P(35, 120));
    Vertex(P(25, 120));
    Vertex(P(130, 30));
    Vertex(P(120, 35));
    Vertex(P(120, 25));
    glEnd();
    PlaneLabel = planeview::PlaneLabel(PlaneType, Elements->GetViewPlaneCoordinate());
    const auto letter = [&](const char* text, float a, float b) {
        const PlanePoint p = P(a, b);
        glRasterPos2f(p.h, p.v);
        Print(AxisFont, 0, text);
    };
    if (PlaneType == 0) {
        letter("Y", 30, 140);
        letter("Z", 140, 25);
    } else if (PlaneType == 1) {
        letter("Z", 30, 150);
        letter("X", 150, 35);
    } else {
        letter("Y", 30, 140);
        letter("X", 140, 25);
    }
    const PlanePoint labelAt = P(50, 50);
    glRasterPos2f(labelAt.h, labelAt.v);
    Print(AxisFont, 1, PlaneLabel);

    // Yellow serves plane type 2; the two lines below replace it with magenta for type 0 and cyan
    // for type 1.
    std::array<float, 4> colour{1, 1, 0, 0.5F};
    if (PlaneType == 0) colour = {1, 0, 1, 0.5F};
    if (PlaneType == 1) colour = {0, 1, 1, 0.5F};
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    const PlanePoint square[4] = {P(30, 30), P(30, 50), P(50, 50), P(50, 30)};
    // The strip has four points and so three sides; the fourth side lies on the horizontal axis
    // line drawn above.
    glBegin(GL_LINE_STRIP);
    for (const PlanePoint& p : square) Vertex(p);
    glEnd();
    glBegin(GL_POLYGON);
    for (const PlanePoint& p : square) Vertex(p);
    glEnd();
    glDisable(GL_BLEND);
}

// Fills the part of a selection box that shows in the current plane. The box holds a minimum and a
// maximum for each axis in turn, so axis 2 is found at indices 4 and 5. With option 0 the
// rectangle appears only if the plane's own coordinate lies within the box along the plane's
// normal; other options draw it whatever that coordinate is.
void TChildForm::DrawSelectionRange(const std::array<float, 6>& box, int option, const std::array<float, 4>& colour)
{
    int hAxis = 0, vAxis = 0, normal = 0;
    if (!planeview::PlaneAxes(PlaneType, hAxis, vAxis, normal)) return;
    if (option == 0 &&
        !planeview::IsPlaneWithin(box[2 * normal], box[2 * normal + 1], Elements->GetViewPlaneCoordinate()))
        return;
    const float hMin = box[2 * hAxis], hMax = box[2 * hAxis + 1];
    const float vMin = box[2 * vAxis], vMax = box[2 * vAxis + 1];
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(colour[0], colour[1], colour[2], colour[3]);
    glBegin(GL_POLYGON);
    glVertex2f(hMin, vMin);
    glVertex2f(hMin, vMax);
    glVertex2f(hMax, vMax);
    glVertex2f(hMax, vMin);
    glEnd();
    glDisable(GL_BLEND);
}

void TChildForm::DrawElementSelectionRange()
{
    DrawSelectionRange(Grid->elementSelectionRange, host_.ViewSelection().ElementSelectOption,
                       {0.25F, 0.1F, 0.3F, 0.5F});
}

void TChildForm::DrawNodeSelectionRange()
{
    DrawSelectionRange(Grid->nodeSelectionRange, host_.ViewSelection().NodeSelectOption, {0.05F, 0.51F, 0.7F, 0.5F});
}

// Draws one point over another: with a node point size of 2, a point of 10 and then one of 6 in
// two thirds of the colour. The larger must come first, because with the depth test off it would
// otherwise cover the smaller.
void TChildForm::DrawSnapMarker()
{
    const DisplaySettings& f = host_.Display();
    glPointSize(5 * f.NodePointSize);
    glColor3f(f.SnapColor[0], f.SnapColor[1], f.SnapColor[2]);
    glBegin(GL_POINTS);
    Vertex(CursorPoint);
    glEnd();
    glPointSize(3 * f.NodePointSize);
    glColor3f(f.SnapColor[0] * 2 / 3, f.SnapColor[1] * 2 / 3, f.SnapColor[2] * 2 / 3);
    glBegin(GL_POINTS);
    Vertex(CursorPoint);
    glEnd();
}

void TChildForm::DrawRubberLine(float width)
{
    const DisplaySettings& f = host_.Display();
    glColor3f(f.LineColor[0], f.LineColor[1], f.LineColor[2]);
    glLineWidth(width);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(LineStipple[0], static_cast<GLushort>(LineStipple[1]));
    glBegin(GL_LINES);
    Vertex(PressPoint);
    Vertex(CursorPoint);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

// Outlines the band from two opposite corners. A press at (1, 1) and a cursor at (4, 3) give (1,
// 1), (4, 1), (4, 3), (1, 3) and (1, 1) again, which closes the strip.
void TChildForm::DrawRubberBand()
{
    const DisplaySettings& f = host_.Display();
    glColor3f(f.LineColor[0], f.LineColor[1], f.LineColor[2]);
    glLineWidth(1);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(BandStipple[0], static_cast<GLushort>(BandStipple[1]));
    glBegin(GL_LINE_STRIP);
    glVertex2f(PressPoint.h, PressPoint.v);
    glVertex2f(CursorPoint.h, PressPoint.v);
    glVertex2f(CursorPoint.h, CursorPoint.v);
    glVertex2f(PressPoint.h, CursorPoint.v);
    glVertex2f(PressPoint.h, PressPoint.v);
    glEnd();
    glDisable(GL_LINE_STIPPLE);
}

// ---- Mouse ----

void TChildForm::SnapPoint(PlanePoint& p) const
{
    if (host_.SnapToGrid()) Grid->SnapToGrid(static_cast<ViewPlaneType>(PlaneType), p.h, p.v);
    // The node snap starts from the point the grid snap may have moved, so when both apply the
    // node has the last word.
    if (host_.SnapToNodes()) Nodes->SnapToNode(p.h, p.v);
}

void TChildForm::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    FormMouseDown(event->button(), static_cast<int>(at.x()), static_cast<int>(at.y()));
}

void TChildForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    FormMouseMove(static_cast<int>(at.x()), static_cast<int>(at.y()));
}

void TChildForm::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    FormMouseUp(event->button(), static_cast<int>(at.x()), static_cast<int>(at.y()));
}

void TChildForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click: the data windows, then an ordinary press.
    if (event->button() == Qt::LeftButton) FormDblClick();
    // Qt sends the double click in place of the second press. Without this call that press would
    // go unrecorded, and the release after it would find no button down.
    mousePressEvent(event);
}

void TChildForm::wheelEvent(QWheelEvent* event)
{
    // A purely sideways scroll has a vertical delta of 0 and changes nothing.
    const int delta = event->angleDelta().y();
    if (delta > 0) FormMouseWheelUp();
    if (delta < 0) FormMouseWheelDown();
    event->accept();
}

void TChildForm::keyPressEvent(QKeyEvent* event) { FormKeyDown(event->key()); }

// Starts a gesture with the left button. The pixel is kept for the rubber band pick and the plane
// point for drawing and adding. The host's button flag set here is what FormMouseUp requires and
// what makes PaintScene draw the rubber shapes.
void TChildForm::FormMouseDown(Qt::MouseButton button, int X, int Y)
{
    if (button != Qt::LeftButton) return;
    if (X < 0 || X > width() || Y < 0 || Y > height()) return;
    PressPixel = {X, Y};
    host_.SetMouseButtonDown(true);
    PressPoint = PixelToPlane(X, Y);
    const ToolMode mode = host_.Mode();
    if (IsAddMode(mode) && mode != ToolMode::AddPanel) SnapPoint(PressPoint);
    // Taken after the snap, so the point in space matches the snapped press point.
    if (PlaneType == 4) InclinedPoint(PressPoint, InclinedStart);
}

// Follows the cursor, with or without a button held. Add modes repaint on each move so that the
// snap marker keeps up, while the rubber band needs a repaint only during a drag.
void TChildForm::FormMouseMove(int X, int Y)
{
    if (X < 0 || X > width() || Y < 0 || Y > height()) return;
    CursorPoint = PixelToPlane(X, Y);
    const ToolMode mode = host_.Mode();
    if (IsAddMode(mode) || (mode == ToolMode::RubberBand && host_.MouseButtonIsDown())) FormPaint();
    // Built after the repaint, because PaintScene may have snapped CursorPoint; the status text
    // then shows the snapped position.
    PositionText = planeview::PositionText(CursorPoint.h, CursorPoint.v);
    host_.SetStatusPanelText(1, QString::fromUtf8("Position (X,Y):") + QString::fromStdString(PositionText));
}

// Ends the gesture FormMouseDown began, according to the tool mode. A release outside the widget
// does none of the mode's work: it only lowers the button flag and repaints.
void TChildForm::FormMouseUp(Qt::MouseButton button, int X, int Y)
{
    if (!host_.MouseButtonIsDown()) return;
    const ToolMode mode = host_.Mode();
    if (X >= 0 && X <= width() && Y >= 0 && Y <= height()) {
        // Releasing another button during a left drag returns with the flag still up, so the drag
        // goes on.
        if (button != Qt::LeftButton) return;
        if (mode == ToolMode::Select) {
            PickPoint(X, Y);
            MergePointPick();
        } else if (mode == ToolMode::RubberBand) {
            // The pixels are whole numbers, so a move of one pixel in either direction already
            // counts as a drag. A click without a move leaves the selection as it was.
            if (std::abs(PressPixel[0] - X) >= 0.01 || std::abs(PressPixel[1] - Y) >= 0.01) {
                // The direction of the drag chooses the rule. Pressing at x = 100 and releasing at
                // 300 takes only what lies wholly inside the band; releasing at 40, or at 100
                // again, takes whatever the band touches.
                if (PressPixel[0] < X)
                    PickWindow(PressPixel[0], PressPixel[1], X, Y);
                else
                    PickRectangle(PressPixel[0], PressPixel[1], X, Y);
                MergeRubberBandPick();
            }
        } else {
            ReleasePoint = PixelToPlane(X, Y);
            // Lowered before any command runs, so that a repaint caused by the command no longer
            // shows the rubber line.
            host_.SetMouseButtonDown(false);
            if (IsAddMode(mode)) {
                // Asking the grid store for a plane coordinate forgets its current inclined
                // plane, so it is asked on an axis plane only.
                if (IsAxisPlane()) PlaneCoordinate = Elements->GetViewPlaneCoordinate();
                SnapPoint(ReleasePoint);
                // Comes after SnapPoint for the same reason as in FormMouseDown: the end in space
                // must belong to the snapped point.
                if (PlaneType == 4) InclinedPoint(ReleasePoint, InclinedEnd);
                if (mode == ToolMode::AddNode) {
                    AddNode();
                } else if (mode == ToolMode::AddPanel || mode == ToolMode::AddAREA) {
                    Selection& selection = host_.ViewSelection();
                    // The nodes found around the release point replace the selection; they are not
                    // added to it, and the host then builds on these nodes alone.
                    selection.ClearSelection();
                    selection.PickedNodes = Nodes->FindSurroundingNodes(ReleasePoint.h, ReleasePoint.v);
                    selection.CopyPickedToSelection();
                    if (mode == ToolMode::AddPanel)
                        host_.AddPanelOnPickedNodes();
                    else
                        host_.AddAREAOnPickedNodes();
                } else {
                    AddLineElement();
                }
            } else if (mode == ToolMode::Translate) {
                planeview::PanByDrag(Pan, PressPoint, ReleasePoint);
            }
            host_.EnableSaveButton();
        }
    }
    host_.SetMouseButtonDown(false);
    host_.RepaintViews();
}

void TChildForm::FormDblClick()
{
    // The first click's release has already merged its pick into the selection, so the windows
    // opened here include what that click changed. Each kind with something selected gets its own
    // request.
    if (host_.Mode() != ToolMode::Select) return;
    using Window = ViewHost::DataWindow;
    const Selection& selection = host_.ViewSelection();
    if (!selection.SelectedNodes.empty()) host_.OpenDataWindows(Window::Node);
    if (!selection.SelectedLineElements.empty()) host_.OpenDataWindows(Window::LineElement);
    if (!selection.SelectedPanelElements.empty()) host_.OpenDataWindows(Window::Panel);
    if (!selection.SelectedJointElements.empty()) host_.OpenDataWindows(Window::Joint);
}

// Stores the result in NewNodePoint. Off the axis planes the member keeps its old value, so a
// caller must test the plane first, as AddNode does.
void TChildForm::PlaneToSpace(PlanePoint p)
{
    if (!IsAxisPlane()) return;
    NewNodePoint = planeview::PlaneToSpace(PlaneType, Elements->GetViewPlaneCoordinate(), p);
}

void TChildForm::InclinedPoint(PlanePoint p, std::array<float, 3>& point) const
{
    // The point of the current inclined plane at in-plane coordinates (h, v); without a current
    // plane the point stays as it was.
    if (Grid->currentInclinedPlane != nullptr) point = planeview::InclinedPlaneToSpace(*Grid->currentInclinedPlane, p);
}

// Runs a command and hands it to the history, which owns it from then on. LastCommand is a plain
// pointer taken before the move; it does not keep the command alive and holds only as long as the
// history keeps that command.
void TChildForm::PushCommand(std::unique_ptr<AbsCommand> command)
{
    LastCommand = command.get();
    command->Execute();
    History->Push(std::move(command));
    host_.UpdateUndoRedoButtons();
    host_.EnableSaveButton();
}

// Places the node at the point of the press, not of the release, so dragging before letting go
// does not move it. On the inclined plane it relies on InclinedStart, which FormMouseDown filled;
// without a current inclined plane no command is made.
void TChildForm::AddNode()
{
    if (IsAxisPlane()) {
        PlaneToSpace(PressPoint);
        PushCommand(std::make_unique<AddNodeCommand>(NewNodePoint[0], NewNodePoint[1], NewNodePoint[2]));
    } else if (PlaneType == 4 && Grid->currentInclinedPlane != nullptr) {
        // The press point on the inclined plane, as on an axis plane.
        PushCommand(std::make_unique<AddNodeCommand>(InclinedStart[0], InclinedStart[1], InclinedStart[2]));
    }
}

// Builds the command for the current add mode from the press and release points, and pushes it if
// one was made. An element shorter than the minimum length is dropped without a message, while one
// of exactly that length is kept. A drag from (0, 0) to (3, 4) has length 5.
void TChildForm::AddLineElement()
{
    const double minLength = host_.State().minElementLength;
    const ToolMode mode = host_.Mode();
    const double planeLength = std::hypot(static_cast<double>(ReleasePoint.h) - PressPoint.h,
                                          static_cast<double>(ReleasePoint.v) - PressPoint.v);
    std::unique_ptr<AbsCommand> command;
    if (mode == ToolMode::AddBeamColumn) {
        if (PlaneType == 4) {
            if (Grid->currentInclinedPlane == nullptr) return;
            // On the inclined plane the length is measured between the two points in space that
            // the command will use.
            const double length = std::sqrt(std::pow(InclinedEnd[0] - InclinedStart[0], 2.0) +
                                            std::pow(InclinedEnd[1] - InclinedStart[1], 2.0) +
                                            std::pow(InclinedEnd[2] - InclinedStart[2], 2.0));
            if (length < minLength) return;
            command = std::make_unique<OnlyAddBeamCloumnCommand>(PlaneType, InclinedStart[0], InclinedStart[1],
                                                                 InclinedStart[2], InclinedEnd[0], InclinedEnd[1],
                                                                 InclinedEnd[2]);
        } else {
            if (planeLength < minLength) return;
            // PlaneCoordinate was read by FormMouseUp just before this call; it supplies the
            // coordinate that the four in-plane values lack.
            command = std::make_unique<OnlyAddBeamCloumnCommand>(PlaneType, PressPoint.h, PressPoint.v, ReleasePoint.h,
                                                                 ReleasePoint.v, PlaneCoordinate);
        }
    } else if (mode == ToolMode::AddTruss || mode == ToolMode::AddDamper) {
        // The truss and damper commands take points of an axis plane only; on an inclined plane
        // they would place the element nowhere, so nothing is made there.
        if (!IsAxisPlane() || planeLength < minLength) return;
        if (mode == ToolMode::AddTruss)
            command = std::make_unique<AddTrussCommand>(PlaneType, PressPoint.h, PressPoint.v, ReleasePoint.h,
                                                        ReleasePoint.v, PlaneCoordinate);
        else
            command = std::make_unique<AddDamperCommand>(PlaneType, PressPoint.h, PressPoint.v, ReleasePoint.h,
                                                         ReleasePoint.v, PlaneCoordinate);
    }
    // A mode that matches none of the branches leaves the pointer empty and changes nothing.
    if (command) PushCommand(std::move(command));
}

// ---- Picking ----

void TChildForm::NextPickName(int map, const std::string& name)
{
    // The counter rises first, so each object gets a number of its own: after 7, the next object
    // is stored and loaded under 8. The map index tells its kind, and the number in a hit record
    // leads back to its name. OpenGL ignores glLoadName outside selection mode, so the same
    // drawing code can serve painting and picking. The call must stay outside glBegin and glEnd.
    ++PickCounter;
    PickNames[map][PickCounter] = name;
    glLoadName(static_cast<GLuint>(PickCounter));
}

void TChildForm::LoadNoObjectName()
{
    // A name that no map holds: what is drawn after the last object hits nothing selectable.
    glLoadName(static_cast<GLuint>(PickCounter + 1));
}

// Draws the model once in selection mode, restricted to the region, and leaves the hit count in
// lastHitCount_. Window, zoom and pan are applied as in PaintScene, so that what is hit is what is
// seen. The context must be current and the viewport set, since the region is measured against it.
void TChildForm::RunSelectionPass(const planeview::PickRegion& region)
{
    // OpenGL requires the buffer to be given before selection mode is entered.
    glSelectBuffer(static_cast<GLsizei>(selectBuffer_.size()), selectBuffer_.data());
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glRenderMode(GL_SELECT);
    glLoadIdentity();
    // Multiplied in before glOrtho, so that it narrows the finished projection to the region; the
    // other order would pick from the wrong place.
    gluPickMatrix(region.centreX, region.centreY, region.width, region.height, viewport);
    PlaneType = Elements->GetViewPlaneType();
    Window = planeview::FitViewWindow(*Grid, PlaneType, width(), height());
    glOrtho(Window.left, Window.right, Window.bottom, Window.top, 0, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    glInitNames();
    // glLoadName replaces the top of the name stack and is an error on an empty one, so one entry
    // has to be pushed first.
    glPushName(0);
    glScalef(Zoom[0], Zoom[1], Zoom[2]);
    glTranslatef(Pan[0], Pan[1], Pan[2]);
    DrawModel();
    glPopMatrix();
    // Leaving selection mode returns the number of hit records, or a negative number if the buffer
    // was too small.
    const GLint hits = glRenderMode(GL_RENDER);
    lastHitCount_ = hits;
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void TChildForm::SelectionPass(const planeview::PickRegion& region)
{
    if (!renderContextReady_) {
        // Without a context nothing can be drawn, so the pick is reported as one with zero hits.
        PickNames.KeepHitNames(0, nullptr, 0);
        return;
    }
    makeCurrent();
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    // The buffer holds a record for every name the picture can load; when the model grew since
    // the last picture, the pass that overflowed counted the names and runs once more.
    selectBuffer_.assign(planeview::PickBufferWords(PickCounter), 0);
    RunSelectionPass(region);
    if (lastHitCount_ < 0) {
        selectBuffer_.assign(planeview::PickBufferWords(PickCounter), 0);
        RunSelectionPass(region);
    }
    // Read before the next pass, which fills the same buffer again.
    PickNames.KeepHitNames(lastHitCount_, selectBuffer_.data(), selectBuffer_.size());
    doneCurrent();
}

void TChildForm::PickPoint(int X, int Y)
{
    const qreal ratio = devicePixelRatioF();
    const double pickSize = host_.State().pickSize;
    // Mouse pixels are logical and the viewport is in device pixels, so the height is passed
    // already scaled, with the ratio beside it for the rest.
    SelectionPass(planeview::PointPickRegion(X, Y, pickSize, static_cast<int>(height() * ratio), ratio));
}

void TChildForm::PickRectangle(int x1, int y1, int x2, int y2)
{
    const qreal ratio = devicePixelRatioF();
    SelectionPass(planeview::RectanglePickRegion(x1, y1, x2, y2, static_cast<int>(height() * ratio), ratio));
}

// Picks what lies wholly inside the band: everything the band touches, less everything that also
// touches one of four strips around it. In a view of 800 x 600 with a band from (100, 100) to
// (300, 200), the right strip runs from x = 300 to 800, so an element crossing x = 300 is hit by
// both and drops out.
void TChildForm::PickWindow(int x1, int y1, int x2, int y2)
{
    // Only x is swapped, as top and bottom are sorted on their own; the side strips need x1 as the
    // left edge.
    if (x2 < x1) std::swap(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    const int w = width();
    const int h = height();
    WindowPicking = true;
    PickRectangle(x1, y1, x2, y2);
    // The strips are picked into the same maps, so the band's hits must be saved first.
    PickNames.SaveWindowHits();
    // Each strip around the band takes away what reaches outside it. A strip of no size (the band
    // touching the window's edge) has nothing outside the band to take away.
    const auto strip = [this](int a1, int b1, int a2, int b2) {
        if (a2 - a1 <= 0 || b2 - b1 <= 0) {
            // The maps still hold the survivors of the step before. Left there, they would be
            // taken for hits of this strip and subtracted.
            for (int i = 0; i < 10; ++i) PickNames[i].clear();
        } else {
            PickRectangle(a1, b1, a2, b2);
        }
        PickNames.SubtractStripHits();
    };
    strip(0, 0, w, top);
    // What survived one strip becomes the base for the next. After the last strip no save is
    // needed, because MergeRubberBandPick reads the result from PickNames itself.
    PickNames.SaveWindowHits();
    strip(0, bottom, w, h);
    PickNames.SaveWindowHits();
    strip(0, 0, x1, h);
    PickNames.SaveWindowHits();
    strip(x2, 0, w, h);
    WindowPicking = false;
}

// Merges a click into the selection by toggling. The old selection is moved into the sets first,
// because the lists are then overwritten with the new pick; the sets are combined with that pick
// and copied back. Changing this order would lose the earlier selection.
void TChildForm::MergePointPick()
{
    Selection& f = host_.ViewSelection();
    f.SelectionToSets();
    f.SelectedLineElements = Elements->CollectLineElements(PickNames[planeview::PickNameMaps::LineElements]);
    f.SelectedPanelElements = Elements->CollectPanelElements(PickNames[planeview::PickNameMaps::Panels]);
    f.SelectedJointElements = Elements->CollectJointElements(PickNames[planeview::PickNameMaps::Joints]);
    f.SelectedAREAs = Elements->CollectAreas(PickNames[planeview::PickNameMaps::Areas]);
    f.SelectedNodes = Nodes->CollectNodes(PickNames[planeview::PickNameMaps::Nodes]);
    f.ToggleSelectionInSets();
    f.SetsToSelection();
    host_.ShowSelectionCount();
}

// Follows the same steps as MergePointPick but adds the pick instead of toggling it, so objects
// already selected stay selected when a band covers them again.
void TChildForm::MergeRubberBandPick()
{
    Selection& f = host_.ViewSelection();
    f.SelectionToSets();
    f.SelectedLineElements = Elements->CollectLineElements(PickNames[planeview::PickNameMaps::LineElements]);
    f.SelectedPanelElements = Elements->CollectPanelElements(PickNames[planeview::PickNameMaps::Panels]);
    f.SelectedJointElements = Elements->CollectJointElements(PickNames[planeview::PickNameMaps::Joints]);
    f.SelectedAREAs = Elements->CollectAreas(PickNames[planeview::PickNameMaps::Areas]);
    f.SelectedNodes = Nodes->CollectNodes(PickNames[planeview::PickNameMaps::Nodes]);
    f.AddSelectionToSets();
    f.SetsToSelection();
    host_.ShowSelectionCount();
}
