/*
 * Reads the time-step and damping parameters, builds a Newmark method on the analyst's shared
 * parts, adds the ground motions and registers it as a dynamic method.
 */
#include "Commander/NewmarkCommander.h"

#include "AnalysisMethod/Newmark.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void NewmarkCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kNewmarkCommand};
    // The 3 matches the three damping values passed on below; change both together.
    const Parameters p = ReadParameters(theAnalyst, 3, texts);
    auto method = std::make_unique<Newmark>(
        p.timeStepLen, p.totalSteps, p.damping[0], p.damping[1], p.damping[2], theAnalyst.GetModel(),
        theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetMBuilder(), theAnalyst.GetKBuilder(),
        theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode());
    AddGroundMotions(theAnalyst, *method, texts);
    // Ownership passes to the analyst here, so the method must be complete by now.
    theAnalyst.AddDynamicMethod(std::move(method));
}
