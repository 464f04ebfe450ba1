#pragma once

#include "dialogs/DialogNames.h"
#include "dialogs/RecordAssignmentForm.h"

class AbsGroup;
class DialogContext;
class JointElementProperties;
class MaterialFlyweight;
class PanelElementProperties;
class SectionFlyweight;

// The record and group assignment dialogs (RecordAssignmentForm has what they share):
//
// - "Assign Energy Group": line, panel and joint elements; ticking an item unticks the others;
//   OK shows the groups in colour, clears the selection and repaints.
// - "Assign Force Group": as the energy groups, on line and panel elements; joint elements have
//   no force group and keep what they have.
// - "Assign Joint Element Properties": joint elements; the highlighted set is the choice when
//   none is ticked; OK enables Save, clears the selection and repaints.
// - "Assign Panel Element Properties": panel elements; a click toggles its item alone and a double
//   click leaves the double-clicked item alone ticked; otherwise as the joint properties.
// - "Assign BeamColumn/Truss Section": line elements other than dampers; a click ticks the
//   clicked item alone; no section defined: OK changes nothing; otherwise as the joint properties.
// - "Assign Material": panel and joint elements; it lists no material and OK writes nothing.

class TAssignEnergyGroupForm final : public RecordAssignmentFormOf<AbsGroup> {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignEnergyGroupForm;
    explicit TAssignEnergyGroupForm(DialogContext& context);
};

class TAssignForceGroupForm final : public RecordAssignmentFormOf<AbsGroup> {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignForceGroupForm;
    explicit TAssignForceGroupForm(DialogContext& context);
};

class TAssignJEPForm final : public RecordAssignmentFormOf<JointElementProperties> {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignJEPForm;
    explicit TAssignJEPForm(DialogContext& context);
};

class TAssignPEPForm final : public RecordAssignmentFormOf<PanelElementProperties> {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignPEPForm;
    explicit TAssignPEPForm(DialogContext& context);
};

class TAssignSectionForm final : public RecordAssignmentFormOf<SectionFlyweight> {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignSectionForm;
    explicit TAssignSectionForm(DialogContext& context);
};

class TAssignMaterialForm final : public RecordAssignmentFormOf<MaterialFlyweight> {
public:
    static constexpr DialogName ClassName = DialogNames::TAssignMaterialForm;
    explicit TAssignMaterialForm(DialogContext& context);
};
