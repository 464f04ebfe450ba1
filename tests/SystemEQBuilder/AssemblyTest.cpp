#include "Model/ModelTestSupport.h"

#include "Constraint/Diaphragm.h"
#include "ConstraintHandler/PenaltyConstraintHandler.h"
#include "DOFNumberer/PlainNumberer.h"
#include "Model/LinearSpring.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "SystemEQBuilder/SpaceMBuilder.h"
#include "SystemEquation/SpaceSysEquation.h"
#include "Utility/EngineExit.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

// Numbers the fixture's model in node order and returns the analyst.
SpaceAnalyst& Numbered(ModelFixture& f)
{
    SpaceAnalyst& a = f.Analyst();
    a.SetNumberer(std::make_unique<PlainNumberer>(*f.cap.recorder));
    a.NumberEquations();
    return a;
}

// Entry (r, c), 0-based, of a skyline array; 0 outside the profile.
double At(const SpaceAnalyst& a, const std::vector<double>& K, int r, int c)
{
    if (r > c) std::swap(r, c);
    if (r + 1 < a.GetColumnTop()[c]) return 0.0;
    return K[a.GetKAddressIndex()[c] + r];
}

}  // namespace

TEST(SpaceKBuilder, TwoSpringsInSeriesGiveTheKnownMatrix)
{
    // 1 --100-- 2 --50-- 3 along X, node 1 fixed, nodes 2 and 3 free in UX only.
    ModelFixture f;
    f.AddNode("1", 0, 0, 0, FreeOnly({}));
    f.AddNode("2", 1, 0, 0, FreeOnly({0}));
    f.AddNode("3", 2, 0, 0, FreeOnly({0}));
    f.AddSpring("a", 0, 1, 100.0);
    f.AddSpring("b", 1, 2, 50.0);
    SpaceAnalyst& a = Numbered(f);
    std::vector<double> K(a.GetStorageSize(), 0.0);
    SpaceKBuilder builder(a.GetKAddressIndex(), *f.cap.recorder);
    builder.BuildInitialK(K, f.model.elements, f.model.numElements);
    EXPECT_EQ(K, (std::vector<double>{150.0, -50.0, 50.0}));
    std::fill(K.begin(), K.end(), 0.0);
    builder.BuildTangentK(K, f.model.elements, f.model.numElements);
    EXPECT_EQ(K, (std::vector<double>{150.0, -50.0, 50.0}));
}

TEST(SpaceKBuilder, InclinedSpringProjectsOntoBothTranslations)
{
    // k = 25 along (0.6, 0.8, 0): K = 25 [0.36 0.48; 0.48 0.64] = [9 12; 12 16].
    ModelFixture f;
    f.AddNode("1", 0, 0, 0, FreeOnly({}));
    f.AddNode("2", 0.6, 0.8, 0, FreeOnly({0, 1}));
    f.AddSpring("a", 0, 1, 25.0, 0.6, 0.8, 0.0);
    SpaceAnalyst& a = Numbered(f);
    std::vector<double> K(a.GetStorageSize(), 0.0);
    SpaceKBuilder builder(a.GetKAddressIndex(), *f.cap.recorder);
    builder.BuildInitialK(K, f.model.elements, f.model.numElements);
    EXPECT_NEAR(At(a, K, 0, 0), 9.0, 1e-12);
    EXPECT_NEAR(At(a, K, 0, 1), 12.0, 1e-12);
    EXPECT_NEAR(At(a, K, 1, 1), 16.0, 1e-12);
}

