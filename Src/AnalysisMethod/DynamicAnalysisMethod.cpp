/*
 * Provides the building blocks of step-by-step time integration under ground motion, with constant
 * average acceleration within a step. The vectors, ground tables and coefficients are prepared
 * first, then the effective stiffness is formed and factorized; a step forms its load, solves for
 * the displacement increment, and advances ground, velocities and accelerations from it. The
 * unbalanced force is kept in the member R and enters the load of the next step, while sysEQ->R
 * holds the load vector itself. Derived methods decide the order of these calls, and the state
 * lives in the shared model and equation system.
 */
#include "AnalysisMethod/DynamicAnalysisMethod.h"

#include "DOFNumberer/DOFNumberer.h"
#include "Element/Element.h"
#include "LoadPattern/LoadPattern.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEQBuilder/SpaceMBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Console.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <span>

DynamicAnalysisMethod::DynamicAnalysisMethod(double dt, int totalSteps, double alpha, double beta, double beta0,
                                             SpaceModel* tmpModel, DOFNumberer* tmpDOFNumberer,
                                             SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder,
                                             SpaceKBuilder* tmpKBuilder, GaussSolver* tmpSolver, Recorder* tmpRecorder,
                                             int code)
    : AnalysisMethod(tmpModel, tmpSysEQ, totalSteps, code), numberer(tmpDOFNumberer), mBuilder(tmpMBuilder),
      kBuilder(tmpKBuilder), solver(tmpSolver), Alpha(alpha), Beta(beta), Beta0(beta0), timeStepLen(dt),
      numEquations(tmpSysEQ->GetNumEquations())
{
    assert(tmpDOFNumberer != NULL && tmpMBuilder != NULL && tmpKBuilder != NULL && tmpSolver != NULL);
    assert(tmpRecorder != NULL);
    recorder = tmpRecorder;
    // A negative count converted to std::size_t would become a huge length, so it is raised to 0
    // first.
    const std::size_t n = static_cast<std::size_t>(std::max(numEquations, 0));
    for (std::vector<double>* v : {&R, &FsNew, &FsOld, &FdNew, &FdOld}) Allocate(*v, n);
    Allocate(groundDirection, n);
    tracer = std::make_unique<DynamicResponseTracer>(*tmpModel, *tmpSysEQ, Alpha, Beta, Beta0);
}

DynamicAnalysisMethod::~DynamicAnalysisMethod() = default;

void DynamicAnalysisMethod::AddLoadPattern(LoadPattern* pattern, double factor)
{
    // The position in the list is the direction: the first pattern acts along X, the second along
    // Y, the third along Z. Changing the order of the calls therefore changes the direction of the
    // motion.
    patterns.push_back(pattern);
    factors.push_back(factor);
    ++numPatterns;
}

const Matrix& DynamicAnalysisMethod::DOFTable() const { return numberer->GetDOFIDTable(); }

// ---------------------------------------------------------------------------------------------
// Tables and coefficients.

void DynamicAnalysisMethod::FormGroundDirectionTable(std::vector<int>& table, const Matrix& DOFIDTable, int numNodes,
                                                     int numEquations)
{
    const int rows = std::min(numNodes, DOFIDTable.RowSize());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < 6 && j < DOFIDTable.ColSize(); ++j) {
            const int e = static_cast<int>(DOFIDTable(i, j));
            // Numbers in the DOF table are 1-based, and values outside 1..numEquations have no
            // entry. The stored j is the DOF, of which 0 to 2 are translations that ground motion
            // loads. When several DOFs share an equation, the last one visited determines the
            // entry.
            if (e >= 1 && e <= numEquations && e <= static_cast<int>(table.size())) table[e - 1] = j;
        }
}

void DynamicAnalysisMethod::FormGroundAccelIncrements(std::vector<double>& g, LoadPattern* pattern, double factor,
                                                      double dt, int N)
{
    g.assign(static_cast<std::size_t>(std::max(N, 0)), 0.0);
    if (pattern == nullptr) return;
    double t = 0.0;
    for (int k = 0; k < N; ++k) {
        // Time is advanced before sampling, so g[0] belongs to the end of the first step, not to
        // time zero.
        t += dt;
        g[k] = factor * pattern->GetGroundAccel(t);
    }
    // Runs backwards so that g[k - 1] is still a full acceleration when it is subtracted.
    // Accelerations 1, 3, 2 become 1, 2, -1; going forwards, the last entry would come out as 2 -
    // 2 = 0. Entry 0 stays whole, as a change from zero.
    for (int k = N - 1; k >= 1; --k) g[k] -= g[k - 1];
}

