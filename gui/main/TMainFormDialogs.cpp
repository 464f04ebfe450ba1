// Launching the definition, assignment, editing and information dialogs.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::SpeedButton1Click(QObject*) {}

void TMainForm::DefineMaterialExecute(QObject*) {}

void TMainForm::SpeedButton2Click(QObject*) {}

void TMainForm::DefineFrameSectionExecute(QObject*) {}

void TMainForm::DefineVelocityDepElementActionExecute(QObject*) {}

void TMainForm::DefineJEPClick(QObject*) {}

void TMainForm::DefinePEPActionExecute(QObject*) {}

void TMainForm::DefineFiberSection1Click(QObject*) {}

void TMainForm::DefineREZExecute(QObject*) {}

void TMainForm::DefineInteractionSurfaceExecute(QObject*) {}

void TMainForm::DefineFGroupExecute(QObject*) {}

void TMainForm::DefineEGroupExecute(QObject*) {}

void TMainForm::DefineStaticLoad1Click(QObject*) {}

void TMainForm::SpeedButton4Click(QObject*) {}

void TMainForm::DefineConstraint1Click(QObject*) {}

void TMainForm::AssignElementSectionExecute(QObject*) {}

void TMainForm::AssignElementLoadExecute(QObject*) {}

void TMainForm::AssignREZExecute(QObject*) {}

void TMainForm::ModifyStiffnessExecute(QObject*) {}

void TMainForm::AssignVDPActionExecute(QObject*) {}

void TMainForm::AssignElementMaterialExecute(QObject*) {}

void TMainForm::AssignForceGroupExecute(QObject*) {}

void TMainForm::AssignEnergyGroupExecute(QObject*) {}

void TMainForm::AssignJEPActionExecute(QObject*) {}

void TMainForm::AssignPEPActionExecute(QObject*) {}

void TMainForm::AssignNodeForceExecute(QObject*) {}

void TMainForm::AssignNodeMassExecute(QObject*) {}

void TMainForm::AssignNodeDOFExecute(QObject*) {}

void TMainForm::AssignNodalLinearSpringExecute(QObject*) {}

void TMainForm::Moveodes1Click(QObject*) {}

void TMainForm::TranslateNodesExecute(QObject*) {}

void TMainForm::ArrangeSecondaryNodeExecute(QObject*) {}

void TMainForm::QuickRearrangeNodesExecute(QObject*) {}

void TMainForm::DrawaNode1Click(QObject*) {}

void TMainForm::DivideElemClick(QObject*) {}

void TMainForm::EditXZGridDataExecute(QObject*) {}

void TMainForm::EditStoryGridDataExecute(QObject*) {}

void TMainForm::EditInclinedPlane1Click(QObject*) {}

void TMainForm::SpeedButton6Click(QObject*) {}

void TMainForm::AnalysisSetting1Click(QObject*) {}

void TMainForm::OutputSettingExecute(QObject*) {}

void TMainForm::Tolerance1Click(QObject*) {}

void TMainForm::SpeedButton16Click(QObject*) {}

void TMainForm::Search1Click(QObject*) {}

void TMainForm::SetDisplayItems1Click(QObject*) {}

void TMainForm::SpeedButton22Click(QObject*) {}

void TMainForm::ShowLineDataExecute(QObject*) {}

void TMainForm::ShowPointDataExecute(QObject*) {}

void TMainForm::ShowPanelDataExecute(QObject*) {}

void TMainForm::ShowJointDataExecute(QObject*) {}
