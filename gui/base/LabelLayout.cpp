#include "base/LabelLayout.h"

#include <algorithm>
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

bool Crosses(const Box& box, const Drawing& drawing)
{
    for (const Drawing::Point& p : drawing.points) {
        const float r = p.size / 2.0f;
        if (p.x + r >= box.left && p.x - r <= box.right && p.y + r >= box.top && p.y - r <= box.bottom) return true;
    }
    // Liang-Barsky: the part of the segment inside the box (edges included).
    for (const Drawing::Segment& s : drawing.segments) {
        const float dx = s.x1 - s.x0;
        const float dy = s.y1 - s.y0;
        float t0 = 0.0f, t1 = 1.0f;
        bool inside = true;
        const float p[4] = {-dx, dx, -dy, dy};
        const float q[4] = {s.x0 - box.left, box.right - s.x0, s.y0 - box.top, box.bottom - s.y0};
        for (int k = 0; k < 4 && inside; ++k) {
            if (p[k] == 0.0f) {
                inside = q[k] >= 0.0f;
                continue;
            }
            const float t = q[k] / p[k];
            if (p[k] < 0.0f)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            inside = t0 <= t1;
        }
        if (inside) return true;
    }
    return false;
}

void Place(std::vector<Item>& items, const Font& font, float width, float height, const Drawing& drawing)
{
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].priority < items[b].priority; });
    const float line = font.ascent + font.descent;
    // A plain label: where it was asked for, a line lower, a line higher. A marker's text: clear of
    // its own point above or below it first, then further, each also a step aside.
    const std::vector<float> plainShifts{0.0f, line, -line};
    const std::vector<float> markerShifts{-line, line, 0.0f, -2.0f * line, 2.0f * line};
    const std::vector<float> plainSteps{0.0f};
    const std::vector<float> markerSteps{0.0f, line, -line};
    std::vector<Box> placed;
    for (const std::size_t k : order) {
        Item& item = items[k];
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
                    trial.dx = step;
                    trial.dy = lineShift;
                    const Box at = BoxOf(trial, font);
                    trial.dx += Inside(at.left, at.right, width);
                    trial.dy += Inside(at.top, at.bottom, height);
                    const Box box = BoxOf(trial, font);
                    if (std::any_of(placed.begin(), placed.end(),
                                    [&](const Box& other) { return Overlap(box, other); }))
                        continue;
                    if (item.clear && Crosses(box, drawing)) continue;
                    const bool moved = trial.dx != step || trial.dy != lineShift;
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
        placed.push_back(BoxOf(item, font));
    }
}

}  // namespace LabelLayout
