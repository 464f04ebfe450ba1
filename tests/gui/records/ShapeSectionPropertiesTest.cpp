#include "records/ShapeSectionProperties.h"

#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>

namespace {

using ShapeSectionProperties::Properties;

// The value to six significant digits, as the model file writes it (%g).
std::string SixDigits(double value)
{
    // Ample room for six digits with sign, point and exponent, so the result's error code is not
    // examined.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    // to_chars writes no terminating zero, so the string is built from the start and the returned
    // end. The conversion also ignores the locale.
    return std::string(text, result.ptr);
}
namespace P = ShapeSectionProperties;

// The expected values are text, so a comparison is exact after rounding: the rectangle 10 by 4
// gives 4 * 10^3 / 12 = 333.33..., which has to read "333.333". A change that moves the sixth
// digit fails.
struct ShapeCase {
    const char* name;
    std::function<Properties()> compute;
    std::array<const char*, 8> expected;  // A, Iz, Iy, J, Sz, Sy, Avy, Avz to six digits
};

// Dimensions in one consistent length unit; the values to six significant digits, as the model
// file carries them.
const ShapeCase kShapes[] = {
    {"rectangle 10 by 4",
     [] { return P::Rectangle(10, 4); },
     {"40", "333.333", "53.3333", "159.687", "66.6667", "26.6667", "33.3333", "33.3333"}},
    {"rectangle 3 by 8", [] { return P::Rectangle(3, 8); }, {"24", "18", "128", "55.0178", "12", "32", "20", "20"}},
    {"box",
     [] { return P::Box(10, 6, 0.5, 0.3); },
     {"11.4", "171.95", "61.902", "136.171", "34.39", "20.634", "6", "6"}},
    {"pipe",
     [] { return P::Pipe(10, 0.5); },
     {"14.9226", "168.812", "168.812", "337.623", "33.7623", "33.7623", "7.46128", "7.46128"}},
    {"circle",
     [] { return P::Circle(10); },
     {"78.5398", "490.874", "490.874", "981.748", "98.1748", "98.1748", "70.6858", "70.6858"}},
    {"angle",
     [] { return P::Angle(10, 6, 0.5, 0.3); },
     {"5.85", "58.0353", "20.8927", "0.312674", "7.93472", "4.76083", "2.925", "2.925"}},
    {"channel",
     [] { return P::Channel(10, 4, 0.5, 0.3); },
     {"6.7", "108.558", "10.8704", "0.390233", "21.7117", "3.95934", "3", "4"}},
    {"tee",
     [] { return P::Tee(10, 6, 0.5, 0.3); },
     {"5.85", "58.0353", "9.02138", "0.320674", "7.93472", "3.00713", "3", "2.5"}},
    {"I shape",
     [] { return P::IShape(10, 6, 0.5, 0.3, 5, 0.4); },
     {"7.73", "130.07", "13.1871", "0.418365", "23.2203", "4.39571", "3", "4.16667"}},
    {"double channel",
     [] { return P::DoubleChannel(10, 4, 0.5, 0.3, 1); },
     {"9.4", "104.2", "7.65533", "0.365152", "20.84", "3.82767", "6", "3"}},
};

// Used in failure messages alone. The order has to follow the index order of Properties, or a
// message would name the wrong property.
const char* const kNames[] = {"A", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};

TEST(ShapeSectionPropertiesTest, EveryShapeGivesItsEightPropertiesToSixDigits)
{
    for (const ShapeCase& shape : kShapes) {
        const Properties p = shape.compute();
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(SixDigits(p[i]), shape.expected[i]) << shape.name << ", " << kNames[i];
    }
}

TEST(ShapeSectionPropertiesTest, TheWiderBottomFlangeDecidesTheIShapesSy)
{
    // The bottom flange is 8 wide and the top one 4, so the farthest fibre sideways is at 8 / 2 =
    // 4. The second moment is (0.5 * 4^3 + 1.4 * 8^3 + 8.1 * 0.3^3) / 12 = 62.418, and divided by
    // 4 it gives 15.6046. Half the top flange would give twice that.
    const Properties p = P::IShape(10, 4, 0.5, 0.3, 8, 1.4);
    EXPECT_EQ(SixDigits(p[P::Sz]), "23.7706");
    EXPECT_EQ(SixDigits(p[P::Sy]), "15.6046");
}

// Relative agreement with a closed form; the record's own pi (3.141592654) differs from the
// mathematical one in the eleventh digit.
void ExpectClose(double actual, double expected, const char* what)
{
    // The tolerance scales with the expected value, so an expected zero would demand an exact
    // match. The two values of pi differ by about 1.3e-10 relative, which fits within 1e-9.
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-9) << what;
}

