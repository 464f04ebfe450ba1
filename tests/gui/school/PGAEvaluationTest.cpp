// The ground-acceleration window's widget-free side: the push-over curve file, the number display,
// the story table, the plot's extents and picture, and the report typed line for line.
#include "school/PGAEvaluation.h"

#include "base/units/UnitControlCenter.h"
#include "base/units/UnitPair.h"
#include "model/GridDB.h"
#include "model/RecorderDB.h"
#include "model/support/RecordingUi.h"
#include "results/PlotExport.h"
#include "results/RunEnd.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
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

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class PGACurveFile : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const
    {
        return (dir.path() + "/" + QString::fromStdString(name)).toStdString();
    }
    QTemporaryDir dir;
};

TEST(PGANumberDisplay, ZeroSmallLargeAndTrimmed)
{
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0."},          {0.7f, "0.7"},         {3.0f, "3."},
        {-0.52f, "-0.52"},     {1.23456f, "1.2346"},  {0.00000998f, "9.98E-06"},
        {2.5e10f, "2.50E+10"}, {-3e-7f, "-3.00E-07"}, {360.0f, "360."},
        {0.33f, "0.33"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

// A file with negative numbers keeps their signs: a push may go either way.
TEST_F(PGACurveFile, ANegativeCurveKeepsItsSigns)
{
    const std::string path = Path("M.PDCurve");
    WriteText(path, " Displacement      Base Shear \n0     0\n-1.5     -2000\n-3.25     -2600.5\n");
    CapacityCurve curve;
    ASSERT_EQ(ReadCurve(path, curve), "");
    EXPECT_EQ(curve.displacements, (Floats{0, -1.5f, -3.25f}));
    EXPECT_EQ(curve.baseShears, (Floats{0, -2000, -2600.5f}));
    EXPECT_EQ(curve.points, (Floats{0, 0, -1.5f, -2000, -3.25f, -2600.5f}));
}

// What this window writes it reads back point for point (the header is three words long).
TEST_F(PGACurveFile, WrittenCurveReadsBack)
{
    const std::string path = Path("B.PDCurve");
    const Floats points{0, 0, -0.125f, 1500, -2.5f, -30000, -1234567, 8.75f, 9};  // trailing 9 unpaired
    ASSERT_TRUE(WriteCurve(path, points));
    EXPECT_EQ(ReadAll(path), " Displacement      Base Shear \n0     0\n-0.125     1500\n-2.5     -30000\n"
                             "-1.23457e+06     8.75\n");
    CapacityCurve curve;
    ASSERT_EQ(ReadCurve(path, curve), "");
    EXPECT_EQ(curve.points, (Floats{0, 0, -0.125f, 1500, -2.5f, -30000, -1234570, 8.75f}));

    // A curve without points: the header alone.
    ASSERT_TRUE(WriteCurve(path, {}));
    EXPECT_EQ(ReadAll(path), " Displacement      Base Shear \n");
    EXPECT_FALSE(WriteCurve(Path("no/such/folder.PDCurve"), points));
}

// The model's curve file replaced: the new text in the place of the old, with the old file's mode
// (0600 stays 0600, not the process's default), through a link to the file the link names; no
// temporary file is left. A file no write bit allows is read-only (to a superuser too); one that
// is not there is not.
TEST_F(PGACurveFile, ReplacingTheCurveFileKeepsItsModeAndFollowsALink)
{
    namespace fs = std::filesystem;
    const std::string path = Path("M.PDCurve");
    const std::string text = " Displacement      Base Shear \n0     0\n1     100\n2     150\n";
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0604)}) {
        WriteText(path, "old\n");
        fs::permissions(path, mode);
        ASSERT_FALSE(CurveFileReadOnly(path));
        ASSERT_TRUE(ReplaceCurveFile(path, {0, 0, 1, 100, 2, 150}));
        EXPECT_EQ(ReadAll(path), text);
        EXPECT_EQ(fs::status(path).permissions(), mode);
    }
    const std::string linked = Path("link.PDCurve");
    fs::create_symlink(path, linked);
    ASSERT_TRUE(ReplaceCurveFile(linked, {0, 0, 3, 300}));
    EXPECT_TRUE(fs::is_symlink(linked));
    EXPECT_EQ(ReadAll(path), " Displacement      Base Shear \n0     0\n3     300\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0604));
    // A new file.
    ASSERT_TRUE(ReplaceCurveFile(Path("new.PDCurve"), {0, 0}));
    EXPECT_EQ(ReadAll(Path("new.PDCurve")), " Displacement      Base Shear \n0     0\n");
    EXPECT_FALSE(ReplaceCurveFile(Path("no/such/folder.PDCurve"), {0, 0}));
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path().toStdString()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"M.PDCurve", "link.PDCurve", "new.PDCurve"}));

    for (const fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0)}) {
        fs::permissions(path, mode);
        EXPECT_TRUE(CurveFileReadOnly(path)) << static_cast<int>(mode);
        EXPECT_TRUE(CurveFileReadOnly(linked)) << static_cast<int>(mode);
    }
    fs::permissions(path, fs::perms(0600));
    EXPECT_FALSE(CurveFileReadOnly(Path("none.PDCurve")));
}

// Where the model's curve file cannot be written whatever the file: a folder that is not there, a
// file in a folder's place, a folder no write bit allows (read-only to a superuser too, as a file
// is), the folder of the file a link names; a writable folder, with or without the file, passes.
TEST_F(PGACurveFile, ACurveFileInAFolderThatCannotBeWrittenIsNamed)
{
    namespace fs = std::filesystem;
    const std::string open = Path("open"), shut = Path("shut"), plain = Path("plain");
    fs::create_directory(open);
    fs::create_directory(shut);
    WriteText(plain, "not a folder\n");
    WriteText(shut + "/M.PDCurve", "old\n");
    fs::create_symlink(shut + "/M.PDCurve", open + "/link.PDCurve");
    fs::create_symlink(open + "/none.PDCurve", shut + "/back.PDCurve");
    fs::permissions(shut, fs::perms(0555));
    struct Case {
        std::string path;
        std::string why;
    };
    const std::vector<Case> cases{
        {open + "/M.PDCurve", ""},
        {shut + "/M.PDCurve", "its folder " + shut + " is read-only"},
        {shut + "/new.PDCurve", "its folder " + shut + " is read-only"},
        {open + "/link.PDCurve", "its folder " + shut + " is read-only"},
        {shut + "/back.PDCurve", ""},
        {Path("gone") + "/M.PDCurve", "its folder " + Path("gone") + " does not exist"},
        {plain + "/M.PDCurve", "its folder " + plain + " is not a folder"},
    };
    for (const Case& c : cases) EXPECT_EQ(CurveFolderUnwritable(c.path), c.why) << c.path;
    fs::permissions(shut, fs::perms(0755));
    EXPECT_EQ(CurveFolderUnwritable(shut + "/M.PDCurve"), "");
}

// The plot window's file: a header of two free texts (of several words each) five blanks apart.
TEST_F(PGACurveFile, ReadsThePlotWindowsFile)
{
    RecordingUi ui;
    const std::string path = Path("P.pdcurve");
    ASSERT_TRUE(PlotExport::WritePlotText(path, "Roof N12 UX (cm)", "Base Shear of FG1 (kgf)", {0, 0, 1, 100, 2, 150}));
    EXPECT_EQ(FindCurveFile(Path("P")), path);
    CapacityCurve curve;
    ASSERT_EQ(ReadCurve(FindCurveFile(Path("P")), curve), "");
    EXPECT_EQ(curve.points, (Floats{0, 0, 1, 100, 2, 150}));
}

