#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/TBaseElementAssignmentForm.h"

class DialogContext;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class VelocityDepPropertiesFactory;

// "Assign Velocity-dependent Properties": gives the selected line elements one velocity-dependent
// property set, or takes their set away. The list shows the sets in the store's order; at most
// one is ticked. Opened on a single element, the element's set is ticked. OK gives every selected
// element the ticked set (the last ticked one, or the current item when none is ticked); with no
// current item it clears their sets. No selected element or no set defined: OK changes nothing.
// OK clears the selection, repaints and closes; Cancel only closes.
//
// A stay-on-top tool window, shown modeless; it frees itself when closed.
class TAssignVDPForm final : public TBaseElementAssignmentForm {
    Q_OBJECT

public:
    static constexpr DialogName ClassName = DialogNames::TAssignVDPForm;

    explicit TAssignVDPForm(DialogContext& context);

    void Apply() override;
    void AssignToElements() override;
    void ShowCurrentValues() override;

    void CheckListBox1Click(QListWidgetItem* item);
    void BitBtn1Click();
    void BitBtn2Click();

    // Not owned.
    VelocityDepPropertiesFactory* Factory = nullptr;

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // OK
    QPushButton* BitBtn2 = nullptr;  // Cancel
};