TEST(SpaceKBuilder, ChangesDampingGeometryAndEffectiveStiffness)
{
    ModelFixture f;
    f.AddNode("1", 0, 0, 0, FreeOnly({}));
    f.AddNode("2", 1, 0, 0, FreeOnly({0}));
    auto* e = f.AddSpring("a", 0, 1, 100.0);
    SpaceAnalyst& a = Numbered(f);
    SpaceKBuilder builder(a.GetKAddressIndex(), *f.cap.recorder);
    std::vector<double> K(1, 0.0);

    bool flag = true;
    builder.AddKChange(K, f.model.elements, f.model.numElements, flag);
    EXPECT_EQ(K[0], 0.0);  // nothing modified
    EXPECT_FALSE(flag);    // the flag is cleared all the same
    e->modified = true;
    flag = true;
    builder.AddKChange(K, f.model.elements, f.model.numElements, flag);
    EXPECT_EQ(K[0], 50.0);
    EXPECT_FALSE(flag);

    flag = true;
    builder.AddDampingChange(K, 2.0, 0.1, f.model.elements, f.model.numElements, flag);
    EXPECT_DOUBLE_EQ(K[0], 50.0 + 2.0 * 0.1 * 100.0);
    EXPECT_FALSE(flag);

    K[0] = 0.0;
    builder.AddGeometricK(K, f.model.elements, f.model.numElements);
    EXPECT_EQ(K[0], 0.0);  // geometric switch off
    e->SetGeoK(1);
    builder.AddGeometricK(K, f.model.elements, f.model.numElements);
    EXPECT_DOUBLE_EQ(K[0], 10.0);

    // Keff = K + massFactor x M + dampingFactor x (coefK + coefK0) x k.
    std::vector<double> Keff{100.0};
    const std::vector<double> M{3.0};
    builder.BuildEffectiveK(Keff, M, 4.0, 0.5, 0.01, 0.02, f.model.elements, f.model.numElements, 1);
    EXPECT_DOUBLE_EQ(Keff[0], 100.0 + 12.0 + 0.5 * 0.03 * 100.0);
}

TEST(SpaceKBuilder, SpringTermsGoToTheirStoredPlaces)
{
    // One node with UX, UY, RZ free; spring with a positive, a negative and a tiny coupling.
    ModelFixture f;
    f.AddNode("N", 0, 0, 0, FreeOnly({0, 1, 5}));
    Matrix k;
    k.Resize(6, 6);
    k(0, 0) = 10;
    k(1, 1) = 20;
    k(5, 5) = 30;
    k(1, 0) = 4;      // stored at (1, 2)
    k(5, 0) = -6;     // negative coupling: reserved and stored at (1, 3)
    k(5, 1) = 1e-10;  // not a coupling: left out
    k(2, 0) = 99;     // UZ is fixed: no equation
    f.model.AddSpring(new LinearSpring("n", k));
    SpaceAnalyst& a = Numbered(f);
    EXPECT_EQ(a.GetColumnTop(), (std::vector<int>{1, 1, 1}));
    std::vector<double> K(a.GetStorageSize(), 0.0);
    SpaceKBuilder builder(a.GetKAddressIndex(), *f.cap.recorder);
    builder.AddSpringK(K, f.model.springs, f.model.numSprings, f.model.nodes, a.GetNumberer()->GetDOFIDTable());
    EXPECT_EQ(K, (std::vector<double>{10, 4, 20, -6, 0, 30}));
}

TEST(SpaceKBuilder, TinySpringCouplingOutsideTheProfileIsNotWritten)
{
    // UX and RZ free; the only coupling is 5e-11, which takes no place in the profile: the
    // array holds exactly the two diagonals and neither neighbour is touched.
    ModelFixture f;
    f.AddNode("N", 0, 0, 0, FreeOnly({0, 5}));
    Matrix k;
    k.Resize(6, 6);
    k(0, 0) = 1;
    k(5, 5) = 2;
    k(5, 0) = 5e-11;
    f.model.AddSpring(new LinearSpring("N", k));
    SpaceAnalyst& a = Numbered(f);
    ASSERT_EQ(a.GetStorageSize(), 2);
    std::vector<double> K(2, 0.0);
    SpaceKBuilder builder(a.GetKAddressIndex(), *f.cap.recorder);
    builder.AddSpringK(K, f.model.springs, f.model.numSprings, f.model.nodes, a.GetNumberer()->GetDOFIDTable());
    EXPECT_EQ(K, (std::vector<double>{1, 2}));
}

TEST(SpaceKBuilder, FullyRestrainedElementContributesNothing)
{
    ModelFixture f;
    f.AddNode("1", 0, 0, 0, FreeOnly({}));
    f.AddNode("2", 1, 0, 0, FreeOnly({}));
    f.AddNode("3", 1, 0, 0, FreeOnly({3}));
    auto* e = f.AddSpring("a", 0, 1, 100.0);
    SpaceAnalyst& a = Numbered(f);
    EXPECT_EQ(e->GetLocationArray(), (std::vector<int>(6, 0)));
    std::vector<double> K(a.GetStorageSize(), 0.0);
    SpaceKBuilder(a.GetKAddressIndex(), *f.cap.recorder).BuildInitialK(K, f.model.elements, 1);
    EXPECT_EQ(K, (std::vector<double>{0.0}));
}

