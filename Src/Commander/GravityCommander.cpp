#include "Commander/GravityCommander.h"

#include "AnalysisMethod/Gravity.h"
#include "Analyst/Analyst.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void GravityCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    static const Texts texts{"", " Gravity analysis command!\n", " is undefined!\n"};
    auto method = std::make_unique<Gravity>(
        theAnalyst.GetModel(), theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetKBuilder(),
        theAnalyst.GetLoader(), theAnalyst.GetSolver(), &theAnalyst.GetRecorder(), theAnalyst.GetGeoNLCode());
    AddPatterns(theAnalyst, *method, (n - 1) / 2, n - 1, texts);
    theAnalyst.AddLinearMethod(std::move(method));
}
