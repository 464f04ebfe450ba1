/*
 * Checks how DisplaySettings writes and reads its three text files, for colors, sizes and on/off
 * items. Tests put a file in a folder of their own, either through a write method or as raw text,
 * and read it back, mostly into a fresh object so that leftover values cannot hide a failed read.
 * The entries go by position and not by keyword, and much of the checking concerns what members
 * hold when a file is damaged, short or absent. Sizes that follow from others are a separate step
 * after reading.
 */
#include "model/DisplaySettings.h"

#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A private folder for the settings files of one test.
class DisplaySettingsTest : public ::testing::Test {
protected:
    // Process id and test name together keep runs at the same time apart. The folder is removed
    // before it is created, since an interrupted run with the same id could have left files that a
    // test would then read.
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("korval_display_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Google Test calls this even after a failed ASSERT in the test body, so the folder goes in
    // that case too.
    void TearDown() override { fs::remove_all(folder_); }

    std::string Path(const char* name) const { return (folder_ / name).string(); }

    // Binary mode keeps the line ends as given. The stream closes on return, so the text is in the
    // file before a test reads it.
    void WriteText(const char* name, const std::string& text) const
    {
        std::ofstream out(Path(name), std::ios::binary);
        out << text;
    }

    // Binary mode matters here: a text mode that translates line ends could hide the '\r' that the
    // color file test looks for.
    std::string ReadText(const char* name) const
    {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The newline that ends the last line adds no empty string, so the number of lines equals the
    // number of entries.
    std::vector<std::string> ReadLines(const char* name) const
    {
        std::istringstream in(ReadText(name));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    fs::path folder_;
};

}  // namespace

TEST_F(DisplaySettingsTest, TheDefaultColorFileHasItsThirtySevenEntriesWithDblNodeTagTwice)
{
    const DisplaySettings settings;
    ASSERT_TRUE(settings.WriteColorFile(Path(DisplaySettings::ColorFileName)));
    const std::vector<std::string> lines = ReadLines(DisplaySettings::ColorFileName);
    // Stops the test on a wrong count, since the checks below index into the lines. The expected
    // list is a sample with line numbers from 1, hence the line - 1. Some entries carry a fourth
    // number after the three color values.
    ASSERT_EQ(lines.size(), 37U);
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "Background  0  0  0"},
        {2, "RefWord  1  1  1"},
        {3, "Grid  0.4  0.4  0.4  0.5"},
        {7, "DblNode  0  0.8  1"},
        {13, "BoundaryCondition  0.5  0.5  0.8  0.8"},
        {14, "Constraint  0.8  0.6  0.4  0.3"},
        {15, "REZ  0.3  0.66  0.72"},
        {17, "Mass  1  1  1  0.4"},
        {19, "DblNode_Tag  0.7  0.4  0.5"},
        {23, "DblNode_Tag  0.7  0.4  0.5"},
        {26, "pLoad  1  0.65  0"},
        {27, "tLoad  0.88  0.45  0.6"},
        {30, "FEF_Load  0.84  0.64  0.74"},
        {31, "FEF_Moment  0.24  0.64  0.94"},
        {37, "AREA  1  1  0  0.4"},
    };
    for (const auto& [line, text] : expected) EXPECT_EQ(lines[line - 1], text) << "line " << line;
    const std::string whole = ReadText(DisplaySettings::ColorFileName);
    EXPECT_EQ(whole.find('\r'), std::string::npos);
    EXPECT_EQ(whole.back(), '\n');
}

