// The updated-Lagrangian coordinate transformation on its own: the basic increments of rigid and
// deforming motions of its two nodes, the geometric stiffness against the statics of an axial
// force that turns with the chord, and the checked 3 x 3 product routine.

#include "Element/UpdatedLagrangianCrdTransf.h"
#include "Element/LinearElemCrdTransf.h"
#include "FrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Vec = std::array<double, 3>;

Vec Cross(const Vec& a, const Vec& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// v turned by angle about the unit axis n (Rodrigues).
Vec Turned(const Vec& v, const Vec& n, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    const double nv = n[0] * v[0] + n[1] * v[1] + n[2] * v[2];
    const Vec nxv = Cross(n, v);
    Vec out;
    for (int k = 0; k < 3; ++k) out[k] = (1 - c) * nv * n[k] + c * v[k] + s * nxv[k];
    return out;
}

// Two nodes and an elastic section for a transformation of length L along dir from (1, 2, 3).
struct Member {
    Member(const Vec& dir, double L)
    {
        frame.AddNode("I", 1, 2, 3);
        frame.AddNode("J", 1 + L * dir[0], 2 + L * dir[1], 3 + L * dir[2]);
        section = frame.ElasticSection(2e8, 0.25, 0.01, 1e-4, 0.6e-4, 1.5e-4, 0, 0);
        transformation =
            std::make_unique<UpdatedLagrangianCrdTransf>("ul", frame.Node(0), frame.Node(1), section, nullptr, 0.0);
    }
    // Gives node `node` the increments (translation t, rotation r) and moves it.
    void Move(int node, const Vec& t, const Vec& r)
    {
        for (int k = 0; k < 3; ++k) {
            frame.Node(node)->AddDispIncrement(t[static_cast<size_t>(k)], k);
            frame.Node(node)->AddDispIncrement(r[static_cast<size_t>(k)], 3 + k);
        }
    }
    FrameFixture frame;
    Section* section = nullptr;
    std::unique_ptr<UpdatedLagrangianCrdTransf> transformation;
};

}  // namespace

// A rigid turn of the whole member about an axis through node I (both nodes turn by the angle,
// node J's translation is the turn of the chord) deforms nothing: all six basic increments
// vanish, and the local axes turn with the member. Several axes and angles up to 60 degrees.
TEST(UpdatedLagrangianCrdTransf, RigidTurnGivesNoDeformationAndTurnsTheAxes)
{
    const double L = 3.0;
    const Vec dir = {0.6, 0.0, 0.8};
    const struct {
        Vec axis;
        double angle;
    } turns[] = {{{0, 0, 1}, 0.3}, {{1, 0, 0}, -0.7}, {{0.6, 0, 0.8}, 1.0}, {{0.48, 0.6, -0.64}, M_PI / 3}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.angle);
        Member m(dir, L);
        double x0[3], y0[3], z0[3];
        m.transformation->GetLocalAxes(x0, y0, z0);
        const Vec chord = {L * dir[0], L * dir[1], L * dir[2]};
        const Vec turned = Turned(chord, turn.axis, turn.angle);
        const Vec r = {turn.axis[0] * turn.angle, turn.axis[1] * turn.angle, turn.axis[2] * turn.angle};
        m.Move(0, {0, 0, 0}, r);
        m.Move(1, {turned[0] - chord[0], turned[1] - chord[1], turned[2] - chord[2]}, r);
        m.transformation->Update();
        const Matrix dv = m.transformation->GetLocalDisplacementIncrements();
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(dv(i, 0), 0.0, 1e-12) << i;
        double x[3], y[3], z[3];
        m.transformation->GetLocalAxes(x, y, z);
        const Vec ex = Turned({x0[0], x0[1], x0[2]}, turn.axis, turn.angle);
        const Vec ey = Turned({y0[0], y0[1], y0[2]}, turn.axis, turn.angle);
        const Vec ez = Turned({z0[0], z0[1], z0[2]}, turn.axis, turn.angle);
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(x[k], ex[k], 1e-12);
            EXPECT_NEAR(y[k], ey[k], 1e-12);
            EXPECT_NEAR(z[k], ez[k], 1e-12);
        }
        EXPECT_NEAR(m.transformation->GetLength(), L, 1e-12);
    }
}

