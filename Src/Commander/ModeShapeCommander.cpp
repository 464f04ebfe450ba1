/*
 * Checks the mode numbers and damping ratios of a mode-shape line, then builds the method from
 * them and the analyst's model, builders and eigenvalue solver. The first bad token ends the run
 * before anything is built.
 */
#include "Commander/ModeShapeCommander.h"

#include "AnalysisMethod/ModeShape.h"
#include "Analyst/Analyst.h"
#include "Recorder/Recorder.h"
#include "SystemEquation/SpaceSysEquation.h"

#include <memory>

void ModeShapeCommander::Execute(Analyst& theAnalyst, int /*argument*/)
{
    Recorder& recorder = theAnalyst.GetRecorder();
    // The message quotes the offending token, or an empty text when the line does not have it.
    auto refuse = [&](int k) {
        recorder.Fatal(Msg::kParameterNotPositive, Msg::Make(Msg::kModeShapeCommand),
                       Has(k) ? Command[k] : std::string());
    };
    // The broker guarantees tokens 2 to 6.
    int values[3];
    // Tokens 2 to 4 land in values[0] to values[2], and each must be at least 1.
    for (int k = 2; k <= 4; ++k) {
        values[k - 2] = IntegerAt(k);
        if (values[k - 2] <= 0) refuse(k);
    }
    double ratios[2];
    for (int k = 5; k <= 6; ++k) {
        ratios[k - 5] = RealAt(k);
        // Unlike the mode numbers, a damping ratio may be zero; only a negative one is refused.
        if (ratios[k - 5] < 0.0) refuse(k);
    }
    auto method =
        std::make_unique<ModeShape>(values[0], values[1], values[2], ratios[0], ratios[1], theAnalyst.GetModel(),
                                    theAnalyst.GetNumberer(), theAnalyst.GetSystemEquation(), theAnalyst.GetMBuilder(),
                                    theAnalyst.GetKBuilder(), theAnalyst.GetEigenSolver(), &recorder);
    theAnalyst.AddModalMethod(std::move(method));
}
