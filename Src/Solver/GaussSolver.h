#pragma once

#include "Solver/LinearEQSolver.h"

#include <cstdint>
#include <span>
#include <vector>

class SystemEquation;

// Skyline LDL^T solver. The factorization works column by column (the active-column scheme):
// each off-diagonal entry of a column is reduced by a dot product of two contiguous column
// segments, then scaled by its pivot. A pivot whose magnitude is below 1e-32, or that is not a
// finite number, means the structure is unstable and ends the run with a message naming the
// equation.
class GaussSolver : public LinearEQSolver {
public:
    // KAddressIndex: the N skyline addresses addr (entry (r, c) at addr[c] + r), not owned;
    // it must outlive the solver.
    GaussSolver(const int* KAddressIndex, int numEq, Recorder& recorder);
    ~GaussSolver() override;

    // Copies B into X and K into a work array, factorizes the copy and substitutes X.
    void Solve(std::span<double> X, std::span<const double> K, std::span<const double> B) override;
    // Solves K X = B with the system's stiffness, leaving K as it is. The solver keeps one
    // factorization: K is copied into it and factorized again only when the system's stiffness
    // version has moved on since (or it was taken of another system), so a stiffness that did not
    // change is never factorized twice. The kept array is reused from call to call.
    void SolveSystem(const SystemEquation& system, std::span<double> X, std::span<const double> B);
    // Drops the kept factorization and its memory.
    void ReleaseFactorization();
    GaussSolver* Clone() const override;

    // Factorizes the skyline array a in place: the diagonal positions then hold D and each
    // off-diagonal stored entry (m, c) holds L(c, m).
    void Factorize(std::span<double> a);
    // With a factorized array, overwrites the right-hand side v by the solution.
    void Substitute(std::span<const double> a, std::span<double> v) const;

    // Number of doubles of the profile: N + addr[N - 1] (0 when N is 0).
    int ProfileSize() const;

    // Factorizations carried out in this process so far, by every solver (for benchmarks).
    static std::int64_t Factorizations();

    const int* KAddressIndex;
    int numEq;

private:
    std::vector<double> kept;                 // the kept factorization (SolveSystem)
    const SystemEquation* keptSystem = nullptr;  // whose K it is, nullptr when none is valid
    std::uint64_t keptVersion = 0;            // the stiffness version it was taken at
};