TEST_F(DisplaySettingsTest, ColorsComeBackToSixSignificantDigitsAndEntry23RewritesEntry19)
{
    DisplaySettings written;
    // The digits are significant ones, not decimals: 0.123456789 becomes 0.123457, while
    // 0.000123456789 keeps six digits after its zeros as 0.000123457.
    written.BackgroundColor = {0.123456789F, 0.987654321F, 0.000123456789F};
    written.GridColor = {0.11111111F, 0.2F, 0.3F, 0.77777777F};
    written.AREAColor = {0.5F, 0.25F, 0.125F, 0.0625F};
    written.DblNodeTagColor = {0.1F, 0.2F, 0.3F};
    written.NMomentValueColor = {0.3F, 0.3F, 0.3F};  // has no entry
    ASSERT_TRUE(written.WriteColorFile(Path(DisplaySettings::ColorFileName)));
    EXPECT_EQ(ReadLines(DisplaySettings::ColorFileName)[0], "Background  0.123457  0.987654  0.000123457");

    DisplaySettings read;
    ASSERT_TRUE(read.ReadColorFile(Path(DisplaySettings::ColorFileName)));
    EXPECT_FLOAT_EQ(read.BackgroundColor[0], 0.123457F);
    EXPECT_FLOAT_EQ(read.BackgroundColor[1], 0.987654F);
    EXPECT_FLOAT_EQ(read.BackgroundColor[2], 0.000123457F);
    EXPECT_FLOAT_EQ(read.GridColor[0], 0.111111F);
    EXPECT_FLOAT_EQ(read.GridColor[3], 0.777778F);
    // Exact comparison holds here because these values need no more than six digits, so the text
    // gives back the same floats. The longer ones above are compared with their rounded values
    // instead.
    EXPECT_EQ(read.AREAColor, written.AREAColor);
    EXPECT_EQ(read.DblNodeTagColor, written.DblNodeTagColor);
    // This color is not in the file, so the reader keeps its own default (0, 1, 0) and not the 0.3
    // values set in the written object.
    EXPECT_EQ(read.NMomentValueColor, (DisplaySettings::Color3{0, 1, 0}));

    // Entry 23 is read into entry 19's member again: the later values win.
    std::vector<std::string> lines = ReadLines(DisplaySettings::ColorFileName);
    // Index 22 is entry 23. Entry 19 still says 0.1 0.2 0.3, so the result shows which of the two
    // is applied last.
    lines[22] = "DblNode_Tag  0.9  0.8  0.7";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    WriteText(DisplaySettings::ColorFileName, text);
    ASSERT_TRUE(read.ReadColorFile(Path(DisplaySettings::ColorFileName)));
    EXPECT_EQ(read.DblNodeTagColor, (DisplaySettings::Color3{0.9F, 0.8F, 0.7F}));
}

TEST_F(DisplaySettingsTest, ColorKeywordsAreReadByPositionWhateverTheirSpellingOrSpacing)
{
    DisplaySettings written;
    // The 0.25 makes the search text below unique: the DblNode entry also contains "Node" and two
    // blanks, but a 0 without decimals follows there.
    written.NodeColor = {0.25F, 0.5F, 0.75F};
    written.AREAColor = {0.1F, 0.2F, 0.3F, 0.4F};
    ASSERT_TRUE(written.WriteColorFile(Path(DisplaySettings::ColorFileName)));
    std::string text = ReadText(DisplaySettings::ColorFileName);
    // Misspelt keywords; a keyword glued to the number before it; tabs and several blanks.
    text.replace(text.find("Node  0.25"), 4, "Nod");
    text.replace(text.find("Background"), 10, "Backgrund");
    // Dropping the newline joins AREA to the last number of the entry before it, so the reader has
    // to end that number at the letter. The blanks become tabs last, because the search for the
    // Node entry needs them.
    const std::size_t area = text.find("\nAREA");
    text.replace(area, 1, "");
    for (char& c : text)
        if (c == ' ') c = '\t';
    WriteText(DisplaySettings::ColorFileName, text);

    DisplaySettings read;
    // Both colors are cleared first, so they can match only if the file's values really arrive.
    read.NodeColor = {0, 0, 0};
    read.AREAColor = {0, 0, 0, 0};
    ASSERT_TRUE(read.ReadColorFile(Path(DisplaySettings::ColorFileName)));
    EXPECT_EQ(read.NodeColor, written.NodeColor);
    EXPECT_EQ(read.AREAColor, written.AREAColor);
}

TEST_F(DisplaySettingsTest, AValueThatIsNoNumberStopsTheReadingAndLaterValuesStay)
{
    WriteText(DisplaySettings::ColorFileName, "Background 0.1 0.2 0.3\nRefWord 0.4 x 0.6\nGrid 0.9 0.9 0.9 0.9\n");
    DisplaySettings read;
    ASSERT_TRUE(read.ReadColorFile(Path(DisplaySettings::ColorFileName)));
    EXPECT_EQ(read.BackgroundColor, (DisplaySettings::Color3{0.1F, 0.2F, 0.3F}));
    // The 0.4 before the bad word is kept, and the other two components stay at their default 1.
    // Grid comes after the stop, so its 0.9 values are not taken. The read still returns true:
    // only a part of the file was used, but it was opened.
    EXPECT_EQ(read.RefWordColor, (DisplaySettings::Color3{0.4F, 1, 1}));
    EXPECT_EQ(read.GridColor, (DisplaySettings::Color4{0.4F, 0.4F, 0.4F, 0.5F}));

    // The same rule for sizes: the first two lines are taken, "none" stops the reading, and the 7
    // for the beam is not reached, so brace and beam keep 1.
    WriteText(DisplaySettings::SizeFileName,
              "GroupLineSize 4\nColumnLineSize 2.5\nBraceLineSize none\nBeamLineSize 7\n");
    ASSERT_TRUE(read.ReadSizeFile(Path(DisplaySettings::SizeFileName)));
    EXPECT_EQ(read.GroupLineSize, 4);
    EXPECT_EQ(read.ColumnLineSize, 2.5F);
    EXPECT_EQ(read.BraceLineSize, 1);
    EXPECT_EQ(read.BeamLineSize, 1);
}

