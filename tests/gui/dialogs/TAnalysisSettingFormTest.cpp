/*
 * Drives the analysis settings dialog through its widgets and handlers and checks what reaches the
 * stored analysis cases. A typical test puts cases into AnalysisFactory, opens a dialog on them,
 * sets a mode, picks a queue row, edits the page's fields and calls BitBtn1Click, which is OK.
 * Questions and messages are read from ui, calls to the main window from context.calls, and the
 * outcome from the factory as well as from the queue list. The factory, the load cases and the
 * nodes are shared by the whole process, so a test that left something in them would change the
 * next one.
 */
#include "dialogs/TAnalysisSettingForm.h"

#include "model/LoadCaseFactory.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/AnalysisFactory.h"
#include "records/DispControlNLSAnalysisCommand.h"
#include "records/ModalAnalysisCommand.h"
#include "records/NLDynamicAnalysisCommand.h"
#include "records/OneStepNLSAnalysisCommand.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/ListItems.h"
#include "dialogs/support/RecordingContext.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Keeps the store's order, so comparing the result with a list checks the sequence of the queue as
// well as its content.
std::vector<std::string> Tags()
{
    std::vector<std::string> tags;
    for (const AnalysisCommand* c : AnalysisFactory::Instance()->Cases()) tags.push_back(c->name);
    return tags;
}

// Gives the first case with the tag, or null. The factory took the case over in Add, so the
// pointer must not be deleted here and is good only while the case stays in the store.
AnalysisCommand* Find(const std::string& tag)
{
    for (AnalysisCommand* c : AnalysisFactory::Instance()->Cases())
        if (c->name == tag) return c;
    return nullptr;
}

// Gives a test two load cases, DL and LL, and one node to monitor. The stores are emptied before
// the test too, so cases left by another fixture do no harm.
class AnalysisSettingFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnalysisFactory::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
        LoadCaseFactory::Instance()->AddLoadCase("DL");
        LoadCaseFactory::Instance()->AddLoadCase("LL");
        NodeDB::Instance()->Clear();
        // The node's name is chosen by NodeDB, so it is taken from the new node instead of being
        // assumed.
        roof = NodeDB::Instance()->AddNodeAt(0.0F, 3.0F, 0.0F)->name;
    }
    void TearDown() override
    {
        // The dialogs go first: they can still hold a selected case, which must not be deleted
        // under them.
        dialogs.clear();
        AnalysisFactory::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
        NodeDB::Instance()->Clear();
    }

    // The vector owns the dialog. The reference survives further calls, since a growing vector
    // moves the pointers and not the dialogs, and it ends with dialogs.clear().
    TAnalysisSettingForm& Open()
    {
        dialogs.push_back(std::make_unique<TAnalysisSettingForm>(context));
        return *dialogs.back();
    }

    // Adds a one-step case of 1.0 * DL straight to the store, past the dialog's checks. Tests call
    // it before Open, whose dialog then lists the case in its queue.
    static void Gravity(const std::string& tag, bool enabled = true)
    {
        auto c = std::make_unique<OneStepNLSAnalysisCommand>();
        c->name = tag;
        c->enabled = enabled;
        c->patternFactors = {{"DL", 1.0F}};
        AnalysisFactory::Instance()->Add(std::move(c));
    }

    // Modes as the questions on OK show them: 0 adds, 1 copies, 2 edits, 3 removes. The index is
    // set before the handler is called, as the handler gets no argument and has to read it.
    static void Mode(TAnalysisSettingForm& d, int mode)
    {
        d.RadioGroup2->SetItemIndex(mode);
        d.RadioGroup2Click();
    }
    // The handler takes no row, so the row must be made current first. It then selects the case
    // there, which is more than highlighting it.
    static void DoubleClick(TAnalysisSettingForm& d, int row)
    {
        d.CheckListBox1->setCurrentRow(row);
        d.CheckListBox1DblClick();
    }
    // Enters a complete modal case but leaves OK to the caller. The page has to be current,
    // because OK in mode 0 builds the kind of case whose page is shown.
    static void FillModal(TAnalysisSettingForm& d, const char* tag)
    {
        d.PageControl1->setCurrentIndex(TAnalysisSettingForm::Modal);
        d.TagEdits[TAnalysisSettingForm::Modal]->setText(tag);
        d.LabeledEdit1->setText("2");
        d.LabeledEdit2->setText("1");
        d.LabeledEdit3->setText("2");
        d.LabeledEdit4->setText("0.05");
        d.LabeledEdit5->setText("0.05");
    }

    RecordingUi ui;
    RecordingContext context;
    std::string roof;
    // Declared after ui and context, so any dialog still held is destroyed before them.
    std::vector<std::unique_ptr<TAnalysisSettingForm>> dialogs;
};

