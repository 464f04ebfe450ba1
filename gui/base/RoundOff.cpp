/*
 * Tests magnitudes against a relative threshold, with one predicate deciding for single values and
 * for axis ends alike.
 */
#include "base/RoundOff.h"

#include <algorithm>
#include <cmath>

namespace RoundOff {

bool Is(float value, float scale)
{
    if (!std::isfinite(value) || !std::isfinite(scale)) return false;
    // Against 163700 the limit is about 0.1637; against a scale of 0 only 0 itself passes.
    return std::fabs(value) <= Share * std::fabs(scale);
}

float ScaleOf(std::span<const float> values)
{
    float scale = 0.0f;
    for (const float value : values)
        if (std::isfinite(value)) scale = std::max(scale, std::fabs(value));
    return scale;
}

float Dropped(float value, float scale) { return Is(value, scale) ? 0.0f : value; }

void DropFromEnds(float& minimum, float& maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum)) return;
    // Taken before either end changes, so both are judged by the same scale.
    const float scale = std::max(std::fabs(minimum), std::fabs(maximum));
    minimum = Dropped(minimum, scale);
    maximum = Dropped(maximum, scale);
}

}  // namespace RoundOff
