#pragma once

#include "base/NumberDisplay.h"
#include "dialogs/DialogNames.h"
#include "dialogs/TBaseNodeAssignmentForm.h"

#include <array>

class DialogContext;
class QLineEdit;
class QPushButton;

// "Assign Nodal Lumped Masses": gives every selected node the same six lumped masses, the
// translational masses along global X, Y, Z and the mass moments of inertia about them, in the
// model's units as typed. They replace the node's masses; a node whose six values are all 0 is
// left without masses. An empty field counts as 0.
//
// Opened on one node that has masses, the caption is the node's name and the fields show its
// masses; a value shown that way and left as it is goes back as the stored value, not as its
// rounded text. Otherwise the fields show "0.".
//
// OK reads all six fields before any node changes: a field that is neither empty nor a number
// raises the number reader's error naming the field, no node changes and the dialog stays open.
// Then it enables Save, clears the selection, repaints and closes; Cancel only closes.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAssignNodalLumpMassForm final : public TBaseNodeAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAssignNodalLumpMassForm;

    explicit TAssignNodalLumpMassForm(DialogContext& context);

    void Apply() override;
    void ShowCurrentValues() override;

    void BitBtn1Click();
    void BitBtn2Click();

    NumberDisplay Numbers;

    // LabeledEdit1 .. LabeledEdit6: UX, UY, UZ, RX, RY, RZ, the order of a node's masses.
    std::array<QLineEdit*, 6> LabeledEdits{};
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};
