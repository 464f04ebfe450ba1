#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

#include <vector>

class ConstraintDB;
class DialogContext;
class Node;
class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Assign Constraint": makes the picked nodes of a floor (those in no constraint, handed over as
// the base's Nodes through SetDiaphragmNodes) the members of a rigid-diaphragm constraint defined
// beforehand, with the node named in the master box as the master. A constraint that already has
// two or more nodes is greyed: it cannot be ticked, but as the current item it still takes the
// nodes. One handed node stands for the whole floor: every node of the view plane in no
// constraint joins. Then the master's DOFs are set (a question) and the slaves' freed.
// OK always closes: it collects the view plane's constraints again, enables Save, clears the
// selection and repaints. A master text that names no node, or no current constraint, changes
// nothing.
//
// A tool window (not on top), shown modeless; it frees itself when closed.
class TAssignConstraintForm final : public TBaseNodeAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAssignConstraintForm;

    explicit TAssignConstraintForm(DialogContext& context);

    // The main window hands the picked nodes over.
    void SetNodes(const std::vector<Node*>& nodes) override { SetDiaphragmNodes(nodes); }
    void SetDiaphragmNodes(const std::vector<Node*>& nodes);
    virtual void AssignConstraint();

    void FormCreate();
    void CheckListBox1Click(QListWidgetItem* item);
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    ::ConstraintDB* ConstraintDB = nullptr;
    // The master found by the last OK.
    Node* MasterNode = nullptr;

    QListWidget* CheckListBox1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};
