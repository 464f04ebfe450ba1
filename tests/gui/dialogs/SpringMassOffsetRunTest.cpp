// A nodal spring, nodal masses and beam end offsets given to the examples' portal frame through
// their dialogs in the window, saved by the window and run by the engine of this build.
#include "dialogs/TAssignNodalLumpMassForm.h"
#include "dialogs/TAssignNodeLinearSpringForm.h"
#include "dialogs/TAssignREZForm.h"
#include "dialogs/support/PortalRun.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/ModalAnalysisCommand.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cmath>
#include <memory>
#include <string>

namespace {

// The example: columns of height h = 4 m (E Ic = 4.0e4 kN.m2) and a beam of span L = 6 m on
// fixed bases, whose sway stiffness is k = 10500 kN/m; its static case pushes node 2 along X with
// 42 kN (sway 4.0E-03 m at nodes 2 and 3).
class SpringMassOffsetRunTest : public PortalRunTest {
protected:
    SpringMassOffsetRunTest()
    {
        Register<TAssignREZForm>();
        Register<TAssignNodalLumpMassForm>();
        Register<TAssignNodeLinearSpringForm>();
    }
};

// A spring of the frame's own sway stiffness at node 2 halves the sway: 42 / 21000 m.
TEST_F(SpringMassOffsetRunTest, ASpringOfTheSwayStiffnessAtNode2HalvesTheSway)
{
    Node* node = NodeDB::Instance()->FindNode("2");
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->nodalLoads.count("WIND"), 1u);
    ASSERT_EQ(node->nodalLoads["WIND"][0], 42.0);
    form->ClearSelection();
    form->SelectedNodes = {node};
    form->AssignNodalLinearSpringExecute(nullptr);
    auto* dialog = Opened<TAssignNodeLinearSpringForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->Edit(1, 1)->setText("10500");
    dialog->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // Nodes 2 and 3 are the second and third of the file; UX is DOF 0.
    EXPECT_NEAR(LastNodeResponse(run, 4, 1, 0), 2.0e-3, 1e-9) << saved;
    EXPECT_NEAR(LastNodeResponse(run, 4, 2, 0), 2.0e-3, 1e-9);
}

// 10.5 t along X and Y at each beam node on the sway stiffness: T = 2 pi sqrt(21 / 10500) s.
TEST_F(SpringMassOffsetRunTest, MassesAtTheBeamNodesGiveTheSwayPeriod)
{
    form->ClearSelection();
    form->SelectedNodes = {NodeDB::Instance()->FindNode("2"), NodeDB::Instance()->FindNode("3")};
    ASSERT_NE(form->SelectedNodes[0], nullptr);
    ASSERT_NE(form->SelectedNodes[1], nullptr);
    form->AssignNodeMassExecute(nullptr);
    auto* dialog = Opened<TAssignNodalLumpMassForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->LabeledEdits[0]->setText("10.5");
    dialog->LabeledEdits[1]->setText("10.5");
    dialog->BitBtn1Click();

    auto modes = std::make_unique<ModalAnalysisCommand>();
    modes->name = "MODES";
    modes->numberOfModes = 2;
    modes->firstModeId = 1;
    modes->secondModeId = 2;
    modes->firstModeDamping = 0.05F;
    modes->secondModeDamping = 0.05F;
    ASSERT_NO_FATAL_FAILURE(ReplaceCases(std::move(modes)));

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string eigen = run.ReadText(".Eigen");
    const std::string label = "Period of Mode 1  =";
    const std::size_t at = eigen.find(label);
    ASSERT_NE(at, std::string::npos) << eigen;
    const double period = std::stod(eigen.substr(at + label.size()));
    EXPECT_NEAR(period, 2.0 * M_PI * std::sqrt(21.0 / 10500.0), 5e-5) << eigen;
    EXPECT_NEAR(period, 0.2810, 5e-5);
}

// End offsets 0.3 and 0.5 on the beam reach the engine as its rigid end zone along X.
TEST_F(SpringMassOffsetRunTest, BeamEndOffsetsReachTheEngineAsARigidEndZone)
{
    LineElement* beam = SelectBeam("B1");
    ASSERT_NE(beam, nullptr);
    form->AssignREZExecute(nullptr);
    auto* dialog = Opened<TAssignREZForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->END_I_LabeledEdit->setText("0.3");
    dialog->END_J_LabeledEdit->setText("0.5");
    dialog->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string echo = run.ReadText(".Echo");
    const std::size_t data = echo.find("RigidEndZone Data");
    ASSERT_NE(data, std::string::npos) << echo;
    // Xi, Xj, Yi, Yj, Zi, Zj.
    EXPECT_NE(echo.find("B1_REZ   3.000E-01   5.000E-01   0.000E+00   0.000E+00   0.000E+00   0.000E+00", data),
              std::string::npos)
        << echo.substr(data, 400);
}

}  // namespace
