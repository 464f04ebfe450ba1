#include "results/PlotData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using PlotData::InterpolateAt;

TEST(PlotDataInterpolate, ValuesAtBetweenBelowAndBeyondTheSamples)
{
    const std::vector<float> line{0.0F, 0.0F, 1.0F, 10.0F, 2.0F, 20.0F};
    struct Case {
        float x;
        float expected;
    };
    const Case cases[] = {
        {1.5F, 15.0F},  // between two samples
        {1.0F, 10.0F},  // on a sample
        {0.0F, 0.0F},   // on the first
        {-1.0F, 0.0F},  // below the first: the first value
        {2.0F, 20.0F},  // on the last
        {3.0F, 20.0F},  // beyond the last: the last value, not the line through the origin (30)
        {100.0F, 20.0F},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(InterpolateAt(c.x, line), c.expected) << "x = " << c.x;
}

TEST(PlotDataInterpolate, BeyondTheLastOfASeriesThatReturnsToItsFirstAbscissaNeedsNoDivision)
{
    // Every abscissa 0: the value beyond is the last sample's, never a division by zero.
    const std::vector<float> flat{0.0F, 0.0F, 0.0F, 7.0F};
    EXPECT_FLOAT_EQ(InterpolateAt(1.0F, flat), 7.0F);
    EXPECT_FALSE(std::isnan(InterpolateAt(0.5F, flat)));
    // A series turning back: the last sample with t <= x and the first with t >= x.
    const std::vector<float> back{0.0F, 0.0F, 2.0F, 4.0F, 1.0F, 9.0F};
    EXPECT_FLOAT_EQ(InterpolateAt(1.0F, back), 2.0F);
    EXPECT_FLOAT_EQ(InterpolateAt(5.0F, back), 9.0F);
    EXPECT_FLOAT_EQ(InterpolateAt(3.0F, std::vector<float>{}), 0.0F);
}

TEST(PlotDataInterpolate, SamplesSharingAnAbscissaGiveTheLaterValue)
{
    // A step in the series: two samples at t = 1 (5, then 8).
    const std::vector<float> step{0.0F, 0.0F, 1.0F, 5.0F, 1.0F, 8.0F, 2.0F, 10.0F};
    EXPECT_FLOAT_EQ(InterpolateAt(1.0F, step), 8.0F);
    EXPECT_FLOAT_EQ(InterpolateAt(1.5F, step), 9.0F);  // from the later sample on
    EXPECT_FLOAT_EQ(InterpolateAt(0.5F, step), 2.5F);  // up to the earlier one
}

TEST(PlotDataPairing, EqualLengthsPairPositionByPosition)
{
    const std::vector<float> vertical{0.0F, 0.0F, 0.1F, 5.0F, 0.2F, 7.0F};
    const std::vector<float> horizontal{0.0F, 0.0F, 0.1F, -1.0F, 0.2F, -2.0F};
    std::vector<float> pairs;
    EXPECT_EQ(PlotData::PairSeries(vertical, horizontal, pairs), "");
    EXPECT_EQ(pairs, (std::vector<float>{0.0F, 0.0F, -1.0F, 5.0F, -2.0F, 7.0F}));
}

// 101 pairs (t = 0, 0.01, ..., 1; v = 2 t) against 51 (t = 0, 0.02, ..., 1; v = t^2): the 51
// abscissas of the shorter give the times at which the longer is resampled.
std::vector<float> Series(int pairs, float dt, float (*f)(float))
{
    std::vector<float> s;
    for (int j = 0; j < pairs; ++j) {
        const float t = static_cast<float>(j) * dt;
        s.push_back(t);
        s.push_back(f(t));
    }
    return s;
}
float Twice(float t) { return 2.0F * t; }
float Square(float t) { return t * t; }

TEST(PlotDataPairing, OneHundredAndOneAgainstFiftyOnePairs)
{
    const std::vector<float> longer = Series(101, 0.01F, Twice);
    const std::vector<float> shorter = Series(51, 0.02F, Square);
    std::vector<float> pairs;
    // Vertical longer: the horizontal gives its own values, the vertical is resampled.
    EXPECT_EQ(PlotData::PairSeries(longer, shorter, pairs), "");
    ASSERT_EQ(pairs.size(), 102U);
    for (int j = 0; j < 51; ++j) {
        const float t = static_cast<float>(j) * 0.02F;
        EXPECT_FLOAT_EQ(pairs[2 * j], t * t) << j;
        EXPECT_NEAR(pairs[2 * j + 1], 2.0F * t, 1e-5F) << j;
    }
    // Vertical shorter: the horizontal (longer) is resampled.
    EXPECT_EQ(PlotData::PairSeries(shorter, longer, pairs), "");
    ASSERT_EQ(pairs.size(), 102U);
    for (int j = 0; j < 51; ++j) {
        const float t = static_cast<float>(j) * 0.02F;
        EXPECT_NEAR(pairs[2 * j], 2.0F * t, 1e-5F) << j;
        EXPECT_FLOAT_EQ(pairs[2 * j + 1], t * t) << j;
    }
}

TEST(PlotDataFormat, NumberLabelsOfThePlot)
{
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0F, "0"},
        {0.005F, "5.00E-03"},
        {150000.0F, "1.50E+05"},
        {12.34F, "12.34"},
        {7.0F, "7"},
        {3.0F, "3"},
        {2.5F, "2.5"},
        {-0.125F, "-0.125"},
        {0.0012F, "1.20E-03"},
        {250000.0F, "2.50E+05"},
        {100000.0F, "100000"},
        {-0.005F, "-5.00E-03"},
        {0.00999F, "0.01"},
    };
    for (const Case& c : cases) EXPECT_EQ(PlotData::FormatNumber(c.value), c.text) << c.value;
    EXPECT_EQ(PlotData::CutTrailingZeros("12"), "12");
    EXPECT_EQ(PlotData::CutTrailingZeros("3.000"), "3");
    EXPECT_EQ(PlotData::CutTrailingZeros("2.500"), "2.5");
    EXPECT_EQ(PlotData::ReadoutText(1.234F, -0.5F), "(X,Y) = ( 1.23 , -0.50 )");
}