// What OK does in each mode, with its questions and messages; the pattern update and the area
// loads follow every OK that did not stop at its check.
TEST_F(AnalysisSettingFormTest, OkByMode)
{
    struct Case {
        int mode;
        int doubleClickRow;  // -1: nothing selected
        bool answer;
        std::vector<std::string> questions;
        std::vector<std::string> messages;
        std::vector<std::string> tags;
        bool distributed;
    };
    // In the first row G is stored before M1 is entered, yet M1 is expected ahead of it: a new
    // modal case does not simply go to the end. The copy in mode 1 does follow its source, as G,
    // G_1. Answering no leaves the tags alone but still counts as an OK that went through, so the
    // area loads are distributed.
    const std::vector<Case> cases{
        {0, -1, true, {"Add New Analysis"}, {}, {"M1", "G"}, true},
        {0, -1, false, {"Add New Analysis"}, {}, {"G"}, true},
        {1, -1, true, {}, {"An analysis must be selected!"}, {"G"}, false},
        {2, -1, true, {}, {"An analysis must be selected!"}, {"G"}, false},
        {3, -1, true, {}, {"An analysis must be selected!"}, {"G"}, false},
        {1, 0, true, {"Add Copy of Analysis"}, {}, {"G", "G_1"}, true},
        {2, 0, true, {"Edit G?"}, {}, {"G"}, true},
        {3, 0, true, {"Remove the analysis? "}, {}, {}, true},
        {3, 0, false, {"Remove the analysis? "}, {}, {"G"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " row " << c.doubleClickRow << " answer " << c.answer);
        // The previous row may have added, copied or removed a case, so each row starts again from
        // G alone.
        AnalysisFactory::Instance()->Clear();
        Gravity("G");
        TAnalysisSettingForm& d = Open();
        Mode(d, c.mode);
        if (c.mode == 0) FillModal(d, "M1");
        if (c.doubleClickRow >= 0) DoubleClick(d, c.doubleClickRow);
        // Cleared right before OK, so that nothing recorded while the mode and the row were being
        // set is counted.
        ui.questions.clear();
        ui.messages.clear();
        context.calls.clear();
        // One answer is enough, since no row expects more than one question.
        ui.answers = {c.answer};
        d.BitBtn1Click();
        std::vector<std::string> questions;
        for (const auto& q : ui.questions) {
            questions.push_back(q.text);
            EXPECT_EQ(q.caption, "Please note!");
        }
        EXPECT_EQ(questions, c.questions);
        EXPECT_EQ(ui.messages, c.messages);
        EXPECT_EQ(Tags(), c.tags);
        EXPECT_EQ(Items(d.CheckListBox1), c.tags);
        // True only if the context got exactly this one call, so a second distribution or a
        // different call also fails an accepted row.
        EXPECT_EQ(context.calls == std::vector<std::string>{"DistributeAreaLoads"}, c.distributed);
        // Closes the dialog before the next round clears the store, so none is left open on a
        // deleted case.
        dialogs.clear();
    }
}

// Up and down move the highlighted case in the store's order, in mode 2 only, not past the ends;
// the moved case stays highlighted. The saved lines keep that order and mark a disabled case.
TEST_F(AnalysisSettingFormTest, UpDownReorderTheSavedQueue)
{
    Gravity("A");
    Gravity("B", false);
    Gravity("C");
    TAnalysisSettingForm& d = Open();
    d.CheckListBox1->setCurrentRow(0);
    d.SpeedButton_DwnClick();  // mode 0: nothing
    EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "B", "C"}));
    Mode(d, 2);
    // Set again after the mode change, so the test does not depend on the highlight surviving it.
    d.CheckListBox1->setCurrentRow(0);
    d.SpeedButton_UPClick();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "B", "C"}));
    // A, B, C becomes B, A, C and then B, C, A. The second step needs no new selection because the
    // highlight moves along with A.
    d.SpeedButton_DwnClick();
    d.SpeedButton_DwnClick();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(d.CheckListBox1->currentRow(), 2);
    d.SpeedButton_DwnClick();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(Items(d.CheckListBox1), Tags());

    std::ostringstream out;
    AnalysisFactory::Instance()->Write(out);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    // Write also puts out other lines, so only those beginning with GUI_Analysis are kept, one for
    // each case.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("GUI_Analysis", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3U);
    // The blanks around the tag make it match as a word of its own; a bare A would already be
    // found in GUI_Analysis.
    EXPECT_NE(lines[0].find("  B  "), std::string::npos);
    EXPECT_NE(lines[0].find("OFF"), std::string::npos);
    EXPECT_NE(lines[1].find("  C  "), std::string::npos);
    EXPECT_NE(lines[2].find("  A  "), std::string::npos);
    EXPECT_NE(lines[2].find("ON"), std::string::npos);
}

