/*
 * Builds a form for one node and, on OK, checks its fields and hands a finished node to the shared
 * NodeDB. Input runs one way: AddNode tests the tag, then the position, then the partner of each
 * degree of freedom, and touches the store only when all have passed. Choosing a node to copy
 * merely fills the same fields, which AddNode later reads like typed ones. FillNodeLists must run
 * before there is any node to choose, since the constructor leaves the lists empty.
 */
#include "dialogs/TDefineNewNodeForm.h"

#include "base/FieldNumber.h"
#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/RadioGroup.h"
#include "widgets/ScrollPage.h"
#include "widgets/TypedComboBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <stdexcept>

TDefineNewNodeForm::TDefineNewNodeForm(DialogContext& context)
    : QWidget(nullptr), NodeStore(NodeDB::Instance()), Context(&context)
{
    DefinitionRules::SetUpWindow(this, "Define a New Node", true);
    auto* layout = new QVBoxLayout(this);

    auto* tagGroup = new QGroupBox("Tag", this);
    auto* tagRow = new QHBoxLayout(tagGroup);
    Edit1 = new QLineEdit(tagGroup);
    tagRow->addWidget(Edit1);
    DefinitionRules::FilterBlanks(Edit1);
    layout->addWidget(tagGroup);

    auto* position = new QGroupBox("Position", this);
    auto* positionRow = new QFormLayout(position);
    LabeledEdit_POS_X = new QLineEdit("1", position);
    LabeledEdit_POS_Y = new QLineEdit("1", position);
    LabeledEdit_POS_Z = new QLineEdit("1", position);
    positionRow->addRow("X", LabeledEdit_POS_X);
    positionRow->addRow("Y", LabeledEdit_POS_Y);
    positionRow->addRow("Z", LabeledEdit_POS_Z);
    layout->addWidget(position);

    DOF = new NodeDofGroups(this);
    // Six restraint groups are taller than a laptop's screen leaves: they scroll.
    layout->addWidget(ScrollPage(DOF), 1);

    auto* copyGroup = new QGroupBox("Copy from the existing node", this);
    auto* copyRow = new QHBoxLayout(copyGroup);
    copyRow->addWidget(new QLabel("Node", copyGroup));
    CopyComboBox = new QComboBox(copyGroup);
    MakeTypedComboBox(CopyComboBox);
    copyRow->addWidget(CopyComboBox, 1);
    layout->addWidget(copyGroup);

    // Makes the two buttons and sets BitBtn1 and BitBtn2, so the connections below must come after
    // it.
    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);

    connect(CopyComboBox, &QComboBox::currentTextChanged, this, [this] { CopyComboBoxChange(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    DefinitionRules::Centre(this, DefinitionRules::Position::DesktopCenter);
}

void TDefineNewNodeForm::FillNodeLists()
{
    DOF->FillNodeLists(*NodeStore);
    // Adding the first item to an empty combo box selects it. Unblocked, that change would run
    // CopyComboBoxChange and overwrite the fields with the first node's values.
    const QSignalBlocker quiet(CopyComboBox);
    CopyComboBox->clear();
    for (const Node* node : NodeStore->primaryNodes) CopyComboBox->addItem(QString::fromStdString(node->name));
    CopyComboBox->setCurrentIndex(-1);
    CopyComboBox->setEditText("");
}

// Runs at each change of the text, typing included. A text that names no node leaves the fields
// alone, and typing 12 can pass through node 1 first.
void TDefineNewNodeForm::CopyComboBoxChange()
{
    const QString tag = CopyComboBox->currentText();
    const Node* node = NodeStore->FindNode(tag.toStdString());
    if (node == nullptr) return;
    // AddNode reads this text back into a float, for which nine significant digits are enough, so
    // fifteen lose nothing.
    LabeledEdit_POS_X->setText(QString::number(static_cast<double>(node->x), 'g', 15));
    LabeledEdit_POS_Y->setText(QString::number(static_cast<double>(node->y), 'g', 15));
    LabeledEdit_POS_Z->setText(QString::number(static_cast<double>(node->z), 'g', 15));
    for (int dof = 0; dof < NodeDofGroups::kDofCount; ++dof) {
        DOF->Groups[dof]->SetItemIndex(NodeDofGroups::IdenticalTo);
        DOF->Partners[dof]->setEditText(tag);
    }
    DOF->ClickAll();
}

void TDefineNewNodeForm::ReadRestraintStates()
{
    const NodeDofGroups::States states = DOF->ReadRestraintStates();
    DofStates = states.codes;
    DofPartners = states.partners;
}

bool TDefineNewNodeForm::AddNode()
{
    PlatformUi& ui = PlatformUi::Current();
    const std::string tag = Edit1->text().toStdString();
    if (!NodeStore->IsNewNodeName(tag)) {
        ui.ShowMessage("Duplicatec Tag!");
        return false;
    }
    std::array<float, 3> at{};
    const std::array<const QLineEdit*, 3> edits{LabeledEdit_POS_X, LabeledEdit_POS_Y, LabeledEdit_POS_Z};
    const std::array<const char*, 3> captions{"X", "Y", "Z"};
    // Stops at the first field that holds no number: with X "2" and Y "abc" the message is about
    // Y, Z is not read and the store is unchanged.
    for (std::size_t i = 0; i < edits.size(); ++i) {
        try {
            at[i] = static_cast<float>(FieldNumber::Real(edits[i]->text().toStdString(), captions[i]));
        } catch (const std::invalid_argument& error) {
            DefinitionRules::ShowInvalidValue(error);
            return false;
        }
    }
    ReadRestraintStates();
    const NodeDofGroups::States states{DofStates, DofPartners};
    // The node is not in the store yet, so its tag is passed along for the check.
    const std::string refusal = NodeDofGroups::CheckPartners(states, *NodeStore, {tag});
    if (!refusal.empty()) {
        ui.ShowMessage(refusal);
        return false;
    }
    // The running number goes up only here, after the last check, so refused input uses none up.
    // With a count of 12 the new node gets 13.
    auto node = std::make_unique<Node>(++NodeStore->nodeCount, at[0], at[1], at[2]);
    node->name = tag;
    NodeDofGroups::Assign(*node, states);
    // The name and restraints are set before the store takes ownership; after the move, node is
    // empty.
    NodeStore->AdoptNode(std::move(node));
    ui.ShowMessage("Add the new node sucessfully!");
    return true;
}

void TDefineNewNodeForm::BitBtn1Click()
{
    if (!DefinitionRules::Confirm("Add the new node to your model?")) return;
    AddNode();
    // These follow AddNode so that the repaint, which comes last, draws the new node and the
    // cleared selection.
    Context->ShowPlaneComboBoxChange();
    Context->ClearSelection();
    Context->RepaintViews();
}
