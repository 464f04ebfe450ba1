#pragma once

#include "AnalysisMethod/AnalysisMethod.h"

#include <vector>

class DOFNumberer;
class SpaceKBuilder;
class SpaceMBuilder;
class SubSpaceMethod;

// Natural periods and mode shapes of the structure with its current stiffness and the lumped
// nodal masses, and the Rayleigh coefficients (Alpha on the mass, Beta on the stiffness) that
// give two chosen modes two chosen damping ratios. Writes one numbered block to ".Eigen" and
// one record to ".showMode"; changes nothing in the model.
class ModeShape : public AnalysisMethod {
public:
    // mode1 and mode2 are mode numbers counted from 1; ratio1 and ratio2 their damping ratios.
    ModeShape(int requiredModes, int mode1, int mode2, double ratio1, double ratio2, SpaceModel* model,
              DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder, SpaceKBuilder* kBuilder,
              SubSpaceMethod* eigenSolver, Recorder* recorder);
    ~ModeShape() override;

    // Takes no load pattern.
    void AddLoadPattern(LoadPattern* pattern, double factor) override;
    void Analyze(int position) override;
    void Print() override;

    // Size of the subspace for the required modes: min(2 x required, required + 5), at most the
    // number of equations.
    static int SubspaceSize(int requiredModes, int numEquations);

    // Rayleigh coefficients giving ratio1 at the period T1 and ratio2 at T2 (T1 != T2).
    static void RayleighCoefficients(double T1, double T2, double ratio1, double ratio2, double& alpha, double& beta);

    int GetRequiredModes() const { return requiredModes; }
    int GetMode1() const { return mode1; }
    int GetMode2() const { return mode2; }
    double GetRatio1() const { return ratio1; }
    double GetRatio2() const { return ratio2; }
    // Results of the run: the reported periods and the two coefficients.
    const std::vector<double>& GetPeriods() const { return periods; }
    double GetAlpha() const { return alpha; }
    double GetBeta() const { return beta; }

private:
    int requiredModes;
    int mode1;
    int mode2;
    double ratio1;
    double ratio2;
    DOFNumberer* numberer;
    SpaceMBuilder* mBuilder;
    SpaceKBuilder* kBuilder;
    SubSpaceMethod* eigenSolver;
    std::vector<double> periods;
    double alpha = 0.0;
    double beta = 0.0;
};