TEST(SpaceMBuilder, AddsOnlyMassesAboveTheDefault)
{
    ModelFixture f;
    SpaceNode* n = f.AddNode("1", 0, 0, 0, FreeOnly({0, 1, 2}));
    const double masses[6] = {1e-6, 1.1e-6, 5.0, 7.0, 7.0, 7.0};
    n->SetMass(masses);
    SpaceAnalyst& a = Numbered(f);
    SpaceSysEquation sys(a.GetNumEquations(), a.GetStorageSize(), *f.cap.recorder);
    sys.AllocateMass();
    SpaceMBuilder(*f.cap.recorder).BuildMass(sys.M, f.model.nodes, f.model.numNodes, a.GetNumberer()->GetDOFIDTable());
    EXPECT_EQ(sys.M[0], 1e-10);
    EXPECT_DOUBLE_EQ(sys.M[1], 1e-10 + 1.1e-6);
    EXPECT_DOUBLE_EQ(sys.M[2], 1e-10 + 5.0);
}

TEST(PenaltyConstraintHandler, FactorFromTheLargestDiagonalAndDirectTies)
{
    // Master diagonals 100, 200, 300 and slave diagonals 50, 60, 70: factor 3,000,000. The
    // slave stands at the master's X and Z, so only the three direct ties are added.
    ModelFixture f;
    f.AddNode("M", 0, 0, 0, FreeOnly({0, 2, 4}));
    f.AddNode("S", 0, 3, 0, FreeOnly({0, 2, 4}));
    f.model.AddConstraint(new Diaphragm("d", 1, 0, {1}, "M", {"S"}));
    SpaceAnalyst& a = Numbered(f);
    std::vector<double> K(a.GetStorageSize(), 0.0);
    const double diag[6] = {100, 200, 300, 50, 60, 70};
    for (int i = 0; i < 6; ++i) K[a.GetKAddressIndex()[i] + i] = diag[i];
    PenaltyConstraintHandler handler(a.GetKAddressIndex(), *f.cap.recorder);
    handler.Apply(K, f.model.constraints, f.model.numConstraints, f.model.nodes, a.GetNumberer()->GetDOFIDTable(),
                  a.GetNumEquations());
    const double p = 3.0e6;
    EXPECT_EQ(handler.LastFactor(), p);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(At(a, K, i, i), diag[i] + p);
        EXPECT_DOUBLE_EQ(At(a, K, i + 3, i + 3), diag[i + 3] + p);
        EXPECT_DOUBLE_EQ(At(a, K, i, i + 3), -p);
    }
    EXPECT_EQ(At(a, K, 0, 2), 0.0);
    EXPECT_EQ(At(a, K, 1, 2), 0.0);
}

TEST(PenaltyConstraintHandler, OffsetSlaveCouplesTheRotation)
{
    // T rows (1, 0, dz, -1, 0, 0), (0, 1, -dx, 0, -1, 0), (0, 0, 1, 0, 0, -1) with dx = 2,
    // dz = 3; T^T T (2, 2) = dz^2 + dx^2 + 1 = 14, (0, 2) = dz = 3, (1, 2) = -dx = -2,
    // (2, 3) = -dz, (2, 4) = dx, (2, 5) = -1.
    ModelFixture f;
    f.AddNode("M", 0, 0, 0, FreeOnly({0, 2, 4}));
    f.AddNode("S", 2, 0, 3, FreeOnly({0, 2, 4}));
    f.model.AddConstraint(new Diaphragm("d", 1, 0, {1}, "M", {"S"}));
    SpaceAnalyst& a = Numbered(f);
    std::vector<double> K(a.GetStorageSize(), 0.0);
    K[a.GetKAddressIndex()[0]] = 1e-4;  // factor 10000 x 1e-4 = 1
    PenaltyConstraintHandler handler(a.GetKAddressIndex(), *f.cap.recorder);
    handler.Apply(K, f.model.constraints, 1, f.model.nodes, a.GetNumberer()->GetDOFIDTable(), a.GetNumEquations());
    EXPECT_DOUBLE_EQ(At(a, K, 2, 2), 14.0);
    EXPECT_DOUBLE_EQ(At(a, K, 0, 2), 3.0);
    EXPECT_DOUBLE_EQ(At(a, K, 1, 2), -2.0);
    EXPECT_DOUBLE_EQ(At(a, K, 2, 3), -3.0);
    EXPECT_DOUBLE_EQ(At(a, K, 2, 4), 2.0);
    EXPECT_DOUBLE_EQ(At(a, K, 2, 5), -1.0);
    EXPECT_DOUBLE_EQ(At(a, K, 0, 0), 1e-4 + 1.0);
}

