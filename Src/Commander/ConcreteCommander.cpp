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
        const std::string& name = UpperToken(2);
        theModel.GetRecorder().Fatal(Msg::kConcreteTooSoft, name, name, fc / ec);
    }
    const int position = SearchMaterial(theModel);
    Register(theModel, new Concrete(Command[2], Ec, fc, ec, ecu, nu), position);
}
