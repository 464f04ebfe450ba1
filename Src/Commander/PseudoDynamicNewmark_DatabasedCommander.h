#pragma once

#include "Commander/DynamicMethodCommander.h"

// "Analysis Dynamic PseudoDynamic02 <X> <f> <Y> <f> <Z> <f> <timeStepLen> <totalSteps> <Alpha>
//  <Beta> <SQL IP> <experiment id> <laboratory id> <controlled DOF> ...": a pseudo-dynamic
// (hybrid) test that exchanges its commands and forces with a laboratory through the laboratory
// database. The experiment id must be letters, digits and underscores and the laboratory id
// digits (both stand in the database statements); another text stops the run naming the token.
// Controlled DOFs are equation numbers read as integers (text that is no number reads as 0); one
// outside the model's equations stops the run when the method is built.
class PseudoDynamicNewmark_DatabasedCommander : public DynamicMethodCommander {
public:
    using DynamicMethodCommander::DynamicMethodCommander;
    void Execute(Analyst& theAnalyst, int argument) override;
};
