/*
 * Creates an element load case, places it in the model's list, and then fills it with pairs of an
 * element load and its factor.
 */
#include "Commander/SpaceELCaseCommander.h"

#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

void SpaceELCaseCommander::Execute(SpaceModel& theModel)
{
    Recorder& recorder = theModel.GetRecorder();
    const Seeker seeker;
    const int position = seeker.Search(Command[1], theModel.elemLoadCases);
    auto* loadCase = new ElemLoadCase(UpperToken(1));
    Place<ElemLoadCase>(theModel.elemLoadCases, theModel.numElemLoadCases, loadCase, position);

    // With n = 6 there are (6 - 1) / 2 = 2 pairs, tokens 2 and 3, then 4 and 5. With n = 5 there
    // are also 2, and the second stops at the missing factor.
    for (int k = 0; k < (n - 1) / 2; ++k) {
        const int load = 2 + 2 * k, factor = 3 + 2 * k;
        const int found = seeker.Search(Command[load], theModel.elementLoads);
        if (found > theModel.numElementLoads - 1) recorder.Fatal(Msg::kCaseLoadUnknown, Command[load]);
        if (!Has(factor)) recorder.Fatal(Msg::kCaseLoadFactor, Command[load]);
        loadCase->AddLoad(theModel.elementLoads[found], Real(Command[factor]));
    }
}
