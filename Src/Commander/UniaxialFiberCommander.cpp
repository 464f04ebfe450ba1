/*
 * Turns one fibre input line into a UniaxialFiber at the end of the model's fibre list, after
 * looking up its material by name.
 */
#include "Commander/UniaxialFiberCommander.h"

#include "Commander/SectionCommandProcedure.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Section/UniaxialFiber.h"

#include <cmath>

void UniaxialFiberCommander::Execute(SpaceModel& theModel)
{
    Material* material = SectionCommandProcedure::FindMaterial(theModel, Command[6]);
    if (material == nullptr)
        theModel.GetRecorder().Fatal(Msg::Make(Msg::kNoSuchMaterial, Command[6]), Msg::kFiberMaterialUnknown,
                                     Command[2]);
    // The area loses its sign, so -2.5 is stored as 2.5, while the coordinates keep theirs.
    const double y = Real(Command[3]), z = Real(Command[4]), area = std::fabs(Real(Command[5]));
    theModel.fibers.push_back(new UniaxialFiber(Command[2], y, z, area, material));
    theModel.numFibers = static_cast<int>(theModel.fibers.size());
}
