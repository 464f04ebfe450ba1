/*
 * Steps through the time history by Newmark's rule and corrects a step until it balances. Analyze
 * forms the load in sysEQ->R, solves into sysEQ->dU, updates motion, nodes and elements, and puts
 * the residual in R; while R exceeds its allowance, it is solved for in turn and the result added
 * to the motion. stepIncrement gathers the first solution and the corrections, and both the
 * residual and the energies read it, so CloseStep must come after them. Stiffness changes met on
 * the way go into effectiveK, not into sysEQ->K.
 */
#include "AnalysisMethod/Newmark02.h"

#include "AnalysisMethod/Allowance.h"

#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Console.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <new>
#include <ostream>
#include <string>

Newmark02::Newmark02(double dt, int totalSteps, double alpha, double beta, double beta0, SpaceModel* tmpModel,
                     DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder,
                     SpaceKBuilder* tmpKBuilder, GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : Newmark(dt, totalSteps, alpha, beta, beta0, tmpModel, tmpDOFNumberer, tmpSysEQ, tmpMBuilder, tmpKBuilder,
              tmpSolver, tmpRecorder, code)
{
    name = "Dynamic Analysis (Newmark02)";
    // A negative equation count becomes zero first, because the cast to std::size_t would turn it
    // into a huge length.
    const std::size_t n = static_cast<std::size_t>(std::max(numEquations, 0));
    for (std::vector<double>* v :
         {&previousV, &previousA, &stepIncrement, &accumulatedLoad, &meetingForce, &ownStiffness})
        Allocate(*v, n);
}

Newmark02::~Newmark02() = default;

void Newmark02::FormEffectiveLoad02(int step)
{
    FormEffectiveLoad(step, true);
    const std::vector<double>& P = sysEQ->R;
    // The running sum only scales err2 in the trace; the balance test does not use it.
    for (int e = 0; e < numEquations; ++e) accumulatedLoad[e] += P[e];
}

void Newmark02::UpdateResponse(int step)
{
    AdvanceGround(step, false);
    const std::vector<double>& du = sysEQ->dU;
    const std::vector<double>& v = sysEQ->V;
    const std::vector<double>& a = sysEQ->A;
    for (int e = 0; e < numEquations; ++e) {
        // Kept before the kinematics advance. Corrections leave both copies alone, so AddEnergies
        // can average between the true start and the corrected end of the step.
        previousV[e] = v[e];
        previousA[e] = a[e];
        stepIncrement[e] += du[e];
    }
    AdvanceKinematics();
}

// Gathers the forces itself, for a caller that has not done so. Analyze goes straight to
// FormUnbalancedForce02, since UpdateStateAndForces has already filled FsNew and FdNew.
void Newmark02::ComputeUnbalancedForce(double* P, int /*step*/)
{
    assert(P != NULL && "loadVector != NULL");
    tracer->GetResistingForces(FsNew, FdNew);
    FormUnbalancedForce02(P);
}

void Newmark02::FormUnbalancedForce02(double* P)
{
    const std::vector<double>& M = sysEQ->M;
    // The load carries 2 Fd of the step start, so subtracting FdOld + FdNew leaves just the change
    // in damping force: with 3 before and 5 now, 6 - 8 = -2. Because stepIncrement covers the
    // whole step, R is computed afresh after a correction, not accumulated.
    for (int e = 0; e < numEquations; ++e)
        R[e] = P[e] - (FsNew[e] - FsOld[e]) - (FdOld[e] + FdNew[e]) - cM * M[e] * stepIncrement[e];
}

void Newmark02::ApplyCorrection()
{
    const std::vector<double>& du = sysEQ->dU;
    std::vector<double>& v = sysEQ->V;
    std::vector<double>& dv = sysEQ->dV;
    std::vector<double>& a = sysEQ->A;
    std::vector<double>& da = sysEQ->dA;
    for (int e = 0; e < numEquations; ++e) {
        stepIncrement[e] += du[e];
        // Only the terms in du appear; those in the starting velocity and acceleration entered
        // with the first solution and would be counted twice. For a step of 0.01 the rule gives cC
        // = 200 and cD = 2.5e-5, so du = 1e-6 adds 2e-4 to the velocity and 0.04 to the
        // acceleration.
        dv[e] = cC * du[e];
        da[e] = du[e] / cD;
        v[e] += dv[e];
        a[e] += da[e];
    }
}

void Newmark02::CloseStep()
{
    // These become the baselines of the next step's residual, so no residual of the current step
    // can be formed after this.
    std::copy(FsNew.begin(), FsNew.end(), FsOld.begin());
    std::copy(FdNew.begin(), FdNew.end(), FdOld.begin());
    std::fill(stepIncrement.begin(), stepIncrement.end(), 0.0);
}

void Newmark02::AddEnergies()
{
    SpaceModel& m = *model;
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& v = sysEQ->V;
    const std::vector<double>& a = sysEQ->A;
    double input = 0.0, kinetic = 0.0, damping = 0.0;
    for (int e = 0; e < numEquations; ++e) {
        const int d = groundDirection[e];
        if (d >= 0 && d <= 2) {
            // Mean total acceleration times mass times ground movement: mass 2, total
            // accelerations 1 and 3 and a movement of 0.01 give 0.5 * 2 * 4 * 0.01 = 0.04.
            input += 0.5 * M[e] * (m.groundAcc[d] + agBefore[d] + a[e] + previousA[e]) * dUg[d];
            const double absolute = m.groundVel[d] + v[e];
            kinetic += 0.5 * M[e] * absolute * absolute;
        } else {
            kinetic += 0.5 * M[e] * v[e] * v[e];
        }
        damping += 0.5 * Alpha * M[e] * (v[e] + previousV[e]) * stepIncrement[e];
    }
    m.inputEnergy += input;
    // Assigned, not added: kinetic energy belongs to the present velocities, while input and
    // damping energy build up over the steps.
    m.kineticEnergy = kinetic;
    m.dampingEnergy += damping;
}

double Newmark02::TraceUnbalance()
{
    std::ostream& out = Console::Out();
    double largest = 0.0, sum = 0.0;
    for (int e = 0; e < numEquations; ++e) {
        out << R[e] << '\n';
        largest = std::max(largest, std::fabs(R[e]));
        const double q = accumulatedLoad[e];
        // The floor avoids a division by zero at an equation that has had no load.
        sum += R[e] * R[e] / std::max(q * q, 1e-24);
    }
    out << "err1:  " << largest << " err2: " << std::sqrt(sum) << '\n';
    return largest;
}

void Newmark02::Analyze(int position)
{
    this->position = position;
    duration.fill(0);
    std::int64_t mark = Console::TickCount();
    // Charges the time since the previous call to slot k, summed over the steps. Slots 6 and 12
    // are never charged and print as zero.
    auto phase = [&](int k) {
        const std::int64_t now = Console::TickCount();
        duration[static_cast<std::size_t>(k)] += now - mark;
        mark = now;
    };

    recorder->Say(Msg::kStartingDynamic);
    PrepareDynamicVectors();
    phase(0);
    tracer->CommitState();
    // Forces already present at the start become the baseline, so the first step's residual counts
    // only what changes from here on.
    tracer->GetResistingForces(FsOld, FdOld);
    phase(1);
    // Must precede FormEffectiveStiffness, which builds on K.
    kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, sysEQ->KModified);
    phase(2);
    FormGroundTables();
    phase(3);
    WarnDoubleDamping();
    factorizations = 0;
    FormEffectiveStiffness();
    phase(4);
    FactorizeEffectiveStiffness();
    const int N = numSteps;
    double t = 0.0;
    bool changed = false;
    phase(5);

    std::ostream& out = Console::Out();
    for (int i = 1; i <= N; ++i) {
        t += timeStepLen;
        FormEffectiveLoad02(i);
        phase(7);
        SolveIncrement(sysEQ->dU.data(), sysEQ->R.data());
        phase(8);
        UpdateResponse(i);
        phase(9);
        tracer->UpdateNodes(DOFTable());
        // The state determination and the resisting forces in one visit of each element (phase
        // 10 takes the gathering of the forces as well).
        tracer->UpdateStateAndForces(i, timeStepLen, FsNew, FdNew);
        phase(10);
        FormUnbalancedForce02(sysEQ->R.data());
        phase(11);

        bool told = false;
        // At pass k the step has had k corrections. A limit of 3 would thus allow corrections in
        // passes 0, 1 and 2, and pass 3 would stop the run if the step were still out of balance.
        for (int k = 0;; ++k) {
            out << k << "  "
                << "    KmustVary:" << (sysEQ->KModified ? 1 : 0) << '\n';
            TraceUnbalance();
            if (sysEQ->KModified) {
                if (!told) PrintKModified(t, i);
                told = true;
                kBuilder->AddKChange(effectiveK, model->elements, model->numElements, sysEQ->KModified);
                changed = true;
            }
            if (sysEQ->CModified) {
                kBuilder->AddDampingChange(effectiveK, cC, Beta, model->elements, model->numElements, sysEQ->CModified);
                // The early exit needs a pass without stiffness or damping change. A balanced step
                // with a change goes on to the factorization below and leaves by the second test,
                // so the next step starts with an up-to-date factorization.
                changed = true;
            } else if (!changed && WorstUnbalance() < 0) {
                break;
            }
            // A step out of balance whose stiffness did not change is corrected with the
            // factorization it has.
            if (changed) FactorizeEffectiveStiffness();
            changed = false;
            TraceUnbalance();
            if (WorstUnbalance() < 0) break;
            if (k >= kMaxCorrections) StopOutOfBalance(i, t);
            // The right-hand side is the residual R, not sysEQ->R, which must keep the step's load
            // for the residual formed after the correction.
            SolveIncrement(sysEQ->dU.data(), R.data());
            ApplyCorrection();
            tracer->UpdateNodes(DOFTable());
            tracer->UpdateStateAndForces(i, timeStepLen, FsNew, FdNew);
            FormUnbalancedForce02(sysEQ->R.data());
            TraceUnbalance();
        }
        out << std::flush;
        phase(13);

        // The energies take the whole displacement increment of the step, corrections included,
        // so they are summed before the step is closed (closing clears that increment).
        AddEnergies();
        CloseStep();
        tracer->UpdateElementEnvelopes(t);
        tracer->UpdateNodeEnvelopes(t);
        phase(14);
        RecordStep(i, t);
        PrintProgress(i);
        phase(15);
    }
    RecordFinalEnvelopes(t);
    recorder->Say(Msg::kDynamicSucceeded);
    for (int k = 0; k < kPhases; ++k)
        out << "duration[" << k << "] = " << static_cast<double>(duration[static_cast<std::size_t>(k)]) * 0.001 << '\n';
    out << std::flush;
    // The steps added their stiffness changes to effectiveK alone, so K has to be re-formed before
    // another method uses it.
    ReassembleStiffness();
}

