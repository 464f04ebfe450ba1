/*
 * Lets the user define named response functions on eight tabbed pages and plots one against time
 * or against another. A function is a Recorder in RecorderDB_; the pages write its tag and radio
 * choices into it and load them back. Reading goes through the page controls: a function is shown
 * on its page, ReadActivePageSeries reads what the page says into Series, and DrawPlot turns
 * Series into a picture. Long reads run in slices on a timer and hand over to a continuation, so
 * work that needs the result belongs in that continuation. Idle, reading_ and closing_ keep
 * handlers from overlapping.
 */
#include "plots/TDisplayResponseTimeHistoryForm.h"

#include "base/ModelPaths.h"
#include "base/PlatformUi.h"
#include "model/ElementDB.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/Recorder.h"
#include "model/RecorderDB.h"
#include "plots/PlotPanel.h"
#include "results/PlotExport.h"
#include "results/PlotSeries.h"
#include "results/RunEnd.h"
#include "widgets/RadioGroup.h"
#include "widgets/ScrollPage.h"
#include "widgets/TypedComboBox.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <charconv>
#include <memory>

namespace {

// Stands first in the horizontal list and also means that there is no horizontal function, in
// which case BuildPlotPairs reads the vertical one alone.
const char* const kTimeStep = "TIME/STEP";
// Heads the energy tag list; it is the one tag for which the energy response choice is enabled.
const char* const kAllGroups = "All_Groups";

// The captions count from 1 while the radio indices count from 0: "[2] UY" is index 1. Stored
// items hold the index, and default names hold the number of the caption.
QStringList Numbered(const std::vector<const char*>& words)
{
    QStringList items;
    for (std::size_t i = 0; i < words.size(); ++i)
        items << QString("[%1] %2").arg(static_cast<int>(i + 1)).arg(QString::fromUtf8(words[i]));
    return items;
}

// The position of a word is the radio index that gets stored with a function and handed to
// PlotSeries, so inserting or moving a word changes what existing functions refer to.
// PanelResponses also takes its words from position 4 onwards out of this list.
const std::vector<const char*> kBeamColumnResponses = {"stateNow",
                                                       "total deformation",
                                                       "internal force",
                                                       "now plas. deform",
                                                       "accum. plas. deform.(+)",
                                                       "accum. plas. deform.(-)",
                                                       "max plas. deform.(+)",
                                                       "time for max. plas. deform.(+)",
                                                       "max plas. deform.(-)",
                                                       "time for max. plas. deform.(-)",
                                                       "max. internal force(+)",
                                                       "time for max. internal force(+)",
                                                       "max. internal force(-)",
                                                       "time for max. internal force(-)",
                                                       "max. total deform.(+)",
                                                       "time for max. total deform.(+)",
                                                       "max. total deform.(-)",
                                                       "time for max. total deform.(-)"};

// The index plus 1 is passed on as the component to read, from 1 for "stateNow" to 19 for "now
// plas. deform.". DamperResponses starts with this list, so a change here shifts the damper
// components too.
const std::vector<const char*> kTrussResponses = {"stateNow",
                                                  "stiffness force",
                                                  "deformation",
                                                  "accum. plas. deform.(+)",
                                                  "accum. plas. deform.(-)",
                                                  "damping force",
                                                  "max. internal force(+)",
                                                  "time for max. internal force(+)",
                                                  "max. internal force(-)",
                                                  "time for max. internal force(-)",
                                                  "max. total deform.(+)",
                                                  "time for max. total deform.(+)",
                                                  "max. total deform.(-)",
                                                  "time for max. total deform.(-)",
                                                  "max plas. deform.(+)",
                                                  "time for max. plas. deform.(+)",
                                                  "max plas. deform.(-)",
                                                  "time for max. plas. deform.(-)",
                                                  "now plas. deform."};

std::vector<const char*> DamperResponses()
{
    // The 19 truss words keep their places and 13 more follow, so "velocity" is index 31 and is
    // read as component 32.
    std::vector<const char*> words = kTrussResponses;
    for (const char* w : {"max. damping force(+)", "time for max. damping force(+)", "max. damping force(-)",
                          "time for max. damping force(-)", "max. total force(+)", "time for max. total force(+)",
                          "max. total force(-)", "time for max. total force(-)", "total axial force", "strain energy",
                          "hysteresis energy", "damping energy", "velocity"})
        words.push_back(w);
    return words;
}

std::vector<const char*> PanelResponses()
{
    std::vector<const char*> words = {"shear force state", "total deformation", "internal force", "now plas. deform."};
    // The first four words differ from those of the beam columns; the rest are shared, which makes
    // 18 in all.
    for (std::size_t i = 4; i < kBeamColumnResponses.size(); ++i) words.push_back(kBeamColumnResponses[i]);
    return words;
}

// As with the trusses, the index plus 1 is the component read, so the order is fixed by the data
// and not by taste.
const std::vector<const char*> kJointResponses = {"stateNow",
                                                  "now stiffness moment",
                                                  "now rotation",
                                                  "accum. plas. deform.(+)",
                                                  "accum. plas. deform.(-)",
                                                  "damping moment",
                                                  "max. internal moment(+)",
                                                  "time for max. internal moment(+)",
                                                  "max. internal moment(-)",
                                                  "time for max. internal moment(-)",
                                                  "max. total rotation(+)",
                                                  "time for max. total rotation(+)",
                                                  "max. total rotation(-)",
                                                  "time for max. total rotation(-)",
                                                  "max plas. rotation(+)",
                                                  "time for max. plas. rotation(+)",
                                                  "max plas. rotation(-)",
                                                  "time for max. plas. rotation(-)",
                                                  "now plas. rotation"};

// A decimal radio index of a stored function; -1 when the text is none.
int IndexOf(const std::string& text)
{
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "3" gives 3, while "3a" and an empty text give -1. The
    // range is not checked here.
    if (error != std::errc{} || end != text.data() + text.size()) return -1;
    return value;
}

}  // namespace

