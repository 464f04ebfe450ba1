#pragma once

#include <array>
#include <string>
#include <string_view>

// The class name of a dialog the main window opens ("TAssignNodeForceForm"). Only DialogNames
// makes them, so every name the main window, the factory and the tests use is one of the list
// below: a misspelt name does not compile.
class DialogName {
public:
    constexpr std::string_view View() const { return name_; }
    std::string String() const { return std::string(name_); }
    friend constexpr bool operator==(DialogName, DialogName) = default;

private:
    friend struct DialogNames;
    constexpr explicit DialogName(std::string_view name) : name_(name) {}

    std::string_view name_;
};

// Every dialog the main window can open, each class name written once. A dialog class carries its
// own as ClassName (static constexpr DialogName ClassName = DialogNames::TGridForm;), which its
// registration and the main window's calls use. A dialog is either registered by RegisterDialogs
// or listed in NotBuiltYet, never both.
struct DialogNames {
    static constexpr DialogName TAnalysisSettingForm{"TAnalysisSettingForm"};
    static constexpr DialogName TAreaDataForm{"TAreaDataForm"};
    static constexpr DialogName TArrangeSecondaryNodeForm{"TArrangeSecondaryNodeForm"};
    static constexpr DialogName TAssignAreaLoadForm{"TAssignAreaLoadForm"};
    static constexpr DialogName TAssignConstraintForm{"TAssignConstraintForm"};
    static constexpr DialogName TAssignElementLoadForm{"TAssignElementLoadForm"};
    static constexpr DialogName TAssignEnergyGroupForm{"TAssignEnergyGroupForm"};
    static constexpr DialogName TAssignForceGroupForm{"TAssignForceGroupForm"};
    static constexpr DialogName TAssignJEPForm{"TAssignJEPForm"};
    static constexpr DialogName TAssignMaterialForm{"TAssignMaterialForm"};
    static constexpr DialogName TAssignNodalLumpMassForm{"TAssignNodalLumpMassForm"};
    static constexpr DialogName TAssignNodeForceForm{"TAssignNodeForceForm"};
    static constexpr DialogName TAssignNodeLinearSpringForm{"TAssignNodeLinearSpringForm"};
    static constexpr DialogName TAssignNodeRestraintForm{"TAssignNodeRestraintForm"};
    static constexpr DialogName TAssignPEPForm{"TAssignPEPForm"};
    static constexpr DialogName TAssignREZForm{"TAssignREZForm"};
    static constexpr DialogName TAssignSectionForm{"TAssignSectionForm"};
    static constexpr DialogName TAssignVDPForm{"TAssignVDPForm"};
    static constexpr DialogName TDEFINE_VELOCITY_DEP_ELEMENT_FORM{"TDEFINE_VELOCITY_DEP_ELEMENT_FORM"};
    static constexpr DialogName TDefineConstraintForm{"TDefineConstraintForm"};
    static constexpr DialogName TDefineEnergyGpForm{"TDefineEnergyGpForm"};
    static constexpr DialogName TDefineForceGpForm{"TDefineForceGpForm"};
    static constexpr DialogName TDefineInteractionSurfaceForm{"TDefineInteractionSurfaceForm"};
    static constexpr DialogName TDefineJEPForm{"TDefineJEPForm"};
    static constexpr DialogName TDefineNewNodeForm{"TDefineNewNodeForm"};
    static constexpr DialogName TDefinePEPForm{"TDefinePEPForm"};
    static constexpr DialogName TDefineREZForm{"TDefineREZForm"};
    static constexpr DialogName TDefineStaticLoadForm{"TDefineStaticLoadForm"};
    static constexpr DialogName TDisplayResponseTimeHistoryForm{"TDisplayResponseTimeHistoryForm"};
    static constexpr DialogName TDivideElemForm{"TDivideElemForm"};
    static constexpr DialogName TEditGridXZForm{"TEditGridXZForm"};
    static constexpr DialogName TEditInclinedPlaneForm{"TEditInclinedPlaneForm"};
    static constexpr DialogName TEditStoryGridDataForm{"TEditStoryGridDataForm"};
    static constexpr DialogName TFiberSectionDefineForm{"TFiberSectionDefineForm"};
    static constexpr DialogName TGridForm{"TGridForm"};
    static constexpr DialogName TInitializeSchoolBuildingForm{"TInitializeSchoolBuildingForm"};
    static constexpr DialogName TJointDataForm{"TJointDataForm"};
    static constexpr DialogName TLineDataForm{"TLineDataForm"};
    static constexpr DialogName TMaterialDefineForm{"TMaterialDefineForm"};
    static constexpr DialogName TModifyStiffnessForm{"TModifyStiffnessForm"};
    static constexpr DialogName TNodeTranslationForm{"TNodeTranslationForm"};
    static constexpr DialogName TOutputSettingForm{"TOutputSettingForm"};
    static constexpr DialogName TPanelDataForm{"TPanelDataForm"};
    static constexpr DialogName TPGA_CALCULATE_Form{"TPGA_CALCULATE_Form"};
    static constexpr DialogName TPointDataForm{"TPointDataForm"};
    static constexpr DialogName TQuickRearrangeNodesForm{"TQuickRearrangeNodesForm"};
    static constexpr DialogName TRearrangeConstraintForm{"TRearrangeConstraintForm"};
    static constexpr DialogName TSectionDefineForm{"TSectionDefineForm"};
    static constexpr DialogName TSeDisplayGroupForm{"TSeDisplayGroupForm"};
    static constexpr DialogName TSelectionForm{"TSelectionForm"};
    static constexpr DialogName TSetDisplayItemForm{"TSetDisplayItemForm"};
    static constexpr DialogName TSetLoadDisplayForm{"TSetLoadDisplayForm"};
    static constexpr DialogName TSetPlasticHingeDisplayForm{"TSetPlasticHingeDisplayForm"};
    static constexpr DialogName TSetSchoolHingePropertyForm{"TSetSchoolHingePropertyForm"};
    static constexpr DialogName TSetShowDeformShapeForm{"TSetShowDeformShapeForm"};
    static constexpr DialogName TSetShowModeShapeForm{"TSetShowModeShapeForm"};
    static constexpr DialogName TSetToleranceForm{"TSetToleranceForm"};
    static constexpr DialogName TShowEnergyForm{"TShowEnergyForm"};

