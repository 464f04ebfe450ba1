/*
 * Writes small result files beside a model, reads them back as history series and exports such
 * series as text. A series is one flat vector of abscissa and ordinate in turn, starting with a
 * pair 0, 0 that the tests' files do not hold. The step counts in .BRINEL tell a read how many
 * steps to expect, so the tests write them along with the data file. A failed read gives an empty
 * series, with the reason in ui.messages except for an unknown node. The export tests compare
 * whole files and answer the questions through ui.answers.
 */
#include "results/PlotSeries.h"
#include "results/PlotData.h"
#include "results/PlotExport.h"
#include "results/ResultFiles.h"

#include "support/ResultFileFixture.h"

#include <cstdint>
#include <fstream>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

using PlotSeriesTest = ResultFileFixture;

// The four counts go out as 16 raw bytes in the order of the parameters. An ASSERT_ that fails
// here leaves only this helper; the calling test runs on.
void WriteTotals(const std::string& base, std::int32_t node, std::int32_t element, std::int32_t energy,
                 std::int32_t group)
{
    const std::int32_t counts[4] = {node, element, energy, group};
    Format::OutputFile out;
    ASSERT_TRUE(out.Open(base + ".BRINEL", "wb"));
    ASSERT_TRUE(out.Write(counts, sizeof counts));
    ASSERT_TRUE(out.Close());
}

// Binary mode keeps the line ends as they stand in the file, so the tests compare byte for byte. A
// file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Three nodes, four output steps in the one unnumbered node file: time 0.1 s, value
// 1000 s + 100 node + field.
TEST_F(PlotSeriesTest, ANodeHistoryIsTheOriginThenTimeAndValueOfEveryStep)
{
    AddNodes(3);
    NodeDB::Instance()->FindNode("N2");
    WriteTotals(base, 4, 0, 0, 0);
    WriteSteps(base + ".showNode", 4, 3, 19,
               [](int s, int o, int v) { return v == 0 ? 0.1 * (s + 1) : 1000.0 * (s + 1) + 100.0 * (o + 1) + v; });
    const std::string name = NodeDB::Instance()->GetPrimaryNodes()[1]->name;
    // UY velocity: field 7 + 1 = 8.
    const std::vector<float> series = PlotSeries::ReadNode(base, 700000, name, 1, 1);
    // Index 1 is the second node, so step 1 gives 1000 x 1 + 100 x 2 + 8 = 1208, and each further
    // step adds 1000.
    const std::vector<float> expected{0.0F, 0.0F, 0.1F, 1208.0F, 0.2F, 2208.0F, 0.3F, 3208.0F, 0.4F, 4208.0F};
    ASSERT_EQ(series.size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) EXPECT_FLOAT_EQ(series[j], expected[j]) << j;
    EXPECT_TRUE(ui.messages.empty());
}

// The first three stages build on each other: each supplies the file whose absence ended the read
// before. The messages pile up, so later checks look at the last one or at the count.
TEST_F(PlotSeriesTest, AFailedReadGivesAnEmptySeries)
{
    AddNodes(2);
    const std::string name = NodeDB::Instance()->GetPrimaryNodes()[0]->name;
    // No .BRINEL: its message, an empty series.
    EXPECT_TRUE(PlotSeries::ReadNode(base, 700000, name, 0, 0).empty());
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0], base + ".BRINEL  does not exist!");

    // No node file.
    WriteTotals(base, 2, 2, 0, 0);
    EXPECT_TRUE(PlotSeries::ReadNode(base, 700000, name, 0, 0).empty());
    EXPECT_EQ(ui.messages.back(), base + ".showNode  does not exist!");

    // A node file shorter than its steps (the model changed since the run): a message, empty.
    WriteSteps(base + ".showNode", 1, 2, 19, [](int, int, int v) { return v; });
    // The totals promise two steps and the file holds one, so step 2 lies past its end.
    const std::size_t before = ui.messages.size();
    EXPECT_TRUE(PlotSeries::ReadNode(base, 700000, name, 0, 0).empty());
    EXPECT_EQ(ui.messages.size(), before + 1);

    // An unknown node: empty, no message.
    EXPECT_TRUE(PlotSeries::ReadNode(base, 700000, "NoSuchNode", 0, 0).empty());
    EXPECT_EQ(ui.messages.size(), before + 1);
}

