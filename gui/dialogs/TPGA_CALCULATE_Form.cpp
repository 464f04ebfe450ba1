/*
 * Evaluates the ground acceleration Ap from a push-over curve and shows the curve, the criteria
 * and the result table. A curve enters through LoadPDCurve or the "User-Define" button; both end
 * in TakeCurve, which drops the previous evaluation. The evaluation button checks the inputs,
 * scans the member damage and fills LastEvaluation. ShowEvaluation and DrawCurvePlot only display
 * Curve and LastEvaluation, so these two must belong together whenever they run. The stories live
 * in the grid store, and handlers that change it or write the model's curve file first ask
 * ModelStillOpen.
 */
#include "dialogs/TPGA_CALCULATE_Form.h"

#include "Format/ChunkRule.h"
#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/ModelPaths.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/MemberDamage.h"
#include "files/ModelFileSession.h"
#include "model/GridDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "results/PlotExport.h"
#include "results/RunEnd.h"
#include "widgets/GLFont.h"
#include "widgets/GLPreviewPanel.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"
#include "widgets/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// Colours are red, green and blue parts from 0 to 1, as glColor3fv takes them.
constexpr float kBackground[3] = {1.0f, 1.0f, 1.0f};
constexpr float kAxes[3] = {0.5f, 0.5f, 0.5f};
constexpr float kGrid[3] = {0.125f, 0.125f, 0.125f};
constexpr float kLabels[3] = {0.0f, 0.0f, 0.0f};
constexpr float kMarker[3] = {1.0f, 0.0f, 0.0f};
// "[1]" red, "[2]" green, "[3]" blue.
constexpr std::array<std::array<float, 3>, 3> kCurveColors{
    {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};

// Side of the square plot panel in logical pixels. LayOutLabels is given the same number, so a
// panel of another size would need its labels laid out for that size.
constexpr int kPanelSize = 329;
// The story edits' names, as their labels show them.
constexpr const char* kHeightField = "Height (cm)";
// These names appear in the error messages too, so a message always names the field as its label
// does.
constexpr const char* kWeightField = "Weight (kgf)";
// What a message of a curve that was refused ends with.
constexpr const char* kCurveNotLoaded = " The curve is not loaded.";
// The pixel height of the panel's label font.
constexpr int kLabelPixels = 12;

// Both Qt headers are hidden and the callers write the column titles into row 0, so data starts at
// row 1. The one row made here is that title row.
QTableWidget* MakeGrid(int columns, QWidget* parent)
{
    auto* grid = new QTableWidget(1, columns, parent);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

// The grid owns the item and deletes the one it replaces, so a cell can be set again and again.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text)
{
    grid->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

// Draws in the current colour, line width and stipple, which the caller sets beforehand because
// width and stipple cannot change between glBegin and glEnd.
void Segments(const std::vector<PGAEvaluation::Segment>& segments)
{
    glBegin(GL_LINES);
    for (const PGAEvaluation::Segment& s : segments) {
        glVertex2f(s.x0, s.y0);
        glVertex2f(s.x1, s.y1);
    }
    glEnd();
}

// The size cannot change between glBegin and glEnd, so each point gets a block of its own.
void Point(float x, float y, float size)
{
    glPointSize(size);
    glBegin(GL_POINTS);
    glVertex2f(x, y);
    glEnd();
}

// The label gets its parent from the layout. When that layout is not attached yet, as with the
// governing Ap's column, this happens once it is added to the group's layout.
QLabel* AddLabel(QVBoxLayout* layout, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text));
    layout->addWidget(label);
    return label;
}

}  // namespace

// The OpenGL child that fills the plot panel and draws the window's picture.
class TPGA_CALCULATE_Form::CurveArea : public GLPreviewPanel {
public:
    explicit CurveArea(QWidget* host) : GLPreviewPanel(host, kLabelPixels) {}

    // Keeps copies, so a later repaint does not depend on what the form does with its own picture.
    // The call to update only schedules the repaint; Qt runs paintGL afterwards.
    void SetPicture(const PGAEvaluation::CurvePicture& picture, const std::array<float, 3>& color)
    {
        picture_ = picture;
        color_ = color;
        update();
    }

protected:
    void paintGL() override;

private:
    PGAEvaluation::CurvePicture picture_;
    std::array<float, 3> color_ = kCurveColors[0];
};

