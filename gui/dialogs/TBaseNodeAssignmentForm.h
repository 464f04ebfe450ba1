#pragma once

#include "dialogs/DialogRoles.h"
#include "dialogs/MainFormDialog.h"

#include <QWidget>

#include <string>
#include <vector>

class DialogContext;
class Node;
class NodeDB;
class UnitControlCenter;

// The base of the dialogs that work on selected nodes. It holds the dialog's own copies of the
// selected nodes (and, for the dialogs that act on both lists, of the selected secondary nodes),
// a current node, the unit settings and the node store; its own window is empty. The main window
// hands the selection over once, at opening: SetNodes (then SetSecondNodes), or SetCurrentNode
// for an information window on one node. A dialog's OK calls ApplyToHeld (Apply on what the store
// still holds); a window that shows its node again calls ShowHeldValues. The nodes belong to the
// store, never to the dialog.
class TBaseNodeAssignmentForm : public QWidget,
                                public MainFormDialog,
                                public NodeSelectionDialog,
                                public ItemInfoDialog {
    Q_OBJECT

public:
    explicit TBaseNodeAssignmentForm(DialogContext* context = nullptr);
    ~TBaseNodeAssignmentForm() override;

    QWidget* Widget() override { return this; }

    // ---- The row of operations the derived dialogs replace ----
    // The OK action; nothing in the base.
    virtual void Apply() {}
    // The first node becomes current (null for none); then ShowCurrentValues.
    void SetNodes(const std::vector<Node*>& nodes) override;
    // Only stores the list: nothing is shown.
    void SetSecondNodes(const std::vector<Node*>& nodes) override { SecondNodes = nodes; }
    // The node becomes current and is shown.
    void SetCurrentNode(Node* node) override;
    // Fills the controls; nothing in the base.
    virtual void ShowCurrentValues() {}

    // ---- Objects the store no longer holds ----
    // Drops them from both lists; a current node no longer held becomes null.
    void DropMissingObjects();
    // The OK step: DropMissingObjects, then Apply.
    void ApplyToHeld();
    // An open window reads its node again: DropMissingObjects, then ShowCurrentValues.
    void ShowHeldValues();

    // "3.000" gives "3.": trailing zeros after a point are cut, the point stays.
    static std::string CutTrailingZeros(const std::string& text);

    // Not owned.
    ::UnitControlCenter* UnitCenter = nullptr;
    Node* CurrentNode = nullptr;
    std::vector<Node*> Nodes;
    std::vector<Node*> SecondNodes;
    ::NodeDB* NodeStore = nullptr;
    // The main window's services; null for a dialog made on its own.
    DialogContext* Context = nullptr;
};
