/*
 * Edits which nodes are slaves of one constraint. In constraint->nodes the first entry is the
 * master and the rest are slaves, a rule that SetConstraint, Slave and RefreshSlaveList share. The
 * form keeps the constraint's name, not its pointer, and each action looks it up again through
 * CurrentConstraint, so a constraint deleted meanwhile is noticed. Adding, removing and resetting
 * act on the model at once, and the list is then rebuilt or cleared. Closing the window therefore
 * neither applies nor undoes anything.
 */
#include "dialogs/TRearrangeConstraintForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "model/Constraint.h"
#include "model/ConstraintDB.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The content may come without a parent; the layout makes it a child of the group, which then owns
// it.
QGroupBox* Group(const QString& caption, QWidget* parent, QWidget* content)
{
    auto* group = new QGroupBox(caption, parent);
    (new QVBoxLayout(group))->addWidget(content);
    return group;
}

QToolButton* Tool(const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    return button;
}

}  // namespace

TRearrangeConstraintForm::TRearrangeConstraintForm(DialogContext&)
    : ConstraintDB(::ConstraintDB::Instance()), NodeDB(::NodeDB::Instance())
{
    DefinitionRules::SetUpWindow(this, "Constraint Data", true);
    auto* layout = new QVBoxLayout(this);

    Edit_Tag = new QLineEdit;
    Edit_Tag->setReadOnly(true);
    auto* constraintGroup = new QGroupBox("Constraint ", this);
    (new QVBoxLayout(constraintGroup))->addWidget(Group("Tag", constraintGroup, Edit_Tag));
    layout->addWidget(constraintGroup);

    auto* nodesGroup = new QGroupBox("Nodes", this);
    auto* nodesLayout = new QVBoxLayout(nodesGroup);
    Edit1 = new QLineEdit;
    Edit1->setReadOnly(true);
    nodesLayout->addWidget(Group("Master Node", nodesGroup, Edit1));
    auto* slaves = new QGroupBox("Slave Nodes", nodesGroup);
    auto* slavesLayout = new QVBoxLayout(slaves);
    ComboBox1 = new QComboBox(slaves);
    MakeTypedComboBox(ComboBox1);
    // Typed names stay out of the list, which offers only the nodes found by SetConstraint.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    auto* row = new QHBoxLayout;
    row->addWidget(ComboBox1, 1);
    BitBtn3 = Tool("+", "Add", slaves);
    BitBtn4 = Tool("-", "Delete", slaves);
    row->addWidget(BitBtn3);
    row->addWidget(BitBtn4);
    slavesLayout->addLayout(row);
    ListBox1 = new QListWidget(slaves);
    // Sorted for display, so a row number here says nothing about the position in
    // constraint->nodes; slaves are identified by name instead.
    ListBox1->setSortingEnabled(true);
    slavesLayout->addWidget(ListBox1);
    nodesLayout->addWidget(slaves);
    layout->addWidget(nodesGroup, 1);

    auto* buttons = new QHBoxLayout;
    SpeedButton4 = Tool("RESET", "Reset", this);
    BitBtn1 = new QPushButton("OK", this);
    BitBtn1->hide();
    BitBtn2 = new QPushButton("Close", this);
    buttons->addWidget(SpeedButton4);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);

    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // ListBox1DblClick reads the current item, so the clicked one is made current first.
        ListBox1->setCurrentItem(item);
        ListBox1DblClick();
    });
    connect(BitBtn3, &QToolButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn4, &QToolButton::clicked, this, [this] { BitBtn4Click(); });
    connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

// Leaves ConstraintName alone; callers that want to drop the constraint clear the name themselves.
void TRearrangeConstraintForm::ClearControls()
{
    Edit_Tag->clear();
    Edit1->clear();
    ComboBox1->clear();
    ComboBox1->setEditText("");
    ListBox1->clear();
}

// The name is stored before the size test. A constraint with fewer than two nodes thus leaves the
// fields blank, yet CurrentConstraint can still find it for the buttons.
void TRearrangeConstraintForm::SetConstraint(Constraint* constraint)
{
    ConstraintName = constraint != nullptr ? constraint->name : std::string();
    ClearControls();
    if (constraint == nullptr || constraint->nodes.size() < 2) return;
    const Node* master = constraint->nodes.front();
    Edit_Tag->setText(QString::fromStdString(constraint->name));
    Edit1->setText(QString::fromStdString(master->name));
    // Offers the nodes at the master's y level as choices; the name in the box is looked up only
    // when a button is pressed.
    for (const Node* node : NodeDB->CollectNodesAtLevel(master->y))
        ComboBox1->addItem(QString::fromStdString(node->name));
    // Adding the first item to an empty combo box selects it and shows its text. Clearing the text
    // again keeps a node from being preselected for "+" or "-".
    ComboBox1->setEditText("");
    RefreshSlaveList();
}

