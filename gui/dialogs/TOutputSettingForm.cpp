/*
 * Edits which results the engine is asked to record, on three pages that store their values in two
 * ways. Page 1 copies the file settings into its widgets and copies them back on OK. Pages 2 and 3
 * work on NodeDB directly: Add and Remove change the request container and then refill the list or
 * grid from it, so those widgets only mirror the store. The constructor builds the pages, connects
 * the signals and loads the node names; the model's values arrive through FillFromModel, which the
 * constructor does not call.
 */
#include "dialogs/TOutputSettingForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/DialogText.h"
#include "files/ModelFileSession.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/TypedComboBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using F = ModelFileSession;

// Reads the model's strings as UTF-8; Text below converts back the same way.
QString Q(const std::string& text) { return QString::fromStdString(text); }
// Gives what stands in the edit field, picked or typed, so the handlers must reckon with a name
// that is not in the box's list.
std::string Text(const QComboBox* combo) { return combo->currentText().toStdString(); }

// The code of a pair of boxes: 0 only the first, 2 only the second, 1 both (and neither).
std::int32_t FileCode(const QCheckBox* first, const QCheckBox* second)
{
    if (first->isChecked() && !second->isChecked()) return 0;
    if (!first->isChecked() && second->isChecked()) return 2;
    return 1;
}

// Inverse of FileCode: codes 0, 1 and 2 survive being shown and read back. Another code, say 3,
// leaves both boxes unchecked, and FileCode then reads the pair as 1.
void ShowFileCode(std::int32_t code, QCheckBox* first, QCheckBox* second)
{
    first->setChecked(code == 0 || code == 1);
    second->setChecked(code == 2 || code == 1);
}

// The button has no parent yet; it gets one, and with it an owner, when it is added to a page's
// layout.
QPushButton* Button(const char* text, const char* tip)
{
    auto* button = new QPushButton(text);
    button->setToolTip(tip);
    return button;
}

}  // namespace

