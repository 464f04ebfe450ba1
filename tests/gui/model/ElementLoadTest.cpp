/*
 * Holds computed fixed-end forces up against formulas worked by hand, then follows the loads into
 * composites and onto line elements. Each load yields twelve numbers, a force and a moment triple
 * for node i and then for node j, in the member's local axes. The early tests ask single loads for
 * them on several orientations and directions; the middle ones check how a composite sums, merges,
 * writes and refuses its children. The last ones attach composites to an element under a load case
 * and check which are merged, replaced or kept apart. Expected forces are reactions, so they
 * oppose the load.
 */
#include "model/CompositeElementLoad.h"
#include "model/LineElement.h"
#include "model/LoadCase.h"
#include "model/Node.h"
#include "model/PointElementLoad.h"
#include "model/UDefineFEFElementLoad.h"
#include "model/UniformElementLoad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using V3 = std::array<double, 3>;

// Right-handed, so Cross(arm, force) is the moment of the force about the start of the arm, with
// the sign the equilibrium check relies on.
V3 Cross(const V3& a, const V3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// A member between two nodes of its own.
struct Member {
    Member(V3 a, V3 b, float angle = 0.0F)
        : i(1, static_cast<float>(a[0]), static_cast<float>(a[1]), static_cast<float>(a[2])),
          j(2, static_cast<float>(b[0]), static_cast<float>(b[1]), static_cast<float>(b[2])),
          element(kBeamColumn, &i, &j)
    {
        i.name = "N1";
        j.name = "N2";
        element.angle = angle;
    }
    // The nodes stand before the element because members are built in declaration order and
    // destroyed in reverse: both nodes exist when the element gets their addresses, and they
    // outlive it.
    Node i, j;
    LineElement element;
};

// Only "POINTLOAD" gives a point load; any other word falls through to a uniform one. The position
// is a fraction of the length measured from node i, and the expected uniform forces don't depend
// on it.
std::unique_ptr<ElementLoad> Leaf(const std::string& type, const std::string& caseName, const std::string& dir,
                                  float value, float position = 0.5F)
{
    std::unique_ptr<ElementLoad> l;
    if (type == "POINTLOAD")
        l = std::make_unique<PointElementLoad>(caseName);
    else
        l = std::make_unique<UniformElementLoad>(caseName);
    l->direction = dir;
    l->value = value;
    l->position = position;
    return l;
}

// Wraps one child the way the element takes its loads. The child's ownership passes to the
// composite, so the caller's pointer is empty afterwards.
std::unique_ptr<ElementLoad> Composite(const std::string& caseName, std::unique_ptr<ElementLoad> child)
{
    auto c = std::make_unique<CompositeElementLoad>(caseName);
    c->Add(std::move(child));
    return c;
}

// Starts from an empty vector, so the load itself has to size it; callers assert twelve entries
// before they index. The check here is an EXPECT because the fatal ASSERT macros only compile in
// functions that return void.
std::vector<double> FixedEndForces(const LineElement& e, const ElementLoad& load)
{
    std::vector<double> f;
    EXPECT_TRUE(load.AccumulateFixedEndForces(e, f));
    return f;
}

// Members along X, Y and Z and a brace rolled by -90 degrees, with their local axes worked out
// by hand.
struct Orientation {
    const char* label;
    V3 a, b;
    float angle;
    // Local axes given as unit vectors in global components, with z = x cross y. For the rolled
    // brace, x is (4, 3, 0) / 5; without the roll y would be (-0.6, 0.8, 0) and z (0, 0, 1), and
    // turning by -90 degrees about x brings y to (0, 0, -1) and z to (-0.6, 0.8, 0).
    V3 x, y, z;
};
const Orientation kOrientations[] = {
    {"along X", {1, 2, 3}, {5, 2, 3}, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"along Y", {1, 2, 3}, {1, 6, 3}, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
    {"along Z", {1, 2, 3}, {1, 2, 7}, 0, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
    {"rolled brace", {0, 0, 0}, {4, 3, 0}, -90, {0.8, 0.6, 0}, {0, 0, -1}, {-0.6, 0.8, 0}},
};

// Pairs each direction word with the axis system its unit vector is given in. GRAVITY is global
// -Y, so a positive gravity value pushes down, opposite to a positive LOAD_DIR_GY.
struct Direction {
    const char* word;
    bool local;
    V3 vector;  // unit load: local components when local, else global
};
const Direction kDirections[] = {
    {"LOAD_DIR_LX", true, {1, 0, 0}},  {"LOAD_DIR_LY", true, {0, 1, 0}},  {"LOAD_DIR_LZ", true, {0, 0, 1}},
    {"LOAD_DIR_GX", false, {1, 0, 0}}, {"LOAD_DIR_GY", false, {0, 1, 0}}, {"LOAD_DIR_GZ", false, {0, 0, 1}},
    {"GRAVITY", false, {0, -1, 0}},
};

// Local and global load vectors of value P in a direction on a member.
void LoadVectors(const Orientation& o, const Direction& d, double P, V3& local, V3& global)
{
    // Going from local to global sums the axes weighted by the components; going back takes dot
    // products, which works because the axes are orthonormal. Gravity 5 on the rolled brace is
    // global (0, -5, 0) and so local (-3, 0, -4).
    if (d.local) {
        local = {P * d.vector[0], P * d.vector[1], P * d.vector[2]};
        for (int k = 0; k < 3; ++k) global[k] = local[0] * o.x[k] + local[1] * o.y[k] + local[2] * o.z[k];
    } else {
        global = {P * d.vector[0], P * d.vector[1], P * d.vector[2]};
        local = {Dot(global, o.x), Dot(global, o.y), Dot(global, o.z)};
    }
}

// The twelve reactions turned to global axes are in equilibrium with the load: forces sum to
// zero and so do the moments about node i.
void ExpectEquilibrium(const Orientation& o, const std::vector<double>& f, const V3& load, const V3& arm,
                       const std::string& label)
{
    // Turns the local triple that starts at the given entry to global axes. The triples start at 0
    // and 6 for the end forces and at 3 and 9 for the end moments.
    auto global = [&](int at) {
        V3 g{};
        for (int k = 0; k < 3; ++k) g[k] = f[at] * o.x[k] + f[at + 1] * o.y[k] + f[at + 2] * o.z[k];
        return g;
    };
    const V3 Fi = global(0), Mi = global(3), Fj = global(6), Mj = global(9);
    const V3 d{o.b[0] - o.a[0], o.b[1] - o.a[1], o.b[2] - o.a[2]};
    // Moments are taken about node i, so the force there has no arm. The force at node j acts at
    // the full member vector and the load at its own arm.
    const V3 dFj = Cross(d, Fj), armLoad = Cross(arm, load);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(Fi[k] + Fj[k] + load[k], 0.0, 1e-9) << label << " force " << k;
        EXPECT_NEAR(Mi[k] + Mj[k] + dFj[k] + armLoad[k], 0.0, 1e-9) << label << " moment " << k;
    }
}

// Compares each point load with the closed-form reactions of a member fixed at both ends, then
// checks equilibrium in global axes, which would also expose a mistake in the formulas typed
// below.
TEST(ElementLoadFixedEnd, PointLoadsInEveryDirectionOnEveryOrientation)
{
    const double P = 5.0;
    // Zero puts the load right at node i: a is 0 and b is L, so node i takes the whole load and no
    // moment arises. The fractions stay float on purpose, because 0.3F differs from 0.3 by about
    // 1.2e-8 and a double here would miss the 1e-9 tolerance.
    for (const float m : {0.3F, 0.5F, 0.0F}) {
        for (const Orientation& o : kOrientations) {
            Member member(o.a, o.b, o.angle);
            // Every orientation is 4 long except the brace, a 3-4-5 triangle of length 5,
            // recognised by the first letter of its label. A new orientation whose label starts
            // with r, or whose length isn't 4, would get wrong expectations.
            const double L = 4.0 + (o.label[0] == 'r' ? 1.0 : 0.0);
            for (const Direction& d : kDirections) {
                const std::string label = std::string(o.label) + " " + d.word + " m=" + std::to_string(m);
                V3 q{}, g{};
                LoadVectors(o, d, P, q, g);
                const auto f =
                    FixedEndForces(member.element, *Leaf("POINTLOAD", "DL", d.word, static_cast<float>(P), m));
                ASSERT_EQ(f.size(), 12U);
                const double a = m * L, b = L - a;
                // The axial part is shared by lever arm, the transverse parts by the cubic beam
                // formulas. With q[1] = 5, L = 4 and m = 0.5, a and b are 2, giving a shear of -5
                // * 4 * 8 / 64 = -2.5 and a moment of -5 * 2 * 4 / 16 = -2.5 at node i. The
                // moments from q[2] take the opposite sign to those from q[1], since the
                // right-hand rule turns z loads the other way about y. Torsion is zero because the
                // load acts on the member axis.
                const double expected[12] = {
                    -q[0] * b / L,
                    -q[1] * b * b * (3 * a + b) / (L * L * L),
                    -q[2] * b * b * (3 * a + b) / (L * L * L),
                    0,
                    +q[2] * a * b * b / (L * L),
                    -q[1] * a * b * b / (L * L),
                    -q[0] * a / L,
                    -q[1] * a * a * (a + 3 * b) / (L * L * L),
                    -q[2] * a * a * (a + 3 * b) / (L * L * L),
                    0,
                    -q[2] * a * a * b / (L * L),
                    +q[1] * a * a * b / (L * L),
                };
                for (int k = 0; k < 12; ++k) EXPECT_NEAR(f[k], expected[k], 1e-9) << label << " entry " << k;
                // The global vector from node i to the loaded point, taken from the end
                // coordinates and not from the typed axes.
                const V3 arm{m * (o.b[0] - o.a[0]), m * (o.b[1] - o.a[1]), m * (o.b[2] - o.a[2])};
                ExpectEquilibrium(o, f, g, arm, label);
            }
        }
    }
}

// The same comparison for a load spread over the full length, where each end takes half the load
// whatever the direction.
TEST(ElementLoadFixedEnd, UniformLoadsInEveryDirectionOnEveryOrientation)
{
    const double w = 3.0;
    for (const Orientation& o : kOrientations) {
        Member member(o.a, o.b, o.angle);
        const double L = 4.0 + (o.label[0] == 'r' ? 1.0 : 0.0);
        for (const Direction& d : kDirections) {
            const std::string label = std::string(o.label) + " " + d.word;
            V3 q{}, g{};
            LoadVectors(o, d, w, q, g);
            const auto f = FixedEndForces(member.element, *Leaf("UNIFORMLOAD", "DL", d.word, static_cast<float>(w)));
            ASSERT_EQ(f.size(), 12U);
            // Each end carries w L / 2 and a moment of w L * L / 12. For a transverse w of 3 over
            // a length of 4 that is 6 and 4, with the moment signs reversed from one end to the
            // other.
            const double expected[12] = {
                -q[0] * L / 2, -q[1] * L / 2, -q[2] * L / 2, 0, q[2] * L * L / 12,  -q[1] * L * L / 12,
                -q[0] * L / 2, -q[1] * L / 2, -q[2] * L / 2, 0, -q[2] * L * L / 12, q[1] * L * L / 12};
            for (int k = 0; k < 12; ++k) EXPECT_NEAR(f[k], expected[k], 1e-9) << label << " entry " << k;
            // The resultant w L acts at mid-span.
            const V3 total{g[0] * L, g[1] * L, g[2] * L};
            const V3 arm{0.5 * (o.b[0] - o.a[0]), 0.5 * (o.b[1] - o.a[1]), 0.5 * (o.b[2] - o.a[2])};
            ExpectEquilibrium(o, f, total, arm, label);
        }
    }
}

TEST(ElementLoadFixedEnd, WorkedCases)
{
    // The cases below keep pointers to the elements inside these members, so the members must stay
    // in scope until the loop is done.
    Member beam4({0, 0, 0}, {4, 0, 0});
    Member beam6({0, 0, 0}, {6, 0, 0});
    Member column6({0, 0, 0}, {0, 6, 0});
    struct Case {
        const char* label;
        const LineElement* element;
        std::unique_ptr<ElementLoad> load;
        std::vector<double> expected;
    };
    // The midspan point load gives 10 / 2 = 5 per end and a moment of 10 * 4 / 8 = 5; the uniform
    // one gives 2 * 6 / 2 = 6 and 2 * 36 / 12 = 6. On the column gravity runs along the axis, so
    // only the axial entries are filled. An unknown direction isn't an error: the call succeeds
    // and yields twelve zeros.
    Case cases[] = {
        {"point -10 LY at midspan",
         &beam4.element,
         Leaf("POINTLOAD", "DL", "LOAD_DIR_LY", -10, 0.5F),
         {0, 5, 0, 0, 0, 5, 0, 5, 0, 0, 0, -5}},
        {"point -10 LY at node i",
         &beam4.element,
         Leaf("POINTLOAD", "DL", "LOAD_DIR_LY", -10, 0.0F),
         {0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"uniform 2 gravity on beam",
         &beam6.element,
         Leaf("UNIFORMLOAD", "DL", "GRAVITY", 2),
         {0, 6, 0, 0, 0, 6, 0, 6, 0, 0, 0, -6}},
        {"uniform 2 GY on beam",
         &beam6.element,
         Leaf("UNIFORMLOAD", "DL", "LOAD_DIR_GY", 2),
         {0, -6, 0, 0, 0, -6, 0, -6, 0, 0, 0, 6}},
        {"uniform 2 gravity on column",
         &column6.element,
         Leaf("UNIFORMLOAD", "DL", "GRAVITY", 2),
         {6, 0, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0}},
        {"unknown direction", &beam6.element, Leaf("UNIFORMLOAD", "DL", "SIDEWAYS", 2), std::vector<double>(12, 0.0)},
    };
    for (const Case& c : cases) {
        const auto f = FixedEndForces(*c.element, *c.load);
        ASSERT_EQ(f.size(), 12U) << c.label;
        for (int k = 0; k < 12; ++k) EXPECT_NEAR(f[k], c.expected[k], 1e-9) << c.label << " entry " << k;
    }
}

TEST(ElementLoadComposite, SumsItsChildrenInAnyOrder)
{
    Member beam({0, 0, 0}, {4, 0, 0});
    // Same two children added in opposite orders. The sums must agree, while the direction of the
    // composite shows which child came last.
    CompositeElementLoad ab("DL"), ba("DL");
    ab.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 3, 0.25F));
    ab.Add(Leaf("UNIFORMLOAD", "DL", "LOAD_DIR_LZ", 2));
    ba.Add(Leaf("UNIFORMLOAD", "DL", "LOAD_DIR_LZ", 2));
    ba.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 3, 0.25F));
    // The stored forces are read below, so they have to be computed first.
    ASSERT_TRUE(ab.ComputeFixedEndForces(beam.element));
    ASSERT_TRUE(ba.ComputeFixedEndForces(beam.element));
    const auto p = FixedEndForces(beam.element, *Leaf("POINTLOAD", "DL", "GRAVITY", 3, 0.25F));
    const auto u = FixedEndForces(beam.element, *Leaf("UNIFORMLOAD", "DL", "LOAD_DIR_LZ", 2));
    ASSERT_EQ(ab.fixedEndForces.size(), 12U);
    for (int k = 0; k < 12; ++k) {
        EXPECT_DOUBLE_EQ(ab.fixedEndForces[k], p[k] + u[k]);
        EXPECT_DOUBLE_EQ(ba.fixedEndForces[k], p[k] + u[k]);
    }
    // A composite carries the direction of the child added last, so with mixed children it doesn't
    // describe the whole load.
    EXPECT_EQ(ab.direction, "LOAD_DIR_LZ");
    EXPECT_EQ(ba.direction, "GRAVITY");
    // The largest single child counts, max(3, 2) = 3, not the sum of 5.
    EXPECT_DOUBLE_EQ(ab.GetMaxMagnitude(), 3.0);
}

