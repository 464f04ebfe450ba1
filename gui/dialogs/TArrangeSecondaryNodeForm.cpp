/*
 * Lists the elements that meet at two nodes in a grid and writes the user's choice back to those
 * elements. ShowRelationship collects them into LineElements and PanelElements and fills one row
 * for each entry; a double click changes just the marks in the grid, and ApplyRelationship reads
 * the marks back when OK is confirmed. The grid holds text and no pointers, so a row finds its
 * element by position alone, and the lists and rows must stay in step. SetNodePair has to come
 * before ShowRelationship, which lists nothing while either node is null.
 */
#include "dialogs/TArrangeSecondaryNodeForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "dialogs/HeldObjects.h"
#include "dialogs/NodePairGrid.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The marks of a row stand in these two columns, with the node tags as headings in row 0; columns
// 0 and 1 hold type and tag and ignore double clicks.
constexpr int PrimeColumn = 2;
constexpr int SecondaryColumn = 3;

// A kind other than these three gives an empty text, so the element still gets its row, with a
// blank type cell.
QString TypeText(const LineElement& element)
{
    switch (element.kind) {
    case kTruss: return "Truss";
    case kBeamColumn: return "BeamColumn";
    case kDamper: return "Damper/Bilinear Damper";
    default: return {};
    }
}

}  // namespace

TArrangeSecondaryNodeForm::TArrangeSecondaryNodeForm(DialogContext& context) : Context(&context)
{
    DefinitionRules::SetUpWindow(this, "Set node-to-elemet relationship", true);
    auto* layout = new QVBoxLayout(this);
    NodesGroup = new QGroupBox("Nodes", this);
    auto* nodesLayout = new QFormLayout(NodesGroup);
    Edit1 = new QLineEdit(NodesGroup);
    Edit2 = new QLineEdit(NodesGroup);
    Edit1->setEnabled(false);
    Edit2->setEnabled(false);
    nodesLayout->addRow("Prime", Edit1);
    nodesLayout->addRow("Secondary", Edit2);
    NodesGroup->hide();
    layout->addWidget(NodesGroup);
    auto* group = new QGroupBox("Node-to-Element Relationship", this);
    auto* groupLayout = new QVBoxLayout(group);
    // Starts with the heading row alone; ShowRelationship sets the real row count.
    StringGrid1 = new QTableWidget(1, 4, group);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // Without in-place editing the user can change a mark by double click only, which sets both
    // marks of a row together.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    groupLayout->addWidget(StringGrid1);
    layout->addWidget(group);
    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);
    // The clicked cell is made current first because StringGrid1DblClick takes no arguments and
    // reads the grid's current row and column.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        StringGrid1->setCurrentCell(row, column);
        StringGrid1DblClick();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TArrangeSecondaryNodeForm::SetNodePair(Node* prime, Node* secondary)
{
    PrimeNode = prime;
    SecondaryNode = secondary;
}

QString TArrangeSecondaryNodeForm::Cell(int row, int column) const
{
    return NodePairGrid::Cell(StringGrid1, row, column);
}

void TArrangeSecondaryNodeForm::SetCell(int row, int column, const QString& text)
{
    NodePairGrid::SetCell(StringGrid1, row, column, text);
}

void TArrangeSecondaryNodeForm::SetRowNode(int row, bool prime)
{
    NodePairGrid::SetRowNode(StringGrid1, row, prime, PrimeColumn, SecondaryColumn);
}

