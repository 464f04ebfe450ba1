#include "Element/LinearElemCrdTransf.h"
#include "ModelPart/SpaceREZ.h"
#include "Node/SpaceNode.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>

namespace {

using Vec = std::array<double, 3>;

void ExpectVec(const double* got, Vec want, const char* what)
{
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[k], want[static_cast<size_t>(k)], 1e-12) << what << " component " << k;
}

double Dot(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

// Local axes of members along the global axes, with and without a roll angle; the vertical axis
// is Y, so members along Y take their reference off Z.
TEST(LinearElemCrdTransf, LocalAxesOfMembersAlongTheGlobalAxes)
{
    struct Case {
        const char* what;
        Vec j;
        double roll;
        Vec x, y, z;
    } cases[] = {
        {"+X", {3, 0, 0}, 0, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {"+Z", {0, 0, 3}, 0, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},
        {"+Y", {0, 3, 0}, 0, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
        {"+Y rolled 90", {0, 3, 0}, 90, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
        {"+X rolled 90", {3, 0, 0}, 90, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {"-X", {-3, 0, 0}, 0, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SpaceNode I("i", 0, 0, 0), J("j", c.j[0], c.j[1], c.j[2]);
        LinearElemCrdTransf t("e1", &I, &J, nullptr, c.roll);
        double x[3], y[3], z[3];
        t.GetLocalAxes(x, y, z);
        ExpectVec(x, c.x, "x");
        ExpectVec(y, c.y, "y");
        ExpectVec(z, c.z, "z");
        EXPECT_DOUBLE_EQ(t.GetLength(), 3.0);
        EXPECT_STREQ(t.GetTypeWord(), "Linear");
        EXPECT_EQ(t.GetName(), "E1");
    }
}

// An inclined member with a roll angle keeps a right-handed orthonormal triad; the roll turns
// y towards z by the angle.
TEST(LinearElemCrdTransf, InclinedMemberWithRollHasAnOrthonormalTriad)
{
    SpaceNode I("i", 1, 2, 3), J("j", 4, 6, 15);
    LinearElemCrdTransf plain("e", &I, &J, nullptr, 0.0);
    LinearElemCrdTransf rolled("e", &I, &J, nullptr, 30.0);
    double x0[3], y0[3], z0[3], x[3], y[3], z[3];
    plain.GetLocalAxes(x0, y0, z0);
    rolled.GetLocalAxes(x, y, z);
    EXPECT_NEAR(Dot(x, x), 1, 1e-12);
    EXPECT_NEAR(Dot(y, y), 1, 1e-12);
    EXPECT_NEAR(Dot(z, z), 1, 1e-12);
    EXPECT_NEAR(Dot(x, y), 0, 1e-12);
    EXPECT_NEAR(Dot(x, z), 0, 1e-12);
    EXPECT_NEAR(Dot(y, z), 0, 1e-12);
    // x cross y = z
    EXPECT_NEAR(x[1] * y[2] - x[2] * y[1], z[0], 1e-12);
    EXPECT_NEAR(x[2] * y[0] - x[0] * y[2], z[1], 1e-12);
    EXPECT_NEAR(x[0] * y[1] - x[1] * y[0], z[2], 1e-12);
    EXPECT_NEAR(Dot(y, y0), std::cos(M_PI / 6), 1e-12);
    EXPECT_NEAR(Dot(y, z0), std::sin(M_PI / 6), 1e-12);
    EXPECT_NEAR(plain.GetLength(), 13.0, 1e-12);
}

// Basic deformations from nodal displacements: a rigid translation along the axis gives only the
// difference of the two translations as elongation; a rigid-body rotation gives nothing; a
// transverse move of J gives the chord rotation at both ends.
TEST(LinearElemCrdTransf, BasicDeformationsFromNodalDisplacements)
{
    SpaceNode I("i", 0, 0, 0), J("j", 0, 0, 4);  // along +Z: y = +Y, z = -X
    LinearElemCrdTransf t("e", &I, &J, nullptr, 0.0);
    I.AddDispIncrement(0.3, 2);
    J.AddDispIncrement(0.5, 2);
    Matrix d = t.GetLocalDisplacements();
    EXPECT_NEAR(d(0, 0), 0.2, 1e-12);
    for (int k = 1; k < 6; ++k) EXPECT_NEAR(d(k, 0), 0.0, 1e-12);
    Matrix dInc = t.GetLocalDisplacementIncrements();
    EXPECT_NEAR(dInc(0, 0), 0.2, 1e-12);

    // Rigid rotation by a small angle about global X through node I: J moves -4a along Y.
    SpaceNode I2("i", 0, 0, 0), J2("j", 0, 0, 4);
    LinearElemCrdTransf t2("e", &I2, &J2, nullptr, 0.0);
    const double a = 1e-3;
    I2.AddDispIncrement(a, 3);
    J2.AddDispIncrement(a, 3);
    J2.AddDispIncrement(-4 * a, 1);
    Matrix r = t2.GetLocalDisplacements();
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(r(k, 0), 0.0, 1e-15) << k;

    // J moves +Y (local y) by v: rotations about local z from the chord are -v/L at both ends.
    SpaceNode I3("i", 0, 0, 0), J3("j", 0, 0, 4);
    LinearElemCrdTransf t3("e", &I3, &J3, nullptr, 0.0);
    J3.AddDispIncrement(0.04, 1);
    Matrix s = t3.GetLocalDisplacements();
    EXPECT_NEAR(s(2, 0), -0.01, 1e-15);
    EXPECT_NEAR(s(3, 0), -0.01, 1e-15);
    EXPECT_NEAR(s(4, 0), 0.0, 1e-15);
}

// Rigid end zones shorten each span component by the two zone lengths and add rigid arms: a node
// rotation moves the clear-span end across the member.
TEST(LinearElemCrdTransf, RigidEndZoneShortensTheSpanAndAddsArms)
{
    const double zone[6] = {0.5, 0.25, 0, 0, 0, 0};
    SpaceREZ rez("r1", zone);
    SpaceNode I("i", 0, 0, 0), J("j", 5, 0, 0);
    LinearElemCrdTransf t("e", &I, &J, &rez, 0.0);
    EXPECT_DOUBLE_EQ(t.GetLength(), 4.25);
    EXPECT_DOUBLE_EQ(t.GetDX(), 4.25);
    // Rotation RZ = a at node I lifts the clear end I by 0.5 a: chord rotation -0.5a/4.25 and
    // end rotation a, so basic rotation at I = a + 0.5a/4.25 and at J = 0.5a/4.25.
    const double a = 1e-3;
    I.AddDispIncrement(a, 5);
    Matrix d = t.GetLocalDisplacements();
    EXPECT_NEAR(d(2, 0), a + 0.5 * a / 4.25, 1e-15);
    EXPECT_NEAR(d(3, 0), 0.5 * a / 4.25, 1e-15);
    // Global stiffness A^T k A is symmetric and a copy recomputes the same geometry.
    Matrix k;
    k.Resize(6, 6);
    for (int i = 0; i < 6; ++i) k(i, i) = 1.0 + i;
    k(2, 3) = k(3, 2) = 0.5;
    Matrix q;
    q.Resize(6, 1);
    Matrix F;
    F.Resize(12, 1);
    Matrix K = t.GetGlobalStiffness(k, q, F);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) EXPECT_NEAR(K(r, c), K(c, r), 1e-12);
    std::unique_ptr<ElementCoordTransform> copy(t.GetCopy());
    EXPECT_DOUBLE_EQ(copy->GetLength(), 4.25);
    EXPECT_EQ(copy->GetName(), "E");
    // Basic forces in equilibrium: the global end forces sum to zero.
    q(0, 0) = 3;
    q(2, 0) = 2;
    q(3, 0) = -1;
    q(4, 0) = 0.7;
    Matrix f = t.GetGlobalForce(q, F);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(f(c, 0) + f(c + 6, 0), 0.0, 1e-12);
}

TEST(LinearElemCrdTransf, PrintWritesTheName)
{
    SpaceNode I("i", 0, 0, 0), J("j", 1, 0, 0);
    LinearElemCrdTransf t("b7", &I, &J, nullptr, 0.0);
    char buffer[64] = {};
    std::FILE* f = fmemopen(buffer, sizeof buffer, "w");
    t.Print(f);
    std::fclose(f);
    EXPECT_STREQ(buffer, "   B7   \n");
}
