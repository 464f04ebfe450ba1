#include "Commander/DynamicMethodCommander.h"

#include "AnalysisMethod/AnalysisMethod.h"
#include "Analyst/Analyst.h"
#include "LoadPattern/LoadPattern.h"
#include "Model/Seeker.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"

#include <string>

DynamicMethodCommander::Parameters DynamicMethodCommander::ReadParameters(Analyst& theAnalyst, int numDamping,
                                                                          const Texts& texts) const
{
    Parameters p;
    for (int k = 9; k <= 10; ++k) {
        const double value = RealAt(k);
        if (!(value > 1e-10)) {
            theAnalyst.GetRecorder().Fatal("Error parameter defined in", texts.command, "\"",
                                           Has(k) ? Command[k] : std::string(), "\" should be positive!\n",
                                           "Exit execute!");
        }
    }
    p.timeStepLen = RealAt(9);
    p.totalSteps = IntegerAt(10);
    // A count that passes as a real but keeps no whole step ("0.5") would run a time history of
    // no step and report it done.
    if (p.totalSteps < 1) {
        theAnalyst.GetRecorder().Fatal("Error parameter defined in", texts.command, "\"", Command[10],
                                       "\" reads as 0 steps: the number of steps should be at least 1!\n",
                                       "Exit execute!");
    }
    for (int j = 0; j < numDamping && j < 4; ++j) p.damping[j] = RealAt(11 + j, 0.0);
    return p;
}

void DynamicMethodCommander::AddGroundMotions(Analyst& theAnalyst, AnalysisMethod& method, const Texts& texts) const
{
    const SpaceModel& model = *theAnalyst.GetModel();
    Recorder& recorder = theAnalyst.GetRecorder();
    for (int i = 0; i < 3; ++i) {
        const std::string name = Has(3 + 2 * i) ? Command[3 + 2 * i] : std::string();
        const int position = Seeker().Search(name, model.loadPatterns);
        if (position >= 0 && position < model.numLoadPatterns) {
            LoadPattern* pattern = model.loadPatterns[position];
            if (!SameName(pattern->GetPatternType(), "GroundAccel"))
                recorder.Fatal("Error Load Pattern assigned in", texts.command, "Load Pattern: ", name,
                               " is not a GroundMotion Record!\n", "Exit execute!");
            method.AddLoadPattern(pattern, RealAt(4 + 2 * i));
        } else if (SameName(name, "None")) {
            method.AddLoadPattern(nullptr, 0.0);
        } else {
            recorder.Warning(false, "Warning: Load Pattern assigned in\n", texts.warning,
                             "         Load Pattern: ", name, "\n");
            method.AddLoadPattern(nullptr, 0.0);
        }
    }
}
