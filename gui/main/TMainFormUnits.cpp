// The unit pair of the model and the tolerances that follow the view scale.

#include "main/TMainForm.h"

#include "base/PlatformUi.h"
#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"
#include "model/ConstraintDB.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/LoadCaseFactory.h"
#include "model/NodeDB.h"

#include <QAction>
#include <QComboBox>

// Makes the pair named by the combo box's text current. No number of the model is converted: the
// values keep their figures and are read in the new units from now on.
void TMainForm::UnitComboBoxChange(QObject*)
{
    const QString text = UnitComboBox->currentText();
    if (!UnitPair::MakeCurrent(text.toStdString())) PlatformUi::Current().ShowMessage("No this Unit type");
    SetStatusPanelText(3, "units: " + text + "   ");
}

void TMainForm::ShowCurrentUnits()
{
    CurrentForceUnit = UnitControlCenter->CloneForceUnit();
    CurrentLengthUnit = UnitControlCenter->CloneLengthUnit();
    const int pair = UnitPair::IndexOf(*CurrentForceUnit, *CurrentLengthUnit);
    if (pair < 0) {
        PlatformUi::Current().ShowMessage("No this Unit type");
        return;
    }
    UnitComboBox->setCurrentText(QString::fromStdString(UnitPair::Text(pair)));
}

void TMainForm::ApplyModelScale()
{
    const auto u = static_cast<float>(GridDB->scale);
    NodeDB->planeTolerance = u;
    NodeDB->duplicateTolerance = 2 * u;
    NodeDB->pointTolerance = 2 * u;
    ElementDB->axisTolerance = u;
    ElementDB->levelTolerance = 2 * u;
    ElementDB->plumbTolerance = 2 * u;
    ConstraintDB->levelTolerance = u;
    GridDB->snapTolerance = 10 * u;

    AreaLoadMode = LoadCaseFactory->areaLoadMode;
    if (AreaLoadMode == "BY_BEAN_SPAN_LOAD") {
        byBeamSpanLoad->setChecked(true);
        byNodalLoad->setChecked(false);
    } else {
        AreaLoadMode = "BY_NODAL_LOAD";
        LoadCaseFactory->areaLoadMode = AreaLoadMode;
        byNodalLoad->setChecked(true);
        byBeamSpanLoad->setChecked(false);
    }
}
