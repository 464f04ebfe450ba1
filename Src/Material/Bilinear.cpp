#include "Material/Bilinear.h"

#include <cassert>
#include <cmath>

Bilinear::Bilinear(std::string& nameText, double Ei, double SHR, double fyt, double fyc, double nu_)
    : Bilinear(nameText, Ei, SHR, fyt, fyc, nu_, false)
{
    typeWord = "Bilinear";
}

Bilinear::Bilinear(std::string& nameText, double Ei, double SHR, double fyt, double fyc, double nu_, bool bucklingMode_)
    : Material(nameText), K2(Ei * SHR), K1(Ei * (1.0 - SHR)), fyt1((1.0 - SHR) * fyt), fyc1((1.0 - SHR) * fyc), nu(nu_),
      bucklingMode(bucklingMode_), fytInput(fyt), fycInput(fyc), eyt(fyt / Ei), eyc(fyc / Ei)
{
}

Bilinear::Inputs Bilinear::Recover(bool floored) const
{
    Inputs in{};
    in.Ei = K1 + K2;
    if (floored && std::fabs(in.Ei) < 1e-12) in.Ei = 1e-12;
    in.SHR = K2 / in.Ei;
    if (K1 == 0.0 || (floored && std::fabs(1.0 - in.SHR) <= 1e-12)) {
        // (Almost) no stiffness in the elastic-perfectly-plastic part: fyt1 / (1 - SHR) would be
        // 0 / 0 or lose every digit, and fyt1 itself is not the yield stress; the input values are.
        in.fyt = fytInput;
        in.fyc = fycInput;
    } else {
        in.fyt = fyt1 / (1.0 - in.SHR);
        in.fyc = fyc1 / (1.0 - in.SHR);
    }
    return in;
}

Material* Bilinear::GetCopy()
{
    const Inputs in = Recover(true);
    std::string copyName = name;
    return new Bilinear(copyName, in.Ei, in.SHR, in.fyt, in.fyc, nu);
}

double Bilinear::GetYieldStrength() { return Recover(true).fyt; }

void Bilinear::GetEventFactor(double& factor, double de, double remainingFraction, int step)
{
    if (std::fabs(de) < 1e-12) {
        factor = EmptyIncrementFactor(remainingFraction);
        return;
    }
    switch (stateCode) {
    case 0: {
        const double dS = de * PartRate();
        const double target = dS >= 0.0 ? PartYieldUp() : PartYieldDown();
        const double q = std::fabs((target - sp) / dS);
        factor = q <= remainingFraction ? q : remainingFraction;
        break;
    }
    case 1:
        if (de * sp >= 0.0) {
            factor = remainingFraction;  // still yielding
        } else if (Buckled()) {
            // Taking up the slack of a buckled brace.
            const double q = std::fabs(slack / de);
            factor = q <= remainingFraction ? q : remainingFraction;
        } else if (lastStep != step) {
            factor = 0.0;  // unloading from a yielded state
        } else {
            // A reversal within the same step retraces the yielding taken in this step, back to
            // where this step came onto it.
            const double q = std::fabs((onsetStrain - strain) / de);
            factor = q <= remainingFraction ? q : remainingFraction;
        }
        break;
    default:
        factor = 0.0;  // committed after yielding: choose between continuing and unloading
        break;
    }
}

void Bilinear::UpdateState(double de, int step, double f)
{
    if (std::fabs(de) < 1e-12) {
        lastStep = step;
        return;
    }
    const double l = f * de;
    const int startState = stateCode;
    switch (stateCode) {
    case 0: {
        const double dS = de * PartRate();
        const double target = dS >= 0.0 ? PartYieldUp() : PartYieldDown();
        const double q = std::fabs((target - sp) / dS);
        if (f < q) {
            sp += dS * f;
        } else {
            sp = target;
            stateCode = 1;
            onsetStrain = strain + l;
            if (target == PartYieldDown()) slack = 0.0;
        }
        break;
    }
    case 1:
        if (de * sp >= 0.0 && Buckled()) {
            slack += std::fabs(l);
        } else if (de * sp >= 0.0) {
            plasticStrain += l;
            if (de > 0.0)
                posPlasticStrain += l;
            else
                negPlasticStrain += l;
        } else if (Buckled()) {
            if (std::fabs(slack / de) <= f) stateCode = 0;
            slack -= l;
        } else if (lastStep != step) {
            stateCode = 0;
        } else {
            if (std::fabs((onsetStrain - strain) / de) <= f) {
                stateCode = 0;
                onsetStrain = 0.0;
            }
            plasticStrain += l;
            if (de < 0.0)
                posPlasticStrain += l;
            else
                negPlasticStrain += l;
        }
        break;
    default:
        stateCode = de * sp >= 0.0 ? 1 : 0;
        // Yielding that goes on into a new step goes on from this step's start: a retrace within
        // the step ends here, and the plastic strain committed before stays.
        if (stateCode == 1) onsetStrain = strain;
        if (bucklingMode && sp < 0.0) stateCode = 1;  // the slack must be taken up first
        break;
    }
    if (startState != 2) {
        strain += l;
        sh = K2 * strain;
    }
    lastStep = step;
    stress = PartStress() + sh;
}

void Bilinear::CommitState()
{
    lastStep = -1;
    if (stateCode == 1) stateCode = 2;
}

void Bilinear::GetParameters(double* parameters, int& count)
{
    assert(parameters != nullptr && "Parameters != NULL");
    const Inputs in = Recover(false);
    parameters[0] = in.Ei;
    parameters[1] = in.SHR;
    parameters[2] = in.fyt;
    parameters[3] = in.fyc;
    count = 4;
}

void Bilinear::Print(std::FILE* file)
{
    PrintInputs(file);
    std::fprintf(file, "ν=%-6.2f\n", nu);
}

void Bilinear::PrintInputs(std::FILE* file)
{
    const Inputs in = Recover(true);
    PrintNameAndType(file);
    std::fprintf(file, "  Ei=%-8.3f", in.Ei);
    std::fprintf(file, " SHR=%-5.2f", in.SHR);
    std::fprintf(file, " fyt=%-6.2f", in.fyt);
    std::fprintf(file, "fyc=%-6.2f", in.fyc);
}