// Paints the whole picture anew from picture_ and color_. With the depth test off, later drawing
// covers earlier drawing, so the order matters: axes, grid, curve, then markers and labels on top.
void TPGA_CALCULATE_Form::CurveArea::paintGL()
{
    const PGAEvaluation::CurvePicture& p = picture_;
    // The viewport counts device pixels while width() and height() count logical ones: at a ratio
    // of 1.5, a panel 329 wide gets a viewport 493 wide.
    const qreal ratio = devicePixelRatioF();
    glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, static_cast<GLsizei>(width() * ratio), static_cast<GLsizei>(height() * ratio));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (p.blank)
        glOrtho(0.0, width(), 0.0, height(), 0.0, 1000.0);
    else
        glOrtho(0.0, p.worldWidth, 0.0, p.worldHeight, 0.0, 1000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    // A blank picture ends here, with just the background cleared.
    if (p.blank) {
        glFlush();
        return;
    }
    // From here on the picture's coordinates are shifted by its offsets, and the axes, grid, curve
    // and labels all share that shift.
    glTranslatef(p.offsetX, p.offsetY, 0.0f);

    glColor3fv(kAxes);
    glLineWidth(2.0f);
    Segments(p.axes);
    glColor3fv(kGrid);
    glLineWidth(1.0f);
    glEnable(GL_LINE_STIPPLE);
    // The pattern's bits alternate and each stands for three pixels, so dashes and gaps are three
    // pixels long. Stippling is switched off again below, or the curve would be dashed as well.
    glLineStipple(3, 0x5555);
    Segments(p.grid);
    glDisable(GL_LINE_STIPPLE);

    glColor3fv(color_.data());
    // The list holds x and y in turn. Testing j + 1 keeps a leftover x from being read as a point:
    // five values give two points and the fifth is ignored.
    for (std::size_t j = 0; j + 1 < p.points.size(); j += 2) Point(p.points[j], p.points[j + 1], 3.0f);
    glLineWidth(2.0f);
    Segments(p.lines);

    for (const PGAEvaluation::Label& label : p.labels) {
        glColor3fv(label.redPoint ? kMarker : kLabels);
        // The marker is drawn before the test for shown, so a label whose text is left out still
        // marks its place.
        if (label.pointSize > 0.0f) Point(label.x, label.y, label.pointSize);
        if (!label.shown) continue;
        // Must come before glRasterPos2f, which records the current colour together with the
        // position; a colour set afterwards would not reach the bitmap text, and a red marker's
        // text would turn red.
        glColor3fv(kLabels);
        // Sets the text's start in world units. The glBitmap call below has no pixels and only
        // moves that start: at a ratio of 2, dx 4 and dy 3 shift it by 8 and -6 device pixels, the
        // sign turning because dy counts downwards.
        glRasterPos2f(label.x, label.y);
        // The place LayOutLabels found, in the window's pixels (its y upwards).
        if (label.dx != 0.0f || label.dy != 0.0f)
            glBitmap(0, 0, 0.0f, 0.0f, static_cast<GLfloat>(label.dx * ratio), static_cast<GLfloat>(-label.dy * ratio),
                     nullptr);
        BitmapFontPutsAligned(LabelFont(), label.alignment, label.text.c_str());
    }
    glFlush();
}

