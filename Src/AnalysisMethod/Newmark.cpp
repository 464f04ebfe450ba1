#include "AnalysisMethod/Newmark.h"

#include "DOFNumberer/DOFNumberer.h"
#include "LoadPattern/LoadPattern.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "ResponseTracer/DynamicResponseTracer.h"
#include "Solver/GaussSolver.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEQBuilder/SpaceMBuilder.h"
#include "SystemEquation/SystemEquation.h"
#include "Utility/Console.h"
#include "Utility/InertiaForceFlag.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <new>
#include <ostream>

Newmark::Newmark(double dt, int totalSteps, double alpha, double beta, double beta0, SpaceModel* tmpModel,
                 DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder,
                 SpaceKBuilder* tmpKBuilder, GaussSolver* tmpSolver, Recorder* tmpRecorder, int code)
    : AnalysisMethod(tmpModel, tmpSysEQ, totalSteps, code), numberer(tmpDOFNumberer), mBuilder(tmpMBuilder),
      kBuilder(tmpKBuilder), solver(tmpSolver), Alpha(alpha), Beta(beta), Beta0(beta0), timeStepLen(dt),
      numEquations(tmpSysEQ->GetNumEquations())
{
    assert(tmpDOFNumberer != NULL && tmpMBuilder != NULL && tmpKBuilder != NULL && tmpSolver != NULL);
    assert(tmpRecorder != NULL);
    name = "Dynamic Analysis (Newmark)";
    recorder = tmpRecorder;
    const std::size_t n = static_cast<std::size_t>(std::max(numEquations, 0));
    for (std::vector<double>* v : {&R, &FsNew, &FsOld, &FdNew, &FdOld, &inertiaForce}) Allocate(*v, n);
    Allocate(groundDirection, n);
    tracer = std::make_unique<DynamicResponseTracer>(*tmpModel, *tmpSysEQ, Alpha, Beta, Beta0);
}

Newmark::~Newmark() = default;

void Newmark::AddLoadPattern(LoadPattern* pattern, double factor)
{
    patterns.push_back(pattern);
    factors.push_back(factor);
    ++numPatterns;
}

const Matrix& Newmark::DOFTable() const { return numberer->GetDOFIDTable(); }

// ---------------------------------------------------------------------------------------------
// Steps shared with the other time-history methods.

void Newmark::FormGroundDirectionTable(std::vector<int>& table, const Matrix& DOFIDTable, int numNodes,
                                       int numEquations)
{
    const int rows = std::min(numNodes, DOFIDTable.RowSize());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < 6 && j < DOFIDTable.ColSize(); ++j) {
            const int e = static_cast<int>(DOFIDTable(i, j));
            if (e >= 1 && e <= numEquations && e <= static_cast<int>(table.size())) table[e - 1] = j;
        }
}

void Newmark::FormGroundAccelIncrements(std::vector<double>& g, LoadPattern* pattern, double factor, double dt,
                                        int N)
{
    g.assign(static_cast<std::size_t>(std::max(N, 0)), 0.0);
    if (pattern == nullptr) return;
    double t = 0.0;
    for (int k = 0; k < N; ++k) {
        t += dt;
        g[k] = factor * pattern->GetGroundAccel(t);
    }
    for (int k = N - 1; k >= 1; --k) g[k] -= g[k - 1];
}

Newmark::Coefficients Newmark::FormCoefficients(double dt, double alpha)
{
    Coefficients c;
    c.cM = 4.0 / (dt * dt) + 2.0 * alpha / dt;
    c.cC = 2.0 / dt;
    c.c4 = 4.0 / dt;
    c.cV = 4.0 / dt + 2.0 * alpha;
    c.cD = dt * dt / 4.0;
    c.cH = dt / 2.0;
    return c;
}

void Newmark::WarnDoubleDamping(Recorder& recorder, double beta, double beta0)
{
    if (!(std::fabs(beta) > 1e-10 && std::fabs(beta0) > 1e-10)) return;
    recorder.Message("\n Warning: Beta and Beta0 are input at the same time!\n",
                     "          Damping of the system would be taken into account twice!\n");
    Console::Out() << " Press any key to continue" << std::endl;
    Console::WaitKey();
}

void Newmark::PrintKModified(Recorder& recorder, double t, int step, int N)
{
    const float percent = 100.0f * static_cast<float>(step) / static_cast<float>(N);
    char line[96];
    std::snprintf(line, sizeof line, " K is modified at time %-7.3f(%4.1f%c) \n", t, static_cast<double>(percent),
                  '%');
    Console::Out() << line << std::flush;
    recorder.Echo("%s", line);
}

