#pragma once

#include "base/LabelLayout.h"

#include <string>
#include <vector>

// The numbers of the response-history plot: pairing two plot functions, resampling one at the
// abscissas of the other, the extents and scales of a paint, the picture's segments, points and
// labels in plot units, and the plot's own number labels. No drawing happens here; the plot
// panel draws what PlotPicture lists.
//
// A series is a vector of floats x0, y0, x1, y1, ...
namespace PlotData {

// The value of the series at abscissa x: the value of a sample at x (the first such sample),
// linear between the last sample with t <= x and the first with t >= x, the first value below the
// first abscissa and the value of the last sample with t <= x beyond the last abscissa. Two
// samples of one abscissa on either side of x give the later one. An empty series gives 0.
float InterpolateAt(float x, const std::vector<float>& series);

// Pairs the vertical and the horizontal series into (horizontal value, vertical value) pairs: by
// position when both are as long; otherwise the shorter gives the abscissas at which the longer is
// resampled. Returns the message of a resampled series whose length differs from the shorter
// one's (empty when none).
std::string PairSeries(const std::vector<float>& vertical, const std::vector<float>& horizontal,
                       std::vector<float>& pairs);

// Plot labels: 0 as "0", magnitudes below 0.00999 or above 100000 as "0.00E+00", the rest with
// three decimals whose trailing zeros (and then a bare point) are cut.
std::string FormatNumber(float value);
std::string CutTrailingZeros(const std::string& text);
// The read-out of a clicked point: two decimals.
std::string FormatReadout(float value);

// Extents, scales and offsets of one paint of a non-empty series on a panel of the given client
// size in pixels.
struct Extents {
    float minX = 1e20F;
    float maxX = -1e20F;
    float minY = 1e20F;
    float maxY = -1e20F;
    float lowestX = 0.0F;  // abscissa of the first pair with the smallest ordinate
    bool degenerateY = false;
    bool degenerateX = false;
    float rangeX = 0.0F;
    float rangeY = 0.0F;
    float scaleX = 0.0F;  // plot units per pixel
    float scaleY = 0.0F;
    float width = 0.0F;  // the drawing space in plot units
    float height = 0.0F;
    float offsetX = 0.0F;
    float offsetY = 0.0F;
};

// The series a paint draws: a series of exactly two pairs whose second abscissa is 0 gets the
// pair (100, second ordinate) for the paint.
std::vector<float> PaintedSeries(const std::vector<float>& series);
// The extents of a non-empty painted series. An end that is round-off against the other
// (RoundOff::DropFromEnds) is 0. A degenerate range (minimum equals maximum m) widens
// to -m .. m for m > 0, 2m .. m for m < 0 and -10 .. 10 for 0, in either direction; then zero is
// put inside both ranges.
Extents ComputeExtents(const std::vector<float>& painted, int clientWidth, int clientHeight);

// The point in plot units under panel pixel (x, y) (y from the top).
void PickPoint(const Extents& extents, int x, int y, int clientHeight, float& plotX, float& plotY);
// "(X,Y) = ( x , y )" with two decimals.
std::string ReadoutText(float plotX, float plotY);

struct Segment {
    float x0, y0, x1, y1;
};
struct Label {
    float x, y;
    std::string text;
    int alignment;  // -1 ends at the anchor, 1 starts there
    bool red;       // the picked and the lowest point
    // Placing (LayOutLabels): 0 the origin, 1 the extremes and the lowest point, 2 the halves.
    int priority = 0;
    // Set by LayOutLabels: the text's shift in pixels (y downwards) and whether it is drawn (the
    // point is drawn either way).
    float dx = 0.0F, dy = 0.0F;
    bool shown = true;
};

// What a paint draws, in plot units.
struct Picture {
    std::vector<Segment> axes;             // width 2, axis colour
    std::vector<Segment> grid;             // width 1, stippled, grid colour
    std::vector<Segment> lines;            // "Line Chart": width 2, data colour
    std::vector<float> points;             // x, y of each pair: size 3, data colour
    std::vector<Label> labels;             // in order, each with a point of size 3 at its anchor
    float pickedX = 0.0F, pickedY = 0.0F;  // size 6, red, with its label
    std::string pickedText;
    // The read-out's place (LayOutLabels): it starts at the point unless it would be cut.
    int pickedAlignment = 1;
    float pickedDx = 0.0F, pickedDy = 0.0F;
};
Picture BuildPicture(const std::vector<float>& painted, const Extents& extents, bool lineChart, float pickedX,
                     float pickedY);
// The picture's labels at their anchors' pixels on a panel of the extents (clientHeight pixels
// high), each with the place last found for it and the axis whose tick it names (the red texts
// none), then the picked point's read-out (priority -1: placed first); none without a usable scale.
std::vector<LabelLayout::Item> LabelItems(const Picture& picture, const Extents& extents, int clientHeight);
// What the picture draws under its labels, in the panel's pixels: the data points and lines, the
// labels' points, the picked point, the axes and their arrows, the grid lines.
LabelLayout::Drawing DrawingOf(const Picture& picture, const Extents& extents, int clientHeight);
// Places the picture's labels on the panel of the extents (clientWidth x clientHeight pixels) with
// LabelLayout::Place: the picked point's read-out first, then the labels; none covers another,
// none is cut by the panel's edge, no point, line, axis, arrow or grid line crosses any of them,
// the ticks' labels of each axis stand in the order of their ticks; of labels that cannot all be
// shown the halves give way first.
void LayOutLabels(Picture& picture, const Extents& extents, int clientWidth, int clientHeight,
                  const LabelLayout::Font& font);

}  // namespace PlotData