    // The one list of the dialogs the main window opens (the constraint editor through the
    // constraint dialog).
    static constexpr std::array<DialogName, 58> All{
        TAnalysisSettingForm,
        TAreaDataForm,
        TArrangeSecondaryNodeForm,
        TAssignAreaLoadForm,
        TAssignConstraintForm,
        TAssignElementLoadForm,
        TAssignEnergyGroupForm,
        TAssignForceGroupForm,
        TAssignJEPForm,
        TAssignMaterialForm,
        TAssignNodalLumpMassForm,
        TAssignNodeForceForm,
        TAssignNodeLinearSpringForm,
        TAssignNodeRestraintForm,
        TAssignPEPForm,
        TAssignREZForm,
        TAssignSectionForm,
        TAssignVDPForm,
        TDEFINE_VELOCITY_DEP_ELEMENT_FORM,
        TDefineConstraintForm,
        TDefineEnergyGpForm,
        TDefineForceGpForm,
        TDefineInteractionSurfaceForm,
        TDefineJEPForm,
        TDefineNewNodeForm,
        TDefinePEPForm,
        TDefineREZForm,
        TDefineStaticLoadForm,
        TDisplayResponseTimeHistoryForm,
        TDivideElemForm,
        TEditGridXZForm,
        TEditInclinedPlaneForm,
        TEditStoryGridDataForm,
        TFiberSectionDefineForm,
        TGridForm,
        TInitializeSchoolBuildingForm,
        TJointDataForm,
        TLineDataForm,
        TMaterialDefineForm,
        TModifyStiffnessForm,
        TNodeTranslationForm,
        TOutputSettingForm,
        TPanelDataForm,
        TPGA_CALCULATE_Form,
        TPointDataForm,
        TQuickRearrangeNodesForm,
        TRearrangeConstraintForm,
        TSectionDefineForm,
        TSeDisplayGroupForm,
        TSelectionForm,
        TSetDisplayItemForm,
        TSetLoadDisplayForm,
        TSetPlasticHingeDisplayForm,
        TSetSchoolHingePropertyForm,
        TSetShowDeformShapeForm,
        TSetShowModeShapeForm,
        TSetToleranceForm,
        TShowEnergyForm,
    };

