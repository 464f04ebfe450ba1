// The engine lines of joint and panel elements, run by the engine program on small models whose
// other lines are typed here, against closed-form displacements.
#include "model/JointElement.h"
#include "model/Node.h"
#include "model/PanelElement.h"
#include "records/JointElementProperties.h"
#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweightFactory.h"
#include "records/MaterialKinds.h"
#include "records/PanelElementProperties.h"
#include "records/PanelElementPropertiesFactory.h"

#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

class JointPanelEngineRunTest : public ::testing::Test {
protected:
    void SetUp() override { ClearStores(); }
    void TearDown() override { ClearStores(); }
    static void ClearStores()
    {
        JointElement::ResetCounter();
        PanelElement::ResetCounter();
        JointElementPropertiesFactory::Instance()->Clear();
        PanelElementPropertiesFactory::Instance()->Clear();
        MaterialFlyweightFactory::Instance()->Clear();
    }

    static std::string Model(const std::string& body) { return "KORVAL\nJoints and panels\nkN\nm\n" + body + "STOP\n"; }

    template <class Element>
    static std::string LinesOf(const Element& element)
    {
        std::ostringstream out;
        element.Write(out);
        return out.str();
    }

    // The displacement of DOF dof (0 UX ... 5 RZ) of the node at index node (in the order of
    // the node lines) after the last output step.
    static double LastDisplacement(const EngineRun& run, std::int64_t nodeCount, std::int64_t node, int dof)
    {
        Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, nodeCount);
        std::vector<double> record(Format::NodeRecord::kDoubles);
        EXPECT_GT(reader.Steps(), 0);
        const Format::ReadStatus status = reader.Read(reader.Steps() - 1, node, record.data());
        if (!status) ADD_FAILURE() << status.Message();
        return record[Format::NodeRecord::Response(0, dof)];
    }
};

// A cantilever along X from the joint's twin node N2 to the tip T, the joint at height 3 with its
// axis word "0" and node K at the origin, so that the joint turns about the vertical axis: under
// a tip load P along Z the tip moves by P L^3 / 3 E Iy + P L / G Avz + P L^2 / Ki.
TEST_F(JointPanelEngineRunTest, RotationalJointWithNodeKAtTheOriginRuns)
{
    constexpr double E = 2.0e8, nu = 0.25, G = E / (2 * (1 + nu));
    constexpr double Iy = 1.5e-4, Avz = 0.008;  // of the section line S below
    constexpr double L = 3.0, P = 10.0, Ki = 5000.0;
    Node base(1, 0.0F, 3.0F, 0.0F);
    Node twin(2, 0.0F, 3.0F, 0.0F);
    ElasticFlyweight spring("SPR", 7.0, 0.0);
    JointElementProperties set("JS", "JOINT_ELEMENT");
    set.SetMaterial(&spring);
    set.ki = static_cast<float>(Ki);
    set.axisWord = "0";
    set.nodeK = {0.0F, 0.0F, 0.0F};
    JointElement joint(&base, &twin);
    joint.SetJointElementProperties(&set);

    const std::string body = "Material  Elastic  SPR  7  0\n"
                             "Material  Elastic  STEEL  2e+08  0.25\n"
                             "Section  BCSection  S  STEEL  0  0.02  0.0004  0.00015  0.0002  0.001  0.001  0.012  "
                             "0.008\n"
                             "Node  N1  0  3  0\n"
                             "Node  N2  0  3  0\n"
                             "Node  T  3  3  0\n"
                             "DOF  N1  -1 -1 -1 -1 -1 -1\n"
                             "DOF  N2  -1 -1 -1 -1 0 -1\n" +
                             LinesOf(joint) +
                             "Element  BeamColumn  COL  N2  T  S\n"
                             "LoadPattern  NodalLoad  TIP  T  0  0  10  0  0  0\n"
                             "Analysis  LoadControl  TIP  1.0  1\n";
    const EngineRun run = EngineRun::Run(Model(body));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const double expected = P * L * L * L / (3 * E * Iy) + P * L / (G * Avz) + P * L * L / Ki;
    EXPECT_NEAR(std::fabs(LastDisplacement(run, 3, 2, 2)), expected, 1e-9 * expected);
}

