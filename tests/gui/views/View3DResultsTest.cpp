#include "views/View3DResults.h"

#include "model/LineElement.h"
#include "model/Node.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Square = std::array<Point3F, 4>;

void ExpectSquare(const Square& got, const Square& want)
{
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t c = 0; c < 3; ++c) EXPECT_NEAR(got[k][c], want[k][c], 1e-5) << "corner " << k << " axis " << c;
}

void ExpectFinite(const Square& got)
{
    for (const auto& p : got)
        for (float c : p) EXPECT_TRUE(std::isfinite(c));
}

const Point3F kNode{1, 2, 3};

}  // namespace

TEST(JointStateSquare, AxisWordsGiveTheSquareNormalToTheirAxis)
{
    ExpectSquare(JointStateSquare("RX", kNode, {9, 9, 9}, 0.5F),
                 {{{1, 2.5F, 3.5F}, {1, 1.5F, 3.5F}, {1, 1.5F, 2.5F}, {1, 2.5F, 2.5F}}});
    ExpectSquare(JointStateSquare("RZ", kNode, {9, 9, 9}, 0.5F),
                 {{{1.5F, 2.5F, 3}, {1.5F, 1.5F, 3}, {0.5F, 1.5F, 3}, {0.5F, 2.5F, 3}}});
    ExpectSquare(JointStateSquare("RY", kNode, {9, 9, 9}, 0.5F),
                 {{{1.5F, 2, 3.5F}, {1.5F, 2, 2.5F}, {0.5F, 2, 2.5F}, {0.5F, 2, 3.5F}}});
}

TEST(JointStateSquare, OtherWordsLieInThePlaneNormalToTheReferenceDirection)
{
    // d = reference - node, with one component zero: the corners solve the plane through the node.
    struct Case {
        Point3F d;
        Square corners;
    };
    const Case cases[] = {
        // d = (0, 3, 4): k = 3/5, y from the plane.
        {{0, 3, 4}, {{{2, 1.2F, 3.6F}, {2, 2.8F, 2.4F}, {0, 2.8F, 2.4F}, {0, 1.2F, 3.6F}}}},
        // d = (3, 0, 4): k = 4/5, z from the plane.
        {{3, 0, 4}, {{{1.8F, 3, 2.4F}, {1.8F, 1, 2.4F}, {0.2F, 1, 3.6F}, {0.2F, 3, 3.6F}}}},
        // d = (3, 4, 0): k = 4/5, y from the plane.
        {{3, 4, 0}, {{{1.8F, 1.4F, 4}, {1.8F, 1.4F, 2}, {0.2F, 2.6F, 2}, {0.2F, 2.6F, 4}}}},
        // d along Y: the square of "RY".
        {{0, 5, 0}, {{{2, 2, 4}, {2, 2, 2}, {0, 2, 2}, {0, 2, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d[0] << " " << c.d[1] << " " << c.d[2]);
        const Point3F reference{kNode[0] + c.d[0], kNode[1] + c.d[1], kNode[2] + c.d[2]};
        const Square got = JointStateSquare("0", kNode, reference, 1);
        ExpectSquare(got, c.corners);
        for (const Point3F& p : got)
            EXPECT_NEAR(c.d[0] * (p[0] - kNode[0]) + c.d[1] * (p[1] - kNode[1]) + c.d[2] * (p[2] - kNode[2]), 0, 1e-5);
    }
    // No component below 0.00001: the "RX" square.
    ExpectSquare(JointStateSquare("0", kNode, {2, 3, 4}, 1), JointStateSquare("RX", kNode, {}, 1));
}

TEST(JointStateSquare, ZeroDivisorTakesTheSquareOfTheAxisInsteadOfNaN)
{
    // d along Z (the plane's y has no b to divide by), along X (its z no c), and no d at all.
    const Square alongZ = JointStateSquare("0", kNode, {1, 2, 8}, 1);
    ExpectFinite(alongZ);
    ExpectSquare(alongZ, JointStateSquare("RZ", kNode, {}, 1));
    const Square alongX = JointStateSquare("0", kNode, {-4, 2, 3}, 1);
    ExpectFinite(alongX);
    ExpectSquare(alongX, JointStateSquare("RX", kNode, {}, 1));
    const Square none = JointStateSquare("0", kNode, kNode, 1);
    ExpectFinite(none);
    ExpectSquare(none, JointStateSquare("RX", kNode, {}, 1));
    // A joint at the origin with the reference point left at the origin.
    ExpectFinite(JointStateSquare("0", {0, 0, 0}, {0, 0, 0}, 1));
    // A joint made with reference 0 on the plane X = 0 and at Z = 7: d = (0, 0, -7).
    ExpectSquare(JointStateSquare("0", {0, 0, 7}, {0, 0, 0}, 1), JointStateSquare("RZ", {0, 0, 7}, {}, 1));
}

TEST(JointStateSquare, ReferenceAtTheOriginGivesTheRxSquareOffTheCoordinatePlanes)
{
    ExpectSquare(JointStateSquare("0", {5, 6, 7}, {0, 0, 0}, 1), JointStateSquare("RX", {5, 6, 7}, {}, 1));
    // On the plane X = 0: d = (0, -6, -7), a square in the plane normal to it.
    const Square onPlane = JointStateSquare("0", {0, 6, 7}, {0, 0, 0}, 1);
    for (const Point3F& p : onPlane) EXPECT_NEAR(-6 * (p[1] - 6) - 7 * (p[2] - 7), 0, 1e-5);
    EXPECT_NEAR(onPlane[0][0], 1, 1e-6);
}

TEST(HingeMarks, EachHingeValueFindsTheOutlineTheElementBuiltForIt)
{
    Node i(1, 0, 0, 0);
    Node j(2, 10, 0, 0);
    LineElement element(kBeamColumn, &i, &j);
    LineElement* beam = &element;
    for (int value = 1; value <= 8; ++value) {
        SCOPED_TRACE(value);
        beam->ClearHingeState();
        beam->hingeValues[static_cast<std::size_t>(value)] = 0.01;
        beam->ComputeHingeMarkers();
        const auto& outline = beam->hingeMarkers[HingeMarkerList(value)];
        EXPECT_EQ(outline.size(), value <= 4 ? 21U : 4U);
        for (std::size_t list = 0; list < 9; ++list) {
            if (list == HingeMarkerList(value)) continue;
            EXPECT_TRUE(beam->hingeMarkers[list].empty()) << list;
        }
        // Hinges at end i hang on the second curve point, those at end j on the tenth.
        EXPECT_EQ(HingeCurveStation(value), value % 2 == 1 ? 1U : 9U);
    }
}
