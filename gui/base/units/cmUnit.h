/*
 * Holds the fixed factors of cm and its gravity, 9.81 m/s² expressed in cm.
 */
#pragma once

#include "base/units/LengthUnit.h"

// The length unit "cm".
class cmUnit final : public LengthUnit {
public:
    cmUnit() : LengthUnit("cm", 981.0f) {}

    // From an inUnit this is 2.54, so 2 in become 5.08 cm.
    double FactorFrom(const LengthUnit& source) const override { return source.ToCm(); }
    double ToIn() const override { return 0.3937008; }
    double ToFt() const override { return 0.0328084; }
    double ToMm() const override { return 10.0; }
    double ToCm() const override { return 1.0; }
    double ToM() const override { return 0.01; }
    std::unique_ptr<LengthUnit> Clone() const override { return std::make_unique<cmUnit>(*this); }
};
