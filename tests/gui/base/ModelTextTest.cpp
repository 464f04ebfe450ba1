#include "base/ModelText.h"

#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

struct NumberCase {
    double value;
    const char* text;
};

// The C conversion %g with six significant digits, typed out by hand.
const NumberCase kNumbers[] = {
    {0.0, "0"},
    {120.0, "120"},
    {-40.5, "-40.5"},
    {1.0 / 3.0, "0.333333"},
    {0.0001, "0.0001"},
    {0.00001, "1e-05"},
    {123456.0, "123456"},
    {1234567.0, "1.23457e+06"},
    {2.04e6, "2.04e+06"},
    {999999.5, "1e+06"},
    {static_cast<double>(0.1F), "0.1"},
    {-1e-300, "-1e-300"},
};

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

TEST(ModelTextTest, ANumberThatIsNotFiniteIsRefusedNotWritten)
{
    // "inf" and "nan" would read back as something else or not at all.
    for (double value :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN(), static_cast<double>(std::numeric_limits<float>::infinity())})
        EXPECT_THROW(ModelText::Number(value), ModelText::NotFiniteNumber) << value;
    try {
        ModelText::Number(-std::numeric_limits<double>::infinity());
        FAIL();
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "a number of the model is not finite (-inf): no model file can hold it");
    }
    EXPECT_EQ(ModelText::Number(std::numeric_limits<float>::max()), "3.40282e+38");
}

// The reader refuses a number beyond the single-precision range of the stores: a value whose
// written text is beyond it is refused too, so no save writes a file its next open refuses. The
// largest float itself is written below it.
TEST(ModelTextTest, ANumberTheReaderWouldRefuseIsRefusedNotWritten)
{
    struct Case {
        double value;
        const char* text;  // nullptr: refused
    };
    const Case cases[] = {
        {std::numeric_limits<float>::max(), "3.40282e+38"},
        {-static_cast<double>(std::numeric_limits<float>::max()), "-3.40282e+38"},
        {3.4e38, "3.4e+38"},
        {3.40283e38, nullptr},
        {-1e39, nullptr},
        {8.33333e46, nullptr},
        {std::numeric_limits<double>::max(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ModelText::Holdable(c.value), c.text != nullptr);
        if (c.text != nullptr) {
            EXPECT_EQ(ModelText::Number(c.value), c.text);
        } else {
            EXPECT_THROW(ModelText::Number(c.value), ModelText::NumberBeyondRange);
        }
    }
    for (double value : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(ModelText::Holdable(value)) << value;
    try {
        ModelText::Number(-1e39);
        FAIL();
    } catch (const std::domain_error& error) {
        EXPECT_STREQ(error.what(), "a number of the model (-1e+39) is beyond the range of the model's numbers: no "
                                   "model file can hold it");
    }
}

}  // namespace