TEST_F(PlotSeriesTest, AReadGoesASliceOfStepsAtATimeAndAFailureEndsIt)
{
    AddNodes(1);
    const std::string name = NodeDB::Instance()->GetPrimaryNodes()[0]->name;
    WriteTotals(base, 5, 0, 0, 0);
    WriteSteps(base + ".showNode", 5, 1, 19, [](int s, int, int) { return s; });
    std::unique_ptr<PlotSeries::HistoryRead> read = PlotSeries::StartNodeRead(base, 700000, name, 0, 0);
    // Slices of 2 steps: 2, 4, then the fifth ends the read.
    EXPECT_FALSE(read->Continue(2));
    EXPECT_FALSE(read->Continue(2));
    // Only step 5 is left for this slice. A further call on an ended read returns true again and
    // leaves the series as it was.
    EXPECT_TRUE(read->Continue(2));
    EXPECT_TRUE(read->Continue(2));
    EXPECT_EQ(read->TakeSeries(), PlotSeries::ReadNode(base, 700000, name, 0, 0));

    // The file holds 3 of the 5 steps: the slice that reaches step 4 ends the read with a message
    // and no series.
    WriteSteps(base + ".showNode", 3, 1, 19, [](int s, int, int) { return s; });
    read = PlotSeries::StartNodeRead(base, 700000, name, 0, 0);
    // Steps 1 and 2 are in the file, so there is nothing to report yet.
    EXPECT_FALSE(read->Continue(2));
    EXPECT_TRUE(ui.messages.empty());
    // True says that the read is over, not that it succeeded: failure shows in the empty series
    // and the message.
    EXPECT_TRUE(read->Continue(2));
    EXPECT_TRUE(read->TakeSeries().empty());
    EXPECT_EQ(ui.messages.size(), 1U);
}

TEST_F(PlotSeriesTest, AnElementHistoryCrossesNumberedPartsAtTheRightStep)
{
    Node* a = AddNode(1, 0, 0, 0);
    Node* b = AddNode(2, 0, 3, 0);
    LineElement* column = AddLine(kBeamColumn, a, b, 1);
    // One element of 1600 bytes per step and a budget of 2 KB: 1 step per chunk.
    WriteTotals(base, 0, 3, 0, 0);
    for (int k = 1; k <= 3; ++k)
        WriteSteps(base + ".showElem" + std::to_string(k), 1, 1, 200,
                   [k](int, int, int v) { return v == 0 ? 0.5 * k : 10.0 * k + v; });
    // Part k holds step k alone, with time 0.5 k and component 53 equal to 10 k + 53, hence 63, 73
    // and 83. A value from the wrong part would show in its tens.
    const std::vector<float> series =
        PlotSeries::ReadElement(base, 2, PlotSeries::ElementKind::LineElement, column->name, 53);
    EXPECT_EQ(series, (std::vector<float>{0.0F, 0.0F, 0.5F, 63.0F, 1.0F, 73.0F, 1.5F, 83.0F}));

    // Chunk 3 missing: the read does not go past its chunks; a message, no series.
    std::filesystem::remove(base + ".showElem3");
    // The totals still count three steps. Steps 1 and 2 could be read, but their values are
    // dropped too rather than handed out as a shorter history.
    EXPECT_TRUE(PlotSeries::ReadElement(base, 2, PlotSeries::ElementKind::LineElement, column->name, 53).empty());
    EXPECT_FALSE(ui.messages.empty());
}

// A component is the index of a value in one element record, where value 0 is the time; -1 marks a
// pair of item and response without a value.
TEST(PlotSeriesComponents, BeamColumnAndPanelComponents)
{
    struct Case {
        int item, response, component;
    };
    // item and response as 0-based radio indices.
    const Case beam[] = {
        {8, 0, -1},    // Fx, stateNow: Fx & Mx never yield
        {8, 2, 26},    // Fx, internal force
        {0, 6, 53},    // MzI, max plas. deform.(+)
        {9, 17, 164},  // Mx, time for max. total deform.(-)
        {0, 0, 1},    {7, 0, 8},  {0, 1, 9},  {0, 3, 29},  {7, 5, 52},
        {9, 3, -1},   {9, 9, -1}, {7, 9, 84}, {0, 10, 85}, {9, 1, 27},
    };
    // The cases fit this numbering: response 0 gives item + 1; responses 1 and 2 alternate from 9
    // on, so item 8 with response 2 is 9 + 2 x 8 + 1 = 26; responses 3 to 9 are rows of eight from
    // 29 on; from response 10 on the rows hold ten and start at 85, so item 9 with response 17 is
    // 85 + 7 x 10 + 9 = 164.
    for (const Case& c : beam)
        EXPECT_EQ(PlotSeries::BeamColumnComponent(c.item, c.response), c.component) << c.item << " " << c.response;
    const Case panel[] = {
        {4, 0, 1},  {0, 0, -1}, {0, 1, 2},  {0, 2, 3},   {4, 2, 11},
        {4, 3, 12}, {4, 9, 18}, {3, 9, -1}, {0, 10, 19}, {4, 17, 58},
    };
    // The panel rows from response 10 on hold five items and start at 19: item 4 with response 17
    // is 19 + 7 x 5 + 4 = 58.
    for (const Case& c : panel)
        EXPECT_EQ(PlotSeries::PanelComponent(c.item, c.response), c.component) << c.item << " " << c.response;
}

