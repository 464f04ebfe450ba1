#include "Format/TextFormat.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Format::TextFormat;

// The conversions the result text files use, as (printf text, width, precision): a negative width
// is the '-' flag.
struct Conversion {
    const char* printf;
    int width;
    int precision;
};

const std::vector<Conversion> kExp = {
    {"%13.3E", 13, 3},   {"%12.3E", 12, 3},   {"%11.3E", 11, 3},   {"%14.3E", 14, 3},
    {"%-9.3E", -9, 3},   {"%-10.3E", -10, 3}, {"%-11.3E", -11, 3}, {"%-12.3E", -12, 3},
    {"%-13.4E", -13, 4}, {"%-12.5E", -12, 5}, {"%-20.8E", -20, 8}, {"%.0E", 0, 0},
};

const std::vector<Conversion> kFixed = {
    {"%10.3f", 10, 3}, {"%9.3f", 9, 3},   {"%12.2f", 12, 2}, {"%10.2f", 10, 2}, {"%-12.4f", -12, 4},
    {"%9.4f", 9, 4},   {"%8.4f", 8, 4},   {"%4.1f", 4, 1},   {"%-5.2f", -5, 2}, {"%-6.2f", -6, 2},
    {"%-8.3f", -8, 3}, {"%-6.3f", -6, 3}, {"%-8.5f", -8, 5}, {"%-5.3f", -5, 3}, {"%-13.3f", -13, 3},
    {"%-3.1f", -3, 1}, {"%-1.0f", -1, 0}, {"%-2.0f", -2, 0}, {"%-8.0f", -8, 0}, {"%-8.2f", -8, 2},
    {"%-7.3f", -7, 3}, {"%f", 0, 6},
};

const std::vector<Conversion> kInt = {
    {"%d", 0, 0},    {"%-d", 0, 0},   {"%5d", 5, 0},   {"%10d", 10, 0}, {"%2d", 2, 0},   {"%-12d", -12, 0},
    {"%-5d", -5, 0}, {"%-4d", -4, 0}, {"%-2d", -2, 0}, {"%-1d", -1, 0}, {"%-7d", -7, 0}, {"%-3d", -3, 0},
};

const std::vector<Conversion> kStr = {
    {"%s", 0, 0},      {"%-s", 0, 0},     {"%5s", 5, 0},     {"%6s", 6, 0},   {"%21s", 21, 0},
    {"%-5s", -5, 0},   {"%-6s", -6, 0},   {"%-13s", -13, 0}, {"%-4s", -4, 0}, {"%-9s", -9, 0},
    {"%-12s", -12, 0}, {"%-16s", -16, 0}, {"%-17s", -17, 0},
};