// Creates all the widgets before the first fill and connects the signals only after that. The grid
// store's values and the node list follow at the end, when every edit and box they write to
// exists.
TPGA_CALCULATE_Form::TPGA_CALCULATE_Form(DialogContext& context)
    : MainForm(&context), Grid(GridDB::Instance()), Nodes(NodeDB::Instance())
{
    DefinitionRules::SetUpWindow(this, Caption, true);
    setAutoFillBackground(true);
    QPalette teal = palette();
    teal.setColor(QPalette::Window, QColor(0, 128, 128));
    setPalette(teal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 6);
    layout->setSpacing(4);
    MainMenu1 = new QMenuBar(this);
    QMenu* file = MainMenu1->addMenu("File");
    Printtabletofile1 = file->addAction("Print table to file");
    CapturePicture1 = file->addAction("Capture Picture");
    layout->setMenuBar(MainMenu1);

    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    top->addWidget(BuildStoryGroup());

    auto* middle = new QVBoxLayout;
    top->addLayout(middle);
    auto* spectrum = new QGroupBox(QString::fromUtf8("工址震譜參數"), this);
    auto* spectrumLayout = new QGridLayout(spectrum);
    S_s_LabeledEdit = new QLineEdit(spectrum);
    S_1_LabeledEdit = new QLineEdit(spectrum);
    spectrumLayout->addWidget(new QLabel("S<sub>DS</sub>", spectrum), 0, 0);
    spectrumLayout->addWidget(S_s_LabeledEdit, 0, 1);
    spectrumLayout->addWidget(new QLabel("S<sub>D1</sub>", spectrum), 1, 0);
    spectrumLayout->addWidget(S_1_LabeledEdit, 1, 1);
    S_s_LabeledEdit->setText("0.7");
    S_1_LabeledEdit->setText("0.52");
    middle->addWidget(spectrum);
    auto* kapa = new QGroupBox("KAPA", this);
    KAPA_Edit = new QLineEdit("0.33", kapa);
    (new QVBoxLayout(kapa))->addWidget(KAPA_Edit);
    middle->addWidget(kapa);
    UsageRadioGroup =
        new RadioGroup(QString::fromUtf8("用途分組"),
                       {QString::fromUtf8("I = 1.25 (一般用途) "), QString::fromUtf8("I = 1.5 (緊急避難用)")}, 1, this);
    // Entry 0 stands for the factor 1.25 and entry 1 for 1.5; RefreshStoryTable and the evaluation
    // rely on this order.
    UsageRadioGroup->SetItemIndex(0);
    middle->addWidget(UsageRadioGroup);
    auto* capacity = new QGroupBox(QString::fromUtf8("容量曲線"), this);
    BitBtn4 = new QPushButton("User-Define", capacity);
    (new QVBoxLayout(capacity))->addWidget(BitBtn4);
    middle->addWidget(capacity);
    middle->addStretch();

    auto* plots = new QGroupBox("Plots", this);
    auto* plotLayout = new QVBoxLayout(plots);
    CurvePanel = new QWidget(plots);
    CurvePanel->setFixedSize(kPanelSize, kPanelSize);
    CurvePanel->setAutoFillBackground(true);
    QPalette white = CurvePanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    CurvePanel->setPalette(white);
    CurveComboBox = new QComboBox(plots);
    CurveComboBox->addItems({QString::fromUtf8("[1] 容量曲線 Capacity Curve"),
                             QString::fromUtf8("[2] 性能曲線 PGA Curve"),
                             QString::fromUtf8("[3] 容量震譜 Capacity Spectrum")});
    CurveComboBox->setPlaceholderText(QString::fromUtf8("[1] Capacity Curve 容量曲線"));
    // No plot is chosen until a curve is taken, so the placeholder shows. The entries' order is
    // the index DrawCurvePlot uses to pick both the points and the colour.
    CurveComboBox->setCurrentIndex(-1);
    plotLayout->setContentsMargins(6, 2, 6, 4);
    plotLayout->addWidget(CurvePanel);
    plotLayout->addWidget(CurveComboBox);
    top->addWidget(plots);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    bottom->addWidget(BuildCriteriaGroup());
    auto* results = new QGroupBox(QString::fromUtf8("Ap詳細計算結果列表"), this);
    auto* resultLayout = new QVBoxLayout(results);
    PGA_StringGrid = MakeGrid(12, results);
    Max_PGA_Label = new QLabel(results);
    Max_BaseShear_Label = new QLabel(results);
    resultLayout->addWidget(PGA_StringGrid);
    resultLayout->addWidget(Max_PGA_Label);
    resultLayout->addWidget(Max_BaseShear_Label);
    bottom->addWidget(results, 1);
    // Needs the criteria labels, the result grid and the two maximum labels, so it comes after all
    // of them. With no evaluation made yet, it sets the texts and the empty table for that state.
    ShowEvaluation();

    // Turns a member handler into a slot that runs inside RunGuarded. Qt does not support
    // exceptions passing through its signal delivery, so a new handler that can throw should be
    // connected this way too.
    const auto guarded = [this](void (TPGA_CALCULATE_Form::*handler)()) {
        return [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); };
    };
    connect(BitBtn1, &QPushButton::clicked, this, guarded(&TPGA_CALCULATE_Form::BitBtn1Click));
    connect(BitBtn2, &QPushButton::clicked, this, guarded(&TPGA_CALCULATE_Form::BitBtn2Click));
    connect(BitBtn3, &QPushButton::clicked, this, guarded(&TPGA_CALCULATE_Form::BitBtn3Click));
    connect(BitBtn4, &QPushButton::clicked, this, guarded(&TPGA_CALCULATE_Form::BitBtn4Click));
    connect(BP_StringGrid, &QTableWidget::cellClicked, this, [this] { BP_StringGridClick(); });
    connect(BP_StringGrid, &QTableWidget::cellDoubleClicked, this,
            guarded(&TPGA_CALCULATE_Form::BP_StringGridDblClick));
    // Reacts to typed text as well as to a picked entry, so the height is filled in as soon as the
    // text names a node.
    connect(NODEComboBox, &QComboBox::currentTextChanged, this, [this] { NODEComboBoxChange(); });
    connect(CurveComboBox, &QComboBox::currentIndexChanged, this, guarded(&TPGA_CALCULATE_Form::CurveComboBoxChange));
    connect(Printtabletofile1, &QAction::triggered, this, guarded(&TPGA_CALCULATE_Form::Printtabletofile1Click));
    connect(CapturePicture1, &QAction::triggered, this, guarded(&TPGA_CALCULATE_Form::CapturePicture1Click));

    setFixedSize(977, 688);
    // Replaces the starting texts of the spectrum, KAPA and usage inputs with the grid store's
    // values.
    RefreshStoryTable();
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}

TPGA_CALCULATE_Form::~TPGA_CALCULATE_Form() = default;

// Builds the story grid with its edits and buttons and leaves them in the members. The group is a
// child of the window, so the caller only has to place it.
QWidget* TPGA_CALCULATE_Form::BuildStoryGroup()
{
    auto* group = new QGroupBox(QString::fromUtf8("建築物基本參數"), this);
    auto* layout = new QVBoxLayout(group);
    BP_StringGrid = MakeGrid(4, group);
    const int widths[4] = {50, 106, 84, 77};
    for (int c = 0; c < 4; ++c) BP_StringGrid->setColumnWidth(c, widths[c]);
    layout->addWidget(BP_StringGrid);
    auto* edits = new QGridLayout;
    NODEComboBox = new QComboBox(group);
    MakeTypedComboBox(NODEComboBox);
    // The list is to hold the model's nodes only; a typed name is used without being added to it.
    NODEComboBox->setInsertPolicy(QComboBox::NoInsert);
    Height_LabeledEdit = new QLineEdit(group);
    Weight_LabeledEdit = new QLineEdit(group);
    edits->addWidget(new QLabel("Node", group), 0, 0);
    edits->addWidget(new QLabel(kHeightField, group), 0, 1);
    edits->addWidget(new QLabel(kWeightField, group), 0, 2);
    edits->addWidget(NODEComboBox, 1, 0);
    edits->addWidget(Height_LabeledEdit, 1, 1);
    edits->addWidget(Weight_LabeledEdit, 1, 2);
    layout->addLayout(edits);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = new QPushButton("Add/Edit", group);
    BitBtn2 = new QPushButton("Delete", group);
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    return group;
}