// The ratio column carries a percent sign that a read must get past to reach the columns behind
// it. The last heading ends in the group name, EG1, by which a group's column is found.
const char* const kEnergyTable =
    "                     KORVAL  Energy Distribution File\n"
    "\n"
    "  Analysis     Unbalanced     Input       Kinetic     Damping     Strain     Element  \n"
    "  Time/Step   Energy_Ratio    Energy      Energy      Energy      Energy     Group-EG1 \n"
    "     0.010        0.35%      1.000E+00   2.000E-01   1.000E-01   6.965E-01   3.000E-01\n"
    "     0.020       12.50%      2.000E+00   4.000E-01   2.000E-01   1.150E+00   5.000E-01\n";

TEST_F(PlotSeriesTest, EnergyAndForceGroupColumns)
{
    WriteTotals(base, 0, 0, 2, 2);
    WriteText(base + ".Energy", kEnergyTable);
    EXPECT_EQ(PlotSeries::ReadEnergyGroup(base, "All_Groups", 1),
              (std::vector<float>{0.0F, 0.0F, 0.01F, 1.0F, 0.02F, 2.0F}));
    // The group is found whatever the case of its letters, and its own column then wins over
    // response 1, which would give 1.0 and 2.0.
    EXPECT_EQ(PlotSeries::ReadEnergyGroup(base, "eg1", 1), (std::vector<float>{0.0F, 0.0F, 0.01F, 0.3F, 0.02F, 0.5F}));
    // A group the file does not list: the response column chosen.
    EXPECT_EQ(PlotSeries::ReadEnergyGroup(base, "EG9", 2), (std::vector<float>{0.0F, 0.0F, 0.01F, 0.2F, 0.02F, 0.4F}));

    WriteText(base + ".SectionY", "  KORVAL  Y-Direction Group Force File\n\n  Time/Step   Group-F1 \n"
                                  "  1   1.5E+01\n  2   3.0E+01\n");
    EXPECT_EQ(PlotSeries::ReadForceGroup(base, 1, "f1"), (std::vector<float>{0.0F, 0.0F, 1.0F, 15.0F, 2.0F, 30.0F}));
    // Unlike an energy group, a force group that the file does not list keeps the times and gets
    // the value 0.
    EXPECT_EQ(PlotSeries::ReadForceGroup(base, 1, "F2"), (std::vector<float>{0.0F, 0.0F, 1.0F, 0.0F, 2.0F, 0.0F}));
    EXPECT_TRUE(ui.messages.empty());
    // A missing table: its message, no series.
    EXPECT_TRUE(PlotSeries::ReadForceGroup(base, 2, "F1").empty());
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0], base + ".SectionZ  does not exist!");
}

// ---- Exports ----

TEST_F(PlotSeriesTest, ThePlotTextFileHasTheTwoNamesAndOnePairALine)
{
    const std::string path = (folder / "plot.txt").string();
    ASSERT_TRUE(PlotExport::WritePlotText(path, "TIME/STEP", "D1", {0.0F, 0.0F, 0.01F, -0.0125F, 0.02F, 1.5e-6F}));
    // The numbers are written short: 0.01F is not exactly 0.01 in binary, yet it must appear as
    // 0.01, and small values go over to an exponent.
    EXPECT_EQ(ReadAll(path), "TIME/STEP     D1\n0     0\n0.01     -0.0125\n0.02     1.5e-06\n");
    // A file that cannot be written is reported.
    const std::string bad = (folder / "no" / "plot.txt").string();
    // The folder "no" is not created here, so the file cannot be opened.
    EXPECT_FALSE(PlotExport::WritePlotText(bad, "TIME/STEP", "D1", {0.0F, 0.0F}));
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0], PlotExport::WriteFailedText(bad));
}

// A decimal comma for the C++ streams.
struct CommaPoint : std::numpunct<char> {
    // Grouping stays that of the base class, which sets no thousands separators.
    char do_decimal_point() const override { return ','; }
};