TEST_F(DisplaySettingsTest, AMissingFileLeavesEveryMemberAsItWas)
{
    DisplaySettings settings;
    // These values differ from the defaults (1, 1, 0), 1.5 and 1, so a reader that reset members
    // before finding the file absent would be noticed.
    settings.BeamColor = {0.2F, 0.2F, 0.2F};
    settings.NodePointSize = 9;
    settings.DisplayGrid = 0;
    EXPECT_FALSE(settings.ReadColorFile(Path("none.txt")));
    EXPECT_FALSE(settings.ReadSizeFile(Path("none.txt")));
    EXPECT_FALSE(settings.ReadItemFile(Path("none.txt")));
    EXPECT_EQ(settings.BeamColor, (DisplaySettings::Color3{0.2F, 0.2F, 0.2F}));
    EXPECT_EQ(settings.NodePointSize, 9);
    EXPECT_EQ(settings.DisplayGrid, 0);
}

TEST_F(DisplaySettingsTest, TheSizeFileHasSixteenLinesAndComesBack)
{
    DisplaySettings written;
    ASSERT_TRUE(written.WriteSizeFile(Path(DisplaySettings::SizeFileName)));
    EXPECT_EQ(ReadText(DisplaySettings::SizeFileName),
              "GroupLineSize  1\nColumnLineSize  1\nBraceLineSize  1\nBeamLineSize  1\nREZ_Line_size  3\n"
              "GridLineSize  2\nSnapPointSize  5\nNodePointSize  1.5\nNode_Info_Tag_Size  12\n"
              "Element_Info_Tag_Size  12\neLoad_Value_Size  14\nnLoad_Value_Size  14\nnMoment_Value_Size  14\n"
              "OffsetRatio  0.05\nSecondaryNodePointSize  7.5\nJointElementSize  5\n");

    // The changed entries are spread over the file (2, 5, 9, 14 and 16), so a reader that slips by
    // one position gives wrong values. The fractions are exact in binary and can be compared with
    // EXPECT_EQ.
    written.ColumnLineSize = 2.25F;
    written.REZLineSize = 4;
    written.NodeInfoTagSize = 18;
    written.OffsetRatio = 0.125F;
    written.JointElementSize = 6.5F;
    ASSERT_TRUE(written.WriteSizeFile(Path(DisplaySettings::SizeFileName)));
    DisplaySettings read;
    ASSERT_TRUE(read.ReadSizeFile(Path(DisplaySettings::SizeFileName)));
    EXPECT_EQ(read.ColumnLineSize, 2.25F);
    EXPECT_EQ(read.REZLineSize, 4);
    EXPECT_EQ(read.NodeInfoTagSize, 18);
    EXPECT_EQ(read.OffsetRatio, 0.125F);
    EXPECT_EQ(read.JointElementSize, 6.5F);
}

// Reading alone takes the group size from the file; UpdateDerivedSizes then replaces it by the
// largest of column, brace and beam and sets the selected width to twice that. With 1, 2 and 3 the
// 9 from the file becomes 3, and the selected width 6. So the update has to follow a read. The
// file ends after four entries, which the reader accepts.
TEST_F(DisplaySettingsTest, TheGroupLineIsTheWidestMemberLineWhateverTheFileSaid)
{
    DisplaySettings settings;
    settings.UpdateDerivedSizes();
    EXPECT_EQ(settings.GroupLineSize, 1);
    EXPECT_EQ(settings.SelectedLineWidth, 2);

    WriteText(DisplaySettings::SizeFileName, "GroupLineSize 9\nColumnLineSize 1\nBraceLineSize 2\nBeamLineSize 3\n");
    ASSERT_TRUE(settings.ReadSizeFile(Path(DisplaySettings::SizeFileName)));
    EXPECT_EQ(settings.GroupLineSize, 9);
    settings.UpdateDerivedSizes();
    EXPECT_EQ(settings.GroupLineSize, 3);
    EXPECT_EQ(settings.SelectedLineWidth, 6);
}