void TArrangeSecondaryNodeForm::ShowRelationship()
{
    // Emptying the lists along with the grid lets this run again for another pair without old
    // elements shifting the rows.
    LineElements.clear();
    PanelElements.clear();
    StringGrid1->clearContents();
    StringGrid1->setRowCount(1);
    if (PrimeNode == nullptr || SecondaryNode == nullptr) return;
    Edit1->setText(QString::fromStdString(PrimeNode->name));
    Edit2->setText(QString::fromStdString(SecondaryNode->name));
    SetCell(0, 0, "Type");
    SetCell(0, 1, "Tag");
    SetCell(0, PrimeColumn, QString::fromStdString(PrimeNode->name));
    SetCell(0, SecondaryColumn, QString::fromStdString(SecondaryNode->name));

    struct Row {
        QString type, tag;
        bool prime;
    };
    std::vector<Row> rows;
    // The order set here is the one ApplyRelationship relies on. Every push to an element list
    // goes with one push to rows, so entry i of LineElements stands in grid row i + 1 and the
    // panels follow. With 3 line elements and 2 panels, the lines take rows 1 to 3 and the panels
    // rows 4 and 5.
    for (Node* node : {PrimeNode, SecondaryNode})
        for (LineElement* element : node->lineElements) {
            LineElements.push_back(element);
            rows.push_back({TypeText(*element), QString::fromStdString(element->name), node == PrimeNode});
        }
    for (Node* node : {PrimeNode, SecondaryNode})
        for (PanelElement* panel : node->panelElements) {
            PanelElements.push_back(panel);
            rows.push_back({"Panel", QString::fromStdString(panel->name), node == PrimeNode});
        }
    StringGrid1->setRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        SetCell(r + 1, 0, rows[r].type);
        SetCell(r + 1, 1, rows[r].tag);
        SetRowNode(r + 1, rows[r].prime);
    }
}

void TArrangeSecondaryNodeForm::StringGrid1DblClick()
{
    const int rows = StringGrid1->rowCount();
    const int row = StringGrid1->currentRow();
    const int column = StringGrid1->currentColumn();
    // A grid with headings alone, no current cell, or a click on the type or tag column changes
    // nothing.
    if (rows <= 1 || row < 0 || (column != PrimeColumn && column != SecondaryColumn)) return;
    if (row == 0) {
        for (int r = 1; r < rows; ++r) SetRowNode(r, column == PrimeColumn);
        return;
    }
    // The row flips: the clicked column's mark turns, the other takes the opposite.
    const bool clickedYes = Cell(row, column) == "Y";
    // For a row marked Y/N, a click on the prime cell finds "Y" and gives false; a click on the
    // secondary cell finds "N" and gives false too. Either way the row becomes N/Y.
    const bool primeAfter = column == PrimeColumn ? !clickedYes : clickedYes;
    SetRowNode(row, primeAfter);
}

void TArrangeSecondaryNodeForm::ApplyRelationship()
{
    // Nodes or elements deleted since the grid was built are passed over.
    if (HeldObjects::Held(PrimeNode) == nullptr || HeldObjects::Held(SecondaryNode) == nullptr) return;
    // The copies are pruned and the full lists kept, because the loops below count grid rows by
    // the full lists.
    std::vector<LineElement*> heldLines = LineElements;
    std::vector<PanelElement*> heldPanels = PanelElements;
    HeldObjects::DropMissing(heldLines);
    HeldObjects::DropMissing(heldPanels);
    const auto held = [](const auto& list, const auto* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };

    int row = 1;
    for (LineElement* element : LineElements) {
        // The row number advances for an element that is gone as well; skipping it would give each
        // later element its neighbour's mark. Any text but "Y" picks the secondary node.
        Node* target = Cell(row++, PrimeColumn) == "Y" ? PrimeNode : SecondaryNode;
        if (held(heldLines, element)) element->ReplaceCoincidentNode(target);
    }
    // The row count runs on from the line elements, as the panels were listed after them.
    for (PanelElement* panel : PanelElements) {
        Node* target = Cell(row++, PrimeColumn) == "Y" ? PrimeNode : SecondaryNode;
        if (held(heldPanels, panel)) panel->ReplaceNode(target);
    }
}

void TArrangeSecondaryNodeForm::BitBtn1Click()
{
    if (!DefinitionRules::Confirm("Do you want to modify these elements?")) return;
    ApplyRelationship();
    Context->ClearSelection();
    Context->RepaintViews();
    close();
}

void TArrangeSecondaryNodeForm::BitBtn2Click() { close(); }
