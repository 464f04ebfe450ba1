// The examples' portal frame with the beam's flexural end stiffness about z released through
// "Modify Flexural Stiffness", saved by the window and run by the engine: the columns sway as two
// cantilevers.
#include "dialogs/TModifyStiffnessForm.h"

#include "dialogs/DialogFactory.h"
#include "dialogs/RadioGroup.h"
#include "dialogs/TAnalysisSettingForm.h"
#include "main/TMainForm.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/LoadCaseFactory.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The UX column of the node's rows in the displacement table ("  2       1.120E-02 ...").
std::vector<std::string> SwayTexts(const std::string& table, const std::string& node)
{
    std::vector<std::string> texts;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tag, ux;
        if (words >> tag >> ux && tag == node) texts.push_back(ux);
    }
    return texts;
}

template <class Dialog>
void Register()
{
    DialogFactory::Instance().Register(Dialog::ClassName,
                                       [](DialogContext& context) -> MainFormDialog* { return new Dialog(context); });
}

// The example: columns of height h = 4 m with E Ic = 4.0e4 kN.m2 on fixed bases, a beam of span
// 6 m, H = 42 kN along X at node 2. KZii = KZjj = KZij = 0 leave the beam no bending stiffness
// about its local z axis (global Z): it only ties the column tops, each column a cantilever, so
// the sway is H h^3 / (2 x 3 E Ic) = 42 x 64 / 2.4e5 = 1.12E-02 m at both beam nodes.
TEST(ModifyStiffnessFormRun, ReleasingThePortalBeamsEndsMakesTheColumnsSwayAsCantilevers)
{
    RecordingUi ui;
    Register<TModifyStiffnessForm>();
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
    ui.messages.clear();

    // The lateral load: 42 kN along X at node 2 in load case WIND.
    LoadCaseFactory::Instance()->AddLoadCase("WIND");
    Node* top = NodeDB::Instance()->FindNode("2");
    ASSERT_NE(top, nullptr);
    top->ReplaceNodalLoad(LoadCaseFactory::Instance()->FindLoadCase("WIND"), {42, 0, 0, 0, 0, 0});

    // The queue: the file's cases deleted, one static case of WIND with factor 1 built.
    form->SpeedButton6->click();
    auto* queue = dynamic_cast<TAnalysisSettingForm*>(form->OpenDialog(TAnalysisSettingForm::ClassName));
    ASSERT_NE(queue, nullptr);
    queue->RadioGroup2->SetItemIndex(3);
    queue->RadioGroup2Click();
    while (queue->CheckListBox1->count() > 0) {
        queue->CheckListBox1->setCurrentRow(0);
        queue->CheckListBox1DblClick();
        queue->BitBtn1Click();
    }
    ASSERT_TRUE(AnalysisFactory::Instance()->Cases().empty());
    queue->RadioGroup2->SetItemIndex(0);
    queue->RadioGroup2Click();
    ui.messages.clear();
    queue->PageControl1->setCurrentIndex(TAnalysisSettingForm::OneStep);
    queue->TagEdits[TAnalysisSettingForm::OneStep]->setText("STATIC");
    queue->OneStepNLSLoadCases.combo->setEditText("WIND");
    queue->OneStepNLSLoadCases.factor->setText("1");
    queue->AddToCombination(queue->OneStepNLSLoadCases);
    queue->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(AnalysisFactory::Instance()->Cases().size(), 1U);
    queue->close();

    // The beam's end stiffness about z released through the window's command.
    LineElement* beam = nullptr;
    for (LineElement* e : ElementDB::Instance()->beams)
        if (e->name == "B1") beam = e;
    ASSERT_NE(beam, nullptr);
    form->ClearSelection();
    form->SelectedLineElements = {beam};
    form->ModifyStiffnessExecute(nullptr);
    auto* dialog = dynamic_cast<TModifyStiffnessForm*>(form->OpenDialog(TModifyStiffnessForm::ClassName));
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->Edit1_KZii->text(), "4.");
    for (QLineEdit* edit : {dialog->Edit1_KZii, dialog->Edit1_KZjj, dialog->Edit1_KZij}) edit->setText("0");
    dialog->BitBtn1->click();
    EXPECT_EQ(form->SelectedLineElements, std::vector<LineElement*>{beam});

    form->SaveAs1->trigger();  // "Save"
    const std::string saved = ReadFileText(path);
    const EngineRun run = EngineRun::Run(saved, "frame_portal");
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string table = run.ReadText(".NodeAbsDisp");
    for (const char* node : {"2", "3"}) {
        const std::vector<std::string> sway = SwayTexts(table, node);
        ASSERT_FALSE(sway.empty()) << table;
        EXPECT_EQ(sway.back(), "1.120E-02") << node << "\n" << table << saved;
    }

    ui.answers = {true};
    form->CloseAllExecute(nullptr);
    form.reset();
    DialogFactory::Instance().Unregister(TModifyStiffnessForm::ClassName);
    DialogFactory::Instance().Unregister(TAnalysisSettingForm::ClassName);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

}  // namespace
