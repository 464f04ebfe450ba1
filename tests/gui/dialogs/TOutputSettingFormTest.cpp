// The engine's output requests: the intervals and file codes the dialog shows and stores, the node
// requests it edits, and the output lines a saved model carries for the engine.
#include "dialogs/TOutputSettingForm.h"

#include "dialogs/support/AssignmentFixture.h"
#include "dialogs/support/PortalRun.h"
#include "files/ModelFileSession.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Frees the dialogs that closed themselves (the event loop would, later).
void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
using Flags = std::array<std::int32_t, 7>;  // indexed by ModelFileSession::OutputFlag

// The order is that of the first five entries of Flags; the node and element file codes follow at
// positions 5 and 6. EnterIntervals has to keep the same order, since the tests enter and compare
// plain lists.
Strings Intervals(const TOutputSettingForm& d)
{
    Strings texts;
    for (const QLineEdit* e : {d.Edit_NodeIntv, d.Edit_ElemIntv, d.Edit_EvlpIntv, d.Edit_EGPIntv, d.Edit_FGPIntv})
        texts.push_back(e->text().toStdString());
    return texts;
}

// Reads texts[0] to texts[4], so the list needs five entries. The texts go in unchecked, which
// lets a test enter "x" or nothing.
void EnterIntervals(TOutputSettingForm& d, const Strings& texts)
{
    QLineEdit* edits[] = {d.Edit_NodeIntv, d.Edit_ElemIntv, d.Edit_EvlpIntv, d.Edit_EGPIntv, d.Edit_FGPIntv};
    for (int i = 0; i < 5; ++i) edits[i]->setText(QString::fromStdString(texts[i]));
}

// The code boxes .NodeAbsDisp, .NodeDispRecord, .Element, .ElementRecord.
std::array<bool, 4> CodeBoxes(const TOutputSettingForm& d)
{
    // Boxes 1 and 2 stand for the node file code, 3 and 4 for the element file code. In each pair
    // the first box alone means 0, both mean 1 and the second alone means 2.
    return {d.CheckBox1->isChecked(), d.CheckBox2->isChecked(), d.CheckBox3->isChecked(), d.CheckBox4->isChecked()};
}

Strings ListItems(const QListWidget* list)
{
    Strings items;
    for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
    return items;
}

// Every grid row as "dof first second" (an empty cell stays empty).
Strings GridRows(const QTableWidget* grid)
{
    Strings rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        std::string row;
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem* item = grid->item(r, c);
            // A cell without an item counts as empty, but the blanks between columns are added all
            // the same. An empty row therefore reads as two blanks, which is what the tests
            // compare with.
            row += (c == 0 ? "" : " ") + (item != nullptr ? item->text().toStdString() : std::string());
        }
        rows.push_back(row);
    }
    return rows;
}

// The lines of a saved model that start with the text.
Strings LinesStartingWith(const std::string& text, const std::string& start)
{
    // With position 0 given, rfind can match only at the start of the line. So "Output  OutFlag"
    // does not pick up the "GUI_Output  OutFlag" lines that contain it.
    Strings found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(start, 0) == 0) found.push_back(line);
    return found;
}

// ---- The dialog on its own ----

class OutputSettingFormTest : public AssignmentFixture {
protected:
    void SetUp() override
    {
        AssignmentFixture::SetUp();
        // Both switches live in NodeDB and not in the dialog, and a test below turns the absolute
        // one off, so they are set anew for each test.
        NodeDB::Instance()->absoluteOutputToEngine = true;
        NodeDB::Instance()->relativeOutputToEngine = true;
        for (const char* name : {"A", "B", "C"}) MakeNode(name, 0, 0, static_cast<float>(madeNodes));
    }
    void TearDown() override
    {
        // The pointer is null if the dialog is already freed. Closing only posts the deletion, so
        // it is delivered next, before the base class takes down what the dialog was built on.
        if (dialog) dialog->close();
        FreeClosedWindows();
        AssignmentFixture::TearDown();
    }
    TOutputSettingForm& Open()
    {
        // Overwrites the pointer, so a test that opens a second dialog must close and free the
        // first one before.
        dialog = new TOutputSettingForm(context);
        dialog->Fill();
        dialog->show();
        return *dialog;
    }
    QPointer<TOutputSettingForm> dialog;
};

