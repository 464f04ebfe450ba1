#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <utility>
#include <vector>

class DialogContext;
class LineElement;
class Node;
class QCheckBox;
class QPushButton;
class QTableWidget;

// "QuickRearrangeNodesForm": for every pair of a prime node and a secondary node at one place,
// hangs the elements meeting there on the prime or on the secondary node, chosen per kind in a
// 5 x 3 grid (rows "Beam", "Column", "Brace", "Panel" under the headings "Type", "Prime node",
// "Secondary node"; each row keeps one "Y"). A line element is a beam when its ends differ by
// less than 0.0001 in Y, else a column when they differ by less than that in X and in Z, else a
// brace, whatever its element type. Double-clicking a node's heading moves every row to that
// node; double-clicking a row's node cell flips the row. OK takes, pair by pair, the line elements
// and panels of the prime node, then those of the secondary node (only those on the view plane
// while "In-Plane" is ticked), and moves each end or corner that stands exactly at the chosen
// node's place onto it, then closes; it neither repaints nor clears the selection. Pairs whose
// nodes the store no longer holds are passed over.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TQuickRearrangeNodesForm final : public QWidget, public MainFormDialog, public NodeSelectionDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TQuickRearrangeNodesForm;
    // Grid rows by kind.
    enum Row { kHeading = 0, kBeam, kColumn, kBrace, kPanel };
    // Ends closer than this (model length units) count as level or plumb.
    static constexpr float Tolerance = 0.0001F;

    explicit TQuickRearrangeNodesForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    void SetNodePairs(const std::vector<std::pair<Node*, Node*>>& pairs) override { NodePairs = pairs; }

    // The grid row of a line element's kind.
    static Row KindOf(const LineElement& element);
    void Rearrange();

    // On the grid's current cell.
    void StringGrid1DblClick();
    void BitBtn1Click();
    void BitBtn2Click();

    // (prime, secondary), as found when the dialog opened. Not owned.
    std::vector<std::pair<Node*, Node*>> NodePairs;

    QTableWidget* StringGrid1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;  // In-Plane
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // The row gets "Y" under the prime node when prime, else under the secondary node.
    void SetRowNode(int row, bool prime);
    bool Prime(Row row) const;
};
