#pragma once

#include <string>

class Inputer;
class Recorder;
class SpaceModel;

// Turns the command lines of the input file into a model.
class ModelBuilder {
public:
    ModelBuilder(std::string& modelPath, Inputer& inputer, Recorder& recorder)
        : modelPath(modelPath), inputer(inputer), recorder(recorder)
    {
    }
    virtual ~ModelBuilder() = default;

    virtual void BuildModel(SpaceModel& model) = 0;

protected:
    std::string& modelPath;
    Inputer& inputer;
    Recorder& recorder;
};