TEST_F(OutputSettingFormTest, FileCodesShowAsBoxPairsAndOneBoxOfEachPairStaysChecked)
{
    // The same code and the same click go to the node pair and the element pair, so each row
    // checks both.
    struct Case {
        std::int32_t code;          // node and element file code shown
        int clicked;                // 0 the first box of each pair, 1 the second
        std::array<bool, 2> shown;  // first, second box
        std::array<bool, 2> afterClick;
        std::int32_t stored;  // the code OK stores
    };
    // In row {2, 0} code 2 shows the second box alone; clicking the first checks it too, and both
    // checked store 1. In row {1, 0} the same click unchecks the first box and leaves the second
    // alone, code 2.
    const Case cases[] = {
        {0, 0, {true, false}, {true, false}, 0},  // the only checked box cannot be unchecked
        {2, 1, {false, true}, {false, true}, 2},  {2, 0, {false, true}, {true, true}, 1},
        {1, 0, {true, true}, {false, true}, 2},   {1, 1, {true, true}, {true, false}, 0},
        {7, 1, {false, false}, {false, true}, 2},  // no code of the three: neither shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code * 10 + c.clicked);
        context.outputFlags = {1, 1, 0, 1, 1, c.code, c.code};
        TOutputSettingForm& d = Open();
        EXPECT_EQ(CodeBoxes(d), (std::array<bool, 4>{c.shown[0], c.shown[1], c.shown[0], c.shown[1]}));
        (c.clicked == 0 ? d.CheckBox1 : d.CheckBox2)->click();
        (c.clicked == 0 ? d.CheckBox3 : d.CheckBox4)->click();
        EXPECT_EQ(CodeBoxes(d),
                  (std::array<bool, 4>{c.afterClick[0], c.afterClick[1], c.afterClick[0], c.afterClick[1]}));
        d.BitBtn1->click();
        EXPECT_EQ(context.outputFlags[ModelFileSession::NodeFileCode], c.stored);
        EXPECT_EQ(context.outputFlags[ModelFileSession::ElementFileCode], c.stored);
        // A closed dialog is hidden at once but freed later, so either state counts as closed.
        EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
        FreeClosedWindows();
    }
}

