#pragma once

#include "AnalysisMethod/DynamicAnalysisMethod.h"
#include "Utility/Matrix.h"

#include <vector>

// Operator-splitting time history: the constant-average-acceleration rule as a predictor-
// corrector. The elements follow the explicit displacement and velocity predictors of each step
// and are never re-solved within a step; the implicit part is linear, with an effective stiffness
// factorized once before the first step from K, the masses and the element damping matrices. The
// difference between the elements' real force increments and the linear prediction with their
// initial stiffness enters the next step's load as a correction. The factorization count leaves
// out the start-up's trial solve.
class OS : public DynamicAnalysisMethod {
public:
    OS(double timeStepLen, int totalSteps, double Alpha, double Beta, double Beta0, double fourthParameter,
       SpaceModel* model, DOFNumberer* numberer, SystemEquation* sysEQ, SpaceMBuilder* mBuilder,
       SpaceKBuilder* kBuilder, GaussSolver* solver, Recorder* recorder, int geoNLCode);
    ~OS() override;

    void Analyze(int position) override;
    void Print() override;

    double GetFourthParameter() const { return fourthParameter; }

private:
    void StartUp();
    void StoreInitialStiffness();
    void StoreDampingMatrices();
    void Predict();
    // The elements' state determination of the step, which gathers FsNew and FdNew as it goes.
    void UpdateElementState(int step);
    void FormEffectiveLoad(int step);
    void UpdateResponse(int step);
    void ComputeUnbalancedForce(double* loadVector, int step);

    // f = the elements' stiffness (or damping) forces alone; the springs and penalties have no
    // part in the correction, which measures the elements against their initial stiffness.
    void CollectElementForces(std::vector<double>& f, bool damping);

    double fourthParameter;
    // K0 of every element, global, with the element's geometric stiffness when K holds it.
    std::vector<Matrix> initialStiffness;
    std::vector<Matrix> dampingMatrices;  // C of every element for (Beta, Beta0)
    // Predicted ground velocity and displacement of this step and of the previous one.
    double vgPredicted[3] = {}, ugPredicted[3] = {}, vgPredictedOld[3] = {}, ugPredictedOld[3] = {};
    std::vector<double> dP;           // displacement predictor increment dt v + cD a
    std::vector<double> vP;           // predicted velocity v + cH a
    std::vector<double> wP;           // velocity predictor increment cH a
    std::vector<double> dE;           // move of the predicted displacement since the previous step
    std::vector<double> wE;           // move of the predicted velocity since the previous step
    std::vector<double> vPOld;        // predicted velocity of the previous step
    std::vector<double> work;         // the support forces of the unbalance
    std::vector<double> deviceForce;  // the series dampers' history change of the step
    // Set by the first step in which an element reports a changed stiffness.
    bool stiffnessCorrection = false;
};
