/*
 * Sets the model's output intervals and file codes from one line, replacing missing or
 * out-of-range values by defaults, so the line itself is never refused here.
 */
#include "Commander/OutFlagCommander.h"

#include "Model/SpaceModel.h"

#include <climits>

void OutFlagCommander::Execute(SpaceModel& theModel)
{
    // A token that the line does not have counts as out of range.
    auto value = [this](int k) { return Has(k) ? Integer(Command[k]) : INT_MIN; };
    // Codes 0, 1 and 2 are kept; anything else, such as 3 or -1, becomes 2.
    auto fileCode = [](int v) { return v >= 0 && v <= 2 ? v : 2; };

    theModel.nodeOutInterval = value(2) >= 1 ? value(2) : 1;
    theModel.elemOutInterval = value(3) >= 1 ? value(3) : 1;
    theModel.outFlag = value(4) >= 0 ? value(4) : 0;
    theModel.nodeFileMode = fileCode(value(5));
    theModel.elemFileMode = fileCode(value(6));
    // The last two intervals fall back on the element interval, so that must be set first: with 5
    // there and no token 7, this becomes 5.
    theModel.energyOutInterval = value(7) >= 1 ? value(7) : theModel.elemOutInterval;
    theModel.forceGroupOutInterval = value(8) >= 1 ? value(8) : theModel.elemOutInterval;
}
