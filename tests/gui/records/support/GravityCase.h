#pragma once

#include "records/AnalysisFactory.h"
#include "records/OneStepNLSAnalysisCommand.h"

#include <map>
#include <memory>
#include <string>

// Adds an enabled gravity case of the name on the patterns with their factors, as the analysis
// dialog adds one; whether the store took it.
inline bool AddGravityCase(const std::string& name, const std::map<std::string, float>& factors)
{
    auto made = std::make_unique<OneStepNLSAnalysisCommand>();
    made->name = name;
    made->patternFactors = factors;
    return AnalysisFactory::Instance()->Add(std::move(made));
}