// The ticks show the enabled flags whatever is clicked; Enable All and Disable All act in mode 2.
TEST_F(AnalysisSettingFormTest, TicksFollowTheFlags)
{
    Gravity("A");
    Gravity("B", false);
    TAnalysisSettingForm& d = Open();
    EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(d.CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    // Without ItemIsEnabled Qt does not let the user work the row of B at all.
    EXPECT_FALSE(d.CheckListBox1->item(1)->flags() & Qt::ItemIsEnabled);
    d.CheckListBox1->item(0)->setCheckState(Qt::Unchecked);
    // Runs the queued events before the tick is read, so a tick put back through the event loop is
    // seen as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(Find("A")->enabled);
    d.Button2Click();  // mode 0: nothing
    EXPECT_TRUE(Find("A")->enabled);
    Mode(d, 2);
    d.Button2Click();
    EXPECT_EQ(d.CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    // A was the only enabled one-step case, so the static load combination now has nothing to
    // show.
    EXPECT_EQ(d.Label5->text(), "?");
    // Enable All does not restore the earlier state: B, disabled from the start, is switched on
    // too.
    d.Button1Click();
    EXPECT_EQ(d.CheckListBox1->item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(Find("B")->enabled);
}

// A copy proposes the first free tag formed from the shown tag.
TEST_F(AnalysisSettingFormTest, CopyTags)
{
    for (const char* tag : {"G", "G_1", "G_2"}) Gravity(tag);
    TAnalysisSettingForm& d = Open();
    Mode(d, 1);
    DoubleClick(d, 0);
    // The number after the tag counts up from 1 to the first unused one: G_1 and G_2 are taken,
    // which leaves G_3.
    EXPECT_EQ(d.TagEdits[TAnalysisSettingForm::OneStep]->text(), "G_3");
    // The shown case is a one-step case, so the tab of another kind is hidden.
    EXPECT_FALSE(d.PageControl1->isTabVisible(TAnalysisSettingForm::Modal));
    DoubleClick(d, 1);
    // The suffix goes onto the whole tag; the number already in G_1 is not raised, which would
    // have given G_2 and then G_3.
    EXPECT_EQ(d.TagEdits[TAnalysisSettingForm::OneStep]->text(), "G_1_1");
    d.BitBtn1Click();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"G", "G_1", "G_2", "G_1_1"}));
    EXPECT_EQ(Find("G_1_1")->patternFactors, (std::map<std::string, float>{{"DL", 1.0F}}));
}

