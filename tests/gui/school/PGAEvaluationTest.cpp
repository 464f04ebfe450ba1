// The ground-acceleration window's widget-free side: the push-over curve file, the number display,
// the story table, the plot's extents and picture, and the report typed line for line.
#include "school/PGAEvaluation.h"

#include "model/GridDB.h"
#include "results/PlotExport.h"
#include "model/support/RecordingUi.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace PGAEvaluation;
using Floats = std::vector<float>;

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class PGACurveFile : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return (dir.path() + "/" + QString::fromStdString(name)).toStdString(); }
    QTemporaryDir dir;
};

TEST(PGANumberDisplay, ZeroSmallLargeAndTrimmed)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0."},          {0.7f, "0.7"},          {3.0f, "3."},           {-0.52f, "-0.52"},
        {1.23456f, "1.2346"},  {0.00000998f, "9.98E-06"}, {2.5e10f, "2.50E+10"}, {-3e-7f, "-3.00E-07"},
        {360.0f, "360."},      {0.33f, "0.33"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

// A file with negative numbers: absolute values on load, the signs kept for a user's curve.
TEST_F(PGACurveFile, LoadTakesMagnitudesUserCurveKeepsSigns)
{
    const std::string path = Path("M.PDCurve");
    WriteText(path, " Displacement      Base Shear \n0     0\n-1.5     -2000\n-3.25     -2600.5\n");
    CapacityCurve curve;
    ASSERT_TRUE(ReadCurve(path, Signs::Absolute, curve));
    EXPECT_EQ(curve.displacements, (Floats{0, 1.5f, 3.25f}));
    EXPECT_EQ(curve.baseShears, (Floats{0, 2000, 2600.5f}));
    EXPECT_EQ(curve.points, (Floats{0, 0, 1.5f, 2000, 3.25f, 2600.5f}));
    ASSERT_TRUE(ReadCurve(path, Signs::Kept, curve));
    EXPECT_EQ(curve.points, (Floats{0, 0, -1.5f, -2000, -3.25f, -2600.5f}));
}

// What this window writes it reads back point for point (the header is three words long).
TEST_F(PGACurveFile, WrittenCurveReadsBack)
{
    const std::string path = Path("B.PDCurve");
    const Floats points{0, 0, -0.125f, 1500, 2.5f, -30000, 1234567, 8.75f, 9};  // trailing 9 unpaired
    ASSERT_TRUE(WriteCurve(path, points));
    EXPECT_EQ(ReadAll(path), " Displacement      Base Shear \n0     0\n-0.125     1500\n2.5     -30000\n"
                             "1.23457e+06     8.75\n");
    CapacityCurve curve;
    ASSERT_TRUE(ReadCurve(path, Signs::Kept, curve));
    EXPECT_EQ(curve.points, (Floats{0, 0, -0.125f, 1500, 2.5f, -30000, 1234570, 8.75f}));

    // A curve without points: the header alone.
    ASSERT_TRUE(WriteCurve(path, {}));
    EXPECT_EQ(ReadAll(path), " Displacement      Base Shear \n");
    EXPECT_FALSE(WriteCurve(Path("no/such/folder.PDCurve"), points));
}

// The plot window's file: a header of two free texts (of several words each) five blanks apart.
TEST_F(PGACurveFile, ReadsThePlotWindowsFile)
{
    RecordingUi ui;
    const std::string path = Path("P.pdcurve");
    ASSERT_TRUE(PlotExport::WritePlotText(path, "Roof N12 UX (cm)", "Base Shear of FG1 (kgf)", {0, 0, 1, 100, 2, 150}));
    EXPECT_EQ(FindCurveFile(Path("P")), path);
    CapacityCurve curve;
    ASSERT_TRUE(ReadCurve(FindCurveFile(Path("P")), Signs::Absolute, curve));
    EXPECT_EQ(curve.points, (Floats{0, 0, 1, 100, 2, 150}));
}

// Numbers are read up to the first token that is not one; an odd count leaves the last
// displacement without its shear; a header alone is an empty curve; no file is a failure.
TEST_F(PGACurveFile, StopsAtTextAndToleratesShortFiles)
{
    const struct {
        const char* text;
        Floats points;
        Floats displacements;
        Floats shears;
    } cases[] = {
        {"h h h\n1 10\n2 20\nEND 3 30\n", {1, 10, 2, 20}, {1, 2}, {10, 20}},
        {"h\n1 10\n2\n", {1, 10, 2}, {1, 2}, {10}},
        {"h\n1,5 10\n", {}, {}, {}},
        {" Displacement      Base Shear \n", {}, {}, {}},
        {"", {}, {}, {}},
    };
    for (const auto& c : cases) {
        const std::string path = Path("C.PDCurve");
        WriteText(path, c.text);
        CapacityCurve curve;
        ASSERT_TRUE(ReadCurve(path, Signs::Kept, curve)) << c.text;
        EXPECT_EQ(curve.points, c.points) << c.text;
        EXPECT_EQ(curve.displacements, c.displacements) << c.text;
        EXPECT_EQ(curve.baseShears, c.shears) << c.text;
    }
    CapacityCurve curve{{1}, {2}, {1, 2}};
    EXPECT_FALSE(ReadCurve(Path("none.PDCurve"), Signs::Kept, curve));
    EXPECT_TRUE(curve.points.empty());
    EXPECT_EQ(FindCurveFile(Path("none")), "");
}

// Extents: a flat y range widens, 0 lies inside both ranges, the first of equal maxima is marked.
TEST(PGAPlotExtents, Table)
{
    const struct {
        Floats points;
        float xmin, xmax, ymin, ymax, xOfYmax;
        bool degenerate;
    } cases[] = {
        {{2, 0}, 0, 2, -10, 10, 2, true},
        {{2, 5}, 0, 2, -5, 5, 2, true},
        {{2, -4}, 0, 2, -8, 0, 2, true},
        {{0, 0, 1, 3, 2, 3, 3, 1}, 0, 3, 0, 3, 1, false},
        {{-1, -2, 4, 6}, -1, 4, -2, 6, 4, false},
        {{-3, -2, -1, -6}, -3, 0, -6, 0, -3, false},
    };
    for (const auto& c : cases) {
        const PlotExtents e = ComputeExtents(c.points);
        EXPECT_TRUE(e.usable);
        EXPECT_EQ(e.xmin, c.xmin);
        EXPECT_EQ(e.xmax, c.xmax);
        EXPECT_EQ(e.ymin, c.ymin);
        EXPECT_EQ(e.ymax, c.ymax);
        EXPECT_EQ(e.xOfYmax, c.xOfYmax);
        EXPECT_EQ(e.degenerateY, c.degenerate);
        EXPECT_EQ(e.xRange, c.xmax - c.xmin);
        EXPECT_EQ(e.yRange, c.ymax - c.ymin);
    }
    EXPECT_FALSE(ComputeExtents({}).usable);
    EXPECT_FALSE(ComputeExtents({0, 1, 0, 5}).usable);
}

std::vector<const Label*> Marked(const CurvePicture& p)
{
    std::vector<const Label*> marked;
    for (const Label& label : p.labels)
        if (label.redPoint) marked.push_back(&label);
    return marked;
}

// The world is 1.38 times the data range with the range centred; the marker sits at the first
// largest y; labels at the ends and halves of both axes.
TEST(PGAPlotPicture, WorldLabelsAndMarker)
{
    const CurvePicture p = BuildPicture({0, 0, 2, 40, 6, 50, 10, 50}, true);
    ASSERT_FALSE(p.blank);
    EXPECT_FLOAT_EQ(p.worldWidth, 13.8f);
    EXPECT_FLOAT_EQ(p.worldHeight, 69.0f);
    EXPECT_FLOAT_EQ(p.offsetX, 1.9f);
    EXPECT_FLOAT_EQ(p.offsetY, 9.5f);
    ASSERT_EQ(p.axes.size(), 6u);
    EXPECT_FLOAT_EQ(p.axes[0].y1, 52.5f);  // y axis to ymax + 0.05 yr
    EXPECT_FLOAT_EQ(p.axes[3].x1, 10.5f);  // x axis to xmax + 0.05 xr
    // All y positive: the x axis is the bottom of the range; grid lines at ymax and ymax / 2 only.
    ASSERT_EQ(p.grid.size(), 2u);
    EXPECT_EQ(p.grid[0].y0, 50.0f);
    EXPECT_EQ(p.grid[1].y0, 25.0f);
    EXPECT_EQ(p.points.size(), 8u);
    EXPECT_EQ(p.lines.size(), 3u);
    const auto marked = Marked(p);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0]->x, 6.0f);
    EXPECT_EQ(marked[0]->text, " ( 6., 50. ) ");
    EXPECT_EQ(marked[0]->alignment, 0);
    std::vector<std::string> texts;
    for (const Label& label : p.labels) texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<std::string>{" 0 ", " 10.", " 5.", " ( 6., 50. ) ", "50.", "25."}));
}

