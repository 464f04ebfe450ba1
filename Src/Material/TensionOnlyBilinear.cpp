/*
 * Follows a tension-only bilinear material through its elastic, yielding and slack states.
 * GetEventFactor finds the fraction of a strain increment at which the state changes, capped at
 * the remaining fraction, and UpdateState then applies a fraction and switches state once it
 * reaches that event. Both work from the same stress, strain, sy and slackStrain, so their tests
 * have to agree.
 */
#include "Material/TensionOnlyBilinear.h"

TensionOnlyBilinear::TensionOnlyBilinear(std::string& nameText, double Ei_, double SHR_, double fy_, double nu_)
    : Material(nameText), fy(fy_), sy(fy_), Ei(Ei_), E(Ei_), nu(nu_), SHR(SHR_)
{
    typeWord = "TensionOnlyBilinear";
}

Material* TensionOnlyBilinear::GetCopy()
{
    // The constructor takes a non-const reference, so the name needs a local variable.
    std::string copyName = name;
    return new TensionOnlyBilinear(copyName, FlooredEi(), SHR, sy, nu);
}

void TensionOnlyBilinear::GetEventFactor(double& factor, double de, double r, int)
{
    if (std::fabs(de) < 1e-12) {
        factor = EmptyIncrementFactor(r);
        return;
    }
    double q = r;
    switch (stateCode) {
    case 0: {
        const double dS = de * E;
        // Unloading ends at zero stress, loading at sy: a stress of 10 with dS = -40 gives 0.25.
        q = dS < 0.0 ? std::fabs(stress / dS) : std::fabs((sy - stress) / dS);
        break;
    }
    case 1:
        factor = de >= 0.0 ? r : 0.0;  // every reversal while yielding is an unloading event
        return;
    default:
        if (de <= 0.0) {
            factor = r;
            return;
        }
        q = std::fabs((slackStrain - strain) / de);
        break;
    }
    factor = q <= r ? q : r;
}

void TensionOnlyBilinear::UpdateState(double de, int, double f)
{
    // Also keeps the divisions by de below away from zero.
    if (std::fabs(de) < 1e-12) return;
    const double l = f * de;
    switch (stateCode) {
    case 0: {
        const double dS = de * E;
        if (dS >= 0.0) {
            const double oldStress = stress;
            strain += l;
            stress += dS * f;
            if (std::fabs((sy - oldStress) / dS) <= f) {
                stateCode = 1;
                E = SHR * Ei;
            }
        } else if (std::fabs(stress / dS) <= f) {
            strain += l;
            // Set to exactly 0 so that no rounding remainder is carried into the slack state.
            stress = 0.0;
            slackStrain = strain;
            E = 0.0;
            stateCode = 2;
        } else {
            strain += l;
            stress += dS * f;
        }
        break;
    }
    case 1:
        if (de >= 0.0) {
            strain += l;
            stress += E * de * f;
        } else {
            // Strain and stress stay put whatever f is, matching the factor 0 that GetEventFactor
            // gives for this reversal. The next call unloads elastically from here.
            sy = stress;
            E = Ei;
            stateCode = 0;
        }
        break;
    default:
        if (de <= 0.0 || std::fabs((slackStrain - strain) / de) > f) {
            strain += l;
            stress = 0.0;
        } else {
            strain = slackStrain;
            stress = 0.0;
            E = Ei;
            stateCode = 0;
        }
        break;
    }
}

void TensionOnlyBilinear::CommitState()
{
    lastStep = -1;
    if (stateCode == 1) {
        // With sy equal to the stress, further loading meets its event at factor 0 and yielding
        // resumes at once.
        sy = stress;
        E = Ei;
        stateCode = 0;
    }
}

void TensionOnlyBilinear::GetParameters(double*, int&) {}

void TensionOnlyBilinear::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Ei=%-8.2f", FlooredEi());
    std::fprintf(file, " SHR=%-5.2f", SHR);
    std::fprintf(file, " fy=%-6.2f", fy);
    std::fprintf(file, " ν=%-6.2f\n", nu);
}