TEST(ElementLoadComposite, UserDefinedValuesPassUnchangedAndAreWrittenInFull)
{
    // The brace is inclined and rolled so that any turning of the values between global and local
    // axes would change them.
    Member brace({0, 0, 0}, {4, 3, 0}, 30);
    CompositeElementLoad c("DL");
    auto u = std::make_unique<UDefineFEFElementLoad>("DL");
    u->direction = "USER_DEFINED_IN_GLOBAL";
    // The values 1 to 12 show their own place: the largest force is 9, at entry 8, and the largest
    // moment is 12, at entry 11.
    for (int k = 1; k <= 12; ++k) u->fixedEndForces.push_back(k);
    c.Add(std::move(u));
    ASSERT_TRUE(c.ComputeFixedEndForces(brace.element));
    EXPECT_EQ(c.fixedEndForces, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_TRUE(c.CheckUserDefinedGlobal());
    EXPECT_FALSE(c.CheckUserDefinedLocal());
    EXPECT_DOUBLE_EQ(c.GetMaxFixedEndForce(), 9.0);
    EXPECT_DOUBLE_EQ(c.GetMaxFixedEndMoment(), 12.0);
    std::ostringstream out;
    c.Write(out, "GUI_ElementLoad FEF DL  E1  ");
    EXPECT_EQ(out.str(), "GUI_ElementLoad FEF DL  E1    User_Define_FEF  USER_DEFINED_IN_GLOBAL "
                         "1  2  3  4  5  6  7  8  9  10  11  12  \n");
}

TEST(ElementLoadComposite, RecordLinesOfEachKind)
{
    CompositeElementLoad c("DL");
    // Three of these five children leave no line: the point load of value zero, the user-defined
    // load of zeros and the one with eleven values. The other two print with six significant
    // digits, so -1234567 becomes -1.23457e+06.
    c.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 12.5F, 0.333333F));
    c.Add(Leaf("UNIFORMLOAD", "DL", "LOAD_DIR_LY", -1234567.0F));
    c.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 0.0F, 0.5F));
    auto zeros = std::make_unique<UDefineFEFElementLoad>("DL");
    zeros->direction = "USER_DEFINED_IN_LOCAL";
    zeros->fixedEndForces.assign(12, 0.0);
    c.Add(std::move(zeros));
    auto eleven = std::make_unique<UDefineFEFElementLoad>("DL");
    eleven->fixedEndForces.assign(11, 1.0);
    // Eleven values count as no load even though each is 1. This has to be asked before the move
    // below empties the pointer.
    EXPECT_FALSE(eleven->IsNonZero());
    c.Add(std::move(eleven));
    std::ostringstream out;
    c.Write(out, "GUI_ElementLoad FEF DL  E1  ");
    EXPECT_EQ(out.str(), "GUI_ElementLoad FEF DL  E1    PointElementLoad  GRAVITY 12.5  0.333333\n"
                         "GUI_ElementLoad FEF DL  E1   UniformElementLoad LOAD_DIR_LY -1.23457e+06\n");
    PointElementLoad zero("DL");
    EXPECT_FALSE(zero.IsNonZero());
    EXPECT_DOUBLE_EQ(zero.GetMaxMagnitude(), 0.0);
}

