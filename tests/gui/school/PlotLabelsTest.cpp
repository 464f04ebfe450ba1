// The number labels of the two curve plots (the ground-acceleration window's panel and the plot
// window's) for a curve in each quadrant, as plain geometry: where the pictures ask for them the
// labels cover one another, run past the panel's edge or lie on the axes and the curve; placed,
// none covers another, none is cut, none is crossed by a point, the curve, an axis or an arrow,
// and the origin and the extremes are all shown.
#include "base/LabelLayout.h"
#include "results/PlotData.h"
#include "school/PGAEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Floats = std::vector<float>;

// A font of 7 pixels a character, 11 above the baseline and 3 below (Arial at 12 pixels, about).
LabelLayout::Font SevenPixelFont()
{
    LabelLayout::Font font;
    font.textWidth = [](const std::string& text) { return 7.0f * static_cast<float>(text.size()); };
    font.ascent = 11.0f;
    font.descent = 3.0f;
    return font;
}

struct Placed {
    LabelLayout::Box box;
    std::string text;
    int priority = 0;
    bool shown = true;
};

// Whether any two shown boxes overlap or any shown box leaves the panel; the first such text in
// `fault`.
bool Faulty(const std::vector<Placed>& labels, float width, float height, std::string& fault)
{
    for (std::size_t a = 0; a < labels.size(); ++a) {
        if (!labels[a].shown) continue;
        const LabelLayout::Box& box = labels[a].box;
        if (box.left < 0.0f || box.right > width || box.top < 0.0f || box.bottom > height) {
            fault = "\"" + labels[a].text + "\" is cut";
            return true;
        }
        for (std::size_t b = a + 1; b < labels.size(); ++b)
            if (labels[b].shown && LabelLayout::Overlap(box, labels[b].box)) {
                fault = "\"" + labels[a].text + "\" covers \"" + labels[b].text + "\"";
                return true;
            }
    }
    return false;
}

// The quadrants: a push along +Z (the school example's figures: 163700 kgf, the gravity sway of
// 0.203 cm first), along -Z against the sway, and the two mixed quadrants.
const Floats kCurves[] = {
    {0, 0, 0.203f, 0, 1, 60000, 4, 150000, 6, 163700, 14.4f, 98000},
    {0, 0, 0.203f, 0, -1, -60000, -4, -150000, -6, -163700, -14.6f, -98000},
    {0, 0, -1, 60000, -6, 163700, -14.6f, 98000},
    {0, 0, 1, -60000, 6, -163700, 14.4f, -98000},
};

// The boxes the items cover, as they are placed.
std::vector<Placed> Boxes(const std::vector<LabelLayout::Item>& items)
{
    std::vector<Placed> placed;
    for (const LabelLayout::Item& item : items)
        placed.push_back({LabelLayout::BoxOf(item, SevenPixelFont()), item.text, item.priority, item.shown});
    return placed;
}

// What a plot draws under its labels, in pixels; Over says what of it lies over a box (its edge
// included), "" when nothing does.
struct Drawn {
    struct Point {
        float x, y, size;
    };
    struct Line {
        float x0, y0, x1, y1;
    };
    std::vector<Point> points;
    std::vector<Line> lines;
    std::string Over(const LabelLayout::Box& b) const
    {
        for (const Point& p : points) {
            const float r = p.size / 2;
            if (p.x + r >= b.left && p.x - r <= b.right && p.y + r >= b.top && p.y - r <= b.bottom)
                return "the point at " + std::to_string(p.x) + ", " + std::to_string(p.y);
        }
        for (const Line& l : lines) {
            const int samples = static_cast<int>(4 * std::hypot(l.x1 - l.x0, l.y1 - l.y0)) + 1;
            for (int k = 0; k <= samples; ++k) {
                const float t = static_cast<float>(k) / static_cast<float>(samples);
                const float x = l.x0 + t * (l.x1 - l.x0), y = l.y0 + t * (l.y1 - l.y0);
                if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
                    return "the line from " + std::to_string(l.x0) + ", " + std::to_string(l.y0);
            }
        }
        return "";
    }
};