    // The dialogs the main window asks for that nobody registers yet: opening one does nothing.
    static constexpr std::array<DialogName, 0> NotBuiltYet{};

    // The dialogs that hold records or objects of the model, or act on the model or its selection
    // (the definition dialogs, the constraint editor, the analysis queue, the dialogs on selected
    // nodes, elements and AREAs, the node tools, the divide dialog, the grid and inclined-plane
    // editors, the dialogs that build a new model, the selection dialog, the load and group
    // displays, the output requests and the tolerances): the main window closes every open one
    // before it empties the model or takes another in its place.
    static constexpr std::array<DialogName, 50> ModelRecordDialogs{
        TAnalysisSettingForm,
        TAreaDataForm,
        TArrangeSecondaryNodeForm,
        TAssignAreaLoadForm,
        TAssignConstraintForm,
        TAssignElementLoadForm,
        TAssignEnergyGroupForm,
        TAssignForceGroupForm,
        TAssignJEPForm,
        TAssignMaterialForm,
        TAssignNodalLumpMassForm,
        TAssignNodeForceForm,
        TAssignNodeLinearSpringForm,
        TAssignNodeRestraintForm,
        TAssignPEPForm,
        TAssignREZForm,
        TAssignSectionForm,
        TAssignVDPForm,
        TDEFINE_VELOCITY_DEP_ELEMENT_FORM,
        TDefineConstraintForm,
        TDefineEnergyGpForm,
        TDefineForceGpForm,
        TDefineInteractionSurfaceForm,
        TDefineJEPForm,
        TDefineNewNodeForm,
        TDefinePEPForm,
        TDefineREZForm,
        TDefineStaticLoadForm,
        TDivideElemForm,
        TEditGridXZForm,
        TEditInclinedPlaneForm,
        TEditStoryGridDataForm,
        TFiberSectionDefineForm,
        TGridForm,
        TInitializeSchoolBuildingForm,
        TJointDataForm,
        TLineDataForm,
        TMaterialDefineForm,
        TModifyStiffnessForm,
        TNodeTranslationForm,
        TOutputSettingForm,
        TPanelDataForm,
        TPointDataForm,
        TQuickRearrangeNodesForm,
        TRearrangeConstraintForm,
        TSectionDefineForm,
        TSeDisplayGroupForm,
        TSelectionForm,
        TSetLoadDisplayForm,
        TSetToleranceForm,
    };

    // The windows on a model's results and on the files beside it: each reads or writes by the
    // model path it was given when it opened, so the main window closes every open one when the
    // model is emptied or replaced, and when it is saved under another name.
    static constexpr std::array<DialogName, 7> ModelWindows{
        TPGA_CALCULATE_Form,         TDisplayResponseTimeHistoryForm, TShowEnergyForm,
        TSetShowModeShapeForm,       TSetShowDeformShapeForm,         TSetPlasticHingeDisplayForm,
        TSetSchoolHingePropertyForm,
    };

    // The dialogs that hold nothing of the model (the display settings): they stay open when the
    // model changes.
    static constexpr std::array<DialogName, 1> ModelFreeDialogs{
        TSetDisplayItemForm,
    };

    // Whether every dialog is in exactly one of the three lists above, so that a dialog added to
    // All says how it goes with the model.
    static constexpr bool EveryDialogGoesOneWay()
    {
        for (DialogName name : All) {
            int lists = 0;
            for (DialogName n : ModelRecordDialogs) lists += n == name ? 1 : 0;
            for (DialogName n : ModelWindows) lists += n == name ? 1 : 0;
            for (DialogName n : ModelFreeDialogs) lists += n == name ? 1 : 0;
            if (lists != 1) return false;
        }
        return ModelRecordDialogs.size() + ModelWindows.size() + ModelFreeDialogs.size() == All.size();
    }
};

static_assert(DialogNames::EveryDialogGoesOneWay(),
              "each dialog closes with the model, or with its files, or holds nothing of it");