DynamicAnalysisMethod::Coefficients DynamicAnalysisMethod::FormCoefficients(double dt, double alpha)
{
    Coefficients c;
    // For dt = 0.01 and alpha = 0.5: cM = 40000 + 100 = 40100, cC = 200, c4 = 400, cV = 400 + 1 =
    // 401, cD = 0.000025 and cH = 0.005. The alpha parts of cM and cV carry the mass-proportional
    // damping, so it needs no separate matrix.
    c.cM = 4.0 / (dt * dt) + 2.0 * alpha / dt;
    c.cC = 2.0 / dt;
    c.c4 = 4.0 / dt;
    c.cV = 4.0 / dt + 2.0 * alpha;
    c.cD = dt * dt / 4.0;
    c.cH = dt / 2.0;
    return c;
}

void DynamicAnalysisMethod::AddSupportStiffness(std::vector<double>& K, const SystemEquation& s,
                                                const std::int64_t* address)
{
    const int n = s.numEq;
    for (const SystemEquation::Term& term : s.supportK) {
        // Terms are 0-based and taken from the upper triangle only, which is the half the skyline
        // columns store.
        if (term.row < 0 || term.column < term.row || term.column >= n) continue;
        const long pos = static_cast<long>(address[term.column]) + term.row;
        if (pos >= 0 && pos < static_cast<long>(K.size())) K[pos] += term.value;
    }
}

void DynamicAnalysisMethod::AddElementProduct(std::vector<double>& y, const Matrix& X, const std::vector<int>& LM,
                                              const std::vector<double>& x, double factor)
{
    // Adds factor * X * x for one element. LM holds 1-based equation numbers, and entries outside
    // 1..numEq drop out as both row and column: with LM = {0, 3} only X(1,1) * x[2] reaches y[2].
    const int n = std::min({static_cast<int>(LM.size()), X.RowSize(), X.ColSize()});
    const int columns = X.ColSize();
    const double* data = X.Data();
    const int numEq = static_cast<int>(y.size());
    for (int j = 0; j < n; ++j) {
        const int qj = LM[j];
        if (qj < 1 || qj > numEq) continue;
        double sum = 0.0;
        // The matrix data is read row by row, so row j begins j * columns entries in.
        const double* row = data + static_cast<std::size_t>(j) * columns;
        for (int k = 0; k < n; ++k) {
            const int qk = LM[k];
            if (qk >= 1 && qk <= numEq) sum += row[k] * x[qk - 1];
        }
        y[qj - 1] += factor * sum;
    }
}

void DynamicAnalysisMethod::PrepareDynamicVectors()
{
    TakeGeometricForces();
    // The mass is built once per equation system; a method that finds it already there reuses it
    // instead of assembling it again.
    if (sysEQ->M.empty()) {
        sysEQ->AllocateMass();
        mBuilder->BuildMass(sysEQ->M, model->nodes, model->numNodes, DOFTable());
    }
    // Vectors that already have the right size are left alone, so a method continues from the
    // velocities and accelerations of the previous one.
    if (static_cast<int>(sysEQ->V.size()) != numEquations) sysEQ->AllocateDynamicVectors();
}

void DynamicAnalysisMethod::FormGroundTables()
{
    FormGroundDirectionTable(groundDirection, DOFTable(), model->numNodes, numEquations);
    // A direction without a pattern gets a table of zeros, so FormBaseLoad and AdvanceGround can
    // index all three without testing.
    for (int d = 0; d < 3; ++d)
        FormGroundAccelIncrements(groundIncrements[d], d < numPatterns ? patterns[d] : nullptr,
                                  d < numPatterns ? factors[d] : 0.0, timeStepLen, numSteps);
    const Coefficients c = FormCoefficients(timeStepLen, Alpha);
    cM = c.cM, cC = c.cC, c4 = c.c4, cV = c.cV, cD = c.cD, cH = c.cH;
}

