#include "Element/Gauss_Legendre.h"

#include "Utility/Console.h"

#include <ostream>

namespace {

// The non-negative points of each rule from the centre outwards and their weights; a negative
// point mirrors a positive one with the same weight. Index n - 2.
struct Rule {
    int half;  // entries below
    double point[5];
    double weight[5];
};

const Rule kRules[8] = {
    {1, {0.5773502692}, {1.0000000000}},
    {2, {0.0000000000, 0.7745966692}, {0.8888888889, 0.5555555556}},
    {2, {0.3399810436, 0.8611363116}, {0.6521451549, 0.3478548451}},
    {3, {0.0000000000, 0.5384693101, 0.9061798459}, {0.5688888889, 0.4786286705, 0.2369268850}},
    {3, {0.2386191861, 0.6612093865, 0.9324695142}, {0.4679139346, 0.3607615730, 0.1713244924}},
    {4,
     {0.0000000000, 0.4058451514, 0.7415311856, 0.9491079123},
     {0.4179591837, 0.3818300505, 0.2797053915, 0.1294849662}},
    {4,
     {0.1834346425, 0.5255324099, 0.7966664774, 0.9602898565},
     {0.3626837834, 0.3137066459, 0.2223810345, 0.1012285363}},
    {5,
     {0.0000000000, 0.3242534234, 0.6133714327, 0.8360311073, 0.9681602395},
     {0.3302393550, 0.3123470770, 0.2606106964, 0.1806481607, 0.0812743884}},
};

}  // namespace

Gauss_Legendre::Gauss_Legendre(int n, double a, double b) : IntgPts(n, a, b) { ComputeLocations(); }

void Gauss_Legendre::SetStandardPoints()
{
    if (count < kFewest || count > kMost) {
        Console::Say(Msg::kNoIntegrationRule, count);
        return;
    }
    const Rule& rule = kRules[count - kFewest];
    const bool odd = count % 2 == 1;
    // From -1 towards the centre: the mirrored points, outermost first.
    for (int k = rule.half - 1; k >= (odd ? 1 : 0); --k) {
        points.push_back(-rule.point[k]);
        weights.push_back(rule.weight[k]);
    }
    for (int k = 0; k < rule.half; ++k) {
        points.push_back(rule.point[k]);
        weights.push_back(rule.weight[k]);
    }
}
