// AREAs and the distribution of their surface loads.
// Handlers that are still empty do nothing yet.

#include "main/TMainForm.h"

void TMainForm::DistributeAreaLoads() {}

void TMainForm::DistributeAreaLoadsToNodes(const std::string&) {}

void TMainForm::DistributeAreaLoadsToBeams(const std::string&) {}

void TMainForm::AddAREAActionExecute(QObject*) {}

void TMainForm::AssignAreaLoadExecute(QObject*) {}

void TMainForm::ShowAreaDataClick(QObject*) {}

void TMainForm::byBeamSpanLoadClick(QObject*) {}

void TMainForm::byNodalLoadClick(QObject*) {}
