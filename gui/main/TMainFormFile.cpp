// Opening, reopening and saving models.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::SaveGravityOnly() {}

void TMainForm::SaveWithoutBraces() {}

void TMainForm::DataReadExecute(QObject*) {}

void TMainForm::ReopenClick(QObject*) {}

void TMainForm::DataSaveExecute(QObject*) {}

void TMainForm::SpeedButton27Click(QObject*) {}

void TMainForm::SaveAs1Click(QObject*) {}
