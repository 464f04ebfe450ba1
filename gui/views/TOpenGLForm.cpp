/*
 * Shows the model in a Qt window whose child GL surface calls back for context setup and painting,
 * while mouse and key events become camera steps or picks according to the host's tool mode. Input
 * handlers change a copy of the camera, write it back and ask for a frame through FormPaint; the
 * surface later calls PaintFrame, which sets projection and light, applies the camera and draws
 * the scene. A press records the point that later moves and the release measure from, while the
 * button state lives in the host. One failure flag, set when the context is unusable, stops
 * painting and font creation.
 */
#include "views/TOpenGLForm.h"

#include "base/PlatformUi.h"
#include "model/ConstraintDB.h"
#include "model/DisplaySettings.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "views/GLSetup.h"
#include "views/ViewHost.h"
#include "widgets/GLFont.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QTimer>
#include <QWheelEvent>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

// ---- Surface ------------------------------------------------------------------------------------

View3DSurface::View3DSurface(TOpenGLForm* view) : QOpenGLWidget(view), view_(view)
{
    // The view handles the mouse; the surface only draws.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Keyboard focus has to stay on the view, whose keyPressEvent turns keys into camera steps.
    setFocusPolicy(Qt::NoFocus);
}

void View3DSurface::initializeGL() { view_->InitializeContext(); }

void View3DSurface::paintGL() { view_->PaintFrame(); }

// ---- Window -------------------------------------------------------------------------------------

TOpenGLForm::TOpenGLForm(ViewHost& host, QWidget* parent)
    : QWidget(parent), host_(host), hostLifetime_(host.Lifetime()), grid_(GridDB::Instance()),
      elements_(ElementDB::Instance()), nodes_(NodeDB::Instance()), constraints_(ConstraintDB::Instance())
{
    setWindowTitle("3D Perspective View");
    resize(662, 574);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(false);
    RestoreFullSize(grid_->scale);
    if (OpenGLAvailable()) {
        surface_ = new View3DSurface(this);
        surface_->setGeometry(rect());
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { host_.ShowViewMenu(mapToGlobal(at)); });
}

TOpenGLForm::~TOpenGLForm()
{
    // The host must never keep a pointer to a view that is gone. A host that is itself gone (the
    // view deleted with the main window's children) is left alone.
    if (!hostLifetime_.expired()) host_.ViewGone(this);
    // The surface is a child widget, so it still exists here and is deleted after this body. Fonts
    // and lists belong to its context, which must be current to free them; a view that never got a
    // context has none to free.
    if (surface_ != nullptr && surface_->context() != nullptr) {
        surface_->makeCurrent();
        for (BitmapFont* font : {labelFont_, axisFont_, nodeTagFont_, elementTagFont_}) BitmapFontDelete(font);
        // A member entry owns two consecutive list names, the node entry below only one; 0 means
        // none was generated.
        for (const Retained* r : {&members_[0], &members_[1], &members_[2]})
            if (r->list != 0) glDeleteLists(r->list, 2);
        if (nodePoints_.list != 0) glDeleteLists(nodePoints_.list, 1);
        surface_->doneCurrent();
    }
    labelFont_ = axisFont_ = nodeTagFont_ = elementTagFont_ = nullptr;
}

// Also false before the first show, since Qt makes the context only then.
bool TOpenGLForm::HasContext() const { return surface_ != nullptr && !contextFailed_ && surface_->isValid(); }

Camera3D TOpenGLForm::Camera() const
{
    Camera3D camera;
    camera.rotation = Rotation;
    camera.scale = Zoom;
    camera.pan = Pan;
    return camera;
}

// Stores the camera without asking for a frame; the input steps call FormPaint themselves.
void TOpenGLForm::SetCamera(const Camera3D& camera)
{
    Rotation = camera.rotation;
    Zoom = camera.scale;
    Pan = camera.pan;
}

void TOpenGLForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (surface_ != nullptr) surface_->setGeometry(rect());
    // The check waits until control is back in the event loop, because it may open a message box.
    // Tying the timer to this view drops the call if the view is deleted first.
    QTimer::singleShot(0, this, [this] { CheckContext(); });
}

void TOpenGLForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (surface_ != nullptr) surface_->setGeometry(rect());
}

