/*
 * Exercises a Node by itself: plain values go in, a derived state is asked for, and the result is
 * compared with figures worked by hand. Support codes and the loads of the selected case appear
 * only after an explicit call, so each test sets the input first and updates second. Loads and
 * constraints are links held from both sides, and the tests look at the node's list and at the
 * partner's. Load cases and constraints are declared before the node that uses them, so the node
 * is destroyed first and can still take itself off their lists.
 */
#include "model/Node.h"
#include "model/Constraint.h"
#include "model/LoadCase.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

constexpr std::int32_t R = Node::kRestrained;
constexpr std::int32_t F = Node::kFree;
constexpr std::int32_t L = Node::kIdenticalTo;

using Vec3 = std::array<double, 3>;
const Vec3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// One row holds the six flags and what must follow from them. A plane code of 1 is fixed, 2
// pinned, 3 a roller and 0 none: X-Y reads UX, UY and RZ, so UX and UY without RZ give 2, and UY
// alone gives 3.
struct SupportCase {
    const char* what;
    std::array<std::int32_t, 6> flags;  // UX UY UZ RX RY RZ
    // The Z-X code is filled from UX, UZ and RY only when the other two planes are 0; it is also 1
    // when both of them are 1, as in the row with RY free. The flag is 1 as soon as one plane code
    // is not 0.
    int xy, yz, zx, flag;
    // Symbol codes may be 0 although the flag is 1: the row with only UY restrained has plane
    // codes 3 and 3 but no symbol code.
    int code1, code2;
    Vec3 a, b, c;
};

// Codes of each plane and the symbol, worked by hand from the support rules.
const SupportCase kSupportCases[] = {
    {"free", {F, F, F, F, F, F}, 0, 0, 0, 0, 0, 0, kZ, kX, {0, 1, 0}},
    {"fixed", {R, R, R, R, R, R}, 1, 1, 1, 1, 1, 1, kZ, kX, {0, 1, 0}},
    {"pinned", {R, R, R, F, F, F}, 2, 2, 0, 1, 2, 2, kZ, kX, {0, 1, 0}},
    {"only UY restrained", {F, R, F, F, F, F}, 3, 3, 0, 1, 0, 0, kZ, kX, {0, 1, 0}},
    {"UX UZ RX RY restrained", {R, F, R, R, R, F}, 0, 0, 1, 1, 3, 0, kX, kZ, {0, -1, 0}},
    {"all translations, RX RY", {R, R, R, R, R, F}, 2, 1, 0, 1, 2, 0, kX, kZ, {0, -1, 0}},
    {"all translations, RY RZ", {R, R, R, F, R, R}, 1, 2, 0, 1, 2, 0, kY, kZ, {0, 0, 1}},
    {"UX UZ restrained, RY RZ", {R, F, R, F, R, R}, 0, 0, 1, 1, 3, 0, kY, kZ, {0, 0, 1}},
    {"RY only, all translations", {R, R, R, F, R, F}, 2, 2, 0, 1, 2, 2, kZ, kX, {0, 1, 0}},
    {"RY, UX UY", {R, R, F, F, R, F}, 2, 3, 0, 1, 2, 3, kZ, kX, {0, 1, 0}},
    {"RY, UY UZ", {F, R, R, F, R, F}, 3, 2, 0, 1, 3, 2, kZ, kX, {0, 1, 0}},
    {"RY, UY", {F, R, F, F, R, F}, 3, 3, 0, 1, 3, 3, kZ, kX, {0, 1, 0}},
    {"RY, UX only", {R, F, F, F, R, F}, 0, 0, 0, 0, 0, 0, kZ, kX, {0, 1, 0}},
    {"Z-X plane alone pinned", {R, F, R, F, F, F}, 0, 0, 2, 1, 0, 0, kZ, kX, {0, 1, 0}},
    {"Z-X plane alone roller", {F, F, R, F, F, F}, 0, 0, 3, 1, 0, 0, kZ, kX, {0, 1, 0}},
    {"linked DOFs match neither", {L, L, L, L, L, F}, 0, 0, 0, 0, 0, 0, kZ, kX, {0, 1, 0}},
    {"RX RZ only", {R, R, R, R, F, R}, 1, 1, 1, 1, 0, 0, kZ, kX, {0, 1, 0}},
};

