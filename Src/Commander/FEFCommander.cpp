#include "Commander/FEFCommander.h"

#include "LoadPattern/FixedEndForce.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"

#include <cstdlib>

void FEFCommander::Execute(SpaceModel& theModel)
{
    // Direction 1 (or -1) is global axes, anything else the element's local axes.
    const int direction = Integer(Command[3]);
    const int isGlobal = direction == 1 || direction == -1 ? 1 : 0;
    // The end forces are stored with their sign reversed: the forces that the load exerts on the
    // element's ends become the element's fixed-end reactions.
    double values[12];
    for (int k = 0; k < 12; ++k) values[k] = -RealAt(k + 4);

    const int position = Seeker().Search(Command[2], theModel.elementLoads);
    Place<ElementLoad>(theModel.elementLoads, theModel.numElementLoads,
                       new FixedEndForce(UpperToken(2), isGlobal, values), position);
}
