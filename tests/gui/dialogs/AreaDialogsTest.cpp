/*
 * Drives two AREA dialogs against the model's singleton stores: one sets, adds or removes the load
 * of a load case on a list of AREAs, the other shows an AREA's geometry and loads. Most tests use
 * a RecordingContext in place of the main window and read from it which refreshes the dialog asked
 * for; one goes through a real TMainForm. A successful OK closes the assignment dialog, whose
 * object is freed only when Qt's deferred deletions are processed, so the tests trigger that step
 * themselves. A refused OK leaves dialog and model as they were.
 */
#include "dialogs/TAreaDataForm.h"
#include "dialogs/TAssignAreaLoadForm.h"
#include "main/support/MainFormFixture.h"
#include "model/AREA.h"
#include "model/LoadCase.h"
#include "model/Node.h"
#include "widgets/RadioGroup.h"

#include "dialogs/support/RecordingContext.h"
#include "records/support/GravityCase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Loads = std::map<std::string, float>;

// Deferred deletions wait for an event loop, and none runs between the statements of a test. The
// null receiver means the pending deletions of all objects.
void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Two AREAs side by side on the floor Y = 0 (corners (0,0,0), (4,0,0), (4,0,3), (0,0,3) and the
// next bay), both carrying DL 100, and a gravity case of DL and LL that applies their loads.
class AreaDialogsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so it encloses the model built
        // in between.
        MainFormTest::SetUp();
        // Nodes get the numbers 1 to 6 and show up as tags N1, N2 and so on. The two AREAs share
        // n[1] and n[2], the edge at X = 4.
        Node* n[6];
        const float xs[] = {0, 4, 4, 0, 8, 8};
        const float zs[] = {0, 0, 3, 3, 0, 3};
        for (int i = 0; i < 6; ++i)
            n[i] = NodeDB::Instance()->AdoptNode(std::make_unique<Node>(i + 1, xs[i], 0.0F, zs[i]));
        first = ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A_1", n[0], n[1], n[2], n[3]));
        second = ElementDB::Instance()->AdoptArea(std::make_unique<AREA>("A_2", n[1], n[4], n[5], n[2]));
        // FindLoadCase makes the case if the store has none of that name; LookUp, used in the
        // checks, only searches.
        dead = LoadCaseFactory::Instance()->FindLoadCase("DL");
        first->SetAreaLoad(dead, 100.0F);
        second->SetAreaLoad(dead, 100.0F);
        // Without an analysis that takes these cases, OK would report that their loads do not
        // reach the analysis program, and the tests expecting no message would fail.
        ASSERT_TRUE(AddGravityCase("GRAV", {{"DL", 1.0F}, {"LL", 1.0F}}));
    }
    void TearDown() override
    {
        // Closed windows go before the model they were opened on, and AREAs go before the nodes
        // that form their corners.
        FreeClosedWindows();
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        LoadCaseFactory::Instance()->Clear();
        AnalysisFactory::Instance()->Clear();
        MainFormTest::TearDown();
    }

    // The assignment dialog on both AREAs, its fields set, after OK.
    QPointer<TAssignAreaLoadForm> Assign(int option, const QString& caseText, const QString& load)
    {
        // Made with new because a closed dialog deletes itself. The QPointer returned turns null
        // at that moment, which lets a test tell a closed dialog from one still open.
        auto* dialog = new TAssignAreaLoadForm(context);
        dialog->SetAreas({first, second});
        // Fill loads the case box and leaves no case chosen, so the text is entered after it.
        dialog->Fill();
        dialog->ComboBox1->setEditText(caseText);
        dialog->RadioGroup1->SetItemIndex(option);
        dialog->LabeledEdit1->setText(load);
        dialog->show();
        // Called directly rather than by a mouse click, so an exception reaches the test without
        // passing through Qt's event handling.
        dialog->BitBtn1Click();
        return dialog;
    }

    RecordingContext context;
    AREA* first = nullptr;
    AREA* second = nullptr;
    LoadCase* dead = nullptr;
};

