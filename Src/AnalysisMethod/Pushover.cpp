#include "AnalysisMethod/Pushover.h"

#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Solver/GaussSolver.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "SystemEquation/SystemEquation.h"

#include <cmath>
#include <string>

Pushover::Pushover(double targetDisp, int steps, int node, int dof, SpaceModel* tmpModel, DOFNumberer* tmpDOFNumberer,
                   SystemEquation* tmpSysEQ, SpaceKBuilder* tmpKBuilder, NodalForceLoader* tmpLoader,
                   GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : AbsDispControl(targetDisp, steps, node, dof, tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, tmpLoader,
                     tmpSolver, tmpRecorder, code)
{
    name = "Pushover Analysis";
    // Every solution factorizes a copy of the storage: no private factorization is kept.
    std::vector<double>().swap(factorizedK);
    ownSolver.reset();
}

Pushover::~Pushover() = default;

std::map<std::string, int> Pushover::GetOutputCounts()
{
    return {{"elementOut", outputSteps}, {"nodeOut", outputSteps}, {"energyOut", outputSteps},
            {"forcegroupOut", outputSteps}};
}

void Pushover::Analyze(int /*position*/)
{
    recorder->Message("\n Starting Pushover Analysis...");
    CheckControlledDOF("  The monitored DOF is fixed!\n");
    const char* noDisplacement = "  in the direction of the specified DOF in Pushover Analysis!\n";

    InitializeState();
    AddStiffnessChange();
    std::vector<double> A = WorkArray(), B = WorkArray(), C = WorkArray(), D = WorkArray();
    const int c = controlledEquation;
    std::vector<double>& P = sysEQ->R;
    std::vector<double>& U = sysEQ->dU;

    for (int step = 1; step <= numSteps; ++step) {
        FormReferenceLoad();
        Solve(U.data(), P.data());
        if (std::fabs(U[c]) < 1e-63) NoDisplacement(noDisplacement);
        const double lambda = dispIncrement / U[c];
        double L = lambda;
        for (int i = 0; i < numEquations; ++i) {
            A[i] = lambda * P[i];
            U[i] *= lambda;
        }
        UpdateIncrements(step);
        ComputeUnbalance(B.data(), A.data());
        if (geoNLCode == 2) AddGeometricStiffness();

        int k = 0;
        while (sysEQ->KModified) {
            if (k == 0) PrintKModified(step);
            AddStiffnessChange();
            if (CheckZeroVector(B.data()) > 0) break;
            Solve(D.data(), P.data());
            Solve(C.data(), B.data());
            if (std::fabs(D[c]) < 1e-63) NoDisplacement(noDisplacement);
            const double dl = -C[c] / D[c];
            L += dl;
            for (int i = 0; i < numEquations; ++i) {
                A[i] = dl * P[i] + B[i];
                U[i] = dl * D[i] + C[i];
            }
            UpdateIncrements(step);
            ComputeUnbalance(B.data(), A.data());
            if (geoNLCode == 2) AddGeometricStiffness();
            if (++k >= kMaxCorrections) break;
        }
        if (k >= kMaxCorrections && CheckZeroVector(B.data()) <= 0)
            recorder->Error(" Warning: Fail to converge in Pushover Analysis!\n");

        for (double& factor : factors) factor *= L;
        tracer->UpdateElementEnvelopes(step);
        tracer->UpdateNodeEnvelopes(step);

        if (k > 0 || step == 1 || step == numSteps) {
            ++outputSteps;
            const double s = step;
            recorder->RecordNodeResponse(*model, 1, s);
            recorder->RecordElementResponse(*model, 1, s);
            recorder->RecordGroupForce(*model, 1, s);
            recorder->RecordEnergy(*model, 1, s);
            if (model->outFlag != 0) {
                recorder->RecordNodeEnvelope(*model, 1, s);
                recorder->RecordElementEnvelope(*model, 1, s);
            }
        }
        PrintProgress(step);
    }
    RecordFinalEnvelopes();
    recorder->Message(" Pushover Analysis has succeeded!\n", " Total output steps: ", std::to_string(outputSteps));
    if (geoNLCode == 1) AddGeometricStiffness();
}

void Pushover::Print() { PrintDefinition("Pushover Analysis:", "Monitored Node"); }
