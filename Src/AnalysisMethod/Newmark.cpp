#include "AnalysisMethod/Newmark.h"

#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/InertiaForceFlag.h"

#include <algorithm>
#include <cassert>

Newmark::Newmark(double dt, int totalSteps, double alpha, double beta, double beta0, SpaceModel* tmpModel,
                 DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder,
                 SpaceKBuilder* tmpKBuilder, GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : DynamicAnalysisMethod(dt, totalSteps, alpha, beta, beta0, tmpModel, tmpDOFNumberer, tmpSysEQ, tmpMBuilder,
                            tmpKBuilder, tmpSolver, tmpRecorder, code)
{
    name = "Dynamic Analysis (Newmark)";
    Allocate(inertiaForce, static_cast<std::size_t>(std::max(numEquations, 0)));
}

Newmark::~Newmark() = default;

void Newmark::BeginRun()
{
    tracer->CommitState();
    tracer->GetResistingForces(FsOld, FdOld);
    kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, sysEQ->KModified);
}

void Newmark::FormEffectiveLoad(int step, bool withInertia)
{
    FormBaseLoad(step);
    std::vector<double>& P = sysEQ->R;
    for (int e = 0; e < numEquations; ++e) P[e] += 2.0 * FdNew[e];
    if (withInertia && InertiaForceFlag == 1) {
        tracer->GetInertiaResistingForce(inertiaForce);
        for (int e = 0; e < numEquations; ++e) P[e] += inertiaForce[e];
    }
}

void Newmark::UpdateResponse(int step) { AdvanceResponse(step); }

void Newmark::ComputeUnbalancedForce(double* P, int /*step*/)
{
    assert(P != NULL && "loadVector != NULL");
    // The stiffness resisting force holds the springs' and the penalties' forces as well, so
    // that its change answers the whole K du of the step.
    tracer->GetResistingForces(FsNew, FdNew);
    FormUnbalancedForce(P);
}

void Newmark::ReassembleStiffness()
{
    sysEQ->AllocateStiffness();
    kBuilder->BuildTangentK(sysEQ->K, model->elements, model->numElements);
    // The springs and penalties are no element's: without them the next method would lose them.
    AddSupportStiffness(sysEQ->K, *sysEQ, solver->KAddressIndex);
    // The increments since the last hand-over alone would lose the geometric stiffness of the
    // axial forces that earlier methods brought (and, under code 2, everything the steps added).
    if (geoNLCode == 1 || geoNLCode == 2) AddTotalGeometricStiffness(sysEQ->K);
}

void Newmark::Analyze(int /*position*/)
{
    recorder->Say(Msg::kStartingDynamic);
    PrepareDynamicVectors();
    BeginRun();
    FormGroundTables();
    WarnDoubleDamping();
    factorizations = 0;
    FormEffectiveStiffness();
    FactorizeEffectiveStiffness();

    const int N = numSteps;
    double t = 0.0;
    bool refactorize = false;
    for (int i = 1; i <= N; ++i) {
        t += timeStepLen;
        FormEffectiveLoad(i);
        SolveIncrement(sysEQ->dU.data(), sysEQ->R.data());
        UpdateResponse(i);
        tracer->UpdateNodes(DOFTable());
        // The state determination and the resisting forces of ComputeUnbalancedForce in one
        // visit of each element.
        tracer->UpdateStateAndForces(i, timeStepLen, FsNew, FdNew);
        FormUnbalancedForce(sysEQ->R.data());

        if (geoNLCode == 2) {
            kBuilder->AddGeometricK(sysEQ->K, model->elements, model->numElements);
            kBuilder->AddGeometricK(effectiveK, model->elements, model->numElements);
            refactorize = true;
        }
        if (sysEQ->KModified) {
            PrintKModified(t, i);
            kBuilder->AddKChange(effectiveK, model->elements, model->numElements, sysEQ->KModified);
            refactorize = true;
        }
        if (sysEQ->CModified) {
            kBuilder->AddDampingChange(effectiveK, cC, Beta, model->elements, model->numElements, sysEQ->CModified);
            FactorizeEffectiveStiffness();
            refactorize = false;
        } else if (refactorize) {
            FactorizeEffectiveStiffness();
            refactorize = false;
        }
        FinishStep(i, t);
    }
    RecordFinalEnvelopes(t);
    recorder->Say(Msg::kDynamicSucceeded);
    ReassembleStiffness();
}

void Newmark::Print() { PrintDefinition(" Newmark Method"); }
