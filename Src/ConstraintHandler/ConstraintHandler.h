/*
 * Interface for adding constraint terms in place to an assembled stiffness held as a flat span.
 */
#pragma once

#include <span>
#include <vector>

class Constraint;
class Matrix;
class Node;
class Recorder;

// Enforces the constraints on an assembled stiffness.
class ConstraintHandler {
public:
    explicit ConstraintHandler(Recorder& recorder) : recorder(recorder) {}
    virtual ~ConstraintHandler() = default;

    virtual void Apply(std::span<double> K, const std::vector<Constraint*>& constraints, int numConstraints,
                       const std::vector<Node*>& nodes, const Matrix& DOFIDTable, int numEq) = 0;

protected:
    // Held by reference, so the recorder must outlive the handler.
    Recorder& recorder;
};