// One kind page: its words, its controls and which radio groups name and describe a function.
struct TDisplayResponseTimeHistoryForm::Page {
    // Stored in the Recorder and compared by PageOfKind to find the page again, so it must be
    // unique among the pages.
    const char* kind;
    const char* nameWord;  // the default name's first bracket
    const char* tab;
    const char* groupCaption;
    const char* tagLabel;
    // Pointers to members let one static table serve each instance of the form; BuildPage stores
    // the widgets through them, and they may be followed only after that.
    QLineEdit* TDisplayResponseTimeHistoryForm::*edit;
    QComboBox* TDisplayResponseTimeHistoryForm::*tags;
    RadioGroup* TDisplayResponseTimeHistoryForm::*first;
    RadioGroup* TDisplayResponseTimeHistoryForm::*second;  // null member for one group
    bool nameUsesFirst;  // with two groups: whether the default name holds the first one's number
};

namespace {
using Form = TDisplayResponseTimeHistoryForm;
}

// The row number is also the tab index and the case number in BuildPage and ReadActivePageSeries.
// A new or moved page has to be changed in all of these places together, and the count of 8 is
// repeated in the loops.
const TDisplayResponseTimeHistoryForm::Page& TDisplayResponseTimeHistoryForm::PageOf(int index) const
{
    static const Page pages[8] = {
        {"NODE_RESPONSE", "NODE", "[1] Node", "[1] Plot Function of Node responses", "Node Tag",
         &Form::NODE_LabeledEdit, &Form::NODEComboBox, &Form::NodeResponseDOFRadioGroup, &Form::NodeResponseRadioGroup,
         true},
        {"BEAMCOLUMN_RESPONSE", "BEAMCOLUMN", "[2] BEAMCOLUMN Element", "[2] Plot Function of BeamColumn Responses",
         "BeamColumn Tag", &Form::BEAMCOLUMN_LabeledEdit, &Form::LINEELEMENTComboBox,
         &Form::ElementResponseTypeRadioGroup, &Form::ElementResponseRadioGroup, true},
        {"TRUSS_RESPONSE", "TRUSS", "[3] TRUSS Element", "[3] Plot Function of Truss Responses", "Truss Tag",
         &Form::TRUSS_LabeledEdit, &Form::TRUSSELEMENTComboBox, &Form::TRUSS_RESPONSE_RadioGroup, nullptr, true},
        {"DAMPER_RESPONSE", "DAMPER", "[4] Velocity-dependant Element",
         "[4] Plot Function of Damper/Bilinear Damper Responses", "Damper Tag", &Form::DAMPER_LabeledEdit,
         &Form::DAMPERELEMENTComboBox, &Form::DAMPER_RESPONSE_RadioGroup, nullptr, true},
        {"PANEL_RESPONSE", "PANEL", "[5] PANEL Element", "[5] Plot Function of Panel Responses", "Panel Tag",
         &Form::PANEL_LabeledEdit, &Form::PANELELEMENTComboBox, &Form::PANEL_RESPONSE_TYPE_RadioGroup,
         &Form::PANEL_RESPONSE_RadioGroup, false},
        {"JOINT_RESPONSE", "JOINT", "[6] JOINT Element", "[6] Plot Function of Joint Responses", "Joint Tag",
         &Form::JOINT_LabeledEdit, &Form::JOINTELEMENTComboBox, &Form::JOINT_RESPONSE_RadioGroup, nullptr, true},
        {"FORCE_GROUP_RESPONSE", "FORCE_GROUP", "[7] FORCE Group", "[7] Plot Function of Force Group Responses",
         "Force Group Tag", &Form::FORCE_GROUP_LabeledEdit, &Form::ForceGroupComboBox, &Form::ForceGroupRadioGroup,
         nullptr, true},
        {"ENERGY_GROUP_RESPONSE", "ENERGY_GROUP", "[8] ENERGY Group", "[8] Plot Function of Energy Group Responses",
         "Energy Group Tag", &Form::ENERGY_GROUP_LabeledEdit, &Form::EnergyGroupComboBox, &Form::EnergyGroupRadioGroup,
         nullptr, true},
    };
    // An index outside the table gives the node page instead of a read past the end. Callers that
    // must tell the difference, such as ShowPlotFunction, test for -1 beforehand.
    return pages[index < 0 || index > 7 ? 0 : index];
}

int TDisplayResponseTimeHistoryForm::PageOfKind(const std::string& kind) const
{
    // The comparison is by content and case, and a kind that no page knows gives -1.
    for (int i = 0; i < 8; ++i)
        if (kind == PageOf(i).kind) return i;
    return -1;
}

TDisplayResponseTimeHistoryForm::TDisplayResponseTimeHistoryForm(QWidget* owner, std::string modelBasePath,
                                                                 std::int32_t chunkSizeKB)
    : QWidget(owner, Qt::Window | Qt::WindowStaysOnTopHint), ModelBasePath(std::move(modelBasePath)),
      ChunkSizeKB(chunkSizeKB)
{
    ElementDB_ = ::ElementDB::Instance();
    NodeDB_ = ::NodeDB::Instance();
    ForceGpDB_ = ::ForceGpDB::Instance();
    EnergyGpDB_ = ::EnergyGpDB::Instance();
    RecorderDB_ = ::RecorderDB::Instance();
    // The form deletes itself once it is closed, so a pointer kept elsewhere dangles after that.
    setAttribute(Qt::WA_DeleteOnClose);
    sliceTimer_ = new QTimer(this);
    // An interval of 0 fires once per turn of the event loop, so input and painting get their turn
    // between two slices of a read.
    sliceTimer_->setInterval(0);
    connect(sliceTimer_, &QTimer::timeout, this, [this] { ReadSlice(); });
    setObjectName("DisplayResponseTimeHistoryForm");
    // The results of a run that stopped on an error end early: the title says so, once.
    setWindowTitle(QString::fromStdString(RunEnd::Read(ModelBasePath).Titled("Plot Functions")));
    // The controls must exist before the lists are filled, and the node names are added before
    // FillTagLists, which fills the other tag boxes but merely clears the selection of this one.
    BuildControls();
    FillFunctionLists();

    // The tag lists: every node of the first list, then of the second.
    for (Node* node : NodeDB_->GetPrimaryNodes()) NODEComboBox->addItem(QString::fromStdString(node->name));
    for (Node* node : NodeDB_->GetTwinNodes()) NODEComboBox->addItem(QString::fromStdString(node->name));
    FillTagLists();
    resize(835, 677);
    if (owner != nullptr) move(owner->geometry().center() - rect().center());
}