TEST(ElementLoadComposite, UserDefinedLoadWithoutTwelveValuesIsRefused)
{
    LoadCase dl("DL");
    Member beam({0, 0, 0}, {4, 0, 0});
    // Builds a composite whose user-defined child has n values; just the count decides whether it
    // is accepted.
    auto make = [](std::size_t n) {
        auto c = std::make_unique<CompositeElementLoad>("DL");
        auto u = std::make_unique<UDefineFEFElementLoad>("DL");
        u->direction = "USER_DEFINED_IN_LOCAL";
        u->fixedEndForces.assign(n, 2.0);
        c->Add(std::move(u));
        return c;
    };
    auto bad = make(11);
    EXPECT_FALSE(bad->ComputeFixedEndForces(beam.element));
    EXPECT_FALSE(bad->IsNonZero());
    // A refusal must leave no trace: neither the element's list of loads nor the case's list of
    // elements may grow, as the checks below confirm.
    EXPECT_FALSE(beam.element.AddElementLoad(&dl, make(11)));
    EXPECT_FALSE(beam.element.AddElementLoad(&dl, make(0)));
    EXPECT_FALSE(beam.element.HasElementLoads());
    EXPECT_TRUE(dl.lineElements.empty());
    EXPECT_TRUE(beam.element.AddElementLoad(&dl, make(12)));
    ASSERT_EQ(beam.element.elementLoads.size(), 1U);
    EXPECT_EQ(beam.element.elementLoads[0]->fixedEndForces, std::vector<double>(12, 2.0));
    // The accepted load tied the element to the case, so it is detached while both still exist.
    beam.element.Detach();
}

