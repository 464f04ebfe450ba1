#include "records/ShapeSectionProperties.h"

#include "records/SectionFlyweight.h"

#include <algorithm>

namespace ShapeSectionProperties {

namespace {

constexpr double kPi = 3.141592654;
constexpr double kHalfPi = 1.570796327;
constexpr double kNinetenthsPi = 2.8274333886;
constexpr double kFiveSixths = 5.0 / 6.0;

double Square(double x) { return x * x; }
double Cube(double x) { return x * x * x; }

// k(a, b) of a rectangular part, length a and thickness b, passed and returned in single precision.
double K(double a, double b)
{
    return static_cast<double>(SectionFlyweight::TorsionFactor(static_cast<float>(a), static_cast<float>(b)));
}

}  // namespace

Properties Rectangle(double t3, double t2)
{
    Properties p{};
    p[A] = t3 * t2;
    p[Iz] = t2 * Cube(t3) / 12.0;
    p[Iy] = t3 * Cube(t2) / 12.0;
    const double l = t3 > t2 ? t3 : t2;
    const double s = t3 > t2 ? t2 : t3;
    p[J] = K(l, s) * l * Cube(s);
    p[Sz] = p[Iz] / (t3 / 2.0);
    p[Sy] = p[Iy] / (t2 / 2.0);
    p[Avy] = kFiveSixths * t2 * t3;
    p[Avz] = p[Avy];
    return p;
}

Properties Box(double t3, double t2, double tf, double tw)
{
    Properties p{};
    p[A] = t2 * t3 - (t2 - 2.0 * tw) * (t3 - 2.0 * tf);
    p[Iz] = (t2 * Cube(t3) - (t2 - 2.0 * tw) * Cube(t3 - 2.0 * tf)) / 12.0;
    p[Iy] = (t3 * Cube(t2) - (t3 - 2.0 * tf) * Cube(t2 - 2.0 * tw)) / 12.0;
    p[J] = 4.0 * Square((t2 - tw) * (t3 - tf)) / (2.0 * (t2 - tw) / tf + 2.0 * (t3 - tf) / tw);
    p[Sz] = p[Iz] / (t3 / 2.0);
    p[Sy] = p[Iy] / (t2 / 2.0);
    p[Avy] = 2.0 * t3 * tw;
    p[Avz] = 2.0 * t2 * tf;
    return p;
}

Properties Pipe(double d, double tw)
{
    Properties p{};
    const double r = d / 2.0;
    const double ri = r - tw;
    const double r4 = Square(Square(r)) - Square(Square(ri));
    p[A] = kPi * (Square(d) - Square(d - 2.0 * tw)) / 4.0;
    p[Iz] = kPi * r4 / 4.0;
    p[Iy] = p[Iz];
    p[J] = r4 * kHalfPi;
    p[Sz] = p[Iz] / r;
    p[Sy] = p[Sz];
    p[Avy] = p[A] / 2.0;
    p[Avz] = p[Avy];
    return p;
}

Properties Circle(double d)
{
    Properties p{};
    const double r = d / 2.0;
    p[A] = kPi * Square(d) / 4.0;
    p[Iz] = kPi * Square(Square(r)) / 4.0;
    p[Iy] = p[Iz];
    p[J] = kPi * Square(Square(r)) / 2.0;
    p[Sz] = p[Iz] / r;
    p[Sy] = p[Sz];
    p[Avy] = kNinetenthsPi * Square(r);
    p[Avz] = p[Avy];
    return p;
}

Properties Angle(double t3, double t2, double tf, double tw)
{
    // The vertical leg runs the full height t3 by tw, the horizontal leg the rest, (t2 - tw) by
    // tf. Centroid distances: ybar from the outer face of the horizontal leg, zbar from the
    // outer face of the vertical leg; the product of inertia is not used.
    Properties p{};
    const double a1 = t3 * tw;
    const double a2 = (t2 - tw) * tf;
    const double area = a1 + a2;
    const double ybar = (a1 * t3 / 2.0 + a2 * tf / 2.0) / area;
    const double zbar = (a2 * (t2 + tw) / 2.0 + a1 * tw / 2.0) / area;
    p[A] = area;
    p[Iz] = a2 * Square(tf / 2.0 - ybar) + (t2 - tw) * Cube(tf) / 12.0 + a1 * Square(t3 / 2.0 - ybar) +
            tw * Cube(t3) / 12.0;
    p[Iy] = a2 * Square((t2 + tw) / 2.0 - zbar) + tf * Cube(t2 - tw) / 12.0 + a1 * Square(tw / 2.0 - zbar) +
            t3 * Cube(tw) / 12.0;
    p[J] = K(t2 - tw, tf) * (t2 - tw) * Cube(tf) + K(t3, tw) * t3 * Cube(tw);
    p[Sz] = p[Iz] / std::max(ybar, t3 - ybar);
    p[Sy] = p[Iy] / std::max(zbar, t2 - zbar);
    p[Avy] = (t3 - tf / 2.0) * tw;
    p[Avz] = (t2 - tw / 2.0) * tf;
    return p;
}

Properties Channel(double t3, double t2, double tf, double tw)
{
    // Each flange stands (t2 - tw) by tf outside the web; zbar from the back of the web.
    Properties p{};
    const double af = (t2 - tw) * tf;
    p[A] = t3 * t2 - (t3 - 2.0 * tf) * (t2 - tw);
    p[Iz] = (t2 * Cube(t3) - (t2 - tw) * Cube(t3 - 2.0 * tf)) / 12.0;
    const double zbar = (2.0 * af * (t2 + tw) / 2.0 + t3 * tw * tw / 2.0) / p[A];
    p[Iy] = 2.0 * (af * Square((t2 + tw) / 2.0 - zbar) + tf * Cube(t2 - tw) / 12.0) +
            t3 * tw * Square(zbar - tw / 2.0) + t3 * Cube(tw) / 12.0;
    // Open thin-walled parts with the web's length reduced to 0.91 t3.
    p[J] = (2.0 * (t2 - tw) * Cube(tf) + 0.91 * t3 * Cube(tw)) / 3.0;
    p[Sz] = p[Iz] / (t3 / 2.0);
    p[Sy] = p[Iy] / std::max(zbar, t2 - zbar);
    p[Avy] = t3 * tw;
    p[Avz] = 2.0 * t2 * tf;
    return p;
}

Properties Tee(double t3, double t2, double tf, double tw)
{
    // Flange t2 by tf at the top, stem tw over the full height; ybar from the tip of the stem.
    Properties p{};
    p[A] = t2 * t3 - (t2 - tw) * (t3 - tf);
    const double ybar = ((t2 - tw) * tf * (t3 - tf / 2.0) + t3 * tw * t3 / 2.0) / p[A];
    p[Iz] = t2 * Cube(t3) / 3.0 - (t2 - tw) * Cube(t3 - tf) / 3.0 - p[A] * Square(ybar);
    p[Iy] = tf * Cube(t2) / 12.0 + (t3 - tf) * Cube(tw) / 12.0;
    p[J] = K(t3 - tf, tw) * (t3 - tf) * Cube(tw) + K(t2, tf) * t2 * Cube(tf);
    p[Sz] = p[Iz] / std::max(ybar, t3 - ybar);
    p[Sy] = p[Iy] / (t2 / 2.0);
    p[Avy] = t3 * tw;
    p[Avz] = kFiveSixths * t2 * tf;
    return p;
}

Properties IShape(double t3, double t2, double tf, double tw, double t2b, double tfb)
{
    // ybar from the bottom face; the web's area counts at mid-height, and its two parts above
    // and below the centroid enter Iz as tw d^3 / 3 with signed heights d.
    Properties p{};
    const double at = t2 * tf;
    const double ab = t2b * tfb;
    const double hw = t3 - tf - tfb;
    const double aw = hw * tw;
    p[A] = at + ab + aw;
    const double ybar = (at * (t3 - tf / 2.0) + ab * tfb / 2.0 + aw * t3 / 2.0) / p[A];
    p[Iz] = ab * Square(ybar - tfb / 2.0) + t2b * Cube(tfb) / 12.0 + at * Square(t3 - tf / 2.0 - ybar) +
            t2 * Cube(tf) / 12.0 + tw * Cube(ybar - tfb) / 3.0 + tw * Cube(t3 - tf - ybar) / 3.0;
    p[Iy] = hw * Cube(tw) / 12.0 + tfb * Cube(t2b) / 12.0 + tf * Cube(t2) / 12.0;
    p[J] = K(t2b, tfb) * t2b * Cube(tfb) + K(hw, tw) * hw * Cube(tw) + K(t2, tf) * t2 * Cube(tf);
    p[Sz] = p[Iz] / std::max(ybar, t3 - ybar);
    p[Sy] = p[Iy] / (std::max(t2, t2b) / 2.0);
    p[Avy] = t3 * tw;
    p[Avz] = kFiveSixths * at + kFiveSixths * ab;
    return p;
}

Properties DoubleChannel(double t3, double t2, double tf, double tw, double s)
{
    Properties p{};
    const double inner = t3 - 2.0 * tf;
    p[A] = t2 * t3 - (t2 - 2.0 * tw) * inner;
    p[Iz] = ((t2 - s) * Cube(t3) - (t2 - s - 2.0 * tw) * Cube(inner)) / 12.0;
    p[Iy] = (Cube(2.0 * tw + s) * inner + 2.0 * tf * Cube(t2) - Cube(s) * inner) / 12.0;
    const double flange = (t2 - s) / 2.0;
    p[J] = 4.0 * K(flange, tf) * flange * Cube(tf) + 2.0 * K(t3 - tf, tw) * (t3 - tf) * Cube(tw);
    p[Sz] = p[Iz] / (t3 / 2.0);
    p[Sy] = p[Iy] / (t2 / 2.0);
    p[Avy] = 2.0 * t3 * tw;
    p[Avz] = 2.0 * (t2 - s) * tf;
    return p;
}

}  // namespace ShapeSectionProperties
