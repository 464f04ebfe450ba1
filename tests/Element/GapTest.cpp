// The gap element alone (driven through its location array) and in small models run by the
// engine: no force until the nodes have approached by the opening, then the material's
// stiffness, whether the approach takes one step or many; reopening; and refused input.

#include "Element/Gap.h"
#include "AnalysisMethod/StaticResults.h"
#include "Link/OSigCategory.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"

#include "support/InputLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace static_results;

using namespace input_lines;

namespace {

// A gap from I to J whose six DOFs are numbered 1 to 6, so that increments are given directly in
// global components.
struct GapFixture {
    GapFixture(std::array<double, 3> xi, std::array<double, 3> xj, Material* proto)
        : I("n1", xi[0], xi[1], xi[2]), J("n2", xj[0], xj[1], xj[2]), prototype(proto)
    {
        gap = std::make_unique<Gap>("g1", &I, &J, prototype.get(), 1, "0", "0");
        table.Resize(2, 6);
        for (int k = 0; k < 3; ++k) {
            table(0, k) = k + 1;
            table(1, k) = k + 4;
        }
        gap->SetLocationArray(table, {&I, &J});
        for (int k = 0; k < 3; ++k) axis[k] = (xj[k] - xi[k]) / gap->GetLength();
    }
    // Node J moves along the axis by delta (negative: towards I); returns whether K changed.
    bool Stretch(double delta, bool commit = true)
    {
        const std::array<double, 6> d = {0, 0, 0, delta * axis[0], delta * axis[1], delta * axis[2]};
        bool modified = false;
        gap->UpdateStaticState(strainEnergy, groups, modified, d.data(), 1);
        if (commit) gap->CommitState();
        return modified;
    }
    // The axial stiffness seen by the system: the tangent matrix's JJ term along the axis.
    double AxialStiffness() const
    {
        const Matrix& K = gap->GetTangentStiffness();
        double s = 0.0;
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) s += axis[a] * K(3 + a, 3 + b) * axis[b];
        return s;
    }

    SpaceNode I, J;
    std::unique_ptr<Material> prototype;
    std::unique_ptr<Gap> gap;
    Matrix table;
    double axis[3] = {};
    GroupData groups;
    double strainEnergy = 0.0;
};

Material* ElasticMaterial(double E)
{
    std::string name = "gapmat";
    return new ::Elastic(name, E, 0.0);
}

}  // namespace