QWidget* TPGA_CALCULATE_Form::BuildCriteriaGroup()
{
    // The three criteria two by two, the governing Ap and the evaluation button beside the third.
    auto* group = new QGroupBox(QString::fromUtf8("性能目標地表加速度Ap計算"), this);
    auto* layout = new QGridLayout(group);
    layout->setVerticalSpacing(2);
    // Returns the box and its layout together, because the caller puts the box into the group's
    // grid and the labels into the layout.
    const auto criterion = [group](const char* caption) {
        auto* box = new QGroupBox(QString::fromUtf8(caption), group);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setSpacing(0);
        boxLayout->setContentsMargins(6, 2, 6, 2);
        return std::pair{box, boxLayout};
    };
    auto [strength, strengthLayout] = criterion("[1] 強度準則");
    // The criteria labels' texts, blank or filled: ShowEvaluation.
    V_Label = AddLabel(strengthLayout, "");
    // The labels are made in the order in which ShowEvaluation numbers a criterion's texts, so
    // index 0 is the top line of its box.
    step_Vmax_Label = AddLabel(strengthLayout, "");
    Ap_Vmax_Label = AddLabel(strengthLayout, "");
    layout->addWidget(strength, 0, 0);
    auto [drift, driftLayout] = criterion("[2] 位移準則");
    Dr_Label = AddLabel(driftLayout, "");
    step_Dr_Label = AddLabel(driftLayout, "");
    Ap_Dr_Label = AddLabel(driftLayout, "");
    layout->addWidget(drift, 0, 1);
    auto [vertical, verticalLayout] = criterion("[3] 垂直承載構件破壞準則");
    step_VL_Label = AddLabel(verticalLayout, "");
    Ap_VL_Label = AddLabel(verticalLayout, "");
    layout->addWidget(vertical, 1, 0);
    auto* governing = new QVBoxLayout;
    governing->setSpacing(2);
    Label3 = AddLabel(governing, "參考值");
    Ap_Label = AddLabel(governing, "");
    BitBtn3 = new QPushButton(QString::fromUtf8("執行運算"), group);
    governing->addWidget(BitBtn3);
    layout->addLayout(governing, 1, 1);
    // Where the curve of a stopped push-over ends; empty otherwise.
    Stopped_Label = new QLabel(group);
    // The text can be longer than the group is wide, so it wraps over both columns instead of
    // widening the group.
    Stopped_Label->setWordWrap(true);
    layout->addWidget(Stopped_Label, 2, 0, 1, 2);
    return group;
}

void TPGA_CALCULATE_Form::FormCreate()
{
    // A panel without a context says so and stays empty; the node list is filled all the same,
    // for the story table and the evaluation need no picture.
    if (curveArea_ == nullptr && GLPreviewPanel::StartHost('P') == GLPreviewPanel::Host::Draws)
        curveArea_ = new CurveArea(CurvePanel);
    // Filling and resetting the box changes its text, which would run NODEComboBoxChange and write
    // a node's height into the edit before the user has chosen anything.
    const QSignalBlocker blocker(NODEComboBox);
    NODEComboBox->clear();
    for (const auto& list : {Nodes->GetPrimaryNodes(), Nodes->GetTwinNodes()})
        for (const Node* node : list) NODEComboBox->addItem(QString::fromStdString(node->name));
    NODEComboBox->setCurrentIndex(-1);
}

// Reports failure through the result only, without a message, and leaves value untouched then. The
// number is read as a double and narrowed to float, the precision the story table uses for its
// keys.
bool TPGA_CALCULATE_Form::ReadNumber(const QLineEdit* edit, float& value)
{
    const std::optional<double> number = FieldNumber::TryReal(edit->text().toStdString());
    if (!number) return false;
    value = static_cast<float>(*number);
    return true;
}

std::string TPGA_CALCULATE_Form::IncorrectInputText(const std::string& why) { return "Incorrect Input!\n" + why; }

// Reads through ReadNumber first. That gives no reason for a failure, so the text is read once
// more with FieldNumber::Real, whose exception names the field and tells what is wrong. The
// message is shown here, and a caller only has to stop on false.
bool TPGA_CALCULATE_Form::ReadField(const QLineEdit* edit, const char* field, float& value)
{
    if (ReadNumber(edit, value)) return true;
    try {
        FieldNumber::Real(edit->text().toStdString(), field);
    } catch (const std::invalid_argument& refused) {
        PlatformUi::Current().ShowMessage(IncorrectInputText(refused.what()));
    }
    return false;
}

