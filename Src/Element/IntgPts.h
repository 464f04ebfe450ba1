#pragma once

#include <vector>

// Integration points of a one-dimensional quadrature rule on an interval [a, b] of an element's
// axis: the number of points n, the standard points on [-1, 1] in ascending order, their weights
// (those of the standard interval: they sum to 2, so a user scales them by (b - a) / 2) and the
// points mapped onto [a, b].
//
// A kind fills the standard points and weights (SetStandardPoints); ComputeLocations maps them.
// A count the kind does not provide leaves all three lists empty, so a user must compare the
// list sizes with GetCount before reading them.
class IntgPts {
public:
    // Stores n, a and b; the lists start empty.
    IntgPts(int count, double start, double end);
    virtual ~IntgPts();

    IntgPts(const IntgPts&) = delete;
    IntgPts& operator=(const IntgPts&) = delete;

    int GetCount() const { return count; }
    double GetStart() const { return start; }
    double GetEnd() const { return end; }
    // Copies of the three lists.
    std::vector<double> GetStandardPoints() const { return points; }
    std::vector<double> GetLocations() const { return locations; }
    std::vector<double> GetWeights() const { return weights; }
    // Whether the kind provides n points (the three lists then hold n entries each).
    bool IsComplete() const;

protected:
    // Appends the standard points and weights for count.
    virtual void SetStandardPoints() = 0;
    // SetStandardPoints, then one location ((b - a) x point + (b + a)) x 0.5 per point, appended.
    void ComputeLocations();

    int count;
    double start;
    double end;
    std::vector<double> points;
    std::vector<double> weights;
    std::vector<double> locations;
};
