/*
 * Puts the handed nodes into one existing constraint under a chosen master node. The constraints
 * are listed once, at construction, and SetDiaphragmNodes later brings the nodes and offers them
 * as masters. On OK, AssignConstraint looks both names up again in the stores, so it works on what
 * exists at that moment. The current item of the list decides which constraint is used; the tick
 * is display.
 */
#include "dialogs/TAssignConstraintForm.h"

#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TAssignConstraintForm::TAssignConstraintForm(DialogContext& context)
    : TBaseNodeAssignmentForm(&context), ConstraintDB(::ConstraintDB::Instance())
{
    DefinitionRules::SetUpWindow(this, "Assign Constraint", false);
    auto* layout = new QVBoxLayout(this);
    auto* constraints = new QGroupBox("Constraints", this);
    auto* constraintsLayout = new QVBoxLayout(constraints);
    CheckListBox1 = new QListWidget(constraints);
    constraintsLayout->addWidget(CheckListBox1);
    layout->addWidget(constraints);
    auto* master = new QGroupBox("Master Node", this);
    auto* masterLayout = new QVBoxLayout(master);
    ComboBox1 = new QComboBox(master);
    MakeTypedComboBox(ComboBox1);
    // Pressing Enter on a typed tag does not add it to the list, but the text is still what OK
    // reads.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    masterLayout->addWidget(ComboBox1);
    layout->addWidget(master);
    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);
    connect(CheckListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { CheckListBox1Click(item); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    // The list must exist by now, since FormCreate fills it.
    FormCreate();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignConstraintForm::FormCreate()
{
    CheckListBox1->clear();
    for (const Constraint* constraint : ConstraintDB->constraints) {
        auto* item = new QListWidgetItem(QString::fromStdString(constraint->name), CheckListBox1);
        // An item without a check state would be drawn without a check box.
        item->setCheckState(Qt::Unchecked);
        // A diaphragm that already has its nodes is shown greyed and cannot be ticked.
        if (constraint->nodes.size() > 1)
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable));
    }
}

void TAssignConstraintForm::SetDiaphragmNodes(const std::vector<Node*>& nodes)
{
    Nodes = nodes;
    ComboBox1->clear();
    for (const Node* node : Nodes) ComboBox1->addItem(QString::fromStdString(node->name));
    // The first handed node is the proposed master; with no nodes the text is left empty.
    ComboBox1->setEditText(Nodes.empty() ? QString() : QString::fromStdString(Nodes.front()->name));
}

// Makes the check boxes act as a single choice: all ticks are cleared, then the current item is
// ticked. Clicking a ticked item therefore leaves it ticked. A null item keeps the current one.
void TAssignConstraintForm::CheckListBox1Click(QListWidgetItem* item)
{
    if (item != nullptr) CheckListBox1->setCurrentItem(item);
    for (int i = 0; i < CheckListBox1->count(); ++i) CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
    QListWidgetItem* current = CheckListBox1->currentItem();
    if (current != nullptr && (current->flags() & Qt::ItemIsEnabled)) current->setCheckState(Qt::Checked);
}

void TAssignConstraintForm::AssignConstraint()
{
    // The tag is looked up among all nodes of the store, so a typed master need not be one of the
    // handed nodes.
    MasterNode = NodeStore->FindNode(ComboBox1->currentText().toStdString());
    const QListWidgetItem* current = CheckListBox1->currentItem();
    if (MasterNode == nullptr || current == nullptr || Nodes.empty()) return;
    // The listed constraint of the current item's name: one removed while the dialog was open
    // takes no nodes.
    Constraint* constraint = ConstraintDB->FindConstraint(current->text().toStdString());
    if (constraint == nullptr) return;

    if (Nodes.size() >= 2) {
        // The master is set by itself because the loop reaches it only if it is among the handed
        // nodes.
        MasterNode->SetConstraint(constraint);
        for (Node* node : Nodes) node->SetConstraint(constraint);
    } else {
        // One node stands for the floor: every node of the view plane in no constraint joins.
        if (NodeStore->primaryMap1.size() < 2) return;
        MasterNode->SetConstraint(constraint);
        // Every coordinate group is walked, and nodes that already belong to a constraint keep it.
        for (const auto& [coordinate, group] : NodeStore->primaryMap1)
            for (Node* node : group)
                if (node->constraint == nullptr) node->SetConstraint(constraint);
    }
    // This runs once, after the members are set; the early returns above skip it.
    constraint->SetMasterDOFs();
}

void TAssignConstraintForm::BitBtn1Click()
{
    // Nodes may have gone while the window was open, so this comes before AssignConstraint uses
    // them.
    DropMissingObjects();
    AssignConstraint();
    // The steps from here on run even when AssignConstraint returned early.
    ConstraintDB->UpdateViewPlaneConstraints();
    Context->EnableSaveButton();
    Context->ClearSelection();
    Context->RepaintViews();
    close();
}

void TAssignConstraintForm::BitBtn2Click() { close(); }
