/*
 * Follows the stress of a compression-only law through a strain increment that is split at events.
 * GetEventFactor tells how much of the increment fits on the present branch, and UpdateState then
 * takes that fraction and moves the point or changes stateCode; a factor of 0 changes the branch
 * without moving. Both must form their fractions by the same expressions, because UpdateState
 * recognises an event by comparing them. CommitState replaces an envelope or open state by a
 * straight line on which the next step can turn either way.
 */
#include "Material/Concrete.h"

#include <cmath>

namespace {

// The fraction q of the increment up to an event, when it lies within the remaining fraction.
double UpTo(double q, double remainingFraction) { return q <= remainingFraction ? q : remainingFraction; }

}  // namespace

Concrete::Concrete(std::string& nameText, double Ec_, double fc_, double ec_, double ecu_, double nu_)
    : Material(nameText), Ec(Ec_), fc(fc_), ec(ec_), ecu(ecu_), nu(nu_), Et(Ec_), r(Ec_ / (Ec_ - fc_ / ec_))
{
    typeWord = "Concrete";
}

// Only the parameters are passed on; the strain, the stress and the branch reached stay behind.
Material* Concrete::GetCopy()
{
    std::string copyName = name;
    return new Concrete(copyName, Ec, fc, ec, ecu, nu);
}

// x is strain / ec and must not be negative, since r is generally not a whole number. With r = 2,
// x = 0.5 gives 0.8 fc and x = 1 gives fc.
double Concrete::EnvelopeStress(double x) const { return fc * r * x / (r - 1.0 + std::pow(x, r)); }

void Concrete::SetOnEnvelope()
{
    const double x = strain / ec;
    const double xr = std::pow(x, r);
    const double d = r - 1.0 + xr;
    stress = fc * r * x / d;
    // The sign follows 1 - xr: positive before the peak, 0 at x = 1 and negative on the falling
    // part.
    Et = fc * r * (r - 1.0) * (1.0 - xr) / (ec * d * d);
}

// Needs stress to be the envelope stress at the present strain. For xun = 1, xp is 0.275, so the
// line falls to zero over 0.725 ec.
void Concrete::SetUpUnloading()
{
    xun = std::fabs(strain / ec);
    xp = xun * (0.145 * xun + 0.13);
    const double span = ec * (xun - xp);
    Et = span != 0.0 ? std::fabs(stress / span) : Ec;
    // For small strains the computed slope tends to Ec / 0.87, so the cap is what governs early
    // unloading.
    if (Et > Ec) Et = Ec;
}

void Concrete::SetUpReloading()
{
    const double x = strain / ec;  // the plastic strain the open range started from
    if (x < 1e-12) {
        stateCode = 0;
        Et = Ec;
        return;
    }
    // Solves 0.145 xun^2 + 0.13 xun = x for its positive root, the inverse of the relation in
    // SetUpUnloading. x = 0.275 gives (0.42 - 0.13) / 0.29 = 1.
    xun = (std::sqrt(0.58 * x + 0.0169) - 0.13) / 0.29;
    eun = xun * ec;
    const double span = ec * (xun - x);
    Et = span != 0.0 ? std::fabs(EnvelopeStress(xun) / span) : Ec;
    if (Et > Ec) Et = Ec;
    stateCode = 3;
}

void Concrete::GetEventFactor(double& factor, double de, double remainingFraction, int /*step*/)
{
    switch (stateCode) {
    // A reversal gets 0, so that UpdateState sets up the unloading from the point where the strain
    // turned, not from one further on.
    case 0: factor = de > 0.0 ? 0.0 : UpTo(std::fabs((ec - strain) / de), remainingFraction); break;
    case 1: factor = (strain == ecu || de > 0.0) ? 0.0 : UpTo(std::fabs((ecu - strain) / de), remainingFraction); break;
    case 2: factor = de < 0.0 ? 0.0 : UpTo(std::fabs(stress / (de * Et)), remainingFraction); break;
    case 3: factor = de > 0.0 ? 0.0 : UpTo(std::fabs((eun - strain) / de), remainingFraction); break;
    case 4: factor = de < 0.0 ? 0.0 : UpTo(std::fabs(strain / de), remainingFraction); break;
    case 5: factor = de > 0.0 ? remainingFraction : UpTo(std::fabs(strain / de), remainingFraction); break;
    default: factor = remainingFraction; break;
    }
    // A zero increment on a branch ending at the present point asks 0 / 0: nothing to apply.
    if (std::isnan(factor)) factor = remainingFraction;
}

