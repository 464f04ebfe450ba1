#pragma once

#include <memory>
#include <string>
#include <typeinfo>

// A length unit of the graphical program (mUnit, cmUnit, mmUnit, ftUnit, inUnit). A unit is its
// class: two objects denote the same unit exactly when they are of the same class (SameUnit). A
// value given in unit A is expressed in unit B as value * B.FactorFrom(A): the target asks the
// source for its fixed factor to the target (ToIn ... ToM are table constants, not reciprocals of
// one another). gravity is the acceleration of gravity in this unit per second squared, stored in
// single precision. Units never change after construction; Clone gives the caller its own copy.
class LengthUnit {
public:
    virtual ~LengthUnit() = default;

    virtual double FactorFrom(const LengthUnit& source) const = 0;
    virtual double ToIn() const = 0;
    virtual double ToFt() const = 0;
    virtual double ToMm() const = 0;
    virtual double ToCm() const = 0;
    virtual double ToM() const = 0;
    virtual std::unique_ptr<LengthUnit> Clone() const = 0;

    const std::string symbol;
    const float gravity;

protected:
    LengthUnit(std::string unitSymbol, float unitGravity) : symbol(std::move(unitSymbol)), gravity(unitGravity) {}
    LengthUnit(const LengthUnit&) = default;
};

// True when both units are of one class, that is the same unit.
inline bool SameUnit(const LengthUnit& a, const LengthUnit& b) { return typeid(a) == typeid(b); }
