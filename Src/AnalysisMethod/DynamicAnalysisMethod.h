#pragma once

#include "AnalysisMethod/AnalysisMethod.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DOFNumberer;
class DynamicResponseTracer;
class GaussSolver;
class Matrix;
class SpaceKBuilder;
class SpaceMBuilder;

// What the time-history methods (Newmark, Newmark02, OS and the pseudo-dynamic tests) share:
// the constant-average-acceleration rule (gamma 1/2, beta 1/4) in incremental form under up to
// three ground-acceleration records, with Rayleigh damping (Alpha on the masses here, Beta on the
// current and Beta0 on the initial element stiffness in the elements).
//
// A derived method runs its steps from these pieces:
//   Analyze:  PrepareDynamicVectors; <commit the state and take the force baselines FsOld, FdOld>
//             FormGroundTables; WarnDoubleDamping; FormEffectiveStiffness; FactorizeEffectiveStiffness
//     step i = 1..N, t += dt:
//             P = FormBaseLoad(i) [+ the method's own terms]; SolveIncrement(du, P)
//             AdvanceGround(i) and AdvanceKinematics (or AdvanceResponse(i) for both and the
//             energies); <state determination>; FsNew, FdNew; FormUnbalancedForce(P)
//             <stiffness changes: PrintKModified, re-factorize>; FinishStep(i, t)
//     RecordFinalEnvelopes(t)
// Step numbers are 1-based; the increment of step i of the ground records is groundIncrements
// [d][i - 1]. The effective stiffness is factorized into a copy of its own, so changes can be
// added to it between factorizations. The method owns its work arrays and its tracer; the model,
// the equation system, the builders, the solver and the recorder are given and not owned.
class DynamicAnalysisMethod : public AnalysisMethod {
public:
    DynamicAnalysisMethod(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0,
                          SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder,
                          SpaceKBuilder* kBuilder, GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~DynamicAnalysisMethod() override;

    // The X, Y and Z ground motions in that order, each a ground-acceleration pattern or null.
    void AddLoadPattern(LoadPattern* pattern, double factor) override;

    double GetTimeStep() const { return timeStepLen; }
    double GetAlpha() const { return Alpha; }
    double GetBeta() const { return Beta; }
    double GetBeta0() const { return Beta0; }
    int GetNumPatterns() const { return numPatterns; }
    LoadPattern* GetPattern(int i) const { return patterns[i]; }
    double GetFactor(int i) const { return factors[i]; }
    // Times the effective stiffness was factorized in the last run.
    int GetFactorizations() const { return factorizations; }
    const std::vector<double>& GetUnbalancedForce() const { return R; }

    // Per equation: 0, 1, 2 for UX, UY, UZ and 3, 4, 5 for RX, RY, RZ.
    static void FormGroundDirectionTable(std::vector<int>& table, const Matrix& DOFIDTable, int numNodes,
                                         int numEquations);
    // Increments of factor x the record sampled at dt, 2 dt, ... N dt (the value at time 0 taken
    // as 0); all zero without a record.
    static void FormGroundAccelIncrements(std::vector<double>& increments, LoadPattern* pattern, double factor,
                                          double dt, int N);
    struct Coefficients {
        double cM = 0, cC = 0, c4 = 0, cV = 0, cD = 0, cH = 0;
    };
    static Coefficients FormCoefficients(double dt, double Alpha);
    // Adds the stiffness that no element holds (springs, constraint penalties) back into K after
    // it has been assembled from the elements alone.
    static void AddSupportStiffness(std::vector<double>& K, const SystemEquation& sysEQ,
                                    const std::int64_t* KAddressIndex);
    // y[q_j - 1] += factor x X(j, k) x x[q_k - 1] over the pairs of the element's location
    // array LM whose equation numbers q are 1..y.size() (an element matrix times a vector of the
    // system, added into a vector of the system).
    static void AddElementProduct(std::vector<double>& y, const Matrix& X, const std::vector<int>& LM,
                                  const std::vector<double>& x, double factor);

protected:
    const Matrix& DOFTable() const;
    // The lumped masses (assembled once per run of the engine) and the velocity and acceleration
    // vectors when the system has none of this size yet.
    void PrepareDynamicVectors();
    // Ground direction table, ground acceleration increments of every step and the coefficients.
    void FormGroundTables();
    // The warning of Beta and Beta0 given together, with its key wait.
    void WarnDoubleDamping();
    // Effective stiffness = a copy of K; the factorized copy sized and zeroed.
    void AllocateEffectiveStiffness();
    // Effective stiffness = K + cM M + cC x the elements' damping matrices for (Beta, Beta0), the
    // factorized copy sized and zeroed.
    void FormEffectiveStiffness();
    // Adds into K the geometric stiffness of every element with its geometric switch on, each for
    // the element's whole present axial force (for a K built afresh from the tangents); the
    // elements' increments not yet handed over count as handed over.
    void AddTotalGeometricStiffness(std::vector<double>& K);
    // The effective stiffness copied into its factorized copy and factorized; counted. Once the
    // copy holds a factorization of this effective stiffness, only the columns from the lowest
    // one that the stiffness builder has added into since are copied and factorized again.
    void FactorizeEffectiveStiffness();
    // solution = the factorized effective stiffness solved for rhs (they may be the same array).
    void SolveIncrement(double* solution, const double* rhs);

    // P = R - ground term + (cV v + 2 a) M of step i, into the system's load vector.
    void FormBaseLoad(int step);
    // The ground's acceleration and velocity (and displacement when withDisplacement) advance by
    // the records' increments of step i; agBefore, vgBefore and dUg keep the step's values.
    void AdvanceGround(int step, bool withDisplacement);
    // Velocity and acceleration from the solution du of the step:
    // dv = cC du - 2 v, da = du / cD - c4 v - 2 a, v += dv, a += da.
    void AdvanceKinematics();
    // The Newmark response of step i: AdvanceGround and AdvanceKinematics with the input, kinetic
    // (absolute velocity) and mass-damping energies of the step, the kinetic energy replaced.
    void AdvanceResponse(int step);
    // R = P - (FsNew - FsOld) - (FdNew + FdOld) - cM M du; then FsOld = FsNew, FdOld = FdNew.
    void FormUnbalancedForce(const double* loadVector);

    // " K is modified at time %-7.3f(%4.1f%c) \n" on the console and into the echo file.
    void PrintKModified(double t, int step) const;
    // The close of step i at time t: element and node envelopes, the output of the step (each
    // kind at its interval, the envelopes at theirs) and the completion line.
    void FinishStep(int step, double t);
    void RecordStep(int step, double t);
    // " Completion= %4.1f%c \r" at every hundredth of the steps.
    void PrintProgress(int step) const;
    // The envelopes after the last step when the envelope interval is 0.
    void RecordFinalEnvelopes(double t);
    // The method definition: "Dynamic Analysis:", the scheme, the time step, the damping and the
    // three ground motions.
    void PrintDefinition(const char* scheme) const;
    // The three " Load Pattern X-dir:" ... lines of the definition.
    void PrintPatternLines() const;

    std::vector<LoadPattern*> patterns;
    std::vector<double> factors;
    int numPatterns = 0;
    DOFNumberer* numberer;
    SpaceMBuilder* mBuilder;
    SpaceKBuilder* kBuilder;
    GaussSolver* solver;
    std::unique_ptr<DynamicResponseTracer> tracer;
    double Alpha;
    double Beta;
    double Beta0;
    double timeStepLen;
    double cM = 0, cC = 0, c4 = 0, cV = 0, cD = 0, cH = 0;
    int numEquations;
    std::vector<double> effectiveK;
    std::vector<double> factorizedK;
    bool factorizationKept = false;  // factorizedK holds the factor of effectiveK as it was last
    std::vector<double> R;
    std::vector<double> FsNew, FsOld, FdNew, FdOld;
    std::vector<int> groundDirection;
    std::array<std::vector<double>, 3> groundIncrements;
    // Ground state of the current step: acceleration and velocity before it, displacement increment.
    double agBefore[3] = {}, vgBefore[3] = {}, dUg[3] = {};
    int factorizations = 0;
};
