/*
 * Drives one degree of freedom to a target in equal displacement increments, finding in each step
 * the load factor that produces the increment. Analyze first checks that the controlled DOF has an
 * equation, then initializes the state, sizes C and D, and runs predictor, corrections, recording
 * and progress step by step. The predictor leaves the reference load in sysEQ->R and
 * SolveCorrection reads it from there, so a correction has to follow DisplacementStep, and C and D
 * must have been allocated before it.
 */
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

// Only the increment is stored, not the target: a target of 0.1 in 20 steps gives 0.005 per step,
// and a negative target gives negative increments.
AbsDispControl::AbsDispControl(double targetDisp, int steps, int node, int dof, SpaceModel* tmpModel,
                               DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceKBuilder* tmpKBuilder,
                               NodalForceLoader* tmpLoader, GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : StaticAnalysisMethod(tmpModel, tmpDOFNumberer, tmpSysEQ, tmpKBuilder, tmpLoader, tmpSolver, steps, code),
      dispIncrement(targetDisp / steps), controlledNode(node), controlledDOF(dof)
{
    assert(tmpDOFNumberer != NULL && tmpKBuilder != NULL && tmpLoader != NULL && tmpSolver != NULL);
    assert(tmpRecorder != NULL);
    name = "AbsDisp Control Analysis";
    failure = kAbsDispControlFails;
    noDisplacementMethod = 0;  // "in AbsDisp Control Analysis!"
    recorder = tmpRecorder;
    // The result is not range-checked here; Analyze calls CheckControlledDOF before the index is
    // used on a vector.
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
    // Solves C(c) + dl D(c) = 0 for dl. With C(c) = 0.002 and D(c) = 0.5, dl is -0.004, and -0.004
    // * 0.5 + 0.002 = 0.
    return -C[controlledEquation] / D[controlledEquation];
}

double AbsDispControl::SolveCorrection(const double* u)
{
    const int c = controlledEquation;
    const double* P = sysEQ->R.data();
    std::vector<double>& U = sysEQ->dU;
    Solve(D.data(), P);
    Solve(C.data(), u);
    // Has to precede LoadCorrection, which divides by D[c].
    if (std::fabs(D[c]) < 1e-63) NoDisplacement();
    const double dl = LoadCorrection(C.data(), D.data());
    // At equation c the two parts cancel under the base LoadCorrection, so a correction
    // redistributes the other displacements and leaves the controlled one where the predictor put
    // it.
    for (int i = 0; i < numEquations; ++i) U[i] = dl * D[i] + C[i];
    return dl;
}

double AbsDispControl::DisplacementStep(int step)
{
    const int c = controlledEquation;
    const std::vector<double>& P = sysEQ->R;
    std::vector<double>& U = sysEQ->dU;
    FormReferenceLoad();
    Solve(U.data(), P.data());
    if (std::fabs(U[c]) < 1e-63) NoDisplacement();
    // An increment of 0.005 against a reference displacement of 0.02 gives lambda = 0.25. A
    // reference displacement opposite in sign to the increment gives a negative lambda, which
    // reverses the load.
    const double lambda = dispIncrement / U[c];
    for (double& value : U) value *= lambda;
    ApplyLoad(lambda);
    stepFactor = lambda;
    UpdateIncrements(step);
    // Code 2 refreshes the geometric stiffness within each step, after the increments are updated;
    // code 1 leaves it to the end of Analyze.
    if (geoNLCode == 2) AddGeometricStiffness();
    return lambda;
}

void AbsDispControl::MakeStepVectors()
{
    C = WorkArray();
    D = WorkArray();
}

AbsDispControl::Where AbsDispControl::StopPlace(int position, int step) const
{
    return StepWhere(position, step, Title());
}

int AbsDispControl::DisplacementControlledStep(int position, int step)
{
    DisplacementStep(step);
    const int k = CorrectStep(position, step);
    // Waits until CorrectStep is done, because corrections change the step's factor. The scaling
    // is in place, so the next reference load starts from the new factors: a factor of 2 with
    // stepFactor 0.25 becomes 0.5, and the next lambda is relative to that.
    for (double& factor : factors) factor *= stepFactor;
    tracer->UpdateElementEnvelopes(step);
    tracer->UpdateNodeEnvelopes(step);
    return k;
}

void AbsDispControl::CheckControlledDOF(int fixedText)
{
    // Equation indices are 0-based here, so numEquations itself is already out of range.
    if (controlledEquation < 0 || controlledEquation >= numEquations)
        recorder->Fatal(Msg::kControlledDOFFixed, fixedText);
}

void AbsDispControl::NoDisplacement()
{
    // The run cannot go on: a failure, like every other stop of the method.
    recorder->Fatal(Msg::kNoDisplacement, noDisplacementMethod);
}

void AbsDispControl::Analyze(int position)
{
    recorder->Say(Msg::kStartingAbsDispControl);
    CheckControlledDOF(0);  // "The controlled DOF is fixed!"

    InitializeState();
    AddStiffnessChange();
    MakeStepVectors();

    for (int step = 1; step <= numSteps; ++step) {
        DisplacementControlledStep(position, step);
        RecordStep(step);
        PrintProgress(step);
    }
    RecordFinalEnvelopes();
    recorder->Say(Msg::kAbsDispControlSucceeded);
    // Under code 1 the geometric stiffness is added once, after the last step, so it does not
    // affect the steps of this analysis.
    if (geoNLCode == 1) AddGeometricStiffness();
}

const char* AbsDispControl::DOFText(int dof)
{
    static const char* const texts[6] = {" DOF=UX\n", " DOF=UY\n", " DOF=UZ\n", " DOF=RX\n", " DOF=RY\n", " DOF=RZ\n"};
    // An unknown DOF still yields a newline, so the definition line in the echo file is ended
    // either way.
    return dof >= 0 && dof < 6 ? texts[dof] : "\n";
}

void AbsDispControl::PrintDefinition(const char* title, const char* nodeLabel)
{
    std::FILE* f = recorder->echoFile;
    std::fprintf(f, "%s", title);
    // The target is rebuilt from the increment, since the constructor keeps no copy of it.
    std::fprintf(f, " Target Disp.=%-8.3f", numSteps * dispIncrement);
    std::fprintf(f, " Load Steps=%d\n", numSteps);
    // Guards the index into the node list; an unknown node is printed with an empty name.
    const bool known = controlledNode >= 0 && controlledNode < static_cast<int>(model->nodes.size());
    std::fprintf(f, "                                        %s=%-s", nodeLabel,
                 known ? model->nodes[controlledNode]->GetName().c_str() : "");
    std::fputs(DOFText(controlledDOF), f);
    PrintPatterns("                                        Load Pattern: {");
}

void AbsDispControl::Print() { PrintDefinition("Static Analysis (AbsDisp Control):", "Controlled Node"); }