// Redraws the story grid from the grid store and sets the spectrum, KAPA and usage inputs to the
// stored values as well. Handlers change the store first and then call this.
void TPGA_CALCULATE_Form::RefreshStoryTable()
{
    const std::vector<PGAEvaluation::StoryRow> rows = PGAEvaluation::StoryRows(*Grid);
    BP_StringGrid->clearContents();
    // One row more than there are stories: row 0 takes the titles, so story r stands in row r + 1.
    BP_StringGrid->setRowCount(static_cast<int>(rows.size()) + 1);
    const char* header[4] = {"Story", "Node", "Height(cm)", "Weight(kgf)"};
    for (int c = 0; c < 4; ++c) SetCell(BP_StringGrid, 0, c, header[c]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        SetCell(BP_StringGrid, row, 0, rows[r].story);
        SetCell(BP_StringGrid, row, 1, rows[r].node);
        SetCell(BP_StringGrid, row, 2, rows[r].height);
        SetCell(BP_StringGrid, row, 3, rows[r].weight);
    }
    S_s_LabeledEdit->setText(QString::fromStdString(PGAEvaluation::FormatNumber(Grid->sS)));
    S_1_LabeledEdit->setText(QString::fromStdString(PGAEvaluation::FormatNumber(Grid->s1)));
    KAPA_Edit->setText(QString::fromStdString(PGAEvaluation::FormatNumber(Grid->kapa)));
    // The value 1.25 is exact in float, so a stored 1.25 is not above the limit and picks entry 0,
    // while 1.5 picks entry 1.
    UsageRadioGroup->SetItemIndex(Grid->usageFactor > 1.25f ? 1 : 0);
}

// Copies the chosen story into the edits, where "Add/Edit" or "Delete" can act on it.
void TPGA_CALCULATE_Form::BP_StringGridDblClick()
{
    const int row = BP_StringGrid->currentRow();
    // Row 0 holds the titles, and -1 means there is no current cell.
    if (row < 1) return;
    const auto text = [this, row](int column) {
        const QTableWidgetItem* item = BP_StringGrid->item(row, column);
        return item != nullptr ? item->text() : QString();
    };
    {
        // Setting the name must not trigger the look-up of the node's own height: the height
        // wanted here is the story's, which is set right after.
        const QSignalBlocker blocker(NODEComboBox);
        NODEComboBox->setEditText(text(1));
    }
    Height_LabeledEdit->setText(text(2));
    Weight_LabeledEdit->setText(text(3));
}

void TPGA_CALCULATE_Form::NODEComboBoxChange()
{
    const Node* node = Nodes->FindNode(NODEComboBox->currentText().trimmed().toStdString());
    // A text that names no node, such as one half typed, leaves the height as it is.
    if (node == nullptr) return;
    // The story table is in cm whatever the model's length unit.
    const auto height = static_cast<float>(node->y * PGAEvaluation::CmPerModelLength());
    // With a factor of 100 cm per model unit, a node at y = 3.2 gives a height of 320.
    Height_LabeledEdit->setText(QString::fromStdString(PGAEvaluation::FormatNumber(height)));
}

// "執行運算": the window's values checked, the member damage of the push-over scanned, then the
// evaluation shown. Nothing is computed from an input that is refused.
void TPGA_CALCULATE_Form::BitBtn3Click()
{
    PlatformUi& ui = PlatformUi::Current();
    if (!ModelStillOpen()) return;
    float sDS = 0.0f, sD1 = 0.0f, kappa = 0.0f;
    // The chain stops at the first field that cannot be read, so the user gets one message at a
    // time.
    if (!ReadField(S_s_LabeledEdit, "S_DS", sDS) || !ReadField(S_1_LabeledEdit, "S_D1", sD1) ||
        !ReadField(KAPA_Edit, "KAPA", kappa))
        return;
    PGAEvaluation::EvaluationInput input;
    // The weights come from the grid store, while the four values below come from the window and
    // are not written back to the store.
    input.storyWeights = Grid->storyWeights;
    input.sDS = sDS;
    input.sD1 = sD1;
    input.kappa = kappa;
    input.usageFactor = UsageRadioGroup->ItemIndex() == 1 ? 1.5 : 1.25;
    // An empty text means the input is accepted; anything else is the reason, ready to be shown.
    const std::string refused = PGAEvaluation::CheckInput(input, Curve);
    if (!refused.empty()) {
        ui.ShowMessage(refused);
        return;
    }

    const WaitCursor hourglass;
    const int rows = static_cast<int>(Curve.displacements.size());
    // Tells the scan whether the curve's first row is the unloaded origin. The test rows > 0
    // stands first so that an empty curve is not indexed.
    const bool startsAtOrigin = rows > 0 && Curve.displacements[0] == 0.0f && Curve.baseShears[0] == 0.0f;
    MemberDamageScan::Result damage;
    // The response files' chunk size of the main window, else the engine's own.
    const std::int32_t chunkKB = MainForm->ResponseChunkSizeKB() > 0
                                     ? MainForm->ResponseChunkSizeKB()
                                     : static_cast<std::int32_t>(Format::ChunkRule::kChunkBytes / 1024);
    if (!ModelBasePath.empty())
        damage = ScanMemberDamage(ModelBasePath, chunkKB, rows, startsAtOrigin);
    else
        damage.message = "The model has not been saved: criterion [3] is not evaluated.";
    // A message from the scan does not stop the evaluation: it is shown, and the work goes on with
    // whatever first failure row the result holds.
    if (!damage.message.empty()) ui.ShowMessage(damage.message);
    input.failureRow = damage.firstFailureRow;
    // The curve ends where the model's last run stopped when it is that run's push-over curve, row
    // for kept output step, however it came here (the plot window's saved plot, the model's curve
    // file "User-Define" wrote): its criteria, the title and the report then say so.
    const RunEnd run = ModelBasePath.empty() ? RunEnd{} : RunEnd::Read(ModelBasePath);
    if (run.StopsCurve(ModelBasePath, Curve.displacements, Curve.baseShears, PGAEvaluation::KgfPerModelForce())) {
        // The stopped row is the curve's row count, so a curve of 40 rows stores 40.
        // ShowEvaluation takes a value above 0 as the sign of a stopped run.
        input.stoppedRow = rows;
        input.stoppedStep = run.lastStep;
    }

    // Replaces the whole evaluation, so the scan's member lists can be moved in only afterwards;
    // set earlier, they would be lost.
    LastEvaluation = PGAEvaluation::Evaluate(input, Curve);
    LastEvaluation.results.columnFlexure = std::move(damage.columnFlexure);
    LastEvaluation.results.columnShear = std::move(damage.columnShear);
    LastEvaluation.results.brickWall = std::move(damage.brickWall);
    ShowEvaluation();
    // Plots [2] and [3] are taken from LastEvaluation, so the plot on show has to be rebuilt too.
    DrawCurvePlot();
}

