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

void Place(std::vector<Item>& items, const Font& font, float width, float height)
{
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return items[a].priority < items[b].priority; });
    std::vector<Box> placed;
    for (const std::size_t k : order) {
        Item& item = items[k];
        std::vector<int> alignments{item.alignment};
        if (item.alignment == 0)
            alignments.insert(alignments.end(), {-1, 1});
        else
            alignments.push_back(-item.alignment);
        const float line = font.ascent + font.descent;
        bool found = false;
        Item best = item;
        bool bestMoved = true;
        for (const float lineShift : {0.0f, line, -line}) {
            for (const int alignment : alignments) {
                Item trial = item;
                trial.alignment = alignment;
                trial.dx = 0.0f;
                trial.dy = lineShift;
                const Box at = BoxOf(trial, font);
                trial.dx = Inside(at.left, at.right, width);
                trial.dy += Inside(at.top, at.bottom, height);
                const Box box = BoxOf(trial, font);
                if (std::any_of(placed.begin(), placed.end(), [&](const Box& other) { return Overlap(box, other); }))
                    continue;
                const bool moved = trial.dx != 0.0f || trial.dy != lineShift;
                if (!found || (bestMoved && !moved)) {
                    best = trial;
                    bestMoved = moved;
                    found = true;
                }
                if (!moved) break;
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