std::vector<std::pair<float, float>> PointLoads(const ElementLoad& c)
{
    // Lists position and value in child order without looking at the kind of child, so results can
    // be compared as plain pairs.
    std::vector<std::pair<float, float>> list;
    for (auto it = c.Begin(); it != c.End(); ++it) list.emplace_back((*it)->position, (*it)->value);
    return list;
}

TEST(ElementLoadComposite, MergeAddsIntoMatchingChildrenAndMovesTheRest)
{
    CompositeElementLoad held("DL");
    held.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 3, 0.5F));
    CompositeElementLoad other("DL");
    other.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 2, 0.5F));
    other.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 1, 0.8F));
    // The child at 0.5 finds a partner and adds into it, 3 + 2 = 5, and stays behind in the source
    // unchanged. The child at 0.8 has no partner, so it changes owner and leaves the source.
    held.Merge(other);
    EXPECT_EQ(PointLoads(held), (std::vector<std::pair<float, float>>{{0.5F, 5.0F}, {0.8F, 1.0F}}));
    EXPECT_EQ(PointLoads(other), (std::vector<std::pair<float, float>>{{0.5F, 2.0F}}));

    CompositeElementLoad two("DL");
    two.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 1, 0.25F));
    two.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 1, 0.5F));
    CompositeElementLoad one("DL");
    one.Add(Leaf("POINTLOAD", "DL", "GRAVITY", 4, 0.75F));
    // Nothing matches here, so the source ends up empty and the moved child follows the ones
    // already held.
    two.Merge(one);
    EXPECT_EQ(PointLoads(two), (std::vector<std::pair<float, float>>{{0.25F, 1.0F}, {0.5F, 1.0F}, {0.75F, 4.0F}}));
    EXPECT_EQ(one.Begin(), one.End());
}

