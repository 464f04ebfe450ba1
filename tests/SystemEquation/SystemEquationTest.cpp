/*
 * Checks that an equation system sizes and clears its arrays and can tell from which column on its
 * stiffness changed. The allocation tests overwrite values and allocate again, so that kept
 * contents would show. The tracking tests call TrackChanges, note KVersion, make changes directly
 * or through SpaceKBuilder, and ask FirstChangeSince for the lowest changed column, counted from
 * 0. The number of equations as the answer means no change.
 */
#include "SystemEquation/SpaceSysEquation.h"

#include "Solver/RecorderFixture.h"
#include "SystemEQBuilder/SpaceKBuilder.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using SystemEquationTest = RecorderFixture;

// Compares exactly, which holds because the values are stored and not computed. An empty vector
// passes, so the size needs a check of its own.
bool AllEqual(const std::vector<double>& v, double value)
{
    return std::all_of(v.begin(), v.end(), [value](double x) { return x == value; });
}

TEST_F(SystemEquationTest, StartsWithZeroedStiffnessLoadAndSolutionOnly)
{
    SpaceSysEquation eq(4, 9, *recorder);
    EXPECT_EQ(eq.GetNumEquations(), 4);
    EXPECT_EQ(eq.GetStorageSize(), 9);
    ASSERT_EQ(eq.K.size(), 9u);
    ASSERT_EQ(eq.R.size(), 4u);
    ASSERT_EQ(eq.dU.size(), 4u);
    EXPECT_TRUE(AllEqual(eq.K, 0.0) && AllEqual(eq.R, 0.0) && AllEqual(eq.dU, 0.0));
    EXPECT_TRUE(eq.M.empty() && eq.V.empty() && eq.dV.empty() && eq.A.empty() && eq.dA.empty());
    EXPECT_FALSE(eq.KModified);
    EXPECT_FALSE(eq.CModified);
    EXPECT_EQ(&eq.recorder, recorder.get());
}

TEST_F(SystemEquationTest, MassStartsAtOneTenBillionthAndIsResetOnReallocation)
{
    SpaceSysEquation eq(3, 5, *recorder);
    eq.AllocateMass();
    ASSERT_EQ(eq.M.size(), 3u);
    EXPECT_TRUE(AllEqual(eq.M, 1e-10));
    // Without a refill the second call would leave this 7.0 in place, since the vector already has
    // its 3 entries.
    eq.M[1] = 7.0;
    eq.AllocateMass();
    EXPECT_TRUE(AllEqual(eq.M, 1e-10));
}

TEST_F(SystemEquationTest, DynamicVectorsAreAllocatedZeroedAndResetOnReallocation)
{
    SpaceSysEquation eq(3, 5, *recorder);
    eq.AllocateDynamicVectors();
    for (auto* v : {&eq.V, &eq.dV, &eq.A, &eq.dA}) {
        // The assertion ends the test on a wrong size, before the write to entry 2 below could go
        // past the end.
        ASSERT_EQ(v->size(), 3u);
        EXPECT_TRUE(AllEqual(*v, 0.0));
        (*v)[2] = 1.5;
    }
    eq.AllocateDynamicVectors();
    for (auto* v : {&eq.V, &eq.dV, &eq.A, &eq.dA}) EXPECT_TRUE(AllEqual(*v, 0.0));
}

TEST_F(SystemEquationTest, AllocateStiffnessZeroesTheWholeProfile)
{
    SpaceSysEquation eq(3, 5, *recorder);
    std::fill(eq.K.begin(), eq.K.end(), 3.0);
    eq.AllocateStiffness();
    ASSERT_EQ(eq.K.size(), 5u);
    EXPECT_TRUE(AllEqual(eq.K, 0.0));
}

TEST_F(SystemEquationTest, EmptySystemHasNoEntries)
{
    SpaceSysEquation eq(0, 0, *recorder);
    eq.AllocateMass();
    eq.AllocateDynamicVectors();
    EXPECT_TRUE(eq.K.empty() && eq.R.empty() && eq.dU.empty() && eq.M.empty() && eq.V.empty());
}

