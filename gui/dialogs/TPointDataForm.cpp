/*
 * Builds the node information window and fills it from CurrentNode. The constructor creates the
 * pages and then calls SetRowLabels, which writes the fixed labels and ends in ShowCurrentValues.
 * That method resets the restraint controls, stops when no node is set, and otherwise writes the
 * values and calls ShowSprings, ShowLoads and ShowResults, which read CurrentNode without testing
 * it again. Events that arrive later, from the load-case box or the Observer button, first pass
 * CurrentNode through HeldObjects::Held, because the node may be gone by then. Nothing here writes
 * to the node.
 */
#include "dialogs/TPointDataForm.h"

#include "base/NumberDisplay.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/HeldObjects.h"
#include "model/GridDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/RadioGroup.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

namespace {

// The degrees of freedom run UX, UY, UZ, RX, RY, RZ throughout; one index serves the radio groups,
// the node's flags and masses and the grid rows.
constexpr int kDofs = 6;
// One leading value that the window does not show, then three runs of six: 1 + 3 * 6 = 19.
constexpr int kResponseValues = 19;
// In degree-of-freedom order. Each has three characters, which lets ShowSprings tell the longer
// keys apart by length alone.
const char* const kDiagonalKeys[kDofs] = {"Kux", "Kuy", "Kuz", "Krx", "Kry", "Krz"};

// Has no parent at first; the layout that later receives the grid gives it one, and with that an
// owner.
QTableWidget* Grid(int rows, int columns)
{
    auto* grid = new QTableWidget(rows, columns);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    return grid;
}

// The table owns its items and deletes the one it replaces, so a cell can be written again and
// again without leaking.
void SetCell(QTableWidget* grid, int row, int column, const std::string& text)
{
    grid->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

// Row labels in column 0.
void Labels(QTableWidget* grid, std::initializer_list<const char*> labels)
{
    int row = 0;
    for (const char* label : labels) SetCell(grid, row++, 0, label);
}

// A page holding a group around its content.
QWidget* Page(QTabWidget* pages, const QString& caption, const QString& group, QWidget* content)
{
    // Putting the content into a layout also makes it a child of the page or of the group box. The
    // page is returned for callers that must disable it or hide its tab later.
    auto* page = new QWidget(pages);
    auto* layout = new QVBoxLayout(page);
    if (group.isEmpty()) {
        layout->addWidget(content);
    } else {
        auto* box = new QGroupBox(group, page);
        (new QVBoxLayout(box))->addWidget(content);
        layout->addWidget(box);
    }
    pages->addTab(page, caption);
    return page;
}

std::string Text(const NumberDisplay& numbers, double value) { return numbers.FormatNumber(static_cast<float>(value)); }

}  // namespace

// The order matters at the end: SetRowLabels writes to all the grids and restraint groups, so it
// can run only after they exist.
TPointDataForm::TPointDataForm(DialogContext& context) : TBaseNodeAssignmentForm(&context), GridDB(::GridDB::Instance())
{
    DefinitionRules::SetUpWindow(this, "NodeDataForm", true);
    // A sizeable window of its own rather than a tool window; it stays on top.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::Window);
    auto* layout = new QVBoxLayout(this);

    auto* identification = new QGroupBox("Identification", this);
    auto* idLayout = new QFormLayout(identification);
    LabeledEdit1 = new QLineEdit(identification);
    LabeledEdit2 = new QLineEdit(identification);
    LabeledEdit1->setReadOnly(true);
    LabeledEdit2->setReadOnly(true);
    idLayout->addRow("Tag", LabeledEdit1);
    idLayout->addRow("ID Number", LabeledEdit2);
    layout->addWidget(identification);

    auto* information = new QGroupBox("Information", this);
    PageControl1 = new QTabWidget(information);
    StringGrid1 = Grid(3, 2);
    Page(PageControl1, "Location", "", StringGrid1);

    auto* restraints = new QGroupBox("Restraint in Global Direction");
    auto* restraintLayout = new QGridLayout(restraints);
    static const char* const kCaptions[kDofs] = {"[UX] Translation in X direction", "[UY] Translation in Y direction",
                                                 "[UZ] Translation in Z direction", "[RX] Rotation about X axis",
                                                 "[RY] Rotation about Y axis",      "[RZ] Rotation about Z axis"};
    static const char* const kBoxNames[kDofs] = {"UX_ComboBox", "UY_ComboBox", "UZ_ComboBox",
                                                 "RX_ComboBox", "RY_ComboBox", "RZ_ComboBox"};
    // Builds one group per degree of freedom, two to a row: dof 3 (RX) lands in row 3 / 2 = 1,
    // column 3 % 2 = 1.
    for (int dof = 0; dof < kDofs; ++dof) {
        auto* group = new RadioGroup(kCaptions[dof], {"Active", "Identical to", "Restrained"}, 1, restraints);
        // Without this the palette colour set by ColourRestraintGroup would not be painted.
        group->setAutoFillBackground(true);
        auto* partner = new QComboBox(group);
        partner->setObjectName(kBoxNames[dof]);
        MakeTypedComboBox(partner);
        // Puts the partner box beside the "Identical to" button. The cast relies on RadioGroup
        // laying out its buttons in a QGridLayout with one button per row.
        static_cast<QGridLayout*>(group->layout())->addWidget(partner, kIdentical, 1);
        group->onClick = [this, dof](int) { ColourRestraintGroup(dof); };
        RestraintGroups[dof] = group;
        PartnerBoxes[dof] = partner;
        restraintLayout->addWidget(group, dof / 2, dof % 2);
    }
    RestraintPage = Page(PageControl1, "Restraint", "", restraints);
    // Disabling the page disables everything on it. A partner box that ColourRestraintGroup
    // enables still takes no input while the page is off.
    RestraintPage->setEnabled(false);

    auto* loads = new QWidget;
    auto* loadLayout = new QVBoxLayout(loads);
    auto* caseRow = new QHBoxLayout;
    caseRow->addWidget(new QLabel("Load Case", loads));
    ComboBox2 = new QComboBox(loads);
    MakeTypedComboBox(ComboBox2);
    // Pressing Enter on a typed name must not add it to the list, which holds only the node's own
    // cases.
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    caseRow->addWidget(ComboBox2, 1);
    loadLayout->addLayout(caseRow);
    StringGrid2 = Grid(kDofs, 2);
    loadLayout->addWidget(StringGrid2);
    Page(PageControl1, "Load", "Nodal Loads", loads);

    StringGrid3 = Grid(kDofs, 2);
    Page(PageControl1, "Mass", "Lumped Masses", StringGrid3);
    StringGrid4 = Grid(kDofs, 2);
    Page(PageControl1, "Linear Spring", "Linear Spring", StringGrid4);
    ResultStringGrid = Grid(4, 7);
    ResultsPage = Page(PageControl1, "Results", "", ResultStringGrid);
    // Stays hidden until ShowResults finds a full set of values.
    PageControl1->setTabVisible(PageControl1->indexOf(ResultsPage), false);
    (new QVBoxLayout(information))->addWidget(PageControl1);
    layout->addWidget(information, 1);

    Button1 = new QPushButton("Observer", this);
    Button1->hide();
    BitBtn1 = new QPushButton("OK", this);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    // This signal also fires for typed text, not just for a choice from the list, so the values
    // are looked up again at each keystroke.
    connect(ComboBox2, &QComboBox::currentTextChanged, this, [this] { ComboBox2Change(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    SetRowLabels();
    PageControl1->setCurrentIndex(0);
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

// Writes column 0 only; column 1 belongs to the value methods. The spring and result grids are
// missing here because ShowSprings and ShowResults write their own labels.
void TPointDataForm::SetRowLabels()
{
    Labels(StringGrid1, {"X", "Y", "Z"});
    Labels(StringGrid2, {"Force in X direction", "Force in Y direction", "Force in Z direction", "Moment about X axis",
                         "Moment about Y axis", "Moment about Z axis"});
    Labels(StringGrid3, {"UX", "UY", "UZ", "RX", "RY", "RZ"});
    ShowCurrentValues();
}

// Puts each group on "Active" with an empty partner box. ShowCurrentValues relies on this baseline
// and then changes only the degrees of freedom that differ.
void TPointDataForm::ResetRestraintControls()
{
    for (int dof = 0; dof < kDofs; ++dof) {
        PartnerBoxes[dof]->clear();
        PartnerBoxes[dof]->setEditText("");
        RestraintGroups[dof]->SetItemIndex(kActive);
        ColourRestraintGroup(dof);
    }
}

// Brings the colour and the partner box in line with the chosen radio item: olive for identical,
// dark red for restrained, teal for active. The partner box is enabled only for "Identical to".
void TPointDataForm::ColourRestraintGroup(int dof)
{
    RadioGroup* group = RestraintGroups[dof];
    const int item = group->ItemIndex();
    PartnerBoxes[dof]->setEnabled(item == kIdentical);
    const QColor colour = item == kIdentical    ? QColor(128, 128, 0)
                          : item == kRestrained ? QColor(128, 0, 0)
                                                : QColor(0, 128, 128);
    QPalette palette = group->palette();
    palette.setColor(QPalette::Window, colour);
    group->setPalette(palette);
}

// With no node set, only the restraint controls are reset; the title, fields and grids keep what
// they had.
void TPointDataForm::ShowCurrentValues()
{
    ResetRestraintControls();
    if (CurrentNode == nullptr) return;
    const Node& node = *CurrentNode;
    const NumberDisplay numbers = DefinitionRules::Numbers("0.000");

    setWindowTitle(QString::fromStdString("Node : " + node.name));
    LabeledEdit1->setText(QString::fromStdString(node.name.empty() ? "Unnamed" : node.name));
    LabeledEdit2->setText(QString::number(node.number));

    const float position[3] = {node.x, node.y, node.z};
    for (int axis = 0; axis < 3; ++axis) SetCell(StringGrid1, axis, 1, Text(numbers, position[axis]));

    // A node with fewer than six flags is accepted: the remaining groups stay on "Active".
    for (int dof = 0; dof < kDofs && dof < static_cast<int>(node.dofFlags.size()); ++dof) {
        const std::int32_t code = node.dofFlags[dof];
        // A link counts only if the node store does not report the linked name as new; otherwise
        // the group stays on "Active" with no partner shown.
        if (code == Node::kRestrained) {
            RestraintGroups[dof]->SetItemIndex(kRestrained);
        } else if (code == Node::kIdenticalTo && !NodeStore->IsNewNodeName(node.linkedNodeNames[dof])) {
            RestraintGroups[dof]->SetItemIndex(kIdentical);
            PartnerBoxes[dof]->setEditText(QString::fromStdString(node.linkedNodeNames[dof]));
        }
    }
    // Runs after the loop because the colours must follow the final items; the reset had coloured
    // each group as active.
    for (int dof = 0; dof < kDofs; ++dof) ColourRestraintGroup(dof);

    // lumpedMass is indexed only when HasMass says so; otherwise the literal zero text is shown.
    for (int dof = 0; dof < kDofs; ++dof)
        SetCell(StringGrid3, dof, 1, node.HasMass() ? Text(numbers, node.lumpedMass[dof]) : "0.");

    ShowSprings();
    ShowLoads();
    ShowResults();
}

// Gives the six diagonal keys fixed rows, with "0." for those the node lacks, and appends one row
// per longer key. A node holding "Kux" and one six-character key gets 7 rows: Kux with its value,
// five zeros, then the long key in row 6.
void TPointDataForm::ShowSprings()
{
    const NumberDisplay numbers = DefinitionRules::Numbers("0.000");
    const auto& springs = CurrentNode->springs;
    int rows = kDofs;
    // This length test must stay the exact opposite of the skip in the last loop, or the rows
    // written would no longer match the row count.
    for (const auto& entry : springs)
        if (entry.first.size() > 4) ++rows;
    StringGrid4->clearContents();
    StringGrid4->setRowCount(rows);
    for (int dof = 0; dof < kDofs; ++dof) {
        const auto found = springs.find(kDiagonalKeys[dof]);
        SetCell(StringGrid4, dof, 0, kDiagonalKeys[dof]);
        SetCell(StringGrid4, dof, 1, found != springs.end() ? Text(numbers, found->second) : "0.");
    }
    int row = kDofs;
    for (const auto& [key, stiffness] : springs) {
        if (key.size() <= 4) continue;
        SetCell(StringGrid4, row, 0, key);
        SetCell(StringGrid4, row++, 1, Text(numbers, stiffness));
    }
}

void TPointDataForm::ShowLoads()
{
    // The box's items and text are set together; the grid then shows the last case.
    const QSignalBlocker quiet(ComboBox2);
    ComboBox2->clear();
    for (const auto& entry : CurrentNode->nodalLoads) ComboBox2->addItem(QString::fromStdString(entry.first));
    if (CurrentNode->nodalLoads.empty()) {
        ComboBox2->setEditText("");
        ShowLoadValues(nullptr);
        return;
    }
    // The items were added in map order, so the last item and rbegin() are the same load case.
    ComboBox2->setCurrentIndex(ComboBox2->count() - 1);
    ShowLoadValues(&CurrentNode->nodalLoads.rbegin()->second);
}

// Null blanks the value column, while a vector that is too short is padded with zeros: three
// values fill the force rows and the moment rows show zero.
void TPointDataForm::ShowLoadValues(const std::vector<double>* values)
{
    const NumberDisplay numbers = DefinitionRules::Numbers("0.000");
    for (int dof = 0; dof < kDofs; ++dof) {
        if (values == nullptr) {
            SetCell(StringGrid2, dof, 1, "");
            continue;
        }
        const std::size_t at = static_cast<std::size_t>(dof);
        SetCell(StringGrid2, dof, 1, Text(numbers, at < values->size() ? (*values)[at] : 0.0));
    }
}

// Once Held returns null, CurrentNode stays null, so later changes of the box only blank the
// values.
void TPointDataForm::ComboBox2Change()
{
    // A node deleted since the window was filled is not read; a name that is no case of the node
    // shows no values and adds no case to it.
    CurrentNode = HeldObjects::Held(CurrentNode);
    if (CurrentNode == nullptr) return ShowLoadValues(nullptr);
    const auto found = CurrentNode->nodalLoads.find(ComboBox2->currentText().toStdString());
    ShowLoadValues(found != CurrentNode->nodalLoads.end() ? &found->second : nullptr);
}

void TPointDataForm::ShowResults()
{
    ResultStringGrid->setColumnCount(7);
    ResultStringGrid->setRowCount(4);
    ResultStringGrid->setColumnWidth(0, 140);
    int column = 0;
    for (const char* heading : {" ", "UX", "UY", "UZ", "RX", "RY", "RZ"})
        SetCell(ResultStringGrid, 0, column++, heading);
    Labels(ResultStringGrid, {" ", "[1] Relative Displacement", "[2] Relative Velocity", "[3] Relative Acceleration"});
    const std::vector<double>& values = CurrentNode->resultValues;
    const bool held = values.size() >= static_cast<std::size_t>(kResponseValues);
    // The tab follows the data, and the return below keeps the indexing from running past a
    // shorter vector.
    PageControl1->setTabVisible(PageControl1->indexOf(ResultsPage), held);
    if (!held) return;
    const NumberDisplay numbers = DefinitionRules::Numbers("0.000");
    // Skips value 0 and reads six values per row. Velocity (row 2) about Y (dof 4) is value 1 + 6
    // + 4 = 11; the last cell reads 1 + 12 + 5 = 18, the end of the 19.
    for (int row = 1; row <= 3; ++row)
        for (int dof = 0; dof < kDofs; ++dof)
            SetCell(ResultStringGrid, row, dof + 1,
                    Text(numbers, values[static_cast<std::size_t>(1 + (row - 1) * kDofs + dof)]));
}

void TPointDataForm::Button1Click()
{
    CurrentNode = HeldObjects::Held(CurrentNode);
    if (CurrentNode == nullptr) return;
    std::string names;
    // The separator goes in front of each name but the first, giving for example "B1 ; B2".
    for (const LineElement* element : CurrentNode->lineElements) names += (names.empty() ? "" : " ; ") + element->name;
    PlatformUi::Current().ShowMessage("Total LineElement Observers : " +
                                      std::to_string(CurrentNode->lineElements.size()) + " ----> " + names + " . ");
}

void TPointDataForm::BitBtn1Click() { close(); }

void TPointDataForm::BitBtn2Click() { close(); }