Drawn DurnalDrawing(const PGAEvaluation::CurvePicture& p, float size)
{
    const auto x = [&](float v) { return (v + p.offsetX) / p.worldWidth * size; };
    const auto y = [&](float v) { return size - (v + p.offsetY) / p.worldHeight * size; };
    Drawn d;
    for (std::size_t j = 0; j + 1 < p.points.size(); j += 2)
        d.points.push_back({x(p.points[j]), y(p.points[j + 1]), 3});
    for (const PGAEvaluation::Label& l : p.labels) d.points.push_back({x(l.x), y(l.y), l.pointSize});
    for (const PGAEvaluation::Segment& s : p.axes) d.lines.push_back({x(s.x0), y(s.y0), x(s.x1), y(s.y1)});
    for (const PGAEvaluation::Segment& s : p.lines) d.lines.push_back({x(s.x0), y(s.y0), x(s.x1), y(s.y1)});
    return d;
}

Drawn WindowDrawing(const PlotData::Picture& p, const PlotData::Extents& e, float height)
{
    const auto x = [&](float v) { return (v + e.offsetX) / e.scaleX; };
    const auto y = [&](float v) { return height - (v + e.offsetY) / e.scaleY; };
    Drawn d;
    for (std::size_t j = 0; j + 1 < p.points.size(); j += 2)
        d.points.push_back({x(p.points[j]), y(p.points[j + 1]), 3});
    for (const PlotData::Label& l : p.labels) d.points.push_back({x(l.x), y(l.y), 3});
    d.points.push_back({x(p.pickedX), y(p.pickedY), 6});
    for (const PlotData::Segment& s : p.axes) d.lines.push_back({x(s.x0), y(s.y0), x(s.x1), y(s.y1)});
    for (const PlotData::Segment& s : p.lines) d.lines.push_back({x(s.x0), y(s.y0), x(s.x1), y(s.y1)});
    return d;
}

std::vector<Placed> DurnalLabels(const PGAEvaluation::CurvePicture& p, float size)
{
    return Boxes(PGAEvaluation::LabelItems(p, size, size));
}

TEST(PlotLabels, DurnalsPanelShowsEveryExtremeUncutAndUncoveredInEachQuadrant)
{
    constexpr float kSize = 329.0f;
    for (const Floats& points : kCurves) {
        SCOPED_TRACE(::testing::PrintToString(points));
        PGAEvaluation::CurvePicture picture = PGAEvaluation::BuildPicture(points, true);
        std::string fault;
        // As asked for: the +Z top label is cut at the left edge, the -Z labels of the origin, 0.203
        // and its half cover one another.
        if (&points == &kCurves[0] || &points == &kCurves[1]) {
            EXPECT_TRUE(Faulty(DurnalLabels(picture, kSize), kSize, kSize, fault));
        }
        PGAEvaluation::LayOutLabels(picture, kSize, kSize, SevenPixelFont());
        const std::vector<Placed> placed = DurnalLabels(picture, kSize);
        EXPECT_FALSE(Faulty(placed, kSize, kSize, fault)) << fault;
        // No shown text crossed by a point, the curve, an axis or an arrow; the red marker at the
        // largest |y| (the strength point, pushed either way) shown.
        const Drawn drawn = DurnalDrawing(picture, kSize);
        int markers = 0;
        for (std::size_t k = 0; k < picture.labels.size(); ++k) {
            if (placed[k].shown) {
                EXPECT_EQ(drawn.Over(placed[k].box), "") << placed[k].text;
            }
            if (!picture.labels[k].redPoint) continue;
            ++markers;
            EXPECT_EQ(std::fabs(picture.labels[k].y), 163700.0f);
            EXPECT_TRUE(placed[k].shown);
        }
        EXPECT_EQ(markers, 1);
        for (const Placed& label : placed) {
            if (label.priority < 2) {
                EXPECT_TRUE(label.shown) << label.text;
            }
        }
    }
}