namespace {

// The pixel format the drawing needs: 24 depth bits and OpenGL 2.1 or later with the fixed
// pipeline (no core profile, no OpenGL ES).
bool FormatUsable(const QSurfaceFormat& format)
{
    // 2.1 and a 3.0 compatibility context pass; 2.0 and a 3.3 core profile do not.
    const bool fixedPipeline =
        format.profile() != QSurfaceFormat::CoreProfile && format.renderableType() != QSurfaceFormat::OpenGLES &&
        (format.majorVersion() > 2 || (format.majorVersion() == 2 && format.minorVersion() >= 1));
    return fixedPipeline && format.depthBufferSize() >= 24;
}

}  // namespace

// A context that cannot be made: the view says so once and draws nothing from then on. A made
// context without the pixel format the drawing needs counts as a format that could not be chosen.
void TOpenGLForm::CheckContext()
{
    // A hidden surface leaves contextChecked_ false, so the next show tries again; once set, the
    // flag keeps the message from appearing twice.
    if (surface_ == nullptr || contextChecked_ || !surface_->isVisible()) return;
    if (!surface_->isValid()) surface_->grabFramebuffer();  // makes the context if it can
    contextChecked_ = true;
    const QOpenGLContext* context = surface_->context();
    if (context == nullptr || !context->isValid() || !surface_->isValid()) {
        contextFailed_ = true;
        PlatformUi::Current().ShowMessage(kFormatNotSet);
    } else if (!FormatUsable(context->format())) {
        // InitializeContext may already have set this flag while the context was being made, but
        // only this branch tells the user.
        contextFailed_ = true;
        PlatformUi::Current().ShowMessage(kFormatNotChosen);
    }
}

void TOpenGLForm::InitializeContext()
{
    // Nothing is drawn in a context without the fixed pipeline (CheckContext says so).
    if (!FormatUsable(surface_->context()->format())) {
        contextFailed_ = true;
        return;
    }
    glEnable(GL_POINT_SMOOTH);
    // Qt can call this again with a new context, for instance after the widget moves to another
    // top-level window, and display lists made in an earlier context cannot be relied on there.
    ReleaseRetained();
    labelFont_ = BitmapFontCreate(surface_, "Arial", 12, 0, 1);
    axisFont_ = BitmapFontCreate(surface_, "Arial", 18, 0, 1);
    CreateNodeTagFont(host_.Display().NodeInfoTagSize);
    CreateElementTagFont(host_.Display().ElementInfoTagSize);
}

void TOpenGLForm::CreateNodeTagFont(int height)
{
    // Before the context exists the height is dropped, not remembered: InitializeContext later
    // makes the font from the display settings.
    if (surface_ == nullptr || surface_->context() == nullptr || contextFailed_) return;
    // SetLabelFontHeights can arrive outside painting, when another context or none is current.
    surface_->makeCurrent();
    BitmapFontDelete(nodeTagFont_);
    nodeTagFont_ = BitmapFontCreate(surface_, "Arial", height, 0, 0);
}

void TOpenGLForm::CreateElementTagFont(int height)
{
    if (surface_ == nullptr || surface_->context() == nullptr || contextFailed_) return;
    surface_->makeCurrent();
    BitmapFontDelete(elementTagFont_);
    elementTagFont_ = BitmapFontCreate(surface_, "Arial", height, 0, 0);
}

void TOpenGLForm::SetLabelFontHeights(int nodeLabelHeight, int elementLabelHeight)
{
    CreateNodeTagFont(nodeLabelHeight);
    CreateElementTagFont(elementLabelHeight);
}

void TOpenGLForm::FormPaint()
{
    // One frame is drawn per composition of the window: a request here is merged with any other
    // made before the frame is drawn.
    if (surface_ == nullptr || contextFailed_) return;
    // A hidden surface draws no frame: nothing waits for one.
    if (surface_->isVisible()) framePending_ = true;
    // This only queues a paint; framePending_ falls back to false when PaintFrame runs.
    surface_->update();
}

