/*
 * Builds a PseudoPseudoDynamic method from its line and hands it to the analyst. The time step,
 * step count and damping come from the shared reader, and the other constructor arguments are
 * taken from the analyst itself.
 */
#include "Commander/PseudoPseudoDynamicCommander.h"

#include "AnalysisMethod/PseudoPseudoDynamic.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void PseudoPseudoDynamicCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kPseudoPseudoDynamicCommand};
    // The 3 matches the entries damping[0] to damping[2] used below; change them together.
    const Parameters p = ReadParameters(theAnalyst, 3, texts);
    auto method = std::make_unique<PseudoPseudoDynamic>(
        p.timeStepLen, p.totalSteps, p.damping[0], p.damping[1], p.damping[2], theAnalyst.GetModel(),
        theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetMBuilder(), theAnalyst.GetKBuilder(),
        theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode(), theAnalyst.GetTestTime(),
        theAnalyst.GetDataReady(), theAnalyst.GetOSigCategory(), theAnalyst.GetHostWindow());
    AddGroundMotions(theAnalyst, *method, texts);
    theAnalyst.AddDynamicMethod(std::move(method));
}
