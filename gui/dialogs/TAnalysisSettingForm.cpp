/*
 * Lets the user add, copy, edit, delete and reorder the analysis cases of the model, with one tab
 * page per kind of case. The mode group decides what OK does. A double click in the queue, or a
 * pick in the combo box, selects a case and ShowCase copies it into its page; WritePage carries a
 * page back into a case. The store in AnalysisFactory owns the cases, and the form holds plain
 * pointers to them in rows_ and SelectedAnalysis, so it checks a selection against the store
 * before using it and refills the queue after a change.
 */
#include "dialogs/TAnalysisSettingForm.h"

#include "base/ExceptionWall.h"
#include "base/FieldNumber.h"
#include "base/ModelPaths.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "files/ModelFileSession.h"
#include "model/LoadCase.h"
#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/LoadControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "widgets/RadioGroup.h"
#include "widgets/ScrollPage.h"
#include "widgets/TypedComboBox.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <stdexcept>

// The words stand in page order, because ShowCase turns the position of the matching word into the
// page number and EditSelectedAnalysis looks a word up by page. A new kind needs the same position
// here, in the tabs and groups of BuildPages and in the page constants.
const std::array<const char*, TAnalysisSettingForm::PageCount> TAnalysisSettingForm::TypeWords{
    "ModalAnalysis", "OneStepNLSAnalysis", "NLDynamicAnalysis", "LoadControlNLSAnalysis", "DispControlNLSAnalysis"};

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The edit is created without a parent and gets one through the form's layout. A form not yet set
// on a widget, such as the steps column of the dynamic page, hands its edits over once it is added
// to a page.
QLineEdit* AddEdit(QFormLayout* form, const QString& label, const QString& text = {})
{
    auto* edit = new QLineEdit(text);
    form->addRow(label, edit);
    return edit;
}

// A number field as wide as the longest number the dialog shows ("-1.2345E+00") needs.
void NarrowNumber(QLineEdit* edit)
{
    const QMargins margins = edit->textMargins();
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("-1.2345E+00 ") + margins.left() + margins.right() +
                          16);
}

// The number fields keep what is typed; they are read when a page is written into a case. The
// counts are whole numbers greater than 0, the damping ratios, the time step and the Rayleigh
// coefficients are not below 0; a field that fails names itself and its text.
using Sign = FieldNumber::Sign;

// Converts in double and narrows to float. The default sign accepts negative values, which the
// ground motion factors and the total displacement use; damping and step length pass NotNegative.
float Real(const QLineEdit* edit, const char* field, Sign sign = Sign::Any)
{
    return static_cast<float>(DefinitionRules::ShownNumber(edit, field, sign));
}

std::int32_t Count(const QLineEdit* edit, const char* field)
{
    return DialogText::Integer(edit, field, Sign::Positive);
}

// Makes an empty case of the page's kind, owned by the caller until it is handed to the store. A
// number that matches none of the four named pages gives a displacement control case, so the
// caller must pass a real page.
std::unique_ptr<AnalysisCommand> MakeCase(int page)
{
    switch (page) {
    case TAnalysisSettingForm::Modal: return std::make_unique<ModalAnalysisCommand>();
    case TAnalysisSettingForm::OneStep: return std::make_unique<OneStepNLSAnalysisCommand>();
    case TAnalysisSettingForm::Dynamic: return std::make_unique<NLDynamicAnalysisCommand>();
    case TAnalysisSettingForm::LoadControl: return std::make_unique<LoadControlNLSAnalysisCommand>();
    default: return std::make_unique<DispControlNLSAnalysisCommand>();
    }
}

}  // namespace

