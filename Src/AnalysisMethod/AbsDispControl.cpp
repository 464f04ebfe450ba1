#include "AnalysisMethod/AbsDispControl.h"

#include "Model/SpaceModel.h"
#include "Node/Node.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/StaticResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEquation/SystemEquation.h"

#include <cassert>
#include <cmath>
#include <cstdio>
#include <new>
#include <stdexcept>

AbsDispControl::AbsDispControl(double targetDisp, int steps, int node, int dof, SpaceModel* tmpModel,
                               DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceKBuilder* tmpKBuilder,
                               NodalForceLoader* tmpLoader, GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : StaticAnalysisMethod(tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, tmpLoader, tmpSolver, steps, code),
      dispIncrement(targetDisp / steps), controlledNode(node), controlledDOF(dof)
{
    assert(tmpDOFNumberer != NULL && tmpKBuilder != NULL && tmpLoader != NULL && tmpSolver != NULL);
    assert(tmpRecorder != NULL);
    name = "AbsDisp Control Analysis";
    recorder = tmpRecorder;
    controlledEquation = EquationOf(node, dof);
}

AbsDispControl::~AbsDispControl() = default;

std::vector<double> AbsDispControl::WorkArray()
{
    std::vector<double> array;
    Allocate(array, static_cast<std::size_t>(numEquations));
    return array;
}

void AbsDispControl::FormReferenceLoad() { FormPatternLoad(1.0); }

double AbsDispControl::LoadCorrection(const double* C, const double* D)
{
    return -C[controlledEquation] / D[controlledEquation];
}

int AbsDispControl::CorrectDisplacementControl(int step, StepVectors& v, double& L, int noDisplacement)
{
    const int c = controlledEquation;
    const std::vector<double>& P = sysEQ->R;
    std::vector<double>& U = sysEQ->dU;
    int k = 0;
    bool told = false;
    StartCorrections();
    while (sysEQ->KModified || OutOfBalance(v.B.data())) {
        const bool sameTangent = !sysEQ->KModified;
        if (sysEQ->KModified) {
            if (!told) PrintKModified(step);
            told = true;
            AddStiffnessChange();
        }
        if (UnbalanceVanished(v.B.data())) break;
        Solve(v.D.data(), P.data());
        Solve(v.C.data(), v.B.data());
        if (std::fabs(v.D[c]) < 1e-63) NoDisplacement(noDisplacement);
        double dl = LoadCorrection(v.C.data(), v.D.data());
        for (int i = 0; i < numEquations; ++i) U[i] = dl * v.D[i] + v.C[i];
        // A relaxed correction moves the structure by its share of the solution and adds its
        // share of the load; the unbalanced force is carried whole.
        const double w = RelaxCorrection(U.data(), sameTangent);
        if (w != 1.0) {
            dl *= w;
            for (int i = 0; i < numEquations; ++i) U[i] *= w;
        }
        L += dl;
        for (int i = 0; i < numEquations; ++i) v.A[i] = dl * P[i] + v.B[i];
        UpdateIncrements(step);
        ComputeUnbalance(v.B.data(), v.A.data());
        if (geoNLCode == 2) AddGeometricStiffness();
        if (++k >= kMaxCorrections) break;
    }
    return k;
}

double AbsDispControl::DisplacementStep(int step, StepVectors& v, int noDisplacement)
{
    const int c = controlledEquation;
    const std::vector<double>& P = sysEQ->R;
    std::vector<double>& U = sysEQ->dU;
    FormReferenceLoad();
    Solve(U.data(), P.data());
    if (std::fabs(U[c]) < 1e-63) NoDisplacement(noDisplacement);
    const double lambda = dispIncrement / U[c];
    for (int i = 0; i < numEquations; ++i) {
        v.A[i] = lambda * P[i];
        U[i] *= lambda;
    }
    UpdateIncrements(step);
    ComputeUnbalance(v.B.data(), v.A.data());
    if (geoNLCode == 2) AddGeometricStiffness();
    return lambda;
}

AbsDispControl::StepVectors AbsDispControl::MakeStepVectors()
{
    return {WorkArray(), WorkArray(), WorkArray(), WorkArray()};
}

void AbsDispControl::CheckControlledDOF(int fixedText)
{
    if (controlledEquation < 0 || controlledEquation >= numEquations)
        recorder->Fatal(Msg::kControlledDOFFixed, fixedText);
}

void AbsDispControl::NoDisplacement(int methodText)
{
    // The run cannot go on: a failure, like every other stop of the method.
    recorder->Fatal(Msg::kNoDisplacement, methodText);
}

void AbsDispControl::StopOutOfBalanceAt(Failure failure, const char* title, int position, int step,
                                        const double* unbalanced)
{
    StopOutOfBalance(failure, kExecution, StepWhere(position, step, title), unbalanced);
}

void AbsDispControl::Analyze(int position)
{
    recorder->Say(Msg::kStartingAbsDispControl);
    CheckControlledDOF(0);         // "The controlled DOF is fixed!"
    const int noDisplacement = 0;  // "in AbsDisp Control Analysis!"

    InitializeState();
    AddStiffnessChange();
    StepVectors v = MakeStepVectors();

    for (int step = 1; step <= numSteps; ++step) {
        double L = DisplacementStep(step, v, noDisplacement);

        const int k = CorrectDisplacementControl(step, v, L, noDisplacement);
        if (k >= kMaxCorrections && OutOfBalance(v.B.data()))
            StopOutOfBalanceAt(kAbsDispControlFails, "AbsDisp Control Analysis", position, step, v.B.data());

        for (double& factor : factors) factor *= L;
        tracer->UpdateElementEnvelopes(step);
        tracer->UpdateNodeEnvelopes(step);
        RecordStep(step);
        PrintProgress(step);
    }
    RecordFinalEnvelopes();
    recorder->Say(Msg::kAbsDispControlSucceeded);
    if (geoNLCode == 1) AddGeometricStiffness();
}

const char* AbsDispControl::DOFText(int dof)
{
    static const char* const texts[6] = {" DOF=UX\n", " DOF=UY\n", " DOF=UZ\n", " DOF=RX\n", " DOF=RY\n", " DOF=RZ\n"};
    return dof >= 0 && dof < 6 ? texts[dof] : "\n";
}

void AbsDispControl::PrintDefinition(const char* title, const char* nodeLabel)
{
    std::FILE* f = recorder->echoFile;
    std::fprintf(f, "%s", title);
    std::fprintf(f, " Target Disp.=%-8.3f", numSteps * dispIncrement);
    std::fprintf(f, " Load Steps=%d\n", numSteps);
    const bool known = controlledNode >= 0 && controlledNode < static_cast<int>(model->nodes.size());
    std::fprintf(f, "                                        %s=%-s", nodeLabel,
                 known ? model->nodes[controlledNode]->GetName().c_str() : "");
    std::fputs(DOFText(controlledDOF), f);
    PrintPatterns("                                        Load Pattern: {");
}

void AbsDispControl::Print() { PrintDefinition("Static Analysis (AbsDisp Control):", "Controlled Node"); }
