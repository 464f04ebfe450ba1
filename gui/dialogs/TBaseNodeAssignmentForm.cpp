/*
 * Keeps the nodes that the node dialogs work on, with one of them current, and refreshes the
 * display when they are set. ApplyToHeld and ShowHeldValues drop nodes the store no longer holds
 * before calling the derived dialog's Apply or ShowCurrentValues.
 */
#include "dialogs/TBaseNodeAssignmentForm.h"

#include "base/NumberDisplay.h"
#include "base/units/UnitControlCenter.h"
#include "dialogs/HeldObjects.h"
#include "model/NodeDB.h"

TBaseNodeAssignmentForm::TBaseNodeAssignmentForm(DialogContext* context)
    : QWidget(nullptr), UnitCenter(::UnitControlCenter::Instance()), NodeStore(NodeDB::Instance()), Context(context)
{
}

TBaseNodeAssignmentForm::~TBaseNodeAssignmentForm() = default;

void TBaseNodeAssignmentForm::SetNodes(const std::vector<Node*>& nodes)
{
    Nodes = nodes;
    CurrentNode = Nodes.empty() ? nullptr : Nodes.front();
    ShowCurrentValues();
}

void TBaseNodeAssignmentForm::SetCurrentNode(Node* node)
{
    CurrentNode = node;
    ShowCurrentValues();
}

void TBaseNodeAssignmentForm::DropMissingObjects()
{
    HeldObjects::DropMissing(Nodes);
    HeldObjects::DropMissing(SecondNodes);
    // Checked apart from the lists, because SetCurrentNode can make a node current that is in
    // neither of them.
    CurrentNode = HeldObjects::Held(CurrentNode);
}

void TBaseNodeAssignmentForm::ApplyToHeld()
{
    DropMissingObjects();
    Apply();
}

void TBaseNodeAssignmentForm::ShowHeldValues()
{
    DropMissingObjects();
    ShowCurrentValues();
}

std::string TBaseNodeAssignmentForm::CutTrailingZeros(const std::string& text)
{
    return NumberDisplay::CutTrailingZeros(text);
}
