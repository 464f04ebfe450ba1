#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/NodeDofGroups.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

#include <array>
#include <cstdint>
#include <string>

class QPushButton;

// "Set Node Degrees of Freedom": each of the six degrees of freedom of the selected nodes becomes
// active, restrained or identical to the same degree of freedom of a partner node named by its
// tag. The "Fast Set" buttons give the usual supports. With one node selected the dialog shows
// its states and its caption names the node ("Set Node Degrees of Freedom: node 3"); with several
// it starts from "Active" everywhere.
//
// OK gives every node the same states, then clears the selection, repaints and closes. A partner
// that names no node, or one of the nodes being set, is refused with a message naming the degree
// of freedom, and no node changes (a model with such a partner does not run).
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAssignNodeRestraintForm final : public TBaseNodeAssignmentForm {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignNodeRestraintForm;
    static constexpr const char* Caption = "Set Node Degrees of Freedom";

    explicit TAssignNodeRestraintForm(DialogContext& context);

    void FillNodeLists();
    void ShowCurrentValues() override;
    void ReadRestraintStates();
    void Apply() override;

    void SpeedButton1Click();  // Fixed
    void SpeedButton2Click();  // Pin
    void SpeedButton3Click();  // Roller
    void SpeedButton4Click();  // Free
    void BitBtn1Click();

    // The states read by ReadRestraintStates, UX .. RZ.
    std::array<std::int32_t, NodeDofGroups::kDofCount> DofStates{};
    std::array<std::string, NodeDofGroups::kDofCount> DofPartners;
    // The shown node's ties to nodes the model does not define, which OK may keep.
    std::array<std::string, NodeDofGroups::kDofCount> KeptTies;

    NodeDofGroups* DOF = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* SpeedButton4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
};
