#include "widgets/GLFont.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST(BitmapFontAlignShift, CentredHalfWidthTowardZeroRightAlignedWholeWidthLeftNone)
{
    struct Case {
        int width;
        int align;
        int shift;
    };
    const Case cases[] = {
        {7, 0, -3},  {8, 0, -4},  {0, 0, 0},  {1, 0, 0},  // centred
        {7, -1, -7}, {8, -5, -8}, {0, -1, 0},             // ends at the anchor
        {7, 1, 0},   {8, 3, 0},                           // starts at it
    };
    for (const Case& c : cases) EXPECT_EQ(BitmapFontAlignShift(c.width, c.align), c.shift) << c.width << " " << c.align;
}

TEST(BitmapFontFace, SymbolFaceInAnyCaseOnly)
{
    EXPECT_TRUE(BitmapFontIsSymbolFace("symbol"));
    EXPECT_TRUE(BitmapFontIsSymbolFace("SYMBOL"));
    EXPECT_TRUE(BitmapFontIsSymbolFace("SyMbOl"));
    EXPECT_FALSE(BitmapFontIsSymbolFace("Arial"));
    EXPECT_FALSE(BitmapFontIsSymbolFace("symbols"));
    EXPECT_FALSE(BitmapFontIsSymbolFace("symbo"));
    EXPECT_FALSE(BitmapFontIsSymbolFace(""));
    EXPECT_FALSE(BitmapFontIsSymbolFace(nullptr));
    // The symbol set's Greek letters: a alpha, b beta, p pi, q theta, D Delta; digits unchanged.
    EXPECT_EQ(BitmapFontSymbolChar(U'a'), U'\u03B1');
    EXPECT_EQ(BitmapFontSymbolChar(U'b'), U'\u03B2');
    EXPECT_EQ(BitmapFontSymbolChar(U'p'), U'\u03C0');
    EXPECT_EQ(BitmapFontSymbolChar(U'q'), U'\u03B8');
    EXPECT_EQ(BitmapFontSymbolChar(U'D'), U'\u0394');
    EXPECT_EQ(BitmapFontSymbolChar(U'5'), U'5');
}

TEST(BitmapFontDecodeUtf8, WholeCharactersAndOneReplacementPerBadByte)
{
    struct Case {
        std::string text;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"N1", U"N1"},
        {"\xE7\xAF\x80\xE9\xBB\x9E", U"\u7BC0\u9EDE"},  // two Chinese characters
        {"\xC3\xA9", U"\u00E9"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE7\xAF", U"\uFFFD\uFFFD"},  // cut sequence
        {"\xFF"
         "a",
         U"\uFFFDa"},                             // no lead byte
        {"\xC0\xAF", U"\uFFFD\uFFFD"},            // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string decoded;
        std::size_t pos = 0;
        while (pos < c.text.size()) decoded += BitmapFontDecodeUtf8(c.text, pos);
        EXPECT_EQ(decoded, c.decoded) << c.text;
    }
}

TEST(BitmapFontTextWidth, SumOfTheAdvancesOfTheCharacters)
{
    BitmapFont font;  // no GL: only the measures
    font.widths['A'] = 7;
    font.widths['B'] = 8;
    font.widths[0xE9] = 5;
    EXPECT_EQ(BitmapFontTextWidth(&font, "AB"), 15);
    EXPECT_EQ(BitmapFontTextWidth(&font, "\xC3\xA9"
                                         "A"),
              12);  // U+00E9 is one character
    EXPECT_EQ(BitmapFontTextWidth(&font, ""), 0);
    EXPECT_EQ(BitmapFontTextWidth(nullptr, "AB"), 0);
    // A Chinese character is measured by the font (the system's CJK font) and kept.
    font.font.setPixelSize(16);
    const int han = BitmapFontTextWidth(&font, "\xE7\xAF\x80");
    EXPECT_GT(han, 0);
    EXPECT_EQ(BitmapFontTextWidth(&font, "\xE7\xAF\x80\xE7\xAF\x80"), 2 * han);
    EXPECT_EQ(font.others.size(), 1U);
}

TEST(BitmapFontFormat, NumbersInTheCLocaleAndCutAtACharacterBoundary)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const bool comma =
        std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr || std::setlocale(LC_ALL, "fr_FR.UTF-8") != nullptr;
    char buffer[1024];
    BitmapFontFormat(buffer, sizeof buffer, "%g", 2.5);
    EXPECT_STREQ(buffer, "2.5") << (comma ? "comma locale" : "no comma locale installed");
    std::setlocale(LC_ALL, previous.c_str());

    // A cut in the middle of a three-byte character drops the whole character.
    char small[6];
    EXPECT_EQ(BitmapFontFormat(small, sizeof small, "%s", "abc\xE7\xAF\x80"), 3);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(BitmapFontFormat(small, sizeof small, "%s", "ab\xE7\xAF\x80"), 5);
    EXPECT_STREQ(small, "ab\xE7\xAF\x80");

    // A name is text: formatted through "%s" it stays as it is.
    BitmapFontFormat(buffer, sizeof buffer, "%s", "%s%n");
    EXPECT_STREQ(buffer, "%s%n");
}

TEST(BitmapFontCreate, NeedsACurrentContext)
{
    EXPECT_EQ(BitmapFontCreate(nullptr, "Arial", 12, 0, 0), nullptr);
    BitmapFontDelete(nullptr);
    BitmapFontPuts(nullptr, "x");
    BitmapFontPutsAligned(nullptr, -1, "x");
    BitmapFontPrintf(nullptr, 0, "%d", 1);
}
