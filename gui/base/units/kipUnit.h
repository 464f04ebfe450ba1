/*
 * Conversion factors for a force of one kip; FactorFrom turns the question round and asks the
 * source for its kip factor, so an lb source gives 0.001 and 2500 lb becomes 2.5 kip.
 */
#pragma once

#include "base/units/ForceUnit.h"

// The force unit "kip".
class kipUnit final : public ForceUnit {
public:
    kipUnit() : ForceUnit("kip") {}

    double FactorFrom(const ForceUnit& source) const override { return source.ToKip(); }
    double ToLb() const override { return 1000.0; }
    double ToKip() const override { return 1.0; }
    double ToKN() const override { return 4.44822; }
    double ToKgf() const override { return 453.59; }
    double ToN() const override { return 4448.22; }
    double ToTon() const override { return 0.45359; }
    std::unique_ptr<ForceUnit> Clone() const override { return std::make_unique<kipUnit>(*this); }
};
