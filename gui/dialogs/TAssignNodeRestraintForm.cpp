/*
 * Builds the modeless dialog that sets the degrees of freedom of the selected nodes and carries
 * its choices into the model. The states live in the NodeDofGroups widget until
 * ReadRestraintStates copies them into DofStates and DofPartners. OK reads them, has the partners
 * checked and then calls Apply, which reads the widget again and assigns node by node. Apply makes
 * no check of its own, so a caller that goes round BitBtn1Click gets no refusal. KeptTies carries
 * the shown node's ties from ShowCurrentValues to that check.
 */
#include "dialogs/TAssignNodeRestraintForm.h"

#include "base/PlatformUi.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "widgets/RadioGroup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Row = std::array<NodeDofGroups::Item, NodeDofGroups::kDofCount>;
constexpr NodeDofGroups::Item A = NodeDofGroups::Active;
constexpr NodeDofGroups::Item R = NodeDofGroups::Restrained;
// "Fixed", "Pin", "Roller" (the vertical translation only), "Free".
constexpr std::array<Row, 4> kFastSet{{{R, R, R, R, R, R}, {R, R, R, A, A, A}, {A, R, A, A, A, A}, {A, A, A, A, A, A}}};

}  // namespace

TAssignNodeRestraintForm::TAssignNodeRestraintForm(DialogContext& context) : TBaseNodeAssignmentForm(&context)
{
    DefinitionRules::SetUpWindow(this, Caption, true);
    auto* layout = new QVBoxLayout(this);
    DOF = new NodeDofGroups(this);
    layout->addWidget(DOF);

    auto* fastSet = new QGroupBox("Fast Set", this);
    auto* fastRow = new QHBoxLayout(fastSet);
    const char* const captions[] = {"Fixed", "Pin", "Roller", "Free"};
    // The index i ties captions, buttons and the rows of kFastSet together: i = 1 is "Pin",
    // SpeedButton2 and {R, R, R, A, A, A}. Reordering one list means reordering all three.
    std::array<QPushButton**, 4> buttons{&SpeedButton1, &SpeedButton2, &SpeedButton3, &SpeedButton4};
    for (int i = 0; i < 4; ++i) {
        *buttons[i] = new QPushButton(captions[i], fastSet);
        fastRow->addWidget(*buttons[i]);
        connect(*buttons[i], &QPushButton::clicked, this, [this, i] { DOF->SetItems(kFastSet[i]); });
    }
    layout->addWidget(fastSet);

    auto* okRow = new QHBoxLayout;
    BitBtn1 = new QPushButton("OK", this);
    BitBtn2 = new QPushButton("Cancel", this);
    okRow->addWidget(BitBtn1);
    okRow->addWidget(BitBtn2);
    layout->addLayout(okRow);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });

    FillNodeLists();
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TAssignNodeRestraintForm::FillNodeLists() { DOF->FillNodeLists(*NodeStore); }

// These go through click(), so a call from code runs the same connected handler as the mouse.
void TAssignNodeRestraintForm::SpeedButton1Click() { SpeedButton1->click(); }
void TAssignNodeRestraintForm::SpeedButton2Click() { SpeedButton2->click(); }
void TAssignNodeRestraintForm::SpeedButton3Click() { SpeedButton3->click(); }
void TAssignNodeRestraintForm::SpeedButton4Click() { SpeedButton4->click(); }

void TAssignNodeRestraintForm::ShowCurrentValues()
{
    // Cleared first, so that ties of a node shown earlier are not left behind when several nodes
    // are shown next.
    KeptTies = {};
    if (Nodes.size() == 1 && Nodes.front() != nullptr) {
        setWindowTitle(QString::fromStdString(std::string(Caption) + ": node " + Nodes.front()->name));
        DOF->ShowNode(*Nodes.front(), *NodeStore);
        KeptTies = NodeDofGroups::KeptTies(*Nodes.front(), *NodeStore);
        return;
    }
    DOF->SetItems(kFastSet[3]);
}

void TAssignNodeRestraintForm::ReadRestraintStates()
{
    const NodeDofGroups::States states = DOF->ReadRestraintStates();
    DofStates = states.codes;
    DofPartners = states.partners;
}

void TAssignNodeRestraintForm::Apply()
{
    if (Nodes.empty()) return;
    ReadRestraintStates();
    const NodeDofGroups::States states{DofStates, DofPartners};
    for (Node* node : Nodes) NodeDofGroups::Assign(*node, states);
}

void TAssignNodeRestraintForm::BitBtn1Click()
{
    // Comes before the loop below, which reads each node's name through its pointer.
    DropMissingObjects();
    ReadRestraintStates();
    std::vector<std::string> tags;
    tags.reserve(Nodes.size());
    for (const Node* node : Nodes) tags.push_back(node->name);
    // Kept ties count for a single node only; with several, an empty array is passed. An empty
    // answer lets OK go on.
    const std::string refusal = NodeDofGroups::CheckPartners({DofStates, DofPartners}, *NodeStore, tags,
                                                             Nodes.size() == 1 ? KeptTies : decltype(KeptTies){});
    if (!refusal.empty()) {
        PlatformUi::Current().ShowMessage(refusal);
        return;
    }
    Apply();
    if (Context != nullptr) {
        Context->ClearSelection();
        Context->RepaintViews();
    }
    close();
}