// Builds the widgets, then connects them, then fills them. The leading :: in the initialisers is
// needed because the members carry the same names as the classes.
TAnalysisSettingForm::TAnalysisSettingForm(DialogContext& context)
    : AnalysisFactory(::AnalysisFactory::Instance()), NodeDB(::NodeDB::Instance()),
      LoadCaseFactory(::LoadCaseFactory::Instance()), Context(&context)
{
    DefinitionRules::SetUpWindow(this, "Set Analysis Options", true);
    Display.NumberSmallThreshold = 0.00999F;
    Display.NumberLargeThreshold = 1e10F;
    Display.NumberFormats = {"0.0000E+00", "0.0000E+00", "0.00000"};
    Display.ZeroText = "0.";
    // Only the nonlinear static page accepts the word ALL as a load case; see AddToCombination.
    OneStepNLSLoadCases.allowAll = true;

    // The mode, the queue and the geometric option in a column on the left; the title and the
    // static combination over the case pages, which take the rest of the window, so that every
    // field of a page is in view at once.
    auto* top = new QHBoxLayout(this);
    auto* side = new QVBoxLayout;
    auto* cases = new QVBoxLayout;
    top->addLayout(side);
    top->addLayout(cases, 1);
    RadioGroup2 = new RadioGroup(
        "Click to:", {"Add New Analysis", "Add Copy of Analysis", "Edit/Show Analysis", "Delete Analysis"}, 1, this);
    RadioGroup2->SetItemIndex(0);
    // The callback is set after the first item is chosen, so choosing it cannot run
    // RadioGroup2Click, which uses widgets that are created further down.
    RadioGroup2->onClick = [this](int) { RadioGroup2Click(); };
    side->addWidget(RadioGroup2);

    auto* queue = new QGroupBox("Analysis Queue");
    auto* queueLayout = new QGridLayout(queue);
    CheckListBox1 = new QListWidget;
    // The mouse events of a scrolling list arrive at its viewport, so the filter has to sit there
    // and not on the list itself.
    CheckListBox1->viewport()->installEventFilter(this);
    SpeedButton_UP = new QToolButton;
    SpeedButton_UP->setArrowType(Qt::UpArrow);
    SpeedButton_Dwn = new QToolButton;
    SpeedButton_Dwn->setArrowType(Qt::DownArrow);
    Button1 = new QPushButton("Enable All");
    Button2 = new QPushButton("Disable All");
    AnaComboBox = new QComboBox;
    queueLayout->addWidget(CheckListBox1, 0, 0, 4, 1);
    queueLayout->addWidget(SpeedButton_UP, 0, 1);
    queueLayout->addWidget(SpeedButton_Dwn, 1, 1);
    queueLayout->addWidget(Button1, 4, 0);
    queueLayout->addWidget(Button2, 5, 0);
    queueLayout->addWidget(new QLabel("List"), 6, 0);
    queueLayout->addWidget(AnaComboBox, 7, 0);
    side->addWidget(queue, 1);

    auto* titleGroup = new QGroupBox("Analysis Title");
    // The stored title goes in before textChanged is connected, so opening the form does not write
    // the settings.
    Edit1 = new QLineEdit(Q(context.FileSettings().AnalysisTitle));
    (new QVBoxLayout(titleGroup))->addWidget(Edit1);
    auto* overCases = new QHBoxLayout;
    overCases->addWidget(titleGroup, 1);
    cases->addLayout(overCases);
    RadioGroup1 = new RadioGroup(
        "Geometric Nonlinear Effect",
        {"Without Geometric Matrix", "Consider only after every Analysis", "Update before each analysis step"}, 1,
        this);
    // The choice goes into the file settings at once, without waiting for OK.
    RadioGroup1->onClick = [this](int index) { Context->FileSettings().GeometricNLCode = index; };
    side->addWidget(RadioGroup1);
    auto* combinationGroup = new QGroupBox("Load Combination (Static Load)");
    Label5 = new QLabel("?");
    Label5->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(combinationGroup))->addWidget(Label5);
    overCases->addWidget(combinationGroup, 1);

    auto* caseGroup = new QGroupBox("Define Analysis Case");
    PageControl1 = new QTabWidget;
    (new QVBoxLayout(caseGroup))->addWidget(PageControl1);
    cases->addWidget(caseGroup, 1);
    // Has to run before the connections below, because it creates Button3.
    BuildPages();

    BitBtn1 = new QPushButton("OK");
    BitBtn2 = new QPushButton("Cancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    // The stretch goes in front of the two buttons already added, which pushes them to the right.
    buttons->insertStretch(0);
    cases->addLayout(buttons);

    // FillQueueList deletes the items of the list, so the call is queued until the list has
    // finished with the item whose change it reports. The refill takes the check marks from the
    // cases again, so a click on a check box does not enable or disable a case.
    connect(
        CheckListBox1, &QListWidget::itemChanged, this, [this] { FillQueueList(); }, Qt::QueuedConnection);
    connect(AnaComboBox, &QComboBox::textActivated, this, [this] { AnaComboBoxChange(); });
    connect(SpeedButton_UP, &QToolButton::clicked, this, [this] { SpeedButton_UPClick(); });
    connect(SpeedButton_Dwn, &QToolButton::clicked, this, [this] { SpeedButton_DwnClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    connect(Edit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { Context->FileSettings().AnalysisTitle = text.toStdString(); });

    // The form starts in the add mode, and these tools work only in the edit mode;
    // RadioGroup2Click switches them on the same rule.
    for (QWidget* tool :
         std::initializer_list<QWidget*>{Button1, Button2, SpeedButton_UP, SpeedButton_Dwn, Edit1, RadioGroup1})
        tool->setEnabled(false);
    FormCreate();
    DefinitionRules::CentreWhole(this, DefinitionRules::Position::ScreenCenter);
}

TAnalysisSettingForm::~TAnalysisSettingForm() = default;

// Creates the fields of the five pages. The forms are made first, then filled kind by kind, then
// closed with the Enabled box and put into tabs, so the Tag field stands at the top of each page
// and the box at the bottom.
void TAnalysisSettingForm::BuildPages()
{
    const std::array<const char*, PageCount> tabs{"1.Modal", "2.Nonlinear Static", "3.Nonlinear Dynamic",
                                                  "4.Load Control", "5.Disp. Control"};
    const std::array<const char*, PageCount> groups{"Define Modal Analysis", "Define Nonlinear Static Analysis",
                                                    "Define Nonlinear Dynamic Analysis", "Define Load Control Analysis",
                                                    "Define Disp. Control Analysis"};
    std::array<QFormLayout*, PageCount> forms{};
    std::array<QWidget*, PageCount> sheets{};
    for (int page = 0; page < PageCount; ++page) {
        auto* tab = new QWidget;
        auto* group = new QGroupBox(groups[page]);
        auto* tabLayout = new QVBoxLayout(tab);
        tabLayout->addWidget(group);
        tabLayout->addStretch();
        forms[page] = new QFormLayout(group);
        TagEdits[page] = AddEdit(forms[page], "Tag");
        // Tags get a filter of their own here, before anything is typed into them.
        DefinitionRules::FilterBlanks(TagEdits[page]);
        tab->setObjectName(QString("TabSheet%1").arg(page + 1));
        sheets[page] = tab;
    }

    // Page 1.
    LabeledEdit1 = AddEdit(forms[Modal], "Modes");
    LabeledEdit2 = AddEdit(forms[Modal], "ID_M1");
    LabeledEdit3 = AddEdit(forms[Modal], "ID_M2");
    LabeledEdit4 = AddEdit(forms[Modal], "C1");
    LabeledEdit5 = AddEdit(forms[Modal], "C2");

    // Page 3: the three directions side by side, then the steps and the damping side by side.
    const std::array<const char*, 3> motions{"XGndMot", "YGndMot", "ZGndMot"};
    const std::array<const char*, 3> directionLabels{"XFac", "YFac", "ZFac"};
    auto* directions = new QHBoxLayout;
    for (int d = 0; d < 3; ++d) {
        GroundMotionEdits& m = GroundMotions[d];
        auto* group = new QGroupBox(motions[d]);
        auto* form = new QFormLayout(group);
        auto* record = new QGroupBox("Ground Acceleration Record");
        auto* recordForm = new QFormLayout(record);
        m.file = new QLineEdit("none");
        m.pick = new QToolButton;
        m.pick->setText("...");
        auto* fileRow = new QHBoxLayout;
        fileRow->addWidget(m.file);
        fileRow->addWidget(m.pick);
        // The name over its field, so that three directions fit side by side.
        recordForm->addRow(new QLabel("File Name"));
        recordForm->addRow(fileRow);
        m.timeFactor = AddEdit(recordForm, "Time Factor", "1");
        m.magnitudeFactor = AddEdit(recordForm, "Magnitude Factor", "1");
        form->addRow(record);
        m.directionFactor = AddEdit(form, directionLabels[d], "0");
        for (QLineEdit* number : {m.timeFactor, m.magnitudeFactor, m.directionFactor}) NarrowNumber(number);
        directions->addWidget(group);
        // d is captured by value, since the loop variable is gone when the button is clicked.
        connect(m.pick, &QToolButton::clicked, this, [this, d] { PickRecordFile(d); });
    }
    forms[Dynamic]->addRow(directions);
    auto* steps = new QFormLayout;
    LabeledEdit15 = AddEdit(steps, "StpLength", "0");
    LabeledEdit16 = AddEdit(steps, "AnaSteps", "0");
    IntergrationMethodComboBox = new QComboBox;
    // The order matters: index 1, OS, is what ShowCase and WritePage translate to and from
    // osMethod.
    IntergrationMethodComboBox->addItems({"Newmark", "OS"});
    steps->addRow("Intergration Method", IntergrationMethodComboBox);
    auto* damping = new QGroupBox("Damping Factors");
    auto* dampingForm = new QFormLayout(damping);
    LabeledEdit6 = AddEdit(dampingForm, "Alpha", "0");
    LabeledEdit7 = AddEdit(dampingForm, "Beta", "0");
    LabeledEdit8 = AddEdit(dampingForm, "Beta0", "0");
    Button3 = new QPushButton("Load from *.eigen");
    dampingForm->addRow(Button3);
    auto* stepsAndDamping = new QHBoxLayout;
    stepsAndDamping->addLayout(steps, 1);
    stepsAndDamping->addWidget(damping, 1);
    forms[Dynamic]->addRow(stepsAndDamping);

    // Page 4.
    LabeledEdit23 = AddEdit(forms[LoadControl], "Load Steps");

    // Page 5.
    auto* monitor = new QGroupBox("Monitor");
    auto* monitorForm = new QFormLayout(monitor);
    ComboBox5 = new QComboBox;
    MakeTypedComboBox(ComboBox5);
    ComboBox5->setInsertPolicy(QComboBox::NoInsert);
    ComboBox4 = new QComboBox;
    MakeTypedComboBox(ComboBox4);
    ComboBox4->addItems({"UX", "UY", "UZ", "RX", "RY", "RZ"});
    monitorForm->addRow("Node", ComboBox5);
    monitorForm->addRow("DOF", ComboBox4);
    auto* target = new QFormLayout;
    LabeledEdit26 = AddEdit(target, "Total Disp.");
    LabeledEdit27 = AddEdit(target, "Steps");
    auto* monitorAndTarget = new QHBoxLayout;
    monitorAndTarget->addWidget(monitor, 1);
    monitorAndTarget->addLayout(target, 1);
    forms[DispControl]->addRow(monitorAndTarget);
    // Never shown, but it carries the case's pushover flag from ShowCase to WritePage, so editing
    // a case keeps the flag. ClearPage resets it, so a new case gets false.
    CheckBox2 = new QCheckBox("Push-over Mode", this);
    CheckBox2->hide();

    // The load combinations of pages 2, 4 and 5.
    for (int page : {OneStep, LoadControl, DispControl}) {
        // c names a member of the form, so the lambdas below that capture it by reference stay
        // valid after the loop has ended.
        Combination& c = CombinationOf(page);
        auto* group = new QGroupBox("Define Load Combination");
        auto* grid = new QGridLayout(group);
        c.combo = new QComboBox;
        MakeTypedComboBox(c.combo);
        // Typed text must not become an entry of the list, because ALL adds each entry of the list
        // to the combination.
        c.combo->setInsertPolicy(QComboBox::NoInsert);
        c.factor = new QLineEdit;
        c.names = new QListWidget;
        c.factors = new QListWidget;
        c.add = new QPushButton("Add");
        c.remove = new QPushButton("Remove");
        // The case and its factor beside the two lists.
        grid->addWidget(new QLabel("Load Case"), 0, 0);
        grid->addWidget(c.combo, 0, 1);
        grid->addWidget(new QLabel("Scale Factor"), 1, 0);
        grid->addWidget(c.factor, 1, 1);
        grid->addWidget(c.add, 0, 2);
        grid->addWidget(c.remove, 1, 2);
        grid->addWidget(c.names, 0, 3, 3, 1);
        grid->addWidget(c.factors, 0, 4, 3, 1);
        grid->setRowStretch(2, 1);
        c.names->setMaximumWidth(c.names->fontMetrics().horizontalAdvance(QString(20, 'x')));
        c.factors->setMaximumWidth(c.factors->fontMetrics().horizontalAdvance(QString(14, 'x')));
        forms[page]->addRow(group);
        // Adding converts the typed factor, which can fail; the guard is there because Qt does not
        // support an exception leaving a slot.
        connect(c.add, &QPushButton::clicked, this, [this, &c] { RunGuarded([this, &c] { AddToCombination(c); }); });
        connect(c.remove, &QPushButton::clicked, this, [this, &c] { RemoveFromCombination(c); });
        // The list is captured by value, so the handler knows which of the two was clicked and can
        // move the other to the same row.
        for (QListWidget* list : {c.names, c.factors})
            connect(list, &QListWidget::itemDoubleClicked, this,
                    [this, &c, list] { CombinationRowDoubleClick(c, list); });
    }

    // Tabs are added in page order, which makes the index of a tab equal to its page number. The
    // code that reads currentIndex() as a page depends on this, so a tab may be hidden but not
    // moved or left out.
    for (int page = 0; page < PageCount; ++page) {
        EnabledBoxes[page] = new QCheckBox("Enabled");
        EnabledBoxes[page]->setChecked(true);
        forms[page]->addRow(EnabledBoxes[page]);
        // A page scrolls only in a window smaller than it asks for.
        PageControl1->addTab(ScrollPage(sheets[page], PageRoom::Whole), tabs[page]);
    }
    ComboBox4->setCurrentIndex(0);
}

// Falls back to the displacement control combination for a page that has none, so callers test for
// pages 2, 4 and 5 first. Called with the modal page it would hand out, and let the caller change,
// the wrong combination.
TAnalysisSettingForm::Combination& TAnalysisSettingForm::CombinationOf(int page)
{
    if (page == OneStep) return OneStepNLSLoadCases;
    if (page == LoadControl) return LoadControlNLSLoadCases;
    return DispControlNLSLoadCases;
}

// Fills the choices from the model: the monitor nodes, the load cases of the three combinations
// and the queue. Nodes and load cases are read only here, so later changes in the model show after
// another call.
void TAnalysisSettingForm::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    ComboBox5->clear();
    for (const auto& nodes : {NodeDB->GetPrimaryNodes(), NodeDB->GetTwinNodes()})
        for (const Node* node : nodes) ComboBox5->addItem(Q(node->name));
    // The names are sorted as text, so "10" comes before "2".
    ComboBox5->model()->sort(0);
    ComboBox5->setEditText("");
    const std::vector<LoadCase*>& cases = LoadCaseFactory->Cases();
    for (int page : {OneStep, LoadControl, DispControl}) {
        Combination& c = CombinationOf(page);
        c.combo->clear();
        // Area load cases are left out of the choices, and so ALL does not add them either.
        for (const LoadCase* loadCase : cases)
            if (!loadCase->IsAreaLoadCase()) c.combo->addItem(Q(loadCase->name));
        c.combo->setEditText("");
        // The first load case is offered with the factor 1.0 when it is not an area load case.
        // With an empty model, or an area load case in front, the name stays blank.
        if (!cases.empty() && !cases.front()->IsAreaLoadCase()) {
            c.combo->setEditText(Q(cases.front()->name));
            c.factor->setText("1.0");
        }
    }
    FillQueueList();
    ShowStaticLoadCombination();
}

// Changing the text fires textChanged, which also stores the title in the file settings.
void TAnalysisSettingForm::SetAnalysisTitle(const std::string& title) { Edit1->setText(Q(title)); }

// The constructor does not read the stored code, so the group follows the settings when this is
// called.
void TAnalysisSettingForm::ShowGeometricNonlinearOption()
{
    RadioGroup1->SetItemIndex(Context->FileSettings().GeometricNLCode);
}

// Takes a fresh copy of the store's case pointers and rebuilds the queue and the combo box from
// it. Row n of the list is rows_[n] from then on, which the row lookups elsewhere depend on. The
// current row is lost, so a caller that wants to keep it sets it again afterwards.
void TAnalysisSettingForm::FillQueueList()
{
    rows_ = AnalysisFactory->Cases();
    {
        // Without the blocker, setting flags and check marks would emit itemChanged, which queues
        // another refill, and the refills would never end.
        const QSignalBlocker blocker(CheckListBox1);
        CheckListBox1->clear();
        for (const AnalysisCommand* command : rows_) {
            auto* item = new QListWidgetItem(Q(command->name), CheckListBox1);
            // A disabled case is greyed out and cannot be selected with the mouse; the combo box
            // below still lists it.
            item->setFlags(command->enabled ? Qt::ItemIsUserCheckable | Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                            : Qt::ItemIsUserCheckable);
            item->setCheckState(command->enabled ? Qt::Checked : Qt::Unchecked);
        }
    }
    const QSignalBlocker blocker(AnaComboBox);
    AnaComboBox->clear();
    for (const AnalysisCommand* command : rows_) AnaComboBox->addItem(Q(command->name));
    AnaComboBox->setCurrentIndex(-1);
}

// The text comes from the store, so this follows each change to the cases or their order.
void TAnalysisSettingForm::ShowStaticLoadCombination()
{
    Label5->setText(Q(AnalysisFactory->GetLoadCombinationText()));
}

// Undoes the hiding done by ShowCase, which leaves only the page of the shown case visible.
void TAnalysisSettingForm::ShowAllTabs()
{
    for (int page = 0; page < PageCount; ++page) PageControl1->setTabVisible(page, true);
}

// ---- The queue ----

void TAnalysisSettingForm::RadioGroup2Click()
{
    const int mode = RadioGroup2->ItemIndex();
    // Adding a new case needs a free choice of page. The other modes leave the tabs as they are
    // until a case is shown.
    if (mode == 0) ShowAllTabs();
    for (QWidget* tool :
         std::initializer_list<QWidget*>{Button1, Button2, SpeedButton_UP, SpeedButton_Dwn, Edit1, RadioGroup1})
        tool->setEnabled(mode == 2);
    // Whatever was shown belonged to the previous mode, so both the fields and the selection go.
    // Code that switches the mode must therefore choose its case afterwards, as AnaComboBoxChange
    // does.
    ClearAllPages();
    SelectedAnalysis = nullptr;
}

// Tells whether a case is selected and still in the store. The cases can change in another dialog
// while this form is open, so the pointer is only compared with the stored ones and not followed.
// A stale selection is dropped and the queue refilled, since its rows are then out of date too.
bool TAnalysisSettingForm::DropStaleSelection()
{
    const std::vector<AnalysisCommand*>& cases = AnalysisFactory->Cases();
    if (SelectedAnalysis != nullptr && std::find(cases.begin(), cases.end(), SelectedAnalysis) == cases.end()) {
        SelectedAnalysis = nullptr;
        FillQueueList();
    }
    return SelectedAnalysis != nullptr;
}

// Handles a double click on the queue itself, so that a click below the last row counts as well:
// it clears the current row, and CheckListBox1DblClick then shows all tabs. Returning true keeps
// the event from the list.
bool TAnalysisSettingForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == CheckListBox1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (CheckListBox1->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()) == nullptr)
            CheckListBox1->setCurrentRow(-1);
        CheckListBox1DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Selects the case of the current row. The edit mode shows it as it is and the copy mode shows it