// The member NodeDB hides the class of the same name inside this class, so the class has to be
// written ::NodeDB.
TOutputSettingForm::TOutputSettingForm(DialogContext& context) : Context(&context), NodeDB(::NodeDB::Instance())
{
    // Both purges run before any fill, so the pages show the request lists as the purges leave
    // them.
    NodeDB->PurgeAbsOutputNodes();
    NodeDB->PurgeRelOutputNodes();
    DefinitionRules::SetUpWindow(this, "OutputSettingForm", true);

    auto* layout = new QVBoxLayout(this);
    PageControl1 = new QTabWidget;
    layout->addWidget(PageControl1);

    // Page 1: intervals and file codes.
    auto* intervalPage = new QWidget;
    auto* intervalLayout = new QGridLayout(intervalPage);
    auto* intervals = new QGroupBox("Interval Setting");
    auto* intervalForm = new QFormLayout(intervals);
    // Holds the addresses of the member pointers, so that the loop can create each edit and store
    // it in its member. The order here is the order of the rows, and the OK handler passes the
    // same labels as field names when it reads the numbers.
    const std::pair<QLineEdit**, const char*> edits[] = {{&Edit_NodeIntv, "NodeIntv"},
                                                         {&Edit_ElemIntv, "ElemIntv"},
                                                         {&Edit_EvlpIntv, "EvlpIntv"},
                                                         {&Edit_EGPIntv, "E_GPIntv"},
                                                         {&Edit_FGPIntv, "F_GPIntv"}};
    for (const auto& [edit, label] : edits) {
        *edit = new QLineEdit;
        intervalForm->addRow(label, *edit);
    }
    // Spans two rows, so that the two file-code groups in rows 0 and 1 of the next column stand
    // beside it.
    intervalLayout->addWidget(intervals, 0, 0, 2, 1);
    auto* nodeCode = new QGroupBox("Node code");
    auto* nodeCodeLayout = new QVBoxLayout(nodeCode);
    CheckBox1 = new QCheckBox(".NodeAbsDisp");
    CheckBox2 = new QCheckBox(".NodeDispRecord");
    nodeCodeLayout->addWidget(CheckBox1);
    nodeCodeLayout->addWidget(CheckBox2);
    for (const char* file : {".NodeVelRecord", ".NodeRelDisp", ".NodeRelVel", ".NodeRelAcc"})
        nodeCodeLayout->addWidget(new QLabel(file));
    intervalLayout->addWidget(nodeCode, 0, 1);
    auto* elementCode = new QGroupBox("Elem code");
    auto* elementCodeLayout = new QVBoxLayout(elementCode);
    CheckBox3 = new QCheckBox(".Element");
    CheckBox4 = new QCheckBox(".ElementRecord");
    elementCodeLayout->addWidget(CheckBox3);
    elementCodeLayout->addWidget(CheckBox4);
    intervalLayout->addWidget(elementCode, 1, 1);
    CheckBox5 = new QCheckBox("Enabled");
    intervalLayout->addWidget(CheckBox5, 2, 0);
    PageControl1->addTab(intervalPage, "1.Interval Setting Command");

    // Page 2: nodes whose absolute response is recorded.
    auto* absolutePage = new QWidget;
    auto* absoluteLayout = new QGridLayout(absolutePage);
    ComboBox1 = new QComboBox;
    MakeTypedComboBox(ComboBox1);
    // Without NoInsert, pressing Return would add the typed text to the list, which is meant to
    // hold only the node names FormCreate loads.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ListBox1 = new QListWidget;
    CheckBox6 = new QCheckBox("Enabled");
    BitBtn3 = Button("Add", "Add the node");
    BitBtn4 = Button("Remove", "Remove the node");
    absoluteLayout->addWidget(ComboBox1, 0, 0);
    absoluteLayout->addWidget(BitBtn3, 0, 1);
    absoluteLayout->addWidget(BitBtn4, 1, 1);
    absoluteLayout->addWidget(ListBox1, 1, 0, 3, 1);
    absoluteLayout->addWidget(CheckBox6, 4, 0);
    PageControl1->addTab(absolutePage, "2.Nodal Abs. Response");

    // Page 3: node pairs whose relative response is recorded.
    auto* relativePage = new QWidget;
    auto* relativeLayout = new QGridLayout(relativePage);
    ComboBox2 = new QComboBox;
    MakeTypedComboBox(ComboBox2);
    ComboBox2->setInsertPolicy(QComboBox::NoInsert);
    for (const char* dof : DofNames) ComboBox2->addItem(dof);
    // The first item added to an empty box becomes the current one. Clearing the text makes the
    // user choose a degree of freedom before Add or Remove does anything.
    ComboBox2->setEditText("");
    ComboBox3 = new QComboBox;
    ComboBox4 = new QComboBox;
    for (QComboBox* combo : {ComboBox3, ComboBox4}) {
        MakeTypedComboBox(combo);
        combo->setInsertPolicy(QComboBox::NoInsert);
    }
    StringGrid1 = new QTableWidget(1, 3);
    StringGrid1->setHorizontalHeaderLabels({"DOF", "Node 1", "Node 2"});
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    CheckBox7 = new QCheckBox("Enabled");
    BitBtn5 = Button("Add", "Add the node pair");
    BitBtn6 = Button("Remove", "Remove the node pair");
    relativeLayout->addWidget(ComboBox2, 0, 0);
    relativeLayout->addWidget(ComboBox3, 0, 1);
    relativeLayout->addWidget(ComboBox4, 0, 2);
    relativeLayout->addWidget(BitBtn5, 0, 3);
    relativeLayout->addWidget(BitBtn6, 1, 3);
    relativeLayout->addWidget(StringGrid1, 1, 0, 3, 3);
    relativeLayout->addWidget(CheckBox7, 4, 0);
    PageControl1->addTab(relativePage, "3.Nodal Rel.Response");

    DefinitionRules::AddOkCancel(
        layout, this, BitBtn1, BitBtn2, [this] { BitBtn1Click(); }, [this] { BitBtn2Click(); });

    // The signal is clicked and not toggled: setChecked does not emit it, so filling a pair of
    // boxes from the model cannot set off KeepOneChecked between the first box and the second.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    connect(CheckBox4, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { StringGrid1DblClick(); });

    // Fills the node boxes of pages 2 and 3, so it can run only after they are built.
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}

