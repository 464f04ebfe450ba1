/*
 * Writes small text tables to disk and checks what three readers take from them: an energy table,
 * a group force table and the pair of numbers after the word Beta. Each reader does its whole job
 * in its constructor, so a test writes a file under the fixture's base path, constructs a reader
 * on it and compares the reader's public fields. The energy and group readers also take the number
 * of steps wanted. Messages to the user land in the fixture's recorder, where tests check that a
 * failed open is reported or that nothing was.
 */
#include "results/ReadEigen.h"
#include "results/ReadEnergy3D.h"
#include "results/ReadGroup3D.h"

#include "../records/support/CommaDecimalLocale.h"
#include "support/ResultFileFixture.h"

namespace {

using TextResultReadersTest = ResultFileFixture;

// An energy table of a dynamic run with two energy groups, as the engine lays it out: title,
// blank lines, two header lines, one line per output step.
const char* const kEnergyTable =
    "                     KORVAL  Energy Distribution File\n"
    "\n"
    "\n"
    "  Analysis     Unbalanced     Input       Kinetic     Damping     Strain     Element     Element  \n"
    "  Time/Step   Energy_Ratio    Energy      Energy      Energy      Energy     Group-EG1   Group-EG2 \n"
    "     0.010        0.35%      1.000E+00   2.000E-01   1.000E-01   6.965E-01   3.000E-01   3.965E-01\n"
    "     0.020       12.50%      2.000E+00   4.000E-01   2.000E-01   1.150E+00   5.000E-01   6.500E-01\n"
    "     0.030        0.00%      3.000E+00   6.000E-01   3.000E-01   2.100E+00   1.000E+00   1.100E+00\n";

TEST_F(TextResultReadersTest, EnergyColumnsAreNamedByBothHeaderLinesAndHoldTheLeadingNumbers)
{
    WriteText(base + ".Energy", kEnergyTable);
    ReadEnergy3D reader(base + ".Energy", 3);
    ASSERT_TRUE(reader.IsOpen);
    EXPECT_EQ(reader.StepCount, 3U);
    EXPECT_EQ(reader.TakenLineCount, 6U);
    // Keys are 0-based columns. A name is the two header words of its column joined without a
    // blank, so "Input" above "Energy" gives "InputEnergy".
    const std::map<int, std::string> names = {
        {0, "AnalysisTime/Step"}, {1, "UnbalancedEnergy_Ratio"}, {2, "InputEnergy"},      {3, "KineticEnergy"},
        {4, "DampingEnergy"},     {5, "StrainEnergy"},           {6, "ElementGroup-EG1"}, {7, "ElementGroup-EG2"},
    };
    EXPECT_EQ(reader.ColumnNames, names);
    ASSERT_EQ(reader.Columns.size(), 8U);
    EXPECT_EQ(reader.Columns.at(0), (std::vector<float>{0.01F, 0.02F, 0.03F}));
    // The percent sign is dropped and the number is not scaled: "12.50%" is held as 12.5, not
    // 0.125.
    EXPECT_EQ(reader.Columns.at(1), (std::vector<float>{0.35F, 12.5F, 0.0F}));
    EXPECT_EQ(reader.Columns.at(2), (std::vector<float>{1.0F, 2.0F, 3.0F}));
    EXPECT_EQ(reader.Columns.at(7), (std::vector<float>{0.3965F, 0.65F, 1.1F}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TextResultReadersTest, AnEnergyFileShorterThanItsStepsStopsAtItsEnd)
{
    WriteText(base + ".Energy", kEnergyTable);
    // Two hundred steps are asked for and three lines exist: each column ends at three values,
    // with no padding.
    ReadEnergy3D reader(base + ".Energy", 200);
    ASSERT_EQ(reader.Columns.size(), 8U);
    EXPECT_EQ(reader.Columns.at(4).size(), 3U);
    // Only what the steps ask for is taken.
    ReadEnergy3D two(base + ".Energy", 2);
    EXPECT_EQ(two.Columns.at(4), (std::vector<float>{0.1F, 0.2F}));
    // A cancelled run leaves the table empty.
    WriteText(base + ".Empty", "");
    ReadEnergy3D empty(base + ".Empty", 5);
    // An empty file still counts as open; a caller tells it from a missing one by IsOpen, not by
    // the empty columns.
    EXPECT_TRUE(empty.IsOpen);
    EXPECT_TRUE(empty.Columns.empty());
}

TEST_F(TextResultReadersTest, AMissingTextTableGivesItsMessageAndTheProgramGoesOn)
{
    // SetUp made a fresh folder and this test writes nothing, so neither file exists.
    ReadEnergy3D energy(base + ".Energy", 3);
    EXPECT_FALSE(energy.IsOpen);
    EXPECT_TRUE(energy.Columns.empty());
    ReadGroup3D group(base + ".SectionX", 3);
    EXPECT_FALSE(group.IsOpen);
    EXPECT_TRUE(group.ColumnsByName.empty());
    EXPECT_EQ(ui.messages, (std::vector<std::string>{"Cannot open file sample ", "Cannot open file sample "}));
}

TEST_F(TextResultReadersTest, GroupForceColumnsAreKeyedByTheirHeaderNames)
{
    // The text carries three disturbances: CR LF line ends, a fourth number in step 2 that has no
    // header, and a dashed line between steps 2 and 3.
    WriteText(base + ".SectionX", "                     KORVAL  X-Direction Group Force File\r\n"
                                  "\r\n"
                                  "  Time/Step   Group-F1    Group-F2  \r\n"
                                  "         1   1.500E+01  -2.000E+00\r\n"
                                  "         2   3.000E+01  -4.000E+00   7.0\r\n"
                                  "----------\r\n"
                                  "         3   4.500E+01  -6.000E+00\r\n");
    ReadGroup3D reader(base + ".SectionX", 3);
    ASSERT_TRUE(reader.IsOpen);
    // Step 3 is still found beyond the dashes. The stray 7.0 goes to a column with an empty name,
    // which holds one value while the others hold three, so columns may differ in length.
    const std::map<std::string, std::vector<float>> columns = {
        {"Time/Step", {1, 2, 3}}, {"Group-F1", {15, 30, 45}}, {"Group-F2", {-2, -4, -6}}, {"", {7}}};
    EXPECT_EQ(reader.ColumnsByName, columns);
    EXPECT_EQ(reader.ColumnNames.at(3), "");

    // A run without force groups has the one column of steps.
    WriteText(base + ".SectionY",
              "   KORVAL  Y-Direction Group Force File\n\n  Time/Step \n     0.010 \n     0.020 \n");
    ReadGroup3D none(base + ".SectionY", 2);
    EXPECT_EQ(none.ColumnsByName, (std::map<std::string, std::vector<float>>{{"Time/Step", {0.01F, 0.02F}}}));
}

TEST_F(TextResultReadersTest, TheEigenFileGivesTheTwoNumbersAfterBetaInAnyLocale)
{
    // Stands before the reader so that it is in force during the parse; a parse bound to a decimal
    // comma would stop 1.49635000E+00 at the point and give 1.
    CommaDecimalLocale comma;
    WriteText(base + ".Eigen", "  Natural Period\n\n  Period of Mode 1  = 3.0384E-01Sec.\n"
                               " --------------------------------------------------------------------------------\n\n"
                               "       Alpha                 Beta\n"
                               "  1.49635000E+00       1.33658000E-03      \n");
    // The mode number and the period come before the word Beta and are skipped. Both headings
    // precede both values, so the first number after the word is Alpha and the second is Beta.
    ReadEigen eigen(base + ".Eigen");
    EXPECT_TRUE(eigen.IsDone);
    EXPECT_FLOAT_EQ(eigen.Alpha, 1.49635F);
    EXPECT_FLOAT_EQ(eigen.Beta, 0.00133658F);
}

TEST_F(TextResultReadersTest, NotApplicableNoBetaOrNoFileLeaveZero)
{
    WriteText(base + ".Eigen", "       Alpha                 Beta\n       N/A                   N/A\n");
    ReadEigen na(base + ".Eigen");
    // The word is found but no number follows: both values stay 0 and the reader still reports
    // itself done.
    EXPECT_TRUE(na.IsDone);
    EXPECT_EQ(na.Alpha, 0.0F);
    EXPECT_EQ(na.Beta, 0.0F);

    // "beta" is not "Beta"; the numbers after it are not taken.
    WriteText(base + ".Other", "alpha beta 1.0 2.0\n");
    ReadEigen lower(base + ".Other");
    EXPECT_TRUE(lower.IsDone);
    EXPECT_EQ(lower.Beta, 0.0F);

    // The word must come within the first 20001 words.
    std::string late;
    // These fillers make "Beta" word 20002, one too late.
    for (int k = 0; k < 20001; ++k) late += "w ";
    WriteText(base + ".Late", late + "Beta 1.0 2.0\n");
    ReadEigen tooLate(base + ".Late");
    EXPECT_EQ(tooLate.Alpha, 0.0F);
    // Dropping the first two characters removes one filler, so "Beta" becomes word 20001, the last
    // one that still counts.
    WriteText(base + ".InTime", late.substr(2) + "Beta 1.0 2.0\n");
    ReadEigen inTime(base + ".InTime");
    EXPECT_EQ(inTime.Alpha, 1.0F);
    EXPECT_EQ(inTime.Beta, 2.0F);

    ReadEigen missing(base + ".Missing");
    // IsDone is true even without a file, and no message is given, unlike the two table readers.
    // It therefore says nothing about whether numbers were found.
    EXPECT_TRUE(missing.IsDone);
    EXPECT_EQ(missing.Alpha, 0.0F);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
