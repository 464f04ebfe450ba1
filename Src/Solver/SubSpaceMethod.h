#pragma once

#include "Solver/EigenSolver.h"
#include "Solver/GaussSolver.h"

#include <span>
#include <vector>

// Subspace iteration for the lowest natural frequencies: a block of q vectors is solved
// against K, projected onto K and M, and the projected problem is solved by Jacobi rotations
// until the wanted eigenvalues settle.
class SubSpaceMethod : public EigenSolver {
public:
    SubSpaceMethod(const std::int64_t* KAddressIndex, int numEq, Recorder& recorder);
    ~SubSpaceMethod() override;

    // Block size for p wanted modes: min(2p, p + 5, N).
    int BlockSize(int p) const;

    // X needs BlockSize(p) x N entries, lambda BlockSize(p) entries; both are zeroed first.
    // The vectors are mass-normalised (x^T M x = 1). K and M are not changed.
    void Solve(std::span<double> X, std::span<double> lambda, std::span<const double> K, std::span<const double> M,
               int p) override;

    // The whole problem at once, for a block that spans every equation (Kf factorized, Mc the
    // masses): every shape and eigenvalue, lowest first, the shapes mass-normalised.
    void SolveWhole(std::span<const double> Kf, const std::vector<double>& Mc, std::vector<double>& shapes,
                    std::vector<double>& eig);

    const std::int64_t* KAddressIndex;
    int numEq;
    GaussSolver solver;
};
