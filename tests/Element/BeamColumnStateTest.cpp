#include "Element/BeamColumn.h"
#include "FrameFixture.h"
#include "Material/Bilinear.h"
#include "Section/BilinearSection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The state determination of a beam-column, static and dynamic, driven through a history of end
// displacements: the forces and matrices every step hands to the system. Elastic members are
// checked against the closed-form end forces; the whole histories of elastic and yielding
// members against the exact bits the element gave before its work matrices became fixed-size
// (those with P-delta since their P-delta forces became those of the state reached, every other
// bit of them unchanged); the P-delta forces of an elastic member against those of the same end
// displacements reached in one step.

namespace {

constexpr double E = 2.0e8, nu = 0.3, G = E / (2 * (1 + nu));
constexpr double Ar = 0.02, Iz = 4.0e-4, Iy = 1.5e-4, Jt = 2.0e-4, Avy = 0.012, Avz = 0.008;
constexpr double Sz = 2.0e-3, Sy = 1.0e-3;
constexpr double kLength = 4.0;

enum class Law { Elastic, Bilinear, BilinearSection };

// A member fixed at node I with node J free, in an inclined orientation rolled 45 degrees so that
// every entry of the compatibility matrix takes part.
struct Member : FrameFixture {
    Member(Law law, int geoK)
    {
        AddNode("i", 1, 2, 3, kFixed);
        AddNode("j", 1 + kLength * 0.6, 2 + kLength * 0.48, 3 + kLength * 0.64);
        const SectionProperties p{.A = Ar, .Iz = Iz, .Iy = Iy, .Sz = Sz, .Sy = Sy, .J = Jt, .Avy = Avy, .Avz = Avz};
        std::string materialName = "steel", sectionName = "sec";
        if (law == Law::Elastic) {
            materials.push_back(std::make_unique<Elastic>(materialName, E, nu));
        } else {
            // Yield moment fy Sz = 500 (about z), 250 (about y); shear yield far away.
            materials.push_back(std::make_unique<Bilinear>(materialName, E, 0.02, 2.5e5, -2.5e5, nu));
        }
        Material* m = materials.back().get();
        if (law == Law::BilinearSection)
            sections.push_back(std::make_unique<BilinearSection>(sectionName, m, nullptr, p));
        else
            sections.push_back(std::make_unique<BCSection>(sectionName, std::vector<Material*>(5, m), nullptr, p));
        element = AddElement(0, 1, sections.back().get(), nullptr, 45.0, nullptr, 0.0, EndStiffness{}, geoK);
        Number();
    }
    BeamColumn* element;
};

// Global displacement of node J (3 translations, 3 rotations) for a local pattern: u along the
// local axes and rotations about them.
std::vector<double> GlobalPattern(const BeamColumn& e, const double local[6])
{
    std::vector<double> g(6, 0.0);
    const double* axes[3] = {e.GetAxisX(), e.GetAxisY(), e.GetAxisZ()};
    for (int c = 0; c < 3; ++c)
        for (int a = 0; a < 3; ++a) {
            g[static_cast<size_t>(c)] += local[a] * axes[a][c];
            g[static_cast<size_t>(3 + c)] += local[3 + a] * axes[a][c];
        }
    return g;
}

// FNV-1a over the bit patterns of doubles and flags.
struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::uint64_t v)
    {
        for (int b = 0; b < 8; ++b) {
            h ^= (v >> (8 * b)) & 0xffu;
            h *= 1099511628211ull;
        }
    }
    void Add(double x)
    {
        std::uint64_t v;
        std::memcpy(&v, &x, sizeof v);
        Add(v);
    }
    void Add(const Matrix& m)
    {
        for (int r = 0; r < m.RowSize(); ++r)
            for (int c = 0; c < m.ColSize(); ++c) Add(m(r, c));
    }
};

