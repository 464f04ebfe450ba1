/*
 * Holds the fixed factors of the metric Ton, with 9.81 as the link between mass-based and newton
 * units.
 */
#pragma once

#include "base/units/ForceUnit.h"

// The force unit "Ton".
class TonUnit final : public ForceUnit {
public:
    TonUnit() : ForceUnit("Ton") {}

    double FactorFrom(const ForceUnit& source) const override { return source.ToTon(); }
    // Convert directly, not through a third unit: by way of kN the tables give about 2205.38.
    double ToLb() const override { return 2204.6341; }
    double ToKip() const override { return 2.2046341; }
    double ToKN() const override { return 9.81; }
    double ToKgf() const override { return 1000.0; }
    double ToN() const override { return 9810.0; }
    double ToTon() const override { return 1.0; }
    std::unique_ptr<ForceUnit> Clone() const override { return std::make_unique<TonUnit>(*this); }
};
