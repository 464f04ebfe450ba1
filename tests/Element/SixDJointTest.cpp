// The six-DOF joint: each direction's spring is its own material's modulus, relative motion is
// node I's minus node J's in global axes (equal motion gives nothing), the dashpots follow
// C |v|^eta, and the engine writes its lines and records.

#include "Element/SixDJoint.h"
#include "../Model/ModelTestSupport.h"
#include "AnalysisMethod/StaticResults.h"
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

constexpr double kModulus[6] = {100, 200, 300, 400, 500, 600};

// A joint from I to J whose twelve DOFs are numbered 1 to 12.
struct SixDFixture {
    SixDFixture(SixDJoint::Six C, SixDJoint::Six eta) : I("n1", 0, 0, 0), J("n2", 1, 2, 3)
    {
        std::array<Material*, 6> raw{};
        for (int i = 0; i < 6; ++i) {
            std::string name = "m" + std::to_string(i + 1);
            prototypes[static_cast<std::size_t>(i)] = std::make_unique<Elastic>(name, kModulus[i], 0.0);
            raw[static_cast<std::size_t>(i)] = prototypes[static_cast<std::size_t>(i)].get();
        }
        joint = std::make_unique<SixDJoint>("j1", &I, &J, raw, C, eta, 1, "0", cap.recorder.get());
        table.Resize(2, 6);
        for (int k = 0; k < 6; ++k) {
            table(0, k) = k + 1;
            table(1, k) = k + 7;
        }
        joint->SetLocationArray(table, {&I, &J});
    }
    void Move(const std::array<double, 12>& d)
    {
        bool modified = false;
        joint->UpdateStaticState(strainEnergy, groups, modified, d.data(), 1);
    }
    void MoveWithVelocity(const std::array<double, 12>& d, const std::array<double, 12>& v, double a, double b)
    {
        bool kModified = false, cModified = false;
        const std::array<double, 12> dv{};
        joint->UpdateDynamicState(strainEnergy, dampingEnergy, groups, kModified, cModified, d.data(), v.data(),
                                  dv.data(), a, b, 1);
    }

    CapturedRecorder cap;
    SpaceNode I, J;
    std::array<std::unique_ptr<Material>, 6> prototypes;
    std::unique_ptr<SixDJoint> joint;
    Matrix table;
    GroupData groups;
    double strainEnergy = 0.0, dampingEnergy = 0.0;
};

}  // namespace

// The same motion of I and J in all six DOFs gives no force in any direction; a motion of J
// alone gives -k_i d_i in direction i, and the end forces are equal and opposite.
TEST(SixDJoint, EqualMotionOfBothNodesGivesNoForceAndEachDirectionHasItsModulus)
{
    SixDFixture f({0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1});
    const std::array<double, 6> d = {0.01, -0.02, 0.03, 0.004, -0.005, 0.006};
    std::array<double, 12> both{};
    for (int i = 0; i < 6; ++i) both[i] = both[i + 6] = d[i];
    f.Move(both);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(f.joint->GetSpringForce(i), 0.0);
        EXPECT_EQ(f.joint->GetResponse(1, i), 0.0);
    }
    std::array<double, 12> onlyJ{};
    for (int i = 0; i < 6; ++i) onlyJ[i + 6] = d[i];
    f.Move(onlyJ);
    const Matrix& F = f.joint->GetResistingForce();
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(f.joint->GetSpringForce(i), -kModulus[i] * d[i], 1e-12);
        EXPECT_NEAR(F(i, 0), -kModulus[i] * d[i], 1e-12);
        EXPECT_NEAR(F(i + 6, 0), kModulus[i] * d[i], 1e-12);
    }
}

// Dashpot forces with the relative velocity v (I minus J) and the Rayleigh parts a x current and
// b x initial stiffness: Fd = C sign(v) |v|^eta + (a k + b k) v.
TEST(SixDJoint, DashpotForceFollowsTheVelocityPower)
{
    const SixDJoint::Six C = {10, 20, 30, 40, 50, 60};
    const SixDJoint::Six eta = {1.0, 0.5, 2.0, 1.0, 0.3, 1.5};
    const double a = 0.01, b = 0.02;
    SixDFixture f(C, eta);
    const std::array<double, 6> v = {0.4, -0.25, 0.5, -0.8, 0.09, -1.21};
    std::array<double, 12> vel{};
    for (int i = 0; i < 6; ++i) {
        vel[i] = 0.5 * v[i];
        vel[i + 6] = -0.5 * v[i];
    }
    f.MoveWithVelocity({}, vel, a, b);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const double s = v[i] >= 0 ? 1.0 : -1.0;
        const double expected = C[i] * s * std::pow(std::fabs(v[i]), eta[i]) + (a + b) * kModulus[i] * v[i];
        EXPECT_NEAR(f.joint->GetDampingForceOf(i), expected, 1e-12);
        // The secant damping matrix: Fd / v between the two nodes.
        const Matrix& Cm = f.joint->GetDampingMatrix(a, b);
        EXPECT_NEAR(Cm(i, i + 6), -expected / v[i], 1e-12);
    }
    f.joint->CommitState();
    EXPECT_EQ(f.joint->GetDampingForceOf(0), 0.0);
    EXPECT_EQ(f.joint->GetDampingMatrix(a, b)(0, 0), C[0]);
}