// with a new tag; the other two modes only remember it, which is enough for a deletion.
void TAnalysisSettingForm::CheckListBox1DblClick()
{
    const int mode = RadioGroup2->ItemIndex();
    if (mode == 0)
        PlatformUi::Current().ShowMessage("If you want to select an analysis, please switch the mode to Add Copy of "
                                          "Analysis or Edit/Show Analysis!");
    const int row = CheckListBox1->currentRow();
    // No row means that the click hit empty space, so all pages come back into view.
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        ShowAllTabs();
        return;
    }
    SelectedAnalysis = rows_[row];
    // rows_ may be older than the store, so the pointer taken from it is checked before ShowCase
    // follows it.
    if (!DropStaleSelection()) return;
    if (mode == 1 || mode == 2) ShowCase(SelectedAnalysis, mode == 1);
}

void TAnalysisSettingForm::AnaComboBoxChange()
{
    // A pick in the combo box is a wish to see the case, so the add mode gives way to the edit
    // mode. This has to happen before the row is set, because RadioGroup2Click drops the
    // selection.
    if (RadioGroup2->ItemIndex() == 0) {
        RadioGroup2->SetItemIndex(2);
        RadioGroup2Click();
    }
    const QString tag = AnaComboBox->currentText();
    // -1 clears the current row when no row has the tag. If several rows had it, the last would
    // win.
    int found = -1;
    for (int row = 0; row < CheckListBox1->count(); ++row)
        if (CheckListBox1->item(row)->text() == tag) found = row;
    CheckListBox1->setCurrentRow(found);
    if (found >= 0) CheckListBox1DblClick();
}