PlotData::Extents ExtentsOf(const std::vector<float>& series)
{
    return PlotData::ComputeExtents(PlotData::PaintedSeries(series), 816, 169);
}

TEST(PlotDataExtents, RangesWidenAndAlwaysHoldZero)
{
    struct Case {
        const char* what;
        std::vector<float> series;
        float minX, maxX, minY, maxY;
        bool degenerateY;
    };
    const Case cases[] = {
        {"mixed signs", {0, 0, 1, 5, 2, -3}, 0, 2, -3, 5, false},
        {"all ordinates 0", {0, 0, 1, 0, 2, 0}, 0, 2, -10, 10, true},
        {"all at or below 0", {0, 0, 1, -2, 2, -4}, 0, 2, -4, 0, false},
        {"all at or above 0", {0, 0, 1, 2, 2, 4}, 0, 2, 0, 4, false},
        {"all above 0, degenerate", {1, 3, 2, 3}, 0, 2, -3, 3, true},
        {"all below 0, degenerate", {1, -3, 2, -3}, 0, 2, -6, 0, true},
        {"origin and (0, 7): the pair (100, 7) is added", {0, 0, 0, 7}, 0, 100, 0, 7, false},
        // The origin alone has no abscissa range: it widens like an ordinate range.
        {"origin alone", {0, 0}, -10, 10, -10, 10, true},
        {"abscissas all 2", {2, 1, 2, 5, 2, 3}, -2, 2, 0, 5, false},
        {"abscissas all -2", {-2, 1, -2, 5}, -4, 0, 0, 5, false},
        // An end of round-off against the other (at most 1e-6 of it) is 0; round-off alone is a range.
        {"a gravity row's round-off shear", {0.203F, -1.525e-10F, 6, 163700, 14.4F, 98000}, 0, 14.4F, 0, 163700, false},
        {"round-off on both axes", {-2e-12F, 5, 3, -4e-6F}, 0, 3, 0, 5, false},
        {"a millionth and more is no round-off", {1, -0.2F, 2, 163700}, 0, 2, -0.2F, 163700, false},
        {"round-off alone", {1, -1.5e-10F, 2, 0}, 0, 2, -1.5e-10F, 0, false},
    };
    for (const Case& c : cases) {
        const PlotData::Extents e = ExtentsOf(c.series);
        EXPECT_FLOAT_EQ(e.minX, c.minX) << c.what;
        EXPECT_FLOAT_EQ(e.maxX, c.maxX) << c.what;
        EXPECT_FLOAT_EQ(e.minY, c.minY) << c.what;
        EXPECT_FLOAT_EQ(e.maxY, c.maxY) << c.what;
        EXPECT_EQ(e.degenerateY, c.degenerateY) << c.what;
        EXPECT_GT(e.rangeX, 0.0F) << c.what;
        EXPECT_GT(e.rangeY, 0.0F) << c.what;
        // The data fill the middle 1 / 1.38 of the panel.
        EXPECT_NEAR(e.width, e.rangeX * 1.38F, 1e-4F * e.rangeX) << c.what;
        EXPECT_NEAR(e.offsetX, (e.width - e.rangeX) * 0.5F - e.minX, 1e-4F * e.rangeX) << c.what;
    }
}

TEST(PlotDataExtents, TheLowestPointAndItsLabel)
{
    const std::vector<float> series{0, 0, 1, -2, 2, -4, 3, -4, 4, 1};
    const PlotData::Extents e = ExtentsOf(series);
    EXPECT_FLOAT_EQ(e.lowestX, 2.0F);  // the first pair with the smallest ordinate
    const PlotData::Picture p = PlotData::BuildPicture(PlotData::PaintedSeries(series), e, false, 0.0F, 0.0F);
    std::vector<std::string> texts;
    for (const auto& label : p.labels) texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<std::string>{" 0 ", " 4", " 2", "1", "0.5", " ( 2, -4 ) ", "-4", "-2"}));
    EXPECT_TRUE(p.labels[5].red);
    EXPECT_EQ(p.labels[5].alignment, 1);
    EXPECT_EQ(p.labels[0].alignment, -1);
    EXPECT_EQ(p.pickedText, " ( 0, 0 ) ");
    EXPECT_EQ(p.grid.size(), 4U);
    EXPECT_TRUE(p.lines.empty());
    EXPECT_EQ(p.points.size(), series.size());

    // All ordinates 0: no lowest-point label.
    const std::vector<float> flat{0, 0, 1, 0};
    const PlotData::Picture q = PlotData::BuildPicture(flat, ExtentsOf(flat), true, 0.0F, 0.0F);
    for (const auto& label : q.labels) EXPECT_FALSE(label.red) << label.text;
    EXPECT_EQ(q.lines.size(), 1U);
}

TEST(PlotDataReadout, TheLowerLeftCornerIsTheDrawingSpaceOrigin)
{
    const PlotData::Extents e = ExtentsOf({0, 0, 1, 5, 2, -3});
    float x = 0.0F, y = 0.0F;
    PlotData::PickPoint(e, 0, 169, 169, x, y);
    EXPECT_FLOAT_EQ(x, -e.offsetX);
    EXPECT_FLOAT_EQ(y, -e.offsetY);
}

}  // namespace