TDisplayResponseTimeHistoryForm::~TDisplayResponseTimeHistoryForm()
{
    // The override cursor belongs to the whole application. If the form is destroyed during a read
    // without being closed, for example together with its owner, the hourglass has to be taken
    // back here. After an ordinary close busy_ is already false.
    if (busy_) QGuiApplication::restoreOverrideCursor();
}

void TDisplayResponseTimeHistoryForm::BuildControls()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(128, 0, 128));
    setPalette(palette);
    setAutoFillBackground(true);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    QMenu* file = MainMenu1->addMenu("File");
    file->setObjectName("FIle1");
    save1 = file->addAction("Save Plots to file");
    save1->setObjectName("save1");
    CapturePictur1 = file->addAction("Capture Picture");
    CapturePictur1->setObjectName("CapturePictur1");
    file->addSeparator()->setObjectName("N1");
    SaveasthePDfile1 = file->addAction("Save as P-D Curve file for VELDRUM");
    SaveasthePDfile1->setObjectName("SaveasthePDfile1");
    SaveasthePDfile1->setVisible(false);
    connect(save1, &QAction::triggered, this, [this] { save1Click(); });
    connect(CapturePictur1, &QAction::triggered, this, [this] { CapturePictur1Click(); });
    connect(SaveasthePDfile1, &QAction::triggered, this, [this] { SaveasthePDfile1Click(); });

    RadioGroup1 = new RadioGroup(
        "Click to:",
        {"Add New Plot Function", "Edit Plot Function", "Delete Plot Function", "Delete All Plot Functions"}, 1, this);
    RadioGroup1->setObjectName("RadioGroup1");
    // The start choice is set before onClick is assigned, so it cannot run the handler while the
    // form is half built.
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->onClick = [this](int) { RadioGroup1Click(); };
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "Cancel", this);
    BitBtn2->setObjectName("BitBtn2");
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    PF_GroupBox = new QGroupBox("Plot Functions", this);
    PF_GroupBox->setObjectName("PF_GroupBox");
    FunctionPageControl = new QTabWidget(PF_GroupBox);
    FunctionPageControl->setObjectName("FunctionPageControl");
    auto* pfLayout = new QVBoxLayout(PF_GroupBox);
    pfLayout->addWidget(FunctionPageControl);
    // Pages are added in table order, which is what makes the tab index usable as the page number.
    for (int i = 0; i < 8; ++i) BuildPage(i);

    VERTICAL_ComboBox = new QComboBox(this);
    VERTICAL_ComboBox->setObjectName("VERTICAL_ComboBox");
    MakeTypedComboBox(VERTICAL_ComboBox);
    HORIZONTAL_ComboBox = new QComboBox(this);
    HORIZONTAL_ComboBox->setObjectName("HORIZONTAL_ComboBox");
    MakeTypedComboBox(HORIZONTAL_ComboBox);
    // This signal also comes with typed text, not just with a pick from the list. Code that sets
    // these boxes goes through SetComboText, which blocks it.
    connect(VERTICAL_ComboBox, &QComboBox::currentTextChanged, this, [this] { VERTICAL_ComboBoxChange(); });
    connect(HORIZONTAL_ComboBox, &QComboBox::currentTextChanged, this, [this] { HORIZONTAL_ComboBoxChange(); });
    auto* label10 = new QLabel("Vertical Plot Function", this);
    label10->setObjectName("Label10");
    auto* label2 = new QLabel("Horizontal Plot Function", this);
    label2->setObjectName("Label2");

    ResponseHistoryPanel = new PlotPanel(this);
    ResponseHistoryPanel->setObjectName("ResponseHistoryPanel");
    ResponseHistoryPanel->setFixedSize(816, 169);
    ResponseHistoryPanel->onMouseDown = [this](int x, int y) { ResponseHistoryPanelMouseDown(x, y); };
    // DrawLineCheckBox is created after this hook, which is why DrawPlot tests it for null before
    // using it.
    ResponseHistoryPanel->onResize = [this] { DrawPlot(); };
    DrawLineCheckBox = new QCheckBox("Line Chart", this);
    DrawLineCheckBox->setObjectName("DrawLineCheckBox");
    connect(DrawLineCheckBox, &QCheckBox::clicked, this, [this] { DrawLineCheckBoxClick(); });
    POSLabel = new QLabel("(X,Y) = ", this);
    POSLabel->setObjectName("POSLabel");
    Button1 = new QPushButton("Capture", this);
    Button1->setObjectName("Button1");
    Button1->setVisible(false);

    auto* commands = new QVBoxLayout;
    commands->addWidget(RadioGroup1);
    commands->addWidget(BitBtn1);
    commands->addWidget(BitBtn2);
    commands->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(commands);
    top->addWidget(PF_GroupBox, 1);
    auto* functions = new QHBoxLayout;
    functions->addWidget(label10);
    functions->addWidget(VERTICAL_ComboBox, 1);
    functions->addWidget(label2);
    functions->addWidget(HORIZONTAL_ComboBox, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(DrawLineCheckBox);
    bottom->addWidget(POSLabel, 1);
    bottom->addWidget(Button1);
    auto* layout = new QVBoxLayout(this);
    // The form is a plain QWidget, so the layout is what reserves the room for the menu bar at the
    // top.
    layout->setMenuBar(MainMenu1);
    layout->addLayout(top, 1);
    layout->addLayout(functions);
    layout->addWidget(ResponseHistoryPanel, 0, Qt::AlignHCenter);
    layout->addLayout(bottom);
}