// A curve is taken whole or refused, naming the file, the row, its line and text and the fault:
// a word that is no finite number where a number stands, a number beyond range, a comment, a
// number without its pair, a displacement that turns back, a file with no rows (empty, header
// only, not text), a curve too short to evaluate. A refused curve is empty. The first line is the
// header unless it is written as numbers: a curve without a header keeps its first row. No file
// says "Incorrect File!".
TEST_F(PGACurveFile, TakesAWholeCurveOrRefusesItNamingTheRow)
{
    const std::string kNot = " The curve is not loaded.";
    const std::string kRows =
        "a curve file holds one row per line, a displacement and its base shear, after a header line or none." + kNot;
    const std::string kComment =
        " is a comment: a curve file takes no comments, only rows of a displacement and its base shear." + kNot;
    const std::string kBeyond = ": a curve's values lie within -3.40282e+38 .. 3.40282e+38." + kNot;
    const struct {
        std::string text;
        Floats points;
        std::string message;
    } cases[] = {
        {"h h h\r\n\r\n1 10\r\n  2   20  \r\n\r\n", {1, 10, 2, 20}, ""},
        // Without a header: the first line is the first row.
        {"0 0\n1 10\n2 20\n", {0, 0, 1, 10, 2, 20}, ""},
        {"\n  \n0.5\t10\r\n1 20\r\n", {0.5f, 10, 1, 20}, ""},
        {"+1e0 1E1\n2 20\n", {1, 10, 2, 20}, ""},
        {"0 0\n4.60315 163700\n5.00315  16O600\n",
         {},
         "C.txt, row 3 (line 3, \"5.00315  16O600\"): \"16O600\" is not a number." + kNot},
        // A first line written as numbers is a row, whatever it holds.
        {"1 10 20\n2 20\n3 30\n",
         {},
         "C.txt, row 1 (line 1, \"1 10 20\"): a row holds a displacement and its base shear; this line has 3 words." +
             kNot},
        {"7\n1 10\n2 20\n", {}, "C.txt, row 1 (line 1, \"7\"): the displacement 7 has no base shear beside it." + kNot},
        {"nan 0\n1 10\n2 20\n", {}, "C.txt, row 1 (line 1, \"nan 0\"): \"nan\" is not a finite number." + kNot},
        {"1e39 0\n1 10\n2 20\n", {}, "C.txt, row 1 (line 1, \"1e39 0\"): \"1e39\" is a number beyond range" + kBeyond},
        {"h h\n0 0\n4.60315 163700\n5.00315  16O600\n",
         {},
         "C.txt, row 3 (line 4, \"5.00315  16O600\"): \"16O600\" is not a number." + kNot},
        {"h h\n0 0\nnan  nan\n2 20\n",
         {},
         "C.txt, row 2 (line 3, \"nan  nan\"): \"nan\" is not a finite number." + kNot},
        {"h h\n1 10\n2 -inf\n", {}, "C.txt, row 2 (line 3, \"2 -inf\"): \"-inf\" is not a finite number." + kNot},
        {"h h\n1 10\n2 1e39\n", {}, "C.txt, row 2 (line 3, \"2 1e39\"): \"1e39\" is a number beyond range" + kBeyond},
        {"h h\n1 10\n-3.5E+40 20\n",
         {},
         "C.txt, row 2 (line 3, \"-3.5E+40 20\"): \"-3.5E+40\" is a number beyond range" + kBeyond},
        {"h h\n1 10\n2 1e999\n",
         {},
         "C.txt, row 2 (line 3, \"2 1e999\"): \"1e999\" is a number beyond range" + kBeyond},
        {"h h\n1 10\n2 1e-999\n",
         {},
         "C.txt, row 2 (line 3, \"2 1e-999\"): \"1e-999\" is a number beyond range: too close to 0 for a curve's "
         "values (write 0)." +
             kNot},
        {"h h\n1,5 10\n2 20\n", {}, "C.txt, row 1 (line 2, \"1,5 10\"): \"1,5\" is not a number." + kNot},
        // Comments: a line, or the end of a row, from "#", "%" or "//".
        {"h h\n# pushed along +Z\n1 10\n2 20\n",
         {},
         "C.txt, row 1 (line 2, \"# pushed along +Z\"): \"# pushed along +Z\"" + kComment},
        {"h h\n1 10\n2 20 % yield\n", {}, "C.txt, row 2 (line 3, \"2 20 % yield\"): \"% yield\"" + kComment},
        {"h h\n1 10\n2 20\n  //end\n", {}, "C.txt, row 3 (line 4, \"//end\"): \"//end\"" + kComment},
        {"0 0\n1 10 #\n", {}, "C.txt, row 2 (line 2, \"1 10 #\"): \"#\"" + kComment},
        {"h\n1 10\n2 20\n3\n",
         {},
         "C.txt, row 3 (line 4, \"3\"): the displacement 3 has no base shear beside it." + kNot},
        {"h\n1 10\n2 20 30\n",
         {},
         "C.txt, row 2 (line 3, \"2 20 30\"): a row holds a displacement and its base shear; this line has 3 words." +
             kNot},
        {"h h h\n1 10\n2 20\nEND 3 30\n",
         {},
         "C.txt, row 3 (line 4, \"END 3 30\"): a row holds a displacement and its base shear; this line has 3 words." +
             kNot},
        // The displacement turns back: named at the row that does, also without a header.
        {"h h\n0 0\n1 10\n3 30\n2.5 35\n4 40\n",
         {},
         "C.txt, row 4 (line 5, \"2.5 35\"): the displacement turns back, from 3 (row 3) to 2.5: a push-over curve "
         "goes one way only." +
             kNot},
        {"0 0\n-1 -10\n-1 -12\n\n-0.99 -13\n",
         {},
         "C.txt, row 4 (line 5, \"-0.99 -13\"): the displacement turns back, from -1 (row 3) to -0.99: a push-over "
         "curve goes one way only." +
             kNot},
        // Gravity's sway before the push may go the other way; a row that stays turns nothing.
        {"h h\n0 0\n0.2 0\n0.2 5\n-1 10\n-1 12\n-3 11\n", {0, 0, 0.2f, 0, 0.2f, 5, -1, 10, -1, 12, -3, 11}, ""},
        {"", {}, "C.txt holds no rows: " + kRows},
        {" Displacement      Base Shear \n", {}, "C.txt holds no rows: " + kRows},
        {" Displacement      Base Shear \n\n  \n", {}, "C.txt holds no rows: " + kRows},
        {"\n\n", {}, "C.txt holds no rows: " + kRows},
        {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), {}, "C.txt is not a text file: " + kRows},
        {"h h\n4.60315 163700\n",
         {},
         "C.txt: The capacity curve has 1 row, 1 with base shear: the evaluation needs at least 2 rows with base "
         "shear (the first gives the initial stiffness, a later one the yield point of the bilinear fit)." +
             kNot},
        {"0 0\n4.60315 163700\n",
         {},
         "C.txt: The capacity curve has 2 rows, 1 with base shear: the evaluation needs at least 2 rows with base "
         "shear (the first gives the initial stiffness, a later one the yield point of the bilinear fit)." +
             kNot},
        {"h h\n0 0\n0.2 0\n1 100\n",
         {},
         "C.txt: The capacity curve has 3 rows, 1 with base shear: the evaluation needs at least 2 rows with base "
         "shear (the first gives the initial stiffness, a later one the yield point of the bilinear fit)." +
             kNot},
    };
    for (const auto& c : cases) {
        const std::string path = Path("C.txt");
        WriteText(path, c.text);
        CapacityCurve curve;
        EXPECT_EQ(ReadCurve(path, curve), c.message) << c.text;
        EXPECT_EQ(curve.points, c.points) << c.text;
        EXPECT_EQ(curve.displacements.size() * 2, c.points.size()) << c.text;
        EXPECT_EQ(curve.baseShears.size() * 2, c.points.size()) << c.text;
    }
    CapacityCurve curve{{1}, {2}, {1, 2}};
    EXPECT_EQ(ReadCurve(Path("none.PDCurve"), curve), "Incorrect File!");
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
        {{2, 0}, 0, 2, -10, 10, 2, true},         {{2, 5}, 0, 2, -5, 5, 2, true},
        {{2, -4}, 0, 2, -8, 0, 2, true},          {{0, 0, 1, 3, 2, 3, 3, 1}, 0, 3, 0, 3, 1, false},
        {{-1, -2, 4, 6}, -1, 4, -2, 6, 4, false}, {{-3, -2, -1, -6}, -3, 0, -6, 0, -3, false},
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
    const std::string tail =
        "\n         1 " + std::string(88, ' ') + "       10.         1.            \n" + std::string(49, '=') + "\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The table's values that are round-off against their column's scale print as 0, as the plot's
