#include "AnalysisMethod/GenAbsDispControl.h"

#include "Recorder/Recorder.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Console.h"

#include <cassert>
#include <cmath>
#include <ostream>

GenAbsDispControl::GenAbsDispControl(double targetDisp, int steps, int node, int dof, SpaceModel* tmpModel,
                                     DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceKBuilder* tmpKBuilder,
                                     NodalForceLoader* tmpLoader, GaussSolver* tmpSolver, Recorder* tmpRecorder,
                                     int code, int /*unused*/, double tol)
    : AbsDispControl(targetDisp, steps, node, dof, tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, tmpLoader,
                     tmpSolver, tmpRecorder, code),
      tolerance(tol)
{
    failure = kGenDispControlFails;
    noDisplacementMethod = 1;  // "in GenDisp Control Analysis!"
}

GenAbsDispControl::~GenAbsDispControl() = default;

int GenAbsDispControl::CheckUnbalance(const double* unbalanced) const
{
    assert(unbalanced != NULL);
    const double limit = std::fabs(tolerance);
    for (int i = 0; i < numEquations; ++i)
        if (std::fabs(unbalanced[i]) > limit) return -i;
    return numEquations;
}

void GenAbsDispControl::CopyVector(double* target, const double* source, int n)
{
    assert(target != NULL && source != NULL && n > 0);
    for (int i = 0; i < n; ++i) target[i] = source[i];
}

double GenAbsDispControl::DotProduct(const double* vector1, const double* vector2, int n)
{
    assert(vector1 != NULL && vector2 != NULL && n > 0);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) sum += vector1[i] * vector2[i];
    return sum;
}

double GenAbsDispControl::VanishedComponent() const { return std::fabs(tolerance); }

double GenAbsDispControl::LoadCorrection(const double* C, const double* D)
{
    // Corrections orthogonal to the previous step's reference displacement.
    const int n = numEquations;
    return -DotProduct(Rp.data(), C, n) / DotProduct(Rp.data(), D, n);
}

void GenAbsDispControl::Analyze(int position)
{
    recorder->Say(Msg::kStartingGenDispControl);
    CheckControlledDOF(0);  // "The controlled DOF is fixed!"

    InitializeState();
    AddStiffnessChange();
    MakeStepVectors();
    std::vector<double> R1 = WorkArray(), Rc = WorkArray();
    Rp = WorkArray();
    const int n = numEquations;
    const int c = controlledEquation;
    std::vector<double>& P = sysEQ->R;
    std::vector<double>& U = sysEQ->dU;
    double lambda1 = 0.0;
    double loadSense = 1.0;

    for (int step = 1; step <= numSteps; ++step) {
        FormReferenceLoad();
        Solve(U.data(), P.data());
        if (step == 1) {
            CopyVector(R1.data(), U.data(), n);
            CopyVector(Rp.data(), U.data(), n);
        } else {
            CopyVector(Rp.data(), Rc.data(), n);
        }
        CopyVector(Rc.data(), U.data(), n);
        if (std::fabs(U[c]) < 1e-63) NoDisplacement();

        double GSP = 1.0;
        if (step == 1)
            lambda1 = dispIncrement / U[c];
        else
            GSP = DotProduct(R1.data(), R1.data(), n) / DotProduct(Rp.data(), Rc.data(), n);
        // A negative GSP marks a limit point: the reference displacement has turned against the
        // previous one, and the load reverses. It keeps its new sense in the steps after it (whose
        // GSP is positive again, both reference displacements having turned), so that the
        // analysis goes on along the path past the limit point instead of turning back.
        if (GSP < 0.0) loadSense = -loadSense;
        const double lambda = loadSense * lambda1 * std::sqrt(std::fabs(GSP));

        for (double& value : U) value *= lambda;
        ApplyLoad(lambda);
        stepFactor = lambda;  // the method keeps the pattern factors; the sum is not used
        UpdateIncrements(step);
        if (geoNLCode == 2) AddGeometricStiffness();

        const int k = CorrectStep(position, step);
        Console::Out() << step << "  GSP=" << GSP << "  iter=" << k << "\n\n" << std::flush;

        tracer->UpdateElementEnvelopes(step);
        tracer->UpdateNodeEnvelopes(step);
        RecordStep(step);
        PrintProgress(step);
    }
    RecordFinalEnvelopes();
    recorder->Say(Msg::kGenDispControlSucceeded);
    if (geoNLCode == 1) AddGeometricStiffness();
}

void GenAbsDispControl::Print() { PrintDefinition("Static Analysis (GenDisp Control):", "Controlled Node"); }
