#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A named set of loads that an analysis applies with a factor.
class LoadPattern {
public:
    LoadPattern(std::string name, std::string patternType);
    virtual ~LoadPattern();

    // NodalLoad: (node name, six values FX..MZ). GroundAccel: (file name, {time factor,
    // magnitude factor}).
    virtual void AddLoad(std::string_view tag, const double* values) = 0;
    virtual double GetGroundAccel(double time) = 0;
    virtual double GetNodalLoad(std::string_view nodeName, int dof) const = 0;
    virtual void Print(std::FILE* file) const = 0;

    const std::string& GetName() const { return name; }
    const std::string& GetPatternType() const { return patternType; }

protected:
    std::string name;
    std::string patternType;
};
