// The time-history example's analyses entered in "Set Analysis Options" on the model open in the
// window, saved by the window and run by the engine of this build.
#include "dialogs/TAnalysisSettingForm.h"

#include "dialogs/support/PortalRun.h"
#include "records/AnalysisFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The lines of the text that begin with the word.
std::vector<std::string> Lines(const std::string& text, const std::string& word)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(word, 0) == 0) lines.push_back(line);
    return lines;
}

// The time-history example and its ground-motion record copied and opened in the window.
class AnalysisSettingFormRunTest : public PortalRunTest {
protected:
    AnalysisSettingFormRunTest() : PortalRunTest("frame_timehistory.ipt", {"frame_timehistory_eq.txt"})
    {
        Register<TAnalysisSettingForm>();
    }
};

TEST_F(AnalysisSettingFormRunTest, TimeHistoryCasesEnteredInTheDialogRunAsTheExample)
{
    TAnalysisSettingForm* dialog = OpenQueue();
    ASSERT_NE(dialog, nullptr);
    // The cases the file's engine lines gave are deleted, and entered again through the pages.
    ASSERT_EQ(dialog->CheckListBox1->count(), 2);
    ASSERT_NO_FATAL_FAILURE(DeleteQueuedCases(*dialog));
    // The modal case.
    dialog->PageControl1->setCurrentIndex(TAnalysisSettingForm::Modal);
    dialog->TagEdits[TAnalysisSettingForm::Modal]->setText("MODAL");
    dialog->LabeledEdit1->setText("2");
    dialog->LabeledEdit2->setText("1");
    dialog->LabeledEdit3->setText("2");
    dialog->LabeledEdit4->setText("0.05");
    dialog->LabeledEdit5->setText("0.05");
    dialog->BitBtn1Click();
    // The dynamic case on the X record.
    dialog->PageControl1->setCurrentIndex(TAnalysisSettingForm::Dynamic);
    dialog->TagEdits[TAnalysisSettingForm::Dynamic]->setText("EQ");
    ui.fileNames.push_back("frame_timehistory_eq.txt");
    dialog->GroundMotions[0].pick->click();
    dialog->GroundMotions[0].directionFactor->setText("1");
    dialog->LabeledEdit15->setText("0.01");
    dialog->LabeledEdit16->setText("200");
    dialog->LabeledEdit6->setText("1.49635");
    dialog->LabeledEdit7->setText("0.00133658");
    dialog->BitBtn1Click();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages.front();
    ASSERT_EQ(dialog->CheckListBox1->count(), 2);

    Save();
    const std::vector<std::string> engineLines = Lines(saved, "Analysis ");
    ASSERT_EQ(engineLines.size(), 2U) << saved;

    // Edit/Show the dynamic case and OK without a change: the saved file stays the same.
    dialog->RadioGroup2->SetItemIndex(2);
    dialog->RadioGroup2Click();
    dialog->CheckListBox1->setCurrentRow(1);
    dialog->CheckListBox1DblClick();
    ASSERT_EQ(dialog->LabeledEdit7->text(), "1.3366E-03");
    dialog->BitBtn1Click();
    ASSERT_EQ(ui.questions.back().text, "Edit EQ?");
    form->SaveAs1->trigger();
    EXPECT_EQ(ReadFileText(path), saved);

    const EngineRun run = EngineRun::Run(
        saved, "frame_timehistory", {{"frame_timehistory_eq.txt", ReadFileText(folder / "frame_timehistory_eq.txt")}});
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err << saved;
    const std::string eigen = run.ReadText(".Eigen");
    EXPECT_NE(eigen.find("Period of Mode 1  = 3.0384E-01"), std::string::npos) << eigen;
    EXPECT_NE(run.out.find(" K is modified at time "), std::string::npos) << run.out;

    // The roof's response equals that of the engine's run of the example itself, step by step.
    const std::string example = ReadFileText(fs::path(TestPaths::Examples()) / "frame_timehistory.ipt");
    const EngineRun direct =
        EngineRun::Run(example, "frame_timehistory",
                       {{"frame_timehistory_eq.txt", ReadFileText(folder / "frame_timehistory_eq.txt")}});
    ASSERT_EQ(direct.exitStatus, 0) << direct.out << direct.err;
    const auto roofRows = [](const std::string& record) {
        std::vector<std::string> rows;
        std::istringstream lines(record);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string tag;
            if (words >> tag && tag == "R1") rows.push_back(line);
        }
        return rows;
    };
    const std::vector<std::string> roof = roofRows(run.ReadText(".NodeDisRecord"));
    ASSERT_GE(roof.size(), 200U);
    EXPECT_EQ(roof, roofRows(direct.ReadText(".NodeDisRecord")));
}

}  // namespace