TEST_F(OutputSettingFormTest, OkStoresTheIntervalsAndSwitchesOnlyWhenEveryIntervalIsAWholeNumber)
{
    // Five different intervals, so an edit tied to the wrong position would show up.
    const Flags before{3, 4, 5, 6, 7, 0, 2};
    struct Case {
        Strings texts;
        bool stored;
        std::string field;  // named by the message when refused
    };
    // Each refused row has one bad text, and the message must name its field. "2.5" and "1e2" are
    // numbers but not plain whole numbers, and an empty edit is refused as well.
    const Case cases[] = {
        {{"9", "8", "0", "-2", "6"}, true, ""},  // zero and negative intervals are kept as typed
        {{"x", "8", "0", "2", "6"}, false, "NodeIntv"}, {{"9", "8", "1", "2", "2.5"}, false, "F_GPIntv"},
        {{"9", "", "1", "2", "3"}, false, "ElemIntv"},  {{"9", "8", "1", "1e2", "3"}, false, "E_GPIntv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts[0] + " " + c.texts[1] + " " + c.texts[4]);
        // The first row is stored and leaves both switches off, so each round puts the starting
        // state back.
        context.outputFlags = before;
        context.outputEnabled = true;
        NodeDB::Instance()->absoluteOutputToEngine = true;
        ui.messages.clear();
        TOutputSettingForm& d = Open();
        EXPECT_EQ(Intervals(d), (Strings{"3", "4", "5", "6", "7"}));
        EnterIntervals(d, c.texts);
        // The boxes are changed in the refused rows too. If OK stored a switch before it had
        // checked the intervals, the comparisons with the old state would catch it.
        d.CheckBox5->setChecked(false);
        d.CheckBox6->setChecked(false);
        d.BitBtn1->click();
        if (c.stored) {
            // The last two entries are the file codes. Nobody clicked their boxes, so 0 and 2 must
            // survive the way through the dialog.
            EXPECT_EQ(context.outputFlags, (Flags{9, 8, 0, -2, 6, 0, 2}));
            EXPECT_FALSE(context.outputEnabled);
            EXPECT_FALSE(NodeDB::Instance()->absoluteOutputToEngine);
            EXPECT_TRUE(ui.messages.empty());
            EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
        } else {
            EXPECT_EQ(context.outputFlags, before);
            EXPECT_TRUE(context.outputEnabled);
            EXPECT_TRUE(NodeDB::Instance()->absoluteOutputToEngine);
            ASSERT_EQ(ui.messages.size(), 1U);
            EXPECT_NE(ui.messages[0].find(c.field), std::string::npos) << ui.messages[0];
            ASSERT_FALSE(dialog.isNull());
            EXPECT_TRUE(dialog->isVisible());
            // A refused dialog is still open; it has to go before the next round opens another.
            dialog->close();
        }
        FreeClosedWindows();
    }
}

TEST_F(OutputSettingFormTest, AbsoluteResponseNodesAreASetEditedAtOnce)
{
    NodeDB& nodes = *NodeDB::Instance();
    nodes.absoluteOutputNodes = {"gone"};  // names no node: dropped when the dialog opens
    TOutputSettingForm& d = Open();
    EXPECT_TRUE(ListItems(d.ListBox1).empty());
    // Every node is offered, primary or secondary.
    MakeNode("S", 5, 5, 5, false);
    // Opened afresh so that Fill runs with node S in the model.
    d.close();
    FreeClosedWindows();
    TOutputSettingForm& again = Open();
    Strings offered;
    for (int i = 0; i < again.ComboBox1->count(); ++i) offered.push_back(again.ComboBox1->itemText(i).toStdString());
    EXPECT_EQ(offered, (Strings{"A", "B", "C", "S"}));

    // Each step enters a text, clicks one button and gives the whole list expected afterwards, so
    // the steps build on one another. The button is a pointer to member, applied to the open
    // dialog in the loop.
    struct Step {
        const char* text;
        QPushButton* TOutputSettingForm::*button;
        Strings listed;
    };
    const Step steps[] = {
        {"C", &TOutputSettingForm::BitBtn3, {"C"}},
        {"A", &TOutputSettingForm::BitBtn3, {"A", "C"}},
        {"C", &TOutputSettingForm::BitBtn3, {"A", "C"}},  // listed once
        {"Z", &TOutputSettingForm::BitBtn4, {"A", "C"}},  // not listed: nothing
        {"", &TOutputSettingForm::BitBtn3, {"A", "C"}},
        {"A", &TOutputSettingForm::BitBtn4, {"C"}},
        // A comma or a tab pasted in would part the name in the model file's line ("Incorrect
        // Format"): nothing listed.
        {"A,B", &TOutputSettingForm::BitBtn3, {"C"}},
        {"A\tB", &TOutputSettingForm::BitBtn3, {"C"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        again.ComboBox1->setEditText(s.text);
        (again.*s.button)->click();
        // The list box and the set in NodeDB are compared after each step, because the buttons
        // change the requests without waiting for OK.
        EXPECT_EQ(ListItems(again.ListBox1), s.listed);
        EXPECT_EQ(Strings(nodes.absoluteOutputNodes.begin(), nodes.absoluteOutputNodes.end()), s.listed);
    }
    // Only the two names with a separator give a message. The repeated name, the one not listed
    // and the empty text are passed over in silence.
    EXPECT_EQ(ui.messages, (Strings{"Incorrect Format", "Incorrect Format"}));
    // Row 0 is C, the only node left. The double click has to bring it into the box, which still
    // holds the refused text of the last step.
    again.ListBox1->setCurrentRow(0);
    again.ListBox1DblClick();
    EXPECT_EQ(again.ComboBox1->currentText(), "C");
    // Cancel keeps the requests.
    again.BitBtn2->click();
    EXPECT_EQ(nodes.absoluteOutputNodes.count("C"), 1U);
}

TEST_F(OutputSettingFormTest, RelativePairsAreOrderedPerDegreeOfFreedom)
{
    NodeDB& nodes = *NodeDB::Instance();
    TOutputSettingForm& d = Open();
    EXPECT_EQ(GridRows(d.StringGrid1), (Strings{"  "}));  // one empty row
    struct Step {
        const char* dof;
        const char* first;
        const char* second;
        bool add;
        Strings rows;
    };
    // The rows are sorted by degree of freedom and not by time of entry: RZ C A is added last and
    // comes first. Incomplete, repeated and unknown pairs leave the grid as it was.
    const Step steps[] = {
        {"UX", "A", "B", true, {"UX A B"}},
        {"UX", "B", "A", true, {"UX A B", "UX B A"}},  // (B, A) is another pair
        {"UX", "A", "B", true, {"UX A B", "UX B A"}},
        {"UX", "C", "C", true, {"UX A B", "UX B A"}},  // one node twice: nothing
        {"", "A", "C", true, {"UX A B", "UX B A"}},
        {"RZ", "C", "A", true, {"RZ C A", "UX A B", "UX B A"}},
        {"UY", "A", "C", false, {"RZ C A", "UX A B", "UX B A"}},  // not listed: nothing
        {"UX", "A", "B", false, {"RZ C A", "UX B A"}},
        {"RZ", "C", "A", false, {"UX B A"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.dof) + s.first + s.second);
        d.ComboBox2->setEditText(s.dof);
        d.ComboBox3->setEditText(s.first);
        d.ComboBox4->setEditText(s.second);
        (s.add ? d.BitBtn5 : d.BitBtn6)->click();
        EXPECT_EQ(GridRows(d.StringGrid1), s.rows);
    }
    // Removing the only RZ pair has to remove its key too: the map holds UX alone and no empty RZ
    // entry.
    EXPECT_EQ(nodes.relativeOutputRequests.size(), 1U);
    ASSERT_EQ(nodes.relativeOutputRequests.count("UX"), 1U);
    EXPECT_EQ(nodes.relativeOutputRequests.at("UX"), (std::vector<std::pair<std::string, std::string>>{{"B", "A"}}));

    // The last step left C and A in the node boxes. With this box emptied, UX and B can only come
    // from the double click.
    d.ComboBox2->setEditText("");
    d.StringGrid1->setCurrentCell(0, 0);
    d.StringGrid1DblClick();
    EXPECT_EQ(d.ComboBox2->currentText(), "UX");
    EXPECT_EQ(d.ComboBox3->currentText(), "B");
    EXPECT_EQ(d.ComboBox4->currentText(), "A");
    // Removes the pair the double click has just filled in. With no pair left, the map is empty
    // and the grid goes back to its one blank row.
    d.BitBtn6->click();
    EXPECT_EQ(GridRows(d.StringGrid1), (Strings{"  "}));
    EXPECT_TRUE(nodes.relativeOutputRequests.empty());
}

// ---- Through the main window: what a saved model hands the engine ----

class OutputSettingFormSave : public PortalRunTest {
protected:
    OutputSettingFormSave() { Register<TOutputSettingForm>(); }
    void SetUp() override
    {
        PortalRunTest::SetUp();
        // Set after the base SetUp, because the portal model it loads has the relative switch off.
        NodeDB::Instance()->absoluteOutputToEngine = true;
        NodeDB::Instance()->relativeOutputToEngine = true;
    }
    // Goes through the window's own command. The pointer is good only until the dialog is closed
    // and freed, so each use fetches a new one.
    TOutputSettingForm* OpenOutput()
    {
        form->OutputSettingExecute(nullptr);
        return Opened<TOutputSettingForm>();
    }
};

TEST_F(OutputSettingFormSave, ANewModelAsksForTheDefaultOutput)
{
    // Clears away the portal and its own output settings, so that the defaults are what the dialog
    // shows.
    form->ClearModel();
    TOutputSettingForm* d = OpenOutput();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "OutputSettingForm");
    EXPECT_EQ(Intervals(*d), (Strings{"1", "1", "0", "1", "1"}));
    EXPECT_EQ(CodeBoxes(*d), (std::array<bool, 4>{false, true, false, true}));
    EXPECT_TRUE(d->CheckBox5->isChecked());
    EXPECT_TRUE(d->CheckBox6->isChecked());
    EXPECT_TRUE(d->CheckBox7->isChecked());
    EXPECT_TRUE(ListItems(d->ListBox1).empty());
    EXPECT_EQ(GridRows(d->StringGrid1), (Strings{"  "}));
    d->BitBtn1->click();

    Save();
    // Both lines carry the same values. The two file codes, 2 and 2 for the second box alone,
    // stand between the third and the fourth interval.
    EXPECT_EQ(LinesStartingWith(saved, "GUI_Output  OutFlag"), (Strings{"GUI_Output  OutFlag  1  1  0  2  2  1  1"}));
    EXPECT_EQ(LinesStartingWith(saved, "Output  OutFlag"), (Strings{"Output  OutFlag  1  1  0  2  2  1  1"}));
    // With no node requested, no Node line is written at all, not even an empty one.
    EXPECT_TRUE(LinesStartingWith(saved, "GUI_Output  Node").empty());
    EXPECT_TRUE(LinesStartingWith(saved, "Output  Node").empty());
}

TEST_F(OutputSettingFormSave, AModelResetClosesIt)
{
    QPointer<TOutputSettingForm> d = OpenOutput();
    ASSERT_FALSE(d.isNull());
    // Nothing but the reset closes the dialog here. Its deletion is only posted, so the next line
    // delivers it before the pointer is checked.
    form->ClearModel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

TEST_F(OutputSettingFormSave, TheSavedLinesCarryTheDialogsChoices)
{
    struct Case {
        Strings intervals;
        std::array<bool, 4> codeBoxes;
        bool enabled;
        std::string line;  // the values after "OutFlag  ": intervals 1 to 3, the codes, intervals 4, 5
    };
    // In the third row the node boxes {true, false} give code 0 and the element boxes {true, true}
    // code 1, so intervals 5 10 2 3 4 are written as "5  10  2  0  1  3  4".
    const Case cases[] = {
        {{"1", "1", "0", "1", "1"}, {false, true, false, true}, true, "1  1  0  2  2  1  1"},
        {{"1", "1", "0", "1", "1"}, {false, true, false, true}, false, "1  1  0  2  2  1  1"},
        {{"5", "10", "2", "3", "4"}, {true, false, true, true}, true, "5  10  2  0  1  3  4"},
        {{"2", "0", "-1", "7", "8"}, {true, true, false, true}, false, "2  0  -1  1  2  7  8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + (c.enabled ? " on" : " off"));
        TOutputSettingForm* d = OpenOutput();
        ASSERT_NE(d, nullptr);
        EnterIntervals(*d, c.intervals);
        QCheckBox* boxes[] = {d->CheckBox1, d->CheckBox2, d->CheckBox3, d->CheckBox4};
        for (int i = 0; i < 4; ++i) boxes[i]->setChecked(c.codeBoxes[i]);
        d->CheckBox5->setChecked(c.enabled);
        d->BitBtn1->click();
        // Frees the dialog that OK closed, so that Opened finds none and the next round starts
        // with a new one.
        FreeClosedWindows();
        ASSERT_EQ(Opened<TOutputSettingForm>(), nullptr);

        Save();
        EXPECT_EQ(LinesStartingWith(saved, "GUI_Output  OutFlag"), (Strings{"GUI_Output  OutFlag  " + c.line}));
        // Switching the output off drops only the engine's line; the GUI_Output line checked above
        // is written either way.
        EXPECT_EQ(LinesStartingWith(saved, "Output  OutFlag"),
                  c.enabled ? Strings{"Output  OutFlag  " + c.line} : Strings{});
    }
    // The model read back shows what was saved (output off: the line for the program alone).
    ui.fileNames.push_back(path);
    // The file is that of the last row, saved with output off, so it holds the intervals and codes
    // in its GUI_Output line only.
    form->DataReadExecute(nullptr);
    TOutputSettingForm* d = OpenOutput();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Intervals(*d), (Strings{"2", "0", "-1", "7", "8"}));
    EXPECT_EQ(CodeBoxes(*d), (std::array<bool, 4>{true, true, false, true}));
    EXPECT_FALSE(d->CheckBox5->isChecked());
}

TEST_F(OutputSettingFormSave, NodeRequestsBecomeNodeAbsAndNodeRelLines)
{
    struct Case {
        bool absoluteToEngine;
        bool relativeToEngine;
    };
    // The requests stay in NodeDB from one round to the next. Entering them again changes nothing,
    // since a listed node or pair is not added twice.
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{true, false}}) {
        SCOPED_TRACE(std::to_string(c.absoluteToEngine) + std::to_string(c.relativeToEngine));
        TOutputSettingForm* d = OpenOutput();
        ASSERT_NE(d, nullptr);
        // Entered as 4 then 2 but saved as "2  4", because the requested nodes are kept in a
        // sorted set.
        for (const char* node : {"4", "2"}) {
            d->ComboBox1->setEditText(node);
            d->BitBtn3->click();
        }
        const std::array<const char*, 3> pairs[] = {{"UY", "4", "3"}, {"UX", "1", "2"}, {"UX", "2", "1"}};
        for (const auto& [dof, first, second] : pairs) {
            d->ComboBox2->setEditText(dof);
            d->ComboBox3->setEditText(first);
            d->ComboBox4->setEditText(second);
            d->BitBtn5->click();
        }
        EXPECT_EQ(GridRows(d->StringGrid1), (Strings{"UX 1 2", "UX 2 1", "UY 4 3"}));
        d->CheckBox6->setChecked(c.absoluteToEngine);
        d->CheckBox7->setChecked(c.relativeToEngine);
        d->BitBtn1->click();

        Save();
        // The GUI_Output lines are the same in each round, whatever the two switches say; only the
        // engine's lines depend on them.
        EXPECT_EQ(LinesStartingWith(saved, "GUI_Output  NodeAbs"), (Strings{"GUI_Output  NodeAbs  2  4"}));
        EXPECT_EQ(LinesStartingWith(saved, "Output  NodeAbs"),
                  c.absoluteToEngine ? Strings{"Output  NodeAbs  2  4"} : Strings{});
        // The pairs of one degree of freedom share a line: "UX  1  2  2  1" is the pair (1, 2)
        // followed by (2, 1), and UY starts a line of its own.
        EXPECT_EQ(LinesStartingWith(saved, "GUI_Output  NodeRel"),
                  (Strings{"GUI_Output  NodeRel  UX  1  2  2  1", "GUI_Output  NodeRel  UY  4  3"}));
        EXPECT_EQ(
            LinesStartingWith(saved, "Output  NodeRel"),
            (c.relativeToEngine ? Strings{"Output  NodeRel  UX  1  2  2  1", "Output  NodeRel  UY  4  3"} : Strings{}));
    }
}

}  // namespace
