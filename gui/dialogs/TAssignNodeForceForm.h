#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

#include <array>
#include <string>
#include <vector>

class LoadCase;
class LoadCaseFactory;
class QComboBox;
class QLineEdit;
class QPushButton;
class RadioGroup;

// "Nodal Loads": three forces and three moments (X, Y, Z in the global axes, Y up) on the
// selected nodes under one load case, added to the loads the nodes carry in that case, put in
// their place, or deleted. OK then shows the case's loads in the views, clears the selection,
// repaints and closes. With one node selected, choosing a case shows the node's loads of it; a
// value shown that way and left as it is goes back as the stored value.
//
// The case must exist ("Please select a load case." otherwise, the dialog stays open), and every
// edit is read before any node changes ("Invalid Value" and the field's message for a text that
// is no number or beyond single precision; the dialog stays open): no node is ever given part of
// a set of values.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAssignNodeForceForm final : public TBaseNodeAssignmentForm {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignNodeForceForm;
    enum Option { Add = 0, Replace = 1, Delete = 2 };

    explicit TAssignNodeForceForm(DialogContext& context);

    // The caption (the node's tag when one is selected) and the load-case list.
    void ShowCurrentValues() override;
    // Every case but the area-load ones, in the store's order; the box's text stays.
    void FillLoadCaseList();
    void ComboBox1Change();
    void ClearLoadFields();
    // The six edits into Values (an empty edit is 0); false, with "Invalid Value", at the first
    // edit that holds no number.
    bool ReadLoadValues();
    // "Add to Existing Loads" on every node.
    void Apply() override;
    void BitBtn1Click();

    std::string FormatNumber(float value) const { return Numbers.FormatNumber(value); }

    // Not owned.
    ::LoadCaseFactory* LoadCaseFactory = nullptr;
    std::vector<double> Values;
    NumberDisplay Numbers;

    QComboBox* ComboBox1 = nullptr;
    RadioGroup* RadioGroup1 = nullptr;      // Options
    std::array<QLineEdit*, 6> LoadEdits{};  // LabeledEdit1 .. LabeledEdit6
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;

private:
    // The case the box names, or null.
    LoadCase* CurrentLoadCase() const;
    std::array<double, 6> ValueArray() const;
};
