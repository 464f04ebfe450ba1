#pragma once

#include "Material/Material.h"
#include "support/PrintedText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

// Drives a material through steps the way the elements do (event-to-event sub-steps) and keeps
// what each sub-step left behind, so tests can compare whole histories with hand calculations.
namespace MaterialDriver {

struct SubStep {
    double factor;
    double strain;
    double stress;
    double tangent;
    int state;
};

// One analysis step of the whole increment de; at most 1000 sub-steps.
inline std::vector<SubStep> Step(Material& m, double de, int step)
{
    std::vector<SubStep> out;
    double h = 0.0;
    for (int i = 0; i < 1000 && h < 0.99999999; ++i) {
        double f = -1.0;
        m.GetEventFactor(f, de, 1.0 - h, step);
        m.UpdateState(de, step, f);
        out.push_back({f, m.GetStrain(), m.GetStress(), m.GetTangent(), m.GetStateCode()});
        h += f;
    }
    return out;
}

// Checks a step's sub-steps against the expected ones (values to 1e-9 relative).
inline void ExpectSteps(const std::vector<SubStep>& got, const std::vector<SubStep>& want, const std::string& where)
{
    ASSERT_EQ(got.size(), want.size()) << where;
    for (size_t i = 0; i < want.size(); ++i) {
        const auto tol = [](double v) { return 1e-9 * (1.0 + std::abs(v)); };
        SCOPED_TRACE(where + ", sub-step " + std::to_string(i));
        EXPECT_NEAR(got[i].factor, want[i].factor, tol(want[i].factor));
        EXPECT_NEAR(got[i].strain, want[i].strain, tol(want[i].strain));
        EXPECT_NEAR(got[i].stress, want[i].stress, tol(want[i].stress));
        EXPECT_NEAR(got[i].tangent, want[i].tangent, tol(want[i].tangent));
        EXPECT_EQ(got[i].state, want[i].state);
    }
}

inline std::string Echo(Material& m) { return PrintedText(m); }

}  // namespace MaterialDriver
