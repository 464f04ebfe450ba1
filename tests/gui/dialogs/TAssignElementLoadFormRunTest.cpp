// A uniform load given to the beam of the examples' portal frame through "Assign Element Loads",
// saved by the window and run by the engine: the joints turn as the closed form says.
#include "dialogs/TAssignElementLoadForm.h"

#include "dialogs/support/PortalRun.h"
#include "model/LineElement.h"
#include "records/AnalysisFactory.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class AssignElementLoadFormRun : public PortalRunTest {
protected:
    AssignElementLoadFormRun()
    {
        Register<TAssignElementLoadForm>();
        Register<TAnalysisSettingForm>();
    }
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
    // No analysis of the example takes DL yet: the dialog says so, and what would run the load.
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Element loads of load case DL on B1 will not reach the analysis program: it applies "
                               "element loads once, whole, before its first analysis, and the model file gives it only "
                               "those of the load cases a gravity analysis takes; no analysis case runs DL. A gravity "
                               "analysis of DL would apply them."}));
    ui.messages.clear();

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
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

// Fixed-end forces of the uniform load q = 10 kN/m on the portal's beam (6 m, local axes: wL/2 = 30
// kN and wL^2/12 = 30 kN.m at each end), typed into the "FEF" page in the load case WIND, which the
// example's load-control analysis runs and no gravity analysis takes. The analysis program applies
// element loads only before its first analysis, as a gravity analysis's load cases give them: the
// dialog says where the load will not run and what would run it, the save says it again and writes
// the load's record alone, and the analysis program runs the frame as without it. A gravity analysis
// of WIND in place of the load-control one then gives the load its engine lines, and the joints
// turn by the closed form's 5.0e-4 rad more under the same sway.
TEST_F(AssignElementLoadFormRun, FixedEndForcesInACaseNoGravityAnalysisTakesAreNamedAtAssignAndSave)
{
    const EngineRun original = EngineRun::Run(ReadFileText(path), "frame_portal");
    ASSERT_EQ(original.exitStatus, 0) << original.err;
    const std::string loadControl = AnalysisFactory::Instance()->Cases().at(0)->name;
    ASSERT_TRUE(AnalysisFactory::Instance()->Cases().at(0)->IsOfType("LoadControlNLSAnalysis"));

    LineElement* beam = SelectBeam("B1");
    ASSERT_NE(beam, nullptr);
    form->AssignElementLoadExecute(nullptr);
    auto* dialog = Opened<TAssignElementLoadForm>();
    ASSERT_NE(dialog, nullptr);
    QPointer<QWidget> open = dialog;
    const int wind = dialog->ComboBox2->findText("WIND");
    ASSERT_GE(wind, 0);
    dialog->ComboBox2->setCurrentIndex(wind);
    dialog->RadioGroup2->SetItemIndex(TAssignElementLoadForm::Add);
    dialog->PageControl1->setCurrentIndex(0);     // "FEF"
    dialog->FEF_DIR_RadioGroup->SetItemIndex(0);  // local axes
    for (const auto& [field, text] : {std::pair{1, "30"}, {5, "30"}, {7, "30"}, {11, "-30"}}) {
        QLineEdit* edit = dialog->FEFEdits[field];
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    QTest::mouseClick(dialog->BitBtn1, Qt::LeftButton);
    const std::string why = "it applies element loads once, whole, before its first analysis, and the model file "
                            "gives it only those of the load cases a gravity analysis takes; the load-control "
                            "analysis " +
                            loadControl + " runs WIND without them. A gravity analysis of WIND would apply them.";
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Element loads of load case WIND on B1 will not reach the analysis program: " + why}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(open.isNull());
    ASSERT_EQ(beam->elementLoads.size(), 1U);
    EXPECT_EQ(beam->elementLoads.front()->name, "WIND");

    ui.messages.clear();
    const EngineRun withoutLoad = SaveAndRun();
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"The model file gives the analysis program no engine lines of "
                                                     "these element loads, and it runs without them:\nLoad case WIND "
                                                     "on B1: " +
                                                     why}));
    EXPECT_NE(saved.find("GUI_ElementLoad FEF WIND  B1"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("ElemLoadCase"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("ElementLoad  FEF"), std::string::npos) << saved;
    ASSERT_EQ(withoutLoad.exitStatus, 0) << withoutLoad.err << saved;
    // Nodes 2 and 3 are the second and third of both files; UX is DOF 0, RZ DOF 5.
    for (const int node : {1, 2})
        for (const int dof : {0, 5})
            EXPECT_NEAR(LastNodeResponse(withoutLoad, 4, node, dof), LastNodeResponse(original, 4, node, dof), 1e-12)
                << node << " " << dof;

    // What the messages say would run it: a gravity analysis of WIND, made in the queue dialog.
    ASSERT_NO_FATAL_FAILURE(MakeStaticCase("GW", "WIND"));
    ui.messages.clear();
    const EngineRun withLoad = SaveAndRun();
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    EXPECT_NE(saved.find("ElementLoad  FEF  B1_WIND"), std::string::npos) << saved;
    ASSERT_EQ(withLoad.exitStatus, 0) << withLoad.err << saved;
    EXPECT_NEAR(LastNodeResponse(withLoad, 4, 1, 0), LastNodeResponse(original, 4, 1, 0), 1e-9);
    EXPECT_NEAR(LastNodeResponse(withLoad, 4, 2, 0), LastNodeResponse(original, 4, 2, 0), 1e-9);
    EXPECT_NEAR(LastNodeResponse(withLoad, 4, 1, 5), LastNodeResponse(original, 4, 1, 5) - 5.0e-4, 1e-9);
    EXPECT_NEAR(LastNodeResponse(withLoad, 4, 2, 5), LastNodeResponse(original, 4, 2, 5) + 5.0e-4, 1e-9);
}

}  // namespace
