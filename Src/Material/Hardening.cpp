#include "Material/Hardening.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

Hardening::Hardening(std::string& nameText, double Ei, int Step_, const double (&parameters)[9], double nu_)
    : Material(nameText), Et(Ei), subStepFraction(1.0 / Step_), invEi(1.0 / Ei), nu(nu_), Step(Step_)
{
    typeWord = "Hardening";
    std::copy(std::begin(parameters), std::end(parameters), p);
    syu = p[0];
    syl = p[1];
    su = p[8] * p[0];
    sl = p[8] * p[1];
}

Material* Hardening::GetCopy()
{
    std::string copyName = name;
    return new Hardening(copyName, 1.0 / invEi, Step, p, nu);
}

double Hardening::Evaluate(double dS, double limit, int step, bool record)
{
    if (record) {
        eventKind = kNoEvent;
        reversalFlag = -1;
    }
    const double cap = subStepFraction;
    if (dS == 0.0) return stateCode == 0 ? limit : std::min(limit, cap);
    switch (stateCode) {
    case 0: {
        const bool down = dS < 0.0;
        const double q = std::fabs(((down ? syl : syu) - stress) / dS);
        if (q > limit) return limit;
        if (record) {
            // The end of the yield range inside the bound is a yield; at or beyond it, the bound.
            if (down ? syl > sl : syu < su) {
                eventKind = kYield;
                eventTarget = down ? syl : syu;
                eventD0 = down ? syl - sl : su - syu;
            } else {
                eventKind = kBound;
                eventTarget = down ? sl : su;
                eventD0 = 0.0;
            }
        }
        return q;
    }
    case 1: {
        const double a = syu - p[0];
        if ((stress - a) * dS >= 0.0) {
            const double q = std::fabs((dS >= 0.0 ? su - syu : sl - syl) / dS);
            return std::min({q, limit, cap});
        }
        if (lastStep != step) return 0.0;  // unloading
        if (record) reversalFlag = 1;
        return RetraceFraction(dS, std::min(cap, limit), record);
    }
    default:
        if (dS * stress >= 0.0) return std::min(cap, limit);
        if (lastStep != step) return 0.0;  // unloading from the bound
        if (record) reversalFlag = 2;
        return RetraceFraction(dS, std::min(cap, limit), record);
    }
}

double Hardening::RetraceFraction(double dS, double limit, bool record)
{
    if (entryCount == 0) return limit;
    const BranchEntry& entry = entries[entryCount - 1];
    // Both are 0 when the point is already reached (the entry at the present stress, or no
    // plastic strain of this step left to take back).
    const double back = std::max(0.0, (entry.stress - stress) / dS);
    const double plasticRate = dS * Cp;
    const double spend = retraceSpent || plasticRate == 0.0
                             ? std::numeric_limits<double>::infinity()
                             : std::max(0.0, (entry.plasticStrain - plasticStrain) / plasticRate);
    if (back <= limit && back <= spend) {
        if (record) eventKind = kEntry;
        return back;
    }
    if (spend <= limit) {
        if (record) eventKind = kSpent;
        return spend;
    }
    return limit;
}

void Hardening::PushEntry(int fromState)
{
    // At most the way off the elastic range and then onto the bound: a state-0 point is pushed only
    // while elastic (none held), the bound only from inside it (one held).
    assert(entryCount < 2);
    if (entryCount < 2) entries[entryCount++] = {fromState, stress, plasticStrain, su, sl, syu, syl, d, continuingSide};
}

void Hardening::AddPlasticStrain(double plastic)
{
    plasticStrain += plastic;
    const bool retracing = reversalFlag == 1 || reversalFlag == 2;
    if ((plastic >= 0.0) != retracing)
        posPlasticStrain += plastic;
    else
        negPlasticStrain += plastic;
}

void Hardening::GetEventFactor(double& factor, double de, double remainingFraction, int step)
{
    factor = Evaluate(de / (invEi + Cp), remainingFraction, step, false);
}