// Loads one sorted list of names into the three node boxes. It runs once per window, so the lists
// do not follow later changes of the model's nodes.
void TOutputSettingForm::FormCreate()
{
    PageControl1->setCurrentIndex(0);
    // The node names, primary nodes and then secondary ones, in the order of the text.
    std::vector<QString> names;
    names.reserve(NodeDB->primaryNodes.size() + NodeDB->twinNodes.size());
    for (const auto* list : {&NodeDB->primaryNodes, &NodeDB->twinNodes})
        for (const Node* node : *list) names.push_back(Q(node->name));
    // Orders by text, not by number, and ignores case: "N10" comes before "n9".
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    for (QComboBox* combo : {ComboBox1, ComboBox3, ComboBox4}) {
        combo->clear();
        for (const QString& name : names) combo->addItem(name);
        // Filling the box has made its first name current; an empty text keeps a click on Add from
        // taking a node nobody chose.
        combo->setEditText("");
    }
}

void TOutputSettingForm::FillFromModel()
{
    FillIntervals();
    FillAbsoluteList();
    FillRelativeGrid();
}

// Shows the stored settings, so calling it again replaces whatever was typed on page 1 and not yet
// stored by OK.
void TOutputSettingForm::FillIntervals()
{
    const ModelFileSession& settings = Context->FileSettings();
    const std::array<std::int32_t, 7>& flags = settings.OutputFlags;
    Edit_NodeIntv->setText(QString::number(flags[F::NodeInterval]));
    Edit_ElemIntv->setText(QString::number(flags[F::ElementInterval]));
    Edit_EvlpIntv->setText(QString::number(flags[F::EnvelopeInterval]));
    Edit_EGPIntv->setText(QString::number(flags[F::EnergyGroupInterval]));
    Edit_FGPIntv->setText(QString::number(flags[F::ForceGroupInterval]));
    CheckBox5->setChecked(settings.OutputToEngine != 0);
    ShowFileCode(flags[F::NodeFileCode], CheckBox1, CheckBox2);
    ShowFileCode(flags[F::ElementFileCode], CheckBox3, CheckBox4);
}

void TOutputSettingForm::FillAbsoluteList()
{
    CheckBox6->setChecked(NodeDB->absoluteOutputToEngine);
    ListBox1->clear();
    for (const std::string& name : NodeDB->absoluteOutputNodes) ListBox1->addItem(Q(name));
}

// Goes over the requests twice: first to count the pairs, so that the grid gets its size in one
// step, then to fill one row per pair. UX with two pairs and RZ with one make three rows, with UX
// repeated in two of them.
void TOutputSettingForm::FillRelativeGrid()
{
    CheckBox7->setChecked(NodeDB->relativeOutputToEngine);
    int rows = 0;
    for (const auto& [dof, pairs] : NodeDB->relativeOutputRequests) rows += static_cast<int>(pairs.size());
    StringGrid1->clearContents();
    StringGrid1->setRowCount(std::max(rows, 1));
    int row = 0;
    for (const auto& [dof, pairs] : NodeDB->relativeOutputRequests)
        for (const auto& [first, second] : pairs) {
            int column = 0;
            // The column counter follows the order of this list, which must stay that of the
            // headers: degree of freedom, first node, second node. The grid takes ownership of the
            // items.
            for (const std::string* cell : {&dof, &first, &second})
                StringGrid1->setItem(row, column++, new QTableWidgetItem(Q(*cell)));
            ++row;
        }
    // The single row kept for an empty store gets blank items, so double-clicking it empties the
    // three boxes.
    if (rows == 0)
        for (int column = 0; column < 3; ++column) StringGrid1->setItem(0, column, new QTableWidgetItem);
}

// Qt has already toggled the clicked box when this runs, so two unchecked boxes mean that this
// click removed the last mark. FileCode depends on the rule, because it gives the same code for
// none as for both.
void TOutputSettingForm::KeepOneChecked(QCheckBox* clicked, QCheckBox* partner)
{
    if (!clicked->isChecked() && !partner->isChecked()) clicked->setChecked(true);
}

// ---- Node requests ----

void TOutputSettingForm::BitBtn3Click()
{
    const std::string name = Text(ComboBox1);
    // A refused name must not reach the store, whose names are written to the model file. An empty
    // box is passed over without a message.
    if (name.empty() || DefinitionRules::RefuseUnwritableTag(name)) return;
    NodeDB->absoluteOutputNodes.insert(name);
    FillAbsoluteList();
}

// Removes the name in the box, not the selected list entry; double-clicking an entry is what
// brings its name into the box.
void TOutputSettingForm::BitBtn4Click()
{
    const std::string name = Text(ComboBox1);
    if (name.empty()) return;
    NodeDB->absoluteOutputNodes.erase(name);
    FillAbsoluteList();
}