// Runs the action of the mode: 0 and 1 add the page as a new case, 2 edits the selected case, 3
// deletes. All modes but the first need a selected case that still exists.
void TAnalysisSettingForm::BitBtn1Click()
{
    const int mode = RadioGroup2->ItemIndex();
    if (mode != 0 && !DropStaleSelection()) {
        PlatformUi::Current().ShowMessage("An analysis must be selected!");
        return;
    }
    if (mode == 0 || mode == 1) {
        if (DefinitionRules::Confirm(mode == 0 ? "Add New Analysis" : "Add Copy of Analysis")) AddAnalysisFromPage();
    } else if (mode == 2) {
        EditSelectedAnalysis();
    } else {
        DeleteSelectedAnalysis();
    }
    // Reached after a declined or refused action too; only the missing selection returns earlier.
    // The pattern sets are updated before the area loads are distributed.
    AnalysisFactory->UpdatePatternSets();
    Context->DistributeAreaLoads();
}

// Moves the case of the current row by step places in the queue, negative towards the front. The
// store's list is copied to its vector, two entries are swapped there, and the vector is copied
// back. In a queue of 3, row 0 with step -1 gives target -1 and row 2 with step 1 gives target 3;
// both leave the order alone.
void TAnalysisSettingForm::MoveSelected(int step)
{
    if (RadioGroup2->ItemIndex() != 2) return;
    const int row = CheckListBox1->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    AnalysisFactory->CopyListToVector();
    std::vector<AnalysisCommand*>& order = AnalysisFactory->caseVector;
    // The case is looked up by pointer and not by row, since the store's order may differ from the
    // rows on display.
    const auto at = std::find(order.begin(), order.end(), rows_[row]);
    if (at == order.end()) {
        FillQueueList();  // the queue changed in another dialog
        return;
    }
    const auto index = at - order.begin();
    const auto target = index + step;
    if (target < 0 || target >= static_cast<std::ptrdiff_t>(order.size())) return;
    SelectedAnalysis = *at;
    std::swap(order[index], order[target]);
    AnalysisFactory->CopyVectorToList();
    FillQueueList();
    ShowStaticLoadCombination();
    // The refill cleared the current row; setting it to the new place lets repeated clicks move
    // the same case on.
    CheckListBox1->setCurrentRow(static_cast<int>(target));
}