TEST(ElementLoadComposite, UniformDiagramAndEmptyComposite)
{
    CompositeElementLoad c("DL");
    c.Add(Leaf("UNIFORMLOAD", "DL", "GRAVITY", 2));
    c.Add(Leaf("UNIFORMLOAD", "DL", "GRAVITY", 3));
    c.BuildDiagram();
    // Eleven stations cover the member from 0 to 1 inclusive, and each one sums both loads, 2 + 3
    // = 5.
    ASSERT_EQ(c.diagram.size(), 11U);
    for (const auto& [station, value] : c.diagram) EXPECT_EQ(value, 5.0F) << station;
    EXPECT_EQ(c.diagram.begin()->first, 0.0F);
    EXPECT_EQ(c.diagram.rbegin()->first, 1.0F);

    CompositeElementLoad empty("DL");
    // With no children every question about kind is answered yes, so a yes alone doesn't prove
    // that such a child exists.
    EXPECT_TRUE(empty.IsAllPointLoads());
    EXPECT_TRUE(empty.IsAllUniformLoads());
    EXPECT_TRUE(empty.IsAllUserDefined());
    EXPECT_TRUE(empty.CheckUserDefinedLocal());
    EXPECT_TRUE(empty.CheckUserDefinedGlobal());
    // Without children the largest magnitude is -1e10, not zero, whereas the largest fixed-end
    // force is plain 0.
    EXPECT_DOUBLE_EQ(empty.GetMaxMagnitude(), -1e10);
    EXPECT_DOUBLE_EQ(empty.GetMaxFixedEndForce(), 0.0);
}