// Deforming motions of a member along X (local y = Y, z = Z), one at a time: a stretch of
// node J gives the elongation; a turn of node J about the member axis the twist; a turn of one
// node about local z or y that end's rotation; a sideways move of node J turns the chord, which
// shows as equal and opposite rotations of both ends relative to it (-v/L about z, +w/L about y
// to first order; exactly atan for the chord).
TEST(UpdatedLagrangianCrdTransf, DeformingMotionsGiveTheirBasicIncrements)
{
    const double L = 2.0, a = 1e-3;
    const struct {
        const char* what;
        int node;
        Vec t, r;
        std::array<double, 6> expected;
    } cases[] = {
        {"stretch", 1, {a, 0, 0}, {0, 0, 0}, {a, 0, 0, 0, 0, 0}},
        {"twist at J", 1, {0, 0, 0}, {a, 0, 0}, {0, a, 0, 0, 0, 0}},
        {"twist at I", 0, {0, 0, 0}, {a, 0, 0}, {0, -a, 0, 0, 0, 0}},
        {"turn of I about z", 0, {0, 0, 0}, {0, 0, a}, {0, 0, a, 0, 0, 0}},
        {"turn of J about z", 1, {0, 0, 0}, {0, 0, a}, {0, 0, 0, a, 0, 0}},
        {"turn of I about y", 0, {0, 0, 0}, {0, a, 0}, {0, 0, 0, 0, a, 0}},
        {"turn of J about y", 1, {0, 0, 0}, {0, a, 0}, {0, 0, 0, 0, 0, a}},
        {"J moved along y",
         1,
         {0, a, 0},
         {0, 0, 0},
         {std::hypot(L, a) - L, 0, -std::atan(a / L), -std::atan(a / L), 0, 0}},
        {"J moved along z",
         1,
         {0, 0, a},
         {0, 0, 0},
         {std::hypot(L, a) - L, 0, 0, 0, std::atan(a / L), std::atan(a / L)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Member m({1, 0, 0}, L);
        m.Move(c.node, c.t, c.r);
        m.transformation->Update();
        const Matrix dv = m.transformation->GetLocalDisplacementIncrements();
        for (int i = 0; i < 6; ++i) EXPECT_NEAR(dv(i, 0), c.expected[static_cast<size_t>(i)], 1e-12) << i;
    }
}

// With no end forces the global stiffness is that of the linear transformation, A^T k A. With
// an axial tension P (end forces -P x at I, +P x at J), a rigid turn u of the member by a small
// angle about local z or local y meets the geometric stiffness only (the elastic part sees no
// deformation), and K u is the change of the end forces as they turn with the chord: P alpha
// across the member at each end, opposite at I and J, and no end moments.
TEST(UpdatedLagrangianCrdTransf, GeometricStiffnessTurnsTheAxialForceWithTheChord)
{
    const double L = 2.5, P = 40.0, alpha = 1.0;
    Member m({1, 0, 0}, L);
    Matrix k;
    k.Resize(6, 6);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) k(i, j) = (i == j ? 10.0 : 0.0) + 0.5 * (i + 1) * (j + 1);
    Matrix q, F;
    q.Resize(6, 1);
    F.Resize(12, 1);
    LinearElemCrdTransf linear("lin", m.frame.Node(0), m.frame.Node(1), nullptr, 0.0);
    const Matrix K0 = m.transformation->GetGlobalStiffness(k, q, F);
    const Matrix KL = linear.GetGlobalStiffness(k, q, F);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) EXPECT_NEAR(K0(i, j), KL(i, j), 1e-9) << i << "," << j;

    F(0, 0) = -P;
    F(6, 0) = P;
    const Matrix K = m.transformation->GetGlobalStiffness(k, q, F);
    // Turn about z: v_J = alpha L, both ends turn by alpha. Turn about y: w_J = -alpha L.
    const struct {
        const char* what;
        int across;  // the translation DOF across the member in the plane of the turn
        int rotation;
        double sign;
    } turns[] = {{"about z", 1, 5, 1.0}, {"about y", 2, 4, -1.0}};
    for (const auto& t : turns) {
        SCOPED_TRACE(t.what);
        Matrix u;
        u.Resize(12, 1);
        u(6 + t.across, 0) = t.sign * alpha * L;
        u(t.rotation, 0) = alpha;
        u(6 + t.rotation, 0) = alpha;
        const Matrix f = K * u;
        for (int i = 0; i < 12; ++i) {
            double expected = 0.0;
            if (i == t.across) expected = -t.sign * P * alpha;
            if (i == 6 + t.across) expected = t.sign * P * alpha;
            EXPECT_NEAR(f(i, 0), expected, 1e-9 * P) << i;
        }
    }
}

// The 3 x 3 product routine (column-major arrays): the four modes against hand products, the zero
// flag, and operands whose dimensions do not fit: the message on standard output, and C left as
// it was.
TEST(UpdatedLagrangianCrdTransf, ProductRoutineChecksDimensionsBeforeMultiplying)
{
    CapturedRecorder cap;
    // A = [[1 2] [3 4]], B = [[5 6] [7 8]] (column-major).
    const double A[4] = {1, 3, 2, 4}, B[4] = {5, 7, 6, 8};
    const struct {
        int mode;
        double expected[4];  // column-major
    } modes[] = {
        {1, {19, 43, 22, 50}},  // A B
        {2, {17, 39, 23, 53}},  // A B^T
        {3, {26, 38, 30, 44}},  // A^T B
        {4, {23, 34, 31, 46}},  // A^T B^T
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        double C[4] = {1, 1, 1, 1};
        EXPECT_TRUE(UpdatedLagrangianCrdTransf::Product(A, B, C, 2, 2, 2, 2, 2, 2, 2, 2, 2, m.mode, 1));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(C[i], m.expected[i]);
        // Without the zero flag the product is added.
        EXPECT_TRUE(UpdatedLagrangianCrdTransf::Product(A, B, C, 2, 2, 2, 2, 2, 2, 2, 2, 2, m.mode, 0));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(C[i], 2 * m.expected[i]);
    }
    EXPECT_EQ(cap.out.str(), "");

    // A 2 x 2 times a 3 x 1: nothing fits.
    const double v[3] = {1, 1, 1};
    const char* texts[] = {
        "matrix_ERR01:Illegal matrix dimension for AxB.\n", "matrix_ERR02:Illegal matrix dimension for AxBT.\n",
        "matrix_ERR03:Illegal matrix dimension for ATxB.\n", "matrix_ERR04:Illegal matrix dimension for ATxB.\n"};
    for (int mode = 1; mode <= 4; ++mode) {
        SCOPED_TRACE(mode);
        cap.out.str("");
        double C[4] = {9, 9, 9, 9};
        EXPECT_FALSE(UpdatedLagrangianCrdTransf::Product(A, v, C, 2, 2, 3, 1, 2, 1, 2, 3, 2, mode, 1));
        EXPECT_EQ(cap.out.str(), std::string(texts[mode - 1]) + "A: 2 x 2   B: 3 x 1   C: 2 x 1\n");
        for (double c : C) EXPECT_EQ(c, 9.0);
    }
}
