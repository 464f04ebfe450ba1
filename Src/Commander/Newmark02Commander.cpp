/*
 * Reads the time-step and damping parameters, builds a Newmark02 method on the analyst's model,
 * equation system and solver, adds the ground motions and registers it as a dynamic method.
 */
#include "Commander/Newmark02Commander.h"

#include "AnalysisMethod/Newmark02.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void Newmark02Commander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kNewmark02Command};
    const Parameters p = ReadParameters(theAnalyst, 3, texts);
    auto method = std::make_unique<Newmark02>(
        p.timeStepLen, p.totalSteps, p.damping[0], p.damping[1], p.damping[2], theAnalyst.GetModel(),
        theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetMBuilder(), theAnalyst.GetKBuilder(),
        theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode());
    // The ground motions go in first, because the move below leaves this pointer empty.
    AddGroundMotions(theAnalyst, *method, texts);
    theAnalyst.AddDynamicMethod(std::move(method));
}