// Works in the edit mode only, like the other queue tools. The refill brings the check marks in
// line with the cases.
void TAnalysisSettingForm::Button1Click()
{
    if (RadioGroup2->ItemIndex() != 2) return;
    AnalysisFactory->EnableAll();
    FillQueueList();
    ShowStaticLoadCombination();
}

void TAnalysisSettingForm::Button2Click()
{
    if (RadioGroup2->ItemIndex() != 2) return;
    AnalysisFactory->DisableAll();
    FillQueueList();
    ShowStaticLoadCombination();
}

void TAnalysisSettingForm::Button3Click()
{
    // The coefficients are shown as stored, so that an unchanged text hands back the file's values.
    if (const auto coefficients = Context->ReadRayleighCoefficients()) {
        DefinitionRules::ShowNumber(LabeledEdit6, coefficients->first, Display);
        DefinitionRules::ShowNumber(LabeledEdit7, coefficients->second, Display);
    }
}

void TAnalysisSettingForm::PickRecordFile(int direction)
{
    const std::string path =
        PlatformUi::Current().OpenFileName("", ModelPaths::DialogFolder(Context->FileSettings().InputFilePath));
    // An empty path leaves the field as it was.
    if (!path.empty()) GroundMotions[direction].file->setText(Q(path));
}

