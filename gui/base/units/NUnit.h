/*
 * Holds the fixed factors of N, each a thousandth of the matching one in KNUnit.
 */
#pragma once

#include "base/units/ForceUnit.h"

// The force unit "N".
class NUnit final : public ForceUnit {
public:
    NUnit() : ForceUnit("N") {}

    // From a KNUnit this is 1000, so 3 kN become 3000 N.
    double FactorFrom(const ForceUnit& source) const override { return source.ToN(); }
    double ToLb() const override { return 0.224809024; }
    double ToKip() const override { return 0.000224809024; }
    double ToKN() const override { return 0.001; }
    // This is 1 / 9.81 rounded to ten places.
    double ToKgf() const override { return 0.1019367992; }
    double ToN() const override { return 1.0; }
    double ToTon() const override { return 0.0001019367992; }
    std::unique_ptr<ForceUnit> Clone() const override { return std::make_unique<NUnit>(*this); }
};
