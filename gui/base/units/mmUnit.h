/*
 * Conversion factors for a length of one mm; FactorFrom reads the source's mm factor, so an m
 * source gives 1000 and 2.5 m becomes 2500 mm.
 */
#pragma once

#include "base/units/LengthUnit.h"

// The length unit "mm".
class mmUnit final : public LengthUnit {
public:
    mmUnit() : LengthUnit("mm", 9810.0f) {}

    double FactorFrom(const LengthUnit& source) const override { return source.ToMm(); }
    double ToIn() const override { return 0.0393701; }
    double ToFt() const override { return 0.0032808; }
    double ToMm() const override { return 1.0; }
    double ToCm() const override { return 0.1; }
    double ToM() const override { return 0.001; }
    std::unique_ptr<LengthUnit> Clone() const override { return std::make_unique<mmUnit>(*this); }
};
