/*
 * Checks how InclinedPlane cuts the plane a x + b y + c z + d = 0 with an axis-aligned box and
 * builds a rectangular frame from the cut. A successful ClipToBox fills four corners, an origin
 * with two unit axes, the extents along them and an outline in those axes. The first test compares
 * these with worked values and then tests the corners against the plane equation and the box. The
 * second goes through planes and boxes that give no such rectangle, where the call returns false
 * and the frame stays zero.
 */
#include "model/InclinedPlane.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

using P3 = std::array<double, 3>;

// One plane with its expected frame. The box is given as minimum and maximum for x, then y, then
// z, the order in which ClipToBox takes them.
struct FramedCase {
    std::string what;
    float a, b, c, d;
    std::array<double, 6> box;
    std::array<P3, 4> corners;
    P3 origin, uAxis, vAxis;
    double uExtent, vExtent;
};

constexpr double r = 0.70710678;  // 1 / sqrt 2

// The tolerance leaves room for float rounding: near 360, neighbouring float values lie about 3e-5
// apart.
void ExpectPoint(const std::array<float, 3>& got, const P3& want, const std::string& what)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[k], 2e-4) << what << " component " << k;
}

}  // namespace

TEST(InclinedPlane, CornersAndFrameOfPlanesHoldingAnAxisDirection)
{
    const std::array<double, 6> box = {0, 240, 0, 360, 0, 240};
    // Roof row: y = 0.5 z + 100 gives y = 220 at z = 240 and y = 100 at z = 0. With a zero, the
    // origin is P0, u runs along x to P3 and v runs to P1. That step is (0, -120, -240), its
    // length is 268.328 and its unit vector (0, -0.447, -0.894). In the rows with b or c zero and
    // a not zero, the origin is P3, u runs to P2 and v to P0.
    const FramedCase cases[] = {
        {"roof y - 0.5 z - 100 = 0",
         0,
         1,
         -0.5f,
         -100,
         box,
         {P3{0, 220, 240}, P3{0, 100, 0}, P3{240, 100, 0}, P3{240, 220, 240}},
         {0, 220, 240},
         {1, 0, 0},
         {0, -0.4472136, -0.8944272},
         240,
         268.32816},
        {"a of 0.0001 counts as zero",
         0.0001f,
         1,
         -0.5f,
         -100,
         box,
         {P3{0, 220, 240}, P3{0, 100, 0}, P3{240, 100, 0}, P3{240, 220, 240}},
         {0, 220, 240},
         {1, 0, 0},
         {0, -0.4472136, -0.8944272},
         240,
         268.32816},
        {"horizontal y = 200 (a and c zero: case of a)",
         0,
         1,
         0,
         -200,
         box,
         {P3{0, 200, 240}, P3{0, 200, 0}, P3{240, 200, 0}, P3{240, 200, 240}},
         {0, 200, 240},
         {1, 0, 0},
         {0, 0, -1},
         240,
         240},
        {"x + y - 400 = 0 cut at ymax",
         1,
         1,
         0,
         -400,
         box,
         {P3{40, 360, 240}, P3{40, 360, 0}, P3{240, 160, 0}, P3{240, 160, 240}},
         {240, 160, 240},
         {0, 0, -1},
         {-r, r, 0},
         240,
         282.84271},
        {"vertical x - z = 0",
         1,
         0,
         -1,
         0,
         box,
         {P3{240, 360, 240}, P3{0, 360, 0}, P3{0, 0, 0}, P3{240, 0, 240}},
         {240, 0, 240},
         {-r, 0, -r},
         {0, 1, 0},
         339.41125,
         360},
        {"vertical x - z + 100 = 0 cut at xmin",
         1,
         0,
         -1,
         100,
         box,
         {P3{140, 360, 240}, P3{0, 360, 100}, P3{0, 0, 100}, P3{140, 0, 240}},
         {140, 0, 240},
         {-r, 0, -r},
         {0, 1, 0},
         197.98990,
         360},
    };
    for (const FramedCase& c : cases) {
        InclinedPlane plane("P", c.a, c.b, c.c, c.d);
        // Stops the test on failure, since the corners and axes compared below mean nothing
        // without a frame.
        ASSERT_TRUE(plane.ClipToBox(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5])) << c.what;
        EXPECT_TRUE(plane.Framed());
        for (int i = 0; i < 4; ++i) ExpectPoint(plane.corners[i], c.corners[i], c.what + " P" + std::to_string(i));
        ExpectPoint(plane.origin, c.origin, c.what + " origin");
        ExpectPoint(plane.uAxis, c.uAxis, c.what + " uAxis");
        ExpectPoint(plane.vAxis, c.vAxis, c.what + " vAxis");
        EXPECT_NEAR(plane.UExtent(), c.uExtent, 1e-3) << c.what;
        EXPECT_NEAR(plane.VExtent(), c.vExtent, 1e-3) << c.what;
        EXPECT_EQ(plane.outline[0], (std::array<float, 2>{0, 0}));
        // The outline is in frame coordinates: it starts at the origin, and its third point is the
        // opposite corner, one full extent away along both axes.
        EXPECT_EQ(plane.outline[2], (std::array<float, 2>{plane.UExtent(), plane.VExtent()}));
        // Every corner lies in the plane (with a coefficient below 0.0001 taken as zero) and in
        // the box.
        const double a = std::fabs(c.a) < 0.0001 ? 0.0 : c.a;
        for (const auto& p : plane.corners) {
            // The row with a = 0.0001f takes the zero branch above, because that float lies just
            // below the double 0.0001. Kept in the equation, a would add 0.024 at x = 240, far
            // beyond the tolerance.
            EXPECT_NEAR(a * p[0] + c.b * p[1] + c.c * p[2] + c.d, 0.0, 1e-3) << c.what;
            for (int k = 0; k < 3; ++k) {
                EXPECT_GE(p[k], c.box[2 * k] - 1e-4) << c.what;
                EXPECT_LE(p[k], c.box[2 * k + 1] + 1e-4) << c.what;
            }
        }
    }
}

