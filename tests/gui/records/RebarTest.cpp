/*
 * Builds bars from a designation and three numbers and checks the size each one gets. A listed
 * designation must give its number, diameter and area, with the radius derived from the diameter,
 * while an unlisted one gives zeros and still keeps its name.
 */
#include "records/Rebar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RebarTest, EveryBarSizeOfTheTable)
{
    struct Case {
        const char* designation;
        int number;
        float diameter;
        float area;
    };
    const Case cases[] = {
        {"#3", 3, 0.953f, 0.7133f}, {"#4", 4, 1.27f, 1.27f},   {"#5", 5, 1.59f, 1.99f},    {"#6", 6, 1.91f, 2.87f},
        {"#7", 7, 2.22f, 3.87f},    {"#8", 8, 2.54f, 5.07f},   {"#9", 9, 2.87f, 6.47f},    {"#10", 10, 3.22f, 8.14f},
        {"#11", 11, 3.58f, 10.07f}, {"#14", 14, 4.3f, 14.52f}, {"#18", 18, 5.73f, 25.79f},
    };
    for (const Case& c : cases) {
        const Rebar bar(c.designation, 5.0f, 7.5f, 4200.0f);
        EXPECT_EQ(bar.name, c.designation);
        EXPECT_EQ(bar.designation, c.designation);
        EXPECT_EQ(bar.barNumber, c.number) << c.designation;
        // Compared exactly: the bar must hold the same float as the literal, so a more precise
        // diameter would fail here.
        EXPECT_EQ(bar.diameter, c.diameter) << c.designation;
        EXPECT_EQ(bar.area, c.area) << c.designation;
        EXPECT_EQ(bar.radius, c.diameter * 0.5f) << c.designation;
        EXPECT_EQ(bar.top, 5.0f);
        EXPECT_EQ(bar.left, 7.5f);
        EXPECT_EQ(bar.fy, 4200.0f);
    }
}

// A designation a model file may carry but the table lacks gives a bar of zero size.
TEST(RebarTest, AnUnknownDesignationGivesZeroSize)
{
    // The designation is matched whole, not read as a number: "#08" and "8" give zeros although 8
    // is a listed size.
    for (const char* designation : {"#12", "#08", "# 8", "8", "", "#2", "D8"}) {
        const Rebar bar(designation, 1.0f, 2.0f, 2800.0f);
        EXPECT_EQ(bar.name, designation);
        EXPECT_EQ(bar.barNumber, 0) << designation;
        EXPECT_EQ(bar.diameter, 0.0f) << designation;
        EXPECT_EQ(bar.area, 0.0f) << designation;
        EXPECT_EQ(bar.radius, 0.0f) << designation;
        EXPECT_EQ(bar.fy, 2800.0f);
    }
}

}  // namespace
