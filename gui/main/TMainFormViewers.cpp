// The text viewers of the model file and the engine's text results.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::Opentheiptfile1Click(QObject*) {}

void TMainForm::ECHO1Click(QObject*) {}

void TMainForm::OpentheECHO2file1Click(QObject*) {}

void TMainForm::Eigen1Click(QObject*) {}

void TMainForm::OpentheENERGYfile1Click(QObject*) {}

void TMainForm::Lateral1Click(QObject*) {}

void TMainForm::HingeProperties1Click(QObject*) {}

void TMainForm::SpeedButton18Click(QObject*) {}
