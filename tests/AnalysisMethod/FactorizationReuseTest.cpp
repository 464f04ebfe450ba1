// The static methods factorize the stiffness only when it changed: one factorization per
// stiffness change, whatever the number of steps, sub-steps and solutions. The runs are in
// process, counting the solver's factorizations; their results are checked against closed forms
// so that a factorization kept past a change of K would show.

#include "AnalysisMethod/StaticResults.h"
#include "Solver/GaussSolver.h"
#include "SystemEquation/SpaceSysEquation.h"
#include "support/ModelBuild.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace static_results;

namespace {

// A bar along X, EA / L = 2e8 x 0.001 / 2 = 1e5 kN/m, node 2 free along X only.
// With the element load, 50 kN along +X at node 2 applied by the pre-step's 200 sub-steps.
std::vector<std::string> Bar(const std::string& material, bool elementLoad, std::vector<std::string> analyses)
{
    std::vector<std::string> lines = {"Node 1 0 0 0", "Node 2 2 0 0", "DOF 1 -1 -1 -1 -1 -1 -1",
                                      "DOF 2 0 -1 -1 -1 -1 -1", material, "LoadPattern NodalLoad P 2 100"};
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
        {"gravity then load control", elastic, true, {"Analysis Gravity P 0.5", "Analysis LoadControl P 0.5 8"}, 1,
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
