#pragma once

#include <string>
#include <vector>

class Analyst;
class Recorder;

// A command line that the analyst executes: a "ControlData" line, before the analyses, or an
// "Analysis" line, which hands the analyst one method. The commanders of those lines implement
// it, so the analyst runs them without knowing the commanders.
class AnalystCommand {
public:
    virtual ~AnalystCommand() = default;
    // Executes the line on the analyst. While it runs, each token of the line that does not read
    // as the number it stands for is reported through recorder.
    virtual void ExecuteOn(Analyst& analyst, Recorder& recorder) = 0;
    // The method an "Analysis" line hands the analyst, as the input grammar writes it
    // ("Pushover", "Dynamic Newmark02"); empty for a control-data line.
    virtual std::string Method() const { return {}; }
};

// The lines the analyst executes, in input order, as the model builder kept them.
class AnalystCommands {
public:
    virtual ~AnalystCommands() = default;
    virtual std::vector<AnalystCommand*> ControlDataLines() = 0;
    virtual std::vector<AnalystCommand*> AnalysisLines() = 0;
};
