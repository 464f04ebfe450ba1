/*
 * Solves the eigenproblem of the current stiffness and lumped masses, turns the eigenvalues into
 * periods and derives two Rayleigh coefficients from a chosen pair of modes. Analyze sizes the
 * subspace, runs the solver, checks the pair and hands everything to the recorder. The periods and
 * coefficients stay in the object for the getters until the next run replaces them.
 */
#include "AnalysisMethod/ModeShape.h"

#include "DOFNumberer/DOFNumberer.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Solver/SubSpaceMethod.h"
#include "SystemEQBuilder/SpaceMBuilder.h"
#include "SystemEquation/SystemEquation.h"

#include <algorithm>
#include <cassert>
#include <cmath>

ModeShape::ModeShape(int required, int m1, int m2, double c1, double c2, SpaceModel* tmpModel,
                     DOFNumberer* tmpDOFNumberer, SystemEquation* tmpSysEQ, SpaceMBuilder* tmpMBuilder,
                     SpaceKBuilder* tmpKBuilder, SubSpaceMethod* tmpSolver, Recorder* tmpRecorder)
    : AnalysisMethod(tmpModel, tmpSysEQ, 0, 0), requiredModes(required), mode1(m1), mode2(m2), ratio1(c1), ratio2(c2),
      numberer(tmpDOFNumberer), mBuilder(tmpMBuilder), kBuilder(tmpKBuilder), eigenSolver(tmpSolver)
{
    assert(tmpDOFNumberer != NULL && tmpMBuilder != NULL && tmpKBuilder != NULL && tmpSolver != NULL);
    assert(tmpRecorder != NULL);
    name = "ModeShape Analysis";
    recorder = tmpRecorder;
}

ModeShape::~ModeShape() = default;

void ModeShape::AddLoadPattern(LoadPattern* /*pattern*/, double /*factor*/) {}

int ModeShape::SubspaceSize(int required, int numEquations)
{
    // In 64 bits: a count near the largest an input line holds must not overflow.
    const long long r = required;
    // For 3 required modes this gives min(6, 8) = 6, for 10 it gives min(20, 15) = 15, and a
    // system of 4 equations caps both at 4. A negative request becomes 0.
    return static_cast<int>(std::max(0LL, std::min({2 * r, r + 5, static_cast<long long>(numEquations)})));
}

// Solves c = a T / (4 pi) + b pi / T for the two periods. With T1 = 1, T2 = 0.5 and both ratios
// 0.05, D = 0.75, a is about 0.419 and b about 0.0053.
void ModeShape::RayleighCoefficients(double T1, double T2, double c1, double c2, double& a, double& b)
{
    const double pi = 4.0 * std::atan(1.0);
    const double D = T1 * T1 - T2 * T2;
    a = 4.0 * pi * (T1 * c1 - T2 * c2) / D;
    b = T1 * T2 * (T1 * c2 - T2 * c1) / (pi * D);
}

void ModeShape::Analyze(int /*position*/)
{
    recorder->Say(Msg::kStartingModeShape);

    const Matrix& table = numberer->GetDOFIDTable();
    // Masses already assembled in the system are reused; only an empty vector is allocated and
    // filled.
    if (sysEQ->M.empty()) {
        sysEQ->AllocateMass();
        mBuilder->BuildMass(sysEQ->M, model->nodes, model->numNodes, table);
    }

    const int n = sysEQ->GetNumEquations();
    const int q = SubspaceSize(requiredModes, n);
    // Only m modes are reported, though the arrays hold q vectors; the extra ones belong to the
    // subspace.
    const int m = std::min(requiredModes, n);
    std::vector<double> shapes(static_cast<std::size_t>(q) * static_cast<std::size_t>(n), 0.0);
    std::vector<double> eigenvalues(static_cast<std::size_t>(q), 0.0);
    eigenSolver->Solve(shapes, eigenvalues, sysEQ->K, sysEQ->M, requiredModes);

    const double pi = 4.0 * std::atan(1.0);
    periods.assign(static_cast<std::size_t>(std::max(m, 0)), 0.0);
    // An eigenvalue is the squared circular frequency, so 39.48 gives a frequency of 6.283 and a
    // period of 1.
    for (int i = 0; i < m; ++i) periods[i] = 2.0 * pi / std::sqrt(eigenvalues[i]);

    // Zeroed first, so a rejected pair reports zeros rather than the coefficients of an earlier
    // run.
    alpha = beta = 0.0;
    // Must precede the lookup below, since mode numbers index periods from 1 to m.
    if (mode1 > m || mode2 > m || mode1 < 1 || mode2 < 1) {
        recorder->Say(Msg::kModeBeyondModes);
    } else if (mode1 == mode2) {
        recorder->Say(Msg::kModesIdentical);
    } else {
        RayleighCoefficients(periods[mode1 - 1], periods[mode2 - 1], ratio1, ratio2, alpha, beta);
    }

    recorder->RecordModeShapes(shapes.data(), periods.data(), m, n, mode1, mode2, ratio1, ratio2, alpha, beta, *model,
                               table);
    recorder->Say(Msg::kModeShapeSucceeded);
}

void ModeShape::Print()
{
    recorder->Echo("ModeShape Analysis:");
    recorder->Echo(" RequiredModes=%d", requiredModes);
    recorder->Echo("  ID_M1=%d", mode1);
    recorder->Echo(" C1=%-6.3f", ratio1);
    recorder->Echo("  ID_M2=%d", mode2);
    recorder->Echo(" C2=%-6.3f", ratio2);
    recorder->Echo("\n");
}
