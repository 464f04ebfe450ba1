// The selection, the merging of picks and the selection filters: the window's side of Selection.

#include "main/TMainForm.h"

namespace {

// The filter methods below pass their scope through here, because Selection has its own Scope
// type. Every value except All becomes InPlane, so a further FilterScope value would filter in the
// plane until it gets a case here.
Selection::Scope ScopeOf(TMainForm::FilterScope scope)
{
    return scope == TMainForm::FilterScope::All ? Selection::Scope::All : Selection::Scope::InPlane;
}

}  // namespace

void TMainForm::ClearSelection() { Sel.ClearSelection(); }

void TMainForm::CopyPickedToSelection() { Sel.CopyPickedToSelection(); }

// The count goes to status panel 0, where the tool handlers also write their mode names, so the
// panel shows whichever was written last. RepaintViews calls this, so a repaint replaces a mode
// name such as "Rubber Band" with the count.
void TMainForm::ShowSelectionCount() { SetStatusPanelText(0, QString::fromStdString(Sel.ShowSelectionCount())); }

void TMainForm::SelectionToSets() { Sel.SelectionToSets(); }

void TMainForm::AddSelectionToSets() { Sel.AddSelectionToSets(); }

void TMainForm::ToggleSelectionInSets() { Sel.ToggleSelectionInSets(); }

void TMainForm::SetsToSelection() { Sel.SetsToSelection(); }

// ShowPlaneComboBoxChange calls this between a change of plane and the repaint, so that the views
// are painted after the picks have been refreshed.
void TMainForm::RefreshPickedFromSelection() { Sel.RefreshPickedFromSelection(); }

void TMainForm::PickInPlaneElements() { Sel.PickInPlaneElements(); }

void TMainForm::PickInPlaneNodes() { Sel.PickInPlaneNodes(); }

void TMainForm::StartElementsAll() { Sel.StartElementsAll(); }

void TMainForm::StartElementsInPlane() { Sel.StartElementsInPlane(); }

void TMainForm::StartNodesAll() { Sel.StartNodesAll(); }

void TMainForm::StartNodesInPlane() { Sel.StartNodesInPlane(); }

void TMainForm::FilterElementsByKind(FilterScope scope, std::map<int, bool> kindFlags)
{
    // The kinds arrive as plain integers and are cast without a range check, so the caller's keys
    // must be values of ElementType. A kind missing from the map stays missing from the flags; no
    // default is added here.
    Selection::KindFlags flags;
    for (const auto& [kind, on] : kindFlags) flags[static_cast<ElementType>(kind)] = on;
    Sel.FilterElementsByKind(ScopeOf(scope), std::move(flags));
}

// The map is taken by value and moved on, so the caller's own map is left as it was unless the
// caller moved it in. The other filters that take a set or a map work the same way.
void TMainForm::FilterLineElementsByMemberType(FilterScope scope, std::map<std::string, bool> memberTypeFlags)
{
    Sel.FilterLineElementsByMemberType(ScopeOf(scope), std::move(memberTypeFlags));
}

void TMainForm::FilterElementsByCoordinates(FilterScope scope, std::array<float, 6> bounds)
{
    Sel.FilterElementsByCoordinates(ScopeOf(scope), bounds);
}

void TMainForm::FilterElementsByTag(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterElementsByTag(ScopeOf(scope), std::move(names));
}

void TMainForm::FilterElementsByForceGroup(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterElementsByForceGroup(ScopeOf(scope), std::move(names));
}

void TMainForm::FilterElementsByEnergyGroup(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterElementsByEnergyGroup(ScopeOf(scope), std::move(names));
}

void TMainForm::FilterLineElementsByLoadCase(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterLineElementsByLoadCase(ScopeOf(scope), std::move(names));
}

void TMainForm::FilterNodesByType(FilterScope scope, std::map<std::string, bool> nodeTypeFlags)
{
    Sel.FilterNodesByType(ScopeOf(scope), std::move(nodeTypeFlags));
}

void TMainForm::FilterNodesByCoordinates(FilterScope scope, std::array<float, 6> bounds)
{
    Sel.FilterNodesByCoordinates(ScopeOf(scope), bounds);
}

void TMainForm::FilterNodesByName(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterNodesByName(ScopeOf(scope), std::move(names));
}

void TMainForm::FilterNodesByLoadCase(FilterScope scope, std::set<std::string> names)
{
    Sel.FilterNodesByLoadCase(ScopeOf(scope), std::move(names));
}

void TMainForm::FilterNodesWithLumpedMass(FilterScope scope) { Sel.FilterNodesWithLumpedMass(ScopeOf(scope)); }
