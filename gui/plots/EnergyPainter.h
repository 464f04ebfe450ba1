#pragma once

#include "results/EnergyChart.h"

#include <QColor>
#include <QImage>

#include <cstdint>

// Paints the energy distribution chart into an image: axes, the kinetic, damping and strain bands
// (each drawn as its top curve and then filled by a flood fill of the surface under it), the
// optional input-energy and group curves, and the ticks. With no steps, a last time of 0 or no
// energy only the axes are drawn.
namespace EnergyPainter {

inline const QColor kKinetic{255, 255, 0};       // yellow
inline const QColor kStrain{0, 255, 255};        // aqua
inline const QColor kDamping{255, 0, 255};       // fuchsia
inline const QColor kInput{255, 0, 0};           // red
inline const QColor kBackground{0, 0, 0};        // black
inline const QColor kForeground{255, 255, 255};  // white

// Replaces the 4-connected surface of pixels of colour `surface` that holds (x, y) by `fill`.
// Nothing when (x, y) lies outside the image or is of another colour.
void FloodFillSurface(QImage& image, int x, int y, QColor surface, QColor fill);

// Paints the whole chart; the image must be of format RGB32. Returns the layout used.
EnergyChart::Layout Paint(QImage& image, const EnergyChart::Columns& columns, std::uint32_t stepCount, bool showInput,
                          bool showGroups);

// A TColor-like 0x00BBGGRR value as a colour.
QColor FromBgr(std::uint32_t bgr);

}  // namespace EnergyPainter
