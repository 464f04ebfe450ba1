#pragma once

#include "SystemEQBuilder/MassBuilder.h"

// Mass builder of the three-dimensional engine.
class SpaceMBuilder : public MassBuilder {
public:
    explicit SpaceMBuilder(Recorder& recorder);
    ~SpaceMBuilder() override;

    // Adds every node's mass at each DOF with an equation, when that mass is strictly above the
    // default 1e-6 (unassigned masses add nothing).
    void BuildMass(std::span<double> M, const std::vector<Node*>& nodes, int numNodes,
                   const Matrix& DOFIDTable) override;
};
