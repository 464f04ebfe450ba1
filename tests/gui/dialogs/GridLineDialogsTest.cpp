// The grid-line editors: what OK, "d" marks and double-click deletion write into the grid, the
// texts that are refused before anything changes, and the main window's plane list after a
// deletion.
#include "dialogs/GridLineDialogs.h"
#include "main/support/MainFormFixture.h"
#include "model/ViewPlaneChoice.h"

#include "dialogs/support/RecordingContext.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<float>;
using Strings = std::vector<std::string>;

void FreeClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

Strings Column(const QTableWidget* list, int column)
{
    Strings texts;
    for (int row = 0; row < list->rowCount(); ++row) texts.push_back(list->item(row, column)->text().toStdString());
    return texts;
}

void SetValue(QTableWidget* list, int row, const QString& text) { list->item(row, 1)->setText(text); }

// Equal to the last bit (a rounded write-back would differ).
bool SameBits(const Lines& a, const Lines& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

// Grid X 0 6 12, story levels 0 3 6 9 12, Z 0 5 10.
class GridLineDialogsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        Grid().gridLines = {{ViewPlaneYZ, {0, 6, 12}}, {ViewPlaneZX, {0, 3, 6, 9, 12}}, {ViewPlaneXY, {0, 5, 10}}};
    }
    void TearDown() override
    {
        FreeClosedWindows();
        MainFormTest::TearDown();
    }
    static GridDB& Grid() { return *GridDB::Instance(); }
    static Lines& X() { return Grid().gridLines[ViewPlaneYZ]; }
    static Lines& Y() { return Grid().gridLines[ViewPlaneZX]; }
    static Lines& Z() { return Grid().gridLines[ViewPlaneXY]; }

    template <class Dialog>
    QPointer<Dialog> Open()
    {
        auto* dialog = new Dialog(context);
        dialog->Fill();
        dialog->show();
        return dialog;
    }

    RecordingContext context;
};

TEST_F(GridLineDialogsTest, OkWritesSortedDistinctLinesAndTheReopenedListIsRenumbered)
{
    X() = {100, 300};
    QPointer<TEditGridXZForm> dialog = Open<TEditGridXZForm>();
    SetValue(dialog->ValueListEditor1, 0, "300");
    SetValue(dialog->ValueListEditor1, 1, "100");
    for (const char* entry : {"200", "100"}) {
        dialog->XOridinate->setText(entry);
        dialog->SpeedButton1->click();
    }
    EXPECT_EQ(Column(dialog->ValueListEditor1, 0), (Strings{"X - 1", "X - 2", "X - 3", "X - 4"}));
    // A row marked "d" is dropped.
    SetValue(dialog->ValueListEditor2, 1, "d");
    dialog->BitBtn1->click();

    EXPECT_EQ(X(), (Lines{100, 200, 300}));
    EXPECT_EQ(Z(), (Lines{0, 10}));
    EXPECT_EQ(Y(), (Lines{0, 3, 6, 9, 12}));
    EXPECT_EQ(context.calls, (Strings{"ApplyModelScale", "RefillViewPlanes"}));
    EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());

    QPointer<TEditGridXZForm> again = Open<TEditGridXZForm>();
    EXPECT_EQ(Column(again->ValueListEditor1, 0), (Strings{"X - 1", "X - 2", "X - 3"}));
    EXPECT_EQ(Column(again->ValueListEditor1, 1), (Strings{"100.", "200.", "300."}));
    again->BitBtn2->click();
}