// A force's text is the model's six-digit text of its value, whatever was formatted before it:
// zero and minus zero, values of one size and either sign, many more values than a save repeats,
// and a value no file holds.
TEST(ElementLoadText, ForceTextIsTheNumberOfEachForce)
{
    UniformElementLoad load("DL");
    // Zero and minus zero compare equal but have different texts, so remembered text can't be
    // matched by comparing values alone.
    std::vector<double> values = {0.0, -0.0, 75.0, -75.0, 37.5, -37.5, 1.0 / 3.0, 123456.789, -1e-7};
    // Adds 300 distinct values from -39.75 to 35, so text remembered for earlier values is put
    // under pressure.
    for (int k = 1; k <= 300; ++k) values.push_back(k * 0.25 - 40.0);
    // The same load object is used in all rounds, with the middle one reversed, so each value
    // follows different neighbours than before.
    for (int round = 0; round < 3; ++round) {
        load.fixedEndForces = values;
        if (round == 1) std::reverse(load.fixedEndForces.begin(), load.fixedEndForces.end());
        for (std::size_t k = 0; k < load.fixedEndForces.size(); ++k)
            EXPECT_EQ(load.ForceText(k), ModelText::Number(load.fixedEndForces[k])) << load.fixedEndForces[k];
    }
    load.fixedEndForces = {0.0, -0.0, 0.0, 75.0, -75.0, 75.0};
    EXPECT_EQ(load.ForceText(0), "0");
    EXPECT_EQ(load.ForceText(1), "-0");
    EXPECT_EQ(load.ForceText(2), "0");
    EXPECT_EQ(load.ForceText(3), "75");
    EXPECT_EQ(load.ForceText(4), "-75");
    EXPECT_EQ(load.ForceText(5), "75");
    // 1e39 lies beyond the range of a float and must throw; the next entry still has to give its
    // own text afterwards.
    load.fixedEndForces = {1e39, 75.0};
    EXPECT_THROW(load.ForceText(0), ModelText::UnholdableNumber);
    EXPECT_EQ(load.ForceText(1), "75");
}

