#pragma once

#include <span>

// Round-off of 0 among numbers of one scale. A push-over curve's gravity rows carry a base shear
// such as -1.525e-10 against a push of 163700: no value of the curve, but what the analysis left
// of 0. A value is round-off against a scale (the largest magnitude among the values it stands
// with: the two ends of an axis, the rows of a table's column) when its magnitude is at most Share
// of that scale; the plots give it no tick and the tables print it as 0. Non-finite values never
// are, and a scale that is not finite makes none.
namespace RoundOff {

inline constexpr float Share = 1e-6f;

bool Is(float value, float scale);
// The largest finite magnitude among the values (0 when there is none).
float ScaleOf(std::span<const float> values);
// The value, or 0 when it is round-off against the scale.
float Dropped(float value, float scale);
// An axis's ends from a curve's data: an end that is round-off against the larger magnitude of the
// two is taken as 0, so that the axis gets no tick, grid line or label for it (a curve of none but
// round-off values keeps its ends). Non-finite ends are left as they are.
void DropFromEnds(float& minimum, float& maximum);

}  // namespace RoundOff
