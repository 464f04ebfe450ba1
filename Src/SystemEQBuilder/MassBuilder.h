#pragma once

#include <span>
#include <vector>

class Matrix;
class Node;
class Recorder;

// Adds the nodal masses into the lumped mass vector.
class MassBuilder {
public:
    explicit MassBuilder(Recorder& recorder) : recorder(recorder) {}
    virtual ~MassBuilder() = default;

    virtual void BuildMass(std::span<double> M, const std::vector<Node*>& nodes, int numNodes,
                           const Matrix& DOFIDTable) = 0;

protected:
    Recorder& recorder;
};
