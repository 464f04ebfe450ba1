/*
 * Builds a load-control method from the step count in the last token and the pattern pairs before
 * it, then hands it to the analyst.
 */
#include "Commander/LoadControlCommander.h"

#include "AnalysisMethod/LoadControl.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void LoadControlCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kLoadControlCommand, Msg::kLoadControlCommand, Msg::kPatternUndefined};
    const int steps = ReadSteps(theAnalyst, n - 1, texts);
    auto method =
        std::make_unique<LoadControl>(steps, theAnalyst.GetModel(), theAnalyst.GetNumberer(),
                                      theAnalyst.GetSystemEquation(), theAnalyst.GetKBuilder(), theAnalyst.GetLoader(),
                                      theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode());
    // With one pair n is 5: token 4 holds the steps, (5 - 2) / 2 gives one pair, and n - 2 = 3 is
    // the token of its factor.
    AddPatterns(theAnalyst, *method, (n - 2) / 2, n - 2, texts);
    theAnalyst.AddStaticMethod(std::move(method));
}