// The display position must start equal to the real one, because later projections read the two
// separately.
TEST(NodeTest, NewNodeIsNamedByNumberAndFree)
{
    Node node(7, 1.5F, 2.5F, -3.0F);
    EXPECT_EQ(node.name, "N7");
    EXPECT_EQ(node.number, 7);
    EXPECT_EQ(node.primary, 1);
    EXPECT_EQ(node.dofFlags, (std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(node.displayX, 1.5F);
    EXPECT_EQ(node.displayY, 2.5F);
    EXPECT_EQ(node.displayZ, -3.0F);
    EXPECT_EQ(node.displacement, (std::array<float, 6>{}));
    EXPECT_FALSE(node.HasRestraint());
    EXPECT_TRUE(node.HasNoLinkedDof());
    EXPECT_TRUE(node.IsFree());
    EXPECT_FALSE(node.HasMass());
    EXPECT_FALSE(node.HasSprings());
    EXPECT_FALSE(node.HasNodalLoads());
}

TEST(NodeTest, SupportCodesAndSymbolFollowTheDofFlags)
{
    for (const SupportCase& c : kSupportCases) {
        SCOPED_TRACE(c.what);
        Node node(1, 0, 0, 0);
        node.dofFlags.assign(c.flags.begin(), c.flags.end());
        // The codes do not follow a write to the flags by themselves; this call derives them. Each
        // row uses a fresh node, so no code of the row before can hide a missing update.
        node.UpdateRestraintType();
        EXPECT_EQ(node.supportXY, c.xy);
        EXPECT_EQ(node.supportYZ, c.yz);
        EXPECT_EQ(node.supportZX, c.zx);
        EXPECT_EQ(node.supportFlag, c.flag);
        EXPECT_EQ(node.symbolCode1, c.code1);
        EXPECT_EQ(node.symbolCode2, c.code2);
        EXPECT_EQ(node.symbolA, c.a);
        EXPECT_EQ(node.symbolB, c.b);
        EXPECT_EQ(node.symbolC, c.c);
    }
}

// A linked DOF counts as a restraint here, while in the support table linked flags give no support
// code at all.
TEST(NodeTest, LinkedDofIsSeen)
{
    Node node(1, 0, 0, 0);
    node.dofFlags[4] = Node::kIdenticalTo;
    EXPECT_FALSE(node.HasNoLinkedDof());
    EXPECT_TRUE(node.HasRestraint());
    EXPECT_EQ(Node::kIdenticalTo, 0x3F3ABD0);
}

// Setting adds to the load held for a case, replacing overwrites it, and both enter the node and
// the case in each other's lists once, however often they are called.
TEST(NodeTest, NodalLoadsAddReplaceAndRegisterOncePerCase)
{
    LoadCase dead("DL");
    LoadCase live("LL");
    {
        // The inner scope ends the node's life before that of the cases, so that its destructor
        // can be seen to clear their lists.
        Node node(1, 0, 0, 0);
        node.SetNodalLoad(&dead, {1, 0, 0, 0, 0, 0});
        // The second call with the same load sums up, 1 + 1 = 2, and must not list the node a
        // second time.
        node.SetNodalLoad(&dead, {1, 0, 0, 0, 0, 0});
        EXPECT_EQ(node.nodalLoads.at("DL"), (std::vector<double>{2, 0, 0, 0, 0, 0}));
        EXPECT_EQ(dead.nodes, (std::vector<Node*>{&node}));
        EXPECT_EQ(node.loadCases, (std::vector<LoadCase*>{&dead}));

        node.ReplaceNodalLoad(&dead, {0, -4, 0, 0, 0, 1});
        node.ReplaceNodalLoad(&live, {0, -5, 0, 0, 0, 0});
        node.ReplaceNodalLoad(&live, {0, -6, 0, 0, 0, 0});
        EXPECT_EQ(node.nodalLoads.at("DL"), (std::vector<double>{0, -4, 0, 0, 0, 1}));
        EXPECT_EQ(node.nodalLoads.at("LL"), (std::vector<double>{0, -6, 0, 0, 0, 0}));
        EXPECT_EQ(dead.nodes.size(), 1U);
        EXPECT_EQ(live.nodes.size(), 1U);

        // Area-derived loads are stored by name and register nowhere.
        node.AddNodalLoadByName("GUI_AREA_LOAD_DL", {0, -1, 0, 0, 0, 0});
        node.AddNodalLoadByName("GUI_AREA_LOAD_DL", {0, -1, 0, 0, 0, 0});
        EXPECT_EQ(node.nodalLoads.at("GUI_AREA_LOAD_DL"), (std::vector<double>{0, -2, 0, 0, 0, 0}));
        // Still DL and LL only: a load stored by name has no LoadCase to link to.
        EXPECT_EQ(node.loadCases.size(), 2U);

        EXPECT_TRUE(node.HasLoadCaseIn({"XX", "LL"}));
        // One matching name is enough, but the letter case counts: "dl" does not find DL.
        EXPECT_FALSE(node.HasLoadCaseIn({"XX", "dl"}));

        // Removal by case undoes both links as well as the load; removal by name below has only
        // the stored load to take out, which leaves DL alone.
        node.RemoveNodalLoad(&live);
        EXPECT_TRUE(live.nodes.empty());
        EXPECT_EQ(node.loadCases, (std::vector<LoadCase*>{&dead}));
        EXPECT_EQ(node.nodalLoads.count("LL"), 0U);
        node.RemoveNodalLoadByName("GUI_AREA_LOAD_DL");
        EXPECT_EQ(node.nodalLoads.size(), 1U);
    }
    // The destroyed node leaves the cases it carried loads of.
    EXPECT_TRUE(dead.nodes.empty());
}

TEST(NodeTest, LargestForceAndMomentOfTheSelectedCase)
{
    LoadCase dead("DL");
    Node node(1, 0, 0, 0);
    EXPECT_EQ(node.GetMaxForce(), 0.0);
    EXPECT_EQ(node.GetMaxMoment(), 0.0);
    // The force is the largest absolute value of the first three components, here 3 from -3, and
    // the moment that of the last three, here 5.
    node.SetNodalLoad(&dead, {-3, 2, 0, 5, 0, 0});
    node.SelectLoadCase("DL");
    EXPECT_EQ(node.GetMaxForce(), 3.0);
    EXPECT_EQ(node.GetMaxMoment(), 5.0);
    // Selecting a case the node has no load of must empty the current loads, or the values of DL
    // would go on being shown under LL.
    node.SelectLoadCase("LL");
    EXPECT_TRUE(node.currentLoads.empty());
    EXPECT_EQ(node.GetMaxForce(), 0.0);
}

// Mass is kept only as six values of which at least one is not zero. Five values are dropped even
// though three of them are 1, and a single 1e-6 is enough to keep the set.
TEST(NodeTest, ZeroOrIncompleteMassIsDropped)
{
    struct Case {
        std::vector<double> mass;
        bool kept;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, false},
        {{1, 1, 1, 0, 0}, false},
        {{0, 0, 0, 0, 0, 1e-6}, true},
        {{2, 2, 2, 0, 0, 0}, true},
        {{}, false},
    };
    for (const Case& c : cases) {
        Node node(1, 0, 0, 0);
        node.lumpedMass = c.mass;
        node.DropZeroMass();
        EXPECT_EQ(node.HasMass(), c.kept);
        EXPECT_EQ(node.lumpedMass.empty(), !c.kept);
    }
    Node node(1, 0, 0, 0);
    node.ResetMass();
    EXPECT_EQ(node.lumpedMass, std::vector<double>(6, 0.0));
}

// A node belongs to one constraint at a time, so joining the second must take it off the list of
// the first. Constraints are told apart by name, not by address.
TEST(NodeTest, ConstraintMembershipMovesBetweenDiaphragms)
{
    Constraint first("D1");
    Constraint sameName("D1");
    Constraint second("D2");
    Node node(1, 0, 0, 0);
    node.SetConstraint(nullptr);
    EXPECT_EQ(node.constraint, nullptr);

    node.SetConstraint(&first);
    EXPECT_EQ(node.constraint, &first);
    EXPECT_EQ(first.nodes, (std::vector<Node*>{&node}));
    EXPECT_FALSE(node.IsFree());

    node.SetConstraint(&sameName);  // same name: nothing changes
    EXPECT_EQ(node.constraint, &first);
    EXPECT_TRUE(sameName.nodes.empty());

    node.SetConstraint(&second);
    EXPECT_EQ(node.constraint, &second);
    EXPECT_TRUE(first.nodes.empty());
    EXPECT_EQ(second.nodes, (std::vector<Node*>{&node}));

    node.ClearConstraint();
    EXPECT_EQ(node.constraint, nullptr);
    EXPECT_TRUE(second.nodes.empty());
    EXPECT_TRUE(node.IsFree());
}

TEST(NodeTest, AreasDoNotKeepANodeInUse)
{
    Node node(1, 0, 0, 0);
    // Plain aligned buffers stand for the area and the element: the node may store and compare
    // these pointers but must not read through them. Both lists are empty again before the node is
    // destroyed.
    alignas(8) char a[8], b[8];
    auto* area = reinterpret_cast<AREA*>(a);
    auto* element = reinterpret_cast<LineElement*>(b);
    node.AddArea(area);
    EXPECT_TRUE(node.IsFree());
    node.AddLineElement(element);
    node.AddLineElement(element);
    EXPECT_FALSE(node.IsFree());
    node.RemoveLineElement(element);  // every equal entry goes
    EXPECT_TRUE(node.lineElements.empty());
    node.RemoveArea(area);
    // Removing an area that is no longer listed has to be harmless.
    node.RemoveArea(area);
    EXPECT_TRUE(node.areas.empty());
}

TEST(NodeTest, PlaneCoordinatesAreProjectionsOnTheFrame)
{
    // Frame of the plane x = z through (0, 0, 0): A (vertical) = +Y, B = (1, 0, 1)/sqrt 2.
    const float s = 0.70710678F;
    const Node::Point3 origin{1, 0, 1};
    const Node::Point3 axisA{0, 1, 0};
    const Node::Point3 axisB{s, 0, s};
    Node node(1, 3, 4, 3);
    // From the origin the node lies at (2, 4, 2): along B that is 2s + 2s, about 2.828, which
    // becomes u, and along A it is 4, which becomes v. The axis of v is passed before the axis of
    // u.
    node.ComputePlaneCoordinates(origin, axisA, axisB);
    EXPECT_NEAR(node.u, 2.0F * 2.0F * s, 1e-5F);
    EXPECT_FLOAT_EQ(node.v, 4.0F);
    node.displayY = 5;
    // Only the display pair is recomputed, so v keeps 4 while displayV follows the new displayY of
    // 5.
    node.ComputeDisplayPlaneCoordinates(origin, axisA, axisB);
    EXPECT_FLOAT_EQ(node.displayV, 5.0F);
    EXPECT_FLOAT_EQ(node.v, 4.0F);
}

}  // namespace
