#pragma once

#include <cmath>
#include <concepts>

// The moduli of the reinforced-concrete sections, in kgf and cm, named once for every section
// record and report.
namespace RCModuli {

// E_s of the longitudinal and transverse bars, kgf/cm².
inline constexpr float SteelModulus = 2038902.0f;

// The concrete's ultimate compressive strain, at which the sections' flexural capacity is taken.
inline constexpr double ConcreteUltimateStrain = 0.003;

// E_c per square root of f'c: E_c = 15000 sqrt(f'c), kgf/cm².
inline constexpr double ConcreteModulusCoefficient = 15000.0;

// 15000 sqrt(fcp) in the precision of fcp: a float strength is worked in float, a double one in
// double (callers that store a float convert the double result themselves). No check: a
// negative strength gives NaN; a caller that must not see one tests the strength first.
template <std::floating_point Real>
Real ConcreteModulus(Real fcp)
{
    return static_cast<Real>(ConcreteModulusCoefficient) * std::sqrt(fcp);
}

}  // namespace RCModuli