// Builds the parts the pages share, a name field and a tag box, and stores them through the member
// pointers of the page's row. The switch then adds the radio groups of that page. For the groups
// named in the row, the member assigned here and the pointer in PageOf must agree, since other
// methods reach the groups through the table.
void TDisplayResponseTimeHistoryForm::BuildPage(int index)
{
    auto* page = new QWidget(FunctionPageControl);
    const Page& kindPage = PageOf(index);
    // The element pages' choices are taller than a laptop's screen leaves: each page scrolls.
    FunctionPageControl->addTab(ScrollPage(page), kindPage.tab);
    auto* box = new QGroupBox(kindPage.groupCaption, page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(box);
    auto* layout = new QVBoxLayout(box);

    auto* edit = new QLineEdit(box);
    this->*kindPage.edit = edit;
    auto* tags = new QComboBox(box);
    MakeTypedComboBox(tags);
    this->*kindPage.tags = tags;
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Plot Function Name", box));
    row->addWidget(edit, 1);
    row->addWidget(new QLabel(kindPage.tagLabel, box));
    row->addWidget(tags, 1);
    layout->addLayout(row);
    nameEdits_.push_back(edit);
    tagBoxes_.push_back(tags);

    // Makes one radio group with a start index counted from 0 and adds it below what the page
    // already holds.
    auto radio = [&](const char* name, const char* caption, const QStringList& items, int columns, int start) {
        auto* group = new RadioGroup(caption, items, columns, box);
        group->setObjectName(name);
        group->SetItemIndex(start);
        layout->addWidget(group);
        return group;
    };
    switch (index) {
    case 0:
        edit->setObjectName("NODE_LabeledEdit");
        tags->setObjectName("NODEComboBox");
        NodeResponseDOFRadioGroup =
            radio("NodeResponseDOFRadioGroup", "DOF", Numbered({"UX", "UY", "UZ", "RX", "RY", "RZ"}), 2, 0);
        NodeResponseRadioGroup =
            radio("NodeResponseRadioGroup", "Responses", Numbered({"Displacement", "Velocity", "Acceleration"}), 1, 0);
        break;
    case 1:
        edit->setObjectName("BEAMCOLUMN_LabeledEdit");
        tags->setObjectName("LINEELEMENTComboBox");
        ElementResponseTypeRadioGroup =
            radio("ElementResponseTypeRadioGroup", "Items",
                  Numbered({"MzI", "MzJ", "MyI", "MyJ", "VyI", "VyJ", "VzI", "VzJ", "Fx", "Mx"}), 6, 0);
        // Start index 1 selects "[2] total deformation"; the component is later derived from this
        // choice and the item choice together.
        ElementResponseRadioGroup =
            radio("ElementResponseRadioGroup", "Responses", Numbered(kBeamColumnResponses), 2, 1);
        break;
    case 2:
        edit->setObjectName("TRUSS_LabeledEdit");
        tags->setObjectName("TRUSSELEMENTComboBox");
        TRUSS_RESPONSE_RadioGroup = radio("TRUSS_RESPONSE_RadioGroup", "Responses", Numbered(kTrussResponses), 2, 1);
        break;
    case 3:
        edit->setObjectName("DAMPER_LabeledEdit");
        tags->setObjectName("DAMPERELEMENTComboBox");
        DAMPER_RESPONSE_RadioGroup =
            radio("DAMPER_RESPONSE_RadioGroup", "Responses", Numbered(DamperResponses()), 2, 1);
        break;
    case 4:
        edit->setObjectName("PANEL_LabeledEdit");
        tags->setObjectName("PANELELEMENTComboBox");
        // Start index 4 selects "[5] V".
        PANEL_RESPONSE_TYPE_RadioGroup =
            radio("PANEL_RESPONSE_TYPE_RadioGroup", "Items", Numbered({"Fv", "Mv", "Fh", "Mh", "V"}), 5, 4);
        PANEL_RESPONSE_RadioGroup = radio("PANEL_RESPONSE_RadioGroup", "Responses", Numbered(PanelResponses()), 2, 1);
        break;
    case 5:
        edit->setObjectName("JOINT_LabeledEdit");
        tags->setObjectName("JOINTELEMENTComboBox");
        JOINT_RESPONSE_RadioGroup = radio("JOINT_RESPONSE_RadioGroup", "Responses", Numbered(kJointResponses), 2, 1);
        break;
    case 6:
        edit->setObjectName("FORCE_GROUP_LabeledEdit");
        tags->setObjectName("ForceGroupComboBox");
        // All three are numbered [1].
        ForceGroupRadioGroup =
            radio("ForceGroupRadioGroup", "Responses", {"[1] Global X", "[1] Global Y", "[1] Global Z"}, 3, 0);
        break;
    case 7:
        edit->setObjectName("ENERGY_GROUP_LabeledEdit");
        tags->setObjectName("EnergyGroupComboBox");
        // Start index 2 selects "[3] Kinetic Energy".
        EnergyGroupRadioGroup = radio("EnergyGroupRadioGroup", "Responses",
                                      {"[1] Unbalanced Energy Ratio  ", "[2] Input Energy      ",
                                       "[3] Kinetic Energy    ", "[4] Damping Energy    ", "[5] Strain Energy"},
                                      1, 2);
        break;
    default: break;
    }
    layout->addStretch(1);
    // The signals are connected after the radio groups exist, because TagChanged reads their
    // indices to compose a name.
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { NameEditChanged(edit); });
    connect(tags, &QComboBox::currentTextChanged, this, [this, index] { TagChanged(index); });
}

// ---- Lists ----

