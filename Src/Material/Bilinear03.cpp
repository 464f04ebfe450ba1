/*
 * Follows a bilinear stress-strain law by moving the two yield points instead of splitting the
 * stress into parts. States 0 and 2 are elastic, heading up and down; 1 and 3 are yielding in
 * tension and compression. For each sub-step GetEventFactor gives the fraction of the increment up
 * to the next event, and UpdateState applies it with the same tests, so both must change together.
 * CommitState closes the step by moving the yield points to the stress reached.
 */
#include "Material/Bilinear03.h"

#include <cmath>

Bilinear03::Bilinear03(std::string& nameText, double Ei_, double SHR_, double fyt_, double fyc_, double nu_)
    : Material(nameText), eyt(fyt_ / Ei_), eyc(fyc_ / Ei_), nu(nu_), fyt(fyt_), syt(fyt_), fyc(fyc_), syc(fyc_),
      Ei(Ei_), E(Ei_), SHR(SHR_)
{
    typeWord = "Bilinear03";
}

// The constructor divides the yield stresses by Ei, so a copy made with a modulus of 0 would get
// no finite yield strains.
double Bilinear03::FlooredEi() const { return std::fabs(Ei) < 1e-12 ? 1e-12 : Ei; }

Material* Bilinear03::GetCopy()
{
    std::string copyName = name;
    return new Bilinear03(copyName, FlooredEi(), SHR, syt, syc, nu);
}

// Makes the current point the upper yield point and puts the lower one the full elastic range W
// below it. With Ei 1000, SHR 0.1 and yield at 50 and -50, strain 0.15 gives stress 60, so the
// lower point moves to stress -40 at strain 0.05.
void Bilinear03::RecentreAtTop()
{
    const double W = fyt - fyc;
    syt = stress;
    eyt = strain;
    syc = stress - W;
    eyc = strain - W / Ei;
    E = Ei;
    stateCode = 2;
}

void Bilinear03::RecentreAtBottom()
{
    const double W = fyt - fyc;
    syc = stress;
    eyc = strain;
    syt = stress + W;
    eyt = strain + W / Ei;
    E = Ei;
    stateCode = 0;
}

void Bilinear03::GetEventFactor(double& factor, double de, double r, int step)
{
    if (std::fabs(de) < 1e-12) {
        factor = EmptyIncrementFactor(r);
        return;
    }
    const double dS = de * E;
    double q = r;
    switch (stateCode) {
    case 0:
        if (dS < 0.0) {
            // The direction disagrees with the state: a zero-length sub-step lets UpdateState
            // switch between 0 and 2 first.
            factor = 0.0;
            return;
        }
        // With E 1000, stress 30, yield at 50 and de 0.04, dS is 40 and the event lies at fraction
        // 0.5.
        q = std::fabs((syt - stress) / dS);
        break;
    case 2:
        if (dS > 0.0) {
            factor = 0.0;
            return;
        }
        q = std::fabs((syc - stress) / dS);
        break;
    case 1:
        if (de >= 0.0) {
            factor = r;
            return;
        }
        if (lastStep != step) {
            factor = 0.0;
            return;
        }
        // A reversal within the step runs back along the hardening line to the strain where
        // yielding began.
        q = std::fabs((eyt - strain) / de);
        break;
    default:
        if (de <= 0.0) {
            factor = r;
            return;
        }
        if (lastStep != step) {
            factor = 0.0;
            return;
        }
        q = std::fabs((eyc - strain) / de);
        break;
    }
    factor = q <= r ? q : r;
}

void Bilinear03::UpdateState(double de, int step, double f)
{
    // Must be read before lastStep is overwritten, or every reversal would count as one within the
    // same step.
    const bool sameStep = lastStep == step;
    lastStep = step;
    if (std::fabs(de) < 1e-12) return;
    const double dS = de * E;
    const double l = f * de;
    switch (stateCode) {
    case 0:
        if (dS < 0.0) {
            stateCode = 2;
        } else if (std::fabs((syt - stress) / dS) <= f) {
            // Landing exactly on the yield point keeps rounding from building up.
            strain = eyt;
            stress = syt;
            E = SHR * Ei;
            stateCode = 1;
        } else {
            strain += l;
            stress += dS * f;
        }
        break;
    case 2:
        if (dS > 0.0) {
            stateCode = 0;
        } else if (std::fabs((syc - stress) / dS) <= f) {
            strain = eyc;
            stress = syc;
            E = SHR * Ei;
            stateCode = 3;
        } else {
            strain += l;
            stress += dS * f;
        }
        break;
    case 1:
        if (de < 0.0 && !sameStep) {
            RecentreAtTop();  // unloading in a new step
            break;
        }
        if (de < 0.0 && std::fabs((eyt - strain) / de) <= f) {
            // Back to where yielding began within this step.
            strain = eyt;
            stress = syt;
            E = Ei;
            stateCode = 0;
        } else {
            strain += l;
            stress += dS * f;
        }
        // While retracing, l is negative and takes back plastic strain gathered in this step;
        // unloading in a new step has already left the switch.
        posPlasticStrain += l;
        plasticStrain += l;
        break;
    default:
        if (de > 0.0 && !sameStep) {
            RecentreAtBottom();
            break;
        }
        if (de > 0.0 && std::fabs((eyc - strain) / de) <= f) {
            strain = eyc;
            stress = syc;
            E = Ei;
            stateCode = 2;
        } else {
            strain += l;
            stress += dS * f;
        }
        negPlasticStrain += l;
        plasticStrain += l;
        break;
    }
}

// Yielding leaves the step as an elastic state at its yield point. If loading then goes on in the
// same direction, two zero-length sub-steps, 2 to 0 and 0 to 1 in tension, bring yielding back.
void Bilinear03::CommitState()
{
    if (stateCode == 1)
        RecentreAtTop();
    else if (stateCode == 3)
        RecentreAtBottom();
    lastStep = -1;
}

void Bilinear03::GetParameters(double*, int&) {}

void Bilinear03::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Ei=%-8.3f", FlooredEi());
    std::fprintf(file, " SHR=%-5.2f", SHR);
    // Prints the yield stresses given at construction, not the shifted syt and syc.
    std::fprintf(file, " fyt=%-6.2f", fyt);
    std::fprintf(file, "fyc=%-6.2f", fyc);
    std::fprintf(file, "ν=%-6.2f\n", nu);
}