TEST_F(GridLineDialogsTest, AddedRowsAreKeyedByTheirListAndShownByTheDisplayRule)
{
    X() = {0, 6, 12, 18};
    QPointer<TEditGridXZForm> grid = Open<TEditGridXZForm>();
    QPointer<TEditStoryGridDataForm> story = Open<TEditStoryGridDataForm>();
    EXPECT_EQ(Column(story->ValueListEditor1, 0), (Strings{"Y - 1", "Y - 2", "Y - 3", "Y - 4", "Y - 5"}));
    struct Case {
        QLineEdit* entry;
        QTableWidget* list;
        const char* text;
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {grid->XOridinate, grid->ValueListEditor1, "12.34567", "X - 5", "12.346"},
        {grid->LabeledEdit1, grid->ValueListEditor2, "0.001", "Z - 4", "1.000E-03"},
        {story->LabeledEdit1, story->ValueListEditor1, "0", "Story - 5", "0."},
    };
    for (const Case& c : cases) {
        c.entry->setText(c.text);
        const int rows = c.list->rowCount();
        if (c.list == story->ValueListEditor1)
            story->SpeedButton1->click();
        else
            (c.list == grid->ValueListEditor1 ? grid->SpeedButton1 : grid->SpeedButton2)->click();
        ASSERT_EQ(c.list->rowCount(), rows + 1) << c.text;
        EXPECT_EQ(c.list->item(rows, 0)->text().toStdString(), c.key);
        EXPECT_EQ(c.list->item(rows, 1)->text().toStdString(), c.shown);
    }
    // An entry that is no number adds nothing; a comma decimal is told to use the point.
    grid->XOridinate->setText("1,5");
    grid->SpeedButton1->click();
    EXPECT_EQ(grid->ValueListEditor1->rowCount(), 5);
    EXPECT_EQ(ui.messages, Strings{"Invalid Value\nX Grid: '1,5' is not a number; write the decimal point as '.'"});
    grid->BitBtn2->click();
    story->BitBtn2->click();
}

// An OK that changes no text writes back the stored lines, not their rounded display.
TEST_F(GridLineDialogsTest, UnchangedOkLeavesTheLinesBitIdentical)
{
    X() = {1.0e-7F, 0.001F, 12.34567F};
    Z() = {-2.71828F, 3.14159F};
    Y() = {0, 0.3333333F, 1234567.9F};
    const Lines x = X(), y = Y(), z = Z();
    for (bool story : {false, true}) {
        if (story)
            Open<TEditStoryGridDataForm>()->BitBtn1->click();
        else
            Open<TEditGridXZForm>()->BitBtn1->click();
        EXPECT_TRUE(SameBits(X(), x)) << story;
        EXPECT_TRUE(SameBits(Y(), y)) << story;
        EXPECT_TRUE(SameBits(Z(), z)) << story;
    }
    EXPECT_TRUE(ui.messages.empty());
}

// A refused text or a direction left with fewer than two lines changes no line of either list,
// and the dialog stays open.
TEST_F(GridLineDialogsTest, ApplyChecksEveryListBeforeTheGridChanges)
{
    struct Case {
        const char* x0;
        const char* x1;
        const char* x2;
        const char* z1;
        const char* message;
    };
    const Case cases[] = {
        {"50", "6", "12", "abc", "Invalid Value\nZ - 2: 'abc' is not a number"},
        {"50", "6", "12", "D", "Invalid Value\nZ - 2: 'D' is not a number"},
        {"50", "6", "12", "d ", "Invalid Value\nZ - 2: 'd ' is not a number"},
        {"50", "6", "12", "", "Invalid Value\nZ - 2: '' is not a number"},
        {"d", "d", "12", "5", "X Grid Data needs at least two grid lines."},
        {"7", "7", "7", "5", "X Grid Data needs at least two grid lines."},
        {"50", "6", "12", "d", "Z Grid Data needs at least two grid lines."},
    };
    const Lines x = X(), z = Z();
    for (const Case& c : cases) {
        Z() = {0, 5};
        ui.messages.clear();
        context.calls.clear();
        QPointer<TEditGridXZForm> dialog = Open<TEditGridXZForm>();
        SetValue(dialog->ValueListEditor1, 0, c.x0);
        SetValue(dialog->ValueListEditor1, 1, c.x1);
        SetValue(dialog->ValueListEditor1, 2, c.x2);
        SetValue(dialog->ValueListEditor2, 1, c.z1);
        dialog->BitBtn1->click();
        EXPECT_EQ(ui.messages, Strings{c.message}) << c.z1;
        EXPECT_EQ(X(), x) << c.z1;
        EXPECT_EQ(Z(), (Lines{0, 5})) << c.z1;
        EXPECT_TRUE(context.calls.empty()) << c.z1;
        ASSERT_FALSE(dialog.isNull());
        EXPECT_TRUE(dialog->isVisible());
        dialog->BitBtn2->click();
    }
    // The story list alone: every row but one marked.
    ui.messages.clear();
    QPointer<TEditStoryGridDataForm> story = Open<TEditStoryGridDataForm>();
    for (int row = 1; row < 5; ++row) SetValue(story->ValueListEditor1, row, "d");
    story->BitBtn1->click();
    EXPECT_EQ(ui.messages, Strings{"Story Grid Data needs at least two grid lines."});
    EXPECT_EQ(Y(), (Lines{0, 3, 6, 9, 12}));
    story->BitBtn2->click();
}