// The lowest column changed since the version TrackChanges marked, for a sequence of changes;
// any other version, or a change that names no column, stands for a change of every column.
TEST_F(SystemEquationTest, KeepsTheLowestColumnChangedSinceTheTrackedVersion)
{
    struct Case {
        const char* name;
        std::vector<int> changes;  // columns named, in order; -1: StiffnessChanged() alone
        int expected;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {}, 10},
        {"one column", {6}, 6},
        {"the lowest of several", {7, 3, 9}, 3},
        {"the last column", {9}, 9},
        {"a change anywhere", {8, -1, 9}, 0},
        {"a negative column", {-5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpaceSysEquation eq(10, 55, *recorder);
        eq.TrackChanges();
        const std::uint64_t tracked = eq.KVersion;
        for (const int column : c.changes) {
            // A -1 calls the overload without a column. In {8, -1, 9} the result goes from 10 to
            // 8, then to 0, and the later 9 cannot raise it again.
            if (column == -1)
                eq.StiffnessChanged();
            else
                eq.StiffnessChanged(column);
        }
        EXPECT_EQ(eq.FirstChangeSince(tracked), c.expected);
        EXPECT_EQ(eq.FirstChangeSince(tracked + 1000), 0);
        eq.TrackChanges();
        EXPECT_EQ(eq.FirstChangeSince(eq.KVersion), 10);
        // With no change in between, both calls of TrackChanges mark the same version, and the old
        // number still gives 10. After a change the old number is no longer the marked one, which
        // gives 0.
        EXPECT_EQ(eq.FirstChangeSince(tracked), c.changes.empty() ? 10 : 0);
    }
}

// The stiffness builder names the lowest equation of each element matrix it adds (its location
// array's lowest equation, 1-based), to the system whose K it adds into and for the tracked array.
TEST_F(SystemEquationTest, TheBuilderReportsTheLowestEquationOfWhatItAdds)
{
    // A full profile of 6 equations.
    std::vector<std::int64_t> addr(6);
    for (int c = 0; c < 6; ++c) addr[c] = c * (c + 1) / 2;
    SpaceSysEquation eq(6, 21, *recorder);
    SpaceKBuilder builder(addr, *recorder);
    builder.SetSystem(&eq);
    std::vector<double> other(21, 0.0);
    Matrix k;
    k.Resize(3, 3);
    for (int i = 0; i < 3; ++i) k(i, i) = 1.0;

    struct Case {
        const char* name;
        std::vector<int> LM;
        int expected;
    };
    // In {5, 4, 6} the lowest equation is 4, which is column 3. Entries of 0 or less are no
    // equations, so {0, 6, 2} gives column 1 and {0, -1, 0} leaves the 6 that means no change.
    const std::vector<Case> cases = {
        {"equations 5, 4 and 6", {5, 4, 6}, 3},
        {"a restrained DOF first", {0, 6, 2}, 1},
        {"no equation at all", {0, -1, 0}, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eq.TrackChanges();
        const std::uint64_t tracked = eq.KVersion;
        builder.AssembleElementMatrix(eq.K, k, c.LM);
        EXPECT_EQ(eq.FirstChangeSince(tracked), c.expected);

        builder.TrackChanges(other);
        EXPECT_EQ(builder.FirstChangeOf(other), 6);
        builder.AssembleElementMatrix(other, k, c.LM);
        EXPECT_EQ(builder.FirstChangeOf(other), c.expected);
        EXPECT_EQ(builder.FirstChangeOf(eq.K), 0);  // not the tracked array
        const std::uint64_t version = eq.KVersion;
        // Equation 1 is column 0, so the last check below shows that this addition was seen,
        // although the system's version stands still.
        builder.AssembleElementMatrix(other, k, {1, 2, 3});
        EXPECT_EQ(eq.KVersion, version);  // another array: the system's K did not change
        EXPECT_EQ(builder.FirstChangeOf(other), 0);
    }
}

}  // namespace
