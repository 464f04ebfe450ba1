/*
 * Turns the choices on a form into a SchoolBuildingInput and lets SchoolBuildingGenerator derive
 * everything else from it: the preview pictures, the grid lines and the column and beam segments.
 * Each edit runs ReadInputs, then Redraw, which fixes one shared scale and gives each of the three
 * panels a picture to keep and repaint from. OK reads the controls afresh, fills the segment
 * lists, and passes them to the context if there is one. Inputs is the shared state: it is
 * replaced only after a complete read, and the drawing and generating steps work from it.
 */
#include "dialogs/TInitializeSchoolBuildingForm.h"

#include "base/ExceptionWall.h"
#include "base/PlatformUi.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "model/GridDB.h"
#include "widgets/GLFont.h"
#include "widgets/GLPreviewPanel.h"
#include "widgets/RadioGroup.h"
#include "widgets/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include <GL/gl.h>

#include <stdexcept>

namespace {

using View = SchoolBuildingGenerator::View;

void Color(const SchoolToolDialog::Color3& c) { glColor3f(c[0], c[1], c[2]); }

void Vertex(float x, float y) { glVertex2f(x, y); }

// A line, then its two ends as 3-pixel points.
void MarkedLine(const SchoolPreviewLine& line, const SchoolToolDialog::Color3& lineColor,
                const SchoolToolDialog::Color3& nodeColor)
{
    // Uses whatever line width is current, so the caller sets it first. The end points are drawn
    // after the line so that they lie on top of it.
    Color(lineColor);
    glBegin(GL_LINES);
    Vertex(line.x0, line.y0);
    Vertex(line.x1, line.y1);
    glEnd();
    Color(nodeColor);
    // The point size has to be set before glBegin, because OpenGL rejects state changes such as
    // this one between glBegin and glEnd.
    glPointSize(3.0f);
    glBegin(GL_POINTS);
    Vertex(line.x0, line.y0);
    Vertex(line.x1, line.y1);
    glEnd();
}

// A stem straight down from the point and a bar across its lower end.
void SupportMark(const SchoolPreviewPoint& at, const SchoolToolDialog::Color3& color)
{
    // Subtracting moves the foot down only where y grows upwards, as in the elevation and side
    // projections. The top view flips y and does not use this mark.
    const float foot = at.y - SchoolBuildingGenerator::kSupportStem;
    const float bar = SchoolBuildingGenerator::kSupportHalfBar;
    // This width stays in force after the return, so a caller that goes on to draw thinner lines
    // must set its own again.
    glLineWidth(2.0f);
    Color(color);
    glBegin(GL_LINES);
    Vertex(at.x, at.y);
    Vertex(at.x, foot);
    Vertex(at.x - bar, foot);
    Vertex(at.x + bar, foot);
    glEnd();
}

}  // namespace

// ---- The preview panels ----------------------------------------------------------------------

// The OpenGL child that fills a panel, with the label font of the axes.
class TInitializeSchoolBuildingForm::PreviewPanel::GLArea : public GLPreviewPanel {
public:
    explicit GLArea(PreviewPanel& owner) : GLPreviewPanel(&owner, 16), owner_(owner) {}

protected:
    void paintGL() override;

private:
    void DrawTopView();
    void DrawFrameView();
    void DrawAxes(float worldWidth, float worldHeight);

    PreviewPanel& owner_;
};

