/*
 * Walks a stress point along a two-sided elastic curve, one straight piece at a time.
 * GetEventFactor only asks how much of a strain increment fits before the next breakpoint;
 * UpdateState does the moving. Both go through IncrementOf, TargetOf and FractionTo, so the
 * predicted fraction and the later switch of branch agree. An update passes no breakpoint: it
 * stops on the first one reached, and the rest of the increment needs a further call with the new
 * tangent.
 */
#include "Material/BilinearElastic.h"

#include <cassert>
#include <cmath>

BilinearElastic::BilinearElastic(std::string& nameText, double EiPos_, double SHRPos, double fyt_, double EiNeg_,
                                 double SHRNeg, double fyc_, double nu_)
    : Material(nameText), EiPos(EiPos_), EiNeg(EiNeg_), K2Pos(EiPos_ * SHRPos), K2Neg(EiNeg_ * SHRNeg), fyt(fyt_),
      fyc(fyc_), nu(nu_)
{
    typeWord = "Bi-Elastic";
}

Material* BilinearElastic::GetCopy()
{
    // Only parameters go to the copy, not the present stress, strain or state. The hardening
    // ratios are recovered by division, so EiPos and EiNeg must not be zero.
    std::string copyName = name;
    return new BilinearElastic(copyName, EiPos, K2Pos / EiPos, fyt, EiNeg, K2Neg / EiNeg, fyc, nu);
}

double BilinearElastic::GetTangent()
{
    switch (stateCode) {
    case 0: return EiPos;
    case 1: return EiNeg;
    case 2: return K2Pos;
    case 3: return K2Neg;
    default: return 0.0;
    }
}

BilinearElastic::Target BilinearElastic::TargetOf(double direction) const
{
    // Zero stress counts as belonging to both sides, so a point at the origin heads for a yield
    // point in either direction and not for zero again.
    if (stateCode == 0 || stateCode == 1) {
        if (direction >= 0.0 && stress >= 0.0) return Target::Tension;
        if (direction < 0.0 && stress <= 0.0) return Target::Compression;
        return Target::Zero;  // heading back to zero stress, where the other side begins
    }
    if ((direction >= 0.0 && stress >= 0.0) || (direction < 0.0 && stress <= 0.0)) return Target::None;  // outward
    if (direction < 0.0) return Target::Tension;  // back down to fyt
    return Target::Compression;                   // back up to fyc
}

BilinearElastic::Increment BilinearElastic::IncrementOf(double strainIncrement)
{
    Increment inc;
    const double T = GetTangent();
    inc.dS = T * strainIncrement;
    inc.flat = T == 0.0;
    if (inc.flat) {
        // A hardening branch of zero slope: the stress tells neither the direction nor the way
        // back to the breakpoint, so the strain does.
        inc.empty = std::fabs(strainIncrement) < 1e-30;
        inc.direction = strainIncrement;
    } else {
        inc.empty = std::fabs(inc.dS / T) < 1e-30;
        inc.direction = inc.dS;
    }
    return inc;
}

// Not meant for Target::None; both callers rule that out first. Example: stress 10 falling with dS
// = -30 towards zero gives |(0 - 10) / -30| = 1/3.
double BilinearElastic::FractionTo(Target target, const Increment& inc, double strainIncrement) const
{
    if (inc.flat) {
        // Comparing strains works because UpdateState sets the strain to this same quotient on
        // arrival at the breakpoint. With fyt = 50, EiPos = 1000, strain 0.08 and an increment of
        // -0.06, the way back to 0.05 takes half the increment.
        const double breakStrain = target == Target::Tension ? fyt / EiPos : fyc / EiNeg;
        return std::fabs((breakStrain - strain) / strainIncrement);
    }
    return std::fabs((TargetStress(target) - stress) / inc.dS);
}

double BilinearElastic::TargetStress(Target target) const
{
    switch (target) {
    case Target::Tension: return fyt;
    case Target::Compression: return fyc;
    default: return 0.0;
    }
}

void BilinearElastic::GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int)
{
    const Increment inc = IncrementOf(strainIncrement);
    if (inc.empty) {
        factor = EmptyIncrementFactor(remainingFraction);
        return;
    }
    const Target target = TargetOf(inc.direction);
    if (target == Target::None) {
        factor = remainingFraction;
        return;
    }
    const double q = FractionTo(target, inc, strainIncrement);
    // Both numbers are fractions of the whole increment, so they compare directly.
    factor = q <= remainingFraction ? q : remainingFraction;
}

// Example with EiPos = 100, fyt = 10 and an increment of 0.3 from the origin: dS is 30 and the
// breakpoint lies at 1/3. Called with that fraction, the stress becomes 10, the strain 0.1 and the
// state 2; the remaining 2/3 then follows K2Pos.
void BilinearElastic::UpdateState(double strainIncrement, int step, double fraction)
{
    const Increment inc = IncrementOf(strainIncrement);
    if (inc.empty) {
        lastStep = step;
        return;
    }
    const Target target = TargetOf(inc.direction);
    const double t = TargetStress(target);
    // The comparison includes equality so that a factor from GetEventFactor, handed back
    // unchanged, counts as arrival.
    const bool reached = target != Target::None && fraction >= FractionTo(target, inc, strainIncrement);
    if (!reached) {
        stress += inc.dS * fraction;
        strain += strainIncrement * fraction;
        // A start from zero stress can go to either side, so the sign of the new stress picks the
        // elastic state.
        if (stateCode == 0 || stateCode == 1) stateCode = stress < 0.0 ? 1 : 0;
    } else {
        // Set rather than summed, so rounding does not build up over repeated crossings.
        stress = t;
        if (stateCode == 0 || stateCode == 1) {
            switch (target) {
            case Target::Tension:
                stateCode = 2;
                strain = fyt / EiPos;
                break;
            case Target::Compression:
                stateCode = 3;
                strain = fyc / EiNeg;
                break;
            default:
                // Crossing zero stress swaps the elastic side, and with it the modulus for the
                // next call.
                stateCode = stateCode == 0 ? 1 : 0;
                strain = 0.0;
                break;
            }
        } else if (stateCode == 2) {
            stateCode = 0;
            strain = fyt / EiPos;
        } else {
            stateCode = 1;
            strain = fyc / EiNeg;
        }
    }
    lastStep = step;
}

void BilinearElastic::GetParameters(double* parameters, int& count)
{
    // The array needs room for every value written below; nu is not among them.
    assert(parameters != nullptr && "Parameters != NULL");
    parameters[0] = EiPos;
    parameters[1] = K2Pos / EiPos;
    parameters[2] = fyt;
    parameters[3] = EiNeg;
    parameters[4] = K2Neg / EiNeg;
    parameters[5] = fyc;
    count = 6;
}

void BilinearElastic::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Ei+=%-8.3f", EiPos);
    std::fprintf(file, " SHR+=%-5.2f", K2Pos / EiPos);
    std::fprintf(file, " fyt=%-6.2f", fyt);
    std::fprintf(file, "ν=%-6.2f\n", nu);
    std::fprintf(file, "                            Ei-=%-8.3f", EiNeg);
    std::fprintf(file, " SHR-=%-5.2f", K2Neg / EiNeg);
    std::fprintf(file, " fyc=%-6.2f\n", fyc);
}