// An inclined gap of opening L = 3 with an elastic material of stiffness 500, closed by one
// step, by many steps across the opening, then reopened and closed again: the force is
// 500 x overlap while closed and 0 while open, the stiffness 500 and 0, and the stiffness change
// is reported exactly when the gap opens or closes.
TEST(Gap, ClosesByTheAccumulatedApproachAndCarriesTheMaterialStiffnessWhileClosed)
{
    const double k = 500.0;
    struct Case {
        const char* what;
        std::vector<double> moves;  // successive movements of J along the axis
    };
    const Case cases[] = {
        {"one step past the opening", {-3.2}},
        {"ten steps of 0.32", std::vector<double>(10, -0.32)},
        {"a hundred steps of 0.032", std::vector<double>(100, -0.032)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GapFixture f({1, 2, 3}, {3, 3, 5}, ElasticMaterial(k));  // L = sqrt(4 + 1 + 4) = 3
        ASSERT_NEAR(f.gap->GetLength(), 3.0, 1e-15);
        double travelled = 0.0;
        int changes = 0;
        for (double m : c.moves) {
            const bool modified = f.Stretch(m);
            travelled -= m;
            const double overlap = std::max(travelled - 3.0, 0.0);
            EXPECT_NEAR(f.gap->GetAxialForce(), -k * overlap, 1e-9);
            EXPECT_NEAR(f.AxialStiffness(), overlap > 0 ? k : 0.0, 1e-9);
            if (modified) ++changes;
        }
        EXPECT_EQ(changes, 1);
        EXPECT_TRUE(f.gap->IsClosed());
        // Strain energy: 0.5 k overlap^2.
        EXPECT_NEAR(f.strainEnergy, 0.5 * k * 0.2 * 0.2, 1e-9);

        // Apart again by more than the overlap: open, no force, no stiffness.
        EXPECT_TRUE(f.Stretch(0.5));
        EXPECT_FALSE(f.gap->IsClosed());
        EXPECT_EQ(f.gap->GetAxialForce(), 0.0);
        EXPECT_EQ(f.AxialStiffness(), 0.0);
        EXPECT_NEAR(f.strainEnergy, 0.0, 1e-9);
        // Still open after a movement smaller than the new opening 0.3.
        EXPECT_FALSE(f.Stretch(-0.25));
        EXPECT_EQ(f.gap->GetAxialForce(), 0.0);
        // Closed again by 0.1.
        EXPECT_TRUE(f.Stretch(-0.15));
        EXPECT_NEAR(f.gap->GetAxialForce(), -k * 0.1, 1e-9);
        EXPECT_NEAR(f.AxialStiffness(), k, 1e-9);
    }
}

// A first step that closes the gap by 0.2: the material takes the overlap -0.2 itself (a
// deformation, no length factor), the force is its stress, the stiffness its tangent (before the
// step is committed) and the element's resisting force pushes the nodes apart along the axis.
TEST(Gap, FirstStepTakesTheOverlapAsTheMaterialDeformation)
{
    std::string name = "steel";
    // Bilinear: k = 1000, yield force 50 at a deformation of 0.05, hardening 0.1.
    GapFixture f({0, 0, 0}, {0, 0, 2}, new Bilinear(name, 1000.0, 0.1, 50.0, -50.0, 0.0));
    EXPECT_TRUE(f.Stretch(-2.2, false));
    EXPECT_NEAR(f.gap->GetResponse(1, 0), -0.2, 1e-12);
    const double force = -(50.0 + 0.1 * 1000.0 * (0.2 - 0.05));
    EXPECT_NEAR(f.gap->GetAxialForce(), force, 1e-9);
    EXPECT_NEAR(f.AxialStiffness(), 100.0, 1e-9);
    const Matrix& F = f.gap->GetResistingForce();
    EXPECT_NEAR(F(2, 0), -force, 1e-9);
    EXPECT_NEAR(F(5, 0), force, 1e-9);
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(F(i, 0), 0.0);

    OSigCategory* category = nullptr;
    f.gap->CreateOutputCategory(category);
    std::unique_ptr<OSigCategory> owner(category);
    EXPECT_EQ(category->GetName(), "G1");
    ASSERT_EQ(category->GetChildCount(), 3);
    EXPECT_EQ(category->GetChild(0)->GetName(), "FORCE");
    EXPECT_EQ(category->GetChild(1)->GetName(), "DEFORMATION");
    EXPECT_EQ(category->GetChild(2)->GetName(), "PLASTIC DEFORMATION");
    EXPECT_EQ(category->GetChild(1)->GetLabel(0), "Shear Deform.");
}

namespace {

// Node A on a spring of k1 = 1000 (a truss of EA/L = 1000 from the fixed node F) is pushed by
// P towards the fixed wall W, at g = 0.05 from A; a gap of k2 = 4000 joins A and W. By hand:
//   u = P / k1                        while P <= k1 g = 50
//   u = (P + k2 g) / (k1 + k2)        once the gap has closed
double HandDisplacement(double P, double k1, double k2, double g)
{
    return P <= k1 * g ? P / k1 : (P + k2 * g) / (k1 + k2);
}

std::vector<std::string> SpringAndGap(double g, const std::string& analysis)
{
    return {"Node F -1 0 0",
            "Node A 0 0 0",
            "Node W " + Num(g) + " 0 0",
            "DOF F -1 -1 -1 -1 -1 -1",
            "DOF A 0 -1 -1 -1 -1 -1",
            "DOF W -1 -1 -1 -1 -1 -1",
            "Material Elastic SPRING 1000 0",
            "Material Elastic STOP 4000 0",
            "Element Truss T1 F A SPRING 1",
            "Element Gap G1 A W STOP 1 0",
            "Element Truss T2 F A SPRING 1",
            "LoadPattern NodalLoad PUSH A 200 0 0 0 0 0",
            analysis};
}

}  // namespace

// The two springs by hand, with the load applied in one step, in a few steps and in many steps
// much smaller than the opening; the second truss after the gap keeps its record position.
TEST(GapEndToEnd, SpringMeetsTheWallAfterClosingTheOpening)
{
    const double g = 0.05, k1 = 2000.0, k2 = 4000.0;  // two trusses of 1000 in parallel
    for (int steps : {1, 4, 40, 400}) {
        SCOPED_TRACE(steps);
        const EngineRun run =
            EngineRun::Run(InputFile(SpringAndGap(g, "Analysis LoadControl PUSH 1.0 " + std::to_string(steps))));
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        const NodeSteps nodes(run, 3);
        const ElementSteps elements(run, 3);
        ASSERT_EQ(nodes.Steps(), steps);
        for (int s = 0; s < steps; ++s) {
            const double P = 200.0 * (s + 1) / steps;
            const double u = HandDisplacement(P, k1, k2, g);
            EXPECT_NEAR(nodes.Disp(s, 1, 0), u, 1e-12) << "step " << s + 1;
            // Each truss stretches under k1 / 2 x u; the gap's record is empty, the trusses keep theirs.
            EXPECT_NEAR(elements.At(s, 0, Format::TrussRecord::kAxialForce), 1000.0 * u, 1e-8);
            EXPECT_NEAR(elements.At(s, 2, Format::TrussRecord::kAxialForce), 1000.0 * u, 1e-8);
            for (int i = 0; i < Format::ElementRecord::kDoubles; ++i) ASSERT_EQ(elements.At(s, 1, i), 0.0);
        }
        EXPECT_NE(run.ReadText(".Echo").find("   G1        Gap            \n"), std::string::npos);
    }
}

TEST(GapEndToEnd, CoincidentEndNodesStopTheRunNamingTheElement)
{
    const EngineRun run = EngineRun::Run(InputFile(SpringAndGap(0.0, "Analysis LoadControl PUSH 1.0 1")));
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.err.find("End Node assigned error in Element G1!"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("Nodes A and W are at the same point"), std::string::npos) << run.err;
}