// The element's composites: name, kind and value of each child.
std::vector<std::string> Loads(const LineElement& e)
{
    // Keeps the order in which the element stores its composites, which the tests below rely on.
    // One entry reads like "DL: POINTLOAD/LOAD_DIR_GY/5".
    std::vector<std::string> list;
    for (const auto& c : e.elementLoads) {
        std::string text = c->name + ":";
        for (auto it = c->Begin(); it != c->End(); ++it)
            text += " " + (*it)->type + "/" + (*it)->direction + "/" + FormatModelNumber((*it)->value);
        list.push_back(text);
    }
    return list;
}

TEST(LineElementLoads, SameCaseAndDirectionMergesOtherKindOrDirectionReplaces)
{
    LoadCase dl("DL");
    Member beam({0, 0, 0}, {4, 0, 0});
    LineElement& e = beam.element;
    e.AddElementLoad(&dl, Composite("DL", Leaf("POINTLOAD", "DL", "LOAD_DIR_GY", 2, 0.5F)));
    e.AddElementLoad(&dl, Composite("DL", Leaf("POINTLOAD", "DL", "LOAD_DIR_GY", 3, 0.5F)));
    EXPECT_EQ(Loads(e), (std::vector<std::string>{"DL: POINTLOAD/LOAD_DIR_GY/5"}));
    // The merge has to recompute the stored forces: 5 at midspan gives -2.5 at node i, where the
    // first load alone gave -1.
    EXPECT_NEAR(e.elementLoads[0]->fixedEndForces[1], -2.5, 1e-12);

    e.AddElementLoad(&dl, Composite("DL", Leaf("UNIFORMLOAD", "DL", "LOAD_DIR_GY", 1)));
    EXPECT_EQ(Loads(e), (std::vector<std::string>{"DL: UNIFORMLOAD/LOAD_DIR_GY/1"}));
    e.AddElementLoad(&dl, Composite("DL", Leaf("UNIFORMLOAD", "DL", "GRAVITY", 1)));
    EXPECT_EQ(Loads(e), (std::vector<std::string>{"DL: UNIFORMLOAD/GRAVITY/1"}));
    // Every addition registered once with the case.
    EXPECT_EQ(e.loadCases.size(), 4U);
    // Both lists gain one entry per addition, even when the load merges or replaces, so four
    // entries stand beside a single composite.
    EXPECT_EQ(dl.lineElements.size(), 4U);

    e.SelectDisplayedLoad("DL");
    EXPECT_DOUBLE_EQ(e.GetDisplayedLoadMagnitude(), 1.0);
    // Removing the case's load also drops all four registrations and clears the displayed load,
    // which would otherwise point at a composite that is gone.
    e.RemoveElementLoad(&dl);
    EXPECT_FALSE(e.HasElementLoads());
    EXPECT_EQ(e.displayedLoad, nullptr);
    EXPECT_TRUE(dl.lineElements.empty());
    EXPECT_TRUE(e.loadCases.empty());
}