void DynamicAnalysisMethod::WarnDoubleDamping()
{
    // A coefficient of magnitude 1e-10 or less counts as absent; the message is given when both
    // are present.
    if (!(std::fabs(Beta) > 1e-10 && std::fabs(Beta0) > 1e-10)) return;
    recorder->Say(Msg::kDampingTwice);
}

// ---------------------------------------------------------------------------------------------
// Effective stiffness.

void DynamicAnalysisMethod::AllocateEffectiveStiffness()
{
    Allocate(effectiveK, sysEQ->K.size());
    std::copy(sysEQ->K.begin(), sysEQ->K.end(), effectiveK.begin());
    Allocate(factorizedK, sysEQ->K.size());
    // The new matrix has nothing in common with an earlier factor, so the next factorization must
    // start from column 0.
    factorizationKept = false;
}

void DynamicAnalysisMethod::FormEffectiveStiffness()
{
    // Comes first because it sizes effectiveK and fills it with the current K, to which the mass
    // and damping parts belong.
    AllocateEffectiveStiffness();
    kBuilder->BuildEffectiveK(effectiveK, sysEQ->M, cM, cC, Beta, Beta0, model->elements, model->numElements,
                              numEquations);
}

void DynamicAnalysisMethod::AddTotalGeometricStiffness(std::vector<double>& K)
{
    for (int e = 0; e < model->numElements && e < static_cast<int>(model->elements.size()); ++e) {
        Element* element = model->elements[e];
        if (element->GetGeoK() != 1) continue;
        kBuilder->AssembleElementMatrix(K, element->GetTotalGeometricStiffness(), element->GetLocationArray(), 1.0,
                                        element->GetTag());
        // K now holds every increment, so the ones the element had still to hand over are
        // taken as handed over (the matrix returned is not needed).
        element->GetGeometricStiffness();
    }
}

void DynamicAnalysisMethod::FactorizeEffectiveStiffness()
{
    // Column c of the factor depends only on the columns up to c: the ones before the lowest
    // column changed since the last factorization keep their factors.
    const int first = factorizationKept ? kBuilder->FirstChangeOf(effectiveK) : 0;
    factorizationKept = false;  // not valid until the factorization has succeeded
    // The factor goes into its own array, so effectiveK stays unfactorized and can be changed and
    // factorized again.
    solver->Refactorize(factorizedK, effectiveK, first);
    // Restarts the change tracking only after a successful factorization, so that the next
    // FirstChangeOf is measured against the factor now held.
    kBuilder->TrackChanges(effectiveK);
    factorizationKept = true;
    ++factorizations;
}

void DynamicAnalysisMethod::SolveIncrement(double* solution, const double* rhs)
{
    const std::size_t n = static_cast<std::size_t>(numEquations);
    // Substitution works in place, so the right-hand side is copied unless the caller passes the
    // same array for both. The factor must be current before this call.
    if (solution != rhs) std::copy(rhs, rhs + n, solution);
    solver->Substitute(factorizedK, std::span<double>(solution, n));
}

// ---------------------------------------------------------------------------------------------
// The step.

void DynamicAnalysisMethod::FormBaseLoad(int step)
{
    std::vector<double>& P = sysEQ->R;
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& v = sysEQ->V;
    const std::vector<double>& a = sysEQ->A;
    // Steps count from 1, the tables from 0.
    const double g[3] = {groundIncrements[0][step - 1], groundIncrements[1][step - 1], groundIncrements[2][step - 1]};
    for (int e = 0; e < numEquations; ++e) {
        // Starting from the leftover unbalanced force corrects the imbalance of the previous step
        // in this one instead of letting it accumulate.
        double p = R[e];
        const int d = groundDirection[e];
        // Ground motion acts as an inertia force against its direction; rotational equations (3 to
        // 5) receive none.
        if (d >= 0 && d <= 2) p -= g[d] * M[e];
        // These are the inertia and mass-damping parts that depend on the state at the start of
        // the step, moved to the load side. With dt = 0.01, alpha = 0, v = 0.1, a = 2 and M = 5
        // they add (400 * 0.1 + 4) * 5 = 220.
        p += (cV * v[e] + 2.0 * a[e]) * M[e];
        P[e] = p;
    }
}

