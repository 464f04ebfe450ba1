#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/TBaseElementAssignmentForm.h"

#include <array>
#include <string>

class DialogContext;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class RadioGroup;
class REZ;
class REZFactory;

// "Frame End Length Offsets": gives the selected line elements rigid end zones, by one of two
// options, each with its page:
//   "Defined by End Offset Lengths": two lengths measured along the element, from end I and from
//     end J. Each element gets the offset vectors (|xJ - xI|, |yJ - yI|, |zJ - zI|) * length / L
//     in a record of its own: the record it uses alone is overwritten in place; otherwise the
//     record "<element>_REZ" (found or made), unless other elements use that one, then the first
//     free "<element>_REZ_<n>". A record other elements use is never changed. An element of zero
//     length is skipped and named in a message. Lengths that are no numbers: "Incorrect Input!",
//     nothing changes.
//   "Defined by Rigid-End-Zone Property": the ticked record of the store (looked up by tag) for
//     every element, or none (the zones are taken away) when nothing is ticked. No element or no
//     record in the store: nothing changes.
// Opened on one element, its record is ticked on the second page; the dialog opens on the first.
// Before anything changes, each element is asked whether the analysis program takes the zone it
// is to get (EditChecks::RigidEndZone): a zone too long for one of them is given to none; the
// message names the element and ends "No zone was assigned.", and the dialog stays open with the
// user's values. Otherwise OK enables Save, clears the selection, repaints and closes, whatever
// the option did; Cancel only closes.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAssignREZForm final : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAssignREZForm;

    explicit TAssignREZForm(DialogContext& context);

    void Apply() override;
    void ShowCurrentValues() override;
    virtual void AssignByOffsetLengths();

    void OptionRadioGroupClick();
    // At most one item is ticked: ticking an item unticks the others, unticking leaves none
    // ticked and no current item.
    void CheckListBox1ClickCheck(QListWidgetItem* item);
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    REZFactory* REZStore = nullptr;
    // The last OK's refusal; empty when it assigned.
    std::string Refused;

    RadioGroup* OptionRadioGroup = nullptr;
    QTabWidget* REZ_PageControl = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QLineEdit* END_I_LabeledEdit = nullptr;
    QLineEdit* END_J_LabeledEdit = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel

private:
    void AssignByRecord();
    // The record the element is to take its offsets in: its own, or a record of its name that no
    // other element uses (made and listed when missing).
    REZ* OwnRecord(LineElement* element, const std::array<float, 3>& offsetI, const std::array<float, 3>& offsetJ);
};
