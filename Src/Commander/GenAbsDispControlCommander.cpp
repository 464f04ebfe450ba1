/*
 * Builds a displacement-controlled static analysis. The pattern list at the front of the line
 * varies in length, so the four values after it are found by counting back from n.
 */
#include "Commander/GenAbsDispControlCommander.h"

#include "AnalysisMethod/GenAbsDispControl.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void GenAbsDispControlCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{Msg::kGenDispControlCommand, Msg::kGenDispControlPatternCommand, Msg::kPatternUndefined};
    // The fixed values stand at the end of the line: target, steps, node, DOF.
    const int steps = ReadSteps(theAnalyst, n - 3, texts);
    const int node = ReadNode(theAnalyst, n - 2, texts);
    const int dof = ReadDOF(theAnalyst, n - 1, texts);
    const double target = Real(TokenText(n - 4));
    auto method = std::make_unique<GenAbsDispControl>(
        target, steps, node, dof, theAnalyst.GetModel(), theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(),
        theAnalyst.GetKBuilder(), theAnalyst.GetLoader(), theAnalyst.GetSolver(), &theAnalyst.GetRecorder(),
        theAnalyst.GetGeoNLCode(), 1000, 1e-5);
    // Two patterns make n = 10: (10 - 5) / 2 gives 2 pairs by integer division, and 10 - 5 = 5 is
    // the index of the last factor. This must come before the move below, which leaves method
    // empty.
    AddPatterns(theAnalyst, *method, (n - 5) / 2, n - 5, texts);
    theAnalyst.AddStaticMethod(std::move(method));
}