TEST(SpaceKBuilder, SpringCouplingIsKeptWhenATieGivesTheLowerDOFTheHigherEquation)
{
    // A: UX 1, UY 2. B: UX 3, UY tied to A's UY (2). The spring term (UY, UX) at B couples
    // equations 2 and 3 and belongs at row 2, column 3.
    ModelFixture f;
    f.AddNode("A", 0, 0, 0, FreeOnly({0, 1}));
    f.AddNode("B", 1, 0, 0, {"0", "A", "-1", "-1", "-1", "-1"});
    Matrix k;
    k.Resize(6, 6);
    k(0, 0) = 1;
    k(1, 1) = 2;
    k(1, 0) = 0.5;
    f.model.AddSpring(new LinearSpring("B", k));
    SpaceAnalyst& a = Numbered(f);
    ASSERT_EQ(a.GetNumEquations(), 3);
    EXPECT_EQ(a.GetColumnTop(), (std::vector<int>{1, 2, 2}));
    std::vector<double> K(a.GetStorageSize(), 0.0);
    SpaceKBuilder(a.GetKAddressIndex(), *f.cap.recorder)
        .AddSpringK(K, f.model.springs, f.model.numSprings, f.model.nodes, a.GetNumberer()->GetDOFIDTable());
    EXPECT_EQ(At(a, K, 1, 2), 0.5);
    EXPECT_EQ(At(a, K, 2, 2), 1.0);
    EXPECT_EQ(At(a, K, 1, 1), 2.0);
}

TEST(PenaltyConstraintHandler, ConstraintsSharingASlaveScaleFromTheDiagonalBeforeEither)
{
    ModelFixture f;
    f.AddNode("M1", 0, 0, 0, FreeOnly({0, 2, 4}));
    f.AddNode("M2", 0, 0, 0, FreeOnly({0, 2, 4}));
    f.AddNode("S", 0, 0, 0, FreeOnly({0, 2, 4}));
    f.model.AddConstraint(new Diaphragm("d1", 1, 0, {2}, "M1", {"S"}));
    f.model.AddConstraint(new Diaphragm("d2", 1, 1, {2}, "M2", {"S"}));
    SpaceAnalyst& a = Numbered(f);
    std::vector<double> K(a.GetStorageSize(), 0.0);
    for (int i = 0; i < 9; ++i) K[a.GetKAddressIndex()[i] + i] = 1.0;
    PenaltyConstraintHandler handler(a.GetKAddressIndex(), *f.cap.recorder);
    handler.Apply(K, f.model.constraints, 2, f.model.nodes, a.GetNumberer()->GetDOFIDTable(), 9);
    EXPECT_EQ(handler.LastFactor(), 10000.0);  // not scaled from the first constraint's penalties
    EXPECT_DOUBLE_EQ(At(a, K, 6, 6), 1.0 + 2 * 10000.0);
    EXPECT_DOUBLE_EQ(At(a, K, 3, 6), -10000.0);
}

