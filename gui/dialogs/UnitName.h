#pragma once

#include <QString>

#include <memory>

class ForceUnit;
class LengthUnit;
class UnitControlCenter;

// The name of the current force-length unit pair ("kN-m"), shared by the dialogs that show it.
// Replaces forceUnit and lengthUnit by fresh copies of the current units and gives the pair's
// text; a pair of no known classes shows "No this Unit type" and gives false.
bool CurrentUnitPairName(UnitControlCenter& center, std::unique_ptr<ForceUnit>& forceUnit,
                         std::unique_ptr<LengthUnit>& lengthUnit, QString& text);

// Writes the pair's name into the control (a label or an edit); on no known pair the control
// keeps its text.
template <class Control>
void ShowUnitPairName(UnitControlCenter& center, std::unique_ptr<ForceUnit>& forceUnit,
                      std::unique_ptr<LengthUnit>& lengthUnit, Control* control)
{
    if (QString text; CurrentUnitPairName(center, forceUnit, lengthUnit, text)) control->setText(text);
}