// Runs for the Cancel button as well, which just closes the window. Title and geometric option are
// stored as they are changed, and cases by each OK, so closing takes nothing back.
void TAnalysisSettingForm::closeEvent(QCloseEvent* event)
{
    Context->EnableSaveButton();
    Context->FileSettings().AnalysisTitle = Edit1->text().toStdString();
    QWidget::closeEvent(event);
}

// ---- The load combinations ----

void TAnalysisSettingForm::ShowLoadCombination(Combination& combination)
{
    combination.names->clear();
    combination.factors->clear();
    for (const auto& [name, factor] : combination.cases) {
        combination.names->addItem(Q(name));
        combination.factors->addItem(Q(FormatNumber(factor)));
    }
}

// Puts the typed case and factor into the form's own combination; the analysis case gets it in
// WritePage. A name already present has its factor replaced: adding DL with 1.2 and then DL with
// 1.4 leaves one entry with 1.4.
void TAnalysisSettingForm::AddToCombination(Combination& combination)
{
    const QString name = combination.combo->currentText();
    if (combination.allowAll && name == "ALL") {
        // Converted once before the loop, so a factor that fails to convert leaves the combination
        // untouched.
        const auto factor = static_cast<float>(DialogText::Number(combination.factor, "Scale Factor"));
        for (int i = 0; i < combination.combo->count(); ++i)
            combination.cases[combination.combo->itemText(i).toStdString()] = factor;
    } else {
        if (name.isEmpty() || combination.factor->text().isEmpty()) return;
        // The right side of an assignment is evaluated first, so a factor that fails with an
        // exception leaves no new entry behind.
        combination.cases[name.toStdString()] =
            static_cast<float>(DialogText::Number(combination.factor, "Scale Factor"));
    }
    ShowLoadCombination(combination);
}

// Removes the case named in the field, not the selected row; a double click on a row puts its name
// there. The field is emptied whether or not the name was found.
void TAnalysisSettingForm::RemoveFromCombination(Combination& combination)
{
    if (combination.cases.erase(combination.combo->currentText().toStdString()) == 0)
        PlatformUi::Current().ShowMessage("Not Found");
    combination.combo->setEditText("");
    ShowLoadCombination(combination);
}

// Selects the same row in the other list and copies the pair into the fields, ready for Remove or
// for Add with a changed factor. The factor is copied as displayed, and that text is what Add
// would read.
void TAnalysisSettingForm::CombinationRowDoubleClick(Combination& combination, QListWidget* clicked)
{
    const int row = clicked->currentRow();
    if (row < 0 || row >= combination.names->count() || row >= combination.factors->count()) return;
    (clicked == combination.names ? combination.factors : combination.names)->setCurrentRow(row);
    combination.combo->setEditText(combination.names->item(row)->text());
    combination.factor->setText(combination.factors->item(row)->text());
}

// ---- The pages ----

void TAnalysisSettingForm::ShowCase(AnalysisCommand* command, bool copy)
{
    const auto kind = std::find_if(TypeWords.begin(), TypeWords.end(),
                                   [command](const char* word) { return command->IsOfType(word); });
    if (kind == TypeWords.end()) return;
    const int page = static_cast<int>(kind - TypeWords.begin());
    for (int p = 0; p < PageCount; ++p) PageControl1->setTabVisible(p, p == page);
    PageControl1->setCurrentIndex(page);

    QLineEdit* tag = TagEdits[page];
    tag->setText(Q(command->name));
    // A copy needs a tag of its own, so CopyTag derives one from the shown tag, with the store's
    // IsNewTag as its test.
    if (copy)
        tag->setText(Q(DefinitionRules::CopyTag(
            tag->text().toStdString(), [this](const std::string& t) { return AnalysisFactory->IsNewTag(t); })));
    using DefinitionRules::ShowNumber;
    // The casts are valid because the page was found from the case's own type word.
    switch (page) {
    case Modal: {
        const auto& c = static_cast<const ModalAnalysisCommand&>(*command);
        LabeledEdit1->setText(QString::number(c.numberOfModes));
        LabeledEdit2->setText(QString::number(c.firstModeId));
        LabeledEdit3->setText(QString::number(c.secondModeId));
        ShowNumber(LabeledEdit4, c.firstModeDamping, Display);
        ShowNumber(LabeledEdit5, c.secondModeDamping, Display);
        break;
    }
    case Dynamic: {
        const auto& c = static_cast<const NLDynamicAnalysisCommand&>(*command);
        for (int d = 0; d < 3; ++d) {
            const GroundMotionEdits& m = GroundMotions[d];
            m.file->setText(Q(c.directions[d].recordFileText));
            ShowNumber(m.timeFactor, c.directions[d].timeFactor, Display);
            ShowNumber(m.magnitudeFactor, c.directions[d].magnitudeFactor, Display);
            ShowNumber(m.directionFactor, c.directions[d].directionFactor, Display);
        }
        ShowNumber(LabeledEdit15, c.stepLength, Display);
        LabeledEdit16->setText(QString::number(c.steps));
        ShowNumber(LabeledEdit6, c.alpha, Display);
        ShowNumber(LabeledEdit7, c.beta, Display);
        ShowNumber(LabeledEdit8, c.beta0, Display);
        IntergrationMethodComboBox->setCurrentIndex(c.osMethod ? 1 : 0);
        break;
    }
    case LoadControl:
        LabeledEdit23->setText(QString::number(static_cast<const LoadControlNLSAnalysisCommand&>(*command).loadSteps));
        break;
    case DispControl: {
        const auto& c = static_cast<const DispControlNLSAnalysisCommand&>(*command);
        ShowNumber(LabeledEdit26, c.totalDisplacement, Display);
        LabeledEdit27->setText(QString::number(c.steps));
        ComboBox5->setEditText(Q(c.monitoredNode));
        ComboBox4->setEditText(Q(c.controlledDof));
        CheckBox2->setChecked(c.pushover);
        break;
    }
    default: break;
    }
    EnabledBoxes[page]->setChecked(command->enabled);
    if (page == OneStep || page == LoadControl || page == DispControl) {
        Combination& c = CombinationOf(page);
        // A copy of the factors, so Add and Remove on the page do not reach the case before OK.
        c.cases = command->patternFactors;
        ShowLoadCombination(c);
    }
    if (page == OneStep) ShowStaticLoadCombination();
}

