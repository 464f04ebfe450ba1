// The static methods factorize the stiffness only when it changed: one factorization per
// stiffness change, whatever the number of steps, sub-steps and solutions. The runs are in
// process, counting the solver's factorizations; their results are checked against closed forms
// so that a factorization kept past a change of K would show.

#include "AnalysisMethod/StaticResults.h"
#include "Solver/GaussSolver.h"
#include "SystemEquation/SpaceSysEquation.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// A bar along X, EA / L = 2e8 x 0.001 / 2 = 1e5 kN/m, node 2 free along X only.
// With the element load, 50 kN along +X at node 2 applied by the pre-step's 200 sub-steps.
std::vector<std::string> Bar(const std::string& material, bool elementLoad, std::vector<std::string> analyses)
{
    std::vector<std::string> lines = {"Node 1 0 0 0",           "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1", material,       "LoadPattern NodalLoad P 2 100"};
    if (elementLoad) {
        lines.push_back("ElementLoad FEF W1 1 0 0 0 0 0 0 -50");
        lines.push_back("ElemLoadCase C1 W1 1.0");
        lines.push_back("Element Truss T1 1 2 E 0.001 0 1 C1 1.0");
    } else {
        lines.push_back("Element Truss T1 1 2 E 0.001");
    }
    for (auto& a : analyses) lines.push_back(a);
    return lines;
}

struct Case {
    const char* name;
    std::string material;
    bool elementLoad;
    std::vector<std::string> analyses;
    std::int64_t factorizations;
    double finalDisplacement;  // of node 2 along X
};

}  // namespace