void TDisplayResponseTimeHistoryForm::SetComboText(QComboBox* box, const std::string& text)
{
    // Without the blocker, setting a function box would start a replot and setting a tag box would
    // rewrite the name field.
    const QSignalBlocker blocker(box);
    const QString t = QString::fromStdString(text);
    const int at = box->findText(t, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (at >= 0) {
        box->setCurrentIndex(at);
    } else {
        // A text that is not in the list is shown as typed text. The index is cleared first
        // because clearing it also empties the edit field, which would wipe a text set before it.
        box->setCurrentIndex(-1);
        box->setEditText(t);
    }
}

// Rebuilds both lists from RecorderDB_, so it has to run after each change to the functions.
// Because the shown texts are put back even when no entry bears them any more, a caller that wants
// a box empty must clear it itself.
void TDisplayResponseTimeHistoryForm::FillFunctionLists()
{
    // The texts shown stay; only the lists are made again.
    const std::string vertical = VERTICAL_ComboBox->currentText().toStdString();
    const std::string horizontal = HORIZONTAL_ComboBox->currentText().toStdString();
    {
        // Clearing and refilling change the current text several times; unblocked, each change
        // would start a replot on a half-filled list.
        const QSignalBlocker v(VERTICAL_ComboBox);
        const QSignalBlocker h(HORIZONTAL_ComboBox);
        VERTICAL_ComboBox->clear();
        HORIZONTAL_ComboBox->clear();
        HORIZONTAL_ComboBox->addItem(kTimeStep);
        for (const auto& [kind, functions] : RecorderDB_->recorders)
            for (const Recorder* function : functions) {
                const QString name = QString::fromStdString(function->name);
                VERTICAL_ComboBox->addItem(name);
                HORIZONTAL_ComboBox->addItem(name);
            }
    }
    SetComboText(VERTICAL_ComboBox, vertical);
    // An empty horizontal text would be looked up as a function name and end in an error message,
    // so it becomes the time entry. An empty vertical text is kept.
    SetComboText(HORIZONTAL_ComboBox, horizontal.empty() ? std::string(kTimeStep) : horizontal);
}

void TDisplayResponseTimeHistoryForm::FillTagLists()
{
    auto fill = [this](QComboBox* box, const std::vector<std::string>& names) {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const std::string& name : names) box->addItem(QString::fromStdString(name));
        // The first item added to an empty box becomes the current one. Clearing the selection
        // makes the user's pick of that item a real change, so that TagChanged runs for it.
        box->setCurrentIndex(-1);
    };
    fill(LINEELEMENTComboBox, ElementDB_->GetBeamColumnNames());
    fill(TRUSSELEMENTComboBox, ElementDB_->GetTrussNames());
    fill(DAMPERELEMENTComboBox, ElementDB_->GetDamperNames());
    fill(PANELELEMENTComboBox, ElementDB_->GetPanelElementNames());
    fill(JOINTELEMENTComboBox, ElementDB_->GetJointElementNames());
    fill(ForceGroupComboBox, ForceGpDB_->GetGroupNames());
    // The entry for all groups goes in front of the named energy groups.
    std::vector<std::string> energy{kAllGroups};
    for (const std::string& name : EnergyGpDB_->GetGroupNames()) energy.push_back(name);
    fill(EnergyGroupComboBox, energy);
    const QSignalBlocker blocker(NODEComboBox);
    NODEComboBox->setCurrentIndex(-1);
}

// ---- Page controls ----

void TDisplayResponseTimeHistoryForm::NameEditChanged(QLineEdit* edit)
{
    // Function names hold no blanks. Typing or pasting them triggers this handler, which puts the
    // text back without them: "a b c" becomes "abc", with one message for each of the two blanks.
    const QString text = edit->text();
    const int blanks = static_cast<int>(text.count(' '));
    if (blanks == 0) return;
    QString kept = text;
    kept.remove(' ');
    {
        // Setting the text would otherwise call this handler again from within itself.
        const QSignalBlocker blocker(edit);
        edit->setText(kept);
    }
    for (int i = 0; i < blanks; ++i) PlatformUi::Current().ShowMessage("Incorrect Format");
}

// Composes the default name when a tag is picked. On the beam column page, tag B12 with radio
// indices 0 and 1 gives "[BEAMCOLUMN]-[B12]-[1]-[2]". The panel page leaves out its first group,
// so tag P1 with response index 1 gives "[PANEL]-[P1]-[2]".
void TDisplayResponseTimeHistoryForm::TagChanged(int page)
{
    const Page& kindPage = PageOf(page);
    const std::string tag = (this->*kindPage.tags)->currentText().toStdString();
    // Done before the return below because it applies in each mode, not just while adding.
    if (page == 7) EnergyGroupRadioGroup->setEnabled(tag == kAllGroups);
    // When editing or deleting, the function keeps the name it has; a default name is offered only
    // for a new one.
    if (RadioGroup1->ItemIndex() != 0) return;
    std::string name = std::string("[") + kindPage.nameWord + "]-[" + tag + "]";
    RadioGroup* first = this->*kindPage.first;
    RadioGroup* second = kindPage.second != nullptr ? this->*kindPage.second : nullptr;
    if (kindPage.nameUsesFirst) name += "-[" + std::to_string(first->ItemIndex() + 1) + "]";
    if (second != nullptr) name += "-[" + std::to_string(second->ItemIndex() + 1) + "]";
    QLineEdit* edit = this->*kindPage.edit;
    const QSignalBlocker blocker(edit);
    edit->setText(QString::fromStdString(name));
}

void TDisplayResponseTimeHistoryForm::FillItems(Recorder& recorder, int page) const
{
    const Page& kindPage = PageOf(page);
    // The order is tag, first index, second index, the indices being decimal texts from 0: "B12",
    // "0", "1". ShowPlotFunction reads them back by position, so both methods must change
    // together.
    recorder.items.clear();
    recorder.items.push_back((this->*kindPage.tags)->currentText().toStdString());
    recorder.items.push_back(std::to_string((this->*kindPage.first)->ItemIndex()));
    if (kindPage.second != nullptr) recorder.items.push_back(std::to_string((this->*kindPage.second)->ItemIndex()));
}

bool TDisplayResponseTimeHistoryForm::IsListed(const Recorder* recorder) const
{
    // Compares addresses and does not follow the pointer passed in, so it can be asked about a
    // function that has since been removed from the database.
    if (recorder == nullptr) return false;
    for (const auto& [kind, functions] : RecorderDB_->recorders)
        for (const Recorder* function : functions)
            if (function == recorder) return true;
    return false;
}

// ---- Plot-function commands ----

bool TDisplayResponseTimeHistoryForm::AddPlotFunction()
{
    const int page = FunctionPageControl->currentIndex();
    const Page& kindPage = PageOf(page);
    const std::string name = (this->*kindPage.edit)->text().toStdString();
    // A refused name leaves the database and both function boxes untouched.
    if (!RecorderDB_->IsNameUsable(name)) {
        PlatformUi::Current().ShowMessage("Duplicate or Incorrect Plot Function Name!");
        return false;
    }
    auto recorder = std::make_unique<Recorder>(name, kindPage.kind);
    FillItems(*recorder, page);
    // The database owns the function from here on, and the local pointer is empty afterwards.
    RecorderDB_->Add(std::move(recorder));
    // The text is set before the lists are rebuilt: FillFunctionLists keeps what is shown and can
    // then select the new entry by that name.
    SetComboText(VERTICAL_ComboBox, name);
    SetComboText(HORIZONTAL_ComboBox, kTimeStep);
    FillFunctionLists();
    return true;
}

