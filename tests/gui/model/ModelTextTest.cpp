/*
 * Checks that ModelText::Number turns a double into six-digit text in the %g form, whatever
 * decimal sign the locale uses.
 */
#include "model/ModelText.h"

#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>


namespace {

struct NumberCase {
    double value;
    const char* text;
};

// The C conversion %g with six significant digits, typed out by hand.
const NumberCase kNumbers[] = {
    {0.0, "0"},          {120.0, "120"},           {-40.5, "-40.5"},        {1.0 / 3.0, "0.333333"},
    {0.0001, "0.0001"},  {0.00001, "1e-05"},       {123456.0, "123456"},    {1234567.0, "1.23457e+06"},
    {2.04e6, "2.04e+06"}, {999999.5, "1e+06"},     {static_cast<double>(0.1F), "0.1"}, {-1e-300, "-1e-300"},
};

// The table covers both edges of the plain form: 0.0001 stays plain and 0.00001 does not, and
// 999999.5 rounds up to seven digits, which gives 1e+06.
TEST(ModelTextTest, NumbersAreWrittenAsPercentGWithSixDigits)
{
    for (const auto& c : kNumbers) EXPECT_EQ(ModelText::Number(c.value), c.text) << c.text;
}

TEST(ModelTextTest, NumbersKeepTheirPointUnderACommaDecimalLocale)
{
    const CommaDecimalLocale comma;
    EXPECT_EQ(ModelText::Number(2.5), "2.5");
    EXPECT_EQ(ModelText::Number(1234567.0), "1.23457e+06");
}

}  // namespace
