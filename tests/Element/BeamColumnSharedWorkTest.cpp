#include "Element/BeamColumn.h"
#include "FrameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

// Beam-columns form their 12 x 12 matrices, their end forces and (without a rigid end zone) their
// compatibility in work shared by every BeamColumn. These tests drive two members whose matrices
// differ (one along X, one along Y) through the orders of calls a caller may use, and check the
// answers against the closed forms of the frame.

namespace {

constexpr double E = 2.0e8, nu = 0.25, G = E / (2 * (1 + nu));
// Member 1 bends alike in both planes, so its tip deflection does not depend on its roll.
constexpr double A1 = 0.02, I1 = 3.0e-4, J1 = 2.0e-4, Av1 = 0.01;
constexpr double A2 = 0.005, I2 = 1.0e-4, J2 = 1.0e-4, Av2 = 0.004;
constexpr double L1 = 3.0, L2 = 2.0, P = 12.0;

// Node 0 fixed at the origin, member 1 along +X to node 1, member 2 along +Y to the free tip
// node 2.
struct BentCantilever : FrameFixture {
    BentCantilever()
    {
        AddNode("n0", 0, 0, 0, kFixed);
        AddNode("n1", L1, 0, 0);
        AddNode("n2", L1, L2, 0);
        AddElement(0, 1, ElasticSection(E, nu, A1, I1, I1, J1, Av1, Av1));
        AddElement(1, 2, ElasticSection(E, nu, A2, I2, I2, J2, Av2, Av2));
        Number();
    }
    // Adds a 12 x 12 element matrix into K through the element's location array.
    static void Assemble(Matrix& K, const BeamColumn& e, const Matrix& k)
    {
        const auto& la = e.GetLocationArray();
        for (int a = 0; a < 12; ++a)
            for (int b = 0; b < 12; ++b)
                if (la[a] > 0 && la[b] > 0) K(la[a] - 1, la[b] - 1) += k(a, b);
    }
};

// The tip moves along Y by member 2's shortening and by member 1's bending under the end load.
const double kTipY = P * L2 / (E * A2) + P * L1 * L1 * L1 / (3 * E * I1) + P * L1 / (G * Av1);

void ExpectNear(double value, double expected, const char* what)
{
    EXPECT_NEAR(value, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

}  // namespace

// Two members' stiffness matrices used together: the first is copied before the second is
// asked for (a reference to it could then hold the second's), and the frame solved with both
// deflects as the closed form says.
TEST(BeamColumnSharedWork, TwoMembersMatricesUsedTogetherGiveTheFrameStiffness)
{
    BentCantilever f;
    const Matrix first = f.elements[0]->GetTangentStiffness();
    const Matrix& second = f.elements[1]->GetTangentStiffness();
    Matrix K;
    K.Resize(f.neq, f.neq);
    BentCantilever::Assemble(K, *f.elements[0], first);
    BentCantilever::Assemble(K, *f.elements[1], second);
    const Matrix du = K.Inverse() * f.Unit(2, 1, P);
    ExpectNear(du(f.Equation(2, 1) - 1, 0), kTipY, "tip UY");
    // Member 1's end rotates about Z by P L1^2 / 2EI, which swings the tip back along X by L2 times that.
    ExpectNear(du(f.Equation(1, 5) - 1, 0), P * L1 * L1 / (2 * E * I1), "node 1 RZ");
    ExpectNear(du(f.Equation(2, 0) - 1, 0), -L2 * P * L1 * L1 / (2 * E * I1), "tip UX");
}

// Both members are updated before either is asked for its end forces (as a static step does),
// and the forces are asked in both orders: each member answers with its own end forces, the
// statics of the bent cantilever under a tip load P along Y.
TEST(BeamColumnSharedWork, EachMemberAnswersItsOwnForcesAfterAnotherWasUpdated)
{
    for (const bool secondFirst : {false, true}) {
        SCOPED_TRACE(secondFirst ? "member 2 asked first" : "member 1 asked first");
        BentCantilever f;
        f.Update(f.Tangent().Inverse() * f.Unit(2, 1, P), 1);
        Matrix forces[2];
        for (int k : {0, 1}) {
            const int e = secondFirst ? 1 - k : k;
            forces[e] = f.elements[static_cast<size_t>(e)]->GetResistingForce();
        }
        // Member 1: at the fixed end -P along Y and the moment -P L1 about Z; P along Y at node 1.
        ExpectNear(forces[0](1, 0), -P, "member 1 I-end FY");
        ExpectNear(forces[0](5, 0), -P * L1, "member 1 I-end MZ");
        ExpectNear(forces[0](7, 0), P, "member 1 J-end FY");
        ExpectNear(forces[0](11, 0), 0.0, "member 1 J-end MZ");
        // Member 2 carries the load axially: -P at node 1, P at the tip, no moments.
        ExpectNear(forces[1](1, 0), -P, "member 2 I-end FY");
        ExpectNear(forces[1](7, 0), P, "member 2 J-end FY");
        for (int r : {0, 2, 3, 4, 5, 6, 8, 9, 10, 11}) ExpectNear(forces[1](r, 0), 0.0, "member 2, another row");
        // The section forces: member 1 bends from P L1 at the fixed end to 0; member 2 has the axial force P.
        EXPECT_NEAR(std::fabs(f.elements[0]->GetSectionForces()(0, 0)) +
                        std::fabs(f.elements[0]->GetSectionForces()(2, 0)),
                    P * L1, 1e-9 * P * L1);
        ExpectNear(f.elements[1]->GetSectionForces()(8, 0), P, "member 2 axial force");
    }
}

// A member made where a destroyed one was (the same address) forms its own matrices, not those
// of the member before it.
TEST(BeamColumnSharedWork, AMemberMadeInAnotherOnesPlaceFormsItsOwnMatrices)
{
    BentCantilever f;
    Section* section = f.sections[1].get();
    std::optional<BeamColumn> slot;
    slot.emplace("a", f.Node(0), f.Node(1), section, nullptr, 0, 1, nullptr, 0.0, EndStiffness{}, "0", "0", 0.0,
                 f.cap.recorder.get());
    const BeamColumn* first = &*slot;
    ExpectNear(slot->GetTangentStiffness()(0, 0), E * A2 / L1, "along X: axial stiffness at UX");
    slot.reset();
    slot.emplace("b", f.Node(1), f.Node(2), section, nullptr, 0, 1, nullptr, 0.0, EndStiffness{}, "0", "0", 0.0,
                 f.cap.recorder.get());
    ASSERT_EQ(&*slot, first);
    ExpectNear(slot->GetTangentStiffness()(1, 1), E * A2 / L2, "along Y: axial stiffness at UY");
    ExpectNear(slot->GetCompatibility()(0, 1), -1.0, "along Y: axial row at UY of node I");
}
