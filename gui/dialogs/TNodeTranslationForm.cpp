#include "dialogs/TNodeTranslationForm.h"

#include "base/FieldNumber.h"
#include "base/ModelText.h"
#include "dialogs/DefinitionRules.h"
#include "dialogs/DialogContext.h"
#include "model/AREA.h"
#include "model/Node.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

TNodeTranslationForm::TNodeTranslationForm(DialogContext& context) : TBaseNodeAssignmentForm(&context)
{
    DefinitionRules::SetUpWindow(this, "Move Nodes", false);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox("Change Coordinates by:", this);
    auto* form = new QFormLayout(group);
    LabeledEdit1 = new QLineEdit("0", group);
    LabeledEdit2 = new QLineEdit("0", group);
    LabeledEdit3 = new QLineEdit("0", group);
    form->addRow("Delta X", LabeledEdit1);
    form->addRow("Delta Y", LabeledEdit2);
    form->addRow("Delta Z", LabeledEdit3);
    layout->addWidget(group);
    DefinitionRules::AddOkCancel(layout, this, BitBtn1, BitBtn2);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { close(); });
    layout->setSizeConstraint(QLayout::SetFixedSize);
    DefinitionRules::Centre(this, DefinitionRules::Position::ScreenCenter);
}

void TNodeTranslationForm::ShowCurrentValues()
{
    if (Nodes.size() == 1 && Nodes.front() != nullptr) setWindowTitle(QString::fromStdString(Nodes.front()->name));
}

void TNodeTranslationForm::BitBtn1Click()
{
    DropMissingObjects();
    if (Nodes.empty() && SecondNodes.empty()) return;
    std::array<double, 3> delta{};
    const std::array<const QLineEdit*, 3> edits{LabeledEdit1, LabeledEdit2, LabeledEdit3};
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const std::optional<double> value = FieldNumber::TryReal(edits[i]->text().toStdString());
        // No node moves unless all three increments are numbers.
        if (!value) return;
        delta[i] = *value;
    }
    // The nodes move, then the plan area of every floor area on them is checked: an area no model
    // file can hold puts every node back where it was, and the area is named.
    std::vector<std::pair<Node*, std::array<float, 3>>> before;
    for (const std::vector<Node*>* list : {&Nodes, &SecondNodes}) {
        for (Node* node : *list) {
            before.push_back({node, {node->x, node->y, node->z}});
            node->x = static_cast<float>(static_cast<double>(node->x) + delta[0]);
            node->y = static_cast<float>(static_cast<double>(node->y) + delta[1]);
            node->z = static_cast<float>(static_cast<double>(node->z) + delta[2]);
        }
    }
    for (const auto& [node, place] : before) {
        for (AREA* area : node->areas) {
            try {
                area->ComputeArea();
            } catch (const ModelText::UnholdableNumber& refused) {
                for (auto it = before.rbegin(); it != before.rend(); ++it) {
                    it->first->x = it->second[0];
                    it->first->y = it->second[1];
                    it->first->z = it->second[2];
                }
                for (const auto& moved : before)
                    for (AREA* other : moved.first->areas) other->ComputeArea();
                throw std::invalid_argument("Area " + area->name + ": its plan area: " + refused.what());
            }
        }
    }
    if (Context != nullptr) {
        Context->ClearUndoHistory();
        Context->ShowPlaneComboBoxChange();
    }
    close();
}
