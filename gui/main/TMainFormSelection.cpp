// The selection, the merging of picks and the selection filters.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::CopyPickedToSelection() {}

void TMainForm::ShowSelectionCount() {}

void TMainForm::SelectionToSets() {}

void TMainForm::AddSelectionToSets() {}

void TMainForm::ToggleSelectionInSets() {}

void TMainForm::SetsToSelection() {}

void TMainForm::RefreshPickedFromSelection() {}

void TMainForm::PickInPlaneElements() {}

void TMainForm::PickInPlaneNodes() {}

void TMainForm::StartElementsAll() {}

void TMainForm::StartElementsInPlane() {}

void TMainForm::StartNodesAll() {}

void TMainForm::StartNodesInPlane() {}

void TMainForm::FilterElementsByKind(FilterScope, std::map<int, bool>) {}

void TMainForm::FilterLineElementsByMemberType(FilterScope, std::map<std::string, bool>) {}

void TMainForm::FilterElementsByCoordinates(FilterScope, std::array<float, 6>) {}

void TMainForm::FilterElementsByTag(FilterScope, std::set<std::string>) {}

void TMainForm::FilterElementsByForceGroup(FilterScope, std::set<std::string>) {}

void TMainForm::FilterElementsByEnergyGroup(FilterScope, std::set<std::string>) {}

void TMainForm::FilterLineElementsByLoadCase(FilterScope, std::set<std::string>) {}

void TMainForm::FilterNodesByType(FilterScope, std::map<std::string, bool>) {}

void TMainForm::FilterNodesByCoordinates(FilterScope, std::array<float, 6>) {}

void TMainForm::FilterNodesByName(FilterScope, std::set<std::string>) {}

void TMainForm::FilterNodesByLoadCase(FilterScope, std::set<std::string>) {}

void TMainForm::FilterNodesWithLumpedMass(FilterScope) {}

void TMainForm::ClearSelection()
{
    NodePairs.clear();
    PickedLineElements.clear();
    PickedNodes.clear();
    PickedJointElements.clear();
    PickedPanelElements.clear();
    PickedSecondaryNodes.clear();
    PickedAREAs.clear();
    SelectedLineElements.clear();
    SelectedNodes.clear();
    SelectedJointElements.clear();
    SelectedPanelElements.clear();
    SelectedSecondaryNodes.clear();
    SelectedAREAs.clear();
}
