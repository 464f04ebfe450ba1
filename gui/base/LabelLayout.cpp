#include "base/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace LabelLayout {

Box BoxOf(const Item& item, const Font& font)
{
    const float w = font.textWidth ? font.textWidth(item.text) : 0.0f;
    const float start = item.alignment < 0 ? item.x - w : item.alignment == 0 ? item.x - w / 2.0f : item.x;
    return {start + item.dx, item.y - font.ascent + item.dy, start + w + item.dx, item.y + font.descent + item.dy};
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

namespace {

// The shift that brings the box inside 0 .. size along one direction (a box larger than the
// panel starts at 0).
float Inside(float low, float high, float size)
{
    if (low < 0.0f) return -low;
    if (high > size) return std::max(size - high, -low);
    return 0.0f;
}

}  // namespace

namespace {

bool PointCrosses(const Box& box, const Drawing::Point& p)
{
    const float r = p.size / 2.0f;
    return p.x + r >= box.left && p.x - r <= box.right && p.y + r >= box.top && p.y - r <= box.bottom;
}

// Liang-Barsky: the part of the segment inside the box (edges included); false when none is.
bool Clip(Drawing::Segment& s, const Box& box)
{
    const float dx = s.x1 - s.x0;
    const float dy = s.y1 - s.y0;
    float t0 = 0.0f, t1 = 1.0f;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {s.x0 - box.left, box.right - s.x0, s.y0 - box.top, box.bottom - s.y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0f) {
            if (q[k] < 0.0f) return false;
            continue;
        }
        const float t = q[k] / p[k];
        if (p[k] < 0.0f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    s = {s.x0 + t0 * dx, s.y0 + t0 * dy, s.x0 + t1 * dx, s.y0 + t1 * dy};
    return true;
}

bool SegmentCrosses(const Box& box, Drawing::Segment s) { return Clip(s, box); }

// The drawing's points and segments by the cells of a grid over the panel, so that a box is
// tested against what lies near it only. A segment is entered in the cell of every point of it a
// quarter cell apart (and a point in every cell its square touches); a box looks one cell beyond
// its edges, so nothing the box crosses is missed. What lies outside the panel is left out (a
// placed box lies inside).
class DrawingIndex {
public:
    DrawingIndex(const Drawing& drawing, float width, float height) : drawing_(drawing)
    {
        columns_ = std::max(1, static_cast<int>(std::ceil(width / kCell)) + 1);
        rows_ = std::max(1, static_cast<int>(std::ceil(height / kCell)) + 1);
        points_.resize(static_cast<std::size_t>(columns_ * rows_));
        segments_.resize(points_.size());
        const Box panel{-kCell, -kCell, width + kCell, height + kCell};
        for (std::size_t k = 0; k < drawing.points.size(); ++k) {
            const Drawing::Point& p = drawing.points[k];
            if (!PointCrosses(panel, p)) continue;
            const float r = p.size / 2.0f;
            ForCells({p.x - r, p.y - r, p.x + r, p.y + r}, [&](std::size_t cell) { points_[cell].push_back(k); });
        }
        for (std::size_t k = 0; k < drawing.segments.size(); ++k) {
            Drawing::Segment s = drawing.segments[k];
            if (!Clip(s, panel)) continue;
            const float length = std::hypot(s.x1 - s.x0, s.y1 - s.y0);
            if (!std::isfinite(length)) continue;
            const int steps = static_cast<int>(std::ceil(length / (kCell / 4.0f))) + 1;
            std::size_t last = points_.size();
            for (int j = 0; j <= steps; ++j) {
                const float t = static_cast<float>(j) / static_cast<float>(steps);
                const std::size_t cell = CellOf(s.x0 + t * (s.x1 - s.x0), s.y0 + t * (s.y1 - s.y0));
                if (cell != last) segments_[cell].push_back(k);
                last = cell;
            }
        }
    }

    // Half the size of the largest point drawn at the pixel (within half a pixel of it); 0 for none.
    float PointRadiusAt(float x, float y) const
    {
        float radius = 0.0f;
        ForCells({x, y, x, y}, [&](std::size_t cell) {
            for (const std::size_t k : points_[cell]) {
                const Drawing::Point& p = drawing_.points[k];
                if (std::fabs(p.x - x) <= 0.5f && std::fabs(p.y - y) <= 0.5f) radius = std::max(radius, p.size / 2.0f);
            }
        });
        return radius;
    }

    bool Crosses(const Box& box) const
    {
        bool crossed = false;
        const Box near{box.left - kCell, box.top - kCell, box.right + kCell, box.bottom + kCell};
        ForCells(near, [&](std::size_t cell) {
            if (crossed) return;
            for (const std::size_t k : points_[cell])
                if (PointCrosses(box, drawing_.points[k])) crossed = true;
            for (const std::size_t k : segments_[cell])
                if (SegmentCrosses(box, drawing_.segments[k])) crossed = true;
        });
        return crossed;
    }

private:
    static constexpr float kCell = 16.0f;

    // The cell of a coordinate, those beyond the grid (and one that is no number) in its border.
    static int CellIndex(float v, int count)
    {
        const float cell = std::floor(v / kCell);
        if (!(cell > 0.0f)) return 0;
        return cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(cell);
    }
    int Column(float x) const { return CellIndex(x, columns_); }
    int Row(float y) const { return CellIndex(y, rows_); }
    std::size_t CellOf(float x, float y) const { return static_cast<std::size_t>(Row(y) * columns_ + Column(x)); }

    template <typename Visit>
    void ForCells(const Box& box, Visit visit) const
    {
        const int right = Column(box.right);
        const int bottom = Row(box.bottom);
        for (int row = Row(box.top); row <= bottom; ++row)
            for (int column = Column(box.left); column <= right; ++column)
                visit(static_cast<std::size_t>(row * columns_ + column));
    }

    const Drawing& drawing_;
    int columns_ = 1, rows_ = 1;
    std::vector<std::vector<std::size_t>> points_;
    std::vector<std::vector<std::size_t>> segments_;
};

}  // namespace

bool Crosses(const Box& box, const Drawing& drawing)
{
    return std::any_of(drawing.points.begin(), drawing.points.end(),
                       [&](const Drawing::Point& p) { return PointCrosses(box, p); }) ||
           std::any_of(drawing.segments.begin(), drawing.segments.end(),
                       [&](const Drawing::Segment& s) { return SegmentCrosses(box, s); });
}

namespace {

// A label placed, with what the order of the ticks asks of the labels after it.
struct Placed {
    Box box;
    float x, y;
    int axis;
};

// Whether a label of ticks along an axis at the anchor (x, y) in the box keeps the order of its
// ticks with those placed before it: along X the centres go the way their anchors go, along Y the
// same downwards. Anchors at one place ask nothing of each other.
bool KeepsTickOrder(const Item& item, const Box& box, const std::vector<Placed>& placed)
{
    if (item.axis == 0) return true;
    const float cx = (box.left + box.right) / 2.0f, cy = (box.top + box.bottom) / 2.0f;
    for (const Placed& other : placed) {
        const float ox = (other.box.left + other.box.right) / 2.0f, oy = (other.box.top + other.box.bottom) / 2.0f;
        if ((item.axis & other.axis & AlongX) != 0 && item.x != other.x && (item.x < other.x) != (cx < ox))
            return false;
        if ((item.axis & other.axis & AlongY) != 0 && item.y != other.y && (item.y < other.y) != (cy < oy))
            return false;
    }
    return true;
}

}  // namespace

void Place(std::vector<Item>& items, const Font& font, float width, float height, const Drawing& drawing)
{
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].priority < items[b].priority; });
    const DrawingIndex drawn(drawing, width, height);
    const float line = font.ascent + font.descent;
    const std::vector<float> markerShifts{-line, line, 0.0f, -2.0f * line, 2.0f * line};
    const std::vector<float> plainSteps{0.0f};
    const std::vector<float> markerSteps{0.0f, line, -line};
    std::vector<Placed> placed;
    placed.reserve(items.size());
    for (const std::size_t k : order) {
        Item& item = items[k];
        // A plain label: on its anchor's baseline, then just below and just above its anchor, then
        // a line further each way, then two lines, each Gap clear of the point drawn at its anchor.
        // A marker's text: clear of its own point above or below it first, then further, each also
        // a step aside.
        const float gap = Gap + drawn.PointRadiusAt(item.x, item.y);
        const float below = font.ascent + gap;
        const float above = -(font.descent + gap);
        const std::vector<float> plainShifts{0.0f, below, above, below + line, above - line, 2.0f * line, -2.0f * line};
        std::vector<int> alignments{item.alignment};
        if (item.alignment == 0)
            alignments.insert(alignments.end(), {-1, 1});
        else
            alignments.push_back(-item.alignment);
        bool found = false;
        Item best = item;
        bool bestMoved = true;
        for (const float lineShift : item.clear ? markerShifts : plainShifts) {
            for (const float step : item.clear ? markerSteps : plainSteps) {
                for (const int alignment : alignments) {
                    Item trial = item;
                    trial.alignment = alignment;
                    // A plain text keeps a gap from its anchor's point along the line.
                    const float asked = item.clear ? step : step + gap * static_cast<float>(alignment);
                    trial.dx = asked;
                    trial.dy = lineShift;
                    const Box at = BoxOf(trial, font);
                    trial.dx += Inside(at.left, at.right, width);
                    trial.dy += Inside(at.top, at.bottom, height);
                    const Box box = BoxOf(trial, font);
                    if (std::any_of(placed.begin(), placed.end(),
                                    [&](const Placed& other) { return Overlap(box, other.box); }))
                        continue;
                    if (!KeepsTickOrder(item, box, placed)) continue;
                    // Kept clear of the drawing: its lines are two pixels wide.
                    if (drawn.Crosses(
                            {box.left - Clearance, box.top - Clearance, box.right + Clearance, box.bottom + Clearance}))
                        continue;
                    const bool moved = trial.dx != asked || trial.dy != lineShift;
                    if (!found || (bestMoved && !moved)) {
                        best = trial;
                        bestMoved = moved;
                        found = true;
                    }
                    if (!moved) break;
                }
                if (found && !bestMoved) break;
            }
            if (found && !bestMoved) break;
        }
        if (!found) {
            item.shown = false;
            continue;
        }
        best.shown = true;
        item = best;
        placed.push_back({BoxOf(item, font), item.x, item.y, item.axis});
    }
}

}  // namespace LabelLayout
