#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The numbers of the energy distribution chart: the kinetic, damping and strain energies stacked
// over time as three bands, their shares, the input energy and the energy groups as curves, and
// the ticks of both axes. Columns: 0 time (or step), 1 unbalance ratio, 2 input, 3 kinetic,
// 4 damping, 5 strain energy, 6 and above one energy group each. Pixel coordinates are those of
// an image of width x height, y down; a computed coordinate becomes a pixel by truncation.
namespace EnergyChart {

using Columns = std::map<int, std::vector<float>>;

// Ticks of an axis reaching `top`: with divisor q = 10, 100, 1000, ... the first q that leaves at
// most five whole multiples r gives 0, q, ..., r q, then `top` itself when it lies more than 0.01
// beyond r q. No ticks for a top that is not a positive finite number.
std::vector<float> Ticks(float top);
// Tick labels: "0", else "0E+0" (time) and "0E+00" (energy).
std::string TimeTickText(float value);
std::string EnergyTickText(float value);

// The colour of energy group column k (6 .. count - 1) of `count` columns as 0x00BBGGRR.
std::uint32_t GroupColour(int k, int count);

// A share in percent with one decimal and the percent sign ("25.0%").
std::string ShareText(float share);

struct Layout {
    int width = 0, height = 0;
    int left = 0, bottom = 0;           // margins: 0.1 of the width and height
    int plotWidth = 0, plotHeight = 0;  // width - 2 left, height - 2 bottom
    int arrow = 5;
    int steps = 0;  // output steps drawn: the step count, at most the shortest column
    int columnCount = 0;
    float lastTime = 0.0F;
    float topEnergy = 0.0F;
    float inputMaximum = 0.0F, stackMaximum = 0.0F;
    float xScale = 0.0F, yScale = 0.0F;
    float kineticSum = 0.0F, dampingSum = 0.0F, strainSum = 0.0F;
    float kineticShare = 0.0F, dampingShare = 0.0F, strainShare = 0.0F;
    bool hasShares = false;  // the three sums are positive in total
    bool drawable = false;   // steps, a positive last time and some energy: the bands can be drawn

    int X(float t) const { return static_cast<int>(t * xScale + static_cast<float>(left)); }
    int Y(float e) const { return static_cast<int>(static_cast<float>(height - bottom) - e * yScale); }
};

Layout ComputeLayout(const Columns& columns, std::uint32_t stepCount, int width, int height);

// The fill seeds of the three bands at the middle step (m = steps / 2): half way up each band's
// top curve.
struct Seed {
    int x, y;
};
Seed KineticSeed(const Columns& columns, const Layout& layout);
Seed DampingSeed(const Columns& columns, const Layout& layout);
Seed StrainSeed(const Columns& columns, const Layout& layout);

// The energy of group curve k at step i: the sum of the group columns 6 .. k.
float GroupCurveValue(const Columns& columns, int k, int step);

}  // namespace EnergyChart
