#pragma once

#include "dialogs/DialogContext.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

class JointElement;
class LineElement;
class Node;
class PanelElement;
class ReadEnergy3D;

// The main window's services as a dialog sees them, without a main window: an empty selection,
// and the refresh calls (RepaintViews, ClearSelection, EnableSaveButton, ShowCaseLoads <case>,
// ShowAreaLoads) kept in order in calls.
class RecordingContext final : public DialogContext {
public:
    const std::vector<Node*>& SelectionNodes() const override { return nodes_; }
    const std::vector<LineElement*>& SelectionLineElements() const override { return lines_; }
    const std::vector<PanelElement*>& SelectionPanelElements() const override { return panels_; }
    const std::vector<JointElement*>& SelectionJointElements() const override { return joints_; }
    void RepaintViews() override { calls.push_back("RepaintViews"); }
    void ClearSelection() override { calls.push_back("ClearSelection"); }
    void EnableSaveButton() override { calls.push_back("EnableSaveButton"); }
    void SetStatusPanelText(int, const QString&) override {}
    void ChooseUnits(const QString&) override {}
    void StartModelFromGrid(bool) override {}
    void ShowCaseLoads(const std::string& caseName) override { calls.push_back("ShowCaseLoads " + caseName); }
    void ShowAreaLoads() override { calls.push_back("ShowAreaLoads"); }
    const std::string& ResultBasePath() const override { return path_; }
    std::int32_t ResponseChunkSizeKB() const override { return 0; }
    const ReadEnergy3D* OpenEnergyTable(std::int32_t&) const override { return nullptr; }

    std::vector<std::string> calls;

private:
    std::vector<Node*> nodes_;
    std::vector<LineElement*> lines_;
    std::vector<PanelElement*> panels_;
    std::vector<JointElement*> joints_;
    std::string path_;
};