// Camera transform and centring of the frame; the picking passes repeat it.
void TOpenGLForm::ApplyCamera()
{
    // Leaves two matrices pushed, so the caller must pop twice. OpenGL applies the last transform
    // to a vertex first: the model is centred, scaled, turned about z, y and x, panned, then moved
    // 1000 units away from the eye.
    glPushMatrix();
    glTranslatef(0, 0, -1000);
    glTranslatef(Pan[0], Pan[1], Pan[2]);
    glRotatef(Rotation[0], 1, 0, 0);
    glRotatef(Rotation[1], 0, 1, 0);
    glRotatef(Rotation[2], 0, 0, 1);
    glScalef(Zoom[0], Zoom[1], Zoom[2]);
    glPushMatrix();
    grid_->ComputeBoundingBox();
    // Dividing by 2.1 shifts by slightly less than half: an extent of 210 moves by 100, where the
    // exact middle would be 105.
    glTranslatef(-grid_->gridBoxExtent[0] / 2.1F, -grid_->gridBoxExtent[1] / 2.1F, 0);
}

void TOpenGLForm::PaintFrame()
{
    // Cleared before the failure test, so a view that cannot draw does not stay pending.
    framePending_ = false;
    if (contextFailed_) return;
    const auto& background = host_.Display().BackgroundColor;
    glClearColor(background[0], background[1], background[2], 1.0F);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLineWidth(2.0F);
    // Widget sizes are in logical units but the viewport is in pixels: 662 by 574 at ratio 1.5
    // gives 993 by 861. The minimum of 1 keeps the aspect ratio from dividing by zero.
    const qreal ratio = surface_->devicePixelRatioF();
    const int w = std::max(1, static_cast<int>(std::lround(surface_->width() * ratio)));
    const int h = std::max(1, static_cast<int>(std::lround(surface_->height() * ratio)));
    glViewport(0, 0, w, h);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // At the 1000-unit distance set by ApplyCamera, 30 degrees spans about 536 units of height.
    // Points nearer than 1 or farther than 2000 from the eye plane are clipped.
    gluPerspective(30.0, static_cast<double>(w) / static_cast<double>(h), 1.0, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    const GLfloat specular[] = {0.5F, 0.5F, 0.5F, 0.5F};
    const GLfloat light[] = {200.0F, 200.0F, -1000.0F, 0.0F};
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, 80.0F);
    // OpenGL transforms a light by the matrix current at this call. That is still the identity, so
    // the light stays fixed to the eye while the model turns; the last component 0 makes it
    // directional.
    glLightfv(GL_LIGHT0, GL_POSITION, light);
    glEnable(GL_LIGHT0);
    // The zoom scaling in ApplyCamera would otherwise change the length of the normals and so the
    // shading.
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glPopMatrix();
    glEnable(GL_DEPTH_TEST);

    ApplyCamera();
    DrawScene();
    // These two pops match the two pushes in ApplyCamera.
    glPopMatrix();
    glPopMatrix();
    glFlush();
}

bool TOpenGLForm::SaveSnapshot(const std::string& base)
{
    if (!HasContext()) return false;
    // The grab runs PaintFrame, so it also clears framePending_.
    const QImage picture = surface_->grabFramebuffer();  // a frame drawn now, not the screen
    if (picture.isNull()) return false;
    return picture.save(QString::fromStdString(base + "_3D" + ".jpg"), "JPG");
}

// ---- Input --------------------------------------------------------------------------------------

void TOpenGLForm::FormKeyDown(int qtKey)
{
    Camera3D camera = Camera();
    CameraKeyStep(camera, qtKey);
    SetCamera(camera);
    FormPaint();
}

void TOpenGLForm::FormMouseWheelUp()
{
    Camera3D camera = Camera();
    CameraWheelUp(camera);
    SetCamera(camera);
    FormPaint();
}

void TOpenGLForm::FormMouseWheelDown()
{
    Camera3D camera = Camera();
    // A refused step leaves the camera as it was, so no frame is needed.
    if (!CameraWheelDown(camera)) return;
    SetCamera(camera);
    FormPaint();
}

void TOpenGLForm::FormMouseDown(Qt::MouseButton button, double x, double y)
{
    // Only a left press within the view starts a drag; points on the border count as inside.
    if (button != Qt::LeftButton || x < 0 || x > width() || y < 0 || y > height()) return;
    pressPoint_ = {x, y};
    lastPoint_ = {x, y};
    host_.SetMouseButtonDown(true);
}