// axes take them: the gravity row's base shear of -1.525e-10 beside a push of 163700 (which the
// evaluation, too, takes for a row before the push). A column of none but round-off values keeps
// them, and a small value that is no round-off (the sway of 0.21 cm beside 6 cm) prints as it is.
TEST(PGAReport, RoundOffAgainstItsColumnPrintsAs0)
{
    Results results;
    results.rowCount = 3;
    results.S_a = {0.0f, 1e-10f, 2e-10f};
    results.BETA_0 = {0.0f, 4e-8f, 50.0f};
    const CapacityCurve curve{{0.0f, 0.21f, 6.0f}, {0.0f, -1.525e-10f, 163700.0f}, {}};
    const std::vector<std::vector<std::string>> rows = ResultRows(results, curve);
    ASSERT_EQ(rows.size(), 3U);
    const std::vector<std::string> header = ResultHeader(results);
    const auto cell = [&](std::size_t row, const std::string& column) {
        const auto at = std::find(header.begin(), header.end(), column);
        EXPECT_NE(at, header.end()) << column;
        return rows[row][static_cast<std::size_t>(at - header.begin())];
    };
    EXPECT_EQ(cell(1, "Force"), "0.");
    EXPECT_EQ(cell(2, "Force"), "163700.");
    EXPECT_EQ(cell(1, "Disp."), "0.21");
    EXPECT_EQ(cell(1, "BETA_0"), "0.");
    EXPECT_EQ(cell(1, "S_a"), "1.00E-10");
    EXPECT_EQ(cell(2, "S_a"), "2.00E-10");

    ReportInput input;
    std::ostringstream out;
    WriteReport(out, input, results, curve);
    // Step 2: S_a, then BETA_0, Force and Disp. (the other columns are empty).
    EXPECT_NE(out.str().find("\n         2   1.00E-10" + std::string(20, ' ') + "0." + std::string(64, ' ') +
                             "0.       0.21            \n"),
              std::string::npos)
        << out.str();

    // The evaluation takes the same row for one before the push.
    EvaluationInput single;
    single.storyWeights = {{300.0f, 100000.0f}};
    single.sDS = 0.6;
    single.sD1 = 0.36;
    EXPECT_EQ(Evaluate(single, curve).pushStartRow, 2);
}

// ---- The evaluation, against hand computations ----

// The damping reduction factors at the table's points, between them and beyond both ends.
TEST(PGADampingFactors, AtAndBetweenTheTablesPoints)
{
    const struct {
        double beta, B_s, B_1;
    } cases[] = {
        {1.0, 0.80, 0.80},   {2.0, 0.80, 0.80},    {3.5, 0.90, 0.90},   {5.0, 1.00, 1.00},    {7.5, 1.165, 1.125},
        {10.0, 1.33, 1.25},  {15.0, 1.465, 1.375}, {20.0, 1.60, 1.50},  {25.0, 1.695, 1.565}, {30.0, 1.79, 1.63},
        {35.0, 1.83, 1.665}, {40.0, 1.87, 1.70},   {45.0, 1.90, 1.725}, {50.0, 1.93, 1.75},   {60.0, 1.93, 1.75},
    };
    for (const auto& c : cases) {
        const DampingFactor b = DampingFactors(c.beta);
        EXPECT_NEAR(b.B_s, c.B_s, 1e-12) << c.beta;
        EXPECT_NEAR(b.B_1, c.B_1, 1e-12) << c.beta;
    }
}

namespace {

EvaluationInput SingleStorey()
{
    EvaluationInput input;
    input.storyWeights = {{300.0f, 100000.0f}};
    input.sDS = 0.6;
    input.sD1 = 0.36;
    input.kappa = 0.33;
    input.usageFactor = 1.25;
    return input;
}

CapacityCurve CurveOf(const Floats& points)
{
    CapacityCurve curve;
    for (std::size_t j = 0; j < points.size(); ++j) {
        (j % 2 == 0 ? curve.displacements : curve.baseShears).push_back(points[j]);
        curve.points.push_back(points[j]);
    }
    return curve;
}

// One row of hand values: S_a, S_d, BETA_0, BETA_eq, B_s, B_1, T_e, T_0, A_p, Dr.
struct HandRow {
    double S_a, S_d, BETA_0, BETA_eq, B_s, B_1, T_e, T_0, A_p, Dr;
};

void ExpectRows(const Evaluation& ev, const std::vector<HandRow>& rows)
{
    const Results& r = ev.results;
    ASSERT_EQ(r.rowCount, static_cast<int>(rows.size()));
    const std::vector<float>& drift = r.extraColumns.at("Dr.");
    const auto near = [](double actual, double expected) {
        return std::fabs(actual - expected) <= 2e-5 * std::fabs(expected) + 1e-7;
    };
    for (std::size_t j = 0; j < rows.size(); ++j) {
        const HandRow& h = rows[j];
        const std::pair<double, double> values[] = {
            {r.S_a[j], h.S_a}, {r.S_d[j], h.S_d}, {r.BETA_0[j], h.BETA_0}, {r.BETA_eq[j], h.BETA_eq}, {r.B_s[j], h.B_s},
            {r.B_1[j], h.B_1}, {r.T_e[j], h.T_e}, {r.T_0[j], h.T_0},       {r.A_p[j], h.A_p},         {drift[j], h.Dr}};
        const char* names[] = {"S_a", "S_d", "BETA_0", "BETA_eq", "B_s", "B_1", "T_e", "T_0", "A_p", "Dr."};
        for (std::size_t c = 0; c < std::size(values); ++c)
            EXPECT_TRUE(near(values[c].first, values[c].second))
                << "row " << j + 1 << " " << names[c] << ": " << values[c].first << " expected " << values[c].second;
    }
}

}  // namespace