struct History {
    const char* what;
    Law law;
    int geoK;
    double pattern[6];  // local J displacements per unit of the history
    // Bits 0 to 3: the bending springs Mz_I, Mz_J, My_I, My_J that yield in the history.
    int yieldedSprings;
    std::uint64_t staticBits, dynamicBits;
};

struct Outcome {
    std::uint64_t bits;
    int yieldedSprings;
};

// Unit steps of the history; each step's increment is pattern x (s[n] - s[n - 1]).
constexpr double kSteps[] = {0.2, 0.5, 0.9, 1.2, 1.0, 0.4, -0.3, -0.9, -1.3, -0.8, 0.1, 0.6};

// Drives the member through the history, statically (one state update and a commit a step) or
// dynamically (the velocity is the displacement increment over the step), and fingerprints
// every force, matrix and flag the system reads.
Outcome Drive(const History& h, bool dynamic)
{
    Member m(h.law, h.geoK);
    BeamColumn& e = *m.element;
    const std::vector<double> unit = GlobalPattern(e, h.pattern);
    Fingerprint f;
    double previous = 0.0, dampingEnergy = 0.0;
    const double a = 0.002, b = 0.001, dt = 0.01;
    for (int step = 1; step <= static_cast<int>(std::size(kSteps)); ++step) {
        const double s = kSteps[step - 1];
        std::vector<double> du(6), v(6), dv(6, 0.0);
        for (size_t c = 0; c < 6; ++c) {
            du[c] = unit[c] * (s - previous);
            v[c] = du[c] / dt;
        }
        previous = s;
        bool kModified = false, cModified = false;
        if (dynamic)
            e.UpdateDynamicState(m.strainEnergy, dampingEnergy, m.groups, kModified, cModified, du.data(), v.data(),
                                 dv.data(), a, b, step);
        else
            e.UpdateStaticState(m.strainEnergy, m.groups, kModified, du.data(), step);
        f.Add(static_cast<std::uint64_t>(kModified) | static_cast<std::uint64_t>(cModified) << 1);
        f.Add(e.GetResistingForce());
        if (dynamic) f.Add(e.GetDampingForce());
        f.Add(e.GetTangentStiffness());
        if (kModified) {
            f.Add(e.GetStiffnessChange());
            f.Add(e.GetDampingChange(a));
        }
        if (h.geoK == 1) f.Add(e.GetGeometricStiffness());
        f.Add(e.GetSectionForces());
        f.Add(e.GetBasicForces());
        f.Add(m.strainEnergy);
        f.Add(dampingEnergy);
        f.Add(e.GetHystereticEnergy());
        e.CommitState();
        f.Add(static_cast<std::uint64_t>(e.IsStiffnessModified()));
        f.Add(e.GetTangentStiffness());
        f.Add(e.GetDampingMatrix(a, b));
        for (int k = 0; k < 10; ++k) {
            f.Add(e.GetResponse(1, k));
            f.Add(e.GetResponse(2, k));
        }
    }
    int yielded = 0;
    for (int k = 0; k < 4; ++k)
        if (e.GetResponse(2, k) != 0.0) yielded |= 1 << k;
    return {f.h, yielded};
}

const History kHistories[] = {
    {"elastic, every component",
     Law::Elastic,
     0,
     {1e-3, 2e-3, -1.5e-3, 2e-3, -1e-3, 3e-3},
     0,
     0x34f2bac78f105990ull,
     0x1a99dbb4c3d833c0ull},
    {"elastic with P-delta",
     Law::Elastic,
     1,
     {-1e-3, 2e-3, 1e-3, 0, 1e-3, -2e-3},
     0,
     0xbae06a738caa6c85ull,
     0x8bdb6958a78c1e8cull},
    // A rotation about z at J: M_J = 4 EI theta / L against 2 EI theta / L at I, so J yields and
    // I stays elastic.
    {"yielding at one end", Law::Bilinear, 0, {0, 0, 0, 0, 0, 6e-3}, 2, 0x59d111a7ab821978ull, 0xa5c3a1168cfb7209ull},
    // A transverse translation: equal end moments 6 EI v / L^2, both ends yield.
    {"yielding at both ends",
     Law::Bilinear,
     0,
     {0, 1.6e-2, 0, 0, 0, 0},
     3,
     0x8f4f82c1828f5bdaull,
     0x4269b48e680bdae9ull},
    {"yielding at both ends, both planes, P-delta",
     Law::Bilinear,
     1,
     {2e-4, 1.6e-2, 2e-2, 1e-3, 0, 0},
     15,
     0xdc4a9cdb42cf339full,
     0x203bd7d1c3d6a214ull},
    {"bilinear section, both ends",
     Law::BilinearSection,
     0,
     {0, 1.6e-2, 2e-2, 0, 0, 0},
     15,
     0x9c6b1a2e32ab272dull,
     0x84a55fd23c5ae1edull},
};

}  // namespace