void TOpenGLForm::FormMouseMove(double x, double y)
{
    if (!host_.MouseButtonIsDown() || host_.Mode() != ToolMode::Rotate) return;
    Camera3D camera = Camera();
    CameraRotateStep(camera, static_cast<float>(lastPoint_[0]), static_cast<float>(lastPoint_[1]),
                     static_cast<float>(x), static_cast<float>(y));
    SetCamera(camera);
    FormPaint();
    // Moving the start point along makes each step cover only the latest movement: positions 100,
    // 104, 109 are passed as 100 to 104, then 104 to 109.
    lastPoint_ = {x, y};
}

void TOpenGLForm::FormMouseUp(Qt::MouseButton button, double x, double y)
{
    if (!host_.MouseButtonIsDown()) return;
    // Releasing any button outside the view cancels the action: nothing is picked or panned.
    if (x < 0 || x > width() || y < 0 || y > height()) {
        host_.SetMouseButtonDown(false);
        host_.RepaintViews();
        return;
    }
    // Another button released inside leaves the host's button state set, so the left drag goes on.
    if (button != Qt::LeftButton) return;
    const ToolMode mode = host_.Mode();
    if (mode == ToolMode::Select) {
        // The pick has to run first, as the toggle works on what it found.
        PickPoint(x, y);
        TogglePickedInSelection();
    } else if (mode == ToolMode::RubberBand) {
        // A press and release at the same point span no band, so the selection is left alone.
        if (std::fabs(pressPoint_[0] - x) < 0.01 && std::fabs(pressPoint_[1] - y) < 0.01) {
            host_.SetMouseButtonDown(false);
            host_.RepaintViews();
            return;
        }
        // Direction chooses the tool: from x 100 to 300 uses PickWindow, from 300 to 100
        // PickRectangle. A purely vertical drag, with equal x, also goes to PickRectangle.
        if (x > pressPoint_[0])
            PickWindow(pressPoint_[0], pressPoint_[1], x, y);
        else
            PickRectangle(pressPoint_[0], pressPoint_[1], x, y);
        AddPickedToSelection();
    } else {
        releasePoint_ = {x, y};
        host_.SetMouseButtonDown(false);
        if (mode == ToolMode::Translate) {
            Camera3D camera = Camera();
            // Unlike rotation, which follows each move, the pan is applied once on release, over
            // the whole way from the press point.
            CameraTranslate(camera, static_cast<float>(pressPoint_[0]), static_cast<float>(pressPoint_[1]),
                            static_cast<float>(x), static_cast<float>(y));
            SetCamera(camera);
            FormPaint();
        }
    }
    host_.SetMouseButtonDown(false);
    host_.RepaintViews();
}

void TOpenGLForm::keyPressEvent(QKeyEvent* event) { FormKeyDown(event->key()); }

void TOpenGLForm::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown(event->button(), event->position().x(), event->position().y());
}

void TOpenGLForm::mouseMoveEvent(QMouseEvent* event) { FormMouseMove(event->position().x(), event->position().y()); }

void TOpenGLForm::mouseReleaseEvent(QMouseEvent* event)
{
    FormMouseUp(event->button(), event->position().x(), event->position().y());
}

void TOpenGLForm::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 per wheel notch, so 240 gives two steps up and -120 one step down.
    const int steps = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(steps); ++i) steps > 0 ? FormMouseWheelUp() : FormMouseWheelDown();
    event->accept();
}

// ---- Closing ------------------------------------------------------------------------------------

bool TOpenGLForm::FormCloseQuery()
{
    // Animations stop even if the user then declines to close.
    host_.StopAnimations();
    if (host_.ViewsMayCloseFreely()) return true;
    if (!PlatformUi::Current().Confirm("Do you want to close the project?", "Please note!")) return false;
    // Set before CloseProject so that it already holds while the project closes, and taken back
    // below if the project stays open.
    host_.SetViewsMayClose(true);
    host_.CloseProject();
    // "Close All?" answered Cancel: the project stays open and the host still shows this view, so
    // the view stays too.
    if (host_.ShowsView(this)) {
        host_.SetViewsMayClose(false);
        return false;
    }
    return true;
}

void TOpenGLForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void RegisterView3D(ViewFactory& factory)
{
    // The view is made without a Qt parent, so whoever receives the pointer must parent or delete
    // it.
    factory.MakeView3D = [](ViewHost& host) -> View3DWindow* { return new TOpenGLForm(host); };
}
