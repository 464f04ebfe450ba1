#include "AnalysisMethod/OS.h"

#include "DOFNumberer/DOFNumberer.h"
#include "Element/Element.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "ResponseTracer/ResponseTracerCollect.h"
#include "Solver/GaussSolver.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEQBuilder/SpaceMBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/InertiaForceFlag.h"

#include <algorithm>
#include <cassert>
#include <new>

OS::OS(double dt, int totalSteps, double alpha, double beta, double beta0, double fourth, SpaceModel* tmpModel,
       DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder, SpaceKBuilder* tmpKBuilder,
       GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : DynamicAnalysisMethod(dt, totalSteps, alpha, beta, beta0, tmpModel, tmpDOFNumberer, tmpSysEQ, tmpMBuilder,
                            tmpKBuilder, tmpSolver, tmpRecorder, code),
      fourthParameter(fourth)
{
    name = "Dynamic Analysis (OS)";
    const std::size_t n = static_cast<std::size_t>(std::max(numEquations, 0));
    for (std::vector<double>* v : {&dP, &vP, &wP, &dE, &wE, &vPOld, &work, &deviceForce}) Allocate(*v, n);
}

OS::~OS() = default;

void OS::CollectElementForces(std::vector<double>& f, bool damping)
{
    std::fill(f.begin(), f.end(), 0.0);
    for (Element* element : model->elements)
        ResponseTracer::Scatter(f, *element, damping ? element->GetDampingForce() : element->GetResistingForce());
}

void OS::StoreInitialStiffness()
{
    initialStiffness.clear();
    initialStiffness.reserve(model->elements.size());
    // The effective stiffness holds K, and K holds the geometric stiffness of the axial forces
    // (GeometricNL 1 or 2): the linear part of the step must count it too, or the unbalance
    // would take its forces back one step later and the axial forces would not soften the
    // structure at all.
    const bool geometric = geoNLCode == 1 || geoNLCode == 2;
    for (Element* element : model->elements) {
        initialStiffness.push_back(element->GetInitialStiffness());
        if (geometric && element->GetGeoK() == 1) initialStiffness.back() += element->GetTotalGeometricStiffness();
    }
}

void OS::StoreDampingMatrices()
{
    dampingMatrices.clear();
    dampingMatrices.reserve(model->elements.size());
    for (Element* element : model->elements) dampingMatrices.push_back(element->GetDampingMatrix(Beta, Beta0));
}

void OS::UpdateElementState(int step)
{
    model->groupData.ZeroForceSums();
    std::fill(FsNew.begin(), FsNew.end(), 0.0);
    std::fill(FdNew.begin(), FdNew.end(), 0.0);
    for (Element* element : model->elements) {
        // The elements take this method's time step, as under the other time-history methods.
        element->SetTimeStep(timeStepLen);
        element->UpdateDynamicState(model->strainEnergy2, model->dampingEnergy, model->groupData, sysEQ->KModified,
                                    sysEQ->CModified, dE.data(), vP.data(), wE.data(), Beta, Beta0, step);
        // The element's forces right after its update, in the same visit. Each vector is used up
        // before the element is asked for the next one: an element may hand both out of one work
        // vector.
        ResponseTracer::Scatter(FsNew, *element, element->GetResistingForce());
        ResponseTracer::Scatter(FdNew, *element, element->GetDampingForce());
    }
}

void OS::StartUp()
{
    std::vector<double>& P = sysEQ->R;
    const std::vector<double>& M = sysEQ->M;
    std::vector<double>& v = sysEQ->V;
    const std::vector<double>& a = sysEQ->A;
    std::vector<double>& du = sysEQ->dU;
    for (int e = 0; e < numEquations; ++e) {
        double p = 0.0;
        const int d = groundDirection[e];
        if (d >= 0 && d <= 2 && numSteps > 0) p = -groundIncrements[d][0] * M[e];
        P[e] = p + (cV * v[e] + 2.0 * a[e]) * M[e];
    }
    for (Element* element : model->elements)
        AddElementProduct(P, element->GetDampingMatrix(Beta, Beta0), element->GetLocationArray(), v, 2.0);
    // The trial solve factorizes the effective stiffness into the array kept for factorizations,
    // leaving the effective stiffness itself as it is; the rebuilt effective stiffness is
    // factorized there again before the first step.
    std::copy(effectiveK.begin(), effectiveK.end(), factorizedK.begin());
    solver->Factorize(factorizedK);
    SolveIncrement(du.data(), P.data());
    for (int e = 0; e < numEquations; ++e) {
        wP[e] = cC * du[e] - 2.0 * v[e];
        vP[e] += wP[e];
        du[e] = 0.0;
    }
    UpdateElementState(1);
    StoreDampingMatrices();
    FormEffectiveStiffness();
    for (int e = 0; e < numEquations; ++e) vP[e] -= wP[e];
    UpdateElementState(1);
    std::fill(wP.begin(), wP.end(), 0.0);
    std::fill(vP.begin(), vP.end(), 0.0);
}

void OS::Predict()
{
    SpaceModel& m = *model;
    for (int d = 0; d < 3; ++d) {
        vgPredictedOld[d] = vgPredicted[d];
        ugPredictedOld[d] = ugPredicted[d];
        vgPredicted[d] = m.groundAcc[d] * cH + m.groundVel[d];
        ugPredicted[d] = m.groundVel[d] * timeStepLen + m.groundAcc[d] * cD + m.groundDisp[d];
    }
    const std::vector<double>& du = sysEQ->dU;
    const std::vector<double>& v = sysEQ->V;
    const std::vector<double>& dv = sysEQ->dV;
    const std::vector<double>& a = sysEQ->A;
    for (int e = 0; e < numEquations; ++e) {
        dE[e] = du[e] - dP[e];
        dP[e] = cD * a[e] + timeStepLen * v[e];
        dE[e] += dP[e];
        vPOld[e] = vP[e];
        wE[e] = dv[e] - wP[e];
        wP[e] = cH * a[e];
        wE[e] += wP[e];
        vP[e] = v[e] + wP[e];
    }
}

void OS::FormEffectiveLoad(int step)
{
    // FsNew and FdNew are the forces of the step's state determination (UpdateElementState).
    FormBaseLoad(step);
    std::vector<double>& P = sysEQ->R;
    const std::vector<double>& v = sysEQ->V;
    // Once an element has reported a changed stiffness it may stay off its initial stiffness (a
    // yielding hinge keeps its reduced tangent without reporting again), so from then on every
    // step replaces the initial-stiffness prediction by the elements' real force increments. While
    // the elements follow their initial stiffness the correction is zero, as it was before.
    if (sysEQ->KModified) stiffnessCorrection = true;
    const bool stiffnessChanged = stiffnessCorrection;
    const bool dampingChanged = sysEQ->CModified;
    for (int e = 0; e < numEquations; ++e) {
        if (stiffnessChanged) P[e] -= FsNew[e] - FsOld[e];
        if (dampingChanged) P[e] -= FdNew[e] - FdOld[e];
        FsOld[e] = FsNew[e];
        FdOld[e] = FdNew[e];
    }
    const int count = std::min<int>(static_cast<int>(model->elements.size()), static_cast<int>(dampingMatrices.size()));
    for (int i = 0; i < count; ++i) {
        const std::vector<int>& LM = model->elements[i]->GetLocationArray();
        AddElementProduct(P, dampingMatrices[i], LM, v, 2.0);
        if (stiffnessChanged) AddElementProduct(P, initialStiffness[i], LM, dE, 1.0);
        if (dampingChanged) AddElementProduct(P, dampingMatrices[i], LM, wE, 1.0);
    }
    if (InertiaForceFlag == 1)
        for (int e = 0; e < numEquations; ++e) P[e] += deviceForce[e];
}

void OS::UpdateResponse(int step)
{
    SpaceModel& m = *model;
    m.kineticEnergy = 0.0;
    AdvanceGround(step, true);
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& du = sysEQ->dU;
    std::vector<double>& v = sysEQ->V;
    std::vector<double>& dv = sysEQ->dV;
    std::vector<double>& a = sysEQ->A;
    std::vector<double>& da = sysEQ->dA;
    double input = 0.0, kinetic = 0.0, damping = 0.0;
    for (int e = 0; e < numEquations; ++e) {
        const double vOld = v[e], aOld = a[e];
        dv[e] = cC * du[e] - 2.0 * vOld;
        da[e] = du[e] / cD - c4 * vOld - 2.0 * aOld;
        v[e] += dv[e];
        a[e] += da[e];
        const int d = groundDirection[e];
        if (d >= 0 && d <= 2) {
            input += 0.5 * M[e] * (agBefore[d] + m.groundAcc[d] + a[e] + aOld) * (ugPredicted[d] - ugPredictedOld[d]);
            const double absolute = vP[e] + vgPredicted[d];
            kinetic += 0.5 * M[e] * absolute * absolute;
        } else {
            kinetic += 0.5 * M[e] * vP[e] * vP[e];
        }
        damping += 0.5 * Alpha * M[e] * (vP[e] + vPOld[e]) * dE[e];
    }
    m.inputEnergy += input;
    m.kineticEnergy = kinetic;
    m.dampingEnergy += damping;
}

void OS::ComputeUnbalancedForce(double* P, int /*step*/)
{
    assert(P != NULL && "loadVector != NULL");
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& du = sysEQ->dU;
    for (int e = 0; e < numEquations; ++e) R[e] = P[e] - cM * M[e] * du[e];
    const int count = std::min<int>(static_cast<int>(model->elements.size()), static_cast<int>(dampingMatrices.size()));
    for (int i = 0; i < count; ++i) {
        const std::vector<int>& LM = model->elements[i]->GetLocationArray();
        AddElementProduct(R, dampingMatrices[i], LM, du, -2.0 / timeStepLen);
        AddElementProduct(R, initialStiffness[i], LM, du, -1.0);
    }
    // The springs and penalties are in the effective stiffness as well: their forces of the step
    // are carried, not left over as an unbalance that would cancel them one step later.
    std::fill(work.begin(), work.end(), 0.0);
    for (const SystemEquation::Term& term : sysEQ->supportK) {
        if (term.row < 0 || term.column < term.row || term.column >= numEquations) continue;
        work[term.row] += term.value * du[term.column];
        if (term.row != term.column) work[term.column] += term.value * du[term.row];
    }
    for (int e = 0; e < numEquations; ++e) R[e] -= work[e];
}

void OS::Analyze(int /*position*/)
{
    recorder->Say(Msg::kStartingOS);
    PrepareDynamicVectors();

    tracer->CommitState();
    CollectElementForces(FsOld, false);
    CollectElementForces(FdOld, true);
    kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, sysEQ->KModified);

    FormGroundTables();
    WarnDoubleDamping();

    factorizations = 0;
    stiffnessCorrection = false;
    FormEffectiveStiffness();
    StartUp();
    FactorizeEffectiveStiffness();

    double t = 0.0;
    StoreInitialStiffness();
    tracer->CommitState();

    for (int i = 1; i <= numSteps; ++i) {
        t += timeStepLen;
        Predict();
        // A series damper's device force, as its last determination left it, is the change of
        // its history force that this step's determination brings.
        if (InertiaForceFlag == 1) tracer->GetInertiaResistingForce(deviceForce);
        UpdateElementState(i);
        FormEffectiveLoad(i);
        SolveIncrement(sysEQ->dU.data(), sysEQ->R.data());
        UpdateResponse(i);
        ComputeUnbalancedForce(sysEQ->R.data(), i);
        tracer->UpdateNodes(DOFTable());
        if (sysEQ->KModified) {
            PrintKModified(t, i);
            sysEQ->KModified = false;
            bool own = false;
            kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, own);
        }
        FinishStep(i, t);
    }
    RecordFinalEnvelopes(t);
    recorder->Say(Msg::kOSSucceeded);
}

void OS::Print() { PrintDefinition(" OS Method"); }
