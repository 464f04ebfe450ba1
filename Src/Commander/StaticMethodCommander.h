#pragma once

#include "Commander/AnalysisMethodCommander.h"

#include <string>
#include <string_view>

class AnalysisMethod;

// What the commanders of the static analysis lines share: the steps token, the controlled node
// and DOF, and the pairs of a load pattern name and its factor.
class StaticMethodCommander : public AnalysisMethodCommander {
public:
    using AnalysisMethodCommander::AnalysisMethodCommander;

protected:
    // The texts that name a command in its messages.
    struct Texts {
        Msg::PartEntry<> command;         // C
        Msg::PartEntry<> patternCommand;  // P
        Msg::PartEntry<> undefined;       // the text after an undefined pattern's name
    };

    // Token k, or an empty text when the line has none.
    const std::string& TokenText(int k) const;
    // The steps token k read as a real must be at least 1; returns it read as an integer.
    int ReadSteps(Analyst& theAnalyst, int k, const Texts& texts) const;
    // The node of token k (its position in the model's node list).
    int ReadNode(Analyst& theAnalyst, int k, const Texts& texts) const;
    // The DOF index 0 to 5 of token k.
    int ReadDOF(Analyst& theAnalyst, int k, const Texts& texts) const;
    // Refuses a displacement-controlled line (method: its method word) whose target, token n - 4,
    // reads as 0: the target is the displacement the analysis adds from where it starts, so a
    // target of 0 drives nothing. "Command error! Command: Analysis <method>\nTarget displacement:
    // <token>\nThe target is the displacement the analysis adds from where it starts and cannot
    // be 0!\nExit execute!" (the token followed by " (not a number; it reads as 0)" when it is
    // none). A line too short to hold its four fixed tokens after the method word is left to its
    // other refusals.
    void RefuseZeroTarget(std::string_view method, Recorder& recorder) const;
    // Hands the method the pattern pairs: count pairs from token 2 on; a factor token must lie at
    // index lastFactor or before.
    void AddPatterns(Analyst& theAnalyst, AnalysisMethod& method, int count, int lastFactor, const Texts& texts) const;
};
