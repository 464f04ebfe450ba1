/*
 * Defines the concrete material laws as parameter lists in a fixed order, together with the
 * positions in each list that hold stress-type values. A constructor hands its type word and list
 * to MaterialFlyweight, and the conversions generated by the macro later address that list by
 * position only. A change to the order of a list therefore needs the same change in its positions.
 * Laws built from a tag alone start with zeros, to be filled by position afterwards.
 */
#include "records/MaterialKinds.h"

#include <vector>

namespace {

// The count chosen here is final, because SetParameter refuses positions beyond it: after Zeros(7)
// the last usable position is 6.
std::vector<double> Zeros(std::size_t count) { return std::vector<double>(count, 0.0); }

}  // namespace

// The four conversions of a kind act on the positions of its stress-type parameters: a force
// factor divides them, a length factor multiplies them by its square. The copy forms write the
// converted parameters instead.
#define KORVAL_MATERIAL_CONVERSIONS(Kind, ...)                                                                         \
    namespace {                                                                                                        \
    const std::vector<std::size_t>& Kind##StressPositions()                                                            \
    {                                                                                                                  \
        static const std::vector<std::size_t> positions{__VA_ARGS__};                                                  \
        return positions;                                                                                              \
    }                                                                                                                  \
    }                                                                                                                  \
    void Kind::ConvertForceUnit(double factor) { DivideAt(parameters_, Kind##StressPositions(), factor); }             \
    void Kind::ConvertLengthUnit(double factor)                                                                        \
    {                                                                                                                  \
        MultiplyAt(parameters_, Kind##StressPositions(), factor);                                                      \
        MultiplyAt(parameters_, Kind##StressPositions(), factor);                                                      \
    }                                                                                                                  \
    void Kind::ConvertCopyForceUnit(double factor)                                                                     \
    {                                                                                                                  \
        for (const std::size_t position : Kind##StressPositions())                                                     \
            if (position < parameters_.size() && position < converted_.size())                                         \
                converted_[position] = parameters_[position] / factor;                                                 \
    }                                                                                                                  \
    void Kind::ConvertCopyLengthUnit(double factor)                                                                    \
    {                                                                                                                  \
        MultiplyAt(converted_, Kind##StressPositions(), factor);                                                       \
        MultiplyAt(converted_, Kind##StressPositions(), factor);                                                       \
    }

// The numbers after each kind are positions in its parameter list, and a position listed twice
// would be scaled twice. For a stress of 200, a force factor of 10 gives 200 / 10 = 20, and a
// length factor of 2 then gives 20 * 2 * 2 = 80. The copy forms depend on order: the force form
// starts again from parameters_, while the length form multiplies what converted_ already holds.
// Force must therefore come first, as a later force call discards the length step. A kind with no
// positions is left unchanged by all four conversions.
KORVAL_MATERIAL_CONVERSIONS(ElasticFlyweight, 0)
KORVAL_MATERIAL_CONVERSIONS(BilinearFlyweight, 0, 2, 3)
KORVAL_MATERIAL_CONVERSIONS(HardeningFlyweight, 0, 1, 2)
KORVAL_MATERIAL_CONVERSIONS(DegradingFlyweight, 0, 1, 2)
KORVAL_MATERIAL_CONVERSIONS(BilinearElasticFlyweight)
KORVAL_MATERIAL_CONVERSIONS(BilinearSecondFlyweight)
KORVAL_MATERIAL_CONVERSIONS(FractureFlyweight, 0, 1)
KORVAL_MATERIAL_CONVERSIONS(FractureSecondFlyweight, 0, 1)
KORVAL_MATERIAL_CONVERSIONS(BuckleFlyweight, 0, 2)
KORVAL_MATERIAL_CONVERSIONS(TensionOnlyBilinearFlyweight, 0, 2)

#undef KORVAL_MATERIAL_CONVERSIONS

ElasticFlyweight::ElasticFlyweight(std::string tag, double e, double nu)
    : MaterialFlyweight(std::move(tag), "Elastic", {e, nu})
{
}

// The list order is ei 0, shr 1, fyt 2, fyc 3, nu 4. Positions 0, 2 and 3 in the conversions are
// thus ei, fyt and fyc, while shr and nu keep their values under a change of units.
BilinearFlyweight::BilinearFlyweight(std::string tag, double ei, double shr, double fyt, double fyc, double nu)
    : MaterialFlyweight(std::move(tag), "Bilinear", {ei, shr, fyt, fyc, nu})
{
}

namespace {

// Gives 12 entries: ei at 0, the nine at 1 to 9, nu at 10 and subStep at 11. subStep is the second
// argument but the last entry. The conversions use positions 0, 1 and 2, which are ei and the
// first two of the nine.
std::vector<double> HardeningParameters(double ei, double subStep, const std::array<double, 9>& nine, double nu)
{
    // The braces make a list with the single element ei; in parentheses the value would be taken
    // as a number of elements.
    std::vector<double> parameters{ei};
    parameters.insert(parameters.end(), nine.begin(), nine.end());
    parameters.push_back(nu);
    parameters.push_back(subStep);
    return parameters;
}

// Gives 13 entries: ei at 0, the eleven at 1 to 11 and nu at 12. The conversions scale ei and the
// first two of the eleven.
std::vector<double> DegradingParameters(double ei, const std::array<double, 11>& eleven, double nu)
{
    std::vector<double> parameters{ei};
    parameters.insert(parameters.end(), eleven.begin(), eleven.end());
    parameters.push_back(nu);
    return parameters;
}

std::vector<double> HingeFractureParameters(float ei, float fy, float nu, float ufac)
{
    // Four given values and sixteen constants make 20 entries, the same count as the constructor
    // that starts from zeros, so positions mean the same whichever one built the record. Only ei
    // and fy, at 0 and 1, are rescaled with units; the constants from position 4 on stay as they
    // are.
    return {ei, fy, nu, ufac, 100, 100, 200, 200, 300, 300, 400, 400, -100, -100, -200, -200, -300, -300, -400, -400};
}

}  // namespace

HardeningFlyweight::HardeningFlyweight(std::string tag, double ei, double subStep, const std::array<double, 9>& nine,
                                       double nu)
    : MaterialFlyweight(std::move(tag), "Hardening", HardeningParameters(ei, subStep, nine, nu))
{
}

DegradingFlyweight::DegradingFlyweight(std::string tag, double ei, const std::array<double, 11>& eleven, double nu)
    : MaterialFlyweight(std::move(tag), "Degrading", DegradingParameters(ei, eleven, nu))
{
}

BilinearElasticFlyweight::BilinearElasticFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "BilinearElastic", Zeros(7))
{
}

// The copy in converted_ is taken while the entries are still zero. This kind lists no stress-type
// positions, so values set later do not reach that copy through the conversions.
BilinearSecondFlyweight::BilinearSecondFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "Bilinear02", Zeros(6))
{
}

FractureFlyweight::FractureFlyweight(std::string tag) : MaterialFlyweight(std::move(tag), "Fracture", Zeros(20)) {}

FractureSecondFlyweight::FractureSecondFlyweight(std::string tag)
    : MaterialFlyweight(std::move(tag), "Fracture02", Zeros(20))
{
}

// The float arguments are widened to double without regaining digits: 0.3f is stored as about
// 0.30000001, not as the double 0.3.
FractureSecondFlyweight::FractureSecondFlyweight(std::string tag, float ei, float fy, float nu, float ufac)
    : MaterialFlyweight(std::move(tag), "Fracture02", HingeFractureParameters(ei, fy, nu, ufac))
{
}

// Positions 0 and 2 of the 18 are the ones rescaled with units, so creators have to put
// stress-type values there.
BuckleFlyweight::BuckleFlyweight(std::string tag) : MaterialFlyweight(std::move(tag), "Buckle", Zeros(18)) {}

// With one fy in place of Bilinear's fyt and fyc, nu moves from position 4 to 3. The conversions
// therefore list only 0 and 2; adding 3, as Bilinear does, would rescale nu.
TensionOnlyBilinearFlyweight::TensionOnlyBilinearFlyweight(std::string tag, double ei, double shr, double fy, double nu)
    : MaterialFlyweight(std::move(tag), "TensionOnlyBilinear", {ei, shr, fy, nu})
{
}
