// The 3-D view's kept arrays and the sorting of picks, without GL: faces of a box extrusion at
// their closed-form planes, keys that follow every input, and verdicts on points, lines and
// polygons against the clip cube of an identity projection.

#include "views/View3DScene.h"
#include "model/ElementDB.h"
#include "model/LineElement.h"
#include "model/Node.h"
#include "model/NodeDB.h"
#include "records/ShapeSectionFlyweight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

namespace {

class View3DSceneTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
        section = std::make_unique<BoxSectionFlyweight>("B", 2.0, 1.0, 0.1, 0.1);
        section->displayColor = {0.25F, 0.5F, 0.75F};
        a = Adopt(0, 0, 0);
        b = Adopt(10, 0, 0);
        member = ElementDB::Instance()->AddLineElementByMemberType(std::make_unique<LineElement>(kBeamColumn, a, b));
        member->SetSection(section.get());
        list = {member};
    }

    void TearDown() override
    {
        ElementDB::Instance()->Clear();
        NodeDB::Instance()->Clear();
    }

    Node* Adopt(float x, float y, float z)
    {
        auto node = std::make_unique<Node>(NodeDB::Instance()->GetNodeCount() + 1, x, y, z);
        node->name = std::to_string(NodeDB::Instance()->GetNodeCount() + 1);
        return NodeDB::Instance()->AdoptNode(std::move(node));
    }

    std::unique_ptr<BoxSectionFlyweight> section;
    Node* a = nullptr;
    Node* b = nullptr;
    LineElement* member = nullptr;
    std::vector<LineElement*> list;
    MemberDisplay display{{1, 0, 0}, true, false};
};

