#pragma once

#include "ElementLoad.h"

// A force per length `value` over the whole element, type word "UNIFORMLOAD", in one of the
// direction keywords of point loads.
class UniformElementLoad final : public ElementLoad {
public:
    explicit UniformElementLoad(std::string loadName);

    bool ComputeFixedEndForces(const LineElement&) override { return true; }
    void Write(std::ostream& out, const std::string& prefix) const override;
    bool AccumulateFixedEndForces(const LineElement& element, std::vector<double>& forces) const override;
    double GetMaxMagnitude() const override;
    bool IsNonZero() const override { return value != 0.0F; }
};