TEST(LineElementLoads, AreaShareStaysApartFromTheUsersLoad)
{
    LoadCase dl("DL");
    Member beam({0, 0, 0}, {4, 0, 0});
    LineElement& e = beam.element;
    e.AddElementLoad(&dl, Composite("DL", Leaf("UNIFORMLOAD", "DL", "GRAVITY", 2)));
    // The area loads of DL are distributed twice; each distribution first drops the earlier one.
    for (int round = 0; round < 2; ++round) {
        // Without this removal the second round would merge into the first share and give 10
        // instead of 5. In the first round there is nothing to remove and the call does no harm.
        e.RemoveElementLoadByName("GUI_AREA_LOAD_DL");
        // Both composites are filed under the same load case; the composite's name is what keeps
        // them apart.
        e.AddElementLoad(&dl, Composite("GUI_AREA_LOAD_DL", Leaf("UNIFORMLOAD", "GUI_AREA_LOAD_DL", "GRAVITY", 5)));
    }
    EXPECT_EQ(Loads(e),
              (std::vector<std::string>{"DL: UNIFORMLOAD/GRAVITY/2", "GUI_AREA_LOAD_DL: UNIFORMLOAD/GRAVITY/5"}));
    EXPECT_TRUE(e.HasLoadInCases({"GUI_AREA_LOAD_DL"}));
    // A user load added after a distribution merges into the user's composite only.
    e.AddElementLoad(&dl, Composite("DL", Leaf("UNIFORMLOAD", "DL", "GRAVITY", 1)));
    EXPECT_EQ(Loads(e),
              (std::vector<std::string>{"DL: UNIFORMLOAD/GRAVITY/3", "GUI_AREA_LOAD_DL: UNIFORMLOAD/GRAVITY/5"}));
    // A user point load of DL replaces the user's uniform composite, never the area share.
    e.AddElementLoad(&dl, Composite("DL", Leaf("POINTLOAD", "DL", "GRAVITY", 4, 0.5F)));
    // The replaced composite is taken out and the new one goes to the end, so the area share now
    // comes first.
    EXPECT_EQ(Loads(e),
              (std::vector<std::string>{"GUI_AREA_LOAD_DL: UNIFORMLOAD/GRAVITY/5", "DL: POINTLOAD/GRAVITY/4"}));
    e.Detach();
}

TEST(LineElementLoads, ReplaceAndDisplayedUserDefinedMaxima)
{
    LoadCase dl("DL");
    Member beam({0, 0, 0}, {4, 0, 0});
    LineElement& e = beam.element;
    // With no load of the case present, replacing works as adding.
    e.ReplaceElementLoad(&dl, Composite("DL", Leaf("POINTLOAD", "DL", "GRAVITY", 4, 0.5F)));
    EXPECT_EQ(e.elementLoads.size(), 1U);
    auto c = std::make_unique<CompositeElementLoad>("DL");
    auto u = std::make_unique<UDefineFEFElementLoad>("DL");
    u->direction = "USER_DEFINED_IN_LOCAL";
    // The maxima go by absolute value: -7 is the largest force and -9 the largest moment.
    u->fixedEndForces = {1, -7, 0, 0, 0, 3, 0, 0, 0, 0, 0, -9};
    c->Add(std::move(u));
    // Selected before the replacement on purpose, so that the check below sees the displayed load
    // cleared with the composite it pointed to.
    e.SelectDisplayedLoad("DL");
    e.ReplaceElementLoad(&dl, std::move(c));
    EXPECT_EQ(e.displayedLoad, nullptr);
    EXPECT_EQ(Loads(e), (std::vector<std::string>{"DL: USERDEFINE/USER_DEFINED_IN_LOCAL/0"}));
    e.SelectDisplayedLoad("DL");
    EXPECT_DOUBLE_EQ(e.GetDisplayedMaxFixedEndForce(), 7.0);
    EXPECT_DOUBLE_EQ(e.GetDisplayedMaxFixedEndMoment(), 9.0);
    // A name the element has no load for clears the selection, and the magnitude then reads 0.
    e.SelectDisplayedLoad("LL");
    EXPECT_EQ(e.displayedLoad, nullptr);
    EXPECT_DOUBLE_EQ(e.GetDisplayedLoadMagnitude(), 0.0);
    e.Detach();
}

}  // namespace
