/*
 * Checks how the main form turns floats into text: first whole values through FormatNumber, also
 * under a locale with a decimal comma, then the zero trimming alone through CutTrailingZeros.
 */
#include "main/TMainForm.h"

#include "main/support/MainFormFixture.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using MainFormNumbersTest = MainFormTest;

TEST_F(MainFormNumbersTest, NumbersShowByTheWindowsRule)
{
    struct Case {
        float value;
        const char* text;
    };
    // Both switches to exponent form are bracketed: 0.005 gives 5.000E-03 but 0.009 rounds to
    // 0.01, and 1e10 stays fixed while 2e10 does not.
    const Case cases[] = {
        {0.005F, "5.000E-03"}, {-0.004F, "-4.000E-03"}, {2.5e10F, "2.500E+10"}, {3.0F, "3."},
        {2.5F, "2.5"},         {1234.5678F, "1234.57"}, {0.0123F, "0.01"},      {0.0F, "0"},
        {-0.0F, "0"},          {0.009F, "0.01"},        {2e10F, "2.000E+10"},   {1e10F, "10000000000."},
        {-3.0F, "-3."},        {100.0F, "100."},        {0.5F, "0.5"},
    };
    TMainForm form;
    for (const Case& c : cases) EXPECT_EQ(form.FormatNumber(c.value), c.text) << c.value;

    // Whatever the process locale, the point is ".".
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A null return means the locale is not installed; the checks are then skipped.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        EXPECT_EQ(form.FormatNumber(2.5F), "2.5");
        EXPECT_EQ(form.FormatNumber(0.005F), "5.000E-03");
    }
    // Without this, later tests in the process would inherit the decimal comma.
    std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST_F(MainFormNumbersTest, TrailingZerosGoButThePointStays)
{
    TMainForm form;
    EXPECT_EQ(form.CutTrailingZeros("3.000"), "3.");
    EXPECT_EQ(form.CutTrailingZeros("0.500"), "0.5");
    EXPECT_EQ(form.CutTrailingZeros("100.00"), "100.");
    // With no point, the zeros carry value: cutting them would leave 1.
    EXPECT_EQ(form.CutTrailingZeros("100"), "100");
    EXPECT_EQ(form.CutTrailingZeros(""), "");

    // A fixed format without decimals gives a text without a point, returned as formatted.
    form.NumberFormats[2] = "0";
    EXPECT_EQ(form.FormatNumber(30.0F), "30");
}