TEST_F(DisplaySettingsTest, TheItemFileHasTwentyFiveSwitchesAndComesBack)
{
    DisplaySettings written;
    ASSERT_TRUE(written.WriteItemFile(Path(DisplaySettings::ItemFileName)));
    const std::vector<std::string> lines = ReadLines(DisplaySettings::ItemFileName);
    ASSERT_EQ(lines.size(), 25U);
    EXPECT_EQ(lines[0], "DisplayNode  ON");
    EXPECT_EQ(lines[2], "DisplayNodeTag  OFF");
    EXPECT_EQ(lines[10], "DisplayGrid  ON");
    EXPECT_EQ(lines[22], "DisplayShrinkage  OFF");
    EXPECT_EQ(lines[23], "Display_Area  ON");
    EXPECT_EQ(lines[24], "Display_Local_Axis  OFF");

    // The first switch goes off and the third and last go on, which covers both directions and
    // both ends of the file. DisplayGrid is left alone and must still be on.
    written.DisplayNode = 0;
    written.DisplayNodeTag = 1;
    written.Display_Local_Axis = 1;
    ASSERT_TRUE(written.WriteItemFile(Path(DisplaySettings::ItemFileName)));
    DisplaySettings read;
    ASSERT_TRUE(read.ReadItemFile(Path(DisplaySettings::ItemFileName)));
    EXPECT_EQ(read.DisplayNode, 0);
    EXPECT_EQ(read.DisplayNodeTag, 1);
    EXPECT_EQ(read.Display_Local_Axis, 1);
    EXPECT_EQ(read.DisplayGrid, 1);
}

TEST_F(DisplaySettingsTest, OnlyTheExactWordOnSwitchesOnAndAShortFileRepeatsItsLastWord)
{
    // The columns first and second are the expected first two switches; last is the value expected
    // for the entries beyond the text, sampled at DisplayGrid (11) and Display_Local_Axis (25).
    struct Case {
        const char* text;
        std::uint8_t first, second, last;
    };
    // In the first case "on" is not the exact word, so DisplayNode is 0; "ON" then sets
    // DisplayElement and carries over to the entries after it. An empty file is still a successful
    // read, and it turns off even DisplayNode, which is on by default.
    const Case cases[] = {
        {"DisplayNode on\nDisplayElement ON\n", 0, 1, 1},  // the last word read was ON
        {"DisplayNode ON\nDisplayElement Off\n", 1, 0, 0},
        {"DisplayNode ON\nDisplayElement\n", 1, 1, 1},  // no value word: the buffer keeps ON
        {"", 0, 0, 0},                                  // empty file: all OFF
        {"   \n\n", 0, 0, 0},
    };
    for (const Case& c : cases) {
        WriteText(DisplaySettings::ItemFileName, c.text);
        DisplaySettings read;
        ASSERT_TRUE(read.ReadItemFile(Path(DisplaySettings::ItemFileName)));
        EXPECT_EQ(read.DisplayNode, c.first) << c.text;
        EXPECT_EQ(read.DisplayElement, c.second) << c.text;
        EXPECT_EQ(read.Display_Local_Axis, c.last) << c.text;
        EXPECT_EQ(read.DisplayGrid, c.last) << c.text;
    }
}

TEST_F(DisplaySettingsTest, NumbersAreWrittenAndReadWithAPointUnderACommaDecimalLocale)
{
    // Created before any conversion, so that both writing and reading run under it. Formatting
    // that followed this locale would write 0,5 for 0.5.
    const CommaDecimalLocale comma;
    DisplaySettings written;
    written.ColumnColor = {0.5F, 0.25F, 0.75F};
    written.NodePointSize = 2.5F;
    ASSERT_TRUE(written.WriteColorFile(Path(DisplaySettings::ColorFileName)));
    ASSERT_TRUE(written.WriteSizeFile(Path(DisplaySettings::SizeFileName)));
    // Index 8 is the ninth color entry, and index 7 in the next check is the eighth size entry.
    EXPECT_EQ(ReadLines(DisplaySettings::ColorFileName)[8], "Column  0.5  0.25  0.75");
    EXPECT_EQ(ReadLines(DisplaySettings::SizeFileName)[7], "NodePointSize  2.5");

    DisplaySettings read;
    ASSERT_TRUE(read.ReadColorFile(Path(DisplaySettings::ColorFileName)));
    ASSERT_TRUE(read.ReadSizeFile(Path(DisplaySettings::SizeFileName)));
    EXPECT_EQ(read.ColumnColor, written.ColumnColor);
    EXPECT_EQ(read.NodePointSize, 2.5F);
}

TEST_F(DisplaySettingsTest, DefaultsRestoreEachFilesMembersOnly)
{
    DisplaySettings settings;
    settings.BeamColor = {0, 0, 0};
    settings.BeamLineSize = 4;
    settings.DisplayNode = 0;
    // One member of each file is changed beforehand. The color call must leave the line size at 4
    // and the switch at 0; those return to 1 only with their own calls below.
    settings.SetColorDefaults();
    EXPECT_EQ(settings.BeamColor, (DisplaySettings::Color3{1, 1, 0}));
    EXPECT_EQ(settings.BeamLineSize, 4);
    EXPECT_EQ(settings.DisplayNode, 0);
    settings.SetSizeDefaults();
    settings.SetSwitchDefaults();
    EXPECT_EQ(settings.BeamLineSize, 1);
    EXPECT_EQ(settings.DisplayNode, 1);
}
