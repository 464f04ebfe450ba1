/*
 * Holds the fixed factors of kN; in a conversion the target picks the method and the source
 * supplies the number.
 */
#pragma once

#include "base/units/ForceUnit.h"

// The force unit "kN".
class KNUnit final : public ForceUnit {
public:
    KNUnit() : ForceUnit("kN") {}

    // From a TonUnit this is 9.81, so 2 Ton become 19.62 kN.
    double FactorFrom(const ForceUnit& source) const override { return source.ToKN(); }
    double ToLb() const override { return 224.809024; }
    double ToKip() const override { return 0.224809024; }
    double ToKN() const override { return 1.0; }
    double ToKgf() const override { return 101.9367992; }
    double ToN() const override { return 1000.0; }
    double ToTon() const override { return 0.1019367992; }
    std::unique_ptr<ForceUnit> Clone() const override { return std::make_unique<KNUnit>(*this); }
};
