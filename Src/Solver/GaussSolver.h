#pragma once

#include "Format/EngineMessages.h"
#include "Format/StopRecord.h"
#include "Solver/LinearEQSolver.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

class SystemEquation;

// Skyline LDL^T solver. The factorization works column by column (the active-column scheme):
// each off-diagonal entry of a column is reduced by the dot product of two column segments, then
// scaled by its pivot. The columns are taken a panel of a few dozen at a time and the rows in
// blocks of four, so that each factor column a block reads is fetched once for the whole panel and
// each load serves several products. Every sum keeps a fixed order of operations, tied to the row
// numbers alone (see GaussSolver.cpp), so the results do not depend on the panel, on the columns
// factorized again or on the instruction set the kernels run on. A pivot whose magnitude is below
// 1e-32, or that is not a finite number, means the structure is unstable and ends the run with a
// message naming the equation. A pivot that is not zero but has lost almost all of its column's own diagonal in the
// elimination (below kLostDiagonal times it) marks a mechanism that round-off alone keeps from a
// zero pivot: the run goes on, with a warning on the error stream and in the echo naming the
// equation's node and DOF (once per equation).
//
// Mechanisms (SolveSystem only). The first factorization that the solver keeps (the elastic
// stiffness: the pre-step's or the first static method's) gives each equation its reference
// pivot; the factorizations of that system alone are checked against it. The pivot of an equation is its stiffness with
// the equations before it free and those after it held; a later factorization whose pivot of an equation is below
// kMechanism times its reference (or negative) has lost all but a tiny fraction of that stiffness: the structure has
// become a mechanism in that equation's direction, kept from a zero pivot only by what yielded springs keep (a spring
// without hardening keeps 1e-6 of its elastic stiffness). A solution with such a factorization measures the share of
// its work (b . x = sum of y_i^2 / d_i, y = L^-1 b) that those weak equations take: a right-hand side pushing along the
// mechanism gives them nearly all of it, one that does not gives them round-off alone. LastSolve tells the caller.
class GaussSolver : public LinearEQSolver {
public:
    // Ratio of a weak pivot to its reference (see above). A spring or fibre without hardening
    // keeps 1e-6 of its elastic stiffness, which leaves the equations of a mechanism 1e-6 to
    // about 3e-5 of their reference (the more so the smaller the yielded part of the member);
    // a hardening ratio above 1e-4 leaves them above it.
    static constexpr double kMechanism = 1e-4;

    // What the last SolveSystem found about its factorization and its right-hand side.
    struct MechanismCheck {
        int equation = -1;           // the weakest equation (0-based); -1 when none is weak
        double stiffnessLeft = 1.0;  // its pivot over its reference pivot
        double workShare = 0.0;      // the share of the solution's work taken by the weak equations
    };

    // Ratio of the pivot warning (see above). Valid models keep pivots above about 1e-7 of their
    // own diagonal (the lowest are the rigid-diaphragm penalties, 1e4 times the stiffest diagonal
    // they join, eliminated against softer DOFs); a mechanism's pivot is round-off, near 1e-15
    // of its diagonal. 1e-12 leaves a factor of 1e5 to the first and 1e3 to the second.
    static constexpr double kLostDiagonal = 1e-12;

    // KAddressIndex: the N skyline addresses addr (entry (r, c) at addr[c] + r, 64-bit), not owned;
    // it must outlive the solver.
    GaussSolver(const std::int64_t* KAddressIndex, int numEq, Recorder& recorder);
    ~GaussSolver() override;