void DynamicAnalysisMethod::AdvanceGround(int step, bool withDisplacement)
{
    SpaceModel& m = *model;
    for (int d = 0; d < 3; ++d) {
        // The starting values are kept because the displacement increment below and the input
        // energy in AdvanceResponse need both ends of the step.
        agBefore[d] = m.groundAcc[d];
        vgBefore[d] = m.groundVel[d];
        m.groundAcc[d] += groundIncrements[d][step - 1];
        // Integrates the average of both accelerations. With dt = 0.01, acceleration going from 0
        // to 2 and a starting velocity of 0.1, dUg = 2 * 0.000025 + 0.001 = 0.00105, and the
        // velocity grows by 2 * 0.005 = 0.01.
        dUg[d] = (agBefore[d] + m.groundAcc[d]) * cD + vgBefore[d] * timeStepLen;
        if (withDisplacement) m.groundDisp[d] += dUg[d];
        m.groundVel[d] += (agBefore[d] + m.groundAcc[d]) * cH;
    }
}

void DynamicAnalysisMethod::AdvanceKinematics()
{
    const std::vector<double>& du = sysEQ->dU;
    std::vector<double>& v = sysEQ->V;
    std::vector<double>& dv = sysEQ->dV;
    std::vector<double>& a = sysEQ->A;
    std::vector<double>& da = sysEQ->dA;
    for (int e = 0; e < numEquations; ++e) {
        // Both increments use v and a from the start of the step, so the updates must come after
        // them. With dt = 0.01, du = 0.002, v = 0.1 and a = 2: dv = 0.4 - 0.2 = 0.2 and da = 80 -
        // 40 - 4 = 36, which agrees with the mean acceleration of 20 over the step.
        dv[e] = cC * du[e] - 2.0 * v[e];
        da[e] = du[e] / cD - c4 * v[e] - 2.0 * a[e];
        v[e] += dv[e];
        a[e] += da[e];
    }
}

void DynamicAnalysisMethod::AdvanceResponse(int step)
{
    SpaceModel& m = *model;
    // Kinetic energy is a momentary value and starts anew each step, whereas input and damping
    // energy accumulate. Calling this twice for a step would advance the ground twice and count
    // those energies twice.
    m.kineticEnergy = 0.0;
    // Must come before the loop, which reads the new ground acceleration and velocity as well as
    // agBefore and dUg. The ground displacement of the model is not moved here.
    AdvanceGround(step, false);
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
        v[e] = vOld + dv[e];
        a[e] = aOld + da[e];
        const int d = groundDirection[e];
        double absolute = v[e];
        if (d >= 0 && d <= 2) {
            // Work of the mean absolute inertia force, ground plus relative acceleration at both
            // ends of the step, over the ground displacement increment.
            input += 0.5 * M[e] * (m.groundAcc[d] + a[e] + agBefore[d] + aOld) * dUg[d];
            absolute += m.groundVel[d];
        }
        // Uses the velocity relative to a fixed frame, so for translations the ground velocity is
        // included.
        kinetic += 0.5 * M[e] * absolute * absolute;
        // Covers the mass-proportional damping alone, as the mean velocity of the step times the
        // displacement increment.
        damping += 0.5 * Alpha * M[e] * (vOld + v[e]) * du[e];
    }
    m.inputEnergy += input;
    m.kineticEnergy += kinetic;
    m.dampingEnergy += damping;
}

void DynamicAnalysisMethod::FormUnbalancedForce(const double* P)
{
    assert(P != NULL && "loadVector != NULL");
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& du = sysEQ->dU;
    for (int e = 0; e < numEquations; ++e) {
        // The resisting forces enter as a change, the damping forces as the sum of new and old.
        // The cM term holds inertia and mass damping together. P[e] is read before R[e] is
        // written, so P may be R itself.
        R[e] = P[e] - (FsNew[e] - FsOld[e]) - (FdNew[e] + FdOld[e]) - cM * M[e] * du[e];
        // The new forces become the old ones at once, so a second call measures the change from
        // this one; FsNew and FdNew must be formed again before it.
        FsOld[e] = FsNew[e];
        FdOld[e] = FdNew[e];
    }
}

