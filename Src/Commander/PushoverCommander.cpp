/*
 * Reads a pushover line from its end backwards, because the number of pattern pairs in front
 * varies, then fills the new method with those pairs before the analyst takes it over.
 */
#include "Commander/PushoverCommander.h"

#include "AnalysisMethod/Pushover.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void PushoverCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kPushoverCommand, Msg::kPushoverCommand, Msg::kPatternUndefined};
    // The fixed values stand at the end of the line: target, steps, node, DOF.
    const int steps = ReadSteps(theAnalyst, n - 3, texts);
    const int node = ReadNode(theAnalyst, n - 2, texts);
    const int dof = ReadDOF(theAnalyst, n - 1, texts);
    const double target = Real(TokenText(n - 4));
    auto method =
        std::make_unique<Pushover>(target, steps, node, dof, theAnalyst.GetModel(), theAnalyst.GetNumberer(),
                                   theAnalyst.GetSystemEquation(), theAnalyst.GetKBuilder(), theAnalyst.GetLoader(),
                                   theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode());
    // With n = 10 the fixed tokens are 6 to 9, so (10 - 5) / 2 = 2 pairs fill tokens 2 to 5. With
    // n = 9 the second pair would need token 5, the target, as its factor; the limit n - 5 = 4
    // refuses that.
    AddPatterns(theAnalyst, *method, (n - 5) / 2, n - 5, texts);
    theAnalyst.AddStaticMethod(std::move(method));
}