    // Copies B into X and K into a work array, factorizes the copy and substitutes X.
    void Solve(std::span<double> X, std::span<const double> K, std::span<const double> B) override;
    // Solves K X = B with the system's stiffness, leaving K as it is. The solver keeps one
    // factorization: K is copied into it and factorized again only when the system's stiffness
    // version has moved on since (or it was taken of another system), so a stiffness that did not
    // change is never factorized twice. The kept array is reused from call to call. When K
    // changed only from some column on since the kept factorization (SystemEquation's change
    // tracking), only those columns are copied and factorized again.
    void SolveSystem(const SystemEquation& system, std::span<double> X, std::span<const double> B);
    // The weak equations of the factorization that the last SolveSystem used, and the share of
    // that solution's work they took (see above).
    const MechanismCheck& LastSolve() const { return lastSolve; }
    // Drops the kept factorization and its memory (the reference pivots stay).
    void ReleaseFactorization();
    GaussSolver* Clone() const override;

    // Factorizes the skyline array a in place: the diagonal positions then hold D and each
    // off-diagonal stored entry (m, c) holds L(c, m). With firstColumn > 0 the columns before it
    // must already hold their factors (column c of the factor depends only on the columns up to
    // c), and the factorization goes on from firstColumn: the same operations, so the same bits,
    // as a factorization from the first column.
    void Factorize(std::span<double> a, int firstColumn = 0);
    // With a factorized array, overwrites the right-hand side v by the solution. A solution entry
    // that is not a finite number ends the run with a message naming its equation.
    void Substitute(std::span<const double> a, std::span<double> v) const;

    // Number of doubles of the profile: N + addr[N - 1] (0 when N is 0).
    std::int64_t ProfileSize() const;
    // Position of the first stored entry of column c (0 <= c <= N; ProfileSize() for N): the
    // columns from c on occupy the profile from there to its end.
    std::int64_t ColumnStart(int c) const;
    // Copies the columns from firstColumn on of K into a and factorizes them: a must hold the
    // factor of the columns before firstColumn of a matrix whose columns before it equal K's.
    void Refactorize(std::span<double> a, std::span<const double> K, int firstColumn);

    // The node and DOF of an equation: the node's name and "UX" ... "RZ"; an empty node name
    // for an equation of no node.
    struct EquationNode {
        std::string node;
        std::string dof;
    };
    // Names an equation (0-based) for the messages that name one, such as Node 5, DOF UX;
    // without it a message gives the equation number alone.
    void SetEquationNamer(std::function<EquationNode(int)> namer) { equationNamer = std::move(namer); }
    // " (Node 5, DOF UX)" or " (no node)" of an equation, or nothing without a namer.
    Msg::Text EquationPart(int equation) const;
    // The equation (from 1), its node and DOF, as a stop names them.
    Format::StopPlace EquationPlace(int equation) const;

    // Factorizations carried out in this process so far, by every solver (for benchmarks).
    static std::int64_t Factorizations();

    const std::int64_t* KAddressIndex;
    int numEq;

private:
    void WarnWeakPivot(int equation, double pivot, double diagonal);
    // Ends the run when an entry of a solution is not a finite number (see Substitute).
    void CheckSolution(std::span<const double> v) const;
    // After a factorization of the kept system: takes its pivots as the reference on the first
    // one, else (the reference's system only) finds the weakest equation against the reference.
    void CheckKeptPivots(const SystemEquation& system);

    std::function<EquationNode(int)> equationNamer;
    std::vector<bool> warned;                    // equations already warned about
    std::vector<double> pivots;                  // the pivots of the factorization under way
    std::vector<double> kept;                    // the kept factorization (SolveSystem)
    const SystemEquation* keptSystem = nullptr;  // whose K it is, nullptr when none is valid
    std::uint64_t keptVersion = 0;               // the stiffness version it was taken at
    // The mechanism check: the reference pivots of referenceSystem, the weakest equation of the
    // kept factorization (-1 when no pivot is weak) with its ratio, and the last solution's check.
    const SystemEquation* referenceSystem = nullptr;
    std::vector<double> referencePivots;
    int keptWeakEquation = -1;
    double keptWeakRatio = 1.0;
    MechanismCheck lastSolve;
};