std::string Printf(const char* format, double value)
{
    char text[512];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Printf(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Exp(double value, const Conversion& c)
{
    TextFormat t;
    t.Exp(value, c.width, c.precision);
    return std::string(t.View());
}

std::string Fixed(double value, const Conversion& c)
{
    TextFormat t;
    t.Fixed(value, c.width, c.precision);
    return std::string(t.View());
}

// Every floating conversion of `value` against snprintf; returns the number of mismatches and
// reports the first few.
int CompareDouble(double value, int& reported)
{
    int mismatches = 0;
    for (const Conversion& c : kExp) {
        const std::string expected = Printf(c.printf, value), got = Exp(value, c);
        if (expected != got) {
            ++mismatches;
            if (reported++ < 10)
                ADD_FAILURE() << c.printf << " of " << std::hexfloat << value << ": printf \"" << expected
                              << "\", got \"" << got << '"';
        }
    }
    for (const Conversion& c : kFixed) {
        const std::string expected = Printf(c.printf, value), got = Fixed(value, c);
        if (expected != got) {
            ++mismatches;
            if (reported++ < 10)
                ADD_FAILURE() << c.printf << " of " << std::hexfloat << value << ": printf \"" << expected
                              << "\", got \"" << got << '"';
        }
    }
    return mismatches;
}

int CompareInt(int value, int& reported)
{
    int mismatches = 0;
    for (const Conversion& c : kInt) {
        TextFormat t;
        t.Int(value, c.width);
        const std::string expected = Printf(c.printf, value);
        if (expected != t.View()) {
            ++mismatches;
            if (reported++ < 10)
                ADD_FAILURE() << c.printf << " of " << value << ": printf \"" << expected << "\", got \"" << t.View()
                              << '"';
        }
    }
    return mismatches;
}

TEST(TextFormatTest, KnownTextsOfTheResultTables)
{
    // Texts as the tables show them, written out by hand.
    struct Case {
        double value;
        int width, precision;
        bool exp;
        const char* text;
    };
    const Case cases[] = {
        {0.0, 13, 3, true, "    0.000E+00"},
        {-0.0, 13, 3, true, "   -0.000E+00"},
        {1234.5678, 13, 3, true, "    1.235E+03"},
        {-0.00012346, 12, 3, true, "  -1.235E-04"},
        {9.9995, 11, 3, true, "  9.999E+00"},   // stored as 9.99949999...
        {9.99951, 11, 3, true, "  1.000E+01"},  // rounds up to the next power of ten
        {1e300, 14, 3, true, "    1.000E+300"},
        {4.9406564584124654e-324, 13, 3, true, "   4.941E-324"},
        {0.125, 10, 2, false, "      0.12"},  // an exact tie goes to the even digit
        {0.375, 10, 2, false, "      0.38"},
        {2.5, -2, 0, false, "2 "},
        {3.5, -2, 0, false, "4 "},
        {12.34567, -12, 4, false, "12.3457     "},
        {-1234567.891, 9, 3, false, "-1234567.891"},  // wider than its field: written whole
        {1e20, 10, 3, false, "100000000000000000000.000"},
    };
    for (const Case& c : cases) {
        TextFormat t;
        if (c.exp)
            t.Exp(c.value, c.width, c.precision);
        else
            t.Fixed(c.value, c.width, c.precision);
        EXPECT_EQ(t.View(), c.text) << c.value;
    }
}

TEST(TextFormatTest, EdgeValuesMatchPrintf)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.0,
                                  0.5,
                                  2.5,
                                  0.125,
                                  0.0625,
                                  9.9995,
                                  9.99951,
                                  99.995,
                                  0.9995,
                                  0.99949999,
                                  999.95,
                                  9999.5,
                                  99999.5,
                                  1e-5,
                                  5e-5,
                                  0.00049999,
                                  0.0005,
                                  DBL_MIN,
                                  -DBL_MIN,
                                  DBL_MAX,
                                  -DBL_MAX,
                                  DBL_TRUE_MIN,
                                  -DBL_TRUE_MIN,
                                  DBL_MIN / 3,
                                  1e100,
                                  1e-100,
                                  1e308,
                                  1e-308,
                                  9.9995e99,
                                  9.9995e-100,
                                  123456789012345678.0,
                                  2147483647.5,
                                  -2147483648.5,
                                  1e15,
                                  1e16,
                                  1e17,
                                  1e22,
                                  1e23,
                                  inf,
                                  -inf,
                                  nan,
                                  -nan,
                                  std::nextafter(1.0, 2.0),
                                  std::nextafter(1.0, 0.0),
                                  0.1,
                                  0.2,
                                  0.3};
    // Exact binary ties of every precision the files use: odd multiples of 2^-(p+1) are ties of
    // "%.pf" ...
    for (int p = 0; p <= 8; ++p)
        for (int odd = 1; odd < 400; odd += 2) {
            values.push_back(std::ldexp(odd, -(p + 1)) * 1.0);
            values.push_back(-std::ldexp(odd, -(p + 1)));
        }
    // ... and for "%.pE": p + 2 significant digits ending in 5, scaled by 10^k where exact
    // (the digits times 5^-a times 2^-a, with the digits divisible by 5^a).
    for (int p = 0; p <= 8; ++p) {
        long long low = 1;
        for (int i = 0; i < p + 1; ++i) low *= 10;
        for (long long d = low + 5; d < 10 * low && d < low + 2000; d += 10) {
            values.push_back(static_cast<double>(d));
            values.push_back(static_cast<double>(d) * 1e3);
            long long m = d;
            for (int a = 1; m % 5 == 0; ++a) {
                m /= 5;
                values.push_back(std::ldexp(static_cast<double>(m), -a));
            }
        }
    }
    // Neighbours of powers of ten, where the exponent changes on rounding.
    for (int e = -320; e <= 308; ++e) {
        const double p10 = std::pow(10.0, e);
        for (double v : {p10, std::nextafter(p10, 0.0), std::nextafter(p10, inf), p10 * 0.99995, p10 * 0.9999499,
                         p10 * 0.999, p10 * 0.9995})
            values.push_back(v);
    }
    int reported = 0, mismatches = 0;
    for (double v : values) mismatches += CompareDouble(v, reported);
    EXPECT_EQ(mismatches, 0);
}

