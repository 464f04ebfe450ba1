/*
 * Sets up the shared group dialog with the force-group store and captions.
 */
#include "dialogs/TDefineForceGpForm.h"

#include "model/ForceGpDB.h"

TDefineForceGpForm::TDefineForceGpForm()
    : GroupDefinitionForm(ForceGpDB::Instance(), "Define Force Groups", "Define Force Group")
{
}
