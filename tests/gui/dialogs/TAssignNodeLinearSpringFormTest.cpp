// The nodal linear spring dialog: the symmetric 6 x 6 matrix of the selected nodes.
#include "dialogs/TAssignNodeLinearSpringForm.h"

#include "dialogs/support/AssignmentFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Springs = std::map<std::string, double>;
using Strings = std::vector<std::string>;

std::string Text(const TAssignNodeLinearSpringForm& dialog, int row, int column)
{
    return dialog.Edit(row, column)->text().toStdString();
}

using AssignNodeLinearSpringFormTest = NodeDialogFixture<TAssignNodeLinearSpringForm>;

TEST_F(AssignNodeLinearSpringFormTest, OneNodeShowsItsTermsByTheDisplayRuleBothFormsOfACouplingKey)
{
    n1->springs = {{"Kux", 1e12F}, {"Kuy", 0.005F}, {"Kuz", 3.0F}, {"Kuyux", 5.0F}, {"Kryrz", -2.5F}};
    const QPointer<TAssignNodeLinearSpringForm> dialog = Open({n1});

    EXPECT_EQ(dialog->windowTitle(), "N1");
    const struct {
        int row, column;
        const char* text;
    } cells[] = {
        {1, 1, "1.000E+12"}, {2, 2, "5.000E-03"}, {3, 3, "3."},  {1, 2, "5."},  {2, 1, "5."},
        {5, 6, "-2.5"},      {6, 5, "-2.5"},      {4, 4, "0.0"}, {1, 3, "0.0"}, {3, 1, "0.0"},
    };
    for (const auto& cell : cells)
        EXPECT_EQ(Text(*dialog, cell.row, cell.column), cell.text) << cell.row << cell.column;

    // OK writes the row-column key only.
    dialog->BitBtn1Click();
    EXPECT_EQ(n1->springs,
              (Springs{{"Kux", 1e12F}, {"Kuy", 0.005F}, {"Kuz", 3.0F}, {"Kuxuy", 5.0F}, {"Kryrz", -2.5F}}));
    EXPECT_EQ(context.calls, (Strings{"ClearSelection", "RepaintViews"}));
}

// Every edit keeps what is typed and the lower triangle shows it; OK names the first term (the
// diagonal first) that is no number and changes nothing, and stores the matrix once all read.
TEST_F(AssignNodeLinearSpringFormTest, TypingMirrorsTheUpperTriangleAndKeepsWhatIsTyped)
{
    n1->springs = {{"Krx", 7.0F}};
    const QPointer<TAssignNodeLinearSpringForm> dialog = Open({n1});

    dialog->Edit(2, 4)->setText("250");
    EXPECT_EQ(Text(*dialog, 4, 2), "250");
    dialog->Edit(1, 2)->setText("");
    EXPECT_EQ(Text(*dialog, 1, 2), "");
    EXPECT_EQ(Text(*dialog, 2, 1), "");
    dialog->Edit(1, 3)->setText("x");
    EXPECT_EQ(Text(*dialog, 1, 3), "x");
    EXPECT_EQ(Text(*dialog, 3, 1), "x");
    dialog->Edit(2, 2)->setText("y");
    EXPECT_EQ(Text(*dialog, 2, 2), "y");

    dialog->BitBtn1Click();
    EXPECT_EQ(ui.messages, (Strings{"Invalid Value\nKuy: 'y' is not a number"}));
    EXPECT_EQ(n1->springs, (Springs{{"Krx", 7.0F}}));
    EXPECT_EQ(Text(*dialog, 2, 2), "y");

    for (const auto& [row, column] : {std::pair{2, 2}, std::pair{1, 2}, std::pair{1, 3}})
        dialog->Edit(row, column)->setText("0");
    dialog->BitBtn1Click();
    // Zero terms are not kept, and the coupling term is kept once, under its row-column key.
    EXPECT_EQ(n1->springs, (Springs{{"Krx", 7.0F}, {"Kuyrx", 250.0F}}));
}

TEST_F(AssignNodeLinearSpringFormTest, SeveralNodesShowZerosAndAllTakeExactlyTheMatrixShown)
{
    n1->springs = {{"Kux", 1.0F}, {"Kuxuy", 2.0F}};
    n2->springs = {{"Krz", 3.0F}};
    const QPointer<TAssignNodeLinearSpringForm> dialog = Open({n1, n2});
    EXPECT_EQ(dialog->windowTitle(), "AssignNodeLinearSpringForm");
    // Only the edits on and above the diagonal are typed into.
    for (int row = 1; row <= 6; ++row)
        for (int column = 1; column <= 6; ++column) {
            EXPECT_EQ(Text(*dialog, row, column), "0.");
            EXPECT_EQ(dialog->Edit(row, column)->isEnabled(), row <= column);
        }

    dialog->Edit(1, 1)->setText("10500");
    dialog->BitBtn1Click();

    EXPECT_EQ(n1->springs, (Springs{{"Kux", 10500.0F}}));
    EXPECT_EQ(n2->springs, (Springs{{"Kux", 10500.0F}}));
}

// An empty diagonal edit: OK says so, changes nothing and the dialog stays.
TEST_F(AssignNodeLinearSpringFormTest, AnEmptyDiagonalEditGivesInvalidValueAndTheDialogStaysOpen)
{
    n1->springs = {{"Kux", 1.0F}};
    const QPointer<TAssignNodeLinearSpringForm> dialog = Open({n1});
    dialog->Edit(2, 4)->setText("250");
    dialog->Edit(1, 1)->setText("");
    EXPECT_EQ(Text(*dialog, 1, 1), "");

    dialog->BitBtn1Click();
    FreeClosedWindows();

    EXPECT_EQ(ui.messages, (Strings{"Invalid Value\nKux: '' is not a number"}));
    EXPECT_EQ(n1->springs, (Springs{{"Kux", 1.0F}}));
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(context.calls.empty());

    dialog->Edit(1, 1)->setText("2");
    dialog->BitBtn1Click();
    EXPECT_EQ(n1->springs, (Springs{{"Kux", 2.0F}, {"Kuyrx", 250.0F}}));
}

TEST_F(AssignNodeLinearSpringFormTest, AnUnchangedOkKeepsTheStoredTermsBitForBit)
{
    const Springs stored{{"Kux", 1234.5678F}, {"Kuxuy", 0.0123456F}, {"Krz", 3.14159265F}, {"Kuzrx", 1.0e-7F}};
    n1->springs = stored;
    const QPointer<TAssignNodeLinearSpringForm> dialog = Open({n1});
    ASSERT_EQ(Text(*dialog, 1, 1), "1234.568");

    dialog->BitBtn1Click();

    EXPECT_EQ(n1->springs, stored);
}

}  // namespace