// The school example's push along -Z (its numbers: the gravity sway 0.203 cm, the largest base
// shear 180100 kgf): as the picture asks for them, Durnal's tick labels " 0.203" and "-90050." lie
// on the x axis and its arrow and on the curve; placed, nothing crosses them.
TEST(PlotLabels, TheMinusZPushsTickLabelsAreClearOfTheCurveAndTheArrow)
{
    constexpr float kSize = 329.0f;
    const Floats points{0, 0, 0.203f, 0, -1, -60000, -4, -150000, -6, -180100, -14.4f, -98000};
    PGAEvaluation::CurvePicture picture = PGAEvaluation::BuildPicture(points, true);
    const auto find = [&](const std::vector<Placed>& placed, const std::string& text) {
        for (const Placed& label : placed)
            if (label.text == text) return label;
        ADD_FAILURE() << "no label " << text;
        return Placed{};
    };
    const Drawn drawn = DurnalDrawing(picture, kSize);
    const std::vector<Placed> asked = DurnalLabels(picture, kSize);
    EXPECT_NE(drawn.Over(find(asked, " 0.203").box), "");
    EXPECT_NE(drawn.Over(find(asked, "-90050.").box), "");
    PGAEvaluation::LayOutLabels(picture, kSize, kSize, SevenPixelFont());
    const std::vector<Placed> placed = DurnalLabels(picture, kSize);
    for (const char* text : {" 0.203", "-90050.", "-180100.", " -14.4", " 0 "}) {
        const Placed label = find(placed, text);
        if (label.shown) {
            EXPECT_EQ(drawn.Over(label.box), "") << text;
        }
    }
    // The half's text is wider than the panel's margin right of the y axis, and the curve passes
    // left of it: it is left out. The others are shown.
    EXPECT_FALSE(find(placed, "-90050.").shown);
    for (const char* text : {" 0.203", "-180100.", " -14.4", " 0 "}) {
        EXPECT_TRUE(find(placed, text).shown) << text;
    }
}

TEST(PlotLabels, ThePlotWindowShowsEveryExtremeUncutAndUncoveredInEachQuadrant)
{
    constexpr int kWidth = 400, kHeight = 300;
    for (const Floats& points : kCurves) {
        SCOPED_TRACE(::testing::PrintToString(points));
        const PlotData::Extents e = PlotData::ComputeExtents(points, kWidth, kHeight);
        PlotData::Picture picture = PlotData::BuildPicture(points, e, true, 0.0f, 0.0f);
        // The labels and the picked point's read-out.
        const auto boxes = [&] { return Boxes(PlotData::LabelItems(picture, e, kHeight)); };
        std::string fault;
        if (&points == &kCurves[1]) {
            EXPECT_TRUE(Faulty(boxes(), kWidth, kHeight, fault));
        }
        PlotData::LayOutLabels(picture, e, kWidth, kHeight, SevenPixelFont());
        const std::vector<Placed> placed = boxes();
        EXPECT_FALSE(Faulty(placed, kWidth, kHeight, fault)) << fault;
        // No shown text crossed by a point, the curve, an axis or an arrow; the red texts (the
        // lowest point's and the picked point's read-out) shown.
        const Drawn drawn = WindowDrawing(picture, e, kHeight);
        for (std::size_t k = 0; k < placed.size(); ++k) {
            if (placed[k].shown) {
                EXPECT_EQ(drawn.Over(placed[k].box), "") << placed[k].text;
            }
            if (k == picture.labels.size() || picture.labels[k].red) {
                EXPECT_TRUE(placed[k].shown) << placed[k].text;
            }
        }
        for (const Placed& label : placed) {
            if (label.priority < 2) {
                EXPECT_TRUE(label.shown) << label.text;
            }
        }
    }
}

// The placing itself: a text keeps a gap of LabelLayout::Gap from its anchor; a label cut at an
// edge goes to the other side of its anchor, one that fits neither side is moved inside, one that
// would cover a label placed before it goes just below its anchor, then a line further.
TEST(PlotLabels, PlaceFlipsMovesAndShiftsDown)
{
    std::vector<LabelLayout::Item> items(5);
    items[0] = {10.0f, 50.0f, "163700.", -1, 1};        // 49 pixels before x 10: flipped to start there
    items[1] = {50.0f, 20.0f, "12345678901234", 1, 1};  // 98 pixels: fits neither side, moved in
    items[2] = {12.0f, 52.0f, "5.", 1, 2};              // covers the first: just below its anchor
    items[4] = {12.0f, 52.0f, "6.", 1, 2};              // covers the first two: a line further down
    items[3] = {50.0f, 90.0f, "0", -1, 0};
    LabelLayout::Place(items, SevenPixelFont(), 100.0f, 100.0f);
    EXPECT_EQ(LabelLayout::Gap, 3.0f);
    EXPECT_EQ(items[0].alignment, 1);
    EXPECT_EQ(items[0].dx, 3.0f);
    EXPECT_TRUE(items[0].shown);
    EXPECT_EQ(items[1].alignment, 1);
    EXPECT_EQ(items[1].dx, -48.0f);
    EXPECT_EQ(items[1].dy, 0.0f);
    EXPECT_TRUE(items[1].shown);
    EXPECT_TRUE(items[2].shown);
    EXPECT_EQ(items[2].alignment, 1);
    EXPECT_EQ(items[2].dx, 3.0f);
    EXPECT_EQ(items[2].dy, 14.0f);  // the text's top 3 pixels below the anchor
    EXPECT_TRUE(items[4].shown);
    EXPECT_EQ(items[4].alignment, 1);
    EXPECT_EQ(items[4].dy, 28.0f);
    EXPECT_EQ(items[3].alignment, -1);
    EXPECT_EQ(items[3].dx, -3.0f);
    EXPECT_TRUE(items[3].shown);
}

