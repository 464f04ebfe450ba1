/*
 * Holds the fixed factors of ft and its gravity in ft/s².
 */
#pragma once

#include "base/units/LengthUnit.h"

// The length unit "ft".
class ftUnit final : public LengthUnit {
public:
    // Twelve times this gravity is the 386.22 of inUnit, so keep the two in step.
    ftUnit() : LengthUnit("ft", 32.185f) {}

    double FactorFrom(const LengthUnit& source) const override { return source.ToFt(); }
    double ToIn() const override { return 12.0; }
    double ToFt() const override { return 1.0; }
    double ToMm() const override { return 304.8; }
    double ToCm() const override { return 30.48; }
    double ToM() const override { return 0.3048; }
    std::unique_ptr<LengthUnit> Clone() const override { return std::make_unique<ftUnit>(*this); }
};
