#pragma once

#include "model/ModelEditActions.h"

#include <string>
#include <vector>

// A main window for the edit actions that draws nothing and opens no form; whether it shows a plane
// view is the test's to say (the deletion needs one).
class QuietEditHost final : public ModelEditHost {
public:
    explicit QuietEditHost(bool planeView = false) : planeView_(planeView) {}
    bool HasPlaneView() override { return planeView_; }
    int PlaneViewPlaneType() override { return 0; }
    void RepaintViews() override {}
    void RepaintPlaneView() override {}
    void ApplyViewPlaneSelection() override {}
    void ShowPlaneComboBoxChange() override {}
    void SetUndoRedoButtons(bool, bool) override {}
    void EnableSaveButton() override {}
    void AssignGroupColors() override {}
    void SetStatusText(const std::string&) override {}
    void OpenAssignConstraintForm(const std::vector<Node*>&) override {}
    std::string FormatNumber(float value) override { return std::to_string(value); }

private:
    bool planeView_;
};
