#pragma once

#include "ElementLoad.h"

// A concentrated force `value` at `position` (distance from node i over the length), type word
// "POINTLOAD", in one of the directions "LOAD_DIR_LX", "LOAD_DIR_LY", "LOAD_DIR_LZ",
// "LOAD_DIR_GX", "LOAD_DIR_GY", "LOAD_DIR_GZ", "GRAVITY" (global (0, -value, 0)).
class PointElementLoad final : public ElementLoad {
public:
    explicit PointElementLoad(std::string loadName);

    bool ComputeFixedEndForces(const LineElement&) override { return true; }
    void Write(std::ostream& out, const std::string& prefix) const override;
    bool AccumulateFixedEndForces(const LineElement& element, std::vector<double>& forces) const override;
    double GetMaxMagnitude() const override;
    bool IsNonZero() const override { return value != 0.0F; }
};