TEST(TextFormatTest, RandomDoublesMatchPrintf)
{
    std::mt19937_64 random(20110524);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-15, 15);
    std::uniform_int_distribution<int> decimals(0, 2000000);
    int reported = 0, mismatches = 0;
    for (int i = 0; i < 50000; ++i) {
        // Any bit pattern: every exponent, denormals, NaNs with payloads and signs.
        std::uint64_t b = bits(random);
        double any;
        std::memcpy(&any, &b, sizeof any);
        mismatches += CompareDouble(any, reported);
        // Magnitudes of engineering results.
        mismatches += CompareDouble(mantissa(random) * std::pow(10.0, exponent(random)), reported);
        // Short decimals, which sit at or next to the rounding boundaries of the conversions.
        mismatches += CompareDouble((decimals(random) - 1000000) / 2000.0, reported);
        mismatches += CompareDouble((decimals(random) - 1000000) * 1e-7, reported);
        mismatches += CompareDouble(
            std::stod(std::to_string(decimals(random)) + "e" + std::to_string(exponent(random) * 20)), reported);
    }
    EXPECT_EQ(mismatches, 0);
}

// Decimal ties of "%.pE" that binary cannot hold (p + 2 significant digits ending in 5, at every
// exponent a result file meets) and their neighbours a few units in the last place away: the
// digits hang on the last bits of the value, so any shortcut through a scaled value shows here.
TEST(TextFormatTest, NearDecimalTiesAtEveryExponentMatchPrintf)
{
    std::mt19937_64 random(41);
    int reported = 0, mismatches = 0;
    for (int p = 0; p <= 9; ++p) {
        long long low = 1;
        for (int i = 0; i < p + 1; ++i) low *= 10;
        std::uniform_int_distribution<long long> lead(low, 10 * low - 1);
        char format[16];
        std::snprintf(format, sizeof format, "%%.%dE", p);
        for (int e = -40; e <= 40; ++e)
            for (int i = 0; i < 40; ++i) {
                const std::string text = std::to_string(lead(random)) + "5e" + std::to_string(e - p - 1);
                double v = std::stod(text);
                for (int step = 0; step < 3; ++step) v = std::nextafter(v, 0.0);
                for (int step = 0; step < 7; ++step, v = std::nextafter(v, 1e300))
                    for (double s : {v, -v}) {
                        TextFormat t;
                        t.Exp(s, 0, p);
                        const std::string expected = Printf(format, s);
                        if (t.View() != expected) {
                            ++mismatches;
                            if (reported++ < 10)
                                ADD_FAILURE() << format << " of " << std::hexfloat << s << ": printf \"" << expected
                                              << "\", got \"" << t.View() << '"';
                        }
                    }
            }
    }
    EXPECT_EQ(mismatches, 0);
}

