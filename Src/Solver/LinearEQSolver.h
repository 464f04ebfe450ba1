#pragma once

#include <span>

class Recorder;

// A solver of K x = b for the symmetric stiffness held in the skyline layout of
// SystemEquation.
class LinearEQSolver {
public:
    explicit LinearEQSolver(Recorder& recorder);
    virtual ~LinearEQSolver();

    // Solves K X = B, leaving K and B unchanged. X and B hold N entries, K the whole profile.
    virtual void Solve(std::span<double> X, std::span<const double> K, std::span<const double> B) = 0;
    // A new solver of the same kind on the same layout; the caller owns it.
    virtual LinearEQSolver* Clone() const = 0;

    Recorder& recorder;
};