void Newmark::RecordStep(Recorder& recorder, SpaceModel& model, int step, double t)
{
    // An interval of 0 never records (the envelope interval 0 means: once after the last step).
    auto at = [step](int interval) { return interval > 0 && step % interval == 0; };
    if (at(model.nodeOutInterval)) recorder.RecordNodeResponse(model, 3, t);
    if (at(model.elemOutInterval)) recorder.RecordElementResponse(model, 3, t);
    if (at(model.forceGroupOutInterval)) recorder.RecordGroupForce(model, 3, t);
    if (at(model.energyOutInterval)) recorder.RecordEnergy(model, 3, t);
    if (at(model.outFlag)) {
        recorder.RecordNodeEnvelope(model, 3, t);
        recorder.RecordElementEnvelope(model, 3, t);
    }
}

void Newmark::RecordFinalEnvelopes(Recorder& recorder, SpaceModel& model, double t)
{
    if (model.outFlag != 0) return;
    recorder.RecordNodeEnvelope(model, 3, t);
    recorder.RecordElementEnvelope(model, 3, t);
}

void Newmark::PrintProgress(int step, int N)
{
    int p = N / 100;
    if (p == 0) p = 1;
    if (step % p != 0) return;
    char line[64];
    std::snprintf(line, sizeof line, " Completion= %4.1f%c \r", 100.0 * step / N, '%');
    Console::Out() << line << std::flush;
}

void Newmark::PrintDefinition(Recorder& recorder, const char* scheme, double dt, int N, double alpha, double beta,
                              double beta0, const std::vector<LoadPattern*>& ptns, const std::vector<double>& fcts)
{
    std::FILE* f = recorder.echoFile;
    std::fputs("Dynamic Analysis:", f);
    std::fputs(scheme, f);
    std::fprintf(f, "  timeStepLen=%-6.3f", dt);
    std::fprintf(f, " totalSteps=%d\n", N);
    std::fprintf(f, "                       Alpha=%-8.5f", alpha);
    std::fprintf(f, "  Beta=%-8.5f", beta);
    std::fprintf(f, "  Beta0=%-8.5f\n", beta0);
    static const char* const heads[3] = {"                       Load Pattern X-dir:",
                                         "                       Load Pattern Y-dir:",
                                         "                       Load Pattern Z-dir:"};
    for (int d = 0; d < 3; ++d) {
        std::fputs(heads[d], f);
        LoadPattern* pattern = d < static_cast<int>(ptns.size()) ? ptns[d] : nullptr;
        if (pattern != nullptr) {
            std::fprintf(f, " { %-s", pattern->GetName().c_str());
            std::fprintf(f, " %-6.3f}\n", d < static_cast<int>(fcts.size()) ? fcts[d] : 0.0);
        } else {
            std::fputs(d < 2 ? " { None }\n" : " { None }", f);
        }
    }
    std::fputs("\n", f);
}

void Newmark::AddSupportStiffness(std::vector<double>& K, const SystemEquation& s, const std::int64_t* address)
{
    const int n = s.numEq;
    for (const SystemEquation::Term& term : s.supportK) {
        if (term.row < 0 || term.column < term.row || term.column >= n) continue;
        const long pos = static_cast<long>(address[term.column]) + term.row;
        if (pos >= 0 && pos < static_cast<long>(K.size())) K[pos] += term.value;
    }
}

void Newmark::EnsureMass(SystemEquation& s, SpaceMBuilder& builder, SpaceModel& m, const Matrix& DOFIDTable)
{
    if (!s.M.empty()) return;
    s.AllocateMass();
    builder.BuildMass(s.M, m.nodes, m.numNodes, DOFIDTable);
}

// ---------------------------------------------------------------------------------------------
// Newmark's own steps.

void Newmark::FormGroundTables()
{
    FormGroundDirectionTable(groundDirection, DOFTable(), model->numNodes, numEquations);
    for (int d = 0; d < 3; ++d)
        FormGroundAccelIncrements(groundIncrements[d], d < numPatterns ? patterns[d] : nullptr,
                                  d < numPatterns ? factors[d] : 0.0, timeStepLen, numSteps);
    const Coefficients c = FormCoefficients(timeStepLen, Alpha);
    cM = c.cM, cC = c.cC, c4 = c.c4, cV = c.cV, cD = c.cD, cH = c.cH;
}

void Newmark::AllocateEffectiveStiffness()
{
    Allocate(effectiveK, sysEQ->K.size());
    std::copy(sysEQ->K.begin(), sysEQ->K.end(), effectiveK.begin());
    Allocate(factorizedK, sysEQ->K.size());
}

void Newmark::FactorizeEffectiveStiffness()
{
    std::copy(effectiveK.begin(), effectiveK.end(), factorizedK.begin());
    solver->Factorize(factorizedK);
    ++factorizations;
}

