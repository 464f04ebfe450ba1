/*
 * Conversion factors for a force of one kgf; FactorFrom asks the source how many kgf one of its
 * units makes, so a kip source gives 453.59, the multiplier from kip into kgf.
 */
#pragma once

#include "base/units/ForceUnit.h"

// The force unit "kgf".
class kgfUnit final : public ForceUnit {
public:
    kgfUnit() : ForceUnit("kgf") {}

    double FactorFrom(const ForceUnit& source) const override { return source.ToKgf(); }
    double ToLb() const override { return 2.2046341; }
    double ToKip() const override { return 0.0022046341; }
    double ToKN() const override { return 0.00981; }
    double ToKgf() const override { return 1.0; }
    double ToN() const override { return 9.81; }
    double ToTon() const override { return 0.001; }
    std::unique_ptr<ForceUnit> Clone() const override { return std::make_unique<kgfUnit>(*this); }
};