TEST(PGAPlotPicture, MixedSignsDrawGridOnBothSides)
{
    const CurvePicture p = BuildPicture({-1, -2, 4, 6}, true);
    std::vector<float> levels;
    for (const Segment& s : p.grid) levels.push_back(s.y0);
    EXPECT_EQ(levels, (Floats{-2, -1, 6, 3}));
}

// A flat curve shows no marker; a curve without a usable extent shows the axes only; no curve at
// all shows the background only.
TEST(PGAPlotPicture, DegenerateCurvesDrawNoMarkerOrAxesOnly)
{
    EXPECT_TRUE(Marked(BuildPicture({2, 0}, true)).empty());
    EXPECT_TRUE(Marked(BuildPicture({2, 5}, true)).empty());
    for (const Floats& points : {Floats{}, Floats{0, 1, 0, 5}}) {
        const CurvePicture p = BuildPicture(points, true);
        EXPECT_FALSE(p.blank);
        EXPECT_EQ(p.axes.size(), 6u);
        EXPECT_TRUE(p.grid.empty());
        EXPECT_TRUE(p.points.empty());
        EXPECT_TRUE(p.labels.empty());
        EXPECT_GT(p.worldWidth, 0.0f);
        EXPECT_GT(p.worldHeight, 0.0f);
    }
    const CurvePicture none = BuildPicture({}, false);
    EXPECT_TRUE(none.blank);
    EXPECT_TRUE(none.axes.empty());
}