// Carries the fields of the page into the case, which must be of the page's kind because of the
// casts. It throws when a field is refused. The tag is not written here; the callers set the name.
void TAnalysisSettingForm::WritePage(int page, AnalysisCommand& command)
{
    // Every field is read first; the case changes only when all of them convert.
    switch (page) {
    case Modal: {
        const std::int32_t modes = Count(LabeledEdit1, "Modes");
        const std::int32_t first = Count(LabeledEdit2, "ID_M1");
        const std::int32_t second = Count(LabeledEdit3, "ID_M2");
        const float c1 = Real(LabeledEdit4, "C1", Sign::NotNegative);
        const float c2 = Real(LabeledEdit5, "C2", Sign::NotNegative);
        auto& c = static_cast<ModalAnalysisCommand&>(command);
        c.numberOfModes = modes;
        c.firstModeId = first;
        c.secondModeId = second;
        c.firstModeDamping = c1;
        c.secondModeDamping = c2;
        break;
    }
    case Dynamic: {
        // The three directions are gathered in a local array, so a bad Beta0 further down still
        // leaves the case's old ground motions in place.
        std::array<NLDynamicAnalysisCommand::GroundMotion, 3> directions;
        for (int d = 0; d < 3; ++d) {
            const GroundMotionEdits& m = GroundMotions[d];
            directions[d].recordFileText = m.file->text().toStdString();
            // Checked before the numbers, so a name with blanks is the first thing reported for
            // its direction.
            if (directions[d].recordFileText.find(' ') != std::string::npos)
                throw std::domain_error("The file name must not hold blanks: " + directions[d].recordFileText);
            // Named by the direction's group and the field's label ("YGndMot Time Factor", "YFac").
            const std::string group = "XYZ"[d] + std::string("GndMot ");
            directions[d].timeFactor = Real(m.timeFactor, (group + "Time Factor").c_str());
            directions[d].magnitudeFactor = Real(m.magnitudeFactor, (group + "Magnitude Factor").c_str());
            directions[d].directionFactor = Real(m.directionFactor, ("XYZ"[d] + std::string("Fac")).c_str());
            // A direction without a record file is written None, and the analysis program takes a
            // load pattern of that name first: a load case None (an older file's) would shake the
            // frame with its loads.
            if (const LoadCase* none = LoadCaseFactory->LookUp("None"); none != nullptr && !directions[d].HasRecord())
                throw std::domain_error(
                    std::string("The ") + "XYZ"[d] +
                    " direction has no record file, which the model file writes as None, and the analysis program takes the load case " +
                    none->name + " for it: give the direction a record file, or take the load case " + none->name +
                    " out of the model first.");
        }
        const float stepLength = Real(LabeledEdit15, "StpLength", Sign::NotNegative);
        const std::int32_t steps = Count(LabeledEdit16, "AnaSteps");
        const float alpha = Real(LabeledEdit6, "Alpha", Sign::NotNegative);
        const float beta = Real(LabeledEdit7, "Beta", Sign::NotNegative);
        const float beta0 = Real(LabeledEdit8, "Beta0", Sign::NotNegative);
        auto& c = static_cast<NLDynamicAnalysisCommand&>(command);
        c.directions = directions;
        c.stepLength = stepLength;
        c.steps = steps;
        c.alpha = alpha;
        c.beta = beta;
        c.beta0 = beta0;
        c.osMethod = IntergrationMethodComboBox->currentIndex() == 1;
        break;
    }
    case LoadControl:
        // One field needs no local copy: when the conversion throws, the assignment does not
        // happen.
        static_cast<LoadControlNLSAnalysisCommand&>(command).loadSteps = Count(LabeledEdit23, "Load Steps");
        break;
    case DispControl: {
        const float total = Real(LabeledEdit26, "Total Disp.");
        const std::int32_t steps = Count(LabeledEdit27, "Steps");
        auto& c = static_cast<DispControlNLSAnalysisCommand&>(command);
        c.totalDisplacement = total;
        c.steps = steps;
        c.monitoredNode = ComboBox5->currentText().toStdString();
        c.controlledDof = ComboBox4->currentText().toStdString();
        c.pushover = CheckBox2->isChecked();
        break;
    }
    // The nonlinear static page comes here, as it has nothing but its combination and the Enabled
    // box.
    default: break;
    }
    // The combination replaces the old factors as a whole, so entries removed on the page
    // disappear from the case. A refused field above throws and skips this line and the next.
    if (page == OneStep || page == LoadControl || page == DispControl)
        command.patternFactors = CombinationOf(page).cases;
    command.enabled = EnabledBoxes[page]->isChecked();
}

namespace {

// Runs the write; false, with its message, when a field refused it (nothing was written then). A
// number field that refused names itself and its text under the dialog's own line.
template <class Write>
bool Checked(Write write)
{
    // The two exception types are unrelated to each other, so both need a handler. Exceptions of
    // other types pass through to the caller.
    try {
        write();
        return true;
    } catch (const std::domain_error& error) {
        PlatformUi::Current().ShowMessage(error.what());
    } catch (const std::invalid_argument& error) {
        PlatformUi::Current().ShowMessage(std::string("Please check your input data!\n") + error.what());
    }
    return false;
}

}  // namespace