// A single storey (PF1 = alpha1 = 1, H = 300 cm, W = 100 tf; S_DS 0.6, S_D1 0.36, kappa 0.33,
// I 1.25) pushed from (0, 0) through every branch of the damped spectrum: row 2 on the rising
// branch (T_e 0.100 s below 0.2 T_0 = 0.12 s), row 3 on the plateau, rows 4 and 5 on the 1/T
// branch, row 6, past the peak, on the constant tail (T_e 2.006 s beyond 2.5 T_0 = 1.650 s).
// Row 3 by hand: k0 = 0.2 / 0.05 = 4 g/cm, A = 0.005 + 0.95 (0.2 + 0.4) / 2 = 0.29,
// d_y = (0.58 - 0.4) / (4 - 0.4) = 0.05, a_y = 0.2, BETA_0 = 63.7 (0.2 - 0.02) / 0.4 = 28.665,
// BETA_eq = 14.459 (B_s 1.45041, B_1 1.36149), T_e = 2 pi sqrt(1 / (0.4 g)) = 0.31724 s,
// S_aD = 0.6 / 1.45041, A_p = 0.4 x 0.6 x 0.4 / (1.25 S_aD) = 0.185652.
TEST(PGAEvaluate, SingleStoreyThroughEveryBranch)
{
    EvaluationInput input = SingleStorey();
    const CapacityCurve curve = CurveOf({0, 0, 0.05f, 20000, 1, 40000, 6, 45000, 12, 46000, 30, 30000});
    ASSERT_EQ(CheckInput(input, curve), "");
    const Evaluation ev = Evaluate(input, curve);
    EXPECT_DOUBLE_EQ(ev.PF1, 1.0);
    EXPECT_DOUBLE_EQ(ev.alpha1, 1.0);
    ExpectRows(ev, {
                       {0, 0, 0, 5, 1, 1, 0, 0.6, 0, 0},
                       {0.2, 0.05, 0, 5, 1, 1, 0.10032, 0.6, 0.0709847, 0.000166667},
                       {0.4, 1, 28.665, 14.4595, 1.45041, 1.36149, 0.317241, 0.639186, 0.185652, 0.00333333},
                       {0.45, 6, 50.2522, 21.5832, 1.63008, 1.52058, 0.732637, 0.643207, 0.267368, 0.02},
                       {0.46, 12, 55.0451, 23.1649, 1.66013, 1.54114, 1.02478, 0.646325, 0.387464, 0.04},
                       {0.3, 30, 105.954, 39.9649, 1.86972, 1.69975, 2.00641, 0.659996, 0.448733, 0.1},
                   });
    EXPECT_EQ(ev.pgaCurve, (Floats{0, 0, 0.05f, ev.results.A_p[1], 1, ev.results.A_p[2], 6, ev.results.A_p[3], 12,
                                   ev.results.A_p[4], 30, ev.results.A_p[5]}));
    ASSERT_EQ(ev.spectrum.size(), 12u);
    EXPECT_EQ(ev.spectrum[6], ev.results.S_d[3]);
    EXPECT_EQ(ev.spectrum[7], ev.results.S_a[3]);

    // [1] the largest base shear (row 5), [2] the last row within the drift 0.02 (row 4 at 6 cm,
    // exactly the limit); no failure: Ap = min(0.387464, 0.267368).
    EXPECT_EQ(ev.strength.row, 5);
    EXPECT_EQ(ev.displacement.row, 4);
    EXPECT_EQ(ev.failure.row, 0);
    EXPECT_NEAR(ev.results.Ap, 0.267368, 2e-6);
    EXPECT_EQ(ev.maxApRow, 6);
    EXPECT_EQ(ev.maxShearRow, 5);
    const CriteriaTexts texts = DescribeCriteria(ev);
    EXPECT_EQ(texts.strength, (std::array<std::string, 3>{"V = Vmax = 46000. (kgf)", "step = 5", "Ap = 0.3875"}));
    EXPECT_EQ(texts.displacement, (std::array<std::string, 3>{"Dr. = 0.02 (limit 0.02)", "step = 4", "Ap = 0.2674"}));
    EXPECT_EQ(texts.verticalMembers, (std::array<std::string, 2>{"step = N/A", "Ap = N/A"}));
    EXPECT_EQ(texts.governing, "Ap = 0.2674 (g)");
    EXPECT_EQ(texts.maxAp, "Max. Ap = 0.4487 (g) at step 6");
    EXPECT_EQ(texts.maxShear, "Max. base shear = 46000. (kgf) at step 5");

    // A failure of a vertical member at row 3 governs.
    input.failureRow = 3;
    const Evaluation failed = Evaluate(input, curve);
    EXPECT_EQ(failed.failure.row, 3);
    EXPECT_NEAR(failed.results.Ap, 0.185652, 2e-6);
    EXPECT_EQ(DescribeCriteria(failed).verticalMembers, (std::array<std::string, 2>{"step = 3", "Ap = 0.1857"}));
    // A failure row the curve does not have is none.
    input.failureRow = 7;
    EXPECT_EQ(Evaluate(input, curve).failure.row, 0);
}

