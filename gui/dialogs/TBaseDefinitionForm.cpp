#include "dialogs/TBaseDefinitionForm.h"

#include "model/ForceUnit.h"
#include "model/LengthUnit.h"
#include "model/PlatformUi.h"
#include "model/UnitControlCenter.h"
#include "model/UnitPair.h"

#include <QLabel>
#include <QLineEdit>

TBaseDefinitionForm::TBaseDefinitionForm(DialogContext* context)
    : QWidget(nullptr), UnitControlCenter(::UnitControlCenter::Instance()), Context(context)
{
}

TBaseDefinitionForm::~TBaseDefinitionForm() = default;

bool TBaseDefinitionForm::UnitPairText(QString& text)
{
    CurrentForceUnit = UnitControlCenter->CloneForceUnit();
    CurrentLengthUnit = UnitControlCenter->CloneLengthUnit();
    const int pair = CurrentForceUnit && CurrentLengthUnit ? UnitPair::IndexOf(*CurrentForceUnit, *CurrentLengthUnit) : -1;
    if (pair < 0) {
        PlatformUi::Current().ShowMessage("No this Unit type");
        return false;
    }
    text = QString::fromStdString(UnitPair::Text(pair));
    return true;
}

void TBaseDefinitionForm::ShowUnitName(QLabel* control)
{
    if (QString text; UnitPairText(text)) control->setText(text);
}

void TBaseDefinitionForm::ShowUnitName(QLineEdit* control)
{
    if (QString text; UnitPairText(text)) control->setText(text);
}
