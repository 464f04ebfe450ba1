/*
 * Feeds value and time histories to Extremes and checks the largest and smallest values it keeps,
 * each with its time, and then the text columns it appends to a line. The histories cover the zero
 * start, ties and sign changes.
 */
#include "Element/Extremes.h"
#include "Format/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Sample {
    double value, t;
};

// A history with the extremes and times expected after its last sample.
struct ExtremesCase {
    const char* name;
    std::vector<Sample> history;
    double max, timeMax, min, timeMin;
};

// Envelope rule of every element: both extremes start at zero; a repeated largest value takes the
// later time, a repeated smallest value keeps the earlier one.
TEST(Extremes, FollowsTheEnvelopeRuleOverAHistory)
{
    // A zero sample at 0.5 equals the starting maximum and so moves its time to 0.5, but leaves
    // the minimum's time alone, since a minimum is replaced only by a strictly smaller value.
    const std::vector<ExtremesCase> cases = {
        {"no steps", {}, 0.0, 0.0, 0.0, 0.0},
        {"positive only: the smallest stays zero", {{1.0, 0.1}, {3.0, 0.2}, {2.0, 0.3}}, 3.0, 0.2, 0.0, 0.0},
        {"negative only: zero is the largest, reached at once",
         {{-1.0, 0.1}, {-4.0, 0.2}, {-2.0, 0.3}},
         0.0,
         0.0,
         -4.0,
         0.2},
        {"zero at the first step counts as the largest", {{0.0, 0.5}, {-1.0, 0.6}}, 0.0, 0.5, -1.0, 0.6},
        {"ties: later largest, earlier smallest",
         {{2.0, 1.0}, {-3.0, 2.0}, {2.0, 3.0}, {-3.0, 4.0}},
         2.0,
         3.0,
         -3.0,
         2.0},
        {"cycles", {{1.0, 1.0}, {-2.0, 2.0}, {5.0, 3.0}, {-6.0, 4.0}, {4.0, 5.0}}, 5.0, 3.0, -6.0, 4.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, because extremes carried over would hide smaller ones.
        Extremes e;
        for (const auto& s : c.history) e.Update(s.value, s.t);
        EXPECT_EQ(e.max, c.max);
        EXPECT_EQ(e.timeMax, c.timeMax);
        EXPECT_EQ(e.min, c.min);
        EXPECT_EQ(e.timeMin, c.timeMin);
    }
}

TEST(Extremes, EnvelopeGroupHasTheFixedColumns)
{
    Extremes e;
    // The first value sets only the maximum and the second only the minimum, so each pair of
    // columns shows a different sample; 1234.6 is rounded to 1.235E+03.
    e.Update(1234.6, 0.25);
    e.Update(-0.00678, 1.5);
    Format::TextFormat line;
    e.AppendTo(line);
    EXPECT_EQ(std::string(line.View()), "     1.235E+03     0.250   -6.780E-03     1.500");
}

}  // namespace
