// The time-history example's analyses entered in "Set Analysis Options" on the model open in the
// window, saved by the window and run by the engine of this build.
#include "dialogs/TAnalysisSettingForm.h"

#include "dialogs/support/PortalRun.h"
#include "records/AnalysisFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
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

// The school example's queue: a gravity case on DL, then the push-over along Z on EQZ.
class AnalysisSettingFormSchoolTest : public PortalRunTest {
protected:
    AnalysisSettingFormSchoolTest() : PortalRunTest("school_building.ipt") { Register<TAnalysisSettingForm>(); }

    // A double click on the queue row of the tag, as the user gives it.
    static void DoubleClickRow(TAnalysisSettingForm& dialog, const QString& tag)
    {
        const auto rows = dialog.CheckListBox1->findItems(tag, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        const QPoint at = dialog.CheckListBox1->visualItemRect(rows.front()).center();
        QTest::mouseClick(dialog.CheckListBox1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dialog.CheckListBox1->viewport(), Qt::LeftButton, {}, at);
    }
};

// "Load Combination (Static Load)" shows the combination of the queue's enabled one-step cases,
// whatever case the user picks in the queue or its list and whatever page is shown: the push-over's
// own combination stands in its page's lists only.
TEST_F(AnalysisSettingFormSchoolTest, TheStaticLoadCombinationIsTheEnabledOneStepCases)
{
    TAnalysisSettingForm* dialog = OpenQueue();
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    ASSERT_EQ(dialog->CheckListBox1->count(), 2);
    EXPECT_EQ(dialog->Label5->text(), "1.0 * DL");

    // "Edit/Show Analysis", then a row double-clicked or a tag chosen in "List".
    QTest::mouseClick(dialog->RadioGroup2->Button(2), Qt::LeftButton);
    ASSERT_EQ(dialog->RadioGroup2->ItemIndex(), 2);
    ASSERT_NO_FATAL_FAILURE(DoubleClickRow(*dialog, "PUSHOVER_Z"));
    ASSERT_EQ(dialog->PageControl1->currentIndex(), TAnalysisSettingForm::DispControl);
    TAnalysisSettingForm::Combination& push = dialog->DispControlNLSLoadCases;
    ASSERT_EQ(push.names->count(), 1);
    EXPECT_EQ(push.names->item(0)->text(), "EQZ");
    EXPECT_EQ(dialog->Label5->text(), "1.0 * DL");
    dialog->AnaComboBox->setFocus();
    QTest::keyClick(dialog->AnaComboBox, Qt::Key_Down);  // "List": the first tag
    ASSERT_EQ(dialog->AnaComboBox->currentText(), "GRAVITY");
    ASSERT_EQ(dialog->PageControl1->currentIndex(), TAnalysisSettingForm::OneStep);
    EXPECT_EQ(dialog->Label5->text(), "1.0 * DL");
    QTest::keyClick(dialog->AnaComboBox, Qt::Key_Down);  // the next, PUSHOVER_Z
    ASSERT_EQ(dialog->AnaComboBox->currentText(), "PUSHOVER_Z");
    ASSERT_EQ(dialog->PageControl1->currentIndex(), TAnalysisSettingForm::DispControl);
    EXPECT_EQ(dialog->Label5->text(), "1.0 * DL");

    // A load case added on the push-over's page goes into that page's lists, not into the label.
    push.combo->setFocus();
    QTest::keyClick(push.combo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(push.combo, "DL");
    push.factor->setFocus();
    QTest::keyClick(push.factor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(push.factor, "0.5");
    QTest::mouseClick(push.add, Qt::LeftButton);
    ASSERT_EQ(push.names->count(), 2);
    EXPECT_EQ(dialog->Label5->text(), "1.0 * DL");

    // "Disable All" leaves no enabled one-step case, "Enable All" brings it back, with the
    // push-over still shown.
    QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    EXPECT_EQ(dialog->Label5->text(), "?");
    QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    EXPECT_EQ(dialog->Label5->text(), "1.0 * DL");

    // Another mode clears the pages: the label stays the queue's static load.
    QTest::mouseClick(dialog->RadioGroup2->Button(0), Qt::LeftButton);
    EXPECT_EQ(dialog->Label5->text(), "1.0 * DL");
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

}  // namespace