// Node N1 fixed, its twin N2 loaded by F in all six DOFs through the 25-token six-DOF joint line:
// each DOF moves by F / k of its own material.
TEST_F(JointPanelEngineRunTest, SixDegreeOfFreedomJointRuns)
{
    const std::array<double, 6> k = {100, 200, 400, 800, 1000, 2000};
    const std::array<double, 6> F = {10, -20, 30, -40, 50, -60};
    Node fixed(1, 1.0F, 2.0F, 3.0F);
    Node twin(2, 1.0F, 2.0F, 3.0F);
    std::vector<std::unique_ptr<ElasticFlyweight>> materials;
    JointElementProperties set("J6", "6DJOINT_ELEMENT");
    std::string body;
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string tag = "M" + std::to_string(i + 1);
        materials.push_back(std::make_unique<ElasticFlyweight>(tag, k[i], 0.0));
        set.SetDofMaterial(i, materials.back().get());
        set.c[i] = static_cast<float>(i + 1);
        set.eta[i] = 1.0F;
        body += "Material  Elastic  " + tag + "  " + std::to_string(static_cast<int>(k[i])) + "  0\n";
    }
    JointElement joint(&fixed, &twin);
    joint.SetJointElementProperties(&set);
    joint.outputResponse = true;

    body += "Node  N1  1  2  3\n"
            "Node  N2  1  2  3\n"
            "DOF  N1  -1 -1 -1 -1 -1 -1\n" +
            LinesOf(joint) +
            "LoadPattern  NodalLoad  P  N2  10  -20  30  -40  50  -60\n"
            "Analysis  LoadControl  P  1.0  1\n";
    const EngineRun run = EngineRun::Run(Model(body));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(LastDisplacement(run, 2, 1, i), F[i] / k[i], 1e-12) << "DOF " << i;
}

// A 4 x 3 panel in the X-Y plane, bottom fixed, top edge kept level and pushed sideways by P:
// the top moves by P H / (G t W).
TEST_F(JointPanelEngineRunTest, PanelRuns)
{
    constexpr double E = 2.0e8, nu = 0.3, G = E / (2 * (1 + nu)), t = 0.01, W = 4.0, H = 3.0, P = 120.0;
    Node a(1, 0.0F, 0.0F, 0.0F);
    Node b(2, 4.0F, 0.0F, 0.0F);
    Node c(3, 4.0F, 3.0F, 0.0F);
    Node d(4, 0.0F, 3.0F, 0.0F);
    ElasticFlyweight steel("STEEL", E, nu);
    PanelElementProperties set("Wall");
    set.SetMaterial(&steel);
    set.thickness = static_cast<float>(t);
    PanelElement panel(ViewPlaneXY, &a, &b, &c, &d);
    panel.SetPanelElementProperties(&set);

    const std::string body = "Material  Elastic  STEEL  2e+08  0.3\n"
                             "Node  N1  0  0  0\n"
                             "Node  N2  4  0  0\n"
                             "Node  N3  4  3  0\n"
                             "Node  N4  0  3  0\n"
                             "DOF  N1  -1 -1 -1 -1 -1 -1\n"
                             "DOF  N2  -1 -1 -1 -1 -1 -1\n"
                             "DOF  N3  0 -1 -1 -1 -1 -1\n"
                             "DOF  N4  0 -1 -1 -1 -1 -1\n" +
                             LinesOf(panel) +
                             "LoadPattern  NodalLoad  TOP  N3  60  0  0  0  0  0\n"
                             "LoadPattern  NodalLoad  TOP  N4  60  0  0  0  0  0\n"
                             "Analysis  LoadControl  TOP  1.0  1\n";
    const EngineRun run = EngineRun::Run(Model(body));
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const double expected = P * H / (G * t * W);
    EXPECT_NEAR(LastDisplacement(run, 4, 2, 0), expected, 1e-6 * expected);
    EXPECT_NEAR(LastDisplacement(run, 4, 3, 0), expected, 1e-6 * expected);
}

}  // namespace