// No text is crossed by what the plot draws: a label on the x axis goes below it (above it when
// the curve lies below), one that ends at the y axis where the curve passes goes to the axis's
// other side, and one that finds no clear place is left out. Each as Crosses tests it, a pixel
// clear.
TEST(PlotLabels, PlaceKeepsEveryTextClearOfTheDrawing)
{
    const LabelLayout::Font font = SevenPixelFont();
    LabelLayout::Drawing drawing;
    drawing.segments = {{0, 100, 200, 100},   // the x axis
                        {100, 0, 100, 200},   // the y axis
                        {100, 100, 40, 190},  // the curve down to the left
                        {200, 100, 194, 96},  // the x axis's arrow
                        {200, 100, 194, 104}};
    std::vector<LabelLayout::Item> items(4);
    items[0] = {150.0f, 100.0f, " 50", 1, 1};   // on the x axis: below it
    items[1] = {100.0f, 120.0f, "-60", -1, 1};  // ends at the y axis, the curve to its left: flipped
    items[2] = {190.0f, 100.0f, " 90", 1, 1};   // at the arrow and the edge: ends there, below
    items[3] = {60.0f, 100.0f, " -40", 1, 2};   // on the axis, the curve to its right below it
    LabelLayout::Place(items, font, 200.0f, 200.0f, drawing);
    for (const LabelLayout::Item& item : items) {
        SCOPED_TRACE(item.text);
        ASSERT_TRUE(item.shown);
        const LabelLayout::Box box = LabelLayout::BoxOf(item, font);
        EXPECT_FALSE(LabelLayout::Crosses({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, drawing));
        EXPECT_GE(box.left, 0.0f);
        EXPECT_LE(box.right, 200.0f);
    }
    EXPECT_EQ(items[0].alignment, 1);
    EXPECT_EQ(items[0].dy, 14.0f);
    EXPECT_EQ(items[1].alignment, 1);
    EXPECT_EQ(items[1].dy, 0.0f);

    // A panel ruled every 5 pixels: no place is clear.
    LabelLayout::Drawing ruled;
    for (int y = 0; y <= 200; y += 5) ruled.segments.push_back({0, static_cast<float>(y), 200, static_cast<float>(y)});
    std::vector<LabelLayout::Item> lost(1);
    lost[0] = {100.0f, 100.0f, "123", 1, 0};
    LabelLayout::Place(lost, font, 200.0f, 200.0f, ruled);
    EXPECT_FALSE(lost[0].shown);
}

// Ticks close together along X (the origin, the half and the whole of a gravity sway of a few
// pixels) and along Y: the labels keep the order of their ticks, by the middles of their texts,
// or give way; the text at the origin keeps Gap from the edge of the large point there (the
// plot window's picked point), and every text keeps Clearance from the axes and grid lines.
TEST(PlotLabels, TheLabelsOfAnAxisKeepTheOrderOfTheirTicks)
{
    const LabelLayout::Font font = SevenPixelFont();
    LabelLayout::Drawing drawing;
    drawing.segments = {{100, 100, 200, 100},  // the x axis, from the origin
                        {100, 0, 100, 200},    // the y axis
                        {0, 60, 200, 60},      // a grid line
                        {0, 62, 200, 62}};     // and one two pixels below it
    drawing.points = {{100, 100, 6}, {101.7f, 100, 3}, {103.4f, 100, 3}, {100, 60, 3}, {100, 62, 3}};
    std::vector<LabelLayout::Item> items(5);
    items[0] = {100.0f, 100.0f, " 0 ", -1, 0};
    items[1] = {103.4f, 100.0f, " 0.203", 1, 1};
    items[2] = {101.7f, 100.0f, " 0.1015", 1, 2};
    items[3] = {100.0f, 60.0f, "80000", -1, 1};
    items[4] = {100.0f, 62.0f, "79000", -1, 2};
    for (LabelLayout::Item& item : items) item.axis = item.y == 100.0f ? LabelLayout::AlongX : LabelLayout::AlongY;
    items[0].axis = LabelLayout::AlongX | LabelLayout::AlongY;
    LabelLayout::Place(items, font, 200.0f, 200.0f, drawing);
    std::vector<LabelLayout::Box> boxes;
    for (const LabelLayout::Item& item : items) boxes.push_back(LabelLayout::BoxOf(item, font));
    const auto middleX = [&](std::size_t k) { return (boxes[k].left + boxes[k].right) / 2; };
    const auto middleY = [&](std::size_t k) { return (boxes[k].top + boxes[k].bottom) / 2; };
    ASSERT_TRUE(items[0].shown);
    ASSERT_TRUE(items[1].shown);
    EXPECT_LT(middleX(0), middleX(1));
    if (items[2].shown) {
        EXPECT_LT(middleX(0), middleX(2));
        EXPECT_LT(middleX(2), middleX(1));
    }
    ASSERT_TRUE(items[3].shown);
    if (items[4].shown) {
        EXPECT_LT(middleY(3), middleY(4));
    }
    // " 0 " ends Gap before the 6-pixel point at the origin, on the x axis's line (nothing drawn
    // left of the y axis there).
    EXPECT_EQ(items[0].dx, -(LabelLayout::Gap + 3.0f));
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!items[k].shown) continue;
        const LabelLayout::Box& b = boxes[k];
        EXPECT_FALSE(LabelLayout::Crosses({b.left - LabelLayout::Clearance, b.top - LabelLayout::Clearance,
                                           b.right + LabelLayout::Clearance, b.bottom + LabelLayout::Clearance},
                                          drawing))
            << items[k].text;
    }
}

