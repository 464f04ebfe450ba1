// A lateral load given to the examples' portal frame through "Nodal Loads", run as a static case
// made in "Set Analysis Options", saved by the window and run by the engine: the frame sways as
// the closed form says.
#include "dialogs/TAssignNodeForceForm.h"

#include "dialogs/DialogFactory.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/TAnalysisSettingForm.h"
#include "main/TMainForm.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "model/support/RecordingUi.h"
#include "records/AnalysisFactory.h"
#include "support/EngineRun.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The UX column of the node's row in the last step table of ".NodeAbsDisp".
std::string LastStepUX(const std::string& table, const std::string& tag)
{
    const std::size_t last = table.rfind("Nodal Absolute Displacement at Step:");
    if (last == std::string::npos) return {};
    std::istringstream rows(table.substr(last));
    for (std::string row; std::getline(rows, row);) {
        std::istringstream words(row);
        std::string first, ux;
        if (words >> first >> ux && first == tag) return ux;
    }
    return {};
}

template <class Form>
void Register()
{
    DialogFactory::Instance().Register(Form::ClassName, [](DialogContext& context) -> MainFormDialog* {
        return new Form(context);
    });
}

// The example (kN, m): columns h = 4 (E Ic = 4.0e4), beam L = 6, fixed bases; sway stiffness
// 24 E Ic / h^3 (1 + 6r) / (4 + 6r) = 10500 kN/m with r = 1. H = 42 kN along X at node 2 sways
// the beam by H / k = 4.0e-3 m.
TEST(AssignNodeForceFormRun, ALateralLoadSetInTheDialogSwaysThePortalAsTheClosedFormSays)
{
    RecordingUi ui;
    Register<TAssignNodeForceForm>();
    Register<TAnalysisSettingForm>();
    const fs::path folder = MakeTemporaryFolder();
    const std::string path = (folder / "frame_portal.ipt").string();
    fs::copy_file(fs::path(TestPaths::Examples()) / "frame_portal.ipt", path);

    auto form = std::make_unique<TMainForm>();
    form->ClearModel();
    form->show();
    ui.fileNames.push_back(path);
    form->DataReadExecute(nullptr);
    ASSERT_EQ(form->InputFilePath, path);
    ui.messages.clear();  // the open's note on the line it keeps as text (the named node file)

    // The analysis queue: the example's case goes, a one-step static case of WIND x 1 comes.
    form->SpeedButton6->click();
    auto* queue = dynamic_cast<TAnalysisSettingForm*>(form->OpenDialog(TAnalysisSettingForm::ClassName));
    ASSERT_NE(queue, nullptr);
    queue->RadioGroup2->SetItemIndex(3);
    queue->RadioGroup2Click();
    while (queue->CheckListBox1->count() > 0) {
        const int before = queue->CheckListBox1->count();
        queue->CheckListBox1->setCurrentRow(0);
        queue->CheckListBox1DblClick();
        queue->BitBtn1Click();
        ASSERT_LT(queue->CheckListBox1->count(), before);
    }
    queue->RadioGroup2->SetItemIndex(0);
    queue->RadioGroup2Click();
    queue->PageControl1->setCurrentIndex(TAnalysisSettingForm::OneStep);
    queue->TagEdits[TAnalysisSettingForm::OneStep]->setText("LATERAL");
    queue->OneStepNLSLoadCases.combo->setEditText("WIND");
    queue->OneStepNLSLoadCases.factor->setText("1");
    queue->AddToCombination(queue->OneStepNLSLoadCases);
    queue->BitBtn1Click();
    ASSERT_EQ(AnalysisFactory::Instance()->Cases().size(), 1U);
    EXPECT_EQ(AnalysisFactory::Instance()->Cases().front()->patternFactors, (std::map<std::string, float>{{"WIND", 1.0F}}));

    // Node 2, the left joint at (0, 4, 0): its loads of WIND deleted, then 42 kN along X added.
    Node* joint = nullptr;
    Node* beamEnd = nullptr;
    for (Node* node : NodeDB::Instance()->primaryNodes) {
        if (node->x == 0.0F && node->y == 4.0F && node->z == 0.0F) joint = node;
        if (node->x == 6.0F && node->y == 4.0F && node->z == 0.0F) beamEnd = node;
    }
    ASSERT_NE(joint, nullptr);
    ASSERT_NE(beamEnd, nullptr);
    for (const auto& [option, fx] : {std::pair{TAssignNodeForceForm::Delete, "0"}, std::pair{TAssignNodeForceForm::Add, "42"}}) {
        form->ClearSelection();
        form->SelectedNodes = {joint};
        form->AssignNodeForceExecute(nullptr);
        auto* loads = dynamic_cast<TAssignNodeForceForm*>(form->OpenDialog(TAssignNodeForceForm::ClassName));
        ASSERT_NE(loads, nullptr);
        loads->ComboBox1->setEditText("WIND");
        loads->RadioGroup1->SetItemIndex(option);
        loads->LoadEdits[0]->setText(fx);
        loads->BitBtn1Click();
    }
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(joint->nodalLoads.at("WIND"), (std::vector<double>{42, 0, 0, 0, 0, 0}));

    form->SaveAs1->trigger();  // "Save"
    const std::string saved = ReadFileText(path);
    const EngineRun run = EngineRun::Run(saved, "frame_portal");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    // Nodes 2 and 3 are the second and third of the file.
    EXPECT_NEAR(LastNodeResponse(run, 4, 1, 0), 4.0e-3, 1e-8) << saved;
    EXPECT_NEAR(LastNodeResponse(run, 4, 2, 0), 4.0e-3, 1e-8);
    const std::string table = run.ReadText(".NodeAbsDisp");
    EXPECT_EQ(LastStepUX(table, joint->name), "4.000E-03") << table;
    EXPECT_EQ(LastStepUX(table, beamEnd->name), "4.000E-03") << table;

    ui.answers = {true};
    form->CloseAllExecute(nullptr);
    form.reset();
    DialogFactory::Instance().Unregister(TAssignNodeForceForm::ClassName);
    DialogFactory::Instance().Unregister(TAnalysisSettingForm::ClassName);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