TEST_F(PlotSeriesTest, ExportedNumbersAndPlotLabelsKeepTheirPointUnderADecimalCommaLocale)
{
    // The locale owns the facet and deletes it. Streams built from here on take the comma unless
    // they are given a locale of their own.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::string path = (folder / "comma.txt").string();
    const bool written = PlotExport::WritePlotText(path, "TIME/STEP", "D1", {0.5F, -1.25F});
    const std::string label = PlotData::FormatNumber(2.5F);
    // Restored before the first ASSERT_, which would leave the test at once and hand the comma on
    // to the tests that follow.
    std::locale::global(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadAll(path), "TIME/STEP     D1\n0.5     -1.25\n");
    EXPECT_EQ(label, "2.5");
}

TEST_F(PlotSeriesTest, APushOverCurveOnTheNegativeSideIsTurnedOverWithoutTheGravityQuestion)
{
    std::vector<float> series{0.0F, 0.0F, -0.002F, 5.0F, -0.01F, 40.0F, -0.05F, 120.0F};
    ASSERT_TRUE(PlotExport::SavePushOverCurve(base, "[NODE]-[N5]-[1]-[1]", "BASE", series));
    // The series is changed in place: the displacements lose their minus sign and the ordinates
    // stay.
    EXPECT_EQ(series, (std::vector<float>{0.0F, 0.0F, 0.002F, 5.0F, 0.01F, 40.0F, 0.05F, 120.0F}));
    EXPECT_TRUE(ui.questions.empty());
    EXPECT_EQ(ReadAll(base + ".PDCurve"),
              "[NODE]-[N5]-[1]-[1]     BASE\n0     0\n0.002     5\n0.01     40\n0.05     120\n");
    ASSERT_EQ(ui.messages.size(), 1U);
    EXPECT_EQ(ui.messages[0], "Done!");
}

TEST_F(PlotSeriesTest, TheGravityOffsetIsTakenFromTheFirstNegativeDisplacementOnOk)
{
    const std::vector<float> start{0.0F, 0.0F, -0.003F, 0.1F, 0.02F, 50.0F, 0.08F, 150.0F};
    // The call changes the series it gets, so each call starts from a fresh copy.
    std::vector<float> series = start;
    ui.answers = {true};
    ASSERT_TRUE(PlotExport::SavePushOverCurve(base, "H", "V", series));
    ASSERT_EQ(ui.questions.size(), 1U);
    EXPECT_EQ(ui.questions[0].text, "Eliminate the displacement due to gravity loads?");
    EXPECT_EQ(ui.questions[0].caption, "Please note!");
    // The offset is 0.003, the size of the first negative displacement. It is added to the pairs
    // after the origin: -0.003 becomes 0 and 0.02 becomes 0.023, while the origin stays at 0.
    EXPECT_EQ(ReadAll(base + ".PDCurve"), "H     V\n0     0\n0     0.1\n0.023     50\n0.083     150\n");

    // The file exists now: overwritten only after OK; Cancel on the gravity question keeps the
    // displacements.
    series = start;
    ui.answers = {false};
    EXPECT_FALSE(PlotExport::SavePushOverCurve(base, "A", "B", series));
    EXPECT_EQ(ui.questions.back().text, "Do you want to overwrite the existing PD file?");
    EXPECT_EQ(ReadAll(base + ".PDCurve"), "H     V\n0     0\n0     0.1\n0.023     50\n0.083     150\n");
    // The answers are used in order: true to overwriting, which is asked first, then false to the
    // gravity question.
    ui.answers = {true, false};
    ASSERT_TRUE(PlotExport::SavePushOverCurve(base, "A", "B", series));
    EXPECT_EQ(ReadAll(base + ".PDCurve"), "A     B\n0     0\n-0.003     0.1\n0.02     50\n0.08     150\n");
}

TEST_F(PlotSeriesTest, NoPushOverFileForOnePairAndNoDoneWhenNothingWasWritten)
{
    std::vector<float> origin{0.0F, 0.0F};
    // The origin alone is no curve: the call returns false without a file or a message.
    EXPECT_FALSE(PlotExport::SavePushOverCurve(base, "H", "V", origin));
    EXPECT_FALSE(std::filesystem::exists(base + ".PDCurve"));
    EXPECT_TRUE(ui.messages.empty());

    const std::string badBase = (folder / "missing" / "MODEL").string();
    std::vector<float> series{0.0F, 0.0F, 1.0F, 2.0F};
    EXPECT_FALSE(PlotExport::SavePushOverCurve(badBase, "H", "V", series));
    ASSERT_EQ(ui.messages.size(), 1U);
    // This is the only message, so "Done!" did not follow the failure.
    EXPECT_EQ(ui.messages[0], PlotExport::WriteFailedText(badBase + ".PDCurve"));
}

}  // namespace