// "Add/Edit": the story at the entered height takes the entered weight and node (a new story when
// no story has that height; an empty node text leaves the story without a node). A story lies
// above the base (height > 0) and weighs nothing negative.
void TPGA_CALCULATE_Form::BitBtn1Click()
{
    if (!ModelStillOpen()) return;
    float height = 0.0f;
    float weight = 0.0f;
    if (!ReadField(Height_LabeledEdit, kHeightField, height) || !ReadField(Weight_LabeledEdit, kWeightField, weight))
        return;
    // Each check throws when its value is out of range. They receive the typed text beside the
    // number, so that the message can quote what the user wrote.
    try {
        FieldNumber::CheckPositive(height, Height_LabeledEdit->text().trimmed().toStdString(), kHeightField);
        FieldNumber::CheckNotNegative(weight, Weight_LabeledEdit->text().trimmed().toStdString(), kWeightField);
    } catch (const std::invalid_argument& refused) {
        PlatformUi::Current().ShowMessage(IncorrectInputText(refused.what()));
        return;
    }
    // The height, as a float, is the key of both the weights and the node names. Entering 350
    // again replaces that story's weight, while 350.5 makes another story.
    Grid->storyWeights[height] = weight;
    const std::string node = NODEComboBox->currentText().trimmed().toStdString();
    if (node.empty())
        Grid->storyNodes.erase(height);
    else
        Grid->storyNodes[height] = node;
    RefreshStoryTable();
}

// "Delete": the story at the entered height leaves the table (its node tag stays in the store).
void TPGA_CALCULATE_Form::BitBtn2Click()
{
    if (!ModelStillOpen()) return;
    float height = 0.0f;
    float weight = 0.0f;
    if (!ReadField(Height_LabeledEdit, kHeightField, height) || !ReadField(Weight_LabeledEdit, kWeightField, weight))
        return;
    // A height that no story has removes nothing, and the table is just redrawn.
    Grid->storyWeights.erase(height);
    RefreshStoryTable();
}

// Notes two paths: the given one, used to find and name the model's files, and the one the session
// has at this moment, against which ModelStillOpen compares later. It has to be called while the
// window's own model is the open one.
void TPGA_CALCULATE_Form::SetModelBasePath(const std::string& path)
{
    ModelBasePath = path;
    openedWithSession_ = MainForm->FileSettings().ModelBasePath;
}

std::string TPGA_CALCULATE_Form::ReadOnlyCurveFileText(const std::string& path)
{
    return "The model's curve file " + path + " is read-only: the curve is not loaded and the file is left as it is.";
}

// The reason is set into the sentence and followed by a full stop here, so it should come without
// one.
std::string TPGA_CALCULATE_Form::UnwritableCurveFileText(const std::string& path, const std::string& why)
{
    return "The model's curve file " + path + " cannot be written: " + why + "." + kCurveNotLoaded +
           " Nothing is written.";
}

// An empty path stands for a model without a file, and the text then says "not saved yet" in its
// place.
std::string TPGA_CALCULATE_Form::ModelChangedText(const std::string& basePath)
{
    return "Durnal was opened for the model " + (basePath.empty() ? std::string("not saved yet") : basePath) +
           ", which is no longer open: nothing is changed or written. Open Durnal again for the open model.";
}

// Compares the session's present path with the one noted in SetModelBasePath, so any change of
// that path counts as another model. It shows the message itself; callers return on false without
// adding one.
bool TPGA_CALCULATE_Form::ModelStillOpen() const
{
    if (MainForm->FileSettings().ModelBasePath == openedWithSession_) return true;
    PlatformUi::Current().ShowMessage(ModelChangedText(ModelBasePath));
    return false;
}

// The model's curve file, checked as a user's curve is: a refused one is named and the window
// starts without a curve.
void TPGA_CALCULATE_Form::LoadPDCurve()
{
    PlatformUi& ui = PlatformUi::Current();
    // Without a base path no file is looked for; this case and a file that is not found end in the
    // same message.
    const std::string path = ModelBasePath.empty() ? std::string() : PGAEvaluation::FindCurveFile(ModelBasePath);
    if (path.empty()) {
        ui.ShowMessage("PD file does not exist!");
        return;
    }
    PGAEvaluation::CapacityCurve read;
    // Reads into a local curve, so a refused file leaves Curve and the evaluation alone.
    if (const std::string refused = PGAEvaluation::ReadCurve(path, read); !refused.empty()) {
        ui.ShowMessage(refused);
        return;
    }
    TakeCurve(std::move(read));
    DrawCurvePlot();
}

