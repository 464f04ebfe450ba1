#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <vector>

class DialogContext;
class LineElement;
class Node;
class PanelElement;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Set node-to-elemet relationship": for a prime node and a secondary node at one place, which of
// the elements meeting there hang on which. The grid lists the line elements of the prime node,
// then those of the secondary node, then the panels of each, with "Y" under the node an element
// uses and "N" under the other (row 0 holds the headings: "Type", "Tag" and the two node tags).
// Double-clicking a node's heading moves every row to that node; double-clicking a row's node
// cell flips the row. OK asks "Do you want to modify these elements?" and, on OK, moves each
// element's end or corner that stands exactly at the chosen node's place to that node, clears
// the selection, repaints and closes; on Cancel the dialog stays. The nodes or elements the
// stores no longer hold when OK is pressed are passed over.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TArrangeSecondaryNodeForm final : public QWidget, public MainFormDialog, public NodeSelectionDialog {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TArrangeSecondaryNodeForm;

    explicit TArrangeSecondaryNodeForm(DialogContext& context);

    QWidget* Widget() override { return this; }
    // The first selected node is the prime node, the second the secondary one.
    void SetNodePair(Node* prime, Node* secondary) override;
    void Fill() override { ShowRelationship(); }

    void ShowRelationship();
    void ApplyRelationship();

    // On the grid's current cell.
    void StringGrid1DblClick();
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    Node* PrimeNode = nullptr;
    Node* SecondaryNode = nullptr;
    // The listed elements, in grid order.
    std::vector<LineElement*> LineElements;
    std::vector<PanelElement*> PanelElements;
    DialogContext* Context = nullptr;

    QTableWidget* StringGrid1 = nullptr;
    QGroupBox* NodesGroup = nullptr;  // hidden
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString& text);
    // Row gets "Y" under the prime node when prime, else under the secondary node.
    void SetRowNode(int row, bool prime);
};
