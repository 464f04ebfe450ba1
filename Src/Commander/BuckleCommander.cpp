#include "Commander/BuckleCommander.h"

#include "Material/Buckle.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

void BuckleCommander::Execute(SpaceModel& theModel)
{
    const double Einit = Modulus(3);
    const double PCR = RealAt(4), fy = RealAt(5), SHR = RealAt(6), U34 = RealAt(7), U45 = RealAt(8);
    const double P45 = RealAt(9), E5 = RealAt(10), U6 = RealAt(11), P6 = RealAt(12), U7 = RealAt(13);
    const double P7 = RealAt(14), U8 = RealAt(15), P8 = RealAt(16), E8 = RealAt(17), PCRF = RealAt(18);
    const double GF = RealAt(19), nu = Poisson(20);

    // The event fractions are distances to the next breakpoint taken without sign, so a
    // breakpoint on the wrong side would be "reached" behind the brace's present strain.
    if (PCR > 0.0) Refuse(theModel, 4, "PCR", " must not be positive: compression is negative!\n");
    if (!(fy > 0.0)) Refuse(theModel, 5, "fy", " must be positive!\n");
    if (U34 > 0.0) Refuse(theModel, 7, "U34", " must not be positive: compression is negative!\n");
    if (U45 > 0.0) Refuse(theModel, 8, "U45", " must not be positive: compression is negative!\n");
    if (P45 > 0.0) Refuse(theModel, 9, "P45", " must not be positive: compression is negative!\n");
    const double ey = fy / Einit;
    if (!(U34 * ey < PCR / Einit))
        Refuse(theModel, 7, "U34", " must lie beyond the buckling strain: U34 x fy below PCR!\n");
    if (!(U45 * ey < U34 * ey)) Refuse(theModel, 8, "U45", " must lie beyond point 34: U45 below U34!\n");

    const int position = SearchMaterial(theModel);
    Register(theModel,
             new Buckle(Command[2], Einit, PCR, U34, U45, P45, E5, E8, U8, P8, U6, P6, U7, P7, fy, SHR, GF, PCRF, nu),
             position);
}

void BuckleCommander::Refuse(SpaceModel& theModel, int k, const char* parameter, const char* rule)
{
    theModel.GetRecorder().Fatal("Parameter error in Material ", UpperToken(2), " (Buckle)!\n", parameter, " = ",
                                 Command[k], rule, "Exit execute!");
}