// Repaints from what the panel stored in its last Draw call and computes no geometry itself. The
// visible world is the widget's size times the scale: 700 pixels at 10 cm per pixel show 7000 cm.
void TInitializeSchoolBuildingForm::PreviewPanel::GLArea::paintGL()
{
    const SchoolPreviewView& p = owner_.picture_;
    const Color3& background = owner_.colors_.background;
    const float worldWidth = static_cast<float>(width()) * owner_.scale_;
    const float worldHeight = static_cast<float>(height()) * owner_.scale_;

    glClearColor(background[0], background[1], background[2], 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // width() and height() count logical pixels while the viewport needs device pixels: at a ratio
    // of 1.5, a width of 200 becomes 300. The projection keeps to logical pixels, so the scale
    // means the same on every screen.
    const qreal ratio = devicePixelRatioF();
    glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    // Without the depth test, later drawing covers earlier drawing. The order of the calls below
    // therefore decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // The top view's y grows downwards, across the building from its front face.
    if (owner_.view_ == View::Top)
        glOrtho(0.0, worldWidth, worldHeight, 0.0, 0.0, 1000.0);
    else
        glOrtho(0.0, worldWidth, 0.0, worldHeight, 0.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Centres the picture: in a world 7000 wide, a picture 5000 wide moves right by 1000. A
    // picture larger than the world gets a negative shift and overhangs both edges equally. The
    // axes are drawn under the same shift, so their coordinates are relative to the picture too.
    glTranslatef((worldWidth - p.width) / 2.0f, (worldHeight - p.height) / 2.0f, 0.0f);

    if (owner_.view_ == View::Top)
        DrawTopView();
    else
        DrawFrameView();
    DrawAxes(worldWidth, worldHeight);
    glFlush();
}

// Beams with their nodes, then the column marks with theirs.
void TInitializeSchoolBuildingForm::PreviewPanel::GLArea::DrawTopView()
{
    const PreviewColors& c = owner_.colors_;
    glLineWidth(1.5f);
    for (const SchoolPreviewLine& beam : owner_.picture_.beams) MarkedLine(beam, c.beam, c.node);
    // These are half-sizes, taken on both sides of the mark's centre, so each rectangle measures
    // 2*dx by 2*dy.
    const float dx = SchoolBuildingGenerator::kColumnMarkHalfLength;
    const float dy = SchoolBuildingGenerator::kColumnMarkHalfWidth;
    for (const SchoolPreviewPoint& m : owner_.picture_.columnMarks) {
        // The colour is set again for each mark because the node point below changes it.
        Color(c.column);
        glRectf(m.x - dx, m.y - dy, m.x + dx, m.y + dy);
        Color(c.node);
        glPointSize(3.0f);
        glBegin(GL_POINTS);
        Vertex(m.x, m.y);
        glEnd();
    }
}

// Columns with their nodes and the supports of those on the ground, then the beams.
void TInitializeSchoolBuildingForm::PreviewPanel::GLArea::DrawFrameView()
{
    const PreviewColors& c = owner_.colors_;
    // Smoothing turns the square node points into round ones. It is switched off at the end
    // because OpenGL state outlives the function.
    glEnable(GL_POINT_SMOOTH);
    for (const SchoolPreviewLine& column : owner_.picture_.columns) {
        glLineWidth(1.5f);
        MarkedLine(column, c.column, c.node);
    }
    for (const SchoolPreviewPoint& support : owner_.picture_.supports) SupportMark(support, c.boundary);
    // SupportMark leaves the line width at 2, so the beams need theirs set again.
    glLineWidth(1.5f);
    for (const SchoolPreviewLine& beam : owner_.picture_.beams) MarkedLine(beam, c.beam, c.node);
    glDisable(GL_POINT_SMOOTH);
}

// Two arrows from a corner just outside the building and their labels, black on a light
// background, white on a dark one.
void TInitializeSchoolBuildingForm::PreviewPanel::GLArea::DrawAxes(float worldWidth, float worldHeight)
{
    const SchoolAxisMarker m = SchoolBuildingGenerator::AxisMarker(owner_.view_, worldWidth, worldHeight);
    const Color3& background = owner_.colors_.background;
    // All three channels must reach 0.5 for a background to count as light. Pure yellow (1, 1, 0)
    // fails on blue and so gets white ink.
    const bool light = background[0] >= 0.5f && background[1] >= 0.5f && background[2] >= 0.5f;
    const float ink = light ? 0.0f : 1.0f;
    const float a = m.origin;
    const float l = m.arm;
    glLineWidth(2.0f);
    glColor3f(ink, ink, ink);
    // Each pair of vertices is one separate stroke: a shaft, then two barbs running back from its
    // tip. With a = 20 and l = 100 the horizontal shaft runs from (20, 20) to (120, 20), and its
    // barbs end at (110, 30) and (110, 10).
    glBegin(GL_LINES);
    Vertex(a, a);
    Vertex(a + l, a);
    Vertex(a + l, a);
    Vertex(a + 0.9f * l, a + 0.1f * l);
    Vertex(a + l, a);
    Vertex(a + 0.9f * l, a - 0.1f * l);
    Vertex(a, a);
    Vertex(a, a + l);
    Vertex(a, a + l);
    Vertex(a + 0.1f * l, a + 0.9f * l);
    Vertex(a, a + l);
    Vertex(a - 0.1f * l, a + 0.9f * l);
    glEnd();
    // The side view shows the building's depth across the panel, so its horizontal axis is Z. The
    // top view shows that depth vertically, so there Z takes the place of Y.
    const char* xLabel = owner_.view_ == View::Side ? "Z" : "X";
    const char* yLabel = owner_.view_ == View::Top ? "Z" : "Y";
    // glRasterPos captures the current colour, so the ink has to be set before this call. The
    // position also passes through the matrices, which moves the label along with the centred
    // picture.
    glRasterPos2f(m.xLabel.x, m.xLabel.y);
    BitmapFontPrintf(LabelFont(), -1, "%s", xLabel);
    glRasterPos2f(m.yLabel.x, m.yLabel.y);
    BitmapFontPrintf(LabelFont(), 0, "%s", yLabel);
}

// Only records the code and the view. The OpenGL child is made later by SetUp, and until then Draw
// just stores what it is given.
TInitializeSchoolBuildingForm::PreviewPanel::PreviewPanel(char code, View view, QWidget* parent)
    : QWidget(parent), code_(code), view_(view)
{
}

TInitializeSchoolBuildingForm::PreviewPanel::~PreviewPanel() = default;

// Creates the drawing child at most once; a call after success returns true straight away. Only
// NoContext counts as failure: any other answer than Draws leaves area_ null and still returns
// true, so callers must not take true to mean that something will be drawn.
bool TInitializeSchoolBuildingForm::PreviewPanel::SetUp()
{
    if (area_ != nullptr) return true;
    const GLPreviewPanel::Host host = GLPreviewPanel::StartHost(code_);
    if (host == GLPreviewPanel::Host::Draws) area_ = new GLArea(*this);
    return host != GLPreviewPanel::Host::NoContext;
}

// Keeps copies because update() only schedules a repaint, which runs later from the event loop
// when the caller's picture may be gone. SetPreviewColors passes the panel's own picture back in,
// so the first assignment must tolerate assigning to itself.
void TInitializeSchoolBuildingForm::PreviewPanel::Draw(const SchoolPreviewView& picture, float scale,
                                                       const PreviewColors& colors)
{
    picture_ = picture;
    scale_ = scale;
    colors_ = colors;
    if (area_ != nullptr) area_->update();
}

bool TInitializeSchoolBuildingForm::PreviewPanel::HasContext() const { return area_ != nullptr; }

QImage TInitializeSchoolBuildingForm::PreviewPanel::Grab()
{
    return area_ != nullptr ? area_->grabFramebuffer() : QImage();
}

// ---- The window ------------------------------------------------------------------------------

namespace {

// A labelled edit: its caption above it.
QLineEdit* LabeledEdit(QWidget* parent, const char* caption, const char* text, int x, int y, int width)
{
    // The caption takes 16 pixels and the edit starts 17 below it. A y of 19 puts the edit at 36,
    // level with the combo boxes placed at 36 in the same group.
    auto* label = new QLabel(caption, parent);
    label->setGeometry(x, y, width + 40, 16);
    auto* edit = new QLineEdit(text, parent);
    edit->setGeometry(x, y + 17, width, 24);
    // FieldOf finds the caption through this link, so an edit without it would have no name in an
    // error message.
    label->setBuddy(edit);
    return edit;
}

QComboBox* ComboBox(QWidget* parent, const QStringList& items, int index, int x, int y, int width)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    combo->setCurrentIndex(index);
    combo->setGeometry(x, y, width, 24);
    return combo;
}

QStringList Numbered(int count, const char* word)
{
    QStringList items;
    // Item i sits at index i - 1: "1-Story" is index 0 and "3-Story" is index 2. ReadInputs adds
    // the 1 back.
    for (int i = 1; i <= count; ++i) items << QString("%1-%2").arg(i).arg(word);
    return items;
}

// The caption of a labelled edit (its buddy label's text).
QString FieldOf(const QLineEdit* edit)
{
    // Searches the labels under the edit's parent, so the edit must have a parent that also holds
    // its caption. Without a matching label the name comes back empty.
    for (const QLabel* label : edit->parentWidget()->findChildren<QLabel*>())
        if (label->buddy() == edit) return DialogText::FieldName(label);
    return {};
}

// A text that does not read as a number leaves here as an exception carrying the field's caption.
// RedrawPreviews swallows it, while OK lets it through.
float LengthOf(const QLineEdit* edit) { return static_cast<float>(DialogText::Number(edit, FieldOf(edit))); }

}  // namespace

// The delegated constructor builds the whole window first, so Context is still null during set-up
// and nothing there may depend on it.
TInitializeSchoolBuildingForm::TInitializeSchoolBuildingForm(DialogContext& context) : TInitializeSchoolBuildingForm()
{
    Context = &context;
}

TInitializeSchoolBuildingForm::TInitializeSchoolBuildingForm() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setWindowTitle("Gantro");
    // The member GridDB hides the class of the same name inside this form, hence the leading
    // colons.
    GridDB = ::GridDB::Instance();
    setFixedSize(985, 663);

    Type_RadioGroup =
        new RadioGroup("Type", {"Cantilever Corridor", "Unilateral Corridor", "Bilateral Corridor"}, 3, this);
    Type_RadioGroup->setGeometry(10, 4, 720, 50);
    // Selected before onClick is assigned, so the initial choice does not start a redraw of a
    // half-built window. The combo boxes and edits likewise get their first values before they are
    // connected.
    Type_RadioGroup->SetItemIndex(0);

    auto* top = new QGroupBox("Top View", this);
    top->setGeometry(10, 58, 720, 274);
    // The index is zero-based: 3 selects "4-Classroom", and the 1 for the spans selects "3-Span".
    Num_Class_ComboBox = ComboBox(top, Numbered(8, "Classroom"), 3, 10, 36, 120);
    Span_ComboBox = ComboBox(top, {"2-Span", "3-Span"}, 1, 140, 36, 90);
    L_Length_LabeledEdit = LabeledEdit(top, "Classroom Length", "1000", 250, 19, 120);
    T_Length_LabeledEdit = LabeledEdit(top, "Classroom Width", "750", 390, 19, 120);
    C_Length_LabeledEdit = LabeledEdit(top, "Corridor Width", "270", 530, 19, 120);
    PlaneViewPanel = new PreviewPanel('P', View::Top, top);
    PlaneViewPanel->setGeometry(10, 66, SchoolBuildingGenerator::kPlanPanelWidth,
                                SchoolBuildingGenerator::kPlanPanelHeight);
    // The fixed size keeps the width and height that Redraw passes to PreviewScale from changing
    // while the window is open.
    PlaneViewPanel->setFixedSize(SchoolBuildingGenerator::kPlanPanelWidth, SchoolBuildingGenerator::kPlanPanelHeight);

    auto* elevation = new QGroupBox("Elevation View", this);
    elevation->setGeometry(10, 336, 720, 322);
    Story_ComboBox = ComboBox(elevation, Numbered(6, "Story"), 2, 10, 36, 120);
    S_Height_LabeledEdit = LabeledEdit(elevation, "Story Height", "360", 250, 19, 120);
    BW_Height_LabeledEdit = LabeledEdit(elevation, "BW Height", "90", 390, 19, 120);
    ElevationPanel = new PreviewPanel('E', View::Elevation, elevation);
    ElevationPanel->setGeometry(10, 66, SchoolBuildingGenerator::kElevationPanelWidth,
                                SchoolBuildingGenerator::kElevationPanelHeight);
    ElevationPanel->setFixedSize(SchoolBuildingGenerator::kElevationPanelWidth,
                                 SchoolBuildingGenerator::kElevationPanelHeight);

    auto* side = new QGroupBox("Side View", this);
    side->setGeometry(740, 4, 236, 524);
    SideViewPanel = new PreviewPanel('S', View::Side, side);
    SideViewPanel->setGeometry(9, 24, SchoolBuildingGenerator::kSidePanelWidth,
                               SchoolBuildingGenerator::kSidePanelHeight);
    SideViewPanel->setFixedSize(SchoolBuildingGenerator::kSidePanelWidth, SchoolBuildingGenerator::kSidePanelHeight);

    Label1 = new QLabel("Unit: cm", this);
    Label1->setGeometry(750, 536, 220, 40);
    QFont large = Label1->font();
    large.setBold(true);
    large.setPointSize(16);
    Label1->setFont(large);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    Label1->setPalette(red);

    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->setGeometry(750, 600, 105, 40);
    BitBtn2 = new QPushButton("Cancel", this);
    BitBtn2->setGeometry(865, 600, 105, 40);

    // Builds a slot that runs a member function inside RunGuarded, so that an exception from a
    // handler does not go straight into Qt's signal code. The handler is captured by value because
    // this parameter is gone by the time a signal fires. The slot takes no arguments, so the new
    // index or text is dropped and the handlers read the controls instead.
    auto guarded = [this](void (TInitializeSchoolBuildingForm::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    // The radio group reports through a callback with an index rather than a Qt signal, so it is
    // wrapped by hand.
    Type_RadioGroup->onClick = [this](int) { RunGuarded([this] { Type_RadioGroupClick(); }); };
    connect(Num_Class_ComboBox, &QComboBox::currentIndexChanged, this,
            guarded(&TInitializeSchoolBuildingForm::Num_Class_ComboBoxChange));
    connect(Span_ComboBox, &QComboBox::currentIndexChanged, this,
            guarded(&TInitializeSchoolBuildingForm::Span_ComboBoxChange));
    connect(Story_ComboBox, &QComboBox::currentIndexChanged, this,
            guarded(&TInitializeSchoolBuildingForm::Story_ComboBoxChange));
    connect(L_Length_LabeledEdit, &QLineEdit::textChanged, this,
            guarded(&TInitializeSchoolBuildingForm::L_Length_LabeledEditChange));
    connect(T_Length_LabeledEdit, &QLineEdit::textChanged, this,
            guarded(&TInitializeSchoolBuildingForm::T_Length_LabeledEditChange));
    connect(C_Length_LabeledEdit, &QLineEdit::textChanged, this,
            guarded(&TInitializeSchoolBuildingForm::C_Length_LabeledEditChange));
    connect(S_Height_LabeledEdit, &QLineEdit::textChanged, this,
            guarded(&TInitializeSchoolBuildingForm::S_Height_LabeledEditChange));
    connect(BW_Height_LabeledEdit, &QLineEdit::textChanged, this,
            guarded(&TInitializeSchoolBuildingForm::BW_Height_LabeledEditChange));
    connect(BitBtn1, &QPushButton::clicked, this, guarded(&TInitializeSchoolBuildingForm::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(&TInitializeSchoolBuildingForm::BitBtn2Click));

    FormCreate();

    // Subtracting the window's own centre gives its top-left corner: on an available area of 1920
    // by 1040 at the origin, (959, 519) - (492, 331) = (467, 188). Without a primary screen the
    // window is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TInitializeSchoolBuildingForm::~TInitializeSchoolBuildingForm() = default;

// The previews' drawing, panel by panel; a panel that cannot draw stops the set-up of those after
// it (its message says which).
void TInitializeSchoolBuildingForm::FormCreate()
{
    // Panels after a failed one keep a null area_. Draw accepts that, so the rest of the form goes
    // on working.
    for (PreviewPanel* panel : {PlaneViewPanel, ElevationPanel, SideViewPanel})
        if (!panel->SetUp()) break;
}

// Recolours the pictures already held, at their own scales, without reading the controls, so a
// half-typed length does not get in the way. The previews draw no braces, so that colour is
// ignored.
void TInitializeSchoolBuildingForm::SetPreviewColors(const Color3& node, const Color3& beam, const Color3& column,
                                                     const Color3& /*brace*/, const Color3& background,
                                                     const Color3& boundary)
{
    // The values follow the member order of PreviewColors, background first, which differs from
    // the parameter order. Being all of one type, swapped entries would still compile.
    Colors = {background, node, beam, column, boundary};
    PlaneViewPanel->Draw(PlaneViewPanel->Picture(), PlaneViewPanel->DrawnScale(), Colors);
    ElevationPanel->Draw(ElevationPanel->Picture(), ElevationPanel->DrawnScale(), Colors);
    SideViewPanel->Draw(SideViewPanel->Picture(), SideViewPanel->DrawnScale(), Colors);
}

void TInitializeSchoolBuildingForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor computes no picture, so the first previews are made here, after the owner
    // has had the chance to set the colours.
    RunGuarded([this] { FormPaint(); });
}

// Every input handler leads to the same full redraw. No handler tracks its own field, because all
// inputs are read again each time.
void TInitializeSchoolBuildingForm::FormPaint() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::Type_RadioGroupClick() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::Num_Class_ComboBoxChange() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::Span_ComboBoxChange() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::Story_ComboBoxChange() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::L_Length_LabeledEditChange() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::T_Length_LabeledEditChange() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::C_Length_LabeledEditChange() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::S_Height_LabeledEditChange() { RedrawPreviews(); }
void TInitializeSchoolBuildingForm::BW_Height_LabeledEditChange() { RedrawPreviews(); }

// Fills a local value, so an exception from any length leaves Inputs as it was. The lengths are
// read in the order below, and the first bad one is the one reported.
SchoolBuildingInput TInitializeSchoolBuildingForm::ReadInputs() const
{
    SchoolBuildingInput in;
    in.type = Type_RadioGroup->ItemIndex();
    in.classrooms = Num_Class_ComboBox->currentIndex() + 1;
    // Passed on as the zero-based index, unlike the classroom and story counts: "2-Span" gives 0
    // and "3-Span" gives 1.
    in.spanIndex = Span_ComboBox->currentIndex();
    in.stories = Story_ComboBox->currentIndex() + 1;
    in.length = LengthOf(L_Length_LabeledEdit);
    in.width = LengthOf(T_Length_LabeledEdit);
    in.corridor = LengthOf(C_Length_LabeledEdit);
    in.storyHeight = LengthOf(S_Height_LabeledEdit);
    in.bwHeight = LengthOf(BW_Height_LabeledEdit);
    return in;
}

// A length that does not read leaves every preview as it was last drawn, without a message: the
// text may be on its way to a number. OK names it.
void TInitializeSchoolBuildingForm::RedrawPreviews()
{
    const WaitCursor hourglass;
    ColumnHalfLength = SchoolBuildingGenerator::kColumnMarkHalfLength;
    ColumnHalfWidth = SchoolBuildingGenerator::kColumnMarkHalfWidth;
    try {
        // The assignment happens only after every field has been read, so Inputs never mixes old
        // and new values. Exceptions of other types are not caught here and reach RunGuarded.
        Inputs = ReadInputs();
    } catch (const std::invalid_argument&) {
        return;
    }
    Redraw();
}

void TInitializeSchoolBuildingForm::Redraw()
{
    const SchoolBuildingGenerator generator(Inputs);
    BuildingLength = static_cast<float>(generator.BuildingLength());
    BuildingHeight = static_cast<float>(generator.BuildingHeight());
    BuildingDepth = static_cast<float>(generator.BuildingDepth());
    // One scale serves all three views, so a story is equally high in the elevation and the side
    // view. It must be set before the Draw calls below, which pass it on.
    Scale = static_cast<float>(
        generator.PreviewScale(PlaneViewPanel->width(), PlaneViewPanel->height(), ElevationPanel->height()));
    DrawPlanView();
    DrawElevationView();
    DrawSideView();
}

void TInitializeSchoolBuildingForm::DrawPlanView()
{
    // Each view builds its own generator from Inputs, so it can be redrawn alone, but it uses the
    // scale left by the last Redraw.
    PlaneViewPanel->Draw(SchoolBuildingGenerator(Inputs).TopView(), Scale, Colors);
}

void TInitializeSchoolBuildingForm::DrawElevationView()
{
    ElevationPanel->Draw(SchoolBuildingGenerator(Inputs).ElevationView(), Scale, Colors);
}

void TInitializeSchoolBuildingForm::DrawSideView()
{
    SideViewPanel->Draw(SchoolBuildingGenerator(Inputs).SideView(), Scale, Colors);
}

// ---- Generation ------------------------------------------------------------------------------

// Every input is read before anything changes: a length that does not read stops OK with its
// message, the grid, the units and the model as they were and the window open.
void TInitializeSchoolBuildingForm::BitBtn1Click()
{
    // An exception here skips all that follows, including close(). Without a context the grid and
    // the segment lists are still filled.
    GenerateSchoolModel();
    if (Context != nullptr) {
        // The units are set before the segments are handed over, because the segment coordinates
        // are in centimetres.
        Context->ChooseUnits("kgf-cm");
        Context->StartModelFromSegments(ColumnSegments, BeamSegments, OtherSegments);
    }
    close();
}

void TInitializeSchoolBuildingForm::BitBtn2Click() { close(); }

bool TInitializeSchoolBuildingForm::GenerateSchoolModel()
{
    ColumnHalfLength = SchoolBuildingGenerator::kColumnMarkHalfLength;
    ColumnHalfWidth = SchoolBuildingGenerator::kColumnMarkHalfWidth;
    // Must stay ahead of the clearing and the grid writing below, since this is the step that
    // throws on a bad length.
    Inputs = ReadInputs();
    const SchoolBuildingGenerator generator(Inputs);
    BuildingLength = static_cast<float>(generator.BuildingLength());
    BuildingHeight = static_cast<float>(generator.BuildingHeight());
    // The generators append, so without clearing, a second run would add its segments to those of
    // the first.
    ColumnSegments.clear();
    BeamSegments.clear();
    OtherSegments.clear();
    // The cases match the order of the radio buttons. Any other index leaves the lists empty and
    // the grid store untouched.
    switch (Inputs.type) {
    case 0: GenerateCantileverCorridor(); break;
    case 1: GenerateUnilateralCorridor(); break;
    case 2: GenerateBilateralCorridor(); break;
    default: break;
    }
    return true;
}

void TInitializeSchoolBuildingForm::GenerateCantileverCorridor() { Generate(0); }
void TInitializeSchoolBuildingForm::GenerateUnilateralCorridor() { Generate(1); }
void TInitializeSchoolBuildingForm::GenerateBilateralCorridor() { Generate(2); }

// The grid lines into the grid store, the pieces into the segment lists.
void TInitializeSchoolBuildingForm::Generate(std::int32_t type)
{
    // Works on a copy with the type replaced, so each corridor method builds its own kind whatever
    // Inputs.type says, and Inputs stays unchanged. Called directly, it appends to the lists as
    // they stand.
    SchoolBuildingInput in = Inputs;
    in.type = type;
    const SchoolBuildingGenerator generator(in);
    generator.WriteGrid(*GridDB);
    const SchoolBuildingSegments segments = generator.Segments();
    // Each segment is six numbers: the start x, y, z, then the end x, y, z. Beams and columns go
    // to separate lists, so the order of the two loops does not matter.
    for (const auto& s : segments.beams) AddBeamSegment(s[0], s[1], s[2], s[3], s[4], s[5]);
    for (const auto& s : segments.columns) AddColumnSegment(s[0], s[1], s[2], s[3], s[4], s[5]);
}

void TInitializeSchoolBuildingForm::AddColumnSegment(float x1, float y1, float z1, float x2, float y2, float z2)
{
    ColumnSegments.push_back({x1, y1, z1, x2, y2, z2});
}

void TInitializeSchoolBuildingForm::AddBeamSegment(float x1, float y1, float z1, float x2, float y2, float z2)
{
    BeamSegments.push_back({x1, y1, z1, x2, y2, z2});
}
