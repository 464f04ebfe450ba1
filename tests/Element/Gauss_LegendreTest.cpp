// Gauss-Legendre points: the stored ten-place values, their mapping onto an interval, and the
// defining property of an n-point rule, exactness for polynomials up to degree 2n - 1, which
// checks every stored point and weight against an independent truth (the integral in closed
// form). Counts without a rule give the console message and no points.

#include "Element/Gauss_Legendre.h"
#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

TEST(Gauss_Legendre, TwoPointsOnZeroToFourAndThreePointsOnAnyLength)
{
    const Gauss_Legendre two(2, 0.0, 4.0);
    ASSERT_TRUE(two.IsComplete());
    ASSERT_EQ(two.GetLocations().size(), 2u);
    EXPECT_NEAR(two.GetLocations()[0], 0.8452994616, 5e-11);
    EXPECT_NEAR(two.GetLocations()[1], 3.1547005384, 5e-11);
    EXPECT_EQ(two.GetWeights()[0], 1.0);
    EXPECT_EQ(two.GetWeights()[1], 1.0);

    const Gauss_Legendre three(3, 0.0, 7.3);
    ASSERT_EQ(three.GetStandardPoints().size(), 3u);
    EXPECT_EQ(three.GetStandardPoints()[0], -0.7745966692);
    EXPECT_EQ(three.GetStandardPoints()[1], 0.0);
    EXPECT_EQ(three.GetStandardPoints()[2], 0.7745966692);
    EXPECT_EQ(three.GetWeights()[0], 0.5555555556);
    EXPECT_EQ(three.GetWeights()[1], 0.8888888889);
    EXPECT_EQ(three.GetLocations()[1], 7.3 / 2);
    // The five-point rule keeps its published outer weight.
    EXPECT_EQ(Gauss_Legendre(5, -1, 1).GetWeights()[0], 0.2369268850);
}

// For n = 2 to 9 on several intervals [a, b]: the sum of w_i (b - a) / 2 x_i^k equals
// (b^(k+1) - a^(k+1)) / (k + 1) for every k up to 2n - 1, to the stored ten places. The points
// are ascending, mirror each other, and an odd rule has its centre exactly at 0.
TEST(Gauss_Legendre, EveryRuleIntegratesPolynomialsUpToDegreeTwoNMinusOneExactly)
{
    const double intervals[][2] = {{-1.0, 1.0}, {0.0, 1.0}, {0.0, 4.0}, {-2.5, 0.7}, {1.0, 3.0}};
    for (int n = Gauss_Legendre::kFewest; n <= Gauss_Legendre::kMost; ++n) {
        SCOPED_TRACE(n);
        const Gauss_Legendre standard(n, -1.0, 1.0);
        const auto xi = standard.GetStandardPoints();
        const auto w = standard.GetWeights();
        ASSERT_EQ(static_cast<int>(xi.size()), n);
        ASSERT_EQ(static_cast<int>(w.size()), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(xi[static_cast<std::size_t>(i)], -xi[static_cast<std::size_t>(n - 1 - i)]);
            EXPECT_EQ(w[static_cast<std::size_t>(i)], w[static_cast<std::size_t>(n - 1 - i)]);
            if (i > 0) {
                EXPECT_LT(xi[static_cast<std::size_t>(i - 1)], xi[static_cast<std::size_t>(i)]);
            }
        }
        if (n % 2 == 1) {
            EXPECT_EQ(xi[static_cast<std::size_t>(n / 2)], 0.0);
        }
        EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0), 2.0, 1e-9);

        for (const auto& ab : intervals) {
            const double a = ab[0], b = ab[1];
            const Gauss_Legendre rule(n, a, b);
            const auto x = rule.GetLocations();
            const auto weights = rule.GetWeights();
            ASSERT_EQ(static_cast<int>(x.size()), n);
            const double scale = std::pow(std::max(std::fabs(a), std::fabs(b)), 2 * n);
            for (int k = 0; k <= 2 * n - 1; ++k) {
                double sum = 0.0;
                for (int i = 0; i < n; ++i)
                    sum += weights[static_cast<std::size_t>(i)] * (b - a) / 2 *
                           std::pow(x[static_cast<std::size_t>(i)], k);
                const double exact = (std::pow(b, k + 1) - std::pow(a, k + 1)) / (k + 1);
                EXPECT_NEAR(sum, exact, 2e-9 * std::max(1.0, scale)) << "[" << a << ", " << b << "] x^" << k;
            }
        }
    }
}

TEST(Gauss_Legendre, CountWithoutARuleSaysSoAndGivesNoPoints)
{
    for (int n : {0, 1, 10, 12}) {
        SCOPED_TRACE(n);
        CaptureConsole console;
        const Gauss_Legendre rule(n, 0.0, 3.0);
        EXPECT_FALSE(rule.IsComplete());
        EXPECT_EQ(rule.GetCount(), n);
        EXPECT_TRUE(rule.GetLocations().empty());
        EXPECT_TRUE(rule.GetWeights().empty());
        EXPECT_TRUE(rule.GetStandardPoints().empty());
        // "目前沒有提供" n "個積分點" (no rule of n integration points is provided) in UTF-8, then a
        // line end.
        EXPECT_EQ(console.Out(), "\xe7\x9b\xae\xe5\x89\x8d\xe6\xb2\x92\xe6\x9c\x89\xe6\x8f\x90\xe4\xbe\x9b" +
                                     std::to_string(n) + "\xe5\x80\x8b\xe7\xa9\x8d\xe5\x88\x86\xe9\xbb\x9e\n");
    }
}
