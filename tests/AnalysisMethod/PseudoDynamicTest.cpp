// Host-driven and simulated pseudo-dynamic tests on an SDOF (node 2, UX, mass m) whose specimen
// is played by an in-process laboratory. Checked against the SDOF recurrence of the scheme
// written out here (the effective stiffness keeps the specimen's initial stiffness estimate; the
// measured force enters the unbalance, which is carried to the next step), against the engine's
// own Newmark run where both schemes coincide, and against the exchange protocol.

#include "AnalysisMethod/DynamicResults.h"
#include "AnalysisMethod/OSigCategory.h"
#include "AnalysisMethod/PseudoDynamicNewmark.h"
#include "Format/StepFileReader.h"
#include "support/LabHost.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace dynamic_results;

namespace {

constexpr double kMass = 300.0;
constexpr double kK = 1.0e5;  // the specimen's stiffness
constexpr double kDt = 0.005;
constexpr int kSteps = 120;
constexpr double kFactor = 2.0;

double Harmonic(double t) { return std::sin(9.0 * t) + 0.5 * std::sin(23.0 * t); }

std::string GroundRecord()
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; i <= kSteps + 2; ++i) samples.push_back({i * kDt, Harmonic(i * kDt)});
    return Record(samples);
}

std::string AnalysisLine(const char* scheme, double alpha)
{
    char line[200];
    std::snprintf(line, sizeof line, "Analysis Dynamic %s EQ %g None 0 None 0 %g %d %g 0", scheme, kFactor, kDt,
                  kSteps, alpha);
    return line;
}

// Node 1 fixed, node 2 free in UX with the mass; the stiffness between them is given by the
// caller's element lines (material "S" is elastic with E = kK: a bar of area a has EA/L = a kK).
std::vector<std::string> SDOF(const std::vector<std::string>& stiffness)
{
    std::vector<std::string> lines = {"Node 1 0 0 0",
                                      "Node 2 1 0 0",
                                      "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1",
                                      "Mass 2 300",
                                      "Material Elastic S 1.0e5",
                                      "LoadPattern GroundAccel EQ eq.txt 1 1"};
    lines.insert(lines.end(), stiffness.begin(), stiffness.end());
    return lines;
}

// UX of one node at every output step of a run of the model at modelPath.
std::vector<double> History(const std::string& modelPath, int numNodes, int node)
{
    Format::StepFileReader reader = Format::StepFileReader::Nodes(modelPath, numNodes);
    std::vector<double> u;
    std::vector<double> record;
    for (std::int64_t s = 0; s < reader.Steps(); ++s) {
        const Format::ReadStatus status = reader.Read(s, node, record);
        if (!status) ADD_FAILURE() << status.Message();
        u.push_back(record[Format::NodeRecord::Response(0, 0)]);
    }
    return u;
}

double Peak(const std::vector<double>& u)
{
    double peak = 0.0;
    for (double x : u) peak = std::max(peak, std::fabs(x));
    return peak;
}

// The scheme on one equation: effective stiffness k0 + cM m; the resisting force at u is
// elementForce(u) (what the model's own elements give) plus the laboratory's force, which crosses
// the interface in single precision both ways.
std::vector<double> Recurrence(double k0, const std::function<double(double)>& elementForce,
                               const LabHost::Specimen& laboratory, double alpha)
{
    const double cM = 4.0 / (kDt * kDt) + 2.0 * alpha / kDt, cC = 2.0 / kDt, c4 = 4.0 / kDt;
    const double cV = 4.0 / kDt + 2.0 * alpha, cD = kDt * kDt / 4.0;
    auto force = [&](double u) {
        const float measured = static_cast<float>(laboratory(static_cast<float>(u)));
        return elementForce(u) + static_cast<double>(measured);
    };
    double u = 0, v = 0, a = 0, R = 0, agBefore = 0;
    double FsOld = force(0.0);
    std::vector<double> history;
    double t = 0.0;
    for (int i = 1; i <= kSteps; ++i) {
        t += kDt;
        const double ag = kFactor * Harmonic(t);
        const double P = R - (ag - agBefore) * kMass + (cV * v + 2.0 * a) * kMass;
        agBefore = ag;
        const double du = P / (k0 + cM * kMass);
        const double dv = cC * du - 2.0 * v, da = du / cD - c4 * v - 2.0 * a;
        v += dv, a += da, u += du;
        const double FsNew = force(u);
        R = P - (FsNew - FsOld) - cM * kMass * du;
        FsOld = FsNew;
        history.push_back(u);
    }
    return history;
}

void ExpectSame(const std::vector<double>& got, const std::vector<double>& want, double tolerance, int from = 0,
                int to = kSteps)
{
    ASSERT_EQ(got.size(), want.size());
    for (int s = from; s < to && s < static_cast<int>(got.size()); ++s)
        EXPECT_NEAR(got[s], want[s], tolerance) << "step " << s + 1;
}

struct HostedOutcome {
    int status = -1;
    std::vector<double> u;
    std::string out, err;
};

// The SDOF with the given stiffness lines, run as a host-driven test with the laboratory.
HostedOutcome RunHosted(const std::vector<std::string>& stiffness, const LabHost::Specimen& laboratory, double alpha,
                        const std::function<void(LabHost&)>& prepare = {})
{
    HostedEngine run(dynamic_results::Model(With(SDOF(stiffness), {AnalysisLine("PseudoDynamic01", alpha)})),
                     {{"eq.txt", GroundRecord()}});
    HostedOutcome r;
    {
        LabHost host(run.engine, 1, laboratory);
        if (prepare) prepare(host);
        r.status = run.Run(&host);
    }
    r.u = History(run.modelPath, 2, 1);
    r.out = run.out;
    r.err = run.err;
    return r;
}

}  // namespace

// The scheme with the unbalance carried over, whatever the share of the model's own stiffness in
// the force: a bar of stiffness k in the model as the estimate, the laboratory adding a linear
// or a yielding spring of its own.
TEST(PseudoDynamicTest, FollowsTheSDOFRecurrenceOfTheScheme)
{
    struct Case {
        const char* name;
        double alpha;
        std::function<LabHost::Specimen()> laboratory;
    };
    const Case cases[] = {
        {"linear spring 0.5 k, undamped", 0.0, [] { return LinearSpring(0.5 * kK); }},
        {"linear spring 0.5 k, mass-proportional damping", 0.8, [] { return LinearSpring(0.5 * kK); }},
        {"yielding spring", 0.0, [] { return BilinearSpring(kK, 250.0, 0.02); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostedOutcome run = RunHosted({"Element Truss K 1 2 S 1"}, c.laboratory(), c.alpha);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<double> want = Recurrence(kK, [](double u) { return kK * u; }, c.laboratory(), c.alpha);
        ASSERT_GT(Peak(want), 0.0);
        // The recurrence repeats the scheme operation for operation: only rounding may differ.
        ExpectSame(run.u, want, 1e-9 * Peak(want));
        EXPECT_NE(run.out.find(" Substructural Pseudo-dynamic Analysis has succeeded!"), std::string::npos);
    }
}
