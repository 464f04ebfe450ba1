#pragma once

#include "Format/TextFormat.h"

// The largest and the smallest value of one response over the output steps, each with the time
// (or step) at which it was reached. Both start at zero. A value equal to the largest moves its
// time to the later step; the smallest keeps the first step at which it was reached.
struct Extremes {
    double max = 0.0, timeMax = 0.0, min = 0.0, timeMin = 0.0;

    void Update(double value, double t)
    {
        if (value >= max) max = value, timeMax = t;
        if (value < min) min = value, timeMin = t;
    }

    // One group of an envelope line: " %13.3E%10.3f%13.3E%10.3f" (largest, its time, smallest,
    // its time).
    void AppendTo(Format::TextFormat& line) const
    {
        line.Char(' ').Exp(max, 13, 3).Fixed(timeMax, 10, 3).Exp(min, 13, 3).Fixed(timeMin, 10, 3);
    }
};