TEST_F(GridLineDialogsTest, DoubleClickDeletesDownToTwoLinesAfterAConfirmation)
{
    QPointer<TEditGridXZForm> dialog = Open<TEditGridXZForm>();
    QTableWidget* list = dialog->ValueListEditor1;

    // Cancel in the box: nothing changes.
    ui.answers = {false};
    emit list->cellDoubleClicked(1, 1);
    EXPECT_EQ(X(), (Lines{0, 6, 12}));

    // A pending addition to Z goes in with the deletion; the lists are filled again.
    dialog->LabeledEdit1->setText("2.5");
    dialog->SpeedButton2->click();
    emit list->cellDoubleClicked(1, 1);
    ASSERT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(ui.questions[1].text, "Delete X - 2");
    EXPECT_EQ(ui.questions[1].caption, "Please note!");
    EXPECT_EQ(X(), (Lines{0, 12}));
    EXPECT_EQ(Z(), (Lines{0, 2.5F, 5, 10}));
    EXPECT_EQ(Column(list, 0), (Strings{"X - 1", "X - 2"}));
    EXPECT_EQ(Column(dialog->ValueListEditor2, 0), (Strings{"Z - 1", "Z - 2", "Z - 3", "Z - 4"}));
    EXPECT_EQ(context.calls, (Strings{"ApplyModelScale", "RefillViewPlanes"}));

    // Two lines offer no deletion.
    emit list->cellDoubleClicked(0, 1);
    EXPECT_EQ(ui.questions.size(), 2U);
    EXPECT_EQ(X(), (Lines{0, 12}));

    // Marked rows count as gone: deleting one more would leave one Z line.
    QTableWidget* z = dialog->ValueListEditor2;
    SetValue(z, 0, "d");
    SetValue(z, 1, "d");
    emit z->cellDoubleClicked(2, 1);
    EXPECT_EQ(ui.messages, Strings{"Z Grid Data needs at least two grid lines."});
    EXPECT_EQ(Z(), (Lines{0, 2.5F, 5, 10}));
    EXPECT_EQ(z->rowCount(), 4);

    // Cancel keeps what the deletion applied.
    dialog->BitBtn2->click();
    EXPECT_EQ(X(), (Lines{0, 12}));
}

// The main window's plane list follows a deletion at once: it no longer offers the last X line,
// and the plane view shows the list's first plane.
TEST_F(GridLineDialogsTest, ADeletionRefreshesTheMainWindowsPlaneList)
{
    RegisterCreator(DialogNames::TEditGridXZForm,
                    [](DialogContext& c) -> MainFormDialog* { return new TEditGridXZForm(c); });
    TMainForm form;
    form.New1Click();
    ASSERT_NE(form.PlaneView, nullptr);
    form.ShowPlaneComboBox->setCurrentText("X - 3");
    form.ShowPlaneComboBoxChange(form.ShowPlaneComboBox);
    ASSERT_EQ(Grid().planeCoordinate, 12.0F);

    form.EditXZGridDataExecute(nullptr);
    auto* dialog = dynamic_cast<TEditGridXZForm*>(form.OpenDialog(DialogNames::TEditGridXZForm));
    ASSERT_NE(dialog, nullptr);
    emit dialog->ValueListEditor1->cellDoubleClicked(2, 1);
    ASSERT_EQ(X(), (Lines{0, 6}));

    Strings offered;
    for (int i = 0; i < form.ShowPlaneComboBox->count(); ++i)
        offered.push_back(form.ShowPlaneComboBox->itemText(i).toStdString());
    EXPECT_EQ(offered, ViewPlaneChoice::Entries());
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "X - 3"), 0);
    EXPECT_EQ(form.ShowPlaneComboBox->currentText().toStdString(), "X - 1");
    EXPECT_EQ(Grid().planeCoordinate, 0.0F);
    // The stores' tolerances follow the grid's scale.
    EXPECT_EQ(NodeDB::Instance()->planeTolerance, static_cast<float>(Grid().scale));

    // The editor holds the model's lines: emptying the model closes it.
    QPointer<TEditGridXZForm> open = dialog;
    form.ClearModel();
    FreeClosedWindows();
    EXPECT_TRUE(open.isNull());
}

}  // namespace