TEST(InclinedPlane, APlaneThatCannotBeFramedIsRefusedAndLeavesNoFrame)
{
    // Each row fails for its own reason. The second lies just above the 0.0001 limit, so it holds
    // no axis direction. In the last row xmin equals xmax, so the rectangle would have no length
    // along u.
    const struct {
        std::string what;
        float a, b, c, d;
        std::array<double, 6> box;
    } cases[] = {
        {"holds no axis direction", 1, 1, 1, -100, {0, 240, 0, 360, 0, 240}},
        {"a of 0.00011 is not zero", 0.00011f, 1, -0.5f, -100, {0, 240, 0, 360, 0, 240}},
        {"z = 100 (a near zero, b zero)", 0, 0, 1, -100, {0, 240, 0, 360, 0, 240}},
        {"x = 100 (c near zero, b zero)", 1, 0, 0, -100, {0, 240, 0, 360, 0, 240}},
        {"y = 500 misses the box", 0, 1, 0, -500, {0, 240, 0, 360, 0, 240}},
        {"box without width", 0, 1, -0.5f, -100, {0, 0, 0, 360, 0, 240}},
    };
    for (const auto& c : cases) {
        InclinedPlane plane("P", c.a, c.b, c.c, c.d);
        EXPECT_FALSE(plane.ClipToBox(c.box[0], c.box[1], c.box[2], c.box[3], c.box[4], c.box[5])) << c.what;
        EXPECT_FALSE(plane.Framed()) << c.what;
        EXPECT_EQ(plane.uAxis, (std::array<float, 3>{})) << c.what;
        EXPECT_EQ(plane.vAxis, (std::array<float, 3>{})) << c.what;
        EXPECT_EQ(plane.UExtent(), 0.0f) << c.what;
        // The box is stored even when the plane is refused; just the frame stays empty. The last
        // entry, zmax, stands for the rest.
        EXPECT_EQ(plane.box[5], static_cast<float>(c.box[5])) << c.what;
    }
}
