#pragma once

#include "Inputer/TokenArray.h"
#include "ModelBuilder/ModelBuilder.h"

// The model builder of the three-dimensional engine: reads every command line of the input
// file and builds the model from them.
class SpaceModelBuilder : public ModelBuilder {
public:
    SpaceModelBuilder(std::string& modelPath, Inputer& inputer, Recorder& recorder);
    ~SpaceModelBuilder() override;

    void BuildModel(SpaceModel& model) override;

    // The command lines read from the input file, in input order ("STOP" last when present).
    const TokenArrayList& Commands() const { return commands; }

private:
    TokenArrayList commands;
};
