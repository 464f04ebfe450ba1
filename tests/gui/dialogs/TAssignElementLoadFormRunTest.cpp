// A uniform load given to the beam of the examples' portal frame through "Assign Element Loads",
// saved by the window and run by the engine: the joints turn as the closed form says.
#include "dialogs/TAssignElementLoadForm.h"

#include "dialogs/support/PortalRun.h"
#include "model/LineElement.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <memory>

namespace {

class AssignElementLoadFormRun : public PortalRunTest {
protected:
    AssignElementLoadFormRun() { Register<TAssignElementLoadForm>(); }
};

// The example: columns of height h = 4 m (E Ic = 4.0e4 kN.m2), a beam of span L = 6 m (E Ib = 6.0e4
// kN.m2), fixed bases. Element loads reach the engine through the gravity analysis: the example's
// wind case gives way to a one-step static case of the load case DL. A uniform load q = 10 kN/m
// on the beam then gives, by symmetry, no sway and opposite joint rotations of
//   q L^2 / 12 / (4 E Ic / h + 2 E Ib / L) = 30 / (4.0e4 + 2.0e4) = 5.0e-4 rad
// (the beam's fixed-end moment shared by the joint's column and the symmetrically bent beam).
TEST_F(AssignElementLoadFormRun, AUniformLoadOnThePortalBeamTurnsTheJointsAsTheClosedFormSays)
{
    LineElement* beam = SelectBeam("B1");
    ASSERT_NE(beam, nullptr);
    form->AssignElementLoadExecute(nullptr);
    auto* dialog = Opened<TAssignElementLoadForm>();
    ASSERT_NE(dialog, nullptr);
    dialog->ComboBox2->setEditText("DL");
    dialog->RadioGroup2->SetItemIndex(TAssignElementLoadForm::Add);
    dialog->PageControl1->setCurrentIndex(1);          // "Uniform Load"
    dialog->UNIFORM_LOAD_RadioGroup->SetItemIndex(6);  // "GRAVITY"
    dialog->LabeledEdit13->setText("10");
    dialog->BitBtn3Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "GRAV";
    gravity->patternFactors["DL"] = 1.0F;
    ASSERT_NO_FATAL_FAILURE(ReplaceCases(std::move(gravity)));

    const EngineRun run = SaveAndRun();
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // Nodes 2 and 3 are the second and third of the file; UX is DOF 0, RZ DOF 5.
    const double sway2 = LastNodeResponse(run, 4, 1, 0);
    const double sway3 = LastNodeResponse(run, 4, 2, 0);
    const double turn2 = LastNodeResponse(run, 4, 1, 5);
    const double turn3 = LastNodeResponse(run, 4, 2, 5);
    // No sway; the load turns the left joint clockwise and the right one counterclockwise.
    EXPECT_NEAR(sway2, 0.0, 1e-9) << saved;
    EXPECT_NEAR(sway3, 0.0, 1e-9);
    EXPECT_NEAR(turn2, -5.0e-4, 1e-9);
    EXPECT_NEAR(turn3, 5.0e-4, 1e-9);
}

}  // namespace
