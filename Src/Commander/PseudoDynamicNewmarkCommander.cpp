/*
 * Reads the time-step and damping parameters, builds a pseudo-dynamic method that also receives
 * the analyst's host references, adds the ground motions and registers it as a dynamic method.
 */
#include "Commander/PseudoDynamicNewmarkCommander.h"

#include "AnalysisMethod/PseudoDynamicNewmark.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void PseudoDynamicNewmarkCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kPseudoDynamicCommand};
    const Parameters p = ReadParameters(theAnalyst, 3, texts);
    // Beyond the usual analysis parts, the last four arguments are the test time, data-ready,
    // signal category and host window values held by the analyst.
    auto method = std::make_unique<PseudoDynamicNewmark>(
        p.timeStepLen, p.totalSteps, p.damping[0], p.damping[1], p.damping[2], theAnalyst.GetModel(),
        theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetMBuilder(), theAnalyst.GetKBuilder(),
        theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode(), theAnalyst.GetTestTime(),
        theAnalyst.GetDataReady(), theAnalyst.GetOSigCategory(), theAnalyst.GetHostWindow());
    AddGroundMotions(theAnalyst, *method, texts);
    theAnalyst.AddDynamicMethod(std::move(method));
}
