/*
 * Keeps the selection that the element dialogs work on and guards it against elements deleted
 * while a window is open. The setters copy the lists and choose the current elements; the derived
 * dialog supplies Apply and ShowCurrentValues. ApplyToHeld and ShowHeldValues filter the held
 * pointers first, so those overrides start from what the stores still hold.
 */
#include "dialogs/TBaseElementAssignmentForm.h"

#include "base/NumberDisplay.h"
#include "base/PlatformUi.h"
#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "base/units/UnitControlCenter.h"
#include "dialogs/HeldObjects.h"
#include "dialogs/UnitName.h"
#include "model/ElementDB.h"

#include <QLabel>
#include <QLineEdit>

namespace {

template <typename T>
T* FirstOf(const std::vector<T*>& list)
{
    return list.empty() ? nullptr : list.front();
}

}  // namespace

TBaseElementAssignmentForm::TBaseElementAssignmentForm(DialogContext* context)
    : QWidget(nullptr), UnitCenter(::UnitControlCenter::Instance()), ElementStore(ElementDB::Instance()),
      Context(context)
{
}

// The unit classes are complete here, as the unique_ptr members need for deleting them.
TBaseElementAssignmentForm::~TBaseElementAssignmentForm() = default;

void TBaseElementAssignmentForm::SetLineElements(const std::vector<LineElement*>& lines)
{
    if (lines.empty()) PlatformUi::Current().ShowMessage("empty ");
    LineElements = lines;
    CurrentLineElement = FirstOf(LineElements);
    ShowCurrentValues();
}

void TBaseElementAssignmentForm::SetCurrentLineElement(LineElement* element)
{
    // LineElements is left as it was, so an override that shows one element has to read
    // CurrentLineElement.
    CurrentLineElement = element;
    ShowCurrentValues();
}

void TBaseElementAssignmentForm::UpdateCurrentElements()
{
    CurrentLineElement = FirstOf(LineElements);
    CurrentPanelElement = FirstOf(PanelElements);
    CurrentJointElement = FirstOf(JointElements);
}

void TBaseElementAssignmentForm::DropMissingObjects()
{
    HeldObjects::DropMissing(LineElements);
    HeldObjects::DropMissing(PanelElements);
    HeldObjects::DropMissing(JointElements);
    // A lost current element is not replaced by the next one: with A and B listed and A current,
    // losing A leaves B in the list and no current element.
    CurrentLineElement = HeldObjects::Held(CurrentLineElement);
    CurrentPanelElement = HeldObjects::Held(CurrentPanelElement);
    CurrentJointElement = HeldObjects::Held(CurrentJointElement);
}

void TBaseElementAssignmentForm::ApplyToHeld()
{
    DropMissingObjects();
    Apply();
}

void TBaseElementAssignmentForm::ShowHeldValues()
{
    DropMissingObjects();
    ShowCurrentValues();
}

void TBaseElementAssignmentForm::ShowUnitName(QLabel* control)
{
    ShowUnitPairName(*UnitCenter, CurrentForceUnit, CurrentLengthUnit, control);
}

void TBaseElementAssignmentForm::ShowUnitName(QLineEdit* control)
{
    ShowUnitPairName(*UnitCenter, CurrentForceUnit, CurrentLengthUnit, control);
}

std::string TBaseElementAssignmentForm::CutTrailingZeros(const std::string& text)
{
    return NumberDisplay::CutTrailingZeros(text);
}
