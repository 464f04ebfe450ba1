/*
 * Pins the text NumberDisplay gives a float: a set text for zero, an exponent format beyond the
 * small and large thresholds, a fixed format with cut trailing zeros between them, and words for
 * NaN and the infinities. The settings are plain public fields, and each test works on its own
 * display object, so changing one leaves the others alone. The last test swaps the process-wide C
 * and C++ locales and puts both back before it checks anything.
 */
#include "base/NumberDisplay.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <locale>
#include <string>

namespace {

struct Shown {
    float value;
    const char* text;
};

class MainWindowNumbers : public ::testing::TestWithParam<Shown> {};

TEST_P(MainWindowNumbers, ShowsTheValueByTheMainWindowsRule)
{
    // 3.0F is formatted as "3.00" and cut to "3."; 0.0123F lies between the thresholds, so two
    // decimals round it to "0.01".
    const NumberDisplay display = NumberDisplay::MainWindow();
    EXPECT_EQ(display.FormatNumber(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Examples, MainWindowNumbers,
                         ::testing::Values(Shown{0.005F, "5.000E-03"}, Shown{-0.004F, "-4.000E-03"},
                                           Shown{2.5e10F, "2.500E+10"}, Shown{3.0F, "3."}, Shown{2.5F, "2.5"},
                                           Shown{1234.5678F, "1234.57"}, Shown{0.0123F, "0.01"}, Shown{0.0F, "0"},
                                           Shown{-0.0F, "0"},
                                           // A magnitude equal to a threshold takes the fixed format.
                                           Shown{0.009F, "0.01"}, Shown{-0.009F, "-0.01"}, Shown{1e10F, "10000000000."},
                                           Shown{2e10F, "2.000E+10"}, Shown{-3.0F, "-3."}, Shown{100.0F, "100."},
                                           Shown{0.5F, "0.5"},
                                           // Exponent texts keep their trailing zeros.
                                           Shown{0.001F, "1.000E-03"}, Shown{-3e11F, "-3.000E+11"}));

TEST(NumberDisplay, ValuesThatAreNoNumberGetAWord)
{
    // NaN compares false with both thresholds, so range checks alone cannot sort it out.
    const NumberDisplay display = NumberDisplay::MainWindow();
    EXPECT_EQ(display.FormatNumber(std::numeric_limits<float>::quiet_NaN()), "NAN");
    EXPECT_EQ(display.FormatNumber(std::numeric_limits<float>::infinity()), "INF");
    EXPECT_EQ(display.FormatNumber(-std::numeric_limits<float>::infinity()), "-INF");
}

TEST(NumberDisplay, MainWindowSettings)
{
    const NumberDisplay display = NumberDisplay::MainWindow();
    EXPECT_EQ(display.NumberSmallThreshold, 0.009F);
    EXPECT_EQ(display.NumberLargeThreshold, 1e10F);
    EXPECT_EQ(display.NumberFormats[0], "0.000E+00");
    EXPECT_EQ(display.NumberFormats[1], "0.000E+00");
    EXPECT_EQ(display.NumberFormats[2], "0.00");
    EXPECT_EQ(display.ZeroText, "0");
}

TEST(NumberDisplay, CutTrailingZerosKeepsThePointAndTextsWithoutOne)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"3.000", "3."}, {"0.500", "0.5"}, {"100.00", "100."}, {"100", "100"}, {"", ""}, {".000", "."}};
    for (const auto& c : cases) EXPECT_EQ(NumberDisplay::CutTrailingZeros(c.in), c.out) << c.in;
}

TEST(NumberDisplay, FixedFormatWithoutPointIsShownAsFormatted)
{
    NumberDisplay display = NumberDisplay::MainWindow();
    // Format 2 serves values between the thresholds. Without a point the zeros are part of the
    // number: cutting them would turn 30 into 3.
    display.NumberFormats[2] = "0";
    EXPECT_EQ(display.FormatNumber(30.0F), "30");
    EXPECT_EQ(display.FormatNumber(2.6F), "3");
}

TEST(NumberDisplay, OtherInstancesKeepTheirOwnSettings)
{
    // The settings of the analysis-setting dialog: five decimals, zero as "0.".
    NumberDisplay display;
    // A value equal to this threshold still takes the fixed format, hence 0.00999 below with its
    // five decimals, while 0.005 goes to the exponent format.
    display.NumberSmallThreshold = 0.00999F;
    display.NumberFormats = {"0.0000E+00", "0.0000E+00", "0.00000"};
    display.ZeroText = "0.";
    EXPECT_EQ(display.FormatNumber(0.0F), "0.");
    EXPECT_EQ(display.FormatNumber(0.00999F), "0.00999");
    EXPECT_EQ(display.FormatNumber(0.005F), "5.0000E-03");
    EXPECT_EQ(display.FormatNumber(0.05F), "0.05");
}

// A decimal comma for the C++ streams, whatever C locales the machine has installed.
struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(NumberDisplay, PointIsADotWhateverTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    // The locale takes ownership of the new facet. A locale built this way has no name, so making
    // it global leaves the C locale as it was; that one is set separately below.
    const std::locale previousGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    // The first installed name wins; with none installed only the C++ half uses a comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_ALL, name) != nullptr) break;
    const NumberDisplay display = NumberDisplay::MainWindow();
    const std::string fixed = display.FormatNumber(2.5F);
    const std::string exponent = display.FormatNumber(0.005F);
    std::setlocale(LC_ALL, previousC.c_str());
    std::locale::global(previousGlobal);
    EXPECT_EQ(fixed, "2.5");
    EXPECT_EQ(exponent, "5.000E-03");
}

}  // namespace
