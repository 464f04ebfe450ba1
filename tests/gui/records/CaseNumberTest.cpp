// The reals of the analysis cases: a number read from a line is written so that the engine reads
// it back exactly; a number a dialog sets is written in six digits, as it always was.
#include "records/CaseNumber.h"

#include "records/support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

double EngineReads(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

struct ExactRow {
    double engine;     // what the engine read from the file's token
    const char* text;  // what a case writes back
};

// Six digits where they give the engine's number (the bytes of every save so far), else the
// shortest digits that do.
const ExactRow exactRows[] = {
    {1.0, "1"},
    {0.5, "0.5"},
    {1.2, "1.2"},
    {-0.084, "-0.084"},
    {1e-05, "1e-05"},
    {2e8, "2e+08"},
    {1.2345678, "1.2345678"},
    {0.123456789, "0.123456789"},
    {0.98765432, "0.98765432"},
    {12345.678, "12345.678"},
    {1.0000001, "1.0000001"},
    {3.0000000000001e-07, "3.0000000000001e-07"},
};

TEST(CaseRealTest, ARealReadFromALineIsWrittenAsTheEngineReadsIt)
{
    const CommaDecimalLocale comma;
    for (const ExactRow& row : exactRows) {
        SCOPED_TRACE(row.text);
        const CaseReal read = CaseReal::Read(row.engine);
        EXPECT_EQ(read.Text(), row.text);
        EXPECT_EQ(EngineReads(read.Text()), row.engine);
        EXPECT_EQ(static_cast<float>(read), static_cast<float>(row.engine));
        EXPECT_EQ(ExactNumber(row.engine), row.text);
    }
}

TEST(CaseRealTest, AValueSetAsADialogSetsItIsWrittenInSixDigits)
{
    CaseReal set = 1.2345678F;
    EXPECT_EQ(set.Text(), "1.23457");
    CaseReal read = CaseReal::Read(1.2345678);
    read = 2.5F;
    EXPECT_EQ(read.Text(), "2.5");
    // Set again to the same single-precision value: what the dialog holds, six digits.
    read = CaseReal::Read(1.2345678);
    read = static_cast<float>(read);
    EXPECT_EQ(read.Text(), "1.23457");
}

TEST(PatternFactorsTest, FactorsReadFromALineAreWrittenAsTheEngineReadsThem)
{
    PatternFactors factors;
    EXPECT_TRUE(factors.Read("WIND", 1.2345678));
    EXPECT_TRUE(factors.Read("DEAD", 1.0));
    EXPECT_FALSE(factors.Read("WIND", 2.0));
    EXPECT_EQ(factors.Text("WIND"), "1.2345678");
    EXPECT_EQ(factors.Text("DEAD"), "1");
    EXPECT_EQ(factors.at("WIND"), 1.2345678F);

    // A factor changed in the map is written as it now stands.
    factors["WIND"] = 1.5F;
    EXPECT_EQ(factors.Text("WIND"), "1.5");

    // A dialog's map replaces the factors and their engine numbers.
    factors.Read("LIVE", 0.98765432);
    factors = std::map<std::string, float>{{"LIVE", 0.98765432F}};
    EXPECT_EQ(factors.Text("LIVE"), "0.987654");
    EXPECT_EQ(factors.size(), 1U);
}

}  // namespace