void TOutputSettingForm::ListBox1DblClick()
{
    if (const QListWidgetItem* item = ListBox1->currentItem()) ComboBox1->setEditText(item->text());
}

void TOutputSettingForm::BitBtn5Click()
{
    const std::string dof = Text(ComboBox2), first = Text(ComboBox3), second = Text(ComboBox4);
    // A node has no response relative to itself, so equal names are passed over like an incomplete
    // request.
    if (dof.empty() || first.empty() || second.empty() || first == second) return;
    // Each becomes a token of the request's model-file line.
    for (const std::string* name : {&dof, &first, &second})
        if (DefinitionRules::RefuseUnwritableTag(*name)) return;
    // The subscript creates the entry of a degree of freedom that has none yet, so it must come
    // after every early return; otherwise a refused request would leave an entry without pairs.
    auto& pairs = NodeDB->relativeOutputRequests[dof];
    // The order within a pair counts: (1, 2) and (2, 1) are two requests, while entering (1, 2)
    // twice keeps one.
    if (std::find(pairs.begin(), pairs.end(), std::pair(first, second)) == pairs.end())
        pairs.emplace_back(first, second);
    FillRelativeGrid();
}

void TOutputSettingForm::StringGrid1DblClick()
{
    const int row = StringGrid1->currentRow();
    // The current row is -1 when the grid has no current cell.
    if (row < 0) return;
    QComboBox* combos[] = {ComboBox2, ComboBox3, ComboBox4};
    for (int column = 0; column < 3; ++column) {
        const QTableWidgetItem* item = StringGrid1->item(row, column);
        combos[column]->setEditText(item != nullptr ? item->text() : QString());
    }
}

// Removes the request spelled out in the three boxes. The names must match a stored pair in the
// same order; if none matches, the store stays as it is and the grid is only redrawn.
void TOutputSettingForm::BitBtn6Click()
{
    const std::string dof = Text(ComboBox2), first = Text(ComboBox3), second = Text(ComboBox4);
    if (dof.empty() || first.empty() || second.empty()) return;
    // Uses find and not the subscript, which would create an entry for a degree of freedom that
    // has no requests.
    const auto request = NodeDB->relativeOutputRequests.find(dof);
    if (request != NodeDB->relativeOutputRequests.end()) {
        auto& pairs = request->second;
        const auto pair = std::find(pairs.begin(), pairs.end(), std::pair(first, second));
        if (pair != pairs.end()) pairs.erase(pair);
        // A degree of freedom without pairs asks for nothing.
        if (pairs.empty()) NodeDB->relativeOutputRequests.erase(request);
    }
    FillRelativeGrid();
}

// ---- OK and Cancel ----

void TOutputSettingForm::BitBtn1Click()
{
    // Every interval is read before any is stored.
    ModelFileSession& settings = Context->FileSettings();
    // Works on a copy that is assigned in one go. If NodeIntv reads well and ElemIntv then fails,
    // the exception leaves before the assignment and the stored flags keep both old values.
    std::array<std::int32_t, 7> flags = settings.OutputFlags;
    flags[F::NodeInterval] = DialogText::Integer(Edit_NodeIntv, "NodeIntv");
    flags[F::ElementInterval] = DialogText::Integer(Edit_ElemIntv, "ElemIntv");
    flags[F::EnvelopeInterval] = DialogText::Integer(Edit_EvlpIntv, "EvlpIntv");
    flags[F::EnergyGroupInterval] = DialogText::Integer(Edit_EGPIntv, "E_GPIntv");
    flags[F::ForceGroupInterval] = DialogText::Integer(Edit_FGPIntv, "F_GPIntv");
    flags[F::NodeFileCode] = FileCode(CheckBox1, CheckBox2);
    flags[F::ElementFileCode] = FileCode(CheckBox3, CheckBox4);
    settings.OutputFlags = flags;
    // Everything that can fail has been read by now, so the settings and the two switches in
    // NodeDB are stored together or not at all.
    settings.OutputToEngine = CheckBox5->isChecked() ? 1 : 0;
    NodeDB->absoluteOutputToEngine = CheckBox6->isChecked();
    NodeDB->relativeOutputToEngine = CheckBox7->isChecked();
    close();
}

void TOutputSettingForm::BitBtn2Click() { close(); }
