/*
 * Fills a dialog factory with one creator per dialog class, keyed by the class's ClassName. Add is
 * instantiated once for each type listed in RegisterDialogs and chooses at compile time between
 * the type's static Create and a plain new. Registering builds no dialog; a creator makes one when
 * it is run with a DialogContext. The overload without arguments fills the shared factory
 * instance.
 */
#include "dialogs/RegisterDialogs.h"

#include "dialogs/DialogFactory.h"
#include "dialogs/GridLineDialogs.h"
#include "dialogs/ResultWindowDialogs.h"
#include "dialogs/TAnalysisSettingForm.h"
#include "dialogs/TAreaDataForm.h"
#include "dialogs/TArrangeSecondaryNodeForm.h"
#include "dialogs/TAssignAreaLoadForm.h"
#include "dialogs/TAssignConstraintForm.h"
#include "dialogs/TAssignElementLoadForm.h"
#include "dialogs/TAssignNodalLumpMassForm.h"
#include "dialogs/TAssignNodeForceForm.h"
#include "dialogs/TAssignNodeLinearSpringForm.h"
#include "dialogs/TAssignNodeRestraintForm.h"
#include "dialogs/TAssignREZForm.h"
#include "dialogs/TAssignRecordForms.h"
#include "dialogs/TAssignVDPForm.h"
#include "dialogs/TDEFINE_VELOCITY_DEP_ELEMENT_FORM.h"
#include "dialogs/TDefineConstraintForm.h"
#include "dialogs/TDefineEnergyGpForm.h"
#include "dialogs/TDefineForceGpForm.h"
#include "dialogs/TDefineInteractionSurfaceForm.h"
#include "dialogs/TDefineJEPForm.h"
#include "dialogs/TDefineNewNodeForm.h"
#include "dialogs/TDefinePEPForm.h"
#include "dialogs/TDefineREZForm.h"
#include "dialogs/TDefineStaticLoadForm.h"
#include "dialogs/TDivideElemForm.h"
#include "dialogs/TEditInclinedPlaneForm.h"
#include "dialogs/TFiberSectionDefineForm.h"
#include "dialogs/TGridForm.h"
#include "dialogs/TInitializeSchoolBuildingForm.h"
#include "dialogs/TJointDataForm.h"
#include "dialogs/TLineDataForm.h"
#include "dialogs/TMaterialDefineForm.h"
#include "dialogs/TModifyStiffnessForm.h"
#include "dialogs/TNodeTranslationForm.h"
#include "dialogs/TOutputSettingForm.h"
#include "dialogs/TPGA_CALCULATE_Form.h"
#include "dialogs/TPanelDataForm.h"
#include "dialogs/TPointDataForm.h"
#include "dialogs/TQuickRearrangeNodesForm.h"
#include "dialogs/TRearrangeConstraintForm.h"
#include "dialogs/TSeDisplayGroupForm.h"
#include "dialogs/TSectionDefineForm.h"
#include "dialogs/TSelectionForm.h"
#include "dialogs/TSetDisplayItemForm.h"
#include "dialogs/TSetLoadDisplayForm.h"
#include "dialogs/TSetPlasticHingeDisplayForm.h"
#include "dialogs/TSetSchoolHingePropertyForm.h"
#include "dialogs/TSetShowDeformShapeForm.h"
#include "dialogs/TSetShowModeShapeForm.h"
#include "dialogs/TSetToleranceForm.h"

namespace {

// Registers the dialog class under its ClassName: its static Create(context) when it has one,
// else a new Dialog(context).
template <class Dialog>
void Add(DialogFactory& factory)
{
    // The lambda captures nothing: the dialog type is fixed by the template argument, and the
    // context arrives only when the creator runs. The explicit return type lets both branches
    // yield a MainFormDialog pointer whatever pointer type the class itself gives.
    factory.Register(Dialog::ClassName, [](DialogContext& context) -> MainFormDialog* {
        // The branch not taken is discarded for that type, so a class needs either a static Create
        // accepting a DialogContext or a constructor accepting one, not both. A Create with other
        // parameters does not satisfy the test, and the class then goes to the new branch. Create
        // may return null, as ShowEnergyDialog does without an open energy table, so code that
        // runs a creator has to allow for a null result.
        if constexpr (requires { Dialog::Create(context); })
            return Dialog::Create(context);
        else
            return new Dialog(context);
    });
}

}  // namespace

