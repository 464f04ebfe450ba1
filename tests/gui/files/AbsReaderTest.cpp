#include "files/ReadKORVAL.h"
#include "model/GridDB.h"
#include "model/ViewPlaneType.h"

#include "files/support/ReaderTestSupport.h"
#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tokens = std::vector<std::string>;

// A reader whose gathered grid coordinates the tests can fill.
class CoordinateReader : public ReadKORVAL {
public:
    using AbsReader::xSet;
    using AbsReader::ySet;
    using AbsReader::zSet;
};

struct SplitCase {
    const char* line;
    Tokens tokens;
};

TEST(AbsReaderTokens, SplitsAtBlanksTabsAndCommasAndKeepsBracketedBlanks)
{
    const std::vector<SplitCase> cases = {
        {"Node  N1  0  3.5  -2", {"Node", "N1", "0", "3.5", "-2"}},
        {"Node, N1, 0, 3.5, -2", {"Node", "N1", "0", "3.5", "-2"}},
        {"Node\tN1\t0\t3.5\t-2", {"Node", "N1", "0", "3.5", "-2"}},
        {"Node N1,0\t3.5 ,-2  ", {"Node", "N1", "0", "3.5", "-2"}},
        {"  , Node  N1", {"Node", "N1"}},
        {"", {}},
        {"   \t , ", {}},
        // A bracketed name holds its blank; the number after it is a token of its own.
        {"GUI_LoadCase <Dead load> 1.5", {"GUI_LoadCase", "Dead load", "1.5"}},
        // Text straight after the closing bracket starts the next token.
        {"A <b c>d", {"A", "b c", "d"}},
        // A "<" inside a plain token is an ordinary character.
        {"A b<c d", {"A", "b<c", "d"}},
        // A bracketed token ends at a tab or a comma too.
        {"A <b c,d", {"A", "b c", "d"}},
        // A bracketed token still open at the end of the line gives no token.
        {"A b <c d", {"A", "b"}},
        {"A <>", {"A", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(AbsReader::SplitTokens(c.line), c.tokens) << "line: " << c.line;
}

class AbsReaderLines : public ReaderFileTest {};

TEST_F(AbsReaderLines, ReadLineDropsTheCarriageReturnBeforeTheLineFeedAndReadsLinesWhole)
{
    const std::string longLine = "Output  NodeAbs" + [] {
        std::string names;
        for (int i = 1; i <= 700; ++i) names += "  N" + std::to_string(i);
        return names;
    }();
    ASSERT_GT(longLine.size(), 2500u);
    const std::string path = WriteFile("lines.ipt", "a b\r\n" + longLine + "\r\nc\rd\n\r\nlast\r");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string line;
    ASSERT_TRUE(AbsReader::ReadLine(file, 0, line));
    EXPECT_EQ(line, "a b");
    ASSERT_TRUE(AbsReader::ReadLine(file, 0, line));
    EXPECT_EQ(line, longLine);
    ASSERT_TRUE(AbsReader::ReadLine(file, 0, line));
    EXPECT_EQ(line, "c\rd");  // only a carriage return right before the line feed goes
    ASSERT_TRUE(AbsReader::ReadLine(file, 0, line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(AbsReader::ReadLine(file, 0, line));
    EXPECT_EQ(line, "last");  // the last line needs no line feed
    EXPECT_FALSE(AbsReader::ReadLine(file, 0, line));
    EXPECT_EQ(line, "");
    std::fclose(file);

    file = std::fopen(path.c_str(), "rb");
    Tokens tokens;
    ASSERT_TRUE(AbsReader::Tokenize(file, tokens));
    ASSERT_TRUE(AbsReader::Tokenize(file, tokens));
    ASSERT_EQ(tokens.size(), 702u);
    EXPECT_EQ(tokens[1], "NodeAbs");
    EXPECT_EQ(tokens[701], "N700");
    std::fclose(file);
}

TEST_F(AbsReaderLines, ReadLineWithALimitKeepsOneCharacterLessAndDropsTheRestOfTheLine)
{
    const std::string path = WriteFile("limit.ipt", "0123456789\r\nnext\n");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::string line;
    ASSERT_TRUE(AbsReader::ReadLine(file, 5, line));
    EXPECT_EQ(line, "0123");
    ASSERT_TRUE(AbsReader::ReadLine(file, 5, line));
    EXPECT_EQ(line, "next");
    std::fclose(file);
}

// A name's number: a sign and digits alone, read as the engine reads an integer; any other text
// (a fraction, an exponent, hexadecimal) and a number beyond the int range give none.
TEST(AbsReaderConversions, ANamesNumberIsItsDigitsAlone)
{
    const std::pair<const char*, int> taken[] = {{"12", 12},
                                                 {"-3", -3},
                                                 {"+4", 4},
                                                 {"007", 7},
                                                 {" 5 ", 5},
                                                 {"2147483647", 2147483647},
                                                 {"-2147483647", -2147483647}};
    for (const auto& [text, value] : taken) {
        int number = 0;
        EXPECT_TRUE(AbsReader::NameNumber(text, number)) << "text: " << text;
        EXPECT_EQ(number, value) << "text: " << text;
    }
    for (const char* bad : {"1.5", "2.", "", "-", "+", "12a", "a12", "1e3", "0x10", "2147483648", "-2147483648",
                            "99999999999999999999"}) {
        int number = 42;
        EXPECT_FALSE(AbsReader::NameNumber(bad, number)) << "text: " << bad;
        EXPECT_EQ(number, 42) << "text: " << bad;
    }
}

TEST(AbsReaderConversions, LenientConversionsTakeTheLeadingNumberInAnyLocale)
{
    CommaDecimalLocale comma;
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // the C functions too, where the machine has it

    EXPECT_EQ(AbsReader::ToInt("12"), 12);
    EXPECT_EQ(AbsReader::ToInt("2.5"), 2);
    EXPECT_EQ(AbsReader::ToInt("-7abc"), -7);
    EXPECT_EQ(AbsReader::ToInt("+3"), 3);
    EXPECT_EQ(AbsReader::ToInt("abc"), 0);
    EXPECT_EQ(AbsReader::ToInt(""), 0);
    EXPECT_EQ(AbsReader::ToInt("99999999999"), 2147483647);
    // As the analysis program reads an integer: a whole number in real notation is its value.
    EXPECT_EQ(AbsReader::ToInt("1e1"), 10);
    EXPECT_EQ(AbsReader::ToInt("100.0"), 100);

    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("2.5"), 2.5);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("-1.25e-05"), -1.25e-05);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("2.04e+06"), 2.04e+06);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("+0.5"), 0.5);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("3,5"), 3.0);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("7kN"), 7.0);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble(".5"), 0.5);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("abc"), 0.0);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble(""), 0.0);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("Undefined!"), 0.0);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("1e-400"), 0.0);
    EXPECT_DOUBLE_EQ(AbsReader::ToDouble("-3.4e38"), -3.4e38);
    // Numbers the single-precision stores cannot hold stop the read instead of reaching a save
    // as "inf".
    for (const char* bad : {"inf", "-inf", "Infinity", "nan", "1e39", "-3.5e38", "1e400"})
        EXPECT_THROW(AbsReader::ToDouble(bad), ReaderError) << bad;
    try {
        AbsReader::ToDouble("1e39");
        FAIL();
    } catch (const ReaderError& error) {
        EXPECT_STREQ(error.what(), "\"1e39\" is beyond the range of the model's numbers");
    }

    std::setlocale(LC_ALL, "C");
}

