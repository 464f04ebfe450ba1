#pragma once

#include "Model/Model.h"

class Recorder;

// The finite-element model of one run: nodes, restraints, constraints, springs, masses, loads,
// materials, sections and elements, with the output settings and the groups.
class SpaceModel : public Model {
public:
    explicit SpaceModel(Recorder& recorder);
    ~SpaceModel() override;

    // Writes the model scope table (counts of every list, two items a line) to the echo file.
    void PrintSummary() override;
};
