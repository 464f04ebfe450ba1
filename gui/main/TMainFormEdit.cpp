// Editing actions on the selection.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::ClearUndoHistory() {}

void TMainForm::UpdateUndoRedoButtons() {}

void TMainForm::SpeedButton17Click(QObject*) {}

void TMainForm::SpeedButton20Click(QObject*) {}

void TMainForm::Deselect1Click(QObject*) {}

void TMainForm::SpeedButton7Click(QObject*) {}

void TMainForm::SpeedButton8Click(QObject*) {}

void TMainForm::AssignDoubleNodeExecute(QObject*) {}

void TMainForm::AssignJointElementExecute(QObject*) {}

void TMainForm::AddPanelElementExecute(QObject*) {}

void TMainForm::AssignRigidDiaphragmExecute(QObject*) {}

void TMainForm::AssignElemPhiExecute(QObject*) {}

void TMainForm::AssignKiExecute(QObject*) {}

void TMainForm::AssignThicknessExecute(QObject*) {}

void TMainForm::AssignDampingCoefficientExecute(QObject*) {}

void TMainForm::AssignDampingExponentExecute(QObject*) {}

void TMainForm::RenameLineElementExecute(QObject*) {}

void TMainForm::Rename1Click(QObject*) {}

void TMainForm::Rename2Click(QObject*) {}

void TMainForm::ConvertToBCExecute(QObject*) {}

void TMainForm::ConvertToTrussExecute(QObject*) {}

void TMainForm::ConvertToDamperExecute(QObject*) {}

void TMainForm::MergeElemClick(QObject*) {}

void TMainForm::DivideSelectedLineElements(QObject*) {}

void TMainForm::DefaultLocalAxis1Click(QObject*) {}

void TMainForm::On1Click(QObject*) {}

void TMainForm::Off1Click(QObject*) {}

void TMainForm::On2Click(QObject*) {}

void TMainForm::Off2Click(QObject*) {}
