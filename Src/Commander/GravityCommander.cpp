#include "Commander/GravityCommander.h"

#include "AnalysisMethod/Gravity.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void GravityCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    // The steps, the node and the DOF, whose refusals name the command, are no tokens of this line.
    static const Texts texts{Msg::kGravityCommand, Msg::kGravityCommand, Msg::kPatternIsUndefined};
    auto method = std::make_unique<Gravity>(
        theAnalyst.GetModel(), theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetKBuilder(),
        theAnalyst.GetLoader(), theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode());
    AddPatterns(theAnalyst, *method, (n - 1) / 2, n - 1, texts);
    theAnalyst.AddLinearMethod(std::move(method));
}
