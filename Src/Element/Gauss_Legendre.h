#pragma once

#include "Element/IntgPts.h"

// Gauss-Legendre rule of 2 to 9 points: the abscissae and weights of the published tables, each
// stored rounded to ten decimal places (the outer weights of the five-point rule as 0.2369268850).
// An n-point rule integrates polynomials up to degree 2n - 1 exactly.
//
// Any other count writes on the console (not into the echo) that the count is not provided, in
// the engine's Chinese message text (UTF-8), and leaves the lists empty; the element that asked
// then stops the run.
class Gauss_Legendre : public IntgPts {
public:
    // A complete object: the points, weights and locations on [start, end].
    Gauss_Legendre(int count, double start, double end);

    static constexpr int kFewest = 2;
    static constexpr int kMost = 9;

protected:
    void SetStandardPoints() override;
};