// One point, a building of two storeys (PF1 and alpha1 from the linear mode), signs dropped, a
// first row already past the drift limit, and a curve that never exceeds it.
TEST(PGAEvaluate, OnePointTwoStoreysAndDriftCases)
{
    // (2 cm, 30 tf) alone: no area beyond the initial line, BETA_0 0; T_e 0.51805 s on the
    // plateau: A_p = 0.4 x 0.6 x 0.3 / (1.25 x 0.6) = 0.096. The strength criterion is row 1; the
    // drift 0.0067 never reaches the limit.
    const Evaluation one = Evaluate(SingleStorey(), CurveOf({-2, -30000}));
    ExpectRows(one, {{0.3, 2, 0, 5, 1, 1, 0.518053, 0.6, 0.096, 0.00666667}});
    EXPECT_EQ(one.pushStartRow, 0);
    EXPECT_EQ(one.strength.row, 1);
    EXPECT_FALSE(one.displacement.found);
    EXPECT_NEAR(one.results.Ap, 0.096, 1e-6);

    // h 350 and 700 cm, w 100 and 80 tf: phi 0.5, 1; sum w phi = 130000, sum w phi² = 105000;
    // PF1 = 1.238095, alpha1 = 130000² / (180000 x 105000) = 0.894180. S_DS 0.8, S_D1 0.45, I 1.5.
    EvaluationInput two;
    two.storyWeights = {{350.0f, 100000.0f}, {700.0f, 80000.0f}};
    two.sDS = 0.8;
    two.sD1 = 0.45;
    two.usageFactor = 1.5;
    const Evaluation tall = Evaluate(two, CurveOf({1, 50000}));
    EXPECT_NEAR(tall.PF1, 1.2380952, 1e-6);
    EXPECT_NEAR(tall.alpha1, 0.8941799, 1e-6);
    ExpectRows(tall, {{0.310651, 0.807692, 0, 5, 1, 1, 0.323524, 0.5625, 0.0828402, 0.00142857}});

    // Row 1 already beyond 0.02 (10 cm of 300) and no row before it: the limit lies on the line
    // from the origin (step 0) to row 1, at 6 cm and 600 kgf: S_a 0.006, S_d 6 on the initial
    // slope (BETA_0 0), T_e 6.345 s on the constant tail: Ap = 0.4 x 0.6 x 0.006 / (1.25 x 0.24).
    const Evaluation early = Evaluate(SingleStorey(), CurveOf({10, 1000, 20, 2000}));
    EXPECT_EQ(early.displacement.row, 0);
    EXPECT_EQ(early.displacement.upperRow, 1);
    EXPECT_NEAR(early.displacement.at.V, 600.0, 1e-9);
    EXPECT_EQ(DescribeCriteria(early).displacement[1], "step = 0-1");
    EXPECT_EQ(early.strength.row, 2);
    EXPECT_NEAR(early.results.Ap, 0.0048, 1e-8);
    // Within the limit all along: no displacement criterion; a trailing unpaired number is no row.
    const Evaluation within = Evaluate(SingleStorey(), CurveOf({0, 0, 0.05f, 20000, 1, 40000, 7}));
    EXPECT_EQ(within.results.rowCount, 3);
    EXPECT_FALSE(within.displacement.found);
    EXPECT_NEAR(within.results.Ap, 0.185652, 2e-6);

    // A curve that falls to no base shear: that row has no damping from the fit, no period and
    // Ap 0 (it is not a leading row, so it belongs to the push); the strength criterion governs.
    const Evaluation broken = Evaluate(SingleStorey(), CurveOf({0, 0, 1, 40000, 2, 0}));
    ExpectRows(broken, {{0, 0, 0, 5, 1, 1, 0, 0.6, 0, 0},
                        {0.4, 1, 0, 5, 1, 1, 0.317241, 0.6, 0.4 * 0.6 * 0.4 / (1.25 * 0.6), 0.00333333},
                        {0, 2, 0, 5, 1, 1, 0, 0.6, 0, 0.00666667}});
    EXPECT_FALSE(broken.displacement.found);
    EXPECT_NEAR(broken.results.Ap, 0.128, 1e-7);

    // No base shear anywhere: no criterion, and the governing Ap says so.
    const Evaluation flat = Evaluate(SingleStorey(), CurveOf({0, 0, 0.21f, 0}));
    EXPECT_EQ(flat.pushStartRow, 2);
    EXPECT_TRUE(flat.results.noCriterionFound);
    EXPECT_EQ(DescribeCriteria(flat).governing, "Ap = N/A (no criterion found)");
    EXPECT_EQ(DescribeCriteria(flat).strength[1], "step = N/A");
}

// ---- The push's start and the drift limit, against tests/gui/school/data/pga_hand_values.py ----

namespace {

// Three stories (350, 700, 1050 cm; 120, 120, 90 tf): PF1 1.340426, alpha1 0.8529981; the drift
// limit at 21 cm. S_DS 0.6, S_D1 0.36, kappa 0.33, I 1.25.
EvaluationInput ThreeStoreys(int failureRow)
{
    EvaluationInput input;
    input.storyWeights = {{350.0f, 120000.0f}, {700.0f, 120000.0f}, {1050.0f, 90000.0f}};
    input.sDS = 0.6;
    input.sD1 = 0.36;
    input.kappa = 0.33;
    input.usageFactor = 1.25;
    input.failureRow = failureRow;
    return input;
}

const Floats kPush{0, 0, 1.5f, 60000, 4, 110000, 8, 140000, 12, 150000, 18, 152000, 26, 148000, 34, 120000};

// The rows of the pushed curve, from the script.
const std::vector<HandRow> kPushedRows{
    {0.213152, 1.11905, 0, 5, 1, 1, 0.459726, 0.6, 0.0682086, 0},
    {0.390779, 2.98413, 10.858, 8.58313, 1.23649, 1.17916, 0.554451, 0.629172, 0.154622, 0},
    {0.497354, 5.96825, 22.4656, 12.4137, 1.39517, 1.31034, 0.695041, 0.638842, 0.241579, 0},
    {0.53288, 8.95238, 30.9653, 15.2185, 1.4709, 1.38046, 0.822383, 0.639307, 0.322647, 0},
    {0.539985, 13.4286, 40.7671, 18.4531, 1.55823, 1.46133, 1.00056, 0.639788, 0.421087, 0},
    {0.525775, 19.3968, 50.3078, 21.6016, 1.63043, 1.52082, 1.21867, 0.643244, 0.51971, 0},
    {0.426304, 25.3651, 77.2987, 30.5086, 1.79407, 1.63356, 1.54767, 0.658954, 0.574819, 0},
};

// The pushed rows with the roof drifts of a curve whose displacements are raised by `shift` cm.
std::vector<HandRow> Pushed(std::vector<HandRow> before, double shift)
{
    const double D[] = {1.5, 4, 8, 12, 18, 26, 34};
    for (std::size_t j = 0; j < std::size(D); ++j) {
        before.push_back(kPushedRows[j]);
        before.back().Dr = (D[j] + shift) / 1050.0;
    }
    return before;
}

void ExpectPoint(const PointValues& p, const std::array<double, 9>& hand)
{
    const double values[] = {p.S_a, p.S_d, p.BETA_0, p.BETA_eq, p.B_s, p.B_1, p.T_e, p.T_0, p.A_p};
    const char* names[] = {"S_a", "S_d", "BETA_0", "BETA_eq", "B_s", "B_1", "T_e", "T_0", "A_p"};
    for (std::size_t c = 0; c < hand.size(); ++c)
        EXPECT_NEAR(values[c], hand[c], 2e-6 * std::fabs(hand[c]) + 1e-9) << names[c];
}

}  // namespace

// A curve from (0, 0): the push starts at row 1; [2] lies between rows 6 (18 cm) and 7 (26 cm),
// at 21 cm on the straight line joining them (V 150500 kgf).
TEST(PGAEvaluate, DriftCriterionAtTheLimitBetweenTwoRows)
{
    const Evaluation ev = Evaluate(ThreeStoreys(5), CurveOf(kPush));
    EXPECT_NEAR(ev.PF1, 1.340426, 1e-6);
    EXPECT_NEAR(ev.alpha1, 0.8529981, 1e-7);
    EXPECT_EQ(ev.pushStartRow, 1);
    EXPECT_NEAR(ev.k0, 0.1904762, 1e-7);
    ExpectRows(ev, Pushed({{0, 0, 0, 5, 1, 1, 0, 0.6, 0, 0}}, 0.0));

    EXPECT_EQ(ev.strength.row, 6);
    EXPECT_NEAR(ev.strength.Ap(), 0.421087, 2e-6);
    ASSERT_TRUE(ev.displacement.found);
    EXPECT_EQ(ev.displacement.row, 6);
    EXPECT_EQ(ev.displacement.upperRow, 7);
    EXPECT_NEAR(ev.displacement.at.D, 21.0, 1e-9);
    EXPECT_NEAR(ev.displacement.at.V, 150500.0, 1e-6);
    ExpectPoint(ev.displacement.at, {0.534656, 15.6666667, 45.0263566, 19.8586977, 1.59618484, 1.49646744, 1.0861019,
                                     0.63998112, 0.46345875});
    EXPECT_NEAR(ev.displacement.Ap(), 0.46345875, 1e-6);
    EXPECT_EQ(ev.failure.row, 5);
    EXPECT_NEAR(ev.results.Ap, 0.322647, 2e-6);

    const CriteriaTexts texts = DescribeCriteria(ev);
    EXPECT_EQ(texts.displacement, (std::array<std::string, 3>{"Dr. = 0.02 (limit 0.02)", "step = 6-7", "Ap = 0.4635"}));
    EXPECT_EQ(texts.strength, (std::array<std::string, 3>{"V = Vmax = 152000. (kgf)", "step = 6", "Ap = 0.4211"}));
    EXPECT_EQ(texts.governing, "Ap = 0.3226 (g)");
}

