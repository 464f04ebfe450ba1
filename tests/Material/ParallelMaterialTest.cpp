/*
 * Drives a group of materials sharing one strain through event-to-event sub-steps and compares
 * factor, strain, stress and tangent with hand sums of the parts. Stress, tangent and yield
 * strength add up over the parts, while the smallest event factor among them cuts the sub-step.
 * Step numbers and commits matter: a reversal under the same step number retraces, and one after a
 * commit unloads. The last test runs a single part inside the group and alone, side by side.
 */
#include "Material/ParallelMaterial.h"
#include "Material/Bilinear.h"
#include "Material/Elastic.h"
#include "Material/MaterialDriver.h"

#include <gtest/gtest.h>

#include <memory>

using MaterialDriver::ExpectSteps;
using MaterialDriver::Step;

namespace {

// Elastic E = 50 beside Bilinear Ei = 100, SHR = 0.5, fy = 1 (K1 = 50, fyt1 = 0.5, yield at 0.01).
struct ParallelFixture : ::testing::Test {
    // Members initialise in declaration order, so names precede the materials built from them, and
    // both parts precede the group that takes their addresses.
    std::string elasticName = "e1";
    std::string bilinearName = "b1";
    std::string parallelName = "p1";
    Elastic elastic{elasticName, 50.0, 0.3};
    Bilinear bilinear{bilinearName, 100.0, 0.5, 1.0, -1.0, 0.2};
    ParallelMaterial parallel{parallelName, {&elastic, &bilinear}};
};

}  // namespace

TEST_F(ParallelFixture, StopsAtTheFirstEventOfAnyPart)
{
    EXPECT_EQ(parallel.GetInitialTangent(), 150.0);
    // Half of 0.02 brings the bilinear part to yield: 50 x 0.01 + 1 = 1.5. Beyond it the slope is
    // 50 + 50 = 100, ending at 1.5 + 1.0 = 2.5.
    ExpectSteps(Step(parallel, 0.02, 1), {{0.5, 0.01, 1.5, 100, 0}, {0.5, 0.02, 2.5, 100, 0}}, "load");
    EXPECT_TRUE(parallel.IsYielded());
    EXPECT_NEAR(parallel.GetAccumPlasticStrain(), 0.01, 1e-12);
    EXPECT_NEAR(parallel.GetPosPlasticStrain(), 0.01, 1e-12);
    parallel.CommitState();
    EXPECT_FALSE(parallel.IsYielded());
    // The bilinear part's unloading event (0), then E = 150 back by 0.01: 2.5 - 1.5 = 1.0.
    ExpectSteps(Step(parallel, -0.01, 2), {{0.0, 0.02, 2.5, 150, 0}, {1.0, 0.01, 1.0, 150, 0}}, "unload");
    EXPECT_NEAR(parallel.GetAccumPlasticStrain(), 0.01, 1e-12);
    // The prototypes given to the constructor were copied, never driven.
    EXPECT_EQ(elastic.GetStrain(), 0.0);
    EXPECT_EQ(bilinear.GetStrain(), 0.0);
}

TEST_F(ParallelFixture, RetracingWithinTheStepTakesThePlasticStrainBack)
{
    Step(parallel, 0.02, 1);
    // Still step 1 and uncommitted, so the path returns along slope 100 from 2.5 to 1.5; the
    // tangent recorded there is already the elastic 150.
    ExpectSteps(Step(parallel, -0.02, 1), {{0.5, 0.01, 1.5, 150, 0}, {0.5, 0.0, 0.0, 150, 0}}, "retrace");
    EXPECT_NEAR(parallel.GetAccumPlasticStrain(), 0.0, 1e-12);
    EXPECT_NEAR(parallel.GetPosPlasticStrain(), 0.0, 1e-12);
    EXPECT_NEAR(parallel.GetNegPlasticStrain(), 0.0, 1e-12);
}

TEST_F(ParallelFixture, PropertiesCopyAndEcho)
{
    // The mean of the parts' 0.3 and 0.2, not their sum.
    EXPECT_DOUBLE_EQ(parallel.GetPoissonRatio(), 0.25);
    EXPECT_DOUBLE_EQ(parallel.GetYieldStrength(), 1.0);  // 0 (elastic) + 1 (bilinear)
    EXPECT_STREQ(parallel.GetTypeWord(), "Parallel");
    // Starts nonzero so that the 0 must come from the call.
    int count = 7;
    parallel.GetParameters(nullptr, count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(MaterialDriver::Echo(parallel), "   P1        Parallel       E1  B1\n");

    Step(parallel, 0.02, 1);
    std::unique_ptr<Material> copy(parallel.GetCopy());
    EXPECT_EQ(copy->GetStrain(), 0.0);
    EXPECT_EQ(copy->GetStress(), 0.0);
    EXPECT_FALSE(copy->IsYielded());  // the parts were copied fresh
    ExpectSteps(Step(*copy, 0.02, 1), {{0.5, 0.01, 1.5, 100, 0}, {0.5, 0.02, 2.5, 100, 0}}, "copy");
}

TEST(ParallelMaterial, OnePartBehavesLikeThePartWithStateZero)
{
    std::string bn = "b", pn = "p";
    Bilinear b(bn, 200.0, 0.1, 2.0, -2.0, 0.0);
    ParallelMaterial p(pn, {&b});
    std::unique_ptr<Material> alone(b.GetCopy());
    const double history[] = {0.02, -0.04, 0.01};
    int step = 1;
    for (double de : history) {
        const auto a = Step(p, de, step);
        const auto w = Step(*alone, de, step);
        // Stops here on a mismatch, since the loop indexes both histories by the size of one.
        ASSERT_EQ(a.size(), w.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_DOUBLE_EQ(a[i].factor, w[i].factor);
            EXPECT_DOUBLE_EQ(a[i].stress, w[i].stress);
            EXPECT_DOUBLE_EQ(a[i].tangent, w[i].tangent);
            EXPECT_EQ(a[i].state, 0);
        }
        p.CommitState();
        alone->CommitState();
        ++step;
    }
}
