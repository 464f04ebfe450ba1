/*
 * Conversion factors for a length of one m; FactorFrom reads the source's m factor, so an mm
 * source gives 0.001 and 2500 mm becomes 2.5 m.
 */
#pragma once

#include "base/units/LengthUnit.h"

// The length unit "m".
class mUnit final : public LengthUnit {
public:
    mUnit() : LengthUnit("m", 9.81f) {}

    double FactorFrom(const LengthUnit& source) const override { return source.ToM(); }
    double ToIn() const override { return 39.370079; }
    double ToFt() const override { return 3.2808399; }
    double ToMm() const override { return 1000.0; }
    double ToCm() const override { return 100.0; }
    double ToM() const override { return 1.0; }
    std::unique_ptr<LengthUnit> Clone() const override { return std::make_unique<mUnit>(*this); }
};
