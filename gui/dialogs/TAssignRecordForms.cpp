/*
 * Defines six record assignment dialogs that differ only in data; their behaviour comes from the
 * RecordAssignmentFormOf base. Each constructor hands the base a Kind, which holds the texts and
 * rules of the dialog, and a set of pointers saying where the records come from and which element
 * members hold them. Element classes that do not take a record are left out of that set. A new
 * dialog of this sort needs a list function, a Kind and a constructor.
 */
#include "dialogs/TAssignRecordForms.h"

#include "model/AbsGroup.h"
#include "model/EnergyGpDB.h"
#include "model/ForceGpDB.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweight.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"

namespace {

using Form = RecordAssignmentForm;

// These list functions are passed by address as .records, so the store is asked when the function
// is called, not when the form's description is put together. They return references, so callers
// see the list they are given without a copy.
const std::vector<AbsGroup*>& EnergyGroups() { return EnergyGpDB::Instance()->groups; }
const std::vector<AbsGroup*>& ForceGroups() { return ForceGpDB::Instance()->groups; }
const std::vector<JointElementProperties*>& JointSets() { return JointElementPropertiesFactory::Instance()->Sets(); }
const std::vector<PanelElementProperties*>& PanelSets() { return PanelElementPropertiesFactory::Instance()->Sets(); }
const std::vector<SectionFlyweight*>& Sections() { return SectionFlyweightFactory::Instance()->GetSections(); }
// The material dialog lists none.
const std::vector<MaterialFlyweight*>& NoMaterials()
{
    // Static because a reference is returned: the empty list must outlive the call.
    static const std::vector<MaterialFlyweight*> none;
    return none;
}

// The groups entry is a lambda so that Instance() runs when it is called, not while this constant
// is initialised. Its stated return type gives the energy and force stores the same signature.
// Fields not named in a Kind keep their defaults, and those named must follow the order of
// declaration.
const Form::Kind kEnergyGroup{.caption = "Assign Energy Group",
                              .box = "Energy Group",
                              .countsEveryKind = true,
                              .tail = Form::Tail::ShownGroups,
                              .groups = []() -> GroupStore* { return EnergyGpDB::Instance(); }};
const Form::Kind kForceGroup{.caption = "Assign Force Group",
                             .box = "Force Group",
                             .countsEveryKind = true,
                             .tail = Form::Tail::ShownGroups,
                             .groups = []() -> GroupStore* { return ForceGpDB::Instance(); }};
// The four Kinds from here on set highlightedIsChoice and name no group store; they differ mainly
// in how a record is picked. This one leaves picking at its default.
const Form::Kind kJointProperties{
    .caption = "Assign Joint Element Properties", .box = "Joint Properties", .highlightedIsChoice = true};
const Form::Kind kPanelProperties{.caption = "Assign Panel Element Properties",
                                  .box = "Panel Properties",
                                  .picking = Form::Picking::DoubleClicked,
                                  .highlightedIsChoice = true};
// The only Kind here that sets skipsDampers and emptyStoreChangesNothing.
const Form::Kind kSection{.caption = "Assign BeamColumn/Truss Section",
                          .box = "Sections",
                          .picking = Form::Picking::ClickedAlone,
                          .highlightedIsChoice = true,
                          .skipsDampers = true,
                          .emptyStoreChangesNothing = true};
const Form::Kind kMaterial{.caption = "Assign Material",
                           .box = "Materials",
                           .picking = Form::Picking::ClickedAlone,
                           .highlightedIsChoice = true,
                           .tail = Form::Tail::None};

}  // namespace

// Each slot is a pointer to the data member that holds the record and goes with the setter of the
// same element class. The two must be given as a pair and name the same record. Energy groups are
// held by line, panel and joint elements.
TAssignEnergyGroupForm::TAssignEnergyGroupForm(DialogContext& context)
    : RecordAssignmentFormOf(context, kEnergyGroup,
                             {.records = &EnergyGroups,
                              .lineSlot = &LineElement::energyGroup,
                              .lineSetter = &LineElement::SetEnergyGroup,
                              .panelSlot = &PanelElement::energyGroup,
                              .panelSetter = &PanelElement::SetEnergyGroup,
                              .jointSlot = &JointElement::energyGroup,
                              .jointSetter = &JointElement::SetEnergyGroup})
{
}

// No joint entries, unlike the energy groups: only line and panel elements are named here.
TAssignForceGroupForm::TAssignForceGroupForm(DialogContext& context)
    : RecordAssignmentFormOf(context, kForceGroup,
                             {.records = &ForceGroups,
                              .lineSlot = &LineElement::forceGroup,
                              .lineSetter = &LineElement::SetForceGroup,
                              .panelSlot = &PanelElement::forceGroup,
                              .panelSetter = &PanelElement::SetForceGroup})
{
}

TAssignJEPForm::TAssignJEPForm(DialogContext& context)
    : RecordAssignmentFormOf(context, kJointProperties,
                             {.records = &JointSets,
                              .jointSlot = &JointElement::properties,
                              .jointSetter = &JointElement::SetJointElementProperties})
{
}

TAssignPEPForm::TAssignPEPForm(DialogContext& context)
    : RecordAssignmentFormOf(context, kPanelProperties,
                             {.records = &PanelSets,
                              .panelSlot = &PanelElement::properties,
                              .panelSetter = &PanelElement::SetPanelElementProperties})
{
}

TAssignSectionForm::TAssignSectionForm(DialogContext& context)
    : RecordAssignmentFormOf(
          context, kSection,
          {.records = &Sections, .lineSlot = &LineElement::section, .lineSetter = &LineElement::SetSection})
{
}

// Names no slot and no setter, so this dialog has no element member to put a material in.
TAssignMaterialForm::TAssignMaterialForm(DialogContext& context)
    : RecordAssignmentFormOf(context, kMaterial, {.records = &NoMaterials})
{
}
