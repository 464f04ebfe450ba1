#pragma once

#include "base/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The boxes of a plot's placed labels checked against what the plot draws, by plain geometry of
// their own (lines sampled a quarter pixel apart, points as the squares they are drawn as): each
// shown text inside the panel, clear of every other shown text, a given distance clear of every
// line's middle and every point's edge, and the labels of an axis's ticks in the order of their
// ticks (by the middles of their texts).
namespace LabelBoxes {

struct Line {
    float x0, y0, x1, y1;
};
struct Dot {
    float x, y, size;
};
// What a plot draws, in the panel's pixels (y downwards), and where its origin is.
struct Scene {
    float width = 0, height = 0;
    float originX = 0, originY = 0;
    std::vector<Line> lines;
    std::vector<Dot> dots;
};

inline std::string Quoted(const LabelLayout::Item& item) { return "\"" + item.text + "\""; }

// What of the scene lies within `clear` pixels of the box, "" when nothing does.
inline std::string Near(const LabelLayout::Box& b, const Scene& scene, float clear)
{
    const float left = b.left - clear, right = b.right + clear, top = b.top - clear, bottom = b.bottom + clear;
    for (const Dot& d : scene.dots) {
        const float r = d.size / 2;
        if (d.x + r >= left && d.x - r <= right && d.y + r >= top && d.y - r <= bottom)
            return "the point at " + std::to_string(d.x) + ", " + std::to_string(d.y);
    }
    for (const Line& l : scene.lines) {
        const int samples = static_cast<int>(4 * std::hypot(l.x1 - l.x0, l.y1 - l.y0)) + 1;
        for (int k = 0; k <= samples; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(samples);
            const float x = l.x0 + t * (l.x1 - l.x0), y = l.y0 + t * (l.y1 - l.y0);
            if (x >= left && x <= right && y >= top && y <= bottom)
                return "the line from " + std::to_string(l.x0) + ", " + std::to_string(l.y0) + " to " +
                       std::to_string(l.x1) + ", " + std::to_string(l.y1);
        }
    }
    return "";
}

// The first fault of the shown labels, "" when there is none. A tick's label is anchored on an
// axis (the markers' texts, Item::clear, are none): on the x axis when its anchor is at the
// origin's height, on the y axis when it is above or below the origin.
inline std::string Fault(const std::vector<LabelLayout::Item>& items, const LabelLayout::Font& font, const Scene& scene,
                         float clear)
{
    std::vector<LabelLayout::Box> boxes;
    for (const LabelLayout::Item& item : items) boxes.push_back(LabelLayout::BoxOf(item, font));
    for (std::size_t a = 0; a < items.size(); ++a) {
        if (!items[a].shown) continue;
        const LabelLayout::Box& box = boxes[a];
        if (box.left < 0 || box.right > scene.width || box.top < 0 || box.bottom > scene.height)
            return Quoted(items[a]) + " is cut by the panel's edge";
        if (const std::string near = Near(box, scene, clear); !near.empty())
            return Quoted(items[a]) + " is not clear of " + near;
        for (std::size_t b = a + 1; b < items.size(); ++b)
            if (items[b].shown && LabelLayout::Overlap(box, boxes[b]))
                return Quoted(items[a]) + " covers " + Quoted(items[b]);
    }
    const auto middle = [&](std::size_t k, bool alongX) {
        return alongX ? (boxes[k].left + boxes[k].right) / 2 : (boxes[k].top + boxes[k].bottom) / 2;
    };
    for (const bool alongX : {true, false}) {
        std::vector<std::size_t> ticks;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (!items[k].shown || items[k].clear) continue;
            const float across = alongX ? items[k].y - scene.originY : items[k].x - scene.originX;
            if (std::fabs(across) < 0.5f) ticks.push_back(k);
        }
        const auto at = [&](std::size_t k) { return alongX ? items[k].x : items[k].y; };
        std::sort(ticks.begin(), ticks.end(), [&](std::size_t a, std::size_t b) { return at(a) < at(b); });
        for (std::size_t i = 0; i + 1 < ticks.size(); ++i)
            if (at(ticks[i]) < at(ticks[i + 1]) && !(middle(ticks[i], alongX) < middle(ticks[i + 1], alongX)))
                return Quoted(items[ticks[i]]) + " and " + Quoted(items[ticks[i + 1]]) +
                       " stand in the reverse order of their ticks along " + (alongX ? "X" : "Y");
    }
    return "";
}

// The shown label of the text, or null.
inline const LabelLayout::Item* Shown(const std::vector<LabelLayout::Item>& items, const std::string& text)
{
    for (const LabelLayout::Item& item : items)
        if (item.shown && item.text == text) return &item;
    return nullptr;
}

}  // namespace LabelBoxes
