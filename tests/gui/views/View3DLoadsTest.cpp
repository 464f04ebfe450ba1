/*
 * Checks the lines that draw load arrows and the vectors that span loads get from their direction
 * word. The arrow tests pin the corners for a signed length along each axis. The span tests feed a
 * diagram of position to value through each word, with a callback standing in for the element's
 * axes.
 */
#include "views/View3DLoads.h"

#include <gtest/gtest.h>

namespace {

const auto kNoLocalAxes = [](float, float, float) -> Point3F {
    // ADD_FAILURE records the failure and carries on; FAIL would not compile here, as it returns
    // void from a lambda that must return a Point3F.
    ADD_FAILURE() << "a global direction needs no local axes";
    return {0, 0, 0};
};

}  // namespace

TEST(LoadArrows, DownwardNodeForceHasItsTipAtTheNode)
{
    // FY = -10 at force scale 0.5: length -5, the shaft from the node up to y + 5, the head
    // pointing down at the node.
    const ArrowLines arrow = ArrowGeometry(1, {2, 3, 4}, -10 * 0.5F);
    const Point3F tip{2, 3, 4};
    EXPECT_EQ(arrow[0][0], tip);
    EXPECT_EQ(arrow[0][1], (Point3F{2, 8, 4}));
    // The head measures a tenth of the length: 5 / 10 = 0.5 back along the shaft and 0.5 to either
    // side.
    EXPECT_EQ(arrow[1][1], (Point3F{2 - 0.5F, 3.5F, 4}));
    EXPECT_EQ(arrow[2][1], (Point3F{2 + 0.5F, 3.5F, 4}));
    // The fourth line closes the head by joining the outer ends of its two sides.
    EXPECT_EQ(arrow[3][0], arrow[1][1]);
    EXPECT_EQ(arrow[3][1], arrow[2][1]);
}

TEST(LoadArrows, XAndZArrowsBackAlongTheirAxes)
{
    const ArrowLines x = ArrowGeometry(0, {0, 0, 0}, 10);
    EXPECT_EQ(x[0][1], (Point3F{-10, 0, 0}));
    EXPECT_EQ(x[1][1], (Point3F{-1, 1, 0}));
    EXPECT_EQ(x[2][1], (Point3F{-1, -1, 0}));
    // A Z arrow spreads its head in Y, as the X arrow does; only the Y arrow spreads in X.
    const ArrowLines z = ArrowGeometry(2, {0, 0, 0}, 10);
    EXPECT_EQ(z[0][1], (Point3F{0, 0, -10}));
    EXPECT_EQ(z[1][1], (Point3F{0, 1, -1}));
    EXPECT_EQ(z[2][1], (Point3F{0, -1, -1}));
}

TEST(SpanLoads, DirectionWordsGiveGlobalVectors)
{
    const std::map<float, float> diagram{{0.0F, 2.0F}, {1.0F, 3.0F}};
    struct Case {
        const char* word;
        Point3F atStart;
    };
    // GRAVITY alone flips the sign: a positive 2 acts towards -Y.
    const Case cases[] = {
        {"GRAVITY", {0, -2, 0}},
        {"LOAD_DIR_GX", {2, 0, 0}},
        {"LOAD_DIR_GY", {0, 2, 0}},
        {"LOAD_DIR_GZ", {0, 0, 2}},
    };
    for (const Case& c : cases) {
        const auto vectors = SpanLoadVectors(c.word, diagram, kNoLocalAxes);
        ASSERT_EQ(vectors.size(), 2U) << c.word;
        EXPECT_EQ(vectors.at(0.0F), c.atStart) << c.word;
    }
    // Local directions go through the element's axes, in the order of the local components.
    const auto local = SpanLoadVectors("LOAD_DIR_LY", {{0.5F, 4.0F}}, [](float a, float b, float c) {
        // The shuffled order shows that the callback's result is used: LY 4 arrives as (0, 4, 0)
        // and leaves as (0, 0, 4).
        return Point3F{c, a, b};
    });
    EXPECT_EQ(local.at(0.5F), (Point3F{0, 0, 4}));
    // An unknown word gives an empty map, without asking for the local axes.
    EXPECT_TRUE(SpanLoadVectors("LOAD_DIR_QQ", diagram, kNoLocalAxes).empty());
}
