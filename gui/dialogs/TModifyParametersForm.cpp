#include "dialogs/TModifyParametersForm.h"

#include "dialogs/DefinitionRules.h"
#include "records/SectionFlyweightFactory.h"

// Placeholder until the factor dialog lands.
TModifyParametersForm::TModifyParametersForm(QWidget* mainWindow)
    : QWidget(mainWindow), SectionStore(SectionFlyweightFactory::Instance()), display_(DefinitionRules::Numbers())
{
}

void TModifyParametersForm::ShowFactorsOf(SectionFlyweight* section)
{
    Section = section;
    ShowFactors();
}

void TModifyParametersForm::ShowFactors() {}
void TModifyParametersForm::BitBtn1Click() {}
void TModifyParametersForm::BitBtn2Click() { close(); }
void TModifyParametersForm::BitBtn3Click() {}
