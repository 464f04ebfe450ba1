// Generating a frame from the grid or from the school-building segments.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::QuickInitializeModel() {}

void TMainForm::BuildModelFromSegments(const std::vector<std::vector<float>>&, const std::vector<std::vector<float>>&, const std::vector<std::vector<float>>&) {}

void TMainForm::QuickModelGeneration1Click(QObject*) {}

void TMainForm::SpeedButton5Click(QObject*) {}