// A refused write-back leaves every field of the case, its tag included, as it was.
TEST_F(AnalysisSettingFormTest, RefusedWriteBackLeavesTheCase)
{
    struct Case {
        const char* tag;
        const char* c2;
        const char* message;
    };
    // The rows stop at different checks: no tag, the tag of another case, an empty number and a
    // text that is no number. In the last two the new tag is acceptable, so M9 would show up if it
    // were stored before C2 was read.
    const std::vector<Case> cases{
        {"", "0.02", "An Analysis Tag must be entered!"},
        {"G", "0.02", "Duplicate Analysis Tag!"},
        {"M9", "", "Please check your input data!\nC2: '' is not a number"},
        {"M9", "x", "Please check your input data!\nC2: 'x' is not a number"},
    };
    auto modal = std::make_unique<ModalAnalysisCommand>();
    modal->name = "M";
    modal->numberOfModes = 3;
    modal->firstModeId = 1;
    modal->secondModeId = 2;
    modal->firstModeDamping = 0.05F;
    modal->secondModeDamping = 0.02F;
    AnalysisFactory::Instance()->Add(std::move(modal));
    Gravity("G");
    // The store is not reset between rows, since a refusal must leave it as it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TAnalysisSettingForm& d = Open();
        Mode(d, 2);
        DoubleClick(d, 0);
        d.TagEdits[TAnalysisSettingForm::Modal]->setText(c.tag);
        // The 7 and the 0.9 are valid numbers, so a write-back that stored fields one by one as it
        // read them would be caught below.
        d.LabeledEdit1->setText("7");
        d.LabeledEdit4->setText("0.9");
        d.LabeledEdit5->setText(c.c2);
        ui.messages.clear();
        d.BitBtn1Click();
        EXPECT_EQ(ui.messages, std::vector<std::string>{c.message});
        // M was added before G and stays in front, which makes the cast to the modal type valid.
        const auto& m = static_cast<const ModalAnalysisCommand&>(*AnalysisFactory::Instance()->Cases().front());
        EXPECT_EQ(m.name, "M");
        EXPECT_EQ(m.numberOfModes, 3);
        EXPECT_FLOAT_EQ(m.firstModeDamping, 0.05F);
        EXPECT_FLOAT_EQ(m.secondModeDamping, 0.02F);
        dialogs.clear();
    }
}

// The highlighted row is deleted, whichever case was double-clicked; a case another dialog
// deleted is no longer the selected case.
TEST_F(AnalysisSettingFormTest, DeleteTakesTheHighlightedRowAndDropsStaleSelections)
{
    for (const char* tag : {"A", "B", "C"}) Gravity(tag);
    // Two dialogs are open on the same store, so each must cope with what the other deletes.
    TAnalysisSettingForm& first = Open();
    TAnalysisSettingForm& second = Open();
    Mode(first, 2);
    DoubleClick(first, 1);  // B
    Mode(second, 3);
    DoubleClick(second, 0);
    // The double click selected A, and the highlight now moves to B. OK removes B, which leaves A,
    // C.
    second.CheckListBox1->setCurrentRow(1);
    second.BitBtn1Click();
    EXPECT_EQ(Tags(), (std::vector<std::string>{"A", "C"}));
    // The selection is dropped after the removal, even though the case it pointed to, A, still
    // exists.
    EXPECT_EQ(second.SelectedAnalysis, nullptr);

    ui.messages.clear();
    ui.questions.clear();
    // This dialog still has the deleted B selected. It has to find that out before using the case,
    // so the OK ends with the message and asks nothing.
    first.BitBtn1Click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"An analysis must be selected!"});
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(Items(first.CheckListBox1), Tags());
}

