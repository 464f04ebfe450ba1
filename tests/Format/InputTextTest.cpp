/*
 * Checks the rules by which a line of input text becomes tokens, names and numbers, and by which a
 * name is written back as a token. Line splitting is compared with the engine's own reader and
 * real conversion with strtod, while the other rules are held to tables of expected results. The
 * name tests belong together: the token written for a name must survive the same splitter that the
 * first test compares with the engine. The tests share no state, so they can run in any order.
 */
#include "Format/InputText.h"
#include "Format/InputGrammar.h"
#include "Inputer/FullFreeFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The engine's reader and every other reader split a line alike.
TEST(InputText, TheEngineSplitsLinesByTheSharedRule)
{
    const std::vector<std::string> lines = {
        "Node  N1, 0.0,0.0 ,3.5",
        "Material <Steel A> Elastic",
        "a\tb,,c",
        "",
        "<>",
        "x <> y",
        "ab<cd>ef",
        "<a b,c> d",
        "<a\tb>",
        "k <unclosed",
        "<A>B",
        "<<A> b",
    };
    // Agreement alone would also hold if both splitters went wrong in the same way, so the two
    // checks after the loop fix actual results.
    for (const std::string& line : lines) EXPECT_EQ(FullFreeFormat::Split(line), Format::SplitTokens(line)) << line;
    // The closing bracket ends a token even with no blank after it.
    EXPECT_EQ(Format::SplitTokens("<A>B"), (std::vector<std::string>{"A", "B"}));
    // Only the first "<" opens the bracket; a second one belongs to the name.
    EXPECT_EQ(Format::SplitTokens("x <<A> y"), (std::vector<std::string>{"x", "<A", "y"}));
}

// Header and stop words are matched by their first letters in any case, so "KorvalX" and "Stopped"
// count while "KORVA" and "STO" are too short. A command line must start with an ASCII letter or
// digit in its very first column: "9a" passes, " KORVAL" does not.
TEST(InputText, HeaderStopAndCommandLines)
{
    const struct {
        const char* text;
        bool header, stop, command;
    } cases[] = {
        {"KORVAL", true, false, true},   {"korval model", true, false, true}, {"KorvalX", true, false, true},
        {"KORVA", false, false, true},   {" KORVAL", false, false, false},    {"MODEL", false, false, true},
        {"STOP", false, true, true},     {"stop", false, true, true},         {"Stopped", false, true, true},
        {"STO", false, false, true},     {"#STOP", false, false, false},      {"9a", false, false, true},
        {"<name>", false, false, false}, {"", false, false, false},           {"\xc3\x9c", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Format::IsHeaderLine(c.text), c.header);
        EXPECT_EQ(Format::IsStopToken(c.text), c.stop);
        EXPECT_EQ(Format::IsCommandToken(c.text), c.command);
    }
}

// Names compare without regard to ASCII case only; an index keyed by name finds every spelling.
TEST(InputText, NamesCompareWithoutAsciiCase)
{
    EXPECT_TRUE(Format::SameName("steel", "STEEL"));
    EXPECT_TRUE(Format::SameName("s1", "S1"));
    EXPECT_FALSE(Format::SameName("S1", "S10"));
    EXPECT_FALSE(Format::SameName("\xc3\xa4", "\xc3\x84"));  // a and A with umlauts: not ASCII letters
    EXPECT_EQ(Format::NameKey("Steel-a1"), "STEEL-A1");
    EXPECT_EQ(Format::NameKey("gui_Element9"), "GUI_ELEMENT9");
    EXPECT_EQ(Format::NameKey("\xC3\xA9t\xC3\xA9"), "\xC3\xA9T\xC3\xA9");  // only the ASCII letter
    // Hash and equality have to ignore case together: if "Steel" and "STEEL" hashed differently,
    // the lookup could miss the entry although the names compare equal.
    std::unordered_map<std::string, int, Format::NameHash, Format::NameEqual> hashed{{"Steel", 1}};
    EXPECT_EQ(hashed.count("STEEL"), 1U);
    EXPECT_EQ(hashed.count("STEEL2"), 0U);
    std::map<std::string, int, Format::NameLess> ordered{{"b", 2}, {"A", 1}};
    EXPECT_EQ(ordered.count("a"), 1U);
    EXPECT_EQ(ordered.count("B"), 1U);
    EXPECT_EQ(ordered.begin()->second, 1);
}

// A name is written so that the tokenizer gives it back whole.
TEST(InputText, ANameIsWrittenSoThatItReadsBackWhole)
{
    // Brackets are added for a blank or a leading "<". "A>B" needs none, but "A> B" does, and its
    // own ">" would then close the bracket early, so it cannot fit a line. For names that do not
    // fit, the token column only records what is returned.
    const struct {
        const char* name;
        const char* token;
        bool fits;
    } cases[] = {
        {"A", "A", true},
        {"A B", "<A B>", true},
        {"<A", "<<A>", true},
        {"A>B", "A>B", true},
        {"A> B", "<A> B>", false},
        {"", "", false},
        {"A,B", "A,B", false},
        {"A\tB", "A\tB", false},
        // A control byte the line keeps but no name should hold (a bell, a form feed pasted in).
        {"A\aB", "A\aB", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Format::NameToken(c.name), c.token);
        EXPECT_EQ(Format::NameFitsLine(c.name), c.fits);
        if (c.fits) {
            // The neighbours x and y show that the name neither splits nor swallows the token
            // beside it; index 1 is the name.
            EXPECT_EQ(Format::SplitTokens("x " + Format::NameToken(c.name) + " y")[1], c.name);
        }
    }
}

// The real conversion gives strtod's value in the C locale, bit for bit, whatever locale the
// process runs in; integers take "1e1" as 10.
TEST(InputText, RealsReadAsTheCLocaleReadsThem)
{
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(78);
    // Includes overflow (1e309), the smallest subnormal (4.9e-324), underflow to zero (2e-330) and
    // exponents without digits, where reading stops after the 1.
    std::vector<std::string> texts = {"0.01",
                                      "-1.5e-3",
                                      "1e308",
                                      "1e309",
                                      "4.9e-324",
                                      "2e-330",
                                      "+.5",
                                      "1.",
                                      "12abc",
                                      "  7",
                                      "1e",
                                      "1e+",
                                      "0.1000000000000000055511151231257827"};
    const char alphabet[] = "0123456789.eE+-";
    for (int k = 0; k < 5000; ++k) {
        std::string text;
        const int length = 1 + static_cast<int>(random() % 14);
        // The subtraction leaves out the terminating null, giving indexes 0 to 14. Many of the
        // texts are malformed on purpose.
        for (int j = 0; j < length; ++j) text += alphabet[random() % (sizeof alphabet - 1)];
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        char* cEnd = nullptr;
        // strtod follows the current C locale, so it is a valid reference only while the decimal
        // separator is a point.
        const double expected = std::strtod(text.c_str(), &cEnd);
        const char* end = nullptr;
        const double value = Format::ParseReal(text.c_str(), &end);
        // Comparing bytes also tells -0.0 from 0.0, which == would treat as equal.
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text;
        // Both pointers point into the same text, so equal pointers mean that both conversions
        // stopped at the same character.
        EXPECT_EQ(end, cEnd) << text;
    }
    EXPECT_EQ(Format::ReadInteger("1e1").value, 10);
    EXPECT_EQ(Format::ReadInteger("1e1").fault, Format::NumberFault::None);
}

}  // namespace
