/*
 * Turns the energy columns into the numbers a chart needs: margins, scales, shares, axis ticks,
 * group colours and band fill points. ComputeLayout comes first, because the seed functions take
 * its step count and scales. Column reads go through At, which answers 0 for a missing column or
 * step, so later functions need no bounds checks of their own.
 */
#include "results/EnergyChart.h"

#include "base/PictureFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace EnergyChart {

namespace {

float At(const Columns& columns, int column, int step)
{
    auto found = columns.find(column);
    if (found == columns.end() || step < 0 || static_cast<std::size_t>(step) >= found->second.size()) return 0.0F;
    return found->second[static_cast<std::size_t>(step)];
}

}  // namespace

std::vector<float> Ticks(float top)
{
    std::vector<float> ticks;
    if (!std::isfinite(top) || top <= 0.0F) return ticks;
    // The divisor grows tenfold; in double it passes any float without overflow.
    for (double q = 10.0;; q *= 10.0) {
        // For a top of 250, q = 10 gives r = 25 and is skipped; q = 100 gives r = 2, so the ticks
        // are 0, 100, 200 and 250.
        const double r = std::trunc(static_cast<double>(top) / q);
        if (r > 5.0) continue;
        for (int s = 0; s <= static_cast<int>(r); ++s) ticks.push_back(static_cast<float>(s * q));
        // A top of 300 gets no extra tick, since 300 is already the last multiple. A tiny positive
        // top such as 0.005 yields just the tick 0.
        if (static_cast<double>(top) - q * r > 0.01) ticks.push_back(top);
        return ticks;
    }
}

std::string TimeTickText(float value) { return value == 0.0F ? "0" : FormatPicture(value, "0E+0"); }

std::string EnergyTickText(float value) { return value == 0.0F ? "0" : FormatPicture(value, "0E+00"); }

std::uint32_t GroupColour(int k, int count)
{
    // Without group columns there is nothing to colour, and the next line would divide by zero or
    // by a negative count.
    if (count <= 6) return 0;
    const float step = 255.0F / static_cast<float>(count - 6);
    // Odd and even columns move blue in opposite directions, which separates neighbouring curves.
    const int j = (k % 2 != 0) ? k : -k;
    // Values outside 0..255 wrap to their low byte. Going through a signed integer keeps negative
    // floats defined. For k = 6 of 10 columns the step is 63.75, giving red 382 & 255 = 126, green
    // -127 & 255 = 129 and blue 582 & 255 = 70.
    const auto low = [](float v) { return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) & 0xFFU; };
    const std::uint32_t red = low(static_cast<float>(k) * step);
    const std::uint32_t green = low(255.0F - static_cast<float>(k) * step);
    const std::uint32_t blue = low(200.0F - static_cast<float>(j) * step);
    return red + 256U * green + 65536U * blue;
}

std::string ShareText(float share) { return FormatPicture(share, "0.0") + "%"; }

Layout ComputeLayout(const Columns& columns, std::uint32_t stepCount, int width, int height)
{
    Layout l;
    l.width = width;
    l.height = height;
    l.left = static_cast<int>(0.1 * width);
    l.bottom = static_cast<int>(0.1 * height);
    l.plotWidth = width - 2 * l.left;
    l.plotHeight = height - 2 * l.bottom;
    l.columnCount = static_cast<int>(columns.size());

    // Only steps that every column used holds are drawn.
    std::size_t steps = stepCount;
    // Column 1 is not plotted and does not limit the steps. One missing column among these makes
    // the count 0.
    for (int c : {0, 2, 3, 4, 5}) {
        auto found = columns.find(c);
        steps = std::min(steps, found == columns.end() ? std::size_t{0} : found->second.size());
    }
    l.steps = static_cast<int>(steps);
    // The sums, shares and scales keep their zero defaults, and hasShares and drawable stay false.
    if (l.steps == 0) return l;

    l.lastTime = At(columns, 0, l.steps - 1);
    for (int i = 0; i < l.steps; ++i) {
        l.inputMaximum = std::max(l.inputMaximum, At(columns, 2, i));
        l.stackMaximum = std::max(l.stackMaximum, At(columns, 3, i) + At(columns, 4, i) + At(columns, 5, i));
        l.kineticSum += At(columns, 3, i);
        l.dampingSum += At(columns, 4, i);
        l.strainSum += At(columns, 5, i);
    }
    l.topEnergy = l.inputMaximum > l.stackMaximum ? l.inputMaximum : l.stackMaximum;
    const float total = l.strainSum + l.kineticSum + l.dampingSum;
    if (total > 0.0F && std::isfinite(total)) {
        l.hasShares = true;
        l.strainShare = 100.0F * l.strainSum / total;
        l.dampingShare = 100.0F * l.dampingSum / total;
        // Taken as the remainder, so the three shares add up to 100 apart from float rounding.
        l.kineticShare = 100.0F - l.strainShare - l.dampingShare;
    }
    if (l.lastTime > 0.0F && l.topEnergy > 0.0F && std::isfinite(l.lastTime) && std::isfinite(l.topEnergy)) {
        l.drawable = true;
        // The last time lands at 92% of the plot width, leaving room before the axis end. A plot
        // width of 400 and a last time of 20 give a scale of 18.4, or 368 pixels. The vertical
        // scale works likewise.
        l.xScale = static_cast<float>(l.plotWidth) * 0.92F / l.lastTime;
        l.yScale = static_cast<float>(l.plotHeight) * 0.92F / l.topEnergy;
    }
    return l;
}

namespace {

Seed SeedOf(const Columns& columns, const Layout& l, float band)
{
    const int m = l.steps / 2;
    // The band argument is the stacked energy from the axis up to the band's top curve, not the
    // band's own thickness.
    return {l.X(At(columns, 0, m)), static_cast<int>(static_cast<float>(l.height - l.bottom) - band * l.yScale * 0.5F)};
}

}  // namespace

Seed KineticSeed(const Columns& columns, const Layout& l)
{
    const int m = l.steps / 2;
    return SeedOf(columns, l, At(columns, 3, m) + (At(columns, 4, m) + At(columns, 5, m)));
}

Seed DampingSeed(const Columns& columns, const Layout& l)
{
    const int m = l.steps / 2;
    return SeedOf(columns, l, At(columns, 4, m) + At(columns, 5, m));
}

Seed StrainSeed(const Columns& columns, const Layout& l)
{
    const int m = l.steps / 2;
    return SeedOf(columns, l, At(columns, 5, m));
}

float GroupCurveValue(const Columns& columns, int k, int step)
{
    float sum = 0.0F;
    // The curves are cumulative: with groups 6, 7 and 8 at 3, 2 and 1, curve 7 is 5. A k below 6
    // gives 0.
    for (int j = 6; j <= k; ++j) sum += At(columns, j, step);
    return sum;
}

}  // namespace EnergyChart