class PGAStoryTable : public ::testing::Test {
protected:
    void SetUp() override { GridDB::Instance()->Reset(); }
    void TearDown() override { GridDB::Instance()->Reset(); }
};

TEST_F(PGAStoryTable, FloorsFromTwoUpAndRoof)
{
    GridDB& grid = *GridDB::Instance();
    grid.storyWeights = {{750.0f, 90000.0f}, {400.0f, 120000.5f}, {1100.0f, 0.0f}};
    grid.storyNodes = {{400.0f, "N7"}, {1100.0f, "N21"}};
    const std::vector<StoryRow> rows = StoryRows(grid);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].story, "2F");
    EXPECT_EQ(rows[0].node, "N7");
    EXPECT_EQ(rows[0].height, "400.");
    EXPECT_EQ(rows[0].weight, "120000.5");
    EXPECT_EQ(rows[1].story, "3F");
    EXPECT_EQ(rows[1].node, "");
    EXPECT_EQ(rows[2].story, "RF");
    EXPECT_EQ(rows[2].node, "N21");
    EXPECT_EQ(rows[2].weight, "0.");

    grid.storyWeights = {{360.0f, 1.0f}};
    ASSERT_EQ(StoryRows(grid).size(), 1u);
    EXPECT_EQ(StoryRows(grid)[0].story, "RF");
    grid.storyWeights.clear();
    EXPECT_TRUE(StoryRows(grid).empty());
}

