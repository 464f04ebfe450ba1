#pragma once

#include "base/NumberDisplay.h"
#include "files/ModelFileSession.h"
#include "model/Selection.h"

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AREA;
class JointElement;
class LineElement;
class Node;
class PanelElement;

class GridDB;
class ElementDB;
class NodeDB;
class UnitControlCenter;
class MaterialFlyweightFactory;
class SectionFlyweightFactory;
class AnalysisFactory;
class CommandHistoryCenter;
class LoadCaseFactory;
class REZFactory;
class InteractionSurfaceDB;
class ForceGpDB;
class EnergyGpDB;
class ConstraintDB;
class RecorderDB;
class VelocityDepPropertiesFactory;
class JointElementPropertiesFactory;
class PanelElementPropertiesFactory;

// What the main window holds once, under the names the window's code knows it by: the model's
// stores (fetched at the window's start; they outlive it), the one selection of the program (the
// views, the dialogs and the editing actions all work on it), the model file's settings and the
// number display of captions and input-box defaults. The names are references into the one
// object each; the five stores the window alone uses, the selection's remaining sets and the
// objects themselves are for the window only.
class MainWindowState {
public:
    // ---- Stores ----
    ::GridDB* GridDB = nullptr;
    ::ElementDB* ElementDB = nullptr;
    ::NodeDB* NodeDB = nullptr;
    ::UnitControlCenter* UnitControlCenter = nullptr;
    ::MaterialFlyweightFactory* MaterialFlyweightFactory = nullptr;
    ::SectionFlyweightFactory* SectionFlyweightFactory = nullptr;
    ::AnalysisFactory* AnalysisFactory = nullptr;
    ::LoadCaseFactory* LoadCaseFactory = nullptr;
    ::ForceGpDB* ForceGpDB = nullptr;
    ::EnergyGpDB* EnergyGpDB = nullptr;
    ::ConstraintDB* ConstraintDB = nullptr;
    ::RecorderDB* RecorderDB = nullptr;
    ::PanelElementPropertiesFactory* PanelElementPropertiesFactory = nullptr;

    // ---- Selection ----
    // Where a selection filter works: the whole model (the selected lists) or the current view
    // plane (the picked lists).
    using FilterScope = Selection::Scope;

    void CopyPickedToSelection() { Sel.CopyPickedToSelection(); }
    void SelectionToSets() { Sel.SelectionToSets(); }
    void AddSelectionToSets() { Sel.AddSelectionToSets(); }
    void ToggleSelectionInSets() { Sel.ToggleSelectionInSets(); }
    void SetsToSelection() { Sel.SetsToSelection(); }
    void RefreshPickedFromSelection() { Sel.RefreshPickedFromSelection(); }
    void PickInPlaneElements() { Sel.PickInPlaneElements(); }
    void PickInPlaneNodes() { Sel.PickInPlaneNodes(); }

    // ---- Selection filters ----
    void StartElementsAll() { Sel.StartElementsAll(); }
    void StartElementsInPlane() { Sel.StartElementsInPlane(); }
    void StartNodesAll() { Sel.StartNodesAll(); }
    void StartNodesInPlane() { Sel.StartNodesInPlane(); }
    // The kinds by their numbers (ElementType).
    void FilterElementsByKind(FilterScope scope, const std::map<int, bool>& kindFlags);
    void FilterLineElementsByMemberType(FilterScope scope, Selection::TypeFlags flags)
    {
        Sel.FilterLineElementsByMemberType(scope, std::move(flags));
    }
    void FilterElementsByCoordinates(FilterScope scope, Selection::Bounds bounds)
    {
        Sel.FilterElementsByCoordinates(scope, bounds);
    }
    void FilterElementsByTag(FilterScope scope, Selection::NameSet names)
    {
        Sel.FilterElementsByTag(scope, std::move(names));
    }
    void FilterElementsByForceGroup(FilterScope scope, Selection::NameSet names)
    {
        Sel.FilterElementsByForceGroup(scope, std::move(names));
    }
    void FilterElementsByEnergyGroup(FilterScope scope, Selection::NameSet names)
    {
        Sel.FilterElementsByEnergyGroup(scope, std::move(names));
    }
    void FilterLineElementsByLoadCase(FilterScope scope, Selection::NameSet names)
    {
        Sel.FilterLineElementsByLoadCase(scope, std::move(names));
    }
    void FilterNodesByType(FilterScope scope, Selection::TypeFlags flags)
    {
        Sel.FilterNodesByType(scope, std::move(flags));
    }
    void FilterNodesByCoordinates(FilterScope scope, Selection::Bounds bounds)
    {
        Sel.FilterNodesByCoordinates(scope, bounds);
    }
    void FilterNodesByName(FilterScope scope, Selection::NameSet names)
    {
        Sel.FilterNodesByName(scope, std::move(names));
    }
    void FilterNodesByLoadCase(FilterScope scope, Selection::NameSet names)
    {
        Sel.FilterNodesByLoadCase(scope, std::move(names));
    }
    void FilterNodesWithLumpedMass(FilterScope scope) { Sel.FilterNodesWithLumpedMass(scope); }

