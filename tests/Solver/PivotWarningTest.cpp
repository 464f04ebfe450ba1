// A pivot that has lost almost all of its column's diagonal in the elimination marks a mechanism
// that round-off keeps from a zero pivot. The run goes on (the zero-pivot stop is unchanged) but
// says so, naming the equation's node and DOF, on the error stream and in the echo.

#include "AnalysisMethod/StaticResults.h"
#include "Solver/GaussSolver.h"
#include "Solver/RecorderFixture.h"
#include "Solver/Skyline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace skyline_test;

namespace {

using PivotWarningTest = RecorderFixture;

constexpr const char* kWarning = "Warning: Stiffness matrix is nearly singular!";

// [[1, 1], [1, 1 + e]]: the second pivot is e (up to round-off) of a diagonal of about 1.
TEST_F(PivotWarningTest, WarnsWhenThePivotKeepsLessThanTheRatioOfItsDiagonal)
{
    const struct {
        double e;
        bool warns;
    } cases[] = {{1e-13, true}, {1e-14, true}, {1e-11, false}, {1e-6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.e);
        err.str("");
        const Skyline s = Store({{1.0, 1.0}, {1.0, 1.0 + c.e}}, {0, 0});
        std::vector<double> x(2);
        GaussSolver solver(s.addr.data(), 2, *recorder);
        solver.SetEquationNamer([](int equation) {
            return GaussSolver::EquationNode{"N" + std::to_string(equation + 1), "UX"};
        });
        solver.Solve(x, s.K, std::vector<double>{0.0, c.e});
        EXPECT_NEAR(x[1], 1.0, 1e-2);  // the solution itself is still given
        const std::string said = err.str();
        EXPECT_EQ(said.find(kWarning) != std::string::npos, c.warns) << said;
        if (c.warns) {
            EXPECT_NE(said.find("The pivot of equation 2 (Node N2, DOF UX)"), std::string::npos) << said;
            EXPECT_NE(EchoText().find(kWarning), std::string::npos);
        }
    }
}

// A four-bar linkage of trusses (A and D pinned at the base, B and C free in the plane) sways
// freely: the warning names the mechanism's node and DOF, and the step, which no sway brings into
// balance with its load, stops the run naming it.
TEST(PivotWarning, AFourBarLinkageIsReportedWithTheNodeAndDOF)
{
    const EngineRun run = EngineRun::Run(static_results::InputFile({
        "Node A 0 0 0",
        "Node B 0.3 2.1 0",
        "Node C 2.7 1.9 0",
        "Node D 3 0 0",
        "DOF A -1 -1 -1 -1 -1 -1",
        "DOF D -1 -1 -1 -1 -1 -1",
        "DOF B 0 0 -1 -1 -1 -1",
        "DOF C 0 0 -1 -1 -1 -1",
        "Material Elastic E 2.0e8",
        "Element Truss T1 A B E 0.001",
        "Element Truss T2 B C E 0.001",
        "Element Truss T3 C D E 0.001",
        "LoadPattern NodalLoad H B 10 0 0",
        "Analysis LoadControl H 1.0 1",
    }));
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_NE(run.err.find(kWarning), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("(Node C, DOF UY)"), std::string::npos) << run.err;
    EXPECT_NE(
        run.err.find("Fail to converge in Load Control Analysis!\nThe loads of step 1 of 1 of analysis 1 (Load Control "
                     "Analysis) are still out of balance after 1000 corrections: equation "),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.ReadText(".Echo").find("(Node C, DOF UY)"), std::string::npos);
}

// A floor of four columns tied by a rigid diaphragm (penalty springs 1e4 times the stiffest
// diagonal they join) with a soft rotational spring: the penalties are eliminated against much
// softer DOFs, which costs their pivots a factor of 1e7 or so but is no mechanism.
TEST(PivotWarning, AStiffDiaphragmDoesNotWarn)
{
    const EngineRun run = EngineRun::Run(static_results::InputFile({
        "Node 1 0 0 0",
        "Node 2 4 0 0",
        "Node 3 0 0 4",
        "Node 4 4 0 4",
        "Node 5 0 3 0",
        "Node 6 4 3 0",
        "Node 7 0 3 4",
        "Node 8 4 3 4",
        "Node 9 2 3 2",
        "DOF 1 -1 -1 -1 -1 -1 -1",
        "DOF 2 -1 -1 -1 -1 -1 -1",
        "DOF 3 -1 -1 -1 -1 -1 -1",
        "DOF 4 -1 -1 -1 -1 -1 -1",
        "DOF 9 0 -1 0 -1 0 -1",
        "Material Elastic STEEL 2.0e8 0.3",
        "Section BCSection S STEEL 0 0.01 2.0e-5 2.0e-5 1.0e-5 2.0e-4 2.0e-4 0 0",
        "Element BeamColumn C1 1 5 S",
        "Element BeamColumn C2 2 6 S",
        "Element BeamColumn C3 3 7 S",
        "Element BeamColumn C4 4 8 S",
        "Element BeamColumn B1 5 6 S",
        "Element BeamColumn B2 7 8 S",
        "Constraint Diaphragm F1 9 S 5 8",
        "Spring 6 1000 0 0 0 0 500 KUXUZ 50",
        "LoadPattern NodalLoad H 9 20 0 5",
        "Analysis LoadControl H 1.0 2",
    }));
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err.find(kWarning), std::string::npos) << run.err;
    EXPECT_EQ(run.ReadText(".Echo").find(kWarning), std::string::npos);
}

}  // namespace