// Every force, tangent and flag of a whole history equals, bit for bit, what the element gave
// with its former general-purpose work matrices (with P-delta: since its P-delta forces became
// those of the state).
TEST(BeamColumnState, HistoriesKeepTheirBits)
{
    for (const History& h : kHistories) {
        SCOPED_TRACE(h.what);
        const Outcome s = Drive(h, false), d = Drive(h, true);
        EXPECT_EQ(s.bits, h.staticBits);
        EXPECT_EQ(d.bits, h.dynamicBits);
        EXPECT_EQ(s.yieldedSprings, h.yieldedSprings);
        EXPECT_EQ(d.yieldedSprings, h.yieldedSprings);
    }
}

// An elastic member with P-delta driven through the whole history, static or dynamic, and a
// second one taken to the same end displacements in one step: the same axial force, geometric
// stiffness and resisting force (P-delta forces included), the forces of the state reached
// whatever the steps that reached it. The history grows the axial force and the transverse
// displacements together and back; a P-delta force summed over the steps, each increment with
// the axial force of its own step, differs from the one-step force.
TEST(BeamColumnState, PDeltaForcesAreThoseOfTheStateReached)
{
    const History& h = kHistories[1];
    ASSERT_EQ(h.geoK, 1);
    for (bool dynamic : {false, true}) {
        SCOPED_TRACE(dynamic ? "dynamic" : "static");
        Member steps(h.law, 1), once(h.law, 1);
        const std::vector<double> unit = GlobalPattern(*steps.element, h.pattern);
        double previous = 0.0, dampingEnergy = 0.0;
        bool kModified = false, cModified = false;
        const std::vector<double> zero(6, 0.0);
        for (double s : kSteps) {
            std::vector<double> du(6);
            for (size_t c = 0; c < 6; ++c) du[c] = unit[c] * (s - previous);
            previous = s;
            if (dynamic)
                steps.element->UpdateDynamicState(steps.strainEnergy, dampingEnergy, steps.groups, kModified, cModified,
                                                  du.data(), zero.data(), zero.data(), 0.0, 0.0, 1);
            else
                steps.element->UpdateStaticState(steps.strainEnergy, steps.groups, kModified, du.data(), 1);
            steps.element->CommitState();
        }
        std::vector<double> whole(6);
        for (size_t c = 0; c < 6; ++c) whole[c] = unit[c] * previous;
        once.element->UpdateStaticState(once.strainEnergy, once.groups, kModified, whole.data(), 1);
        once.element->CommitState();

        ASSERT_NE(steps.element->GetSectionForces()(8, 0), 0.0);
        EXPECT_NEAR(steps.element->GetSectionForces()(8, 0), once.element->GetSectionForces()(8, 0),
                    1e-9 * std::fabs(once.element->GetSectionForces()(8, 0)));
        const Matrix KG = steps.element->GetTotalGeometricStiffness();
        const Matrix KGOnce = once.element->GetTotalGeometricStiffness();
        const Matrix r = steps.element->GetResistingForce();
        const Matrix rOnce = once.element->GetResistingForce();
        double largest = 0.0;
        for (int i = 0; i < 12; ++i) largest = std::max(largest, std::fabs(rOnce(i, 0)));
        ASSERT_GT(largest, 0.0);
        for (int i = 0; i < 12; ++i) {
            EXPECT_NEAR(r(i, 0), rOnce(i, 0), 1e-9 * largest) << i;
            for (int j = 0; j < 12; ++j) EXPECT_NEAR(KG(i, j), KGOnce(i, j), 1e-9 * std::fabs(KGOnce(i, i)) + 1e-12);
        }
    }
}