// A chain 1 - 2 - 3 - 4 along X (node 1 fixed): three equations, column tops (0, 0, 1), so the
// coupling of equations 1 and 3 has no place in the profile. Adding stiffness there must stop
// the run with a message naming the element and both equations, in every build, rather than
// drop the stiffness.
TEST(SpaceKBuilder, AnEntryOutsideTheProfileEndsTheRunNamingTheElement)
{
    ModelFixture f;
    f.AddNode("1", 0, 0, 0, FreeOnly({}));
    f.AddNode("2", 1, 0, 0, FreeOnly({0}));
    f.AddNode("3", 2, 0, 0, FreeOnly({0}));
    f.AddNode("4", 3, 0, 0, FreeOnly({0}));
    f.AddSpring("a", 0, 1, 100.0);
    f.AddSpring("b", 1, 2, 50.0);
    f.AddSpring("c", 2, 3, 20.0);
    SpaceAnalyst& a = Numbered(f);
    ASSERT_EQ(a.GetStorageSize(), 5);
    std::vector<double> K(a.GetStorageSize(), 0.0);
    SpaceKBuilder builder(a.GetKAddressIndex(), *f.cap.recorder);
    builder.BuildInitialK(K, f.model.elements, f.model.numElements);
    const std::vector<double> assembled = K;

    Matrix k;
    k.Resize(2, 2);
    k(0, 0) = k(1, 1) = 7.0;
    k(0, 1) = k(1, 0) = -7.0;
    EXPECT_THROW(builder.AssembleElementMatrix(K, k, {1, 3}, 1.0, "BRACE9"), EngineExit);
    const std::string said = f.cap.err.str() + f.cap.Echo();
    EXPECT_NE(said.find("Stiffness entry outside the skyline profile!"), std::string::npos) << said;
    EXPECT_NE(said.find("Element: BRACE9 couples equations 1 and 3"), std::string::npos) << said;

    // Entries inside the profile are added as before.
    K = assembled;
    builder.AssembleElementMatrix(K, k, {2, 3}, 1.0, "BRACE9");
    EXPECT_EQ(K, (std::vector<double>{150.0, -50.0, 77.0, -27.0, 27.0}));
}

// Every addition into the watched system's K moves its stiffness version on (so a kept
// factorization is known to be stale); additions into another array, and operations that add
// nothing, leave it alone.
TEST(SpaceKBuilder, AdditionsIntoTheSystemStiffnessMoveItsVersionOn)
{
    ModelFixture f;
    f.AddNode("1", 0, 0, 0, FreeOnly({}));
    f.AddNode("2", 1, 0, 0, FreeOnly({0}));
    f.AddSpring("a", 0, 1, 100.0);
    SpaceAnalyst& a = Numbered(f);
    SpaceSysEquation system(a.GetNumEquations(), a.GetStorageSize(), *f.cap.recorder);
    SpaceKBuilder builder(a.GetKAddressIndex(), *f.cap.recorder);
    builder.SetSystem(&system);

    std::uint64_t v = system.KVersion;
    builder.BuildInitialK(system.K, f.model.elements, f.model.numElements);
    EXPECT_GT(system.KVersion, v);

    v = system.KVersion;
    bool flag = true;
    builder.AddKChange(system.K, f.model.elements, f.model.numElements, flag);  // nothing modified
    EXPECT_EQ(system.KVersion, v);
    std::vector<double> other(system.K.size(), 0.0);
    builder.BuildInitialK(other, f.model.elements, f.model.numElements);
    EXPECT_EQ(system.KVersion, v);

    system.AllocateStiffness();
    EXPECT_GT(system.KVersion, v);
}

// A penalty term whose place the profile does not hold (here the profile was laid out before the
// diaphragm existed) ends the run naming the constraint and the equations, in every build.
TEST(PenaltyConstraintHandler, ATermOutsideTheProfileEndsTheRunNamingTheConstraint)
{
    ModelFixture f;
    f.AddNode("M", 0, 0, 0, FreeOnly({0, 2, 4}));
    f.AddNode("S", 0, 3, 0, FreeOnly({0, 2, 4}));
    SpaceAnalyst& a = Numbered(f);
    ASSERT_EQ(a.GetStorageSize(), 6);  // six uncoupled equations
    f.model.AddConstraint(new Diaphragm("F1", 1, 0, {1}, "M", {"S"}));
    std::vector<double> K(a.GetStorageSize(), 1.0);
    PenaltyConstraintHandler handler(a.GetKAddressIndex(), *f.cap.recorder);
    EXPECT_THROW(handler.Apply(K, f.model.constraints, f.model.numConstraints, f.model.nodes,
                               a.GetNumberer()->GetDOFIDTable(), a.GetNumEquations()),
                 EngineExit);
    const std::string said = f.cap.err.str() + f.cap.Echo();
    EXPECT_NE(said.find("Stiffness entry outside the skyline profile!"), std::string::npos) << said;
    EXPECT_NE(said.find("Constraint: F1 couples equations 1 and 2"), std::string::npos) << said;
}
