// Cases the open made of engine lines naming what the file defines nowhere (a load pattern, a
// ground motion) keep those names through "Set Analysis Options": each case shown and taken back
// with OK, untouched, is saved as before.
#include "dialogs/TAnalysisSettingForm.h"

#include "dialogs/support/PortalRun.h"
#include "records/AnalysisFactory.h"
#include "widgets/RadioGroup.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> AnalysisLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("Analysis ", 0) == 0 || line.rfind("GUI_Analysis ", 0) == 0 ||
            line.rfind("LoadPattern ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Shows each of the queue's cases in the editor and takes it back with OK, untouched; no case
// may give a message.
void TakeBackEachCase(TAnalysisSettingForm& queue, RecordingUi& ui, int cases)
{
    queue.RadioGroup2->SetItemIndex(2);
    queue.RadioGroup2Click();
    for (int row = 0; row < cases; ++row) {
        SCOPED_TRACE(row);
        queue.CheckListBox1->setCurrentRow(row);
        queue.CheckListBox1DblClick();
        ui.answers = {true};
        queue.BitBtn1Click();
        EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
    }
}

class AnalysisSettingFormCaseLinesTest : public PortalRunTest {
protected:
    AnalysisSettingFormCaseLinesTest() { Register<TAnalysisSettingForm>(); }

    std::string OpenedText() const override
    {
        return "KORVAL\nCases of the engine's lines\nkN\nm\n"
               "Node N1 0 0 0\nNode N2 8 0 0\nNode N3 4 3 0\n"
               "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N2 -1 -1 -1 -1 -1 -1\nDOF N3 0 0 -1 -1 -1 -1\n"
               "Mass N3 10\n"
               "Material Elastic STEEL 2.0e8\n"
               "Element Truss T1 N1 N3 STEEL 0.001\nElement Truss T2 N2 N3 STEEL 0.001\n"
               "LoadPattern NodalLoad DEAD N3 0 -120\nLoadPattern NodalLoad WIND N3 50 0\n"
               "Analysis Gravity LIVE 1\n"
               "Analysis LoadControl WIND 1 LIVE 0.5 10\n"
               "Analysis Dynamic Newmark QUAKE 1.5 None 0 None 0 0.01 20 0.5 0.25\n"
               "STOP\n";
    }
};

TEST_F(AnalysisSettingFormCaseLinesTest, UntouchedCasesKeepTheNamesTheFileDefinesNowhere)
{
    ASSERT_EQ(AnalysisFactory::Instance()->Cases().size(), 3U);
    const std::vector<std::string> before = AnalysisLines(Save());
    const std::vector<std::string> expected = {
        "GUI_Analysis  Gravity  Gravity1  LIVE  1  ON",
        "Analysis  Gravity  LIVE  1  ",
        "GUI_Analysis  LoadControl  LoadControl2  WIND  1  LIVE  0.5  10  ON",
        "Analysis  LoadControl  WIND  1  LIVE  0.5  10",
        "GUI_Analysis  Dynamic  Newmark  Dynamic3  QUAKE  1  1  1.5  none 0 0 0 none 0 0 0 0.01  20  0.5  0.25  0  ON",
        "Analysis  Dynamic  Newmark  QUAKE  1.5  none  0  none  0  0.01  20  0.5  0.25  0  ",
        "LoadPattern  NodalLoad  WIND N3 50 0 0 0 0 0 "};
    EXPECT_EQ(before, expected) << saved;

    TAnalysisSettingForm* queue = OpenQueue();
    ASSERT_NE(queue, nullptr);
    TakeBackEachCase(*queue, ui, 3);
    // The ground motion is shown by its name.
    queue->CheckListBox1->setCurrentRow(2);
    queue->CheckListBox1DblClick();
    EXPECT_EQ(queue->GroundMotions[0].file->text().toStdString(), "QUAKE");

    EXPECT_EQ(AnalysisLines(Save()), before) << saved;
}

}  // namespace

namespace {

// A save of the program (its nodal-load records) with a gravity case of a pattern without loads,
// which wrote its zero load at the first node, a load-control line on that pattern alone, and a
// pushover line on two patterns the file defines nowhere (DEAD runs in no case, and is no
// engine line of the save).
class AnalysisSettingFormZeroLoadLinesTest : public PortalRunTest {
protected:
    AnalysisSettingFormZeroLoadLinesTest() { Register<TAnalysisSettingForm>(); }

    std::string OpenedText() const override
    {
        return "KORVAL\nCases of the engine's lines\nkN\nm\n"
               "Node N1 0 0 0\nNode N2 8 0 0\nNode N3 4 3 0\n"
               "DOF N1 -1 -1 -1 -1 -1 -1\nDOF N2 -1 -1 -1 -1 -1 -1\nDOF N3 0 0 -1 -1 -1 -1\n"
               "Material Elastic STEEL 2.0e8\n"
               "Element Truss T1 N1 N3 STEEL 0.001\nElement Truss T2 N2 N3 STEEL 0.001\n"
               "LoadPattern NodalLoad DEAD N3 0 -120\n"
               "GUI_LoadPattern NodalLoad DEAD N3 0 -120 0 0 0 0\n"
               "Analysis Gravity EMPTY 1\nLoadPattern NodalLoad EMPTY N1 0 0 0 0 0 0\n"
               "Analysis LoadControl EMPTY 2 4\n"
               "Analysis Pushover ZZZ 1 AAA 1 0.01 5 N3 UX\n"
               "STOP\n";
    }
};

TEST_F(AnalysisSettingFormZeroLoadLinesTest, UntouchedCasesKeepTheirZeroLoadsAndUndefinedPatterns)
{
    ASSERT_EQ(AnalysisFactory::Instance()->Cases().size(), 3U);
    const std::vector<std::string> before = AnalysisLines(Save());
    const std::vector<std::string> expected = {"GUI_Analysis  Gravity  Gravity1  EMPTY  1  ON",
                                               "Analysis  Gravity  EMPTY  1",
                                               "LoadPattern  NodalLoad  EMPTY N1 0 0 0 0 0 0 ",
                                               "GUI_Analysis  LoadControl  LoadControl2  EMPTY  2  4  ON",
                                               "Analysis  LoadControl  EMPTY  2  4",
                                               "LoadPattern  NodalLoad  EMPTY N1 0 0 0 0 0 0 ",
                                               "GUI_Analysis  Pushover  Pushover3  ZZZ  1  AAA  1  0.01  5  N3  UX  ON",
                                               "Analysis  Pushover  ZZZ  1  AAA  1  0.01  5  N3  UX"};
    EXPECT_EQ(before, expected) << saved;

    TAnalysisSettingForm* queue = OpenQueue();
    ASSERT_NE(queue, nullptr);
    TakeBackEachCase(*queue, ui, 3);
    EXPECT_EQ(AnalysisLines(Save()), before) << saved;
}

}  // namespace
