/*
 * Builds a stacked energy chart directly in a QImage, mixing QPainter lines with raw pixel fills.
 * Paint takes a layout, draws the axes, then lays three bands over each other from the tallest sum
 * to the lowest: each fill replaces the colour the previous band left below its curve, so the band
 * order and the exact colours matter. Optional curves, ticks and labels come last so that no fill
 * can run into them. The painter is closed around each fill and opened again afterwards.
 */
#include "plots/EnergyPainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include <vector>

namespace EnergyPainter {

// Red sits in the lowest byte: 0x0000FFFF gives red 255, green 255, blue 0, which is yellow.
QColor FromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFFU, (bgr >> 8) & 0xFFU, (bgr >> 16) & 0xFFU); }

void FloodFillSurface(QImage& image, int x, int y, QColor surface, QColor fill)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return;
    // The top byte of an RGB32 pixel carries no colour, so it is forced to 0xFF on both sides of
    // each comparison.
    const QRgb from = surface.rgb() | 0xFF000000U;
    const QRgb to = fill.rgb() | 0xFF000000U;
    // The cast reads four bytes for each pixel, so the image must have a 32-bit format.
    auto at = [&](int px, int py) -> QRgb& { return reinterpret_cast<QRgb*>(image.scanLine(py))[px]; };
    // With equal colours a filled pixel would still match, and the loop would go on pushing the
    // same runs for ever.
    if ((at(x, y) | 0xFF000000U) != from || from == to) return;
    // Scan-line fill: each run of the surface is filled whole, and the rows above and below are
    // searched for runs to continue with.
    std::vector<std::pair<int, int>> stack{{x, y}};
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        // A run can be pushed from more than one neighbour; the later entry finds its pixel
        // already filled and is dropped.
        if ((at(sx, sy) | 0xFF000000U) != from) continue;
        int left = sx;
        while (left > 0 && (at(left - 1, sy) | 0xFF000000U) == from) --left;
        int right = sx;
        while (right + 1 < image.width() && (at(right + 1, sy) | 0xFF000000U) == from) ++right;
        for (int px = left; px <= right; ++px) at(px, sy) = to;
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= image.height()) continue;
            // Only the first pixel of each matching stretch is pushed. With matches at 3, 4 and 7,
            // the pushes are 3 and 7; the widening to left and right finds the rest.
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool match = (at(px, ny) | 0xFF000000U) == from;
                if (match && !inRun) stack.push_back({px, ny});
                inRun = match;
            }
        }
    }
}

namespace {

float At(const EnergyChart::Columns& columns, int column, int step)
{
    // A missing column or a step out of range counts as 0, so columns of unequal length can still
    // be summed.
    auto found = columns.find(column);
    if (found == columns.end() || step < 0 || static_cast<std::size_t>(step) >= found->second.size()) return 0.0F;
    return found->second[static_cast<std::size_t>(step)];
}

void Text(QPainter& painter, int x, int y, const QString& text)
{
    // The text's top left corner at (x, y).
    painter.drawText(QRect(x, y, 400, 100), Qt::AlignLeft | Qt::AlignTop, text);
}

// One band: its top curve from the origin through every step, the drop to the time axis, then
// the fill of the surface of colour `surface` around the seed.
template <class Curve>
void Band(QPainter& painter, QImage& image, const EnergyChart::Columns& columns, const EnergyChart::Layout& l,
          QColor colour, QColor surface, EnergyChart::Seed seed, Curve curve)
{
    painter.setPen(QPen(colour, 1, Qt::SolidLine));
    QPoint last(l.left, l.height - l.bottom);
    for (int i = 0; i < l.steps; ++i) {
        const QPoint next(l.X(At(columns, 0, i)), l.Y(curve(i)));
        painter.drawLine(last, next);
        last = next;
    }
    // The drop closes the outline against the time axis; without it the fill would leak out to the
    // right of the last step.
    painter.drawLine(last, QPoint(l.X(At(columns, 0, l.steps - 1)), l.height - l.bottom));
    // The fill writes pixels behind the painter's back, so the painter is ended first. Reopening
    // it resets font and pen, which is why later steps set them again.
    painter.end();
    FloodFillSurface(image, seed.x, seed.y, surface, colour);
    painter.begin(&image);
}

}  // namespace