// Elastic: u = F / 1e5, one factorization for the pre-step's 200 sub-steps and every step of the
// methods after it. The bilinear bar (fy = 2.01e4 kN/m2 x 0.001 m2 = 20.1 kN at u = 2.01e-4,
// hardening 1 %, so 1e3 kN/m after yield) yields once, within a step: one change of K, so two
// factorizations in all.
TEST(FactorizationReuse, OneFactorizationPerStiffnessChange)
{
    const std::string elastic = "Material Elastic E 2.0e8";
    const std::string bilinear = "Material Bilinear E 2.0e8 0.01 2.01e4";
    const std::vector<Case> cases = {
        {"pre-step and gravity", elastic, true, {"Analysis Gravity P 1.0"}, 1, 150.0 / 1e5},
        {"load control of 10 steps", elastic, true, {"Analysis LoadControl P 1.0 10"}, 1, 150.0 / 1e5},
        {"gravity then load control",
         elastic,
         true,
         {"Analysis Gravity P 0.5", "Analysis LoadControl P 0.5 8"},
         1,
         150.0 / 1e5},
        {"displacement control", elastic, true, {"Analysis AbsDispControl P 1.0 0.004 8 2 UX"}, 1, 0.0005 + 0.004},
        {"pushover", elastic, true, {"Analysis Pushover P 1.0 0.004 8 2 UX"}, 1, 0.0005 + 0.004},
        {"yield in a load step", bilinear, false, {"Analysis LoadControl P 0.5 10"}, 2, 2.01e-4 + (50.0 - 20.1) / 1e3},
        {"yield in a pushover step", bilinear, false, {"Analysis Pushover P 1.0 0.02 10 2 UX"}, 2, 0.02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelAnalysis run(Bar(c.material, c.elementLoad, c.analyses));
        ASSERT_NE(run.analyst, nullptr);
        const std::int64_t before = GaussSolver::Factorizations();
        run.analyst->Analyze();
        EXPECT_EQ(GaussSolver::Factorizations() - before, c.factorizations) << run.build.Out();
        const SystemEquation& system = *run.analyst->GetSystemEquation();
        ASSERT_EQ(system.U.size(), 1u);
        EXPECT_NEAR(system.U[0], c.finalDisplacement, 1e-9 * c.finalDisplacement);
    }
}

// A solution after a change of K uses the changed K; without a change the kept factorization
// serves any number of right-hand sides.
TEST(FactorizationReuse, TheKeptFactorizationFollowsTheStiffnessVersion)
{
    ModelBuild cap({});
    // K = [[4, 2], [2, 3]] in a full 2 x 2 profile: addr = (0, 1).
    const std::vector<std::int64_t> addr = {0, 1};
    SystemEquation system(2, 3, *cap.recorder);
    system.K = {4.0, 2.0, 3.0};
    system.StiffnessChanged();
    GaussSolver solver(addr.data(), 2, *cap.recorder);

    std::vector<double> x(2);
    const std::int64_t start = GaussSolver::Factorizations();
    solver.SolveSystem(system, x, std::vector<double>{2.0, 1.0});
    EXPECT_EQ(x, (std::vector<double>{0.5, 0.0}));
    solver.SolveSystem(system, x, std::vector<double>{4.0, 2.0});
    EXPECT_EQ(x, (std::vector<double>{1.0, 0.0}));
    EXPECT_EQ(GaussSolver::Factorizations() - start, 1);

    // K = [[4, 2], [2, 5]]: b = (2, 2) gives x = (3/8, 1/4).
    system.K[2] = 5.0;
    system.StiffnessChanged();
    solver.SolveSystem(system, x, std::vector<double>{2.0, 2.0});
    EXPECT_DOUBLE_EQ(x[0], 0.375);
    EXPECT_DOUBLE_EQ(x[1], 0.25);
    EXPECT_EQ(GaussSolver::Factorizations() - start, 2);
    EXPECT_EQ(system.K, (std::vector<double>{4.0, 2.0, 5.0}));  // K itself is never factorized
}

namespace {

// A three-dimensional moment frame of bilinear-hinge beam-columns, 3 storeys of 2 x 2 bays
// (6 m bays, 3.5 m storeys), one rigid diaphragm with the floor's mass per floor, shaken along X
// and Z hard enough that hinges form and leave again: its effective stiffness changes some 85
// times in 150 steps, in elements all over the frame.
std::string HingeFrame()
{
    std::string text = "KORVAL\nHinge frame\nkN\nm\n";
    const int storeys = 3, lines = 3;  // column lines per direction
    auto node = [&](int floor, int i, int j) { return floor * lines * lines + i * lines + j + 1; };
    for (int f = 0; f <= storeys; ++f)
        for (int i = 0; i < lines; ++i)
            for (int j = 0; j < lines; ++j)
                text += "Node " + std::to_string(node(f, i, j)) + " " + std::to_string(6 * i) + " " +
                        std::to_string(3.5 * f) + " " + std::to_string(6 * j) + "\n";
    for (int n = 1; n <= lines * lines; ++n) text += "DOF " + std::to_string(n) + " -1 -1 -1 -1 -1 -1\n";
    const int first = node(storeys + 1, 0, 0);  // the floors' master nodes
    for (int f = 1; f <= storeys; ++f) {
        const std::string m = std::to_string(first + f - 1);
        text += "Node " + m + " 6 " + std::to_string(3.5 * f) + " 6\nDOF " + m + " 0 -1 0 -1 0 -1\nMass " + m +
                " 32 0 32 0 768 0\n";
    }
    for (int f = 1; f <= storeys; ++f)
        text += "Constraint Diaphragm F" + std::to_string(f) + " " + std::to_string(first + f - 1) + " S " +
                std::to_string(node(f, 0, 0)) + " " + std::to_string(node(f, lines - 1, lines - 1)) + "\n";
    text += "Material Bilinear STEEL 2.0e8 0.02 3.0e5\n"
            "Section BCSection COLUMN STEEL 0 0.02 4.0e-4 4.0e-4 1.0e-4 2.0e-3 2.0e-3 0.01 0.01\n"
            "Section BCSection BEAM STEEL 0 0.012 3.0e-4 1.0e-4 2.0e-5 1.5e-3 6.0e-4 0.006 0.006\n";
    int e = 0;
    auto element = [&](const char* kind, int a, int b, const char* section) {
        text += std::string("Element BeamColumn ") + kind + std::to_string(++e) + " " + std::to_string(a) + " " +
                std::to_string(b) + " " + section + "\n";
    };
    for (int f = 1; f <= storeys; ++f) {
        for (int i = 0; i < lines; ++i)
            for (int j = 0; j < lines; ++j) element("C", node(f - 1, i, j), node(f, i, j), "COLUMN");
        for (int i = 0; i + 1 < lines; ++i)
            for (int j = 0; j < lines; ++j) element("G", node(f, i, j), node(f, i + 1, j), "BEAM");
        for (int i = 0; i < lines; ++i)
            for (int j = 0; j + 1 < lines; ++j) element("G", node(f, i, j), node(f, i, j + 1), "BEAM");
    }
    text += "LoadPattern GroundAccel EQ frame_eq.txt 1 1\n"
            "Analysis Dynamic Newmark EQ 3.0 None 0 EQ 2.0 0.01 150 0.3 0.002\n"
            "Output OutFlag 10 10 0 2 2 10 10\nSTOP\n";
    return text;
}

// The ground acceleration: two sines of 0.5 s and 0.23 s (8 and 4 m/s2), growing over 0.3 s.
std::string GroundRecord()
{
    std::string text;
    char line[64];
    for (int i = 0; i <= 200; ++i) {
        const double t = 0.01 * i;
        const double a =
            std::min(t / 0.3, 1.0) * (8.0 * std::sin(2.0 * M_PI * t / 0.5) + 4.0 * std::sin(2.0 * M_PI * t / 0.23));
        std::snprintf(line, sizeof line, "%.2f %.10f\n", t, a);
        text += line;
    }
    return text;
}

std::uint64_t TextDigest(const std::string& text)
{
    std::uint64_t h = 1469598103934665603ull;
    for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

}  // namespace

// A time history whose hinges change the effective stiffness of elements all over the frame, so
// that the factorization restarts from many different columns: its result files hold the digits
// (FNV-1a digests of the texts) that factorizing the whole effective stiffness at every change
// gave.
TEST(FactorizationReuse, HingeFrameTimeHistoryKeepsItsResults)
{
    const EngineRun run = EngineRun::Run(HingeFrame(), "frame", {{"frame_eq.txt", GroundRecord()}});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.out.find("K is modified"), std::string::npos) << run.out;
    const struct {
        const char* suffix;
        std::uint64_t digest;
    } files[] = {
        {".NodeDisRecord", 0xbd454719b6233957ull}, {".NodeAccRecord", 0xfcba3e185074ba28ull},
        {".ElemRecord", 0x734f4ade026350d4ull},    {".ElemEnvelope", 0x9a6db453aac3cec0ull},
        {".NodeEnvelope", 0x9b257ede2a552f5cull},  {".Energy", 0x9120caad6311e593ull},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.suffix);
        const std::string text = run.ReadText(f.suffix);
        EXPECT_EQ(TextDigest(text), f.digest) << std::hex << TextDigest(text);
    }
}