// Turns the stored name back into a pointer, valid for the current action only. If the constraint
// is no longer found, the name and the controls are cleared, so later calls return null at the
// first test.
Constraint* TRearrangeConstraintForm::CurrentConstraint()
{
    if (ConstraintName.empty()) return nullptr;
    Constraint* constraint = ConstraintDB->FindConstraint(ConstraintName);
    if (constraint == nullptr) {
        ConstraintName.clear();
        ClearControls();
    }
    return constraint;
}

// Searches from the second entry on, so the master is not matched through its own entry: among N1,
// N2, N3, "N2" is found and "N1" gives null. For an empty list the start stays at begin(), as
// stepping past the end would be undefined.
Node* TRearrangeConstraintForm::Slave(const Constraint& constraint, const std::string& name)
{
    const auto slave = std::find_if(constraint.nodes.begin() + (constraint.nodes.empty() ? 0 : 1),
                                    constraint.nodes.end(), [&](const Node* node) { return node->name == name; });
    return slave != constraint.nodes.end() ? *slave : nullptr;
}

// Clears before the lookup, so the list ends up empty when the constraint is gone.
void TRearrangeConstraintForm::RefreshSlaveList()
{
    ListBox1->clear();
    const Constraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    for (std::size_t i = 1; i < constraint->nodes.size(); ++i)
        ListBox1->addItem(QString::fromStdString(constraint->nodes[i]->name));
}

// Copies the name into the box, which is where both "+" and "-" take their node from.
void TRearrangeConstraintForm::ListBox1DblClick()
{
    if (const QListWidgetItem* item = ListBox1->currentItem()) ComboBox1->setEditText(item->text());
}

void TRearrangeConstraintForm::BitBtn3Click()
{
    Constraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    const std::string name = ComboBox1->currentText().toStdString();
    // A node that is already a slave is passed over silently, before the ownership test below
    // could report it as taken.
    if (Slave(*constraint, name) != nullptr) return;
    Node* node = NodeDB->FindNode(name);
    if (node == nullptr) {
        RefreshSlaveList();
        return;
    }
    // A node points to one constraint at most, so one that is already bound is refused rather than
    // moved; it has to be released from its present constraint first.
    if (node->constraint != nullptr) {
        PlatformUi::Current().ShowMessage("Unavailable! NODE: " + node->name +
                                          " Belongs to CONSTRAINT: " + node->constraint->name);
        RefreshSlaveList();
        return;
    }
    node->SetConstraint(constraint);
    // The list is read back from the constraint instead of adding the name by hand, so it shows
    // what the model now holds.
    RefreshSlaveList();
    PlatformUi::Current().ShowMessage("Add a node to this constraint successfully!");
}

// The node is looked up among the slaves, not in the whole store. A name that belongs to no slave
// of this constraint, such as a node of another one, is ignored without a message.
void TRearrangeConstraintForm::BitBtn4Click()
{
    Constraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    Node* node = Slave(*constraint, ComboBox1->currentText().toStdString());
    if (node == nullptr) return;
    node->ClearConstraint();
    RefreshSlaveList();
    PlatformUi::Current().ShowMessage("Remove the node form this constraint successfully!");
}

void TRearrangeConstraintForm::SpeedButton4Click()
{
    Constraint* constraint = CurrentConstraint();
    if (constraint == nullptr) return;
    // Asked before anything is touched; declining leaves both the constraint and the window as
    // they were.
    if (!DefinitionRules::Confirm("Reset this Constrint" + constraint->name + "?")) return;
    // Empties the node list, master included, which is why all the controls are cleared afterwards
    // and not just the slave list.
    constraint->ClearNodes();
    ClearControls();
    PlatformUi::Current().ShowMessage("Done!");
}

void TRearrangeConstraintForm::BitBtn1Click() { close(); }

void TRearrangeConstraintForm::BitBtn2Click() { close(); }
