#include "SystemEquation/SpaceSysEquation.h"

#include "Solver/RecorderFixture.h"

#include <algorithm>

namespace {

using SystemEquationTest = RecorderFixture;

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
    eq.M[1] = 7.0;
    eq.AllocateMass();
    EXPECT_TRUE(AllEqual(eq.M, 1e-10));
}

TEST_F(SystemEquationTest, DynamicVectorsAreAllocatedZeroedAndResetOnReallocation)
{
    SpaceSysEquation eq(3, 5, *recorder);
    eq.AllocateDynamicVectors();
    for (auto* v : {&eq.V, &eq.dV, &eq.A, &eq.dA}) {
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

}  // namespace