// The same push after a gravity row (0.21 cm at no base shear, every later displacement raised by
// 0.21): the push starts at row 2; every pushed row keeps S_a, S_d, BETA_0 and A_p of the curve
// without it, [1] and [3] move one row down with the same Ap; the drift stays the whole roof
// displacement over H, so [2] lies at 20.79 cm of push, between rows 7 and 8.
TEST(PGAEvaluate, AGravityRowBeforeThePushChangesNoPushedRow)
{
    Floats withGravity{0, 0, 0.21f, 0};
    for (std::size_t j = 2; j < kPush.size(); j += 2)
        withGravity.insert(withGravity.end(), {kPush[j] + 0.21f, kPush[j + 1]});
    const Evaluation ev = Evaluate(ThreeStoreys(6), CurveOf(withGravity));
    EXPECT_EQ(ev.pushStartRow, 2);
    // Row 2 stays before the push: zeros, and the whole roof displacement in "Dr.".
    ExpectRows(ev, Pushed({{0, 0, 0, 5, 1, 1, 0, 0.6, 0, 0}, {0, 0, 0, 5, 1, 1, 0, 0.6, 0, 0.21 / 1050.0}}, 0.21));

    EXPECT_EQ(ev.strength.row, 7);
    EXPECT_NEAR(ev.strength.Ap(), 0.421087, 2e-6);
    EXPECT_EQ(ev.failure.row, 6);
    EXPECT_NEAR(ev.failure.Ap(), 0.322647, 2e-6);
    EXPECT_EQ(ev.displacement.row, 7);
    EXPECT_EQ(ev.displacement.upperRow, 8);
    ExpectPoint(ev.displacement.at, {0.535029101, 15.51, 44.7616141, 19.7713327, 1.59382598, 1.49428332, 1.08028097,
                                     0.63996939, 0.4606232});
    EXPECT_NEAR(ev.results.Ap, 0.322647, 2e-6);
}

