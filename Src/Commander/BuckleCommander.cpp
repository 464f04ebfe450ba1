/*
 * Reads a Buckle material's tokens, checks them against the shared format rules, and only then
 * builds and registers the material, so a refused line leaves no material behind.
 */
#include "Commander/BuckleCommander.h"

#include "Format/InputGrammar.h"

#include "Material/Buckle.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

void BuckleCommander::Execute(SpaceModel& theModel)
{
    const double Einit = Modulus(3);
    // The line's order is not the constructor's: fy is token 5 here but follows P7 in the call
    // below, so match these values by name when changing either.
    const double PCR = RealAt(4), fy = RealAt(5), SHR = RealAt(6), U34 = RealAt(7), U45 = RealAt(8);
    const double P45 = RealAt(9), E5 = RealAt(10), U6 = RealAt(11), P6 = RealAt(12), U7 = RealAt(13);
    const double P7 = RealAt(14), U8 = RealAt(15), P8 = RealAt(16), E8 = RealAt(17), PCRF = RealAt(18);
    const double GF = RealAt(19), nu = Poisson(20);

    // The rules are the file contract's, which the graphical program reads too.
    if (const Format::ParameterRefusal refused = Format::BuckleRefusal(Einit, PCR, fy, U34, U45, P45);
        refused.token != 0)
        Refuse(theModel, refused.token, refused.parameter, refused.ruleEntry);

    const int position = SearchMaterial(theModel);
    Register(theModel,
             new Buckle(Command[2], Einit, PCR, U34, U45, P45, E5, E8, U8, P8, U6, P6, U7, P7, fy, SHR, GF, PCRF, nu),
             position);
}

// Token k supplies the offending value as typed, while the material's name is upper-cased in
// place.
void BuckleCommander::Refuse(SpaceModel& theModel, int k, const char* parameter, Msg::Id rule)
{
    theModel.GetRecorder().Fatal(Msg::kBuckleRefused, UpperToken(2), parameter, Command[k], Msg::Text::Build(rule, {}));
}
