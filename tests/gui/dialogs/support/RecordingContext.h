#pragma once

#include "dialogs/DialogContext.h"
#include "files/ModelFileSession.h"
#include "model/DisplaySettings.h"
#include "model/Selection.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AbsGroup;
class ReadEnergy3D;

// The main window's services as a dialog sees them, without a main window: an empty selection,
// the refresh calls (RepaintViews, ClearSelection, EnableSaveButton, DistributeAreaLoads,
// ShowCaseLoads <case>, ShowAreaLoads, ShowGroupsInColour, ApplyModelScale, RefillViewPlanes,
// ClearUndoHistory, ShowPlaneComboBoxChange, AssignGroupColors, ShowGroupView, PushDisplayColors,
// PushDisplaySizes, PushDisplayFlags, WriteDisplayColors, WriteDisplaySizes, WriteDisplayItems,
// ShowSelectionCount, DivideSelectedElements <pieces> <ratio>) kept in order in calls, and the
// file settings (with the analysis title, geometric code and output requests under names of their
// own), view settings and selection as fields.
class RecordingContext final : public DialogContext {
public:
    ModelFileSession& FileSettings() override { return fileSettings; }
    void RepaintViews() override { calls.push_back("RepaintViews"); }
    void ClearSelection() override { calls.push_back("ClearSelection"); }
    void EnableSaveButton() override { calls.push_back("EnableSaveButton"); }
    void SetStatusPanelText(int, const QString&) override {}
    void ChooseUnits(const QString&) override {}
    void StartModelFromGrid(bool) override {}
    void ShowCaseLoads(const std::string& caseName) override { calls.push_back("ShowCaseLoads " + caseName); }
    void ShowAreaLoads() override { calls.push_back("ShowAreaLoads"); }
    void ApplyModelScale() override { calls.push_back("ApplyModelScale"); }
    void RefillViewPlanes() override { calls.push_back("RefillViewPlanes"); }
    void ClearUndoHistory() override { calls.push_back("ClearUndoHistory"); }
    void ShowPlaneComboBoxChange(QObject*) override { calls.push_back("ShowPlaneComboBoxChange"); }
    // The model the window has open: its path without the extension (empty: no model).
    void SetResultBasePath(std::string path) { fileSettings.ModelBasePath = std::move(path); }
    std::int32_t ResponseChunkSizeKB() const override { return chunkSizeKB; }
    const ReadEnergy3D* OpenEnergyTable(std::int32_t&) const override { return nullptr; }
    void DistributeAreaLoads() override { calls.push_back("DistributeAreaLoads"); }
    std::optional<std::pair<float, float>> ReadRayleighCoefficients() override { return rayleigh; }
    std::size_t ShownGroupCount() const override { return shownGroups.size(); }
    void ShowGroupsInColour(const std::vector<AbsGroup*>& groups) override
    {
        shownGroups = groups;
        calls.push_back("ShowGroupsInColour");
    }

    void AssignGroupColors() override { calls.push_back("AssignGroupColors"); }
    void ShowGroupView() override { calls.push_back("ShowGroupView"); }
    DisplaySettings* ViewSettings() override { return &settings; }
    void PushDisplayColors() override { calls.push_back("PushDisplayColors"); }
    void PushDisplaySizes() override { calls.push_back("PushDisplaySizes"); }
    void PushDisplayFlags() override { calls.push_back("PushDisplayFlags"); }
    void WriteDisplayColors() override { calls.push_back("WriteDisplayColors"); }
    void WriteDisplaySizes() override { calls.push_back("WriteDisplaySizes"); }
    void WriteDisplayItems() override { calls.push_back("WriteDisplayItems"); }
    Selection* ModelSelection() override { return &selection; }
    void ShowSelectionCount() override { calls.push_back("ShowSelectionCount"); }
    bool DivideSelectedElements(std::int32_t pieces, float ratio) override
    {
        calls.push_back("DivideSelectedElements " + std::to_string(pieces) + " " + std::to_string(ratio));
        return divides;
    }

    std::vector<std::string> calls;
    // What DivideSelectedElements answers (whether the elements were divided).
    bool divides = true;
    // The chunk size of the response files (KB) the window would hand on.
    std::int32_t chunkSizeKB = 0;
    // The model file's settings a dialog reads and writes (declared first: the names below refer
    // into it).
    ModelFileSession fileSettings;
    // The view settings, the selection and the output requests a dialog reads and writes.
    DisplaySettings settings;
    Selection selection;
    std::array<std::int32_t, 7>& outputFlags = fileSettings.OutputFlags;
    std::int32_t& outputEnabled = fileSettings.OutputToEngine;  // 0 or 1
    // The analysis settings a dialog reads and writes.
    std::string& title = fileSettings.AnalysisTitle;
    std::int32_t& geometricCode = fileSettings.GeometricNLCode;
    std::optional<std::pair<float, float>> rayleigh;
    // The groups the views show in colour.
    std::vector<AbsGroup*> shownGroups;
};