TEST(ShapeSectionPropertiesTest, SolidShapesMatchTheirClosedForms)
{
    const double b = 0.35, h = 0.7;
    // Depth comes first, then width; swapping them would exchange the Iz and Iy results.
    const Properties rect = P::Rectangle(h, b);
    ExpectClose(rect[P::A], b * h, "rectangle A");
    ExpectClose(rect[P::Iz], b * h * h * h / 12.0, "rectangle Iz = b h^3 / 12");
    ExpectClose(rect[P::Iy], h * b * b * b / 12.0, "rectangle Iy = h b^3 / 12");
    ExpectClose(rect[P::Sz], b * h * h / 6.0, "rectangle Sz = b h^2 / 6");
    ExpectClose(rect[P::Sy], h * b * b / 6.0, "rectangle Sy = h b^2 / 6");

    const double d = 0.5, r = d / 2.0;
    const double pi = 3.14159265358979323846;
    const Properties circle = P::Circle(d);
    ExpectClose(circle[P::A], pi * r * r, "circle A = pi r^2");
    ExpectClose(circle[P::Iz], pi * std::pow(r, 4) / 4.0, "circle Iz = pi r^4 / 4");
    ExpectClose(circle[P::Iy], pi * std::pow(r, 4) / 4.0, "circle Iy = pi r^4 / 4");
    ExpectClose(circle[P::J], pi * std::pow(r, 4) / 2.0, "circle J = pi r^4 / 2");
    // The second moment divided by the radius: pi r^4 / 4 over r.
    ExpectClose(circle[P::Sz], pi * r * r * r / 4.0, "circle Sz = pi r^3 / 4");

    // The inner radius is the outer less one wall, 0.25 - 0.02 = 0.23, and the pipe is checked as
    // the outer circle minus the inner one.
    const double ri = r - 0.02;
    const Properties pipe = P::Pipe(d, 0.02);
    ExpectClose(pipe[P::A], pi * (r * r - ri * ri), "pipe A");
    ExpectClose(pipe[P::Iz], pi * (std::pow(r, 4) - std::pow(ri, 4)) / 4.0, "pipe Iz");
    ExpectClose(pipe[P::J], pi * (std::pow(r, 4) - std::pow(ri, 4)) / 2.0, "pipe J");
}

TEST(ShapeSectionPropertiesTest, ADoublySymmetricIShapeMatchesItsClosedForm)
{
    // The bottom flange is passed the top one's width and thickness, which puts the centroid at
    // mid-depth and makes the short formulas below valid. The web is 0.6 - 2 * 0.02 = 0.56 high.
    const double t3 = 0.6, t2 = 0.3, tf = 0.02, tw = 0.012;
    const double hw = t3 - 2.0 * tf;
    const Properties p = P::IShape(t3, t2, tf, tw, t2, tf);
    ExpectClose(p[P::A], 2.0 * t2 * tf + hw * tw, "A");
    // The enclosing rectangle less the empty spaces beside the web, which together are t2 - tw
    // wide and hw high.
    ExpectClose(p[P::Iz], (t2 * t3 * t3 * t3 - (t2 - tw) * hw * hw * hw) / 12.0, "Iz");
    ExpectClose(p[P::Iy], (2.0 * tf * t2 * t2 * t2 + hw * tw * tw * tw) / 12.0, "Iy");
    ExpectClose(p[P::Sz], (t2 * t3 * t3 * t3 - (t2 - tw) * hw * hw * hw) / 12.0 / (t3 / 2.0), "Sz");

    // A box of equal walls is the outer rectangle less the inner one.
    const Properties box = P::Box(t3, t2, tf, tf);
    // The flange thickness is passed for the webs too, so the hollow is t2 - 2 tf = 0.26 wide and
    // hw = 0.56 high.
    ExpectClose(box[P::Iz], (t2 * t3 * t3 * t3 - (t2 - 2 * tf) * hw * hw * hw) / 12.0, "box Iz");
}

}  // namespace