// OK by option: the loads both AREAs are left with, and the refresh that follows.
TEST_F(AreaDialogsTest, OkSetsAddsOrRemovesTheLoadOfTheCaseOnEveryArea)
{
    struct Case {
        int option;
        QString caseText;
        Loads expected;
    };
    // The load field holds 250 in each row and the AREAs start at 100 for DL: replacing gives 250,
    // adding gives 350, and deleting drops the entry whatever the field says.
    const Case cases[] = {
        {TAssignAreaLoadForm::ReplaceExisting, "DL", {{"DL", 250.0F}}},
        {TAssignAreaLoadForm::AddToExisting, "DL", {{"DL", 350.0F}}},
        {TAssignAreaLoadForm::DeleteExisting, "DL", {}},
        // A case typed that does not exist yet is made; DL stays.
        {TAssignAreaLoadForm::AddToExisting, "LL", {{"DL", 100.0F}, {"LL", 250.0F}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // The previous round changed or removed these loads, and the call log is compared as a
        // whole, so both start afresh.
        first->SetAreaLoad(dead, 100.0F);
        second->SetAreaLoad(dead, 100.0F);
        context.calls.clear();
        QPointer<TAssignAreaLoadForm> dialog = Assign(c.option, c.caseText, "250");
        EXPECT_EQ(first->loads, c.expected);
        EXPECT_EQ(second->loads, c.expected);
        LoadCase* loadCase = LoadCaseFactory::Instance()->LookUp(c.caseText.toStdString());
        ASSERT_NE(loadCase, nullptr);
        // The link runs both ways: a case lists an AREA only while that AREA carries a load of the
        // case. After a deletion the list must be empty too.
        EXPECT_EQ(loadCase->areas, c.expected.count(c.caseText.toStdString()) ? std::vector<AREA*>({first, second})
                                                                              : std::vector<AREA*>());
        // The order is part of the check: the loads of the chosen case are shown first, and the
        // repaint comes last.
        const std::vector<std::string> tail{"ShowCaseLoads " + c.caseText.toStdString(), "ShowAreaLoads",
                                            "ClearSelection", "RepaintViews"};
        EXPECT_EQ(context.calls, tail);
        FreeClosedWindows();
        EXPECT_TRUE(dialog.isNull());
        if (c.caseText == "DL") continue;
        // RemoveAreaLoad needs the case object, so the loads come off before the case itself is
        // removed.
        for (AREA* area : {first, second}) area->RemoveAreaLoad(loadCase);
        LoadCaseFactory::Instance()->RemoveLoadCase(c.caseText.toStdString());
    }
    // Stays empty because the fixture's gravity case takes both DL and LL.
    EXPECT_TRUE(ui.messages.empty());
}

// Area loads of a case no gravity analysis takes reach the analysis program in neither area-load
// mode: the dialog names them, the loads are given all the same (the views show them).
TEST_F(AreaDialogsTest, OkNamesTheAreaLoadsTheAnalysisProgramWillRunWithout)
{
    FreeClosedWindows();
    Assign(TAssignAreaLoadForm::ReplaceExisting, "WIND", "50");
    // Replacing touches only the chosen case, so the DL load of 100 remains beside the new one.
    EXPECT_EQ(first->loads, (Loads{{"DL", 100.0F}, {"WIND", 50.0F}}));
    EXPECT_EQ(ui.messages, (std::vector<std::string>{
                               "Area loads of load case WIND on A_1 and A_2 will not reach the analysis program: the "
                               "model file gives it the floor areas' loads only with the gravity analyses of their "
                               "load case; no analysis case runs WIND. A gravity analysis of WIND would apply them."}));
    ui.messages.clear();
    // The mode is kept in the factory singleton and could outlast this test, so the last line sets
    // it again.
    LoadCaseFactory::Instance()->areaLoadMode = "BY_NODAL_LOAD";
    Assign(TAssignAreaLoadForm::AddToExisting, "WIND", "5");
    EXPECT_EQ(ui.messages.size(), 1U);
    ui.messages.clear();
    // Once a gravity analysis takes WIND, the same assignment goes through without a message.
    ASSERT_TRUE(AddGravityCase("GWIND", {{"WIND", 1.0F}}));
    Assign(TAssignAreaLoadForm::AddToExisting, "WIND", "5");
    EXPECT_TRUE(ui.messages.empty());
    LoadCaseFactory::Instance()->areaLoadMode = "BY_BEAN_SPAN_LOAD";
}

// A refused OK changes no AREA, makes no case, refreshes nothing and leaves the dialog open.
TEST_F(AreaDialogsTest, RefusedOkChangesNothing)
{
    const std::vector<std::string> casesBefore{"DL"};
    {
        SCOPED_TRACE("no load case");
        QPointer<TAssignAreaLoadForm> dialog = Assign(TAssignAreaLoadForm::ReplaceExisting, "", "250");
        EXPECT_EQ(ui.messages, std::vector<std::string>{"Please select a load case."});
        EXPECT_EQ(LoadCaseFactory::Instance()->LookUp(""), nullptr);
        EXPECT_FALSE(dialog.isNull());
        // The refused dialog is still open and nothing else will delete it.
        delete dialog;
    }
    for (int option : {TAssignAreaLoadForm::ReplaceExisting, TAssignAreaLoadForm::AddToExisting}) {
        SCOPED_TRACE(option);
        auto* dialog = new TAssignAreaLoadForm(context);
        dialog->SetAreas({first, second});
        dialog->ComboBox1->setEditText("NEW");
        dialog->RadioGroup1->SetItemIndex(option);
        dialog->LabeledEdit1->setText("abc");
        // The load text has to be read as a number before the case is looked up or made; otherwise
        // the failed OK would leave an empty case NEW in the store.
        EXPECT_THROW(dialog->BitBtn1Click(), std::invalid_argument);
        EXPECT_EQ(LoadCaseFactory::Instance()->LookUp("NEW"), nullptr);
        delete dialog;
    }
    EXPECT_EQ(first->loads, (Loads{{"DL", 100.0F}}));
    EXPECT_EQ(second->loads, (Loads{{"DL", 100.0F}}));
    EXPECT_EQ(LoadCaseFactory::Instance()->Cases().size(), casesBefore.size());
    // The log was not cleared between the refusals, so this covers all of them.
    EXPECT_TRUE(context.calls.empty());
}

// The box offers the cases in store order without the cases made from the AREA loads; none is
// chosen.
TEST_F(AreaDialogsTest, LoadCaseBoxLeavesOutAreaLoadCases)
{
    // Made between DL and LL, so it would appear as item 1 if the box did not leave it out.
    LoadCaseFactory::Instance()->FindLoadCase("GUI_AREA_LOAD_DL");
    LoadCaseFactory::Instance()->FindLoadCase("LL");
    TAssignAreaLoadForm dialog(context);
    dialog.Fill();
    ASSERT_EQ(dialog.ComboBox1->count(), 2);
    EXPECT_EQ(dialog.ComboBox1->itemText(0), "DL");
    EXPECT_EQ(dialog.ComboBox1->itemText(1), "LL");
    // The user has to choose: an empty text is what OK refuses with a message.
    EXPECT_EQ(dialog.ComboBox1->currentText(), "");
    EXPECT_EQ(dialog.RadioGroup1->ItemIndex(), TAssignAreaLoadForm::ReplaceExisting);
}

// A table cell that was never given an item returns null; it is read as an empty text so that
// whole columns can be compared.
std::vector<std::string> Column(const QTableWidget* grid, int column)
{
    std::vector<std::string> cells;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem* item = grid->item(row, column);
        cells.push_back(item == nullptr ? std::string() : item->text().toStdString());
    }
    return cells;
}

TEST_F(AreaDialogsTest, DataWindowShowsLocationAndLoads)
{
    // 0.005 lies below the small threshold for numbers and appears below in exponent form, while
    // 250 takes the fixed format with its point kept.
    first->SetAreaLoad(LoadCaseFactory::Instance()->FindLoadCase("LL"), 0.005F);
    first->SetAreaLoad(dead, 250.0F);
    TAreaDataForm window(context);
    window.SetCurrentArea(first);
    EXPECT_EQ(window.windowTitle(), "Area : A_1");
    EXPECT_EQ(window.LabeledEdit1->text(), "A_1");
    const std::vector<std::string> labels{
        "[1] Area",           "       Centroid X",   "       Centroid Y",   "       Centroid Z",
        "[2] End I Node Tag", "       End I Node X", "       End I Node Y", "       End I Node Z",
        "[3] End J Node Tag", "       End J Node X", "       End J Node Y", "       End J Node Z",
        "[4] End K Node Tag", "       End K Node X", "       End K Node Y", "       End K Node Z",
        "[5] End L Node Tag", "       End L Node X", "       End L Node Y", "       End L Node Z"};
    EXPECT_EQ(Column(window.StringGrid1, 0), labels);
    // The corners span 4 by 3, hence the area 12 and the centroid (2, 0, 1.5). Zero appears as
    // "0." here, unlike the main window's "0".
    const std::vector<std::string> values{"12.", "2.", "0.", "1.5", "N1", "0.", "0.", "0.", "N2", "4.",
                                          "0.",  "0.", "N3", "4.",  "0.", "3.", "N4", "0.", "0.", "3."};
    EXPECT_EQ(Column(window.StringGrid1, 1), values);

    EXPECT_EQ(Column(window.StringGrid3, 0), (std::vector<std::string>{"DL", "LL"}));
    EXPECT_EQ(Column(window.StringGrid3, 1), (std::vector<std::string>{"250.", "5.000E-03"}));
    EXPECT_FALSE(window.StringGrid3->horizontalHeader()->isHidden());
    EXPECT_EQ(window.StringGrid3->horizontalHeaderItem(0)->text(), "Load Case");
    EXPECT_EQ(window.StringGrid3->horizontalHeaderItem(1)->text(), "Value");

    first->RemoveAreaLoad(dead);
    first->RemoveAreaLoad(LoadCaseFactory::Instance()->FindLoadCase("LL"));
    // The window is given the AREA again so that its tables are filled anew. With no loads left,
    // the load table keeps one blank row and hides its header.
    window.SetCurrentArea(first);
    EXPECT_EQ(window.StringGrid3->rowCount(), 1);
    EXPECT_EQ(Column(window.StringGrid3, 0), std::vector<std::string>{""});
    EXPECT_TRUE(window.StringGrid3->horizontalHeader()->isHidden());
}

// Through the main window: the information window opens for the first selected AREA only; the
// assignment dialog on a selection whose AREA is deleted passes it over, and Close All closes
// both windows before their AREAs go.
TEST_F(AreaDialogsTest, MainWindowOpensTheDialogsAndClosesThemWithTheModel)
{
    // The main window makes its dialogs through creators registered under their class names, so
    // both must be registered before it is asked to open one.
    RegisterCreator(TAreaDataForm::ClassName, [](DialogContext& c) -> MainFormDialog* { return new TAreaDataForm(c); });
    RegisterCreator(TAssignAreaLoadForm::ClassName,
                    [](DialogContext& c) -> MainFormDialog* { return new TAssignAreaLoadForm(c); });
    TMainForm form;
    // The opening calls return no dialog, so the windows are found among the application's
    // top-level widgets by class.
    const auto open = [] {
        std::vector<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TAreaDataForm*>(w) || qobject_cast<TAssignAreaLoadForm*>(w)) windows.push_back(w);
        return windows;
    };
    // A_2 stands first on purpose: the information window must follow the order of the selection,
    // not that of the store.
    form.SelectedAREAs = {second, first};
    form.ShowAreaDataClick();
    form.AssignAreaLoadExecute();
    ASSERT_EQ(open().size(), 2U);
    TAreaDataForm* info = nullptr;
    TAssignAreaLoadForm* assign = nullptr;
    for (QWidget* w : open()) {
        if (auto* i = qobject_cast<TAreaDataForm*>(w)) info = i;
        if (auto* a = qobject_cast<TAssignAreaLoadForm*>(w)) assign = a;
    }
    ASSERT_NE(info, nullptr);
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(info->LabeledEdit1->text(), "A_2");

    // The second AREA is deleted while the dialog is open: OK changes the first only.
    ElementDB::Instance()->DeleteAreas({second});
    // The AREA object is gone, so the fixture's pointer must not be used again.
    second = nullptr;
    assign->ComboBox1->setEditText("DL");
    assign->LabeledEdit1->setText("250");
    assign->BitBtn1Click();
    EXPECT_EQ(first->loads, (Loads{{"DL", 250.0F}}));
    FreeClosedWindows();
    // OK closed the assignment dialog, which leaves the information window.
    ASSERT_EQ(open().size(), 1U);

    // Opened again so that Close All has a window of each kind to close.
    form.AssignAreaLoadExecute();
    form.CloseAllExecute(nullptr);
    FreeClosedWindows();
    EXPECT_TRUE(open().empty());
}

