// The school-building evaluation tools.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::SpeedButton31Click(QObject*) {}

void TMainForm::SpeedButton32Click(QObject*) {}

void TMainForm::SpeedButton33Click(QObject*) {}

void TMainForm::Elastic1Click(QObject*) {}

void TMainForm::WOShearFailure1Click(QObject*) {}

void TMainForm::SetBuildingOptions1Click(QObject*) {}