// The report of a filled result table, typed line for line.
TEST(PGAReport, GoldenFromFilledResults)
{
    ReportInput input;
    input.sDS = 0.7f;
    input.sD1 = 0.52f;
    input.kapa = 0.33f;
    input.storyWeights = {{400.0f, 120000.0f}, {750.0f, 90000.0f}};
    input.strength = {"V = Vmax = 95000", "step = 3", "Ap = 0.25"};
    input.displacement = {"Dr. = 0.0125 ", "step = 4", "Ap = 0.31"};
    input.verticalMembers = {"step = 5", "Ap = 0.28"};
    Results results;
    results.rowCount = 2;
    results.S_a = {0.5f, 0.7f};
    results.S_d = {1.25f, 2.5f};
    results.BETA_0 = {0.05f, 0.1f};
    results.BETA_eq = {0.1f, 0.15f};
    results.T_e = {0.3f, 0.35f};
    results.T_0 = {0.6f, 0.6f};
    results.B_s = {1.0f, 1.2f};
    results.B_1 = {1.0f, 1.1f};
    results.A_p = {0.2f, 0.25f};
    results.extraColumns["Ratio"] = {0.5f};
    results.Ap = 0.25f;
    results.columnShear[3] = {"E12", "E13"};
    results.brickWall[5] = {"W1"};
    const CapacityCurve curve{{2.0f, 4.5f}, {60000.0f, 95000.0f}, {2.0f, 60000.0f, 4.5f, 95000.0f}};

    std::ostringstream out;
    WriteReport(out, input, results, curve);
    const std::string e49(49, '='), e34(34, '='), s52(52, '*'), s57(57, '*'), s56(56, '*');
    const std::vector<std::string> expected{
        e49,
        "===========性能目標地表加速度Ap計算==============",
        e49,
        "用途分類: 一般校舍(I = 1.25)",
        "-------------",
        "S_s = 0.7",
        "-------------",
        "S_1 = 0.52",
        "-------------",
        "KAPA = 0.33",
        "-------------",
        "Height   Weight",
        "400   120000",
        "750   90000",
        "-------------",
        "靜載重總計 = 210000 (kgf)",
        "-------------",
        "[1]強度準則",
        "V = Vmax = 95000",
        "step = 3",
        "Ap = 0.25",
        "-------------",
        "[2]位移準則",
        "Dr. = 0.0125 ",
        "step = 4",
        "Ap = 0.31",
        "-------------",
        "[3]垂直承載構件破壞準則",
        "step = 5",
        "Ap = 0.28",
        "-------------",
        "根據上述三項準則可得",
        "性能目標地表加速度(Ap)如下",
        "Ap = 0.25 (g)",
        e49,
        "",
        "",
        e49,
        "=================細部運算資料列表================",
        e49,
        "      Step        S_a        S_d     BETA_0    BETA_eq        T_e        T_0        B_s        B_1      Force"
        "      Disp.        A_p      Ratio ",
        "         1        0.5       1.25       0.05        0.1        0.3        0.6         1.         1.     60000."
        "         2.        0.2        0.5 ",
        "         2        0.7        2.5        0.1       0.15       0.35        0.6        1.2        1.1     95000."
        "        4.5       0.25            ",
        e49,
        "",
        "",
        "根據構件破壞準則分析構件損傷情形如下:",
        "",
        s52,
        "*********************柱構件剪力破壞*****************",
        s52,
        e34,
        "Step: 3",
        "-------------",
        "E12",
        "E13",
        e34,
        "",
        s52,
        "",
        "",
        "",
        s57,
        "*********************四面圍束磚牆破壞*******************",
        s56,
        e34,
        "Step: 5",
        "-------------",
        "W1",
        e34,
        "",
        s56,
        "",
        "",
    };
    std::string joined;
    for (const std::string& line : expected) joined += line + "\n";
    EXPECT_EQ(out.str(), joined);
}

// The second usage group, no stories and no damage: the report ends with the table's rule.
TEST(PGAReport, EmergencyUsageWithoutStoriesOrDamage)
{
    ReportInput input;
    input.emergencyUsage = true;
    Results results;
    results.rowCount = 1;
    const CapacityCurve curve{{1.0f}, {10.0f}, {1.0f, 10.0f}};
    std::ostringstream out;
    WriteReport(out, input, results, curve);
    const std::string text = out.str();
    EXPECT_NE(text.find("\n用途分類: 緊急避難用校舍(I = 1.5)\n-------------\nS_s = 0\n"), std::string::npos);
    EXPECT_EQ(text.find("Height   Weight"), std::string::npos);
    // Step 1, eight empty columns, Force 10, Disp. 1, A_p empty.
    const std::string tail = "\n         1 " + std::string(88, ' ') + "       10.         1.            \n" +
                             std::string(49, '=') + "\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

}  // namespace