EnergyChart::Layout Paint(QImage& image, const EnergyChart::Columns& columns, std::uint32_t stepCount, bool showInput,
                          bool showGroups)
{
    const EnergyChart::Layout l = EnergyChart::ComputeLayout(columns, stepCount, image.width(), image.height());
    const int W = l.width;
    const int H = l.height;
    const int L = l.left;
    const int B = l.bottom;
    const int a = l.arrow;

    // 1. Axes.
    image.fill(kBackground);
    QPainter painter(&image);
    // Smoothed edges would blend colours, and the fill, which compares exact colours, would leave
    // fringes along the curves.
    painter.setRenderHint(QPainter::Antialiasing, false);
    QFont font = painter.font();
    font.setPointSize(11);
    painter.setFont(font);
    painter.setPen(QPen(kForeground, 2, Qt::SolidLine));
    painter.drawLine(L, H - B, L + l.plotWidth, H - B);
    painter.drawLine(L + l.plotWidth - a, H - B + a, L + l.plotWidth, H - B);
    painter.drawLine(L + l.plotWidth, H - B, L + l.plotWidth - a, H - B - a);
    painter.drawLine(L, H - B, L, H - B - l.plotHeight);
    painter.drawLine(L - a, H - B - l.plotHeight + a, L, H - B - l.plotHeight);
    painter.drawLine(L, H - B - l.plotHeight, L + a, H - B - l.plotHeight + a);
    Text(painter, L - 5 * a, H - B - l.plotHeight - 5 * a, "Energy");
    Text(painter, W / 2 - 2 * a, H - B + 5 * a, "Time (sec.)");
    // Past this point the bands read step l.steps - 1 and use the layout's scales, so a chart
    // without data ends with its axes.
    if (!l.drawable) return l;

    // 4 to 6. The bands, each filled over the one before.
    Band(painter, image, columns, l, kKinetic, kBackground, EnergyChart::KineticSeed(columns, l),
         [&](int i) { return At(columns, 5, i) + (At(columns, 4, i) + At(columns, 3, i)); });
    Band(painter, image, columns, l, kDamping, kKinetic, EnergyChart::DampingSeed(columns, l),
         [&](int i) { return At(columns, 5, i) + At(columns, 4, i); });
    Band(painter, image, columns, l, kStrain, kDamping, EnergyChart::StrainSeed(columns, l),
         [&](int i) { return At(columns, 5, i); });

    // 8. The optional curves.
    if (showInput) {
        painter.setPen(QPen(kInput, 2, Qt::DashDotDotLine));
        QPoint last(L, H - B);
        for (int i = 0; i < l.steps; ++i) {
            const QPoint next(l.X(At(columns, 0, i)), l.Y(At(columns, 2, i)));
            painter.drawLine(last, next);
            last = next;
        }
    }
    const int n = l.columnCount;
    if (showGroups && n >= 7) {
        // Columns 0 to 5 hold the time and the totals, so group curves start at 6. Counting down
        // paints the lowest group last, on top of the others.
        for (int k = n - 1; k >= 6; --k) {
            painter.setPen(QPen(FromBgr(EnergyChart::GroupColour(k, n)), 1, Qt::DashDotDotLine));
            QPoint last(L, H - B);
            for (int i = 0; i < l.steps; ++i) {
                const QPoint next(l.X(At(columns, 0, i)),
                                  static_cast<int>(static_cast<float>(H - B) -
                                                   l.yScale * EnergyChart::GroupCurveValue(columns, k, i)));
                painter.drawLine(last, next);
                last = next;
            }
        }
    }

    // 9. Ticks and labels.
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(QPen(kForeground, 2, Qt::SolidLine));
    for (float t : EnergyChart::Ticks(l.lastTime)) {
        painter.drawLine(l.X(t), H - B, l.X(t), H - B + 5);
        Text(painter, static_cast<int>(t * l.xScale + static_cast<float>(L) - 5.0F), H - B + 10,
             QString::fromStdString(EnergyChart::TimeTickText(t)));
    }
    for (float e : EnergyChart::Ticks(l.topEnergy)) {
        painter.drawLine(L, l.Y(e), L - 5, l.Y(e));
        Text(painter, L - 15, static_cast<int>(static_cast<float>(H - B) - e * l.yScale - 5.0F),
             QString::fromStdString(EnergyChart::EnergyTickText(e)));
    }
    return l;
}

}  // namespace EnergyPainter