// Page 2's combination: "ALL" puts every listed load case in; removing a missing one says so.
TEST_F(AnalysisSettingFormTest, LoadCombinationEditors)
{
    TAnalysisSettingForm& d = Open();
    // The map holds the combination itself; names and factors are two lists that show it side by
    // side, row by row.
    auto& c = d.OneStepNLSLoadCases;
    EXPECT_EQ(c.combo->currentText(), "DL");
    EXPECT_EQ(c.factor->text(), "1.0");
    c.combo->setEditText("ALL");
    c.factor->setText("0.5");
    d.AddToCombination(c);
    EXPECT_EQ(c.cases, (std::map<std::string, float>{{"DL", 0.5F}, {"LL", 0.5F}}));
    EXPECT_EQ(Items(c.factors), (std::vector<std::string>{"0.5", "0.5"}));
    c.combo->setEditText("LL");
    c.factor->setText("3");
    // Adding a load case that is already in replaces its factor: LL goes from 0.5 to 3, not to
    // 3.5, and gets no second row.
    d.AddToCombination(c);
    EXPECT_EQ(Items(c.names), (std::vector<std::string>{"DL", "LL"}));
    EXPECT_EQ(Items(c.factors), (std::vector<std::string>{"0.5", "3."}));
    c.combo->setEditText("WL");
    d.RemoveFromCombination(c);
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Not Found"});
    EXPECT_EQ(c.combo->currentText(), "");
    // The factor keeps what is typed; adding it names a text that is no number.
    c.factor->setText("abc");
    EXPECT_EQ(c.factor->text(), "abc");
    c.combo->setEditText("DL");
    ui.messages.clear();
    // Clicks the button instead of calling AddToCombination, so the button's connection is tested
    // as well.
    c.add->click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"Scale Factor: 'abc' is not a number"});
    EXPECT_EQ(c.cases, (std::map<std::string, float>{{"DL", 0.5F}, {"LL", 3.0F}}));

    // Built into a case: the label shows the combination.
    d.TagEdits[TAnalysisSettingForm::OneStep]->setText("G");
    d.PageControl1->setCurrentIndex(TAnalysisSettingForm::OneStep);
    d.BitBtn1Click();
    ASSERT_NE(Find("G"), nullptr);
    EXPECT_EQ(Find("G")->patternFactors, (std::map<std::string, float>{{"DL", 0.5F}, {"LL", 3.0F}}));
    // The page is emptied after the add, while the new case keeps its own copy of the factors.
    EXPECT_TRUE(c.cases.empty());
    EXPECT_EQ(d.Label5->text().toStdString(), AnalysisFactory::Instance()->GetLoadCombinationText());
}

