/*
 * Clones the current force and length units into the caller's pointers and looks up the text of
 * the pair. The pointers are replaced even when the lookup fails; text is written only on success.
 */
#include "dialogs/UnitName.h"

#include "base/PlatformUi.h"
#include "base/units/ForceUnit.h"
#include "base/units/LengthUnit.h"
#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"

bool CurrentUnitPairName(UnitControlCenter& center, std::unique_ptr<ForceUnit>& forceUnit,
                         std::unique_ptr<LengthUnit>& lengthUnit, QString& text)
{
    forceUnit = center.CloneForceUnit();
    lengthUnit = center.CloneLengthUnit();
    // A missing unit counts as an unknown pair.
    const int pair = forceUnit && lengthUnit ? UnitPair::IndexOf(*forceUnit, *lengthUnit) : -1;
    if (pair < 0) {
        PlatformUi::Current().ShowMessage("No this Unit type");
        return false;
    }
    text = QString::fromStdString(UnitPair::Text(pair));
    return true;
}
