#pragma once

#include <span>

class Recorder;

// A solver of the generalised eigenproblem K x = lambda M x (K in skyline storage, M diagonal).
class EigenSolver {
public:
    explicit EigenSolver(Recorder& recorder);
    virtual ~EigenSolver();

    // X receives q eigenvectors of N entries each, one after the other; lambda the q
    // eigenvalues in ascending order; p is the number of modes wanted.
    virtual void Solve(std::span<double> X, std::span<double> lambda, std::span<const double> K,
                       std::span<const double> M, int p) = 0;

    Recorder& recorder;
};