    // ---- Number display ----
    // The window's own thresholds and formats; zero shows as "0".
    std::string FormatNumber(float value) const { return numbers_.FormatNumber(value); }
    std::string CutTrailingZeros(std::string text) const { return NumberDisplay::CutTrailingZeros(text); }

protected:
    // The objects, declared before the names that refer into them.
    Selection Sel;
    ModelFileSession fileSettings_;
    NumberDisplay numbers_ = NumberDisplay::MainWindow();

public:
    // ---- Names into the selection, the file settings and the number display ----
    std::int32_t& ElementSelectOption = Sel.ElementSelectOption;
    std::int32_t& NodeSelectOption = Sel.NodeSelectOption;
    std::vector<LineElement*>& PickedLineElements = Sel.PickedLineElements;
    std::vector<Node*>& PickedNodes = Sel.PickedNodes;
    std::vector<JointElement*>& PickedJointElements = Sel.PickedJointElements;
    std::vector<PanelElement*>& PickedPanelElements = Sel.PickedPanelElements;
    std::vector<Node*>& PickedSecondaryNodes = Sel.PickedSecondaryNodes;
    std::vector<AREA*>& PickedAREAs = Sel.PickedAREAs;
    std::vector<LineElement*>& SelectedLineElements = Sel.SelectedLineElements;
    std::vector<Node*>& SelectedNodes = Sel.SelectedNodes;
    std::vector<JointElement*>& SelectedJointElements = Sel.SelectedJointElements;
    std::vector<PanelElement*>& SelectedPanelElements = Sel.SelectedPanelElements;
    std::vector<Node*>& SelectedSecondaryNodes = Sel.SelectedSecondaryNodes;
    std::vector<AREA*>& SelectedAREAs = Sel.SelectedAREAs;
    std::vector<std::pair<Node*, Node*>>& NodePairs = Sel.NodePairs;
    std::set<LineElement*>& LineElementSet = Sel.LineElementSet;
    std::set<Node*>& NodeSet = Sel.NodeSet;
    std::string& SelectionText = Sel.statusText;

    std::string& InputFilePath = fileSettings_.InputFilePath;
    std::string& ModelBasePath = fileSettings_.ModelBasePath;
    std::string& AnalysisTitle = fileSettings_.AnalysisTitle;
    std::int32_t& GeometricNLCode = fileSettings_.GeometricNLCode;
    std::array<std::int32_t, 7>& OutputFlags = fileSettings_.OutputFlags;
    std::int32_t& OutputToEngine = fileSettings_.OutputToEngine;

    float& NumberSmallThreshold = numbers_.NumberSmallThreshold;
    float& NumberLargeThreshold = numbers_.NumberLargeThreshold;
    std::array<std::string, 3>& NumberFormats = numbers_.NumberFormats;

protected:
    ::CommandHistoryCenter* CommandHistoryCenter = nullptr;
    ::REZFactory* REZFactory = nullptr;
    ::InteractionSurfaceDB* InteractionSurfaceDB = nullptr;
    ::VelocityDepPropertiesFactory* VelocityDepPropertiesFactory = nullptr;
    ::JointElementPropertiesFactory* JointElementPropertiesFactory = nullptr;

    // Fetches every store; the grid is given the plane view's client size, which it fits the view
    // window to until a view exists.
    void FetchStores(int viewWidth, int viewHeight);

    std::set<JointElement*>& JointElementSet = Sel.JointElementSet;
    std::set<PanelElement*>& PanelElementSet = Sel.PanelElementSet;
    std::set<AREA*>& AREASet = Sel.AREASet;
    std::int32_t& SelectedBeamColumnCount = Sel.beamColumnCount;
    std::int32_t& SelectedTrussCount = Sel.trussCount;
    std::int32_t& SelectedDamperCount = Sel.damperCount;
};
