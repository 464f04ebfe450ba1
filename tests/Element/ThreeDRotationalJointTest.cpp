// The three-node rotational joint: spring 1 between the X rotations of I and J, spring 2 between
// the Y rotations of I and K, spring 3 between the Z rotations of J and K, each scaled to its Ki;
// its record keeps its place without data.

#include "Element/ThreeDRotationalJoint.h"
#include "AnalysisMethod/StaticResults.h"
#include "Link/OSigCategory.h"
#include "Material/Elastic.h"
#include "ModelPart/GroupData.h"
#include "Node/SpaceNode.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double Ki1 = 100.0, Ki2 = 200.0, Ki3 = 400.0;

}  // namespace

// Rotations of all three nodes about all three axes (numbered RX, RY, RZ of I as 1-3, of J 4-6,
// of K 7-9): equal X rotations of I and J leave spring 1 without moment whatever J and K do about
// Y and Z; spring 2 sees RY of I minus K, spring 3 RZ of J minus K, each times its Ki (the
// material of modulus 7 scaled); the end moments balance.
TEST(ThreeDRotationalJoint, EachSpringJoinsItsOwnPairOfRotations)
{
    std::string name = "spr";
    Elastic material(name, 7.0, 0.0);
    SpaceNode I("i", 0, 0, 0), J("j", 1, 0, 0), K("k", 0, 1, 0);
    ThreeDRotationalJoint joint("r1", &I, &J, &K, {&material, &material, &material}, {Ki1, Ki2, Ki3}, 1, "0");
    Matrix table;
    table.Resize(3, 6);
    for (int n = 0; n < 3; ++n)
        for (int k = 0; k < 3; ++k) table(n, 3 + k) = 3 * n + k + 1;
    joint.SetLocationArray(table, {&I, &J, &K});
    EXPECT_EQ(joint.GetLocationArray(), (std::vector<int>{1, 2, 4, 6, 8, 9}));

    // RX, RY, RZ of I; of J; of K.
    const std::array<double, 9> rotations = {0.1, 0.02, 0.7, 0.1, -0.4, 0.3, 0.9, 0.05, -0.1};
    GroupData groups;
    double energy = 0.0;
    bool modified = false;
    joint.UpdateStaticState(energy, groups, modified, rotations.data(), 1);
    EXPECT_FALSE(modified);
    EXPECT_EQ(joint.GetMoment(0), 0.0);
    EXPECT_NEAR(joint.GetMoment(1), Ki2 * (0.02 - 0.05), 1e-12);
    EXPECT_NEAR(joint.GetMoment(2), Ki3 * (0.3 - (-0.1)), 1e-12);
    EXPECT_NEAR(energy, 0.5 * (Ki2 * 0.03 * 0.03 + Ki3 * 0.4 * 0.4), 1e-12);
    const Matrix& F = joint.GetResistingForce();
    const double expected[6] = {0.0, Ki2 * -0.03, 0.0, Ki3 * 0.4, -Ki2 * -0.03, -Ki3 * 0.4};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(F(i, 0), expected[i], 1e-12) << i;

    OSigCategory* category = nullptr;
    joint.CreateOutputCategory(category);
    std::unique_ptr<OSigCategory> owner(category);
    ASSERT_EQ(category->GetChildCount(), 3);
    EXPECT_EQ(category->GetChild(0)->GetLabelCount(), 3);
    EXPECT_EQ(category->GetChild(2)->GetLabel(0), "Shear Deform.");
}

// Node K held, I free about X and Y, J free about Z: moments Mx, My at I and Mz at J turn them by
// Mx / Ki1, My / Ki2 and Mz / Ki3. The joint sits between two trusses; its record is empty and
// the second truss's record stays third.
TEST(ThreeDRotationalJointEndToEnd, MomentsTurnTheNodesByTheSpringStiffnesses)
{
    using static_results::InputFile;
    const std::vector<std::string> lines = {"Node I 0 0 0",
                                            "Node J 1 0 0",
                                            "Node K 0 1 0",
                                            "Node A 0 0 5",
                                            "Node B 2 0 5",
                                            "DOF I -1 -1 -1 0 0 -1",
                                            "DOF J -1 -1 -1 -1 -1 0",
                                            "DOF K -1 -1 -1 -1 -1 -1",
                                            "DOF A -1 -1 -1 -1 -1 -1",
                                            "DOF B 0 -1 -1 -1 -1 -1",
                                            "Material Elastic SPR 7 0",
                                            "Material Elastic STEEL 2e8 0",
                                            "Element Truss T1 A B STEEL 0.001",
                                            "Element ThreeDRotationalJoint R1 I J K SPR SPR SPR 100 -200 400",
                                            "Element Truss T2 A B STEEL 0.001",
                                            "LoadPattern NodalLoad P I 0 0 0 3 5 0",
                                            "LoadPattern NodalLoad P J 0 0 0 0 0 7",
                                            "LoadPattern NodalLoad P B 100 0 0 0 0 0",
                                            "Analysis LoadControl P 1.0 1"};
    const EngineRun run = EngineRun::Run(InputFile(lines));
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    const static_results::NodeSteps nodes(run, 5);
    EXPECT_NEAR(nodes.Disp(0, 0, 3), 3.0 / Ki1, 1e-15);
    EXPECT_NEAR(nodes.Disp(0, 0, 4), 5.0 / Ki2, 1e-15);
    EXPECT_NEAR(nodes.Disp(0, 1, 5), 7.0 / Ki3, 1e-15);
    const static_results::ElementSteps elements(run, 3);
    EXPECT_NEAR(elements.At(0, 0, Format::TrussRecord::kAxialForce), 50.0, 1e-9);
    EXPECT_NEAR(elements.At(0, 2, Format::TrussRecord::kAxialForce), 50.0, 1e-9);
    for (int i = 0; i < Format::ElementRecord::kDoubles; ++i) ASSERT_EQ(elements.At(0, 1, i), 0.0);
    EXPECT_NE(run.ReadText(".Echo").find("   R1        ThreeDRotationalJoint  I=I J=J K=K Mat1.=SPR Mat2.=SPR\n"
                                         " Mat3.=SPR Ki1=1.000E+02   Ki2=2.000E+02   Ki3=4.000E+02  E_Gp=0\n"),
              std::string::npos);
}