// The push either way along its axis, after gravity swayed the roof 0.21 cm either way (the
// script's "against the gravity sway" case): the push's own displacement is |D - D_g|, so every
// pushed row keeps the values of the push from (0, 0); the drift is |D| / H, 0.21 cm more than the
// push's own displacement with the sway, 0.21 cm less against it, which moves [2].
TEST(PGAEvaluate, APushEitherWayWithOrAgainstTheGravitySway)
{
    // [2] between rows 7 and 8: S_a, S_d, BETA_0, BETA_eq, B_s, B_1, T_e, T_0, A_p at the limit.
    const std::array<double, 9> withSway{0.535029101, 15.51,      44.7616141, 19.7713327, 1.59382598,
                                         1.49428332,  1.08028097, 0.63996939, 0.4606232};
    const std::array<double, 9> againstSway{0.534283069, 15.8233333, 45.2868415, 19.9446577, 1.59850576,
                                            1.49861644,  1.09189987, 0.63999261, 0.46627641};
    const struct {
        const char* what;
        float sway;         // the gravity row's roof displacement
        float push;         // +1 or -1
        double driftShift;  // |D| - the push's own displacement
        double limitV;
        const std::array<double, 9>* limit;
    } cases[] = {
        {"+Z with the sway", 0.21f, 1.0f, 0.21, 150605.0, &withSway},
        {"-Z with the sway", -0.21f, -1.0f, 0.21, 150605.0, &withSway},
        {"-Z against the sway", 0.21f, -1.0f, -0.21, 150395.0, &againstSway},
        {"+Z against the sway", -0.21f, 1.0f, -0.21, 150395.0, &againstSway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Floats points{0, 0, c.sway, 0};
        for (std::size_t j = 2; j < kPush.size(); j += 2)
            points.insert(points.end(), {c.sway + c.push * kPush[j], c.push * kPush[j + 1]});
        const CapacityCurve curve = CurveOf(points);
        ASSERT_EQ(CheckInput(ThreeStoreys(6), curve), "");
        const Evaluation ev = Evaluate(ThreeStoreys(6), curve);
        EXPECT_EQ(ev.pushStartRow, 2);
        EXPECT_NEAR(ev.k0, 0.1904762, 1e-7);
        ExpectRows(
            ev, Pushed({{0, 0, 0, 5, 1, 1, 0, 0.6, 0, 0}, {0, 0, 0, 5, 1, 1, 0, 0.6, 0, 0.21 / 1050.0}}, c.driftShift));
        EXPECT_EQ(ev.strength.row, 7);
        EXPECT_NEAR(ev.strength.value, 152000.0, 1e-9);
        EXPECT_NEAR(ev.strength.Ap(), 0.421087, 2e-6);
        EXPECT_NEAR(ev.failure.Ap(), 0.322647, 2e-6);
        EXPECT_EQ(ev.displacement.row, 7);
        EXPECT_EQ(ev.displacement.upperRow, 8);
        EXPECT_NEAR(ev.displacement.at.V, c.limitV, 1.0);
        ExpectPoint(ev.displacement.at, *c.limit);
        EXPECT_NEAR(ev.results.Ap, 0.322647, 2e-6);
        // The plots: "[2]" against the roof displacement's magnitude, "[3]" the same spectrum.
        EXPECT_NEAR(ev.pgaCurve[4], 1.5 + c.driftShift, 1e-6);
        EXPECT_NEAR(ev.spectrum[4], 1.11905, 1e-5);
        EXPECT_EQ(DescribeCriteria(ev).strength[0], "V = Vmax = 152000. (kgf)");
    }
}

// A curve whose displacement turns back once the push has started is no push-over: it is refused
// with the first row that turns back (whether or not it crosses the push's start). The rows before
// the push (gravity's sway) may go either way, and a row that stays turns nothing.
TEST(PGAEvaluate, RefusesAPushWhoseDisplacementTurnsBack)
{
    const struct {
        Floats points;
        const char* message;
    } cases[] = {
        {{0, 0, 0.21f, 0, -1.29f, -60000, -3.79f, -110000, 0.5f, -120000},
         "Row 5 of the capacity curve (D = 0.5 cm, V = -120000 kgf) turns back from D = -3.79 cm (row 4): load a "
         "curve pushed one way only!"},
        {{1.5f, 60000, -0.25f, 80000},
         "Row 2 of the capacity curve (D = -0.25 cm, V = 80000 kgf) turns back from D = 1.5 cm (row 1): load a curve "
         "pushed one way only!"},
        // Back short of the push's start.
        {{0, 0, 0.21f, 0, 0.5f, 1000, 0.21f, 20000, 1, 30000},
         "Row 4 of the capacity curve (D = 0.21 cm, V = 20000 kgf) turns back from D = 0.5 cm (row 3): load a curve "
         "pushed one way only!"},
        {{0, 0, 1, 100, 3, 300, 2.5f, 350, 4, 400},
         "Row 4 of the capacity curve (D = 2.5 cm, V = 350 kgf) turns back from D = 3 cm (row 3): load a curve "
         "pushed one way only!"},
        // A pushed row back at the start itself, then on: the first move sets the way.
        {{0, 0, 0.21f, 0, 0.21f, 1000, -1, 20000}, ""},
        {{0, 0, 0.21f, 0, -1, 1000, -1, 20000, -2, 30000}, ""},
        {{0, 0, -0.21f, 0, 0.3f, 0, 1, 1000, 2, 20000}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckInput(ThreeStoreys(0), CurveOf(c.points)), c.message);
        // The same check when the curve is loaded: it depends on the curve alone.
        EXPECT_EQ(CheckCurve(CurveOf(c.points)), c.message);
    }
}

// What a curve must be to be loaded at all: rows, each a pair of finite numbers (the row named),
// pushed one way, two of them at least with base shear.
TEST(PGAEvaluate, CheckCurveNamesTheRowOfAValueThatIsNoFiniteNumber)
{
    const struct {
        Floats points;
        const char* message;
    } cases[] = {
        {{0, 0, 1, std::numeric_limits<float>::infinity()},
         "Row 2 of the capacity curve (D = 1 cm, V = inf kgf) is not a pair of finite numbers: load a curve of "
         "finite numbers only!"},
        {{0, 0, 1, 100, std::nanf(""), 200},
         "Row 3 of the capacity curve (D = nan cm, V = 200 kgf) is not a pair of finite numbers: load a curve of "
         "finite numbers only!"},
        {{}, "The capacity curve holds no rows."},
        {{0, 0, 1, 100, std::nanf("")}, "Row 3 of the capacity curve holds a displacement without its base shear."},
        {{0, 0, 1, 100},
         "The capacity curve has 2 rows, 1 with base shear: the evaluation needs at least 2 rows with "
         "base shear (the first gives the initial stiffness, a later one the yield point of the "
         "bilinear fit)."},
        {{0, 0, 1, 100, 2, 150}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CheckCurve(CurveOf(c.points)), c.message);
}

// A curve is a run's push-over curve when its rows are the run's kept output steps: the origin,
// then one row per step whose base shear is one force group's force at that step (kgf from the
// model's unit, either sign, to six significant digits). Fewer or more rows, another column or a
// first row off the origin are not.
TEST(PGAEvaluate, RowsAreKeptStepsOfTheRunsGroupForces)
{
    // Two groups' columns of three kept steps, in tf.
    const std::vector<std::vector<float>> columns{{0, 20, 35}, {0, 0.125f, -163.7f}};
    const struct {
        Floats points;
        bool kept;
    } cases[] = {
        {{0, 0, 0.2f, 0, 1, 20000, 3, 35000}, true},
        {{0, 0, 0.2f, 0, -1, -20000, -3, -35000}, true},         // signs turned over
        {{0, 0, 0.2f, 0, -1, 125.001f, -3, -163700}, true},      // the second group, printed %g
        {{0, 0, 0.2f, 0, 1, 20000, 3, 35100}, false},            // another force at the last step
        {{0, 0, 0.2f, 0, 1, 20000}, false},                      // a curve cut short
        {{0, 0, 0.2f, 0, 1, 20000, 3, 35000, 4, 36000}, false},  // a curve of a longer run
        {{0.1f, 0, 0.2f, 0, 1, 20000, 3, 35000}, false},         // not from the origin
        {{0, 0, 0.2f, 0, -1, -125, -3, 163700}, true},
    };
    const auto kept = [](const CapacityCurve& curve, const std::vector<std::vector<float>>& groups) {
        return RunEnd::RowsAreKeptSteps(curve.displacements, curve.baseShears, groups, 1000.0);
    };
    for (const auto& c : cases)
        EXPECT_EQ(kept(CurveOf(c.points), columns), c.kept) << ::testing::PrintToString(c.points);
    EXPECT_FALSE(kept(CurveOf({0, 0, 0.2f, 0, 1, 20000, 3, 35000}), {}));
}

// The curve of a push-over that stopped early says where it ends, and what it does not reach is
// "not reached before the stop", in the labels and the report; a whole run's texts stay as they are.
TEST(PGAEvaluate, AStoppedPushOverSaysWhereItsCurveEnds)
{
    EvaluationInput input = ThreeStoreys(0);
    input.stoppedRow = 5;
    input.stoppedStep = "22";
    const CapacityCurve curve = CurveOf(Floats(kPush.begin(), kPush.begin() + 10));
    const Evaluation ev = Evaluate(input, curve);
    const CriteriaTexts texts = DescribeCriteria(ev);
    // Counted as the criteria and the table count the curve's rows, the engine's step beside it.
    EXPECT_EQ(texts.stopped,
              "The push-over stopped at step 5 of the curve (the engine's step 22): the curve ends there.");
    EXPECT_EQ(texts.strength, (std::array<std::string, 3>{"V = Vmax = 150000. (kgf)", "step = 5", "Ap = 0.3226"}));
    EXPECT_EQ(texts.displacement,
              (std::array<std::string, 3>{"Dr. = 0.0114 (not reached before the stop)", "step = N/A", "Ap = N/A"}));
    EXPECT_EQ(texts.verticalMembers,
              (std::array<std::string, 2>{"step = N/A (not reached before the stop)", "Ap = N/A"}));
    EXPECT_EQ(texts.governing, "Ap = 0.3226 (g)");

    ReportInput report;
    report.strength = texts.strength;
    report.displacement = texts.displacement;
    report.verticalMembers = texts.verticalMembers;
    report.stopped = texts.stopped;
    std::ostringstream out;
    WriteReport(out, report, ev.results, curve);
    EXPECT_NE(out.str().find("\nKAPA = 0\n-------------\nThe push-over stopped at step 5 of the curve (the engine's "
                             "step 22): the curve ends there.\n"
                             "-------------\n[1]強度準則\nV = Vmax = 150000. (kgf)\nstep = 5\nAp = 0.3226\n"
                             "-------------\n[2]位移準則\nDr. = 0.0114 (not reached before the stop)\nstep = N/A\n"
                             "Ap = N/A\n-------------\n[3]垂直承載構件破壞準則\n"
                             "step = N/A (not reached before the stop)\nAp = N/A\n"),
              std::string::npos)
        << out.str();

    // A criterion the stopped curve reaches reads as in a whole run; a whole run has no note.
    input.failureRow = 4;
    const CriteriaTexts reached = DescribeCriteria(Evaluate(input, curve));
    EXPECT_EQ(reached.verticalMembers, (std::array<std::string, 2>{"step = 4", "Ap = 0.2416"}));
    input.stoppedRow = 0;
    input.stoppedStep.clear();
    const CriteriaTexts whole = DescribeCriteria(Evaluate(input, curve));
    EXPECT_EQ(whole.stopped, "");
    EXPECT_EQ(whole.displacement[0], "Dr. = 0.0114 (not reached)");
    input.failureRow = 0;
    EXPECT_EQ(DescribeCriteria(Evaluate(input, curve)).verticalMembers[0], "step = N/A");
}

// A push that stops at 12 cm (drift 0.0114): [2] is not found and takes no part in the governing Ap.
TEST(PGAEvaluate, ACurveShortOfTheDriftLimitHasNoDisplacementCriterion)
{
    const Evaluation ev = Evaluate(ThreeStoreys(0), CurveOf(Floats(kPush.begin(), kPush.begin() + 10)));
    EXPECT_FALSE(ev.displacement.found);
    EXPECT_NEAR(ev.displacement.value, 12.0 / 1050.0, 1e-7);
    EXPECT_EQ(ev.strength.row, 5);
    EXPECT_NEAR(ev.results.Ap, 0.322647, 2e-6);
    EXPECT_FALSE(ev.results.noCriterionFound);
    const CriteriaTexts texts = DescribeCriteria(ev);
    EXPECT_EQ(texts.displacement, (std::array<std::string, 3>{"Dr. = 0.0114 (not reached)", "step = N/A", "Ap = N/A"}));
    EXPECT_EQ(texts.governing, "Ap = 0.3226 (g)");

    // The report states the same: the labels as shown, and a governing Ap only when one is found.
    ReportInput report;
    report.displacement = texts.displacement;
    std::ostringstream out;
    WriteReport(out, report, ev.results, CurveOf(Floats(kPush.begin(), kPush.begin() + 10)));
    EXPECT_NE(out.str().find("\n[2]位移準則\nDr. = 0.0114 (not reached)\nstep = N/A\nAp = N/A\n"), std::string::npos);
    EXPECT_NE(out.str().find("\nAp = 0.322647 (g)\n"), std::string::npos) << out.str();
    Results none = ev.results;
    none.noCriterionFound = true;
    std::ostringstream without;
    WriteReport(without, report, none, CurveOf({}));
    EXPECT_NE(without.str().find("\nAp = N/A (no criterion found)\n"), std::string::npos);
}

// What is refused before anything is computed.
TEST(PGAEvaluate, RefusesMissingAndIncorrectInput)
{
    const CapacityCurve curve = CurveOf({0, 0, 1, 1000});
    EvaluationInput none = SingleStorey();
    none.storyWeights.clear();
    EXPECT_EQ(CheckInput(none, curve), "The story table is empty: add the stories (height and weight) first!");
    EXPECT_EQ(CheckInput(SingleStorey(), CurveOf({})),
              "There is no capacity curve: load one with \"User-Define\" first!");
    EXPECT_EQ(CheckInput(SingleStorey(), CurveOf({3})),
              "There is no capacity curve: load one with \"User-Define\" first!");
    const auto bad = [](auto change) {
        EvaluationInput input = SingleStorey();
        change(input);
        return input;
    };
    // Each names what is out of range below "Incorrect Input!".
    const std::string positive = " must be a number greater than 0";
    const std::pair<EvaluationInput, std::string> cases[] = {
        {bad([](EvaluationInput& i) {
             i.storyWeights = {{0.0f, 1000.0f}};
         }),
         "Story table, Height(cm): 0" + positive},
        {bad([](EvaluationInput& i) {
             i.storyWeights = {{-300.0f, 1000.0f}};
         }),
         "Story table, Height(cm): -300" + positive},
        {bad([](EvaluationInput& i) {
             i.storyWeights = {{300.0f, 0.0f}};
         }),
         "Story table, the sum of the weights (kgf): 0" + positive},
        {bad([](EvaluationInput& i) {
             i.storyWeights = {{300.0f, -5.0f}, {600.0f, 10.0f}};
         }),
         "Story table, Weight(kgf) of the story at 300 cm: -5 must be a number not below 0"},
        {bad([](EvaluationInput& i) { i.sDS = 0.0; }), "S_DS: 0" + positive},
        {bad([](EvaluationInput& i) { i.sD1 = -0.3; }), "S_D1: -0.3" + positive},
        {bad([](EvaluationInput& i) { i.kappa = -0.1; }), "KAPA: -0.1 must lie between 0 and 1"},
        {bad([](EvaluationInput& i) { i.kappa = 1.5; }), "KAPA: 1.5 must lie between 0 and 1"},
        {bad([](EvaluationInput& i) { i.sDS = std::nan(""); }), "S_DS: nan" + positive},
    };
    for (const auto& [input, message] : cases) EXPECT_EQ(CheckInput(input, curve), "Incorrect Input!\n" + message);
    // The curve as CheckCurve checks it.
    EXPECT_EQ(CheckInput(SingleStorey(), CurveOf({0, 0, std::nanf(""), 1000, 2, 2000})),
              "Row 2 of the capacity curve (D = nan cm, V = 1000 kgf) is not a pair of finite numbers: load a curve "
              "of finite numbers only!");
}

// A curve file whose header names the model's roof-displacement and base-shear plot functions is
// in the model's units; any other is in cm and kgf.
TEST_F(PGACurveFile, PlotFunctionHeadersAreInTheModelsUnits)
{
    struct Restore {
        ~Restore()
        {
            RecorderDB::Instance()->Clear();
            UnitControlCenter::Instance()->Reset();
        }
    } restore;
    const auto function = [](const char* name, const char* kind, std::vector<std::string> items) {
        auto recorder = std::make_unique<Recorder>(name, kind);
        recorder->items = std::move(items);
        RecorderDB::Instance()->Add(std::move(recorder));
    };
    function("RoofX", "NODE_RESPONSE", {"N9", "0", "0"});
    function("RoofZ", "NODE_RESPONSE", {"N9", "2", "0"});
    function("RoofRZ", "NODE_RESPONSE", {"N9", "5", "0"});
    function("RoofVX", "NODE_RESPONSE", {"N9", "0", "1"});
    function("Shear", "FORCE_GROUP_RESPONSE", {"G1", "0"});
    const struct {
        const char* units;  // force-length pair of the model
        const char* header;
        double length, force;
    } cases[] = {
        {"kgf-cm", "RoofX     Shear", 1, 1},
        {"Ton-m", "RoofX     Shear", 100, 1000},
        {"lb-in", "RoofZ     Shear", 2.54, 0.45359},  // the program's table: 1 lb = 0.45359 kgf
        {"kgf-m", "RoofX Shear", 100, 1},             // the model's units at creation
        {"Ton-m", "RoofRZ     Shear", 1, 1},          // a rotation is no roof displacement
        {"Ton-m", "RoofVX     Shear", 1, 1},          // nor a velocity
        {"Ton-m", "Shear     RoofX", 1, 1},
        {"Ton-m", " Displacement      Base Shear ", 1, 1},
        {"Ton-m", "TIME/STEP     Shear", 1, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(UnitPair::MakeCurrent(c.units)) << c.units;
        const CurveUnits units = UnitsOfHeader(c.header);
        EXPECT_NEAR(units.length, c.length, 1e-6 * c.length) << c.units << " " << c.header;
        EXPECT_NEAR(units.force, c.force, 1e-6 * c.force) << c.units << " " << c.header;
        UnitControlCenter::Instance()->Reset();
    }

    // Written by the plot window in tf and m, read in kgf and cm.
    ASSERT_TRUE(UnitPair::MakeCurrent("Ton-m"));
    const std::string path = Path("push.txt");
    ASSERT_TRUE(PlotExport::WritePlotText(path, "RoofX", "Shear", {0, 0, -0.02f, 12.5f, -0.05f, 30}));
    CapacityCurve curve;
    ASSERT_EQ(ReadCurve(path, curve), "");
    const Floats expected{0, 0, -2, 12500, -5, 30000};
    ASSERT_EQ(curve.points.size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j) EXPECT_FLOAT_EQ(curve.points[j], expected[j]) << j;
}

}  // namespace
