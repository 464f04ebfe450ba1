/*
 * Conversion factors for a force of one lb; FactorFrom returns the source's own lb factor, so
 * converting from kip multiplies by 1000 and converting from lb itself by 1.
 */
#pragma once

#include "base/units/ForceUnit.h"

// The force unit "lb".
class lbUnit final : public ForceUnit {
public:
    lbUnit() : ForceUnit("lb") {}

    double FactorFrom(const ForceUnit& source) const override { return source.ToLb(); }
    double ToLb() const override { return 1.0; }
    double ToKip() const override { return 0.001; }
    double ToKN() const override { return 0.00444822; }
    double ToKgf() const override { return 0.45359; }
    double ToN() const override { return 4.44822; }
    double ToTon() const override { return 0.00045359; }
    std::unique_ptr<ForceUnit> Clone() const override { return std::make_unique<lbUnit>(*this); }
};