// Whole numbers end in a bare point and 2.5 stays plain, while the small 0.005 and the large 2e10
// change to an exponent with four decimals.
TEST_F(AnalysisSettingFormTest, NumberDisplay)
{
    TAnalysisSettingForm& d = Open();
    const std::vector<std::pair<float, std::string>> cases{
        {0.0F, "0."}, {3.0F, "3."}, {2.5F, "2.5"}, {0.005F, "5.0000E-03"}, {2e10F, "2.0000E+10"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(d.FormatNumber(value), text) << value;
}

// A dynamic case shown and written back unchanged keeps its numbers, not their rounded display;
// a record file name with a blank is refused by name.
TEST_F(AnalysisSettingFormTest, DynamicCaseKeepsStoredNumbersAndRefusesBlankFileNames)
{
    auto dynamic = std::make_unique<NLDynamicAnalysisCommand>();
    dynamic->name = "EQ";
    dynamic->directions[0] = {"", "", "rec.txt", 1.0F, 1.0F, 1.0F};
    dynamic->stepLength = 0.01F;
    dynamic->steps = 200;
    // Both factors have more digits than some displays keep: 0.00133658 is shown as 1.3366E-03,
    // and reading that text back would store 0.0013366.
    dynamic->alpha = 1.49635F;
    dynamic->beta = 0.00133658F;
    AnalysisFactory::Instance()->Add(std::move(dynamic));
    TAnalysisSettingForm& d = Open();
    Mode(d, 2);
    DoubleClick(d, 0);
    EXPECT_EQ(d.LabeledEdit7->text(), "1.3366E-03");
    d.BitBtn1Click();
    const auto& c = static_cast<const NLDynamicAnalysisCommand&>(*Find("EQ"));
    // Compared exactly, since an untouched field must leave the stored value as it is, not merely
    // close to it.
    EXPECT_EQ(c.beta, 0.00133658F);
    EXPECT_EQ(c.alpha, 1.49635F);
    EXPECT_EQ(c.steps, 200);
    EXPECT_EQ(c.directions[0].recordFileText, "rec.txt");

    DoubleClick(d, 0);
    // The blank is in the second direction's file name. The new 0.5 for beta is valid by itself,
    // but the refusal must hold it back too.
    d.GroundMotions[1].file->setText("my record.txt");
    d.LabeledEdit7->setText("0.5");
    ui.messages.clear();
    d.BitBtn1Click();
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_NE(ui.messages[0].find("my record.txt"), std::string::npos);
    EXPECT_EQ(c.beta, 0.00133658F);
    EXPECT_EQ(c.directions[1].recordFileText, "");
}

// A direction without a record file is written None, which the analysis program takes for a load
// pattern of that name first: beside a load case named so (an older file's), a time history of an
// empty direction is refused with a message naming it, and nothing is added; with a record file in
// every direction it is added.
TEST_F(AnalysisSettingFormTest, ATimeHistoryOfAnEmptyDirectionIsRefusedBesideALoadCaseNone)
{
    // Written in lower case on purpose for the check: the clash with None has to be found whatever
    // the case of the letters.
    LoadCaseFactory::Instance()->AddLoadCase("none");
    TAnalysisSettingForm& d = Open();
    Mode(d, 0);
    d.PageControl1->setCurrentIndex(TAnalysisSettingForm::Dynamic);
    // Types as a user would, replacing the old text. Unlike setText, key strokes also make
    // QLineEdit emit textEdited.
    const auto type = [](QLineEdit* field, const char* text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    type(d.TagEdits[TAnalysisSettingForm::Dynamic], "EQ");
    // Only X gets a record, so Y is the first empty direction and the one the message names.
    type(d.GroundMotions[0].file, "rec.txt");
    for (const auto& [field, text] :
         {std::pair{d.LabeledEdit15, "0.01"}, std::pair{d.LabeledEdit16, "100"}, std::pair{d.LabeledEdit6, "0"},
          std::pair{d.LabeledEdit7, "0"}, std::pair{d.LabeledEdit8, "0"}})
        type(field, text);
    ui.answers = {true};
    d.BitBtn1Click();
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_NE(ui.messages[0].find("The Y direction has no record file"), std::string::npos) << ui.messages[0];
    EXPECT_NE(ui.messages[0].find("load case none"), std::string::npos) << ui.messages[0];
    EXPECT_TRUE(Tags().empty());

    // Only the two missing files are typed now. The tag and the numbers must still be on the page
    // after the refusal, or this OK could not succeed.
    type(d.GroundMotions[1].file, "rec.txt");
    type(d.GroundMotions[2].file, "rec.txt");
    ui.messages.clear();
    ui.answers = {true};
    d.BitBtn1Click();
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(Tags(), std::vector<std::string>{"EQ"});
}

// The record file buttons of the three directions open their dialog in the model's folder, where
// the engine reads a record named without a folder; without a model file, in the folder last
// used. The chosen file goes into its direction's field.
TEST_F(AnalysisSettingFormTest, RecordFileDialogsStartInTheModelsFolder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string modelFolder = folder.path().toStdString();
    for (const std::string& model : {modelFolder + "/Frame.ipt", std::string()}) {
        SCOPED_TRACE(model);
        // Set before the dialog is opened, so the path is in place whenever the dialog reads it.
        context.fileSettings.SetInputFilePath(model);
        TAnalysisSettingForm& d = Open();
        ui.fileDialogs.clear();
        for (int direction = 0; direction < 3; ++direction) {
            const std::string chosen = modelFolder + "/record" + std::to_string(direction) + ".txt";
            // Queues the name the next file dialog will return; each click on a pick button uses
            // one up.
            ui.fileNames.push_back(chosen);
            d.GroundMotions[direction].pick->click();
            EXPECT_EQ(d.GroundMotions[direction].file->text().toStdString(), chosen);
        }
        // Checked first, because the loop below would pass without testing anything if no dialog
        // had been recorded.
        ASSERT_EQ(ui.fileDialogs.size(), 3U);
        for (const RecordingUi::FileDialog& dialog : ui.fileDialogs)
            EXPECT_EQ(dialog.startFolder, model.empty() ? "" : modelFolder);
    }
}

// A displacement-control case needs a node of the model, when built and when written back.
TEST_F(AnalysisSettingFormTest, DisplacementControlNeedsAMonitoredNode)
{
    TAnalysisSettingForm& d = Open();
    d.PageControl1->setCurrentIndex(TAnalysisSettingForm::DispControl);
    // The name "nope" shows that the node is looked up and not just checked for being filled in.
    // The real node comes last: the refused rounds must leave no P behind, and the P added at the
    // end is used below.
    for (const std::string node : {"", "nope", roof.c_str()}) {
        SCOPED_TRACE(node);
        d.TagEdits[TAnalysisSettingForm::DispControl]->setText("P");
        d.ComboBox5->setEditText(QString::fromStdString(node));
        d.ComboBox4->setEditText("UX");
        d.LabeledEdit26->setText("0.1");
        d.LabeledEdit27->setText("10");
        ui.messages.clear();
        d.BitBtn1Click();
        EXPECT_EQ(ui.messages, node == roof ? std::vector<std::string>{} : std::vector<std::string>{"error"});
        EXPECT_EQ(Find("P") != nullptr, node == roof);
    }
    const auto& p = static_cast<const DispControlNLSAnalysisCommand&>(*Find("P"));
    EXPECT_EQ(p.monitoredNode, roof);
    EXPECT_EQ(p.steps, 10);

    Mode(d, 2);
    DoubleClick(d, 0);
    d.ComboBox5->setEditText("nope");
    // A valid change that must not get through: the steps stay at 10 because the node is refused.
    d.LabeledEdit27->setText("20");
    ui.messages.clear();
    d.BitBtn1Click();
    EXPECT_EQ(ui.messages, std::vector<std::string>{"error"});
    EXPECT_EQ(p.steps, 10);
}

// The title and the geometric option go to the window; closing hands the title back and marks
// the model changed.
TEST_F(AnalysisSettingFormTest, TitleAndGeometricOption)
{
    context.title = "Frame";
    context.geometricCode = 2;
    // Not opened through Open: closing this dialog deletes it, and a unique_ptr would delete it a
    // second time.
    auto* d = new TAnalysisSettingForm(context);
    d->ShowGeometricNonlinearOption();
    EXPECT_EQ(d->Edit1->text(), "Frame");
    EXPECT_EQ(d->RadioGroup1->ItemIndex(), 2);
    EXPECT_FALSE(d->Edit1->isEnabled());
    Mode(*d, 2);
    EXPECT_TRUE(d->Edit1->isEnabled());
    d->Edit1->setText("Portal");
    // The title reaches the window as soon as the field changes, before the dialog is closed.
    EXPECT_EQ(context.title, "Portal");
    context.calls.clear();
    d->close();
    // Carries out the deletion that closing has put off, so the dialog is gone while context still
    // exists and calls made on the way are recorded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(context.calls, std::vector<std::string>{"EnableSaveButton"});
    EXPECT_EQ(context.title, "Portal");
}

}  // namespace