// Takes over the curve and clears the evaluation made with the old one, because the result table
// and the report combine LastEvaluation with Curve. Plot [1] is chosen with signals blocked, so
// nothing is drawn here. Each caller must draw afterwards; a signal would not be enough, since
// none comes when [1] is already the choice.
void TPGA_CALCULATE_Form::TakeCurve(PGAEvaluation::CapacityCurve curve)
{
    Curve = std::move(curve);
    LastEvaluation = {};
    ShowEvaluation();
    const QSignalBlocker blocker(CurveComboBox);
    CurveComboBox->setCurrentIndex(0);
}

// "User-Define": a user's curve, signs kept, becomes the model's curve file (asking before it
// replaces one, which keeps its mode). A model not saved yet has no place for the file: the curve
// is only shown. A curve that is refused, a model's curve file that is read-only or in a folder
// that cannot be written (both told before anything is asked), a Cancel on the question, a file
// that cannot be written and a model that is no longer open change nothing: the window keeps its
// curve, its results and its file.
void TPGA_CALCULATE_Form::BitBtn4Click()
{
    PlatformUi& ui = PlatformUi::Current();
    const std::string chosen = ui.OpenFileName(CurveFileFilter, ModelPaths::DialogFolder(ModelBasePath));
    // An empty name means the file dialog was cancelled.
    if (chosen.empty()) return;
    PGAEvaluation::CapacityCurve read;
    if (const std::string refused = PGAEvaluation::ReadCurve(chosen, read); !refused.empty()) {
        ui.ShowMessage(refused);
        return;
    }
    if (!ModelBasePath.empty()) {
        // Asked after the user has picked a file and before the model's curve file is looked up,
        // so nothing is written for a model that is no longer open.
        if (!ModelStillOpen()) return;
        std::string target = PGAEvaluation::FindCurveFile(ModelBasePath);
        // Settled before target may receive the name of a file yet to be made; the read-only test
        // and the overwrite question apply only to a file that is already there.
        const bool exists = !target.empty();
        if (!exists) target = PGAEvaluation::CurveFileName(ModelBasePath);
        // A file that cannot be written is refused before anything is asked.
        if (exists && PGAEvaluation::CurveFileReadOnly(target)) {
            ui.ShowMessage(ReadOnlyCurveFileText(target));
            return;
        }
        if (const std::string why = PGAEvaluation::CurveFolderUnwritable(target); !why.empty()) {
            ui.ShowMessage(UnwritableCurveFileText(target, why));
            return;
        }
        if (exists && !ui.Confirm("Do you want to overwrite the existing PD file?", "Please note!")) return;
        // The file is written before the window takes the curve, so a failed write leaves the
        // shown curve, its results and the file in step.
        if (!PGAEvaluation::ReplaceCurveFile(target, read.points)) {
            ui.ShowMessage(PlotExport::WriteFailedText(target) + kCurveNotLoaded);
            return;
        }
    }
    // Reached with the file written, or at once when the model has no path.
    TakeCurve(std::move(read));
    CurveComboBoxChange();
}

void TPGA_CALCULATE_Form::CurveComboBoxChange()
{
    const WaitCursor hourglass;
    DrawCurvePlot();
}

// Builds the picture of the chosen plot and passes it to the drawing child. Idle is false while
// this runs: a second call returns at once, and picture capture does nothing in that time.
void TPGA_CALCULATE_Form::DrawCurvePlot()
{
    if (!Idle) return;
    Idle = false;
    const int index = CurveComboBox->currentIndex();
    // Gives the reference below an empty list to bind to when no plot is chosen. With every branch
    // a named vector, none of the curves is copied.
    static const std::vector<float> none;
    const std::vector<float>& points = index == 0   ? Curve.points
                                       : index == 1 ? LastEvaluation.pgaCurve
                                       : index == 2 ? LastEvaluation.spectrum
                                                    : none;
    // True when any of the three lists has points, even if the chosen one is empty, as plot [2] is
    // before the first evaluation.
    const bool anyCurve = !Curve.points.empty() || !LastEvaluation.pgaCurve.empty() || !LastEvaluation.spectrum.empty();
    Picture = PGAEvaluation::BuildPicture(points, anyCurve);
    // Places the labels of the finished picture, so it follows BuildPicture and precedes
    // SetPicture, which copies the result.
    PGAEvaluation::LayOutLabels(Picture, kPanelSize, kPanelSize, PanelLabelFont());
    // Index -1 has no colour of its own and takes the first one, which keeps the array access in
    // range.
    CurveColor = kCurveColors[static_cast<std::size_t>(index >= 0 && index < 3 ? index : 0)];
    // Without a drawing child the picture and its colour are still kept in the members; they are
    // just not painted.
    if (curveArea_ != nullptr) curveArea_->SetPicture(Picture, CurveColor);
    Idle = true;
}