TEST_F(View3DSceneTest, ABoxMemberAlongXHasFourLitFacesAtItsHalfDepthAndHalfWidth)
{
    // Along X the local y is Y and the local z is Z: a box 2 deep (y) and 1 wide (z) has faces at
    // Y = +-1 and Z = +-0.5 from X = 0 to 10, each facing straight along its axis.
    MemberArrays arrays;
    BuildMemberArrays(list, display, arrays);
    ASSERT_EQ(arrays.lineVertices, (std::vector<float>{0, 0, 0, 10, 0, 0}));
    EXPECT_EQ(arrays.lineColors, (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(arrays.memberFaces, (std::vector<std::uint8_t>{1}));
    ASSERT_EQ(arrays.faceVertices.size(), 4U * 6U * 3U);
    std::set<std::tuple<int, float>> planes;  // (axis, coordinate) of each face
    for (std::size_t face = 0; face < 4; ++face) {
        const float* v = &arrays.faceVertices[face * 18];
        const float* n = &arrays.faceNormals[face * 18];
        int axis = -1;
        for (int k = 1; k < 3; ++k)
            if (std::fabs(n[k]) == 1.0F) axis = k;
        ASSERT_NE(axis, -1) << "face " << face;
        float lowX = 10, highX = 0;
        for (int corner = 0; corner < 6; ++corner) {
            EXPECT_EQ(v[3 * corner + axis], v[axis]);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(n[3 * corner + k], n[k]);
            lowX = std::min(lowX, v[3 * corner]);
            highX = std::max(highX, v[3 * corner]);
            EXPECT_EQ(arrays.faceColors[face * 24 + 4 * corner + 3], 1.0F);
        }
        EXPECT_EQ(lowX, 0.0F);
        EXPECT_EQ(highX, 10.0F);
        // The normal points away from the axis or towards it, never along the face.
        EXPECT_EQ(std::fabs(v[axis]), axis == 1 ? 1.0F : 0.5F);
        planes.insert({axis, v[axis]});
    }
    EXPECT_EQ(planes, (std::set<std::tuple<int, float>>{{1, -1.0F}, {1, 1.0F}, {2, -0.5F}, {2, 0.5F}}));
}

TEST_F(View3DSceneTest, NoFacesWithoutSectionsShownForADamperOrForAMemberOfNoLength)
{
    MemberArrays arrays;
    BuildMemberArrays(list, {{1, 0, 0}, false, false}, arrays);
    EXPECT_TRUE(arrays.faceVertices.empty());
    b->x = 0;
    BuildMemberArrays(list, display, arrays);
    EXPECT_TRUE(arrays.faceVertices.empty());
    EXPECT_EQ(arrays.lineVertices.size(), 6U);
}

struct KeyCase {
    const char* name;
    std::function<void(View3DSceneTest&)> change;
};

TEST_F(View3DSceneTest, EveryInputOfTheArraysChangesTheKey)
{
    const KeyCase cases[] = {
        {"end node moved", [](View3DSceneTest& t) { t.b->y += 0.001F; }},
        {"turned", [](View3DSceneTest& t) { t.member->angle = 5; }},
        {"outline", [](View3DSceneTest& t) { t.section->outlineZ[1] += 0.01F; }},
        {"section colour", [](View3DSceneTest& t) { t.section->displayColor[2] = 0.7F; }},
        {"kind", [](View3DSceneTest& t) { t.member->kind = kTruss; }},
        {"section taken off", [](View3DSceneTest& t) { t.member->ClearSection(); }},
        {"list colour", [](View3DSceneTest& t) { t.display.color[1] = 0.5F; }},
        {"sections hidden", [](View3DSceneTest& t) { t.display.crossSection = false; }},
        {"list order", [](View3DSceneTest& t) { t.list.push_back(t.list.front()); }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = MemberArraysKey(list, display);
        EXPECT_EQ(MemberArraysKey(list, display), before);
        c.change(*this);
        EXPECT_NE(MemberArraysKey(list, display), before);
    }
    // Shrunk members read their shrunk end points; otherwise those do not count.
    const std::uint64_t whole = MemberArraysKey(list, display);
    member->endPoints[0] = {1, 2, 3};
    EXPECT_EQ(MemberArraysKey(list, display), whole);
    display.shrinkage = true;
    const std::uint64_t shrunk = MemberArraysKey(list, display);
    member->endPoints[0] = {1, 2, 4};
    EXPECT_NE(MemberArraysKey(list, display), shrunk);

    const std::vector<Node*> nodes{a, b};
    const std::uint64_t points = NodeArrayKey(nodes);
    a->z = -1;
    EXPECT_NE(NodeArrayKey(nodes), points);
}

// With identity matrices the clip volume is the cube -1..1 on every axis.
class PickVolumeTest : public ::testing::Test {
protected:
    static constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    PickVolume volume{kIdentity, kIdentity};
    using P = PickVolume::Point;
    using V = PickVolume::Verdict;
};

TEST_F(PickVolumeTest, PointsAndBoxesAgainstTheCube)
{
    const struct {
        P p;
        V verdict;
    } points[] = {
        {{0, 0, 0}, V::Picked},          {{0.99F, -0.99F, 0.5F}, V::Picked}, {{1.5F, 0, 0}, V::Missed},
        {{0, -1.01F, 0}, V::Missed},     {{0, 0, 1.2F}, V::Missed},          {{1, 0, 0}, V::Undecided},
        {{0, 0.9995F, 0}, V::Undecided}, {{-1.0005F, 0, 0}, V::Undecided},
    };
    for (const auto& c : points) {
        SCOPED_TRACE(::testing::Message() << c.p[0] << ", " << c.p[1] << ", " << c.p[2]);
        EXPECT_EQ(volume.PointVerdict(c.p), c.verdict);
        EXPECT_EQ(volume.PointInside(c.p), c.verdict == V::Picked);
        EXPECT_EQ(volume.BoxOutside(c.p, c.p), c.verdict == V::Missed);
    }
    // A box around the cube, or across one face, is not outside; one beside it is.
    EXPECT_FALSE(volume.BoxOutside({-5, -5, -5}, {5, 5, 5}));
    EXPECT_FALSE(volume.BoxOutside({0.5F, -3, -3}, {3, 3, 3}));
    EXPECT_TRUE(volume.BoxOutside({1.1F, -3, -3}, {3, 3, 3}));
    EXPECT_TRUE(volume.BoxOutside({-3, -3, -9}, {3, 3, -1.1F}));
}

TEST_F(PickVolumeTest, LinesAndPolygonsMeetTheCubeThoughNoCornerIsInside)
{
    EXPECT_EQ(volume.LineVerdict({-5, 0, 0}, {5, 0, 0}), V::Picked);          // straight through
    EXPECT_EQ(volume.LineVerdict({-5, -4, 0}, {5, 6, 0}), V::Picked);         // across a corner region
    EXPECT_EQ(volume.LineVerdict({-5, 2, 0}, {5, 2, 0}), V::Missed);          // above
    EXPECT_EQ(volume.LineVerdict({-5, 1, 0}, {5, 1, 0}), V::Undecided);       // along a face
    EXPECT_EQ(volume.LineVerdict({-3, 0, 0}, {0, 3, 0}), V::Missed);          // past a corner
    EXPECT_EQ(volume.LineVerdict({0.5F, 0, 0}, {0.5F, 0, 0}), V::Undecided);  // a line of no length

    const P around[4] = {{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}};
    EXPECT_EQ(volume.PolygonVerdict(around, 4), V::Picked);  // covers the cube's middle
    const P beside[4] = {{2, -5, 0}, {5, -5, 0}, {5, 5, 0}, {2, 5, 0}};
    EXPECT_EQ(volume.PolygonVerdict(beside, 4), V::Missed);
    const P touching[3] = {{1, -0.5F, 0}, {3, -0.5F, 0}, {3, 0.5F, 0}};  // a corner on the face x = 1
    EXPECT_EQ(volume.PolygonVerdict(touching, 3), V::Undecided);
    const P edgeOn[4] = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};  // in the plane y = 0:
    EXPECT_EQ(volume.PolygonVerdict(edgeOn, 4), V::Undecided);             // no area on the screen
}

}  // namespace
