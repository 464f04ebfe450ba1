/*
 * Turns two response histories into one plot curve and works out how it sits on a panel.
 * PairSeries makes the pairs, PaintedSeries and ComputeExtents settle the range, scale and offset,
 * BuildPicture lists shapes and labels in plot units, and LayOutLabels finds the labels' places in
 * pixels. The Extents of one paint tie these steps together: the picture, its pixel positions and
 * a picked point agree only when they use the same Extents and client height.
 */
#include "results/PlotData.h"

#include "base/PictureFormat.h"
#include "base/RoundOff.h"

#include <cmath>
#include <cstddef>

namespace PlotData {

// Scans from the start and stops at the first sample at or past x, so the abscissas must ascend.
// For (0,0), (1,10), (2,20) and x = 1.5, b ends at 1 and i at 2, giving 10 + 10 / 1 * 0.5 = 15.
float InterpolateAt(float x, const std::vector<float>& series)
{
    const std::size_t pairs = series.size() / 2;
    if (pairs == 0) return 0.0F;
    std::size_t b = 0;
    std::size_t i = 0;
    bool above = false;  // a sample with t >= x was found
    for (std::size_t j = 0; j < pairs; ++j) {
        const float t = series[2 * j];
        if (t <= x) b = j;
        if (t >= x) {
            // Samples sharing the abscissa x: the later one holds.
            while (t == x && j + 1 < pairs && series[2 * (j + 1)] == x) ++j;
            if (t == x) b = j;
            i = j;
            above = true;
            break;
        }
    }
    // Below the first abscissa the loop stops at once with b = i = 0, so the test that follows
    // returns the first value.
    const float vb = series[2 * b + 1];
    // Beyond the last abscissa the curve stays at the last sample's value.
    if (!above || i == b) return vb;
    const float tb = series[2 * b];
    const float ti = series[2 * i];
    const float vi = series[2 * i + 1];
    if (ti == tb) return vi;
    return vb + (vi - vb) / (ti - tb) * (x - tb);
}

// The output is cleared before the inputs are read, so pairs must not be the same vector as either
// input.
std::string PairSeries(const std::vector<float>& vertical, const std::vector<float>& horizontal,
                       std::vector<float>& pairs)
{
    pairs.clear();
    if (vertical.size() == horizontal.size()) {
        pairs.reserve(vertical.size());
        // Ordinates sit at the odd positions. The abscissas are not compared, so series of equal
        // length are taken to share their steps: vertical {0,0,1,5} and horizontal {0,0,1,2} give
        // {0,0,2,5}.
        for (std::size_t j = 1; j < vertical.size(); j += 2) {
            pairs.push_back(horizontal[j]);
            pairs.push_back(vertical[j]);
        }
        return {};
    }
    const bool verticalShorter = vertical.size() < horizontal.size();
    const std::vector<float>& shorter = verticalShorter ? vertical : horizontal;
    const std::vector<float>& longer = verticalShorter ? horizontal : vertical;
    std::vector<float> resampled;
    resampled.reserve(shorter.size());
    // With vertical {0,0,2,8} and horizontal {0,0,1,3,2,4}, the horizontal one is resampled at 0
    // and 2 to {0,0,2,4}, and the pairs become {0,0,4,8}.
    for (std::size_t j = 0; j + 1 < shorter.size(); j += 2) {
        resampled.push_back(shorter[j]);
        resampled.push_back(InterpolateAt(shorter[j], longer));
    }
    std::string message;
    // The loop above takes whole pairs, so the sizes differ only when the shorter series has an
    // odd count: 5 floats give 4. The pairs are still built in that case.
    if (resampled.size() != shorter.size())
        message = verticalShorter ? "pre_process_file.size()!=tmp_V_file.size()"
                                  : "pre_process_file.size()!=tmp_H_file.size()";
    pairs.reserve(resampled.size());
    for (std::size_t j = 1; j < resampled.size(); j += 2) {
        const float own = shorter[j];
        const float other = resampled[j];
        pairs.push_back(verticalShorter ? other : own);
        pairs.push_back(verticalShorter ? own : other);
    }
    return message;
}

// Meant for fixed-point text: "0.500" becomes "0.5" and "2.000" becomes "2", while "100" has no
// point and keeps its zeros. Text with an exponent must not come here, as "1.00E+10" would end as
// "1.00E+1".
std::string CutTrailingZeros(const std::string& text)
{
    if (text.find('.') == std::string::npos) return text;
    std::string result = text;
    while (!result.empty() && result.back() == '0') result.pop_back();
    if (!result.empty() && result.back() == '.') result.pop_back();
    return result;
}

std::string FormatNumber(float value)
{
    // NaN has to be caught first: it fails every comparison below and would fall through to the
    // three-decimal format.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0.0F ? "-INF" : "INF";
    const float magnitude = std::fabs(value);
    // The literal 0.0 is formatted instead of value, so a negative zero shows no sign.
    if (magnitude == 0.0F) return CutTrailingZeros(FormatPicture(0.0, "0.000"));
    if (magnitude < 0.00999F) return FormatPicture(value, "0.00E+00");
    if (magnitude > 100000.0F) return FormatPicture(value, "0.00E+00");
    return CutTrailingZeros(FormatPicture(value, "0.000"));
}

std::string FormatReadout(float value)
{
    if (!std::isfinite(value)) return FormatNumber(value);
    return FormatPicture(value, "0.00");
}

// Works on a copy, so the caller's series keeps its length. {0,0,0,5} is painted as
// {0,0,0,5,100,5}, which gives the flat line at 5 a width.
std::vector<float> PaintedSeries(const std::vector<float>& series)
{
    std::vector<float> painted = series;
    if (painted.size() == 4 && painted[2] == 0.0F) {
        painted.push_back(100.0F);
        painted.push_back(painted[3]);
    }
    return painted;
}

namespace {

// A range of no width: -m .. m above 0, 2m .. m below 0, -10 .. 10 at 0.
bool Widen(float& minimum, float& maximum)
{
    if (minimum != maximum) return false;
    const float m = minimum;
    if (m > 0.0F) {
        minimum = -m;
    } else if (m < 0.0F) {
        // For m = -3 the range becomes -6 .. -3, and IncludeZero later raises its upper end to 0.
        minimum = 2.0F * m;
    } else {
        maximum = 10.0F;
        minimum = -10.0F;
    }
    return true;
}

// BuildPicture draws the axes through 0, so 0 must lie in both ranges: 2 .. 8 becomes 0 .. 8.
// Afterwards minimum <= 0 <= maximum holds.
void IncludeZero(float& minimum, float& maximum)
{
    if (minimum < 0.0F && maximum < 0.0F) maximum = 0.0F;
    if (minimum > 0.0F && maximum > 0.0F) minimum = 0.0F;
}

}  // namespace

Extents ComputeExtents(const std::vector<float>& painted, int clientWidth, int clientHeight)
{
    Extents e;
    // The ends start inverted at 1e20 and -1e20, so an empty series would leave them inverted. A
    // NaN coordinate fails the comparisons and does not move an end.
    for (std::size_t j = 0; j + 1 < painted.size(); j += 2) {
        const float x = painted[j];
        const float y = painted[j + 1];
        if (x < e.minX) e.minX = x;
        if (x > e.maxX) e.maxX = x;
        if (y < e.minY) {
            e.minY = y;
            e.lowestX = x;
        }
        if (y > e.maxY) e.maxY = y;
    }
    // A gravity row's round-off (a base shear of -1.5e-10 beside a push of 1.6e+05) is no extent.
    RoundOff::DropFromEnds(e.minY, e.maxY);
    RoundOff::DropFromEnds(e.minX, e.maxX);
    // Widening has to come before IncludeZero. A curve constant at 5 becomes -5 .. 5 here; with
    // zero included first it would be 0 .. 5 and would no longer count as degenerate.
    e.degenerateY = Widen(e.minY, e.maxY);
    // An abscissa range of no width (the origin alone, a horizontal function that stays at 0)
    // would give a projection of no width.
    e.degenerateX = Widen(e.minX, e.maxX);
    IncludeZero(e.minY, e.maxY);
    IncludeZero(e.minX, e.maxX);
    e.rangeY = e.maxY - e.minY;
    e.rangeX = e.maxX - e.minX;
    // A panel without size counts as one pixel, which keeps the divisions below finite.
    const float w = clientWidth > 0 ? static_cast<float>(clientWidth) : 1.0F;
    const float h = clientHeight > 0 ? static_cast<float>(clientHeight) : 1.0F;
    // The data takes 1 / 1.38 of the panel and the rest is split into equal margins. For x from 0
    // to 100 on 690 pixels, scaleX is 0.2, width 138 and offsetX 19, so 0 lands at pixel 95 and
    // 100 at pixel 595.
    e.scaleX = e.rangeX * 1.38F / w;
    e.scaleY = e.rangeY * 1.38F / h;
    e.width = w * e.scaleX;
    e.height = h * e.scaleY;
    e.offsetX = (e.width - e.rangeX) * 0.5F - e.minX;
    e.offsetY = (e.height - e.rangeY) * 0.5F - e.minY;
    return e;
}

// The inverse of the pixel mapping in LabelItems and DrawingOf: with scaleX 0.2 and offsetX 19,
// pixel 95 gives 95 * 0.2 - 19 = 0. Panel rows count downwards, hence clientHeight - y.
void PickPoint(const Extents& extents, int x, int y, int clientHeight, float& plotX, float& plotY)
{
    plotX = static_cast<float>(x) * extents.scaleX - extents.offsetX;
    plotY = static_cast<float>(clientHeight - y) * extents.scaleY - extents.offsetY;
}

std::string ReadoutText(float plotX, float plotY)
{
    return "(X,Y) = ( " + FormatReadout(plotX) + " , " + FormatReadout(plotY) + " )";
}

Picture BuildPicture(const std::vector<float>& painted, const Extents& e, bool lineChart, float pickedX, float pickedY)
{
    Picture p;
    const float rX = e.rangeX;
    const float rY = e.rangeY;
    // The axes reach 5% of the range past the maximum, and their arrow heads fall back to 3%. Both
    // stay inside the 19% margin that ComputeExtents leaves on each side.
    const float topY = e.maxY + 0.05F * rY;
    const float rightX = e.maxX + 0.05F * rX;
    p.axes = {{0.0F, e.minY, 0.0F, topY},
              {0.0F, topY, 0.02F * rX, e.maxY + 0.03F * rY},
              {0.0F, topY, -0.02F * rX, e.maxY + 0.03F * rY},
              {e.minX, 0.0F, rightX, 0.0F},
              {rightX, 0.0F, e.maxX + 0.03F * rX, 0.02F * rY},
              {rightX, 0.0F, e.maxX + 0.03F * rX, -0.02F * rY}};
    // The minimum is never above 0 after ComputeExtents, so this means a negative part exists. At
    // 0 the grid line would lie on the x axis.
    if (e.minY != 0.0F) {
        p.grid.push_back({e.minX, e.minY, e.maxX, e.minY});
        p.grid.push_back({e.minX, 0.5F * e.minY, e.maxX, 0.5F * e.minY});
    }
    if (e.maxY > 0.0F) {
        p.grid.push_back({e.minX, e.maxY, e.maxX, e.maxY});
        p.grid.push_back({e.minX, 0.5F * e.maxY, e.maxX, 0.5F * e.maxY});
    }

    p.points.reserve(painted.size());
    for (std::size_t j = 0; j + 1 < painted.size(); j += 2) {
        p.points.push_back(painted[j]);
        p.points.push_back(painted[j + 1]);
        // Joins each pair to the one before it in series order, so n pairs give n - 1 lines.
        if (lineChart && j > 0) p.lines.push_back({painted[j - 2], painted[j - 1], painted[j], painted[j + 1]});
    }
    p.pickedX = pickedX;
    p.pickedY = pickedY;
    p.pickedText = " ( " + FormatNumber(pickedX) + ", " + FormatNumber(pickedY) + " ) ";

    p.labels.push_back({0.0F, 0.0F, " 0 ", -1, false, 0});
    if (e.maxX > 0.0F) {
        p.labels.push_back({e.maxX, 0.0F, " " + FormatNumber(e.maxX), 1, false, 1});
        p.labels.push_back({0.5F * e.maxX, 0.0F, " " + FormatNumber(0.5F * e.maxX), 1, false, 2});
    }
    if (e.minX != 0.0F) {
        p.labels.push_back({e.minX, 0.0F, " " + FormatNumber(e.minX), 1, false, 1});
        p.labels.push_back({0.5F * e.minX, 0.0F, " " + FormatNumber(0.5F * e.minX), 1, false, 2});
    }
    if (e.maxY > 0.0F) {
        p.labels.push_back({0.0F, e.maxY, FormatNumber(e.maxY), -1, false, 1});
        p.labels.push_back({0.0F, 0.5F * e.maxY, FormatNumber(0.5F * e.maxY), -1, false, 2});
    }
    // A widened range has a made-up minimum that no sample reaches, so the lowest-point label is
    // left out for it.
    if (e.minY != 0.0F && !e.degenerateY)
        p.labels.push_back(
            {e.lowestX, e.minY, " ( " + FormatNumber(e.lowestX) + ", " + FormatNumber(e.minY) + " ) ", 1, true, 1});
    if (e.minY != 0.0F) {
        p.labels.push_back({0.0F, e.minY, FormatNumber(e.minY), -1, false, 1});
        p.labels.push_back({0.0F, 0.5F * e.minY, FormatNumber(0.5F * e.minY), -1, false, 2});
    }
    return p;
}

// Returns one item per label in the order of p.labels, with the read-out last. LayOutLabels finds
// its results again by these positions.
std::vector<LabelLayout::Item> LabelItems(const Picture& p, const Extents& e, int clientHeight)
{
    std::vector<LabelLayout::Item> items;
    // Written as a negation so that a NaN scale is refused as well as zero; the mappings below
    // divide by both scales.
    if (!(e.scaleX > 0.0F) || !(e.scaleY > 0.0F)) return items;
    const auto h = static_cast<float>(clientHeight);
    const auto pixelX = [&](float x) { return (x + e.offsetX) / e.scaleX; };
    const auto pixelY = [&](float y) { return h - (y + e.offsetY) / e.scaleY; };
    items.reserve(p.labels.size() + 1);
    // A tick at (50, 0) gets AlongX alone, while the origin at (0, 0) gets both axis flags.
    for (const Label& label : p.labels) {
        items.push_back(LabelLayout::ItemAt(label, pixelX(label.x), pixelY(label.y)));
        items.back().clear = label.red;
        // The origin's, the x axis's and the y axis's ticks keep their order; the red texts have none.
        if (!label.red)
            items.back().axis =
                (label.y == 0.0F ? LabelLayout::AlongX : 0) | (label.x == 0.0F ? LabelLayout::AlongY : 0);
    }
    LabelLayout::Item readout;
    readout.x = pixelX(p.pickedX);
    readout.y = pixelY(p.pickedY);
    readout.text = p.pickedText;
    readout.alignment = p.pickedAlignment;
    readout.priority = -1;
    readout.clear = true;
    readout.dx = p.pickedDx;
    readout.dy = p.pickedDy;
    items.push_back(readout);
    return items;
}

// Must map to pixels exactly as LabelItems does, or the labels would be kept clear of places where
// nothing is drawn.
LabelLayout::Drawing DrawingOf(const Picture& p, const Extents& e, int clientHeight)
{
    LabelLayout::Drawing drawing;
    if (!(e.scaleX > 0.0F) || !(e.scaleY > 0.0F)) return drawing;
    const auto h = static_cast<float>(clientHeight);
    const auto pixelX = [&](float x) { return (x + e.offsetX) / e.scaleX; };
    const auto pixelY = [&](float y) { return h - (y + e.offsetY) / e.scaleY; };
    drawing.points.reserve(p.points.size() / 2 + p.labels.size() + 1);
    for (std::size_t j = 0; j + 1 < p.points.size(); j += 2)
        drawing.points.push_back({pixelX(p.points[j]), pixelY(p.points[j + 1]), 3.0F});
    for (const Label& label : p.labels) drawing.points.push_back({pixelX(label.x), pixelY(label.y), 3.0F});
    drawing.points.push_back({pixelX(p.pickedX), pixelY(p.pickedY), 6.0F});
    drawing.segments.reserve(p.axes.size() + p.grid.size() + p.lines.size());
    for (const std::vector<Segment>* segments : {&p.axes, &p.grid, &p.lines})
        for (const Segment& s : *segments)
            drawing.segments.push_back({pixelX(s.x0), pixelY(s.y0), pixelX(s.x1), pixelY(s.y1)});
    return drawing;
}

void LayOutLabels(Picture& p, const Extents& e, int clientWidth, int clientHeight, const LabelLayout::Font& font)
{
    std::vector<LabelLayout::Item> items = LabelItems(p, e, clientHeight);
    // The read-out is present whenever the scales are usable, so an empty list means no usable
    // scale. The picture then keeps its earlier places, and items.back() below has an element to
    // refer to.
    if (items.empty()) return;
    LabelLayout::Place(items, font, static_cast<float>(clientWidth), static_cast<float>(clientHeight),
                       DrawingOf(p, e, clientHeight));
    // Relies on the items still standing in the order LabelItems gave them, so item k belongs to
    // label k.
    for (std::size_t k = 0; k < p.labels.size(); ++k) LabelLayout::TakePlace(p.labels[k], items[k]);
    p.pickedAlignment = items.back().alignment;
    p.pickedDx = items.back().dx;
    p.pickedDy = items.back().dy;
}

}  // namespace PlotData