void Newmark::FormEffectiveLoad(int step, bool withInertia)
{
    std::vector<double>& P = sysEQ->R;
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& v = sysEQ->V;
    const std::vector<double>& a = sysEQ->A;
    const bool inertia = withInertia && InertiaForceFlag == 1;
    if (inertia) tracer->GetInertiaResistingForce(inertiaForce);
    const double g[3] = {groundIncrements[0][step - 1], groundIncrements[1][step - 1], groundIncrements[2][step - 1]};
    for (int e = 0; e < numEquations; ++e) {
        double p = R[e];
        const int d = groundDirection[e];
        if (d >= 0 && d <= 2) p -= g[d] * M[e];
        p += (cV * v[e] + 2.0 * a[e]) * M[e];
        p += 2.0 * FdNew[e];
        if (inertia) p += inertiaForce[e];
        P[e] = p;
    }
}

void Newmark::SolveIncrement(double* solution, const double* rhs)
{
    const std::size_t n = static_cast<std::size_t>(numEquations);
    if (solution != rhs) std::copy(rhs, rhs + n, solution);
    solver->Substitute(factorizedK, std::span<double>(solution, n));
}

void Newmark::UpdateResponse(int step)
{
    SpaceModel& m = *model;
    m.kineticEnergy = 0.0;
    double agOld[3], agNew[3], dUg[3];
    for (int d = 0; d < 3; ++d) {
        agOld[d] = m.groundAcc[d];
        agNew[d] = agOld[d] + groundIncrements[d][step - 1];
        m.groundAcc[d] = agNew[d];
        dUg[d] = (agOld[d] + agNew[d]) * cD + m.groundVel[d] * timeStepLen;
        m.groundVel[d] += (agOld[d] + agNew[d]) * cH;
    }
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
            input += 0.5 * M[e] * (agNew[d] + a[e] + agOld[d] + aOld) * dUg[d];
            absolute += m.groundVel[d];
        }
        kinetic += 0.5 * M[e] * absolute * absolute;
        damping += 0.5 * Alpha * M[e] * (vOld + v[e]) * du[e];
    }
    m.inputEnergy += input;
    m.kineticEnergy += kinetic;
    m.dampingEnergy += damping;
}

void Newmark::ComputeUnbalancedForce(double* P, int /*step*/)
{
    assert(P != NULL && "loadVector != NULL");
    // The stiffness resisting force holds the springs' and the penalties' forces as well, so
    // that its change answers the whole K du of the step.
    tracer->GetStiffResistingForce(FsNew);
    tracer->GetDampResistingForce(FdNew);
    const std::vector<double>& M = sysEQ->M;
    const std::vector<double>& du = sysEQ->dU;
    for (int e = 0; e < numEquations; ++e) {
        R[e] = P[e] - (FsNew[e] - FsOld[e]) - (FdNew[e] + FdOld[e]) - cM * M[e] * du[e];
        FsOld[e] = FsNew[e];
        FdOld[e] = FdNew[e];
    }
}

void Newmark::ReassembleStiffness(bool geometric)
{
    sysEQ->AllocateStiffness();
    kBuilder->BuildTangentK(sysEQ->K, model->elements, model->numElements);
    // The springs and penalties are no element's: without them the next method would lose them.
    AddSupportStiffness(sysEQ->K, *sysEQ, solver->KAddressIndex);
    if (geometric) kBuilder->AddGeometricK(sysEQ->K, model->elements, model->numElements);
}

void Newmark::Analyze(int /*position*/)
{
    recorder->Message("\n Starting Dynamic Analysis...");
    EnsureMass(*sysEQ, *mBuilder, *model, DOFTable());
    if (static_cast<int>(sysEQ->V.size()) != numEquations) sysEQ->AllocateDynamicVectors();

    tracer->CommitState();
    tracer->GetStiffResistingForce(FsOld);
    tracer->GetDampResistingForce(FdOld);
    kBuilder->AddKChange(sysEQ->K, model->elements, model->numElements, sysEQ->KModified);

    FormGroundTables();
    WarnDoubleDamping(*recorder, Beta, Beta0);

    factorizations = 0;
    AllocateEffectiveStiffness();
    kBuilder->BuildEffectiveK(effectiveK, sysEQ->M, cM, cC, Beta, Beta0, model->elements, model->numElements,
                              numEquations);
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
        tracer->UpdateState(i, timeStepLen);
        ComputeUnbalancedForce(sysEQ->R.data(), i);

        if (geoNLCode == 2) {
            kBuilder->AddGeometricK(sysEQ->K, model->elements, model->numElements);
            kBuilder->AddGeometricK(effectiveK, model->elements, model->numElements);
            refactorize = true;
        }
        if (sysEQ->KModified) {
            PrintKModified(*recorder, t, i, N);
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

        tracer->UpdateElementEnvelopes(t);
        tracer->UpdateNodeEnvelopes(t);
        RecordStep(*recorder, *model, i, t);
        PrintProgress(i, N);
    }
    RecordFinalEnvelopes(*recorder, *model, t);
    recorder->Message(" Dynamic Analysis has succeeded!");
    ReassembleStiffness(geoNLCode == 1);
}

void Newmark::Print()
{
    PrintDefinition(*recorder, " Newmark Method", timeStepLen, numSteps, Alpha, Beta, Beta0, patterns, factors);
}