bool TDisplayResponseTimeHistoryForm::ShowPlotFunction()
{
    // IsListed comes first so that the kind is read only from a function that still exists.
    const int page = IsListed(CurrentPlotFunction) ? PageOfKind(CurrentPlotFunction->kind) : -1;
    if (page < 0) {
        PlatformUi::Current().ShowMessage("Incorrect Plot Function Name!");
        return false;
    }
    // The tab has to change as well as the controls, because ReadActivePageSeries reads whichever
    // page is current.
    FunctionPageControl->setCurrentIndex(page);
    const Page& kindPage = PageOf(page);
    const std::vector<std::string>& items = CurrentPlotFunction->items;
    {
        QLineEdit* edit = this->*kindPage.edit;
        const QSignalBlocker blocker(edit);
        edit->setText(QString::fromStdString(CurrentPlotFunction->name));
    }
    // Missing items leave their controls as they were, and an index text that is no number passes
    // -1 to the radio group.
    if (!items.empty()) SetComboText(this->*kindPage.tags, items[0]);
    if (items.size() > 1) (this->*kindPage.first)->SetItemIndex(IndexOf(items[1]));
    if (items.size() > 2 && kindPage.second != nullptr) (this->*kindPage.second)->SetItemIndex(IndexOf(items[2]));
    // SetComboText blocks the signal that would run TagChanged, so the energy choice has to be
    // enabled or disabled here as well.
    if (page == 7) EnergyGroupRadioGroup->setEnabled(!items.empty() && items[0] == kAllGroups);
    return true;
}

bool TDisplayResponseTimeHistoryForm::EditPlotFunction()
{
    if (!IsListed(CurrentPlotFunction)) return false;
    const int page = PageOfKind(CurrentPlotFunction->kind);
    if (page < 0) return false;
    // The values come from the page of the function's own kind, even if the user has another tab
    // open.
    FunctionPageControl->setCurrentIndex(page);
    const std::string name = (this->*PageOf(page).edit)->text().toStdString();
    bool changed = false;
    // An unchanged name skips the check, so the tag or the response can be edited without the
    // function's own name standing in the way.
    if (name != CurrentPlotFunction->name && !RecorderDB_->IsNameUsable(name)) {
        PlatformUi::Current().ShowMessage("Please assign a correct tag!");
    } else {
        // The Recorder is changed in place, so CurrentPlotFunction stays valid through an edit.
        CurrentPlotFunction->name = name;
        FillItems(*CurrentPlotFunction, page);
        changed = true;
    }
    FillFunctionLists();
    return changed;
}

void TDisplayResponseTimeHistoryForm::DeletePlotFunction()
{
    // The function goes by the name in the vertical box. That text stays visible after the lists
    // are rebuilt, so the caller clears it.
    RecorderDB_->RemoveByName(VERTICAL_ComboBox->currentText().toStdString());
    FillFunctionLists();
}

// ---- Reading ----

namespace {

// Output steps read per turn of the event loop.
constexpr int kStepsPerSlice = 256;

}  // namespace

// Reads what the current page describes into Series and then calls the continuation. Force and
// energy groups are read at once, so the continuation runs before this returns; node and element
// histories are read by ReadSlice, and it runs in a later turn. Code after the call must therefore
// not count on Series. When a read is already running or the window is closing, the result is
// false and the continuation is not called.
bool TDisplayResponseTimeHistoryForm::ReadActivePageSeries(std::function<void()> then)
{
    // A second read would run over the first one's series.
    if (reading_ || closing_) return false;
    PlatformUi& ui = PlatformUi::Current();
    std::unique_ptr<PlotSeries::HistoryRead> read;
    std::vector<float> series;
    auto text = [](QComboBox* box) { return box->currentText().toStdString(); };
    switch (FunctionPageControl->currentIndex()) {
    case 0:
        read = PlotSeries::StartNodeRead(ModelBasePath, ChunkSizeKB, text(NODEComboBox),
                                         NodeResponseDOFRadioGroup->ItemIndex(), NodeResponseRadioGroup->ItemIndex());
        break;
    case 1: {
        // Item and response together select one component, and a negative result means there is
        // none. A message is shown then, and the empty series goes on to the continuation.
        const int k = PlotSeries::BeamColumnComponent(ElementResponseTypeRadioGroup->ItemIndex(),
                                                      ElementResponseRadioGroup->ItemIndex());
        if (k < 0)
            ui.ShowMessage("Fx & Mx never yield!");
        else
            read = PlotSeries::StartElementRead(ModelBasePath, ChunkSizeKB, PlotSeries::ElementKind::LineElement,
                                                text(LINEELEMENTComboBox), k);
        break;
    }
    case 2:
        // Radio indices count from 0 and components from 1: "[2] stiffness force" is index 1 and
        // component 2.
        read = PlotSeries::StartElementRead(ModelBasePath, ChunkSizeKB, PlotSeries::ElementKind::LineElement,
                                            text(TRUSSELEMENTComboBox), TRUSS_RESPONSE_RadioGroup->ItemIndex() + 1);
        break;
    case 3:
        // Dampers are read as line elements, like beam columns and trusses; what differs is the
        // tag box and the longer response list.
        read = PlotSeries::StartElementRead(ModelBasePath, ChunkSizeKB, PlotSeries::ElementKind::LineElement,
                                            text(DAMPERELEMENTComboBox), DAMPER_RESPONSE_RadioGroup->ItemIndex() + 1);
        break;
    case 4: {
        const int k = PlotSeries::PanelComponent(PANEL_RESPONSE_TYPE_RadioGroup->ItemIndex(),
                                                 PANEL_RESPONSE_RadioGroup->ItemIndex());
        if (k < 0) {
            ui.ShowMessage("Only for Shear Force!");
            // Two zeros instead of an empty series make DrawPlot build a picture rather than clear
            // the panel.
            series = {0.0F, 0.0F};
        } else {
            read = PlotSeries::StartElementRead(ModelBasePath, ChunkSizeKB, PlotSeries::ElementKind::Panel,
                                                text(PANELELEMENTComboBox), k);
        }
        break;
    }
    case 5:
        read = PlotSeries::StartElementRead(ModelBasePath, ChunkSizeKB, PlotSeries::ElementKind::Joint,
                                            text(JOINTELEMENTComboBox), JOINT_RESPONSE_RadioGroup->ItemIndex() + 1);
        break;
    case 6:
        series = PlotSeries::ReadForceGroup(ModelBasePath, ForceGroupRadioGroup->ItemIndex(), text(ForceGroupComboBox));
        break;
    case 7:
        series =
            PlotSeries::ReadEnergyGroup(ModelBasePath, text(EnergyGroupComboBox), EnergyGroupRadioGroup->ItemIndex());
        break;
    default: break;
    }
    // No history read was started: either the series is complete already or it is empty because
    // there was no component to read.
    if (read == nullptr) {
        // The text tables are read at once.
        Series = std::move(series);
        if (then) then();
        return true;
    }
    read_ = std::move(read);
    afterRead_ = std::move(then);
    // The flag is up before the timer starts, since ReadSlice stops the timer when it finds no
    // read in progress. SetBusy also disables the function boxes, so the plotted names cannot be
    // changed by hand during the read.
    reading_ = true;
    SetBusy(true);
    sliceTimer_->start();
    return true;
}

