#pragma once

#include <memory>
#include <string>
#include <typeinfo>

// A force unit of the graphical program (TonUnit, NUnit, kgfUnit, KNUnit, kipUnit, lbUnit). As
// for LengthUnit: a unit is its class (SameUnit), a value in unit A is value * B.FactorFrom(A) in
// unit B, the ToLb ... ToTon factors are table constants, and Clone gives the caller a copy. The
// Ton is the metric tonne-force of 1000 kgf; the kip is 1000 lb.
class ForceUnit {
public:
    virtual ~ForceUnit() = default;

    virtual double FactorFrom(const ForceUnit& source) const = 0;
    virtual double ToLb() const = 0;
    virtual double ToKip() const = 0;
    virtual double ToKN() const = 0;
    virtual double ToKgf() const = 0;
    virtual double ToN() const = 0;
    virtual double ToTon() const = 0;
    virtual std::unique_ptr<ForceUnit> Clone() const = 0;

    const std::string symbol;

protected:
    explicit ForceUnit(std::string unitSymbol) : symbol(std::move(unitSymbol)) {}
    ForceUnit(const ForceUnit&) = default;
};

// True when both units are of one class, that is the same unit.
inline bool SameUnit(const ForceUnit& a, const ForceUnit& b) { return typeid(a) == typeid(b); }
