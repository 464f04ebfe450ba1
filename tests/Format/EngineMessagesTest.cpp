#include "Format/EngineMessages.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// A global locale whose decimal separator is a comma, in C and C++, for the lifetime of the
// object (German when the machine has it, else the classic locale with a comma facet).
class CommaDecimal {
public:
    CommaDecimal() : previous(std::locale::global(Make())) {}
    ~CommaDecimal()
    {
        std::locale::global(previous);
        std::setlocale(LC_ALL, "C");
    }
    CommaDecimal(const CommaDecimal&) = delete;
    CommaDecimal& operator=(const CommaDecimal&) = delete;

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    static std::locale Make()
    {
        try {
            return std::locale("de_DE.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale(std::locale::classic(), new Comma);
        }
    }
    std::locale previous;
};

std::string Printf(const char* format, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool IsPrompt(Msg::Id id) { return id < Msg::kNoEntry && Msg::EntryOf(id).route.onlyAwaited; }

}  // namespace

// Every entry has a name of its own, holes the operations can fill, a route that fits what
// follows it (a part goes nowhere of its own; a prompt only where a key is awaited), and a prompt
// that is a prompt where it waits.
TEST(EngineMessages, EveryEntryIsWellFormed)
{
    std::set<std::string_view> names;
    for (std::size_t k = 0; k < std::size(Msg::kEntries); ++k) {
        const Msg::Entry& entry = Msg::kEntries[k];
        SCOPED_TRACE(entry.name);
        EXPECT_TRUE(names.insert(entry.name).second) << "two entries of one name";
        EXPECT_EQ(entry.name.substr(0, 1), "k");
        EXPECT_GE(Msg::CountHoles(entry.text), 0) << "a \"%\" that starts no hole";
        EXPECT_FALSE(entry.text.empty());
        const bool part = entry.outcome.end == Msg::End::kPart;
        const bool nowhere = entry.route.console == Msg::Stream::kNone && entry.route.echo == Msg::Echo::kNone;
        EXPECT_EQ(part, nowhere) << "a part, and only a part, goes nowhere of its own";
        if (entry.outcome.end == Msg::End::kWaits) {
            EXPECT_TRUE(IsPrompt(entry.outcome.prompt));
        }
        if (entry.outcome.prompt != Msg::kNoEntry) {
            EXPECT_TRUE(IsPrompt(entry.outcome.prompt));
        }
        if (entry.route.onlyAwaited) {
            EXPECT_EQ(entry.outcome.end, Msg::End::kStatus) << "a prompt is a status line";
        }
        // A choice offers at least two texts.
        std::size_t at = 0;
        Msg::HoleSpec hole;
        bool valid = true;
        while (Msg::NextHole(entry.text, at, hole, valid)) {
            if (hole.kind == Msg::Hole::kChoice) {
                EXPECT_NE(hole.choices.find('|'), std::string_view::npos);
            }
        }
    }
    EXPECT_EQ(Msg::EntryOf(Msg::kPressAnyKeyToContinue).text, "Press any key to continue");
}

// The holes are filled as printf fills them ("%g" as an output stream prints a double), whatever
// the locale, and the fixed text stands as it is.
TEST(EngineMessages, HolesAreFilledAsPrintfFillsThem)
{
    const double reals[] = {0.0,
                            -0.0,
                            1.0,
                            2.5e-7,
                            -123456.789,
                            1e300,
                            0.1 + 0.2,
                            4.0 / 3.0,
                            99999.95,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::quiet_NaN()};
    for (const double v : reals) {
        SCOPED_TRACE(v);
        std::ostringstream stream;
        stream << v;
        EXPECT_EQ(Msg::Fill(Msg::kSurfaceSlowRoot, v, v).String(),
                  "count>1000! Xp0 = " + stream.str() + " FP= " + stream.str() + "\n");
        EXPECT_EQ(Msg::Make(Msg::kImbalance, 3, Msg::Text(), v, v).String(),
                  "equation 3 by " + Printf("%.3E", v) + ", where the loads allow " + Printf("%.3E", v) + ".");
    }
    // The comma locale changes no digit.
    {
        const CommaDecimal comma;
        EXPECT_EQ(Msg::Fill(Msg::kConcreteTooSoft, std::string("C"), std::string("C"), 1.4e7).String(),
                  "Command error! Command: Material C\nThe initial modulus Ec of Concrete material C must exceed "
                  "fc/ec = 1.4e+07!\nExit execute!");
        EXPECT_EQ(Msg::Make(Msg::kImbalance, 1, Msg::Text(), 75.0, 2.25e-3).String(),
                  "equation 1 by 7.500E+01, where the loads allow 2.250E-03.");
    }
    // Widths, justification, integers of every size, texts with a percent sign or a hole's
    // letters in them.
    EXPECT_EQ(Msg::Fill(Msg::kPointSectionFailed, 3, std::string("S"), std::string("E1"), 71).String(),
              "3 Section S of Element E1 failed to converge!\nat step71\nExit execution!");
    const auto echo = Msg::Fill(Msg::kElapsedMinutesInEcho, 2, 5.5);
    EXPECT_EQ(echo.String(), " Analysis Time Elapsed: 2 Min. 5.500 Sec.\n\n");
    EXPECT_EQ(Msg::Make(Msg::kResultFileSize, std::string("100% %d %s.BRINEL"), std::size_t{3}, 16LL).String(),
              "The result file 100% %d %s.BRINEL holds 3 bytes instead of 16.");
    EXPECT_EQ(Msg::Make(Msg::kNoSuchRecord, -1, 9000000000LL, 0u).String(),
              "No record -1 of step 9000000000 exists among 0 records per step.");
    EXPECT_EQ(Msg::Fill(Msg::kStrainRefused, std::string("BAR"), std::string("Steel01"), -0.95, -1).String(),
              "Material BAR (Steel01) cannot take the strain " + Printf("%.10e", -0.95) +
                  " (status -1)!\nExit execute!");
}

// A choice writes the text its number picks; a part writes the part's text, an empty part nothing.
TEST(EngineMessages, ChoicesAndPartsWriteTheirTexts)
{
    EXPECT_EQ(Msg::Make(Msg::kCountHead, std::string("Node"), 2, 5, 1, 7, Msg::Make(Msg::kCountTooMany, 2, 1)).String(),
              "Node takes at most 5 tokens, counted from the keyword; the line has 7: 2 tokens too many!");
    EXPECT_EQ(Msg::Make(Msg::kCountHead, std::string("Element BeamColumn"), 0, 6, 1, 5,
                        Msg::Make(Msg::kCountTokenMissing, 5, std::string(" <section>")))
                  .String(),
              "Element BeamColumn takes at least 6 tokens, counted from the keyword; the line has 5: token 5 "
              "<section> is missing!");
    EXPECT_EQ(
        Msg::Make(Msg::kNoSuchNodeAfter, Msg::Make(Msg::kNoSuchNode, std::string("N1")), std::string("N2")).String(),
        "Node: N1 doesn't exist!\nNode: N2 doesn't exist!");
    EXPECT_EQ(Msg::Make(Msg::kEquationOfNode, std::string("N5"), std::string("UX")).String(), " (Node N5, DOF UX)");
    EXPECT_TRUE(Msg::Text().String().empty());
    EXPECT_EQ(Msg::Make(Msg::kDidYouMean, std::string("Mass")).Entry(), Msg::kDidYouMean);
}

// How a reference shows an entry: every hole as "`<...>`".
TEST(EngineMessages, ShownWritesEachHoleAsAPlaceholder)
{
    EXPECT_EQ(Msg::Shown(Msg::EntryOf(Msg::kMatricesNotOfOneDimension).text),
              "The two matrices are not of the same dimension while operating '`<+|->`'! Exit execute!");
    EXPECT_EQ(Msg::Shown("100%% of %s at %-5.3f"), "100% of `<%s>` at `<%-5.3f>`");
    EXPECT_EQ(Msg::CountHoles("a %q b"), -1);
    EXPECT_EQ(Msg::CountHoles("a %.3d"), -1);
    EXPECT_EQ(Msg::CountHoles("%{a|b} %m %% %g"), 3);
}
