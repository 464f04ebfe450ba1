/*
 * Checks the arithmetic behind a chart of energies over time, without drawing anything: tick
 * values and their texts, the layout with its scales and shares, and the colours and summed curves
 * of the groups. The data is a table of columns with one row per step: time in column 0, the total
 * input in 2, kinetic, damping and strain energy in 3 to 5, and the groups from 6 on.
 */
#include "results/EnergyChart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(EnergyChartTicks, TimeAndEnergyTicks)
{
    struct Case {
        float top;
        std::vector<float> ticks;
    };
    // Multiples of a power of ten are followed by the end value: 37 gives 0, 10, 20, 30 and 37.
    // For 60 the step is already 100, which leaves just 0 and the end.
    const Case cases[] = {
        {5.0F, {0.0F, 5.0F}},  // between 0.01 and 10: 0 and the end
        {10.0F, {0.0F, 10.0F}},
        {100.0F, {0.0F, 100.0F}},
        {37.0F, {0.0F, 10.0F, 20.0F, 30.0F, 37.0F}},
        {60.0F, {0.0F, 60.0F}},
        {250.0F, {0.0F, 100.0F, 200.0F, 250.0F}},
        {50.005F, {0.0F, 10.0F, 20.0F, 30.0F, 40.0F, 50.0F}},  // not more than 0.01 beyond 50
        // The divisor grows tenfold, so large energies end in five ticks or fewer, no overflow.
        {3.5e10F, {0.0F, 1e10F, 2e10F, 3e10F, 3.5e10F}},
        {0.0F, {}},
        {-1.0F, {}},
    };
    for (const Case& c : cases) {
        const std::vector<float> ticks = EnergyChart::Ticks(c.top);
        // Stops the test on a wrong count, since the loop below indexes both lists by the size of
        // one.
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.top;
        for (std::size_t j = 0; j < ticks.size(); ++j) EXPECT_FLOAT_EQ(ticks[j], c.ticks[j]) << c.top;
    }
    EXPECT_EQ(EnergyChart::TimeTickText(0.0F), "0");
    EXPECT_EQ(EnergyChart::TimeTickText(20.0F), "2E+1");
    EXPECT_EQ(EnergyChart::EnergyTickText(200.0F), "2E+02");
    EXPECT_EQ(EnergyChart::EnergyTickText(0.0F), "0");
}

EnergyChart::Columns Columns(const std::vector<float>& time, float kinetic, float damping, float strain)
{
    EnergyChart::Columns c;
    c[0] = time;
    for (int k = 1; k <= 5; ++k) c[k].assign(time.size(), 0.0F);
    for (std::size_t i = 0; i < time.size(); ++i) {
        // Twice the sum of the three parts, so that a top energy taken from this column differs
        // from one taken from the sum.
        c[2][i] = 2.0F * (kinetic + damping + strain);
        c[3][i] = kinetic;
        c[4][i] = damping;
        c[5][i] = strain;
    }
    return c;
}

TEST(EnergyChartLayout, SharesOfOneOneTwo)
{
    const EnergyChart::Columns c = Columns({0.5F, 1.0F, 1.5F, 2.0F}, 1.0F, 1.0F, 2.0F);
    const EnergyChart::Layout l = EnergyChart::ComputeLayout(c, 4, 500, 500);
    ASSERT_TRUE(l.drawable);
    // Each share is a part of the three energies' sum: 1 / (1 + 1 + 2) is 25%. The input column, 8
    // here, stays out of it.
    EXPECT_EQ(EnergyChart::ShareText(l.kineticShare), "25.0%");
    EXPECT_EQ(EnergyChart::ShareText(l.dampingShare), "25.0%");
    EXPECT_EQ(EnergyChart::ShareText(l.strainShare), "50.0%");
    EXPECT_EQ(l.left, 50);
    EXPECT_EQ(l.plotHeight, 400);
    EXPECT_FLOAT_EQ(l.lastTime, 2.0F);
    EXPECT_FLOAT_EQ(l.topEnergy, 8.0F);  // the input energy counts even while hidden
    // Gives 184 pixels per time unit, so time 2 lands at 2 * 184 + 50 = 418.
    EXPECT_FLOAT_EQ(l.xScale, 400.0F * 0.92F / 2.0F);
    EXPECT_EQ(l.X(2.0F), static_cast<int>(2.0F * l.xScale + 50.0F));
}

TEST(EnergyChartLayout, NoStepsNoTimeOrNoEnergyDrawNoBands)
{
    EXPECT_FALSE(EnergyChart::ComputeLayout({}, 0, 500, 500).drawable);
    EXPECT_FALSE(EnergyChart::ComputeLayout(Columns({1.0F}, 1, 1, 1), 0, 500, 500).drawable);
    // The time scale divides by the last time, so a last time of 0 must be caught first.
    EXPECT_FALSE(EnergyChart::ComputeLayout(Columns({0.0F}, 1, 1, 1), 1, 500, 500).drawable);
    const EnergyChart::Layout none = EnergyChart::ComputeLayout(Columns({1.0F, 2.0F}, 0, 0, 0), 2, 500, 500);
    EXPECT_FALSE(none.drawable);
    EXPECT_FALSE(none.hasShares);
    // More steps than the columns hold: only the rows there are.
    EXPECT_EQ(EnergyChart::ComputeLayout(Columns({1.0F, 2.0F}, 1, 1, 1), 9, 500, 500).steps, 2);
}

TEST(EnergyChartGroups, ColoursAndCurvesOfTheGroups)
{
    // Eight columns: step 127.5.
    EXPECT_EQ(EnergyChart::GroupColour(6, 8), 253U + 256U * 2U + 65536U * 197U);
    EXPECT_EQ(EnergyChart::GroupColour(7, 8), 124U + 256U * 131U + 65536U * 76U);
    EnergyChart::Columns c = Columns({1.0F, 2.0F}, 1, 1, 1);
    c[6] = {1.0F, 2.0F};
    c[7] = {10.0F, 20.0F};
    // Group curve k sums the groups 6 .. k: the first is its own energy, not the axis.
    EXPECT_FLOAT_EQ(EnergyChart::GroupCurveValue(c, 6, 1), 2.0F);
    // Row 1 of both groups: 2 + 20 = 22.
    EXPECT_FLOAT_EQ(EnergyChart::GroupCurveValue(c, 7, 1), 22.0F);
}

}  // namespace