namespace {

std::vector<std::string> LoadedJoint(const std::string& jointTail, const std::vector<double>& load)
{
    std::vector<std::string> lines = {"Node I 0 0 0", "Node J 1 2 3", "DOF I -1 -1 -1 -1 -1 -1"};
    for (int i = 0; i < 6; ++i)
        lines.push_back("Material Elastic M" + std::to_string(i + 1) + " " + Num(kModulus[i]) + " 0");
    lines.push_back("Element SixDJoint S1 I J M1 M2 M3 M4 M5 M6 1 2 3 4 5 6" + jointTail);
    std::string loadLine = "LoadPattern NodalLoad P J";
    for (double v : load) loadLine += " " + Num(v);
    lines.push_back(loadLine);
    lines.push_back("Analysis LoadControl P 1.0 2");
    lines.push_back("Output OutFlag 1 1 0 0 0");
    lines.push_back("Output ElementFile sh.txt S1");
    return lines;
}

}  // namespace

// Node I fixed, J loaded by F in all six DOFs: u_J(i) = F_i / k_i with J's offset from I making
// no difference (the springs have no arm); the record carries the spring forces -F_i and the
// deformations -F_i / k_i; the ".Element" file writes its head and the energies on the DZ line.
TEST(SixDJointEndToEnd, EachDirectionDeflectsByItsOwnModulus)
{
    const std::vector<double> F = {10, -20, 30, -40, 50, -60};
    const EngineRun run = EngineRun::Run(static_results::InputFile(LoadedJoint("", F)));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const NodeSteps nodes(run, 2);
    const ElementSteps elements(run, 1);
    ASSERT_EQ(nodes.Steps(), 2);
    using R = Format::SixDJointRecord;
    double energy = 0.0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(nodes.Disp(1, 1, i), F[i] / kModulus[i], 1e-14);
        EXPECT_NEAR(nodes.Disp(0, 1, i), 0.5 * F[i] / kModulus[i], 1e-14);
        EXPECT_NEAR(elements.At(1, 0, R::SpringForce(i)), -F[i], 1e-10);
        EXPECT_NEAR(elements.At(1, 0, R::TotalForce(i)), -F[i], 1e-10);
        EXPECT_NEAR(elements.At(1, 0, R::Deformation(i)), -F[i] / kModulus[i], 1e-14);
        EXPECT_EQ(elements.At(1, 0, R::DampingForce(i)), 0.0);
        // Largest and smallest spring force with their steps.
        const int x = R::Extremes(i);
        EXPECT_NEAR(elements.At(1, 0, x + (F[i] < 0 ? R::kMaxSpringForce : R::kMinSpringForce)), -F[i], 1e-10);
        EXPECT_EQ(elements.At(1, 0, x + (F[i] < 0 ? R::kMaxSpringForce : R::kMinSpringForce) + 1), 2.0);
        energy += 0.5 * F[i] * F[i] / kModulus[i];
    }
    EXPECT_NEAR(elements.At(1, 0, R::kStrainEnergy), energy, 1e-10);

    const std::string text = run.ReadText(".Element");
    EXPECT_EQ(Count(text, "\n  SixDJoint Element\n  Elem.  Global         Total"), 2);  // one head per step
    char dz[300];
    std::snprintf(dz, sizeof dz,
                  "  %-6s%-6s%12.3E%13.3E%13.3E%13.3E      %-2d   %13.3E %13.3E %13.3E%13.3E%13.3E%13.3E\n", "S1",
                  "    DZ       ", -30.0, -0.1, 0.0, -30.0, 0, 0.0, 0.0, 0.0, energy, 0.0, 0.0);
    EXPECT_NE(text.find(dz), std::string::npos) << text;

    // The history line of step 2: entries of the record in the order of the ".Element" columns.
    std::string expected;
    {
        char part[200];
        std::snprintf(part, sizeof part, " %9.3f", 2.0);
        expected = part;
        for (int i = 0; i < 6; ++i) {
            std::snprintf(part, sizeof part, "  %13.3E%13.3E%13.3E %13.3E      %d      %13.3E  %13.3E %13.3E", -F[i],
                          -F[i] / kModulus[i], 0.0, -F[i], 0, 0.0, 0.0, 0.0);
            expected += part;
        }
        std::snprintf(part, sizeof part, " %13.3E %13.3E %13.3E\n", energy, 0.0, 0.0);
        expected += part;
    }
    const std::string lines = ReadFileText(run.folder / "sh.txt");
    EXPECT_NE(lines.find("\n\n  S1 : SixDJoint Element\n  Analysis      DX Total     DX Total   DX Damping"),
              std::string::npos)
        << lines;
    EXPECT_NE(lines.find(expected), std::string::npos) << lines;
    EXPECT_EQ(Count(run.ReadText(".ElemEnvelope"), "\n  SixDJoint Element\n"), 1);

    const std::string echo = run.ReadText(".Echo");
    EXPECT_NE(echo.find("C5=5.000E+00   C6=6.000E+00  η1=1.00 η2=1.00\n"), std::string::npos) << echo;
}

// Exponents given for the first three directions only: the rest stay 1.
TEST(SixDJointEndToEnd, ExponentsLeftOutAreOne)
{
    const EngineRun run = EngineRun::Run(static_results::InputFile(LoadedJoint(" 0.5 0.6 0.7", {1, 0, 0, 0, 0, 0})));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.ReadText(".Echo").find("η3=0.70 η4=1.00 η5=1.00 η6=1.00 E_Gp=0\n"), std::string::npos);
}
