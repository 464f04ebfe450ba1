/*
 * Reads the step, step count and damping values of a time-history line and attaches its ground
 * motions to an analysis method. Bad run lengths and patterns of the wrong type end in a fatal
 * message, while an unknown pattern name only warns and leaves its direction without motion.
 */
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
        // Written as a negated comparison so that a NaN is refused too; an absent token reads as
        // 0.0 and fails here as well.
        if (!(value > 1e-10)) {
            theAnalyst.GetRecorder().Fatal(Msg::kParameterNotPositive, Msg::Make(texts.command),
                                           Has(k) ? Command[k] : std::string());
        }
    }
    p.timeStepLen = RealAt(9);
    p.totalSteps = IntegerAt(10);
    // A count that passes as a real but keeps no whole step ("0.5") would run a time history of
    // no step and report it done.
    if (p.totalSteps < 1) {
        theAnalyst.GetRecorder().Fatal(Msg::kNoWholeStep, Msg::Make(texts.command), Command[10]);
    }
    // The second bound is the size of the damping array, so a larger numDamping cannot write past
    // it.
    for (int j = 0; j < numDamping && j < 4; ++j) p.damping[j] = RealAt(11 + j, 0.0);
    return p;
}

void DynamicMethodCommander::AddGroundMotions(Analyst& theAnalyst, AnalysisMethod& method, const Texts& texts) const
{
    const SpaceModel& model = *theAnalyst.GetModel();
    Recorder& recorder = theAnalyst.GetRecorder();
    // Direction i takes its name from token 3 + 2i and its factor from the next one: tokens 7 and
    // 8 for Z.
    for (int i = 0; i < 3; ++i) {
        const std::string name = Has(3 + 2 * i) ? Command[3 + 2 * i] : std::string();
        const int position = Seeker().Search(name, model.loadPatterns);
        // Patterns are searched before the word "None" is tested, so a pattern of that name would
        // be used.
        if (position >= 0 && position < model.numLoadPatterns) {
            LoadPattern* pattern = model.loadPatterns[position];
            if (!SameName(pattern->GetPatternType(), "GroundAccel"))
                recorder.Fatal(Msg::kNotAGroundMotion, Msg::Make(texts.command), name);
            method.AddLoadPattern(pattern, RealAt(4 + 2 * i));
        } else if (SameName(name, "None")) {
            // The null entry keeps the call count at three, since the method is told the direction
            // only by call order.
            method.AddLoadPattern(nullptr, 0.0);
        } else {
            recorder.Say(Msg::kGroundMotionUnknown, Msg::Make(texts.command), name);
            method.AddLoadPattern(nullptr, 0.0);
        }
    }
}
