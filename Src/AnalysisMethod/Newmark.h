#pragma once

#include "AnalysisMethod/AnalysisMethod.h"

#include <array>
#include <memory>
#include <vector>

class DOFNumberer;
class DynamicResponseTracer;
class GaussSolver;
class Matrix;
class SpaceKBuilder;
class SpaceMBuilder;

// Nonlinear time history under ground acceleration by Newmark's constant-average-acceleration
// rule (gamma 1/2, beta 1/4) in incremental form. Rayleigh damping: Alpha on the masses here,
// Beta on the current and Beta0 on the initial element stiffness in the elements. Up to three
// ground-acceleration records (X, Y, Z). The effective stiffness is factorized once and again
// only in a step in which an element reported a changed stiffness or damping; there are no
// equilibrium iterations: the unbalanced force of a step goes into the next step's load.
class Newmark : public AnalysisMethod {
public:
    Newmark(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0, SpaceModel* model,
            DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder, SpaceKBuilder* kBuilder,
            GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~Newmark() override;

    // The X, Y and Z ground motions in that order, each a ground-acceleration pattern or null.
    void AddLoadPattern(LoadPattern* pattern, double factor) override;
    void Analyze(int position) override;
    void Print() override;

    // Kinematic and energy update of step i (1-based) from the solution du.
    virtual void UpdateResponse(int step);
    // New resisting forces and the unbalanced force of the step with load vector P.
    virtual void ComputeUnbalancedForce(double* loadVector, int step);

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

    // The steps that the other time-history methods share.
    //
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
    // The warning of Beta and Beta0 given together, with its key wait.
    static void WarnDoubleDamping(Recorder& recorder, double Beta, double Beta0);
    // " K is modified at time %-7.3f(%4.1f%c) \n" on the console and into the echo file.
    static void PrintKModified(Recorder& recorder, double t, int step, int N);
    // The output of step i at time t: each kind at its interval, the envelopes at theirs.
    static void RecordStep(Recorder& recorder, SpaceModel& model, int step, double t);
    // The envelopes after the last step when the envelope interval is 0.
    static void RecordFinalEnvelopes(Recorder& recorder, SpaceModel& model, double t);
    // " Completion= %4.1f%c \r" at every hundredth of the steps.
    static void PrintProgress(int step, int N);
    // The method definition: "Dynamic Analysis:", the scheme, the time step, the damping and the
    // three ground motions.
    static void PrintDefinition(Recorder& recorder, const char* scheme, double dt, int N, double Alpha, double Beta,
                                double Beta0, const std::vector<LoadPattern*>& patterns,
                                const std::vector<double>& factors);
    // Adds the stiffness that no element holds (springs, constraint penalties) back into K after
    // it has been assembled from the elements alone.
    static void AddSupportStiffness(std::vector<double>& K, const SystemEquation& sysEQ,
                                    const std::int64_t* KAddressIndex);
    // The lumped masses, assembled once per run of the engine.
    static void EnsureMass(SystemEquation& sysEQ, SpaceMBuilder& mBuilder, SpaceModel& model,
                           const Matrix& DOFIDTable);

protected:
    void FormGroundTables();
    void AllocateEffectiveStiffness();
    void FactorizeEffectiveStiffness();
    // P = R - ground term + (cV v + 2 a) M + 2 Fd of the previous step, and the elements' device
    // forces when the inertia-force switch is on and withInertia is set.
    void FormEffectiveLoad(int step, bool withInertia = true);
    void SolveIncrement(double* solution, const double* rhs);
    // K re-formed from the tangent stiffnesses (and the springs and penalties) for the next method.
    void ReassembleStiffness(bool geometric);
    const Matrix& DOFTable() const;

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
    std::vector<double> R;
    std::vector<double> FsNew, FsOld, FdNew, FdOld;
    std::vector<double> inertiaForce;
    std::vector<int> groundDirection;
    std::array<std::vector<double>, 3> groundIncrements;
    int factorizations = 0;
};
