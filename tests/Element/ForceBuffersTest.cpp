#include "Element/BeamColumn.h"
#include "Element/Truss.h"
#include "FrameFixture.h"
#include "Material/Elastic.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

// Every force operation of an element returns a vector that stays valid until the next call of
// that same operation: a caller (the response tracers, the group sums) may hold the resisting
// force while it asks for the damping or the device force. Each element is driven by an axial
// displacement increment and an axial velocity of its node J, so that the three vectors differ:
// resisting N = EA/L x du, damping (a + b) EA/L x v (Rayleigh on the current and the initial
// stiffness, equal while elastic), device 0.

namespace {

using Vector = std::vector<double>;

// End forces (UX at I, UX at J) of an axial force f along +X; the rest of the n entries 0.
Vector AxialPair(int n, int perNode, double f)
{
    Vector v(static_cast<size_t>(n), 0.0);
    v[0] = -f;
    v[static_cast<size_t>(perNode)] = f;
    return v;
}

struct ForceOperation {
    const char* name;
    std::function<const Matrix&(Element&)> get;
};

const ForceOperation kOperations[] = {
    {"resisting", [](Element& e) -> const Matrix& { return e.GetResistingForce(); }},
    {"damping", [](Element& e) -> const Matrix& { return e.GetDampingForce(); }},
    {"device", [](Element& e) -> const Matrix& { return e.GetDeviceForce(); }},
};

void ExpectVector(const Matrix& m, const Vector& expected, double tolerance)
{
    ASSERT_EQ(m.RowSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < m.RowSize(); ++i)
        EXPECT_NEAR(m(i, 0), expected[static_cast<size_t>(i)], tolerance) << "row " << i;
}

// Holds the vector of one operation, asks for another and checks both, for every ordered pair.
void ExpectEveryPairIntact(Element& element, const Vector expected[3], double tolerance)
{
    for (const auto& held : kOperations)
        for (const auto& asked : kOperations) {
            if (&held == &asked) continue;
            SCOPED_TRACE(std::string(held.name) + " held while asking for " + asked.name);
            const Matrix& first = held.get(element);
            const Matrix& second = asked.get(element);
            ExpectVector(first, expected[&held - kOperations], tolerance);
            ExpectVector(second, expected[&asked - kOperations], tolerance);
        }
}

}  // namespace

TEST(ElementForceBuffers, TrussKeepsEachForceVectorWhileAnotherIsAsked)
{
    const double E = 100.0, A = 1.0, L = 2.0, du = 0.01, v = 0.5, a = 0.1, b = 0.2;
    CapturedRecorder cap;
    SpaceNode I("n1", 0, 0, 0), J("n2", L, 0, 0);
    std::string materialName = "mat";
    Elastic prototype(materialName, E, 0.0);
    Truss truss("t1", &I, &J, &prototype, A, 0, 1, nullptr, 0.0, "0", "0", cap.recorder.get());
    Matrix table;
    table.Resize(2, 6);
    for (int k = 0; k < 3; ++k) {
        table(0, k) = k + 1;
        table(1, k) = k + 4;
    }
    truss.SetLocationArray(table, {&I, &J});

    const double increment[6] = {0, 0, 0, du, 0, 0};
    const double velocity[6] = {0, 0, 0, v, 0, 0};
    const double none[6] = {};
    double strain = 0.0, damping = 0.0;
    GroupData groups;
    bool kModified = false, cModified = false;
    truss.UpdateDynamicState(strain, damping, groups, kModified, cModified, increment, velocity, none, a, b, 1);

    const double k = E * A / L;
    const Vector expected[3] = {AxialPair(6, 3, k * du), AxialPair(6, 3, (a + b) * k * v), Vector(6, 0.0)};
    ExpectEveryPairIntact(truss, expected, 1e-12);
}

TEST(ElementForceBuffers, BeamColumnKeepsEachForceVectorWhileAnotherIsAsked)
{
    const double E = 2.0e8, Ar = 0.02, L = 3.0, du = 1e-4, v = 0.01, a = 0.1, b = 0.2;
    FrameFixture f;
    f.AddNode("n1", 0, 0, 0, kFixed);
    f.AddNode("n2", L, 0, 0);
    BeamColumn* element = f.AddElement(0, 1, f.ElasticSection(E, 0.25, Ar, 4e-4, 1.5e-4, 2e-4, 0.012, 0.008));
    f.Number();
    ASSERT_EQ(f.Equation(1, 0), 1);  // node J's UX is the first equation

    const double increment[6] = {du, 0, 0, 0, 0, 0};
    const double velocity[6] = {v, 0, 0, 0, 0, 0};
    const double none[6] = {};
    double strain = 0.0, damping = 0.0;
    bool kModified = false, cModified = false;
    element->UpdateDynamicState(strain, damping, f.groups, kModified, cModified, increment, velocity, none, a, b, 1);

    const double k = E * Ar / L;
    const Vector expected[3] = {AxialPair(12, 6, k * du), AxialPair(12, 6, (a + b) * k * v), Vector(12, 0.0)};
    ExpectEveryPairIntact(*element, expected, 1e-8);
}