void Hardening::UpdateState(double de, int step, double fraction)
{
    const double dS = de / (invEi + Cp);
    const int startState = stateCode;
    const double f = Evaluate(dS, fraction, step, true);
    const double W = Width();

    const bool unloading = startState != 0 && lastStep != step && dS != 0.0 &&
                           (startState == 1 ? (stress - (syu - p[0])) * dS < 0.0 : dS * stress < 0.0);
    if (lastStep != step) {
        // What a step may retrace begins in that step: a yielding carried over without a commit
        // is retraced no further back than where this step began.
        entryCount = 0;
        retraceSpent = false;
        if (startState != 0 && !unloading) PushEntry(0);
    }
    int restoredSide = 0;
    if (unloading) {
        stateCode = 0;  // f is 0: nothing moves
    } else if (eventKind == kYield) {
        stateCode = 1;
        stress = eventTarget;
        PushEntry(0);
        const bool upper = dS >= 0.0;
        d = upper ? su - syu : syl - sl;
        // A re-yield that continues the committed step's yielding keeps its curve.
        if (continuingSide != (upper ? 1 : -1)) d0 = eventD0;
    } else if (eventKind == kBound) {
        stateCode = 2;
        stress = eventTarget;
        PushEntry(0);
        d0 = eventD0;
    } else if (eventKind == kEntry) {
        // The retrace is back where this step came onto the branch: the plastic strain it still
        // takes back on the way, then the law is again as it was there (the ranges, the branch,
        // and at the step's start the yielding it may continue), so what the step before
        // committed stays and the law goes on as a reversal from that point would.
        AddPlasticStrain(dS * Cp * f);
        const BranchEntry& entry = entries[--entryCount];
        stateCode = entry.state;
        stress = entry.stress;
        su = entry.su;
        sl = entry.sl;
        syu = entry.syu;
        syl = entry.syl;
        d = entry.d;
        restoredSide = entry.state == 0 ? entry.continuingSide : 0;
        retraceSpent = false;
    } else if (eventKind == kSpent && f == 0.0) {
        retraceSpent = true;  // nothing of the step's plastic strain left to take back
    } else {
        stress += dS * f;
        if (stateCode != 0) {
            // The side is that of the increment, also for a sub-step a section ends at once (f = 0)
            // for an event of another of its parts: the retrace rules of the side the stress does
            // not move to would otherwise shift the yield range, or turn the bound inside out.
            if (dS >= 0.0) {
                if (stress >= su) {
                    stateCode = 2;
                    sl += su - stress;
                    su = stress;
                    syu = stress;
                    syl = stress - W;
                    d = 0.0;
                } else if (stress >= syu) {
                    syu = stress;
                    syl = stress - W;
                    d = su - stress;
                }
                if (stateCode == 1 && stress > syl && reversalFlag == 1) {
                    syl = stress;
                    syu = stress + W;
                    d = stress - sl;
                } else if (stateCode == 2 && stress > sl && reversalFlag == 2) {
                    su += sl - stress;
                    sl = stress;
                    syl = stress;
                    syu = stress + W;
                    d = 0.0;
                }
            } else {
                if (stress <= sl) {
                    stateCode = 2;
                    su += sl - stress;
                    sl = stress;
                    syl = stress;
                    syu = stress + W;
                    d = 0.0;
                } else if (stress <= syl) {
                    syl = stress;
                    syu = stress + W;
                    d = stress - sl;
                }
                if (stateCode == 1 && stress < syu && reversalFlag == 1) {
                    syu = stress;
                    syl = stress - W;
                    d = su - stress;
                } else if (stateCode == 2 && stress < su && reversalFlag == 2) {
                    sl += su - stress;
                    su = stress;
                    syu = stress;
                    syl = stress - W;
                    d = 0.0;
                }
            }
            AddPlasticStrain(dS * Cp * f);
            // Onto the bound from inside it: a retrace comes back to here first.
            if (startState == 1 && stateCode == 2) PushEntry(1);
            // A retrace that has taken back the step's plastic strain goes on elastically; loading
            // again takes up the law's own compliance.
            retraceSpent = eventKind == kSpent || (retraceSpent && reversalFlag != -1);
        }
    }
    strain += de * f;
    UpdateCompliance(dS);
    lastStep = step;
    continuingSide = restoredSide;
}

void Hardening::UpdateCompliance(double dS)
{
    const bool retracing = reversalFlag == 1 || reversalFlag == 2;
    const bool negativeSide = (dS < 0.0) != retracing;
    const double x = negativeSide ? std::fabs(sl / p[1]) * p[5] : std::fabs(su / p[0]) * p[3];
    const double g = std::exp(-x);
    // A retrace goes back along the yielding of the side it retraces, with that side's hardening.
    const double Hi1 = (dS > 0.0) != retracing ? p[2] : p[4];
    const double H = Hi1 + (1.0 - Hi1) * g;
    switch (retraceSpent ? 0 : stateCode) {
    case 1:
        if (d0 == 0.0 || std::fabs(d) - std::fabs(d0) > 1e-10) {
            Cp = 1e-300;
        } else {
            // At the start of yielding (d = d0) the power is infinite and Cp is 0, whatever Hk2
            // (Hk2 = 0 would otherwise give 0 x infinity).
            const double ratio = d0 - d > 0.0 ? d / (d0 - d) : std::numeric_limits<double>::infinity();
            const double power = std::pow(ratio, p[6]);
            Cp = std::isinf(power) ? 0.0 : invEi / (1.0 + p[7] * power) / H;
        }
        break;
    case 2: Cp = invEi / H; break;
    default: Cp = 0.0; break;
    }
    Et = 1.0 / (invEi + Cp);
}

void Hardening::CommitState()
{
    entryCount = 0;
    retraceSpent = false;
    continuingSide = 0;
    if (stateCode == 1 && reversalFlag == -1) {
        if (stress == syu)
            continuingSide = 1;
        else if (stress == syl)
            continuingSide = -1;
    }
    stateCode = 0;
    Cp = 0.0;
    Et = 1.0 / invEi;
    lastStep = -1;
}

void Hardening::GetParameters(double* parameters, int& count)
{
    assert(parameters != nullptr && "Parameters != NULL");
    std::copy(std::begin(p), std::end(p), parameters);
    parameters[9] = Step;
    count = 10;
}

void Hardening::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Ei=%-7.3f", 1.0 / invEi);
    std::fprintf(file, " fyt=%-5.2f", p[0]);
    std::fprintf(file, " fyc=%-4.2f", p[1]);
    std::fprintf(file, " Hk1=%-4.2f", p[6]);
    std::fprintf(file, " Hk2+=%-4.2f", p[7]);
    std::fprintf(file, " ν=%-4.2f\n", nu);
    std::fprintf(file, "                            Hi1+=%-4.2f", p[2]);
    std::fprintf(file, " Hi2+=%-4.2f", p[3]);
    std::fprintf(file, " Hi1-=%-4.2f", p[4]);
    std::fprintf(file, " Hi2-=%-4.2f", p[5]);
    if (Step == 10) {
        std::fprintf(file, " BS/YS=%-4.2f\n", p[8]);
    } else {
        std::fprintf(file, " BS/YS=%-4.2f", p[8]);
        std::fprintf(file, " Step=%-d\n", Step);
    }
}
