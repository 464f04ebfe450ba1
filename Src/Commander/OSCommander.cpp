/*
 * Reads the time-step parameters and four damping values, builds an OS method on the analyst's
 * shared parts, adds the ground motions and registers it as a dynamic method.
 */
#include "Commander/OSCommander.h"

#include "AnalysisMethod/OS.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void OSCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kOSCommand};
    // The constructor below takes damping[0] to damping[3], so four values are asked for here.
    const Parameters p = ReadParameters(theAnalyst, 4, texts);
    auto method = std::make_unique<OS>(
        p.timeStepLen, p.totalSteps, p.damping[0], p.damping[1], p.damping[2], p.damping[3], theAnalyst.GetModel(),
        theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetMBuilder(), theAnalyst.GetKBuilder(),
        theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode());
    AddGroundMotions(theAnalyst, *method, texts);
    theAnalyst.AddDynamicMethod(std::move(method));
}