// ---------------------------------------------------------------------------------------------
// Messages and output.

void DynamicAnalysisMethod::PrintKModified(double t, int step) const
{
    const float percent = 100.0f * static_cast<float>(step) / static_cast<float>(numSteps);
    char line[96];
    std::snprintf(line, sizeof line, " K is modified at time %-7.3f(%4.1f%c) \n", t, static_cast<double>(percent), '%');
    Console::Out() << line << std::flush;
    // The text contains a percent sign, so it is passed as an argument and not as the format.
    recorder->Echo("%s", line);
}

void DynamicAnalysisMethod::FinishStep(int step, double t)
{
    // Envelopes are updated before RecordStep, so an envelope written at this step includes the
    // step itself.
    tracer->UpdateElementEnvelopes(t);
    tracer->UpdateNodeEnvelopes(t);
    RecordStep(step, t);
    PrintProgress(step);
}

void DynamicAnalysisMethod::RecordStep(int step, double t)
{
    SpaceModel& m = *model;
    // An interval of 0 never records (the envelope interval 0 means: once after the last step).
    auto at = [step](int interval) { return interval > 0 && step % interval == 0; };
    if (at(m.nodeOutInterval)) recorder->RecordNodeResponse(m, 3, t);
    if (at(m.elemOutInterval)) recorder->RecordElementResponse(m, 3, t);
    if (at(m.forceGroupOutInterval)) recorder->RecordGroupForce(m, 3, t);
    if (at(m.energyOutInterval)) recorder->RecordEnergy(m, 3, t);
    if (at(m.outFlag)) {
        recorder->RecordNodeEnvelope(m, 3, t);
        recorder->RecordElementEnvelope(m, 3, t);
    }
}

void DynamicAnalysisMethod::PrintProgress(int step) const
{
    const int N = numSteps;
    int p = N / 100;
    // Keeps the modulus below from dividing by zero for fewer than 100 steps. With 250 steps p is
    // 2, so progress is shown at every second step.
    if (p == 0) p = 1;
    if (step % p != 0) return;
    char line[64];
    std::snprintf(line, sizeof line, " Completion= %4.1f%c \r", 100.0 * step / N, '%');
    Console::Out() << line << std::flush;
}

void DynamicAnalysisMethod::RecordFinalEnvelopes(double t)
{
    // Complements RecordStep: a positive outFlag has already written envelopes at its interval,
    // and 0 leaves them to this single call after the last step.
    if (model->outFlag != 0) return;
    recorder->RecordNodeEnvelope(*model, 3, t);
    recorder->RecordElementEnvelope(*model, 3, t);
}

void DynamicAnalysisMethod::PrintDefinition(const char* scheme) const
{
    std::FILE* f = recorder->echoFile;
    std::fputs("Dynamic Analysis:", f);
    std::fputs(scheme, f);
    std::fprintf(f, "  timeStepLen=%-6.3f", timeStepLen);
    std::fprintf(f, " totalSteps=%d\n", numSteps);
    std::fprintf(f, "                       Alpha=%-8.5f", Alpha);
    std::fprintf(f, "  Beta=%-8.5f", Beta);
    std::fprintf(f, "  Beta0=%-8.5f\n", Beta0);
    PrintPatternLines();
}

void DynamicAnalysisMethod::PrintPatternLines() const
{
    std::FILE* f = recorder->echoFile;
    static const char* const heads[3] = {
        "                       Load Pattern X-dir:", "                       Load Pattern Y-dir:",
        "                       Load Pattern Z-dir:"};
    for (int d = 0; d < 3; ++d) {
        std::fputs(heads[d], f);
        LoadPattern* pattern = d < numPatterns ? patterns[d] : nullptr;
        if (pattern != nullptr) {
            std::fprintf(f, " { %-s", pattern->GetName().c_str());
            std::fprintf(f, " %-6.3f}\n", factors[d]);
        } else {
            // The Z line leaves out its newline when it has no pattern, because the final fputs
            // ends it; with a Z pattern that same newline gives a blank line.
            std::fputs(d < 2 ? " { None }\n" : " { None }", f);
        }
    }
    std::fputs("\n", f);
}
