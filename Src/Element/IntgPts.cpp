/*
 * Maps standard points from [-1, 1] onto [a, b]; a derived constructor must start this, since the
 * base constructor cannot reach its SetStandardPoints.
 */
#include "Element/IntgPts.h"

IntgPts::IntgPts(int n, double a, double b) : count(n), start(a), end(b) {}

IntgPts::~IntgPts() = default;

bool IntgPts::IsComplete() const
{
    const auto n = static_cast<std::size_t>(count);
    return count > 0 && points.size() == n && weights.size() == n && locations.size() == n;
}

void IntgPts::ComputeLocations()
{
    SetStandardPoints();
    for (double point : points) locations.push_back(((end - start) * point + (end + start)) * 0.5);
}
