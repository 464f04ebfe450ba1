/*
 * Fills in a bar's number, diameter, area and radius once, in the constructor, by searching a
 * fixed table for its designation text.
 */
#include "records/Rebar.h"

#include <array>

namespace {

struct BarSize {
    const char* designation;
    int number;
    float diameter;  // cm
    float area;      // cm²
};

constexpr std::array<BarSize, 11> BarSizes{{
    {"#3", 3, 0.953f, 0.7133f},
    {"#4", 4, 1.27f, 1.27f},
    {"#5", 5, 1.59f, 1.99f},
    {"#6", 6, 1.91f, 2.87f},
    {"#7", 7, 2.22f, 3.87f},
    {"#8", 8, 2.54f, 5.07f},
    {"#9", 9, 2.87f, 6.47f},
    {"#10", 10, 3.22f, 8.14f},
    {"#11", 11, 3.58f, 10.07f},
    {"#14", 14, 4.3f, 14.52f},
    {"#18", 18, 5.73f, 25.79f},
}};

}  // namespace

Rebar::Rebar(const std::string& barDesignation, float barTop, float barLeft, float barFy)
    : name(barDesignation), designation(barDesignation), top(barTop), left(barLeft), fy(barFy)
{
    // The search reads designation, so it runs after the initializer list; assigning designation
    // later does not refresh the looked-up values.
    LookUpBarSize();
}

void Rebar::LookUpBarSize()
{
    // Exact text equality: "#08", "# 8" or "8" match nothing and leave the bar at 0.
    barNumber = 0;
    diameter = 0.0f;
    area = 0.0f;
    for (const BarSize& size : BarSizes) {
        if (designation == size.designation) {
            barNumber = size.number;
            diameter = size.diameter;
            area = size.area;
            break;
        }
    }
    // Taken after the loop, so an unmatched bar gets 0 too; "#8" gives 2.54 * 0.5 = 1.27.
    radius = diameter * 0.5f;
}