// A sum that no model file can hold is refused before any area changes: the field and the area are
// named, the loads stay, and the model saves as before.
TEST_F(AreaDialogsTest, AddRefusesASumBeyondTheModelsNumbersAndChangesNothing)
{
    // Each addend fits a float, whose largest value is about 3.4e38, but their sum of 6e38 does
    // not. A_2 alone could take the addition, as 100 hardly changes 3e38, yet it must stay
    // untouched as well.
    first->SetAreaLoad(dead, 3e38F);
    auto* dialog = new TAssignAreaLoadForm(context);
    dialog->SetAreas({first, second});
    dialog->Fill();
    dialog->show();
    dialog->ComboBox1->setEditText("DL");
    dialog->RadioGroup1->SetItemIndex(TAssignAreaLoadForm::AddToExisting);
    // The number is typed key by key, since QLineEdit reports edits by the user through a signal
    // that setText does not send.
    dialog->LabeledEdit1->setFocus();
    dialog->LabeledEdit1->selectAll();
    QTest::keyClick(dialog->LabeledEdit1, Qt::Key_Delete);
    QTest::keyClicks(dialog->LabeledEdit1, "3e38");
    try {
        dialog->BitBtn1Click();
        // Reached only if OK did not throw. The exception is caught by hand because its text,
        // naming field, AREA and case, is checked too.
        ADD_FAILURE() << "the sum was taken";
    } catch (const std::invalid_argument& refused) {
        EXPECT_EQ(std::string(refused.what()),
                  "Load: the sum on area A_1 of case DL: a number of the model (6e+38) is beyond the range of the "
                  "model's numbers: no model file can hold it");
    }
    EXPECT_EQ(first->loads, (Loads{{"DL", 3e38F}}));
    EXPECT_EQ(second->loads, (Loads{{"DL", 100.0F}}));
    EXPECT_TRUE(context.calls.empty());
    // The refusal left the dialog open; closing it here lets TearDown free it with the other
    // deferred deletions.
    dialog->close();
}

}  // namespace
