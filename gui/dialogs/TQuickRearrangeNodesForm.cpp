/*
 * Moves line elements and panels between the two nodes of each pair in NodePairs, following the
 * Y/N marks of a small grid. The grid itself holds the choice: double-clicks rewrite its marks
 * through SetRowNode, and Prime reads them back when Rearrange runs. Rearrange collects the
 * elements of both nodes of a pair, sorts each line element into a row with KindOf, and hands it
 * the node that row selects. NodePairs must be set before OK is pressed; an empty list changes
 * nothing.
 */
#include "dialogs/TQuickRearrangeNodesForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/HeldObjects.h"
#include "dialogs/NodePairGrid.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <cmath>

namespace {

constexpr int PrimeColumn = 1;
constexpr int SecondaryColumn = 2;
// The heading plus one row per kind; it must agree with the Row enum and with the order of kCells.
constexpr int Rows = 5;

}  // namespace

TQuickRearrangeNodesForm::TQuickRearrangeNodesForm(DialogContext&)
{
    DefinitionRules::SetUpWindow(this, "QuickRearrangeNodesForm", true);
    auto* layout = new QVBoxLayout(this);
    StringGrid1 = new QTableWidget(Rows, 3, this);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(84);
    StringGrid1->verticalHeader()->setDefaultSectionSize(18);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Cells cannot be typed into, so the marks change only through SetRowNode and a double-click
    // does not open an editor.
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Each kind starts on the prime node.
    static const std::array<std::array<const char*, 3>, Rows> kCells{{{"Type", "Prime node", "Secondary node"},
                                                                      {"Beam", "Y", "N"},
                                                                      {"Column", "Y", "N"},
                                                                      {"Brace", "Y", "N"},
                                                                      {"Panel", "Y", "N"}}};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 3; ++c) SetCell(r, c, kCells[r][c]);
    layout->addWidget(StringGrid1);
    CheckBox1 = new QCheckBox("In-Plane", this);
    CheckBox1->setChecked(true);
    layout->addWidget(CheckBox1);
    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);
    // The handler reads the grid's current cell, so the clicked cell is made current first.
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        StringGrid1->setCurrentCell(row, column);
        StringGrid1DblClick();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::MainFormCenter);
}

QString TQuickRearrangeNodesForm::Cell(int row, int column) const
{
    return NodePairGrid::Cell(StringGrid1, row, column);
}

void TQuickRearrangeNodesForm::SetCell(int row, int column, const QString& text)
{
    NodePairGrid::SetCell(StringGrid1, row, column, text);
}

void TQuickRearrangeNodesForm::SetRowNode(int row, bool prime)
{
    NodePairGrid::SetRowNode(StringGrid1, row, prime, PrimeColumn, SecondaryColumn);
}

bool TQuickRearrangeNodesForm::Prime(Row row) const { return Cell(row, PrimeColumn) == "Y"; }

void TQuickRearrangeNodesForm::StringGrid1DblClick()
{
    const int rows = StringGrid1->rowCount();
    const int row = StringGrid1->currentRow();
    const int column = StringGrid1->currentColumn();
    if (rows <= 1 || row < 0 || (column != PrimeColumn && column != SecondaryColumn)) return;
    // A heading has no mark to flip; the whole column is chosen instead, whatever the rows held.
    if (row == kHeading) {
        for (int r = 1; r < rows; ++r) SetRowNode(r, column == PrimeColumn);
        return;
    }
    // The clicked mark turns, the other takes the opposite; a cell that is neither stays.
    const QString text = Cell(row, column);
    if (text != "Y" && text != "N") return;
    // With "Y", "N" in a row, a double-click on the secondary "N" gives clickedAfter = true, and
    // since that column is not the prime one, SetRowNode gets false: the row becomes "N", "Y".
    // Clicking the prime "Y" leads to the same result.
    const bool clickedAfter = text == "N";
    SetRowNode(row, column == PrimeColumn ? clickedAfter : !clickedAfter);
}

// Y is the vertical axis, and the level test comes first, so ends that coincide count as a beam.
// From (0, 0, 0), an end at (4, 0, 0) makes a beam, (0, 3, 0) a column and (4, 3, 0) a brace. Both
// end nodes must be set.
TQuickRearrangeNodesForm::Row TQuickRearrangeNodesForm::KindOf(const LineElement& element)
{
    const Node& i = *element.nodeI;
    const Node& j = *element.nodeJ;
    if (std::fabs(i.y - j.y) < Tolerance) return kBeam;
    if (std::fabs(i.x - j.x) < Tolerance && std::fabs(i.z - j.z) < Tolerance) return kColumn;
    return kBrace;
}

void TQuickRearrangeNodesForm::Rearrange()
{
    const ElementDB* elements = ElementDB::Instance();
    const bool inPlane = CheckBox1->isChecked();
    std::vector<LineElement*> lines;
    std::vector<PanelElement*> panels;
    for (const auto& [prime, secondary] : NodePairs) {
        // Nodes deleted since the dialog opened are not touched.
        if (HeldObjects::Held(prime) == nullptr || HeldObjects::Held(secondary) == nullptr) continue;
        lines.clear();
        panels.clear();
        // Collected before any is moved: moving changes the nodes' lists.
        for (const Node* node : {prime, secondary}) {
            // ElementDB is asked only while "In-Plane" is ticked; otherwise each element in the
            // node's lists is taken.
            for (LineElement* line : node->lineElements)
                if (!inPlane || elements->IsLineElementInViewPlane(line)) lines.push_back(line);
            for (PanelElement* panel : node->panelElements)
                if (!inPlane || elements->IsPanelElementInViewPlane(panel)) panels.push_back(panel);
        }
        // The target is chosen per line element, since one pair can join beams, columns and
        // braces; panels have a single row and share one target.
        for (LineElement* line : lines) line->ReplaceCoincidentNode(Prime(KindOf(*line)) ? prime : secondary);
        Node* panelTarget = Prime(kPanel) ? prime : secondary;
        for (PanelElement* panel : panels) panel->ReplaceNode(panelTarget);
    }
}

void TQuickRearrangeNodesForm::BitBtn1Click()
{
    // Must come before close(), as the form frees itself on closing.
    Rearrange();
    close();
}

void TQuickRearrangeNodesForm::BitBtn2Click() { close(); }
