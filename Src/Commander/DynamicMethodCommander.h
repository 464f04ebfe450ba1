#pragma once

#include "Commander/AnalysisMethodCommander.h"

#include <memory>

class AnalysisMethod;

// What the commanders of the time-history lines share:
// "Analysis Dynamic <scheme> <X pattern> <factor> <Y pattern> <factor> <Z pattern> <factor>
//  <timeStepLen> <totalSteps> <Alpha> <Beta> [<Beta0>] ...": the checks of the time step and
// the number of steps (positive as a real, and at least 1 as the whole number run), the damping
// values, and the three ground motions handed to the method in the order X, Y, Z ("None" for a
// direction without one).
class DynamicMethodCommander : public AnalysisMethodCommander {
public:
    using AnalysisMethodCommander::AnalysisMethodCommander;

protected:
    struct Texts {
        Msg::PartEntry<> command;  // names the command in its errors and warnings
    };
    struct Parameters {
        double timeStepLen = 0.0;
        int totalSteps = 0;
        double damping[4] = {};  // Alpha, Beta, Beta0 and a fourth value, each 0 when absent
    };

    // Checks tokens 9 and 10 and reads the damping values of tokens 11 to 10 + numDamping.
    Parameters ReadParameters(Analyst& theAnalyst, int numDamping, const Texts& texts) const;
    // Hands the method its three ground motions, then hands the method to the analyst.
    void AddGroundMotions(Analyst& theAnalyst, AnalysisMethod& method, const Texts& texts) const;
};
