#pragma once

#include "AnalysisMethod/AnalysisMethod.h"
#include "Utility/Matrix.h"

#include <array>
#include <memory>
#include <vector>

class DOFNumberer;
class DynamicResponseTracer;
class Element;
class GaussSolver;
class SpaceKBuilder;
class SpaceMBuilder;

// Operator-splitting time history: the constant-average-acceleration rule as a predictor-
// corrector. The elements follow the explicit displacement and velocity predictors of each step
// and are never re-solved within a step; the implicit part is linear, with an effective stiffness
// factorized once before the first step from K, the masses and the element damping matrices. The
// difference between the elements' real force increments and the linear prediction with their
// initial stiffness enters the next step's load as a correction.
class OS : public AnalysisMethod {
public:
    OS(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0, double fourthParameter,
       SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder,
       SpaceKBuilder* kBuilder, GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~OS() override;

    // The X, Y and Z ground motions in that order, each a ground-acceleration pattern or null.
    void AddLoadPattern(LoadPattern* pattern, double factor) override;
    void Analyze(int position) override;
    void Print() override;

    double GetTimeStep() const { return timeStepLen; }
    double GetAlpha() const { return Alpha; }
    double GetBeta() const { return Beta; }
    double GetBeta0() const { return Beta0; }
    double GetFourthParameter() const { return fourthParameter; }
    int GetNumPatterns() const { return numPatterns; }
    LoadPattern* GetPattern(int i) const { return patterns[i]; }
    double GetFactor(int i) const { return factors[i]; }
    // Times the effective stiffness was factorized in the last run (the start-up's solve of a
    // temporary copy not counted).
    int GetFactorizations() const { return factorizations; }

private:
    void FormGroundTables();
    void AllocateEffectiveStiffness();
    void FormEffectiveStiffness();
    void StartUp();
    void FactorizeEffectiveStiffness();
    void StoreInitialStiffness();
    void StoreDampingMatrices();
    void Predict();
    void UpdateElementState(int step);
    void FormEffectiveLoad(int step);
    void SolveIncrement();
    void UpdateResponse(int step);
    void ComputeUnbalancedForce(double* loadVector, int step);
    const Matrix& DOFTable() const;

    // f = the elements' stiffness (or damping) forces alone; the springs and penalties have no
    // part in the correction, which measures the elements against their initial stiffness.
    void CollectElementForces(std::vector<double>& f, bool damping);
    // y[q_j] += factor x X(j, k) x x[q_k] over the element's equations.
    static void AddElementProduct(std::vector<double>& y, const Matrix& X, const std::vector<int>& LM,
                                  const std::vector<double>& x, double factor);

    double fourthParameter;
    std::vector<Matrix> initialStiffness;  // K0 of every element, global
    std::vector<Matrix> dampingMatrices;   // C of every element for (Beta, Beta0)
    int numEquations;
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
    std::vector<double> effectiveK;
    std::vector<double> R;
    std::vector<double> factorizedK;
    std::vector<int> groundDirection;
    std::array<std::vector<double>, 3> groundIncrements;
    // Ground state of the step: acceleration and velocity before it, displacement increment.
    double agBefore[3] = {}, vgBefore[3] = {}, dUg[3] = {};
    // Predicted ground velocity and displacement of this step and of the previous one.
    double vgPredicted[3] = {}, ugPredicted[3] = {}, vgPredictedOld[3] = {}, ugPredictedOld[3] = {};
    std::vector<double> FsNew, FsOld, FdNew, FdOld;
    std::vector<double> dP;      // displacement predictor increment dt v + cD a
    std::vector<double> vP;      // predicted velocity v + cH a
    std::vector<double> wP;      // velocity predictor increment cH a
    std::vector<double> dE;      // move of the predicted displacement since the previous step
    std::vector<double> wE;      // move of the predicted velocity since the previous step
    std::vector<double> vPOld;   // predicted velocity of the previous step
    std::vector<double> work;    // the support forces of the unbalance
    int factorizations = 0;
    // Set by the first step in which an element reports a changed stiffness.
    bool stiffnessCorrection = false;
};
