// A lateral load given to the examples' portal frame through "Nodal Loads", run as a static case
// made in "Set Analysis Options", saved by the window and run by the engine: the frame sways as
// the closed form says.
#include "dialogs/TAssignNodeForceForm.h"

#include "dialogs/support/PortalRun.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class AssignNodeForceFormRun : public PortalRunTest {
protected:
    AssignNodeForceFormRun()
    {
        Register<TAssignNodeForceForm>();
        Register<TAnalysisSettingForm>();
    }
};

// The example (kN, m): columns h = 4 (E Ic = 4.0e4), beam L = 6, fixed bases; sway stiffness
// 24 E Ic / h^3 (1 + 6r) / (4 + 6r) = 10500 kN/m with r = 1. H = 42 kN along X at node 2 sways
// the beam by H / k = 4.0e-3 m.
TEST_F(AssignNodeForceFormRun, ALateralLoadSetInTheDialogSwaysThePortalAsTheClosedFormSays)
{
    // The analysis queue: the example's case goes, a one-step static case of WIND x 1 comes.
    ASSERT_NO_FATAL_FAILURE(MakeStaticCase("LATERAL", "WIND"));
    EXPECT_EQ(AnalysisFactory::Instance()->Cases().front()->patternFactors,
              (std::map<std::string, float>{{"WIND", 1.0F}}));

    // Node 2, the left joint at (0, 4, 0): its loads of WIND deleted, then 42 kN along X added.
    Node* joint = nullptr;
    Node* beamEnd = nullptr;
    for (Node* node : NodeDB::Instance()->primaryNodes) {
        if (node->x == 0.0F && node->y == 4.0F && node->z == 0.0F) joint = node;
        if (node->x == 6.0F && node->y == 4.0F && node->z == 0.0F) beamEnd = node;
    }
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(beamEnd, nullptr);
    for (const auto& [option, fx] :
         {std::pair{TAssignNodeForceForm::Delete, "0"}, std::pair{TAssignNodeForceForm::Add, "42"}}) {
        form->ClearSelection();
        form->SelectedNodes = {joint};
        form->AssignNodeForceExecute(nullptr);
        auto* loads = Opened<TAssignNodeForceForm>();
        ASSERT_NE(loads, nullptr);
        loads->ComboBox1->setEditText("WIND");
        loads->RadioGroup1->SetItemIndex(option);
        loads->LoadEdits[0]->setText(fx);
        loads->BitBtn1Click();
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(joint->nodalLoads.at("WIND"), (std::vector<double>{42, 0, 0, 0, 0, 0}));

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // Nodes 2 and 3 are the second and third of the file.
    EXPECT_NEAR(LastNodeResponse(run, 4, 1, 0), 4.0e-3, 1e-8) << saved;
    EXPECT_NEAR(LastNodeResponse(run, 4, 2, 0), 4.0e-3, 1e-8);
    const std::string table = run.ReadText(".NodeAbsDisp");
    EXPECT_EQ(LastStepUX(table, joint->name), "4.000E-03") << table;
    EXPECT_EQ(LastStepUX(table, beamEnd->name), "4.000E-03") << table;
}

}  // namespace
