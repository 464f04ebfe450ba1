/*
 * Sets up the shared group dialog with the energy-group store and captions.
 */
#include "dialogs/TDefineEnergyGpForm.h"

#include "model/EnergyGpDB.h"

TDefineEnergyGpForm::TDefineEnergyGpForm()
    : GroupDefinitionForm(EnergyGpDB::Instance(), "Define Energy Groups", "Define Energy Group")
{
}