// A drawing of many points and segments: the grid it is looked up through finds every crossing the
// plain test finds, for boxes all over the panel.
TEST(PlotLabels, TheDrawingsIndexMissesNoCrossing)
{
    LabelLayout::Drawing drawing;
    for (int k = 0; k < 60; ++k) {
        const float t = static_cast<float>(k);
        drawing.points.push_back({std::fmod(t * 37.3f, 329.0f), std::fmod(t * 91.7f, 329.0f), 3.0f});
        // Segments up to 60 pixels long, some running past the panel's edges.
        const float x = std::fmod(t * 53.1f, 400.0f) - 30.0f, y = std::fmod(t * 17.9f, 400.0f) - 30.0f;
        drawing.segments.push_back(
            {x, y, x + std::fmod(t * 7.7f, 60.0f) - 30.0f, y + std::fmod(t * 11.3f, 60.0f) - 30.0f});
    }
    // And a few across the whole panel.
    drawing.segments.push_back({-10.0f, 20.0f, 340.0f, 300.0f});
    drawing.segments.push_back({100.0f, -5.0f, 130.0f, 335.0f});
    const LabelLayout::Font font = SevenPixelFont();
    int crossed = 0, clear = 0;
    for (float x = 0.0f; x < 329.0f; x += 9.7f)
        for (float y = 14.0f; y < 329.0f; y += 7.9f) {
            std::vector<LabelLayout::Item> one(1);
            one[0] = {x, y, "0.1", 1, 0};
            LabelLayout::Place(one, font, 329.0f, 329.0f, drawing);
            if (!one[0].shown) {
                ++crossed;
                continue;
            }
            ++clear;
            const LabelLayout::Box box = LabelLayout::BoxOf(one[0], font);
            ASSERT_FALSE(LabelLayout::Crosses({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1}, drawing))
                << x << ", " << y;
        }
    EXPECT_GT(clear, 100);
    EXPECT_GT(crossed, 10);
}

}  // namespace