class AbsReaderGrid : public ReaderFileTest {};

TEST_F(AbsReaderGrid, CoordinateTestHasAToleranceOfOneHundredth)
{
    CoordinateReader reader;
    reader.xSet = {0.0, 5.0};
    EXPECT_TRUE(reader.HasXCoordinate(5.005));
    EXPECT_TRUE(reader.HasXCoordinate(4.995));
    EXPECT_FALSE(reader.HasXCoordinate(5.011));
    EXPECT_FALSE(reader.HasYCoordinate(0.0));  // the Y set is empty
    reader.zSet = {-3.0};
    EXPECT_TRUE(reader.HasZCoordinate(-3.0));
}

TEST_F(AbsReaderGrid, GridIsReplacedByTheThreeSetsAscending)
{
    GridDB::Instance()->GeneratePlanGrid(3, 5.0f, 3, 5.0f);
    CoordinateReader reader;
    reader.xSet = {6.0, 0.0, 3.0};
    reader.ySet = {0.0, 3.5};
    reader.zSet = {-2.0, 4.0};
    reader.FillGridFromCoordinates();
    const auto& lines = GridDB::Instance()->gridLines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.at(ViewPlaneYZ), (std::vector<float>{0.0f, 3.0f, 6.0f}));
    EXPECT_EQ(lines.at(ViewPlaneZX), (std::vector<float>{0.0f, 3.5f}));
    EXPECT_EQ(lines.at(ViewPlaneXY), (std::vector<float>{-2.0f, 4.0f}));
}

}  // namespace