// Rewrites every label, the title and the result grid from LastEvaluation, so it serves both after
// an evaluation and after TakeCurve has cleared one.
void TPGA_CALCULATE_Form::ShowEvaluation()
{
    const PGAEvaluation::Evaluation& ev = LastEvaluation;
    const PGAEvaluation::CriteriaTexts texts = PGAEvaluation::DescribeCriteria(ev);
    const auto set = [](QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); };
    set(V_Label, texts.strength[0]);
    set(step_Vmax_Label, texts.strength[1]);
    set(Ap_Vmax_Label, texts.strength[2]);
    set(Dr_Label, texts.displacement[0]);
    set(step_Dr_Label, texts.displacement[1]);
    set(Ap_Dr_Label, texts.displacement[2]);
    set(step_VL_Label, texts.verticalMembers[0]);
    set(Ap_VL_Label, texts.verticalMembers[1]);
    set(Ap_Label, texts.governing);
    set(Max_PGA_Label, texts.maxAp);
    set(Max_BaseShear_Label, texts.maxShear);
    set(Stopped_Label, texts.stopped);
    // The title says the results are of a stopped run exactly when the stop line stands.
    RunEnd end;
    // Builds a RunEnd just for the title. Both conditions are needed: a stopped row says nothing
    // while there are no result rows.
    end.stopped = ev.results.rowCount > 0 && ev.input.stoppedRow > 0;
    end.lastStep = ev.input.stoppedStep;
    setWindowTitle(QString::fromStdString(end.Titled(Caption)));

    const PGAEvaluation::Results& results = ev.results;
    const std::vector<std::string> header = PGAEvaluation::ResultHeader(results);
    const int rows = results.rowCount > 0 ? results.rowCount : 0;
    PGA_StringGrid->clearContents();
    // An empty table has twelve columns; a filled one has as many as its header, which depends on
    // the results.
    PGA_StringGrid->setColumnCount(rows > 0 ? static_cast<int>(header.size()) : 12);
    PGA_StringGrid->setRowCount(rows + 1);
    // With no results the grid keeps its single title row, left blank.
    if (rows == 0) return;
    for (std::size_t c = 0; c < header.size(); ++c) SetCell(PGA_StringGrid, 0, static_cast<int>(c), header[c]);
    const std::vector<std::vector<std::string>> table = PGAEvaluation::ResultRows(results, Curve);
    // Row 0 holds the titles, so result row 0 goes to grid row 1.
    for (std::size_t row = 0; row < table.size(); ++row)
        for (std::size_t c = 0; c < table[row].size(); ++c)
            SetCell(PGA_StringGrid, static_cast<int>(row) + 1, static_cast<int>(c), table[row][c]);
}

// The font the panel draws its labels with (GLPreviewPanel's "Arial" of 12 pixels), measured as
// its glyphs advance one by one.
const LabelLayout::Font& TPGA_CALCULATE_Form::PanelLabelFont()
{
    // Measured on the first call and then shared by all windows of this class. The width function
    // holds its own copy of the metrics, so it stays usable after this block ends.
    static const LabelLayout::Font font = [] {
        const QFontMetrics metrics(BitmapFontFace("Arial", kLabelPixels, 0, 0));
        LabelLayout::Font measured;
        measured.textWidth = [metrics](const std::string& text) {
            // Adds up the characters' advances one at a time, so kerning does not count: "AV" is
            // as wide as "A" plus "V".
            float width = 0.0f;
            for (const QChar c : QString::fromStdString(text))
                width += static_cast<float>(metrics.horizontalAdvance(c));
            return width;
        };
        measured.ascent = static_cast<float>(metrics.ascent());
        measured.descent = static_cast<float>(metrics.descent());
        return measured;
    }();
    return font;
}

// Reads the drawing child's framebuffer when there is one. Otherwise it grabs the panel widget, so
// a capture still gives an image, without a curve.
QImage TPGA_CALCULATE_Form::CapturePanel()
{
    if (curveArea_ != nullptr) return curveArea_->grabFramebuffer();
    return CurvePanel->grab().toImage();
}

void TPGA_CALCULATE_Form::CapturePicture1Click()
{
    if (!Idle) return;
    const std::string path =
        PlatformUi::Current().SaveFileName("JPEG|*.jpg|All|*", ".jpg", ModelPaths::DialogFolder(ModelBasePath));
    if (path.empty()) return;
    const QImage image = CapturePanel();
    // The null test comes first, so no conversion or saving is tried without an image. The picture
    // is converted to plain RGB, as JPEG has no transparency; 80 is the quality on Qt's scale from
    // 0 to 100.
    const bool saved =
        !image.isNull() && image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "JPG", 80);
    if (!saved) PlatformUi::Current().ShowMessage(PlotExport::WriteFailedText(path));
}

void TPGA_CALCULATE_Form::Printtabletofile1Click()
{
    // Without result rows there is nothing to print, so no file name is asked for.
    if (LastEvaluation.results.rowCount <= 0) return;
    PlatformUi& ui = PlatformUi::Current();
    const std::string path = ui.SaveFileName("Text|*.txt|All|*", ".txt", ModelPaths::DialogFolder(ModelBasePath));
    if (path.empty()) return;
    // The site values and stories the table was computed with (the window's edits may differ from
    // the grid store's), and the criteria of that evaluation.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) {
        PGAEvaluation::WriteReport(out, LastEvaluation, Curve);
        // Closing writes out the text still in the buffer, and a full disk may show only then.
        // Doing it before the test below lets that one test cover opening, writing and closing.
        out.close();
    }
    if (!out) ui.ShowMessage(PlotExport::WriteFailedText(path));
}
