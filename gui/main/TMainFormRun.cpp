// Running the analysis engine.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::LaunchEngine() {}

void TMainForm::RunAnalysisExecute(QObject*) {}

void TMainForm::RunGravityAnalysis1Click(QObject*) {}

void TMainForm::RunMRFGravityAnalysis1Click(QObject*) {}