// Looks the typed node name up in the model, because the field takes free text and not just the
// listed names.
bool TAnalysisSettingForm::MonitorNodeExists()
{
    if (NodeDB->FindNode(ComboBox5->currentText().toStdString()) != nullptr) return true;
    PlatformUi::Current().ShowMessage("error");
    return false;
}

// The closing steps after a case was added or edited. The page is emptied, so a second OK does not
// start from the old tag, and the queue and the combination text are read again from the store.
void TAnalysisSettingForm::FinishPage(int page)
{
    ClearPage(page);
    FillQueueList();
    ShowStaticLoadCombination();
}

// Makes a case from the current page. The case stays outside the store until all its fields are
// accepted; on a refusal the unique_ptr deletes it and the page keeps its input for correction.
void TAnalysisSettingForm::AddAnalysisFromPage()
{
    const int page = PageControl1->currentIndex();
    const std::string tag = TagEdits[page]->text().toStdString();
    if (!AnalysisFactory->IsNewTag(tag)) return;
    // A case on no node of the model would make the saved file unreadable.
    if (page == DispControl && !MonitorNodeExists()) return;
    std::unique_ptr<AnalysisCommand> command = MakeCase(page);
    command->name = tag;
    if (!Checked([&] { WritePage(page, *command); })) return;
    AnalysisFactory->Add(std::move(command));
    FinishPage(page);
}

// Writes the current page into the selected case. The checks run in this order: the page fits the
// case's kind, the monitor node exists, the tag is usable, the fields convert. A failure at one of
// them leaves the case unchanged.
void TAnalysisSettingForm::EditSelectedAnalysis()
{
    if (!DropStaleSelection()) return;
    if (!DefinitionRules::Confirm("Edit " + SelectedAnalysis->name + "?")) return;
    const int page = PageControl1->currentIndex();
    // WritePage casts by page number, so the type test has to come first: a page of another kind
    // would treat the case as the wrong class.
    if (page >= 0 && page < PageCount && SelectedAnalysis->IsOfType(TypeWords[page]) &&
        !(page == DispControl && (ComboBox5->currentText().isEmpty() || !MonitorNodeExists()))) {
        const std::string tag = TagEdits[page]->text().toStdString();
        if (tag.empty()) {
            PlatformUi::Current().ShowMessage("An Analysis Tag must be entered!");
        } else if (tag != SelectedAnalysis->name && !AnalysisFactory->IsNewTag(tag)) {
            PlatformUi::Current().ShowMessage("Duplicate Analysis Tag!");
        } else if (Checked([&] { WritePage(page, *SelectedAnalysis); })) {
            // Renamed only after the fields were accepted, so a refused edit keeps the old tag
            // too.
            SelectedAnalysis->name = tag;
            FinishPage(page);
        }
    }
    AnalysisFactory->UpdatePatternSets();
}

// Removes the case of the current row after a confirmation. The queue is refilled even when no row
// was current, which also refreshes a list that had gone out of date.
void TAnalysisSettingForm::DeleteSelectedAnalysis()
{
    const int row = CheckListBox1->currentRow();
    if (row >= 0 && row < static_cast<int>(rows_.size())) {
        if (!DefinitionRules::Confirm("Remove the analysis? ")) return;
        // The row's case, when the store still holds it (Remove leaves any other alone).
        AnalysisFactory->Remove(rows_[row]);
        // The removed case must not be reached through the old pointer any more.
        SelectedAnalysis = nullptr;
    }
    FillQueueList();
    ShowStaticLoadCombination();
    AnalysisFactory->UpdatePatternSets();
}

// Empties the pages, not the cases: the store keeps what it holds.
void TAnalysisSettingForm::ClearAllPages()
{
    for (int page = 0; page < PageCount; ++page) ClearPage(page);
    AnalysisFactory->UpdatePatternSets();
}

// Puts a page back to its starting values. The dynamic page gets the same texts that BuildPages
// gave it: factors 1, direction factor 0, file name none. The Enabled box is set, so a new case is
// enabled unless the user clears it.
void TAnalysisSettingForm::ClearPage(int page)
{
    using DefinitionRules::ResetNumber;
    TagEdits[page]->clear();
    EnabledBoxes[page]->setChecked(true);
    switch (page) {
    case Modal:
        for (QLineEdit* edit : {LabeledEdit1, LabeledEdit2, LabeledEdit3, LabeledEdit4, LabeledEdit5})
            ResetNumber(edit, "");
        break;
    case Dynamic:
        for (const GroundMotionEdits& m : GroundMotions) {
            m.file->setText("none");
            ResetNumber(m.timeFactor, "1");
            ResetNumber(m.magnitudeFactor, "1");
            ResetNumber(m.directionFactor, "0");
        }
        for (QLineEdit* edit : {LabeledEdit15, LabeledEdit16, LabeledEdit6, LabeledEdit7, LabeledEdit8})
            ResetNumber(edit, "0");
        IntergrationMethodComboBox->setCurrentIndex(0);
        break;
    case LoadControl: ResetNumber(LabeledEdit23, ""); break;
    case DispControl:
        ResetNumber(LabeledEdit26, "");
        ResetNumber(LabeledEdit27, "");
        ComboBox5->setEditText("");
        ComboBox4->setEditText("");
        CheckBox2->setChecked(false);
        break;
    default: break;
    }
    if (page == OneStep || page == LoadControl || page == DispControl) {
        Combination& c = CombinationOf(page);
        // Clears the form's copy of the combination; the factors stored in a case are not touched.
        c.cases.clear();
        ShowLoadCombination(c);
    }
}
