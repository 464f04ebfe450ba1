#include "Commander/ConcreteCommander.h"

#include "Material/Concrete.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <cstdio>

void ConcreteCommander::Execute(SpaceModel& theModel)
{
    const double Ec = Modulus(3), fc = NegativeStrength(4), ec = NegativeStrength(5), ecu = NegativeStrength(6);
    const double nu = Poisson(7);
    if (!Concrete::HasEnvelope(Ec, fc, ec)) {
        // The Popovics exponent Ec / (Ec - fc / ec) would be infinite or negative: no curve.
        char limit[64];
        std::snprintf(limit, sizeof limit, "%g", fc / ec);
        theModel.GetRecorder().Fatal("Command error! Command: Material ", UpperToken(2),
                                     "\nThe initial modulus Ec of Concrete material ", Command[2],
                                     " must exceed fc/ec = ", limit, "!\nExit execute!");
    }
    const int position = SearchMaterial(theModel);
    Register(theModel, new Concrete(Command[2], Ec, fc, ec, ecu, nu), position);
}
