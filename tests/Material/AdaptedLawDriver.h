#pragma once

#include "Material/MaterialDriver.h"
#include "Material/OpenSeesMaterialAdapter.h"
#include "Material/UniaxialMaterial.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Drives an adapted law two ways: directly (set a total strain, commit) and behind an
// OpenSeesMaterialAdapter built from text tokens, one element step per target strain.
namespace AdaptedLawDriver {

// The law at this total strain, committed.
inline void Go(UniaxialMaterial& law, double strain)
{
    ASSERT_EQ(law.setTrialStrain(strain), 0);
    ASSERT_EQ(law.commitState(), 0);
}

// An adapter on the law word with these parameters, written as input tokens.
class Adapted {
public:
    Adapted(const char* lawWord, const std::vector<double>& values)
    {
        for (const double v : values) {
            char text[40];
            std::snprintf(text, sizeof text, "%.17g", v);
            texts.emplace_back(text);
        }
        for (const std::string& t : texts) tokens.push_back(&t);
        std::string name = "LAW";
        adapter = std::make_unique<OpenSeesMaterialAdapter>(name, lawWord, tokens);
    }
    // One step from the present strain to this one (20 events or more).
    void To(double strain) { MaterialDriver::Step(*adapter, strain - adapter->GetStrain(), ++step); }
    double Stress() { return adapter->GetStress(); }
    double Tangent() { return adapter->GetTangent(); }
    double Strain() { return adapter->GetStrain(); }
    OpenSeesMaterialAdapter& Material() { return *adapter; }

private:
    std::vector<std::string> texts;
    std::vector<const std::string*> tokens;
    std::unique_ptr<OpenSeesMaterialAdapter> adapter;
    int step = 0;
};

}  // namespace AdaptedLawDriver
