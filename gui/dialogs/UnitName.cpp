#include "dialogs/UnitName.h"

#include "model/ForceUnit.h"
#include "model/LengthUnit.h"
#include "model/PlatformUi.h"
#include "model/UnitControlCenter.h"
#include "model/UnitPair.h"

bool CurrentUnitPairName(UnitControlCenter& center, std::unique_ptr<ForceUnit>& forceUnit,
                         std::unique_ptr<LengthUnit>& lengthUnit, QString& text)
{
    forceUnit = center.CloneForceUnit();
    lengthUnit = center.CloneLengthUnit();
    const int pair = forceUnit && lengthUnit ? UnitPair::IndexOf(*forceUnit, *lengthUnit) : -1;
    if (pair < 0) {
        PlatformUi::Current().ShowMessage("No this Unit type");
        return false;
    }
    text = QString::fromStdString(UnitPair::Text(pair));
    return true;
}