int Newmark02::WorstUnbalance()
{
    const Allowance allowance(kTolerance);
    // Balance against the resisting forces alone settles the matter without gathering the rest. On
    // this exit meetingForce and ownStiffness keep their earlier values.
    if (allowance.Worst(R, FsNew) < 0) return -1;
    // The forces that meet at an equation: the elements' and supports', and the inertia force.
    tracer->GetMeetingForces(meetingForce);
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& a = sysEQ->A;
    for (int e = 0; e < numEquations; ++e) meetingForce[e] += std::fabs(M[e] * a[e]);
    OwnStiffness(effectiveK.data(), solver->KAddressIndex, ownStiffness);
    return allowance.Worst(R, meetingForce, ownStiffness);
}

void Newmark02::StopOutOfBalance(int step, double t)
{
    Where where{Msg::Make(Msg::kStepAtTimeOfAnalysis, step, numSteps, t, position + 1, GetName()), {}};
    where.place.step = step, where.place.steps = numSteps, where.place.hasTime = true, where.place.time = t;
    // Calling WorstUnbalance again also refills the arrays read below. The clamp keeps the index
    // valid, and with no equations -1 skips the reads altogether.
    const int worst = numEquations > 0 ? std::max(WorstUnbalance(), 0) : -1;
    const Msg::Text imbalance =
        worst >= 0 ? Allowance(kTolerance).Text(worst, R[worst], meetingForce[worst], ownStiffness[worst], *solver)
                   : Msg::Text();
    AnalysisMethod::StopOutOfBalance(kNewmark02Fails, where, *solver, worst, imbalance, Msg::Text(), kExecution);
}

void Newmark02::Print() { PrintDefinition(" Newmark02 Method"); }