void TDisplayResponseTimeHistoryForm::ReadSlice()
{
    // Covers a tick that arrives when there is no read left.
    if (!reading_ || read_ == nullptr) {
        sliceTimer_->stop();
        return;
    }
    // False means that steps remain and the timer brings the next slice. At 256 steps a slice, a
    // run of 1000 steps needs at least four turns.
    if (!read_->Continue(kStepsPerSlice)) return;
    sliceTimer_->stop();
    Series = read_->TakeSeries();
    read_.reset();
    // The state is reset before the continuation runs, because ReadActivePageSeries refuses to
    // start while reading_ is set; a plot of two functions would otherwise stop after the first.
    reading_ = false;
    SetBusy(false);
    // The continuation may start the next read.
    const std::function<void()> then = std::move(afterRead_);
    // A moved-from std::function has no defined content, so it is emptied explicitly. The
    // continuation runs from the local copy, as a read it starts stores its own in afterRead_.
    afterRead_ = nullptr;
    if (then) then();
}

void TDisplayResponseTimeHistoryForm::StopRead()
{
    // Abandons a read. The continuation is dropped without being called, so nothing is drawn from
    // a series that was read halfway.
    if (!reading_) return;
    sliceTimer_->stop();
    read_.reset();
    afterRead_ = nullptr;
    reading_ = false;
    // What was plotted may be gone with the model: nothing is kept of it.
    Series.clear();
    SetBusy(false);
}

// Reads the horizontal function, if there is one, and then the vertical one, chained through
// continuations because either read may take many turns. The vertical one comes last on purpose:
// its page stays open and CurrentPlotFunction points to it, which is what editing and deleting act
// on. Against time, Series is left as read; otherwise PairSeries combines both series into it.
void TDisplayResponseTimeHistoryForm::BuildPlotPairs(std::function<void()> then)
{
    const std::string horizontal = HORIZONTAL_ComboBox->currentText().toStdString();
    const std::string vertical = VERTICAL_ComboBox->currentText().toStdString();
    // Each function is loaded into its page and read; a name no function bears gives no series.
    auto readFunction = [this](const std::string& name, std::vector<float>& into, std::function<void()> next) {
        into.clear();
        LookupName = name;
        CurrentPlotFunction = RecorderDB_->FindByName(LookupName);
        // The failed lookup has shown its message by now. The chain still goes on with an empty
        // series, so the final drawing takes place.
        if (!ShowPlotFunction()) {
            Series.clear();
            into = Series;
            next();
            return;
        }
        // The target is captured by reference and written when the read ends. Both callers pass
        // members of the form; a local vector would be gone by then.
        ReadActivePageSeries([this, &into, next = std::move(next)] {
            into = Series;
            next();
        });
    };
    // Everything is captured by value, since this may run long after BuildPlotPairs has returned.
    auto readVertical = [this, readFunction, vertical, horizontal, then = std::move(then)] {
        readFunction(vertical, VerticalSeries, [this, horizontal, then] {
            if (horizontal != kTimeStep) {
                // A text returned by the pairing is shown to the user, and the plot goes on with
                // whatever Series then holds.
                const std::string message = PlotData::PairSeries(VerticalSeries, HorizontalSeries, Series);
                if (!message.empty()) PlatformUi::Current().ShowMessage(message);
            }
            if (then) then();
        });
    };
    // Against time there is nothing to read first, so the vertical read starts directly.
    if (horizontal != kTimeStep)
        readFunction(horizontal, HorizontalSeries, readVertical);
    else
        readVertical();
}

// ---- Drawing and read-out ----

void TDisplayResponseTimeHistoryForm::DrawPlot()
{
    // Idle is false while a picture is built, so a resize or a click that arrives meanwhile is
    // ignored. The null tests cover a resize of the panel during BuildControls.
    if (!Idle || ResponseHistoryPanel == nullptr || DrawLineCheckBox == nullptr) return;
    Idle = false;
    if (Series.empty()) {
        // Marks LastExtents as not belonging to what is shown, so that a mouse press does not pick
        // a point from an earlier plot.
        LastPaintEmpty = true;
        ResponseHistoryPanel->SetPicture({}, {}, true);
    } else {
        const std::vector<float> painted = PlotData::PaintedSeries(Series);
        // The extents depend on the size of the panel, so a resize has to build the whole picture
        // again. They are kept because the mouse read-out converts pixels with them.
        LastExtents = PlotData::ComputeExtents(painted, ResponseHistoryPanel->width(), ResponseHistoryPanel->height());
        LastPaintEmpty = false;
        LastPicture = PlotData::BuildPicture(painted, LastExtents, DrawLineCheckBox->isChecked(), PickedX, PickedY);
        // Labels are placed with the measures of the font that paintGL uses; another font here
        // would let them overlap or drift.
        PlotData::LayOutLabels(LastPicture, LastExtents, ResponseHistoryPanel->width(), ResponseHistoryPanel->height(),
                               PlotPanel::LabelFont());
        ResponseHistoryPanel->SetPicture(LastPicture, LastExtents, false);
    }
    Idle = true;
}

void TDisplayResponseTimeHistoryForm::ResponseHistoryPanelMouseDown(int x, int y)
{
    // The extents are meaningful only after a plot with data, so presses on an empty panel are
    // ignored.
    if (!Idle || Series.empty() || LastPaintEmpty) return;
    if (x < 0 || y < 0 || x > width() || y > height()) return;
    Idle = false;
    // The panel's height is passed along because mouse pixels count down from the top while plot
    // values grow upwards.
    PlotData::PickPoint(LastExtents, x, y, ResponseHistoryPanel->height(), PickedX, PickedY);
    POSLabel->setText(QString::fromStdString(PlotData::ReadoutText(PickedX, PickedY)));
    Idle = true;
}