void RegisterDialogs(DialogFactory& factory)
{
    // A type listed here must be complete, which is why its header is included above, and must
    // offer ClassName. In the new branch it must also convert to MainFormDialog.
    Add<TGridForm>(factory);
    Add<TInitializeSchoolBuildingForm>(factory);
    Add<TMaterialDefineForm>(factory);
    Add<TDefineREZForm>(factory);
    Add<TDefineInteractionSurfaceForm>(factory);
    Add<TSetShowModeShapeForm>(factory);
    Add<TSetShowDeformShapeForm>(factory);
    Add<TSetPlasticHingeDisplayForm>(factory);
    // This type and the next are not dialogs themselves but structs with static members only.
    // Their Create wraps a plot window in a MainFormDialog, and their ClassName is the name of
    // that window. Without Create they would fall into the new branch and fail to compile.
    Add<ShowEnergyDialog>(factory);
    Add<ResponseTimeHistoryDialog>(factory);
    Add<TDefineJEPForm>(factory);
    Add<TDefinePEPForm>(factory);
    Add<TDEFINE_VELOCITY_DEP_ELEMENT_FORM>(factory);
    Add<TFiberSectionDefineForm>(factory);
    Add<TDefineConstraintForm>(factory);
    Add<TDefineEnergyGpForm>(factory);
    Add<TDefineForceGpForm>(factory);
    Add<TDefineStaticLoadForm>(factory);
    Add<TAnalysisSettingForm>(factory);
    Add<TAssignVDPForm>(factory);
    Add<TAssignConstraintForm>(factory);
    Add<TArrangeSecondaryNodeForm>(factory);
    Add<TAssignAreaLoadForm>(factory);
    Add<TAreaDataForm>(factory);
    Add<TAssignElementLoadForm>(factory);
    Add<TSectionDefineForm>(factory);
    Add<TAssignEnergyGroupForm>(factory);
    Add<TAssignForceGroupForm>(factory);
    Add<TAssignJEPForm>(factory);
    Add<TAssignPEPForm>(factory);
    Add<TAssignSectionForm>(factory);
    Add<TAssignMaterialForm>(factory);
    Add<TModifyStiffnessForm>(factory);
    Add<TEditGridXZForm>(factory);
    Add<TEditStoryGridDataForm>(factory);
    Add<TEditInclinedPlaneForm>(factory);
    Add<TAssignREZForm>(factory);
    Add<TAssignNodalLumpMassForm>(factory);
    Add<TAssignNodeLinearSpringForm>(factory);
    Add<TAssignNodeRestraintForm>(factory);
    Add<TNodeTranslationForm>(factory);
    Add<TAssignNodeForceForm>(factory);
    Add<TDefineNewNodeForm>(factory);
    Add<TQuickRearrangeNodesForm>(factory);
    Add<TRearrangeConstraintForm>(factory);
    Add<TPointDataForm>(factory);
    Add<TSetDisplayItemForm>(factory);
    Add<TOutputSettingForm>(factory);
    Add<TSetToleranceForm>(factory);
    Add<TDivideElemForm>(factory);
    Add<TSeDisplayGroupForm>(factory);
    Add<TSetLoadDisplayForm>(factory);
    Add<TSetSchoolHingePropertyForm>(factory);
    Add<TSelectionForm>(factory);
    Add<TLineDataForm>(factory);
    Add<TJointDataForm>(factory);
    Add<TPanelDataForm>(factory);
    Add<TPGA_CALCULATE_Form>(factory);
}

// The other overload takes the factory as a parameter, so the same list can also fill a separate
// one.
void RegisterDialogs() { RegisterDialogs(DialogFactory::Instance()); }
