// A uniform load given to the beam of the examples' portal frame through "Assign Element Loads",
// saved by the window and run by the engine: the joints turn as the closed form says.
#include "dialogs/TAssignElementLoadForm.h"

#include "dialogs/DialogFactory.h"
#include "dialogs/RadioGroup.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"


#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}


// The example: columns of height h = 4 m (E Ic = 4.0e4 kN.m2), a beam of span L = 6 m (E Ib = 6.0e4
// kN.m2), fixed bases. Element loads reach the engine through the gravity analysis: the example's
// wind case gives way to a one-step static case of the load case DL. A uniform load q = 10 kN/m
// on the beam then gives, by symmetry, no sway and opposite joint rotations of
//   q L^2 / 12 / (4 E Ic / h + 2 E Ib / L) = 30 / (4.0e4 + 2.0e4) = 5.0e-4 rad
// (the beam's fixed-end moment shared by the joint's column and the symmetrically bent beam).
TEST(AssignElementLoadFormRun, AUniformLoadOnThePortalBeamTurnsTheJointsAsTheClosedFormSays)
{
    RecordingUi ui;
    DialogFactory::Instance().Register(TAssignElementLoadForm::ClassName, [](DialogContext& context) -> MainFormDialog* {
        return new TAssignElementLoadForm(context);
    });
    const fs::path folder = fs::temp_directory_path() / ("korval-element-load-run-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "frame_portal.ipt").string();
    fs::copy_file(fs::path(TestPaths::Examples()) / "frame_portal.ipt", path);

    auto form = std::make_unique<TMainForm>();
    form->ClearModel();
    form->show();
    ui.fileNames.push_back(path);
    form->DataReadExecute(nullptr);
    ASSERT_EQ(form->InputFilePath, path);
    ui.messages.clear();  // the open's note on the line it keeps as text (the named node file)

    LineElement* beam = nullptr;
    for (LineElement* e : ElementDB::Instance()->beams)
        if (e->name == "B1") beam = e;
    ASSERT_NE(beam, nullptr);
    form->ClearSelection();
    form->SelectedLineElements = {beam};
    form->AssignElementLoadExecute(nullptr);
    auto* dialog = dynamic_cast<TAssignElementLoadForm*>(form->OpenDialog(TAssignElementLoadForm::ClassName));
    ASSERT_NE(dialog, nullptr);
    dialog->ComboBox2->setEditText("DL");
    dialog->RadioGroup2->SetItemIndex(TAssignElementLoadForm::Add);
    dialog->PageControl1->setCurrentIndex(1);  // "Uniform Load"
    dialog->UNIFORM_LOAD_RadioGroup->SetItemIndex(6);  // "GRAVITY"
    dialog->LabeledEdit13->setText("10");
    dialog->BitBtn3Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();

    AnalysisFactory& analyses = *AnalysisFactory::Instance();
    while (!analyses.Cases().empty()) analyses.Remove(analyses.Cases().front());
    auto gravity = std::make_unique<OneStepNLSAnalysisCommand>();
    gravity->name = "GRAV";
    gravity->patternFactors["DL"] = 1.0F;
    ASSERT_TRUE(analyses.Add(std::move(gravity)));

    form->SaveAs1->trigger();  // "Save"
    const std::string saved = ReadText(path);
    const EngineRun run = EngineRun::Run(saved, "frame_portal");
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

    ui.answers = {true};
    form->CloseAllExecute(nullptr);
    form.reset();
    DialogFactory::Instance().Unregister(TAssignElementLoadForm::ClassName);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