// ---- Handlers ----

void TDisplayResponseTimeHistoryForm::SetFunctionBoxesEnabled(bool enabled)
{
    VERTICAL_ComboBox->setEnabled(enabled);
    HORIZONTAL_ComboBox->setEnabled(enabled);
}

// Qt keeps override cursors on a stack, so each set needs exactly one restore. Ignoring a call
// that changes nothing keeps the two in balance, even when StopRead and the end of a read both
// report that the work is over.
void TDisplayResponseTimeHistoryForm::SetBusy(bool busy)
{
    // The hourglass and disabled function boxes for the length of a read.
    if (busy == busy_) return;
    busy_ = busy;
    SetFunctionBoxesEnabled(!busy);
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TDisplayResponseTimeHistoryForm::BitBtn1Click()
{
    // Nothing is added, edited or deleted during a read, which would otherwise finish for a
    // function that is no longer there.
    if (!Idle || reading_ || closing_) return;
    PlatformUi& ui = PlatformUi::Current();
    // The pointer may refer to a function that has been removed. Testing this flag first in the
    // conditions below keeps the name from being read in that case.
    const bool hasCurrent = IsListed(CurrentPlotFunction);
    switch (RadioGroup1->ItemIndex()) {
    case 0:
        if (ui.Confirm("Add New Plot Function", "Please note!")) {
            AddPlotFunction();
            // The page already holds the new function's choices, so it is read directly, without
            // looking the function up by name.
            ReadActivePageSeries([this] { DrawPlot(); });
        }
        break;
    case 1:
        if (hasCurrent && ui.Confirm("Edit Plot Function: " + CurrentPlotFunction->name + "?", "Please note!")) {
            EditPlotFunction();
            // Reads the page alone as well: choosing the edit command has already set the
            // horizontal box to the time entry.
            ReadActivePageSeries([this] { DrawPlot(); });
        }
        break;
    case 2:
        if (hasCurrent && ui.Confirm("Delete Plot Function: " + CurrentPlotFunction->name + "?", "Please note!")) {
            DeletePlotFunction();
            // FillFunctionLists has kept the deleted name in the box. It is cleared with signals
            // blocked, since a replot would look up a function that no longer exists.
            SetComboText(VERTICAL_ComboBox, "");
            Series.clear();
            // The Recorder has been removed, so the pointer is dropped before anything can use it.
            CurrentPlotFunction = nullptr;
            DrawPlot();
        }
        break;
    case 3:
        if (ui.Confirm("Delete All Plot Functions?", "Please note!")) {
            // The text is cleared before the lists are rebuilt, because FillFunctionLists would
            // put the old name back.
            SetComboText(VERTICAL_ComboBox, "");
            Series.clear();
            RecorderDB_->Clear();
            CurrentPlotFunction = nullptr;
            FillFunctionLists();
        }
        break;
    default: break;
    }
}

// Goes through closeEvent, which stops a running read before the form deletes itself.
void TDisplayResponseTimeHistoryForm::BitBtn2Click() { close(); }

// Reads both chosen functions again and draws when the last read ends. A request made during a
// read is dropped, not queued.
void TDisplayResponseTimeHistoryForm::Replot()
{
    if (!Idle || reading_ || closing_) return;
    BuildPlotPairs([this] { DrawPlot(); });
}

void TDisplayResponseTimeHistoryForm::RadioGroup1Click()
{
    // Adding keeps the plot as it is. The other commands first show the vertical function against
    // time, which loads it into its page and makes it the current function that OK will then edit
    // or delete.
    if (!Idle || reading_ || closing_ || RadioGroup1->ItemIndex() == 0) return;
    SetComboText(HORIZONTAL_ComboBox, kTimeStep);
    Replot();
}

void TDisplayResponseTimeHistoryForm::VERTICAL_ComboBoxChange() { Replot(); }

void TDisplayResponseTimeHistoryForm::HORIZONTAL_ComboBoxChange() { Replot(); }

// The line option affects only the picture, so Series is drawn again without reading any results.
void TDisplayResponseTimeHistoryForm::DrawLineCheckBoxClick() { DrawPlot(); }

void TDisplayResponseTimeHistoryForm::closeEvent(QCloseEvent* event)
{
    // A read in progress stops; the window goes.
    closing_ = true;
    // With closing_ already set, a handler that still runs cannot start another read on a window
    // about to be deleted.
    StopRead();
    event->accept();
}

// ---- Exports ----

void TDisplayResponseTimeHistoryForm::save1Click()
{
    const std::string path =
        PlatformUi::Current().SaveFileName("Text|*.txt|All|*", ".txt", ModelPaths::DialogFolder(ModelBasePath));
    // An empty path means that no file was chosen.
    if (path.empty()) return;
    // Writes the series last read or paired, together with the names in the two boxes.
    PlotExport::WritePlotText(path, HORIZONTAL_ComboBox->currentText().toStdString(),
                              VERTICAL_ComboBox->currentText().toStdString(), Series);
}

void TDisplayResponseTimeHistoryForm::CapturePictur1Click()
{
    if (!Idle) return;
    const std::string path =
        PlatformUi::Current().SaveFileName("JPEG|*.jpg|All|*", ".jpg", ModelPaths::DialogFolder(ModelBasePath));
    if (path.empty()) return;
    // Taken after the dialog has closed, so the image shows the panel as it is at that moment.
    const QImage image = ResponseHistoryPanel->Capture();
    // JPEG has no alpha channel, so the frame is converted to plain RGB first and then saved at
    // quality 80. A null image skips the conversion and is reported like a failed write.
    const bool saved =
        !image.isNull() && image.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(path), "JPG", 80);
    if (!saved) PlatformUi::Current().ShowMessage(PlotExport::WriteFailedText(path));
}

void TDisplayResponseTimeHistoryForm::SaveasthePDfile1Click()
{
    // Fewer than four values make no curve, so nothing is written and no message appears.
    if (Series.size() < 4) return;
    PlotExport::SavePushOverCurve(ModelBasePath, HORIZONTAL_ComboBox->currentText().toStdString(),
                                  VERTICAL_ComboBox->currentText().toStdString(), Series);
    DrawPlot();
}
