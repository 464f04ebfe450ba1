#pragma once

#include "Analyst/AnalystCommand.h"

#include <memory>
#include <string>
#include <vector>

class AnalysisCtrlCommander;
class AnalysisMethodCommander;
class Inputer;
class Recorder;
class SpaceModel;

// Turns the command lines of the input file into a model. The control-data and analysis
// commanders are not executed here: the analyst fetches their lists and executes them.
class ModelBuilder : public AnalystCommands {
public:
    ModelBuilder(std::string& modelPath, Inputer& inputer, Recorder& recorder)
        : modelPath(modelPath), inputer(inputer), recorder(recorder)
    {
    }
    virtual ~ModelBuilder() = default;

    virtual void BuildModel(SpaceModel& model) = 0;
    virtual std::vector<std::unique_ptr<AnalysisCtrlCommander>>& GetControlDataCommands() = 0;
    virtual std::vector<std::unique_ptr<AnalysisMethodCommander>>& GetAnalysisCommands() = 0;

protected:
    std::string& modelPath;
    Inputer& inputer;
    Recorder& recorder;
};