// Decimal ties of "%.pf" (a last kept digit followed by 5) and their neighbours a few units in
// the last place away, from the smallest magnitudes to values whose scaled magnitude passes 2^30,
// in right- and left-justified fields: the fixed conversions of small precisions go through a
// scaled value too.
TEST(TextFormatTest, NearFixedTiesUpToLargeValuesMatchPrintf)
{
    std::mt19937_64 random(1105);
    int reported = 0, mismatches = 0;
    for (int p = 0; p <= 9; ++p) {
        for (int digits = 1; digits <= 13; ++digits) {
            long long top = 1;
            for (int i = 0; i < digits; ++i) top *= 10;
            std::uniform_int_distribution<long long> kept(0, top - 1);
            for (int i = 0; i < 30; ++i) {
                // kept / 10^p + 5 / 10^(p + 1), written in decimal and read back.
                const long long k = kept(random);
                std::string text = std::to_string(k);
                if (static_cast<int>(text.size()) <= p)
                    text.insert(0, static_cast<std::size_t>(p + 1) - text.size(), '0');
                text.insert(text.size() - static_cast<std::size_t>(p), ".");
                double v = std::stod(text + "5");
                for (int step = 0; step < 3; ++step) v = std::nextafter(v, 0.0);
                for (int step = 0; step < 7; ++step, v = std::nextafter(v, 1e300))
                    for (double s : {v, -v})
                        for (int width : {0, 14, -14, 31, -31}) {
                            char format[24];
                            std::snprintf(format, sizeof format, "%%%d.%df", width, p);
                            TextFormat t;
                            t.Fixed(s, width, p);
                            const std::string expected = Printf(format, s);
                            if (t.View() != expected) {
                                ++mismatches;
                                if (reported++ < 10)
                                    ADD_FAILURE() << format << " of " << std::hexfloat << s << ": printf \"" << expected
                                                  << "\", got \"" << t.View() << '"';
                            }
                        }
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(TextFormatTest, IntegersMatchPrintf)
{
    std::vector<int> values = {0,      1,         -1,      9,       10,          -9,         -10,
                               99,     100,       9999,    10000,   -9999,       -10000,     99999,
                               100000, 123456789, INT_MAX, INT_MIN, INT_MIN + 1, INT_MAX - 1};
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    std::uniform_int_distribution<int> small(-200000, 200000);
    for (int i = 0; i < 100000; ++i) {
        values.push_back(any(random));
        values.push_back(small(random));
    }
    int reported = 0, mismatches = 0;
    for (int v : values) mismatches += CompareInt(v, reported);
    EXPECT_EQ(mismatches, 0);
}

TEST(TextFormatTest, NamesMatchPrintf)
{
    const std::string longName(10000, 'N');
    const char* names[] = {"", "A", "N1", "ABCDE", "ABCDEF", "BEAMCOLUMN1", "a b", longName.c_str()};
    for (const Conversion& c : kStr)
        for (const char* name : names) {
            char expected[12000];
            std::snprintf(expected, sizeof expected, c.printf, name);
            TextFormat t;
            t.Str(name, c.width);
            EXPECT_EQ(t.View(), expected) << c.printf << " of a name of " << std::strlen(name) << " characters";
        }
    // A name stops at its first NUL, as a C string does.
    const std::string withNul("AB\0CD", 5);
    TextFormat t;
    t.Str(withNul.c_str(), -5);
    EXPECT_EQ(t.View(), "AB   ");
}

TEST(TextFormatTest, LongLinesGrowAndAreWrittenWhole)
{
    // A line far beyond the inline capacity, built from every kind of piece, is kept whole and
    // reaches the file exactly as fprintf would write it.
    std::FILE* mine = std::tmpfile();
    std::FILE* theirs = std::tmpfile();
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    const std::string name(3 * TextFormat::kInline, 'X');
    TextFormat t;
    for (int i = 0; i < 400; ++i) {
        const double v = (i - 200) * 1234.5678e-3;
        t.Text("  ").Str(name.c_str(), -6).Exp(v, 13, 3).Fixed(v, 10, 3).Int(i, -5).Char('|');
        std::fprintf(theirs, "  %-6s%13.3E%10.3f%-5d|", name.c_str(), v, v, i);
        if (i % 100 == 99) {
            t.Text("\n");
            std::fprintf(theirs, "\n");
        }
    }
    EXPECT_GT(t.Size(), TextFormat::kInline);
    ASSERT_TRUE(t.WriteTo(mine));
    EXPECT_EQ(t.Size(), 0u);
    // After a write the object is reused for the next line.
    t.Text("end ").Int(-7, 3).Text("\n");
    ASSERT_TRUE(t.WriteTo(mine));
    std::fprintf(theirs, "end %3d\n", -7);

    auto contents = [](std::FILE* f) {
        std::string s;
        std::rewind(f);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) s.append(buffer, n);
        return s;
    };
    const std::string a = contents(mine), b = contents(theirs);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a == b);
    std::fclose(mine);
    std::fclose(theirs);
}

}  // namespace
