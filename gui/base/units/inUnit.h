/*
 * Holds the fixed factors of in and its gravity in in/s².
 */
#pragma once

#include "base/units/LengthUnit.h"

// The length unit "in".
class inUnit final : public LengthUnit {
public:
    inUnit() : LengthUnit("in", 386.22f) {}

    double FactorFrom(const LengthUnit& source) const override { return source.ToIn(); }
    double ToIn() const override { return 1.0; }
    // A rounded twelfth: 12 in become 0.999999996 ft, so compare converted values with a
    // tolerance.
    double ToFt() const override { return 0.083333333; }
    double ToMm() const override { return 25.4; }
    double ToCm() const override { return 2.54; }
    double ToM() const override { return 0.0254; }
    std::unique_ptr<LengthUnit> Clone() const override { return std::make_unique<inUnit>(*this); }
};