void Concrete::UpdateState(double de, int /*step*/, double f)
{
    const double l = de * f;
    if (stateCode <= 4) {
        // Every strain change counts as plastic while the material is in compression.
        plasticStrain += l;
        negPlasticStrain += l;
    }
    switch (stateCode) {
    case 0:
        if (stress == 0.0 && de > 0.0) {
            stateCode = 5;
            strain = 0.0;
            Et = 0.0;
        } else if (de <= 0.0) {
            // The peak is an event: land on it exactly.
            const double q = std::fabs((ec - strain) / de);
            // The exact comparison works because GetEventFactor computed the same quotient.
            // Assigning ec avoids a rounding remainder that would leave the point just short of
            // the peak.
            strain = f == q ? ec : strain + l;
            if (q <= f) stateCode = 1;
            SetOnEnvelope();
            eun = strain;
        } else {
            SetUpUnloading();
            eun = strain;
            stateCode = 2;
        }
        break;
    case 1:
        if (strain <= ecu) {
            // Crushing takes an update of its own: this one changes only the state, and the next
            // one in state 6 sets the stress to 0.
            stateCode = 6;
        } else if (de <= 0.0) {
            // Land exactly on the crushing strain when it is the event.
            const double q = std::fabs((ecu - strain) / de);
            strain = f == q ? ecu : strain + l;
            SetOnEnvelope();
            eun = strain;
        } else {
            SetUpUnloading();
            eun = strain;
            stateCode = 2;
        }
        break;
    case 2: {
        const double dS = de * Et;
        if (dS < 0.0) {
            // Unloading and reloading share one line, so Et and eun stay valid and only the
            // direction changes.
            stateCode = 3;
        } else if (std::fabs(stress / dS) <= f) {
            Et = 0.0;
            stateCode = 4;
            strain += l;
            stress = 0.0;
        } else {
            strain += l;
            stress += dS * f;
        }
        break;
    }
    case 3:
        if (de > 0.0) {
            stateCode = 2;
        } else if (const double q = std::fabs((eun - strain) / de); q > f) {
            strain += l;
            stress += de * Et * f;
        } else {
            strain = f == q ? eun : strain + l;
            SetOnEnvelope();
            // A strain of exactly ec goes to state 0, where the next compressive increment finds a
            // zero distance to the peak and moves on to state 1.
            stateCode = strain < ec ? 1 : 0;
        }
        break;
    case 4:
        if (de >= 0.0) {
            if (std::fabs(strain / de) <= f) {
                // Back at zero strain: the virgin material.
                strain = 0.0;
                stress = 0.0;
                Et = Ec;
                stateCode = 0;
            } else {
                strain += l;
                stress = 0.0;
                Et = 0.0;
            }
        } else {
            SetUpReloading();
        }
        break;
    case 5:
        if (de > 0.0) {
            strain += l;
            stress = 0.0;
        } else if (std::fabs(strain / de) <= f) {
            strain = 0.0;
            Et = Ec;
            stateCode = 0;
        } else {
            strain += l;
            stress = 0.0;
        }
        break;
    default:
        strain += l;
        stress = 0.0;
        Et = 0.0;
        break;
    }
}

void Concrete::CommitState()
{
    if (stateCode == 0 || stateCode == 1) {
        SetUpUnloading();
        eun = strain;
        // Without plastic strain there is no line to prepare. Et is put back to Ec because
        // SetUpUnloading has just overwritten it.
        if (xp < 1e-12) {
            stateCode = 0;
            Et = Ec;
        } else {
            stateCode = 2;
        }
    } else if (stateCode == 4) {
        SetUpReloading();
    }
}

void Concrete::GetParameters(double* /*parameters*/, int& /*count*/) {}

void Concrete::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Ec=%-8.3f", Ec);
    std::fprintf(file, " fc=%-5.2f", fc);
    std::fprintf(file, " ec=%-7.3f", ec);
    std::fprintf(file, "ecu=%-7.3f", ecu);
    std::fprintf(file, "ν=%-6.2f\n", nu);
}
