#pragma once

#include <span>
#include <vector>

class LoadPattern;
class Matrix;
class Node;
class Recorder;

// Turns a load pattern into the right-hand side of the equation system.
class Loader {
public:
    explicit Loader(Recorder& recorder) : recorder(recorder) {}
    virtual ~Loader() = default;

    // R(e - 1) += factor x the pattern's load at every node DOF with equation e; R is not
    // cleared first.
    virtual void FormLoadVector(std::span<double> R, const LoadPattern& pattern, double factor,
                                const Matrix& DOFIDTable, const std::vector<Node*>& nodes, int numNodes) = 0;

protected:
    // The common form of every loader.
    static void AddNodalLoads(std::span<double> R, const LoadPattern& pattern, double factor, const Matrix& DOFIDTable,
                              const std::vector<Node*>& nodes, int numNodes);

    Recorder& recorder;
};
