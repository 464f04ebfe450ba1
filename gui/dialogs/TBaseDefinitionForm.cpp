/*
 * Gives the definition dialogs one unit display: both ShowUnitName overloads pass the same
 * settings and the same two owned unit copies to ShowUnitPairName.
 */
#include "dialogs/TBaseDefinitionForm.h"

#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "base/units/UnitControlCenter.h"
#include "dialogs/UnitName.h"

#include <QLabel>
#include <QLineEdit>

TBaseDefinitionForm::TBaseDefinitionForm(DialogContext* context)
    : QWidget(nullptr), UnitControlCenter(::UnitControlCenter::Instance()), Context(context)
{
}

// Defined here because deleting the unique_ptr members needs the complete unit classes.
TBaseDefinitionForm::~TBaseDefinitionForm() = default;

void TBaseDefinitionForm::ShowUnitName(QLabel* control)
{
    ShowUnitPairName(*UnitControlCenter, CurrentForceUnit, CurrentLengthUnit, control);
}

void TBaseDefinitionForm::ShowUnitName(QLineEdit* control)
{
    ShowUnitPairName(*UnitControlCenter, CurrentForceUnit, CurrentLengthUnit, control);
}