// An elastic member along X under end displacements of node J (node I fixed): the closed-form
// end forces, with the shear flexibility of each plane; the damping force of a velocity
// proportional to the displacement is (a + b) times the resisting force.
TEST(BeamColumnState, ElasticEndForcesAreTheClosedForm)
{
    FrameFixture m;
    m.AddNode("i", 0, 0, 0, kFixed);
    m.AddNode("j", kLength, 0, 0);
    BeamColumn* e = m.AddElement(0, 1, m.ElasticSection(E, nu, Ar, Iz, Iy, Jt, Avy, Avz));
    m.Number();
    // u, v, w, twist, rotation about y, rotation about z at J.
    const double d[6] = {1e-3, 2e-3, -3e-3, 4e-3, 5e-4, -6e-4};
    const double v[6] = {d[0] * 10, d[1] * 10, d[2] * 10, d[3] * 10, d[4] * 10, d[5] * 10};
    const double dv[6] = {};
    double strain = 0.0, damping = 0.0;
    bool kModified = false, cModified = false;
    const double a = 0.003, b = 0.002;
    e->UpdateDynamicState(strain, damping, m.groups, kModified, cModified, d, v, dv, a, b, 1);
    EXPECT_FALSE(kModified);
    EXPECT_FALSE(cModified);

    const double L = kLength;
    // Bending in the x-y plane with shear: phi = 12 EI / (G Av L^2).
    const auto endForces = [L](double EI, double GAv, double defl, double rot, double out[4]) {
        const double phi = 12 * EI / (GAv * L * L);
        const double c = EI / (L * L * L * (1 + phi));
        // Forces and moments at J (V_J, M_J) and at I (V_I, M_I) of a cantilever end under a
        // translation defl and a rotation rot (sign convention of the plane: rot = d defl / dx).
        out[0] = c * (12 * defl - 6 * L * rot);
        out[1] = c * (-6 * L * defl + (4 + phi) * L * L * rot);
        out[2] = -out[0];
        out[3] = c * (-6 * L * defl + (2 - phi) * L * L * rot);
    };
    double y[4], z[4];
    endForces(E * Iz, G * Avy, d[1], d[5], y);   // x-y plane: v and rotation about z
    endForces(E * Iy, G * Avz, d[2], -d[4], z);  // x-z plane: w and minus the rotation about y
    const Matrix& r = e->GetResistingForce();
    const double tol = 1e-9 * E * Ar * 1e-3;
    EXPECT_NEAR(r(6, 0), E * Ar / L * d[0], tol);
    EXPECT_NEAR(r(0, 0), -E * Ar / L * d[0], tol);
    EXPECT_NEAR(r(9, 0), G * Jt / L * d[3], tol);
    EXPECT_NEAR(r(3, 0), -G * Jt / L * d[3], tol);
    EXPECT_NEAR(r(7, 0), y[0], tol);
    EXPECT_NEAR(r(11, 0), y[1], tol);
    EXPECT_NEAR(r(1, 0), y[2], tol);
    EXPECT_NEAR(r(5, 0), y[3], tol);
    EXPECT_NEAR(r(8, 0), z[0], tol);
    EXPECT_NEAR(r(10, 0), -z[1], tol);
    EXPECT_NEAR(r(2, 0), z[2], tol);
    EXPECT_NEAR(r(4, 0), -z[3], tol);
    const Matrix& fd = e->GetDampingForce();
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(fd(k, 0), (a + b) * 10 * r(k, 0), 10 * tol) << k;
}
