#include "Material/Degrading.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// The state an event code leads to.
int StateAfter(int code) { return code / 100; }

// The event of a retrace within the step that has come back to where the step came onto the
// present branch.
constexpr int kBackAtEntry = 600;

// The reversal mark of a retrace within the step, by state, for rising and for falling stress (the
// marks tell which envelope a retrace follows and that its plastic strain is taken back).
constexpr int kRetraceMarkUp[6] = {50, 0, 250, 350, 450, 500};
constexpr int kRetraceMarkDown[6] = {0, 50, 200, 300, 400, 550};

}  // namespace

Degrading::Degrading(std::string& nameText, double Ei, const double (&parameters)[11], double nu_)
    : Material(nameText), Et(Ei), prevEt(Ei), invEi(1.0 / Ei), nu(nu_)
{
    typeWord = "Degrading";
    std::copy(std::begin(parameters), std::end(parameters), p);
    fyPos = p[0];
    fyNeg = p[1];
    aPos = p[7] * p[0] / Ei;
    aNeg = p[7] * p[1] / Ei;
    pPos = {0.99 * p[0], 0.99 * p[0] / Ei};
    pNeg = {0.99 * p[1], 0.99 * p[1] / Ei};
    emaxPos = p[0] / Ei;
    emaxNeg = p[1] / Ei;
}

Material* Degrading::GetCopy()
{
    std::string copyName = name;
    return new Degrading(copyName, 1.0 / invEi, p, nu);
}

double Degrading::HardeningCompliance() const
{
    const double SHR = stress >= 0.0 ? p[2] : p[3];
    const double c = invEi * (1.0 - SHR) / SHR;
    return std::fabs(c) < 1e-20 ? 0.0 : c;
}

double Degrading::PivotSlope(bool positive) const
{
    const double F = StiffFactor(positive);
    const double fy = positive ? p[0] : p[1];
    return (stress + F * 0.99 * fy) / (strain + F * 0.99 * fy * invEi);
}

Degrading::Memory Degrading::Remember() const
{
    return {.strain = strain,
            .stress = stress,
            .plasticStrain = plasticStrain,
            .posPlasticStrain = posPlasticStrain,
            .negPlasticStrain = negPlasticStrain,
            .Et = Et,
            .prevEt = prevEt,
            .Cp = Cp,
            .fyPos = fyPos,
            .fyNeg = fyNeg,
            .D = D,
            .C = C,
            .B = B,
            .aPos = aPos,
            .aNeg = aNeg,
            .emaxPos = emaxPos,
            .emaxNeg = emaxNeg,
            .K = K,
            .stateCode = stateCode,
            .secantFlag = secantFlag,
            .secantCount = secantCount,
            .pinched = pinched,
            .lastStep = lastStep,
            .direction = direction};
}

void Degrading::Recall(const Memory& m)
{
    stress = m.stress;
    plasticStrain = m.plasticStrain;
    posPlasticStrain = m.posPlasticStrain;
    negPlasticStrain = m.negPlasticStrain;
    Et = m.Et;
    prevEt = m.prevEt;
    Cp = m.Cp;
    fyPos = m.fyPos;
    fyNeg = m.fyNeg;
    D = m.D;
    C = m.C;
    B = m.B;
    aPos = m.aPos;
    aNeg = m.aNeg;
    emaxPos = m.emaxPos;
    emaxNeg = m.emaxNeg;
    K = m.K;
    stateCode = m.stateCode;
    secantFlag = m.secantFlag;
    secantCount = m.secantCount;
    pinched = m.pinched;
    lastStep = m.lastStep;
    direction = m.direction;
}

double Degrading::StressIncrement(double de) const
{
    const double compliance = secantFlag && stateCode == 4 ? HardeningCompliance() : Cp;
    return de / (invEi + compliance);
}

double Degrading::Evaluate(double dS, double de, double limit, int step, bool record)
{
    if (record) {
        eventCode = -1;
        reversalMark = -1;
    }
    const bool newStep = lastStep != step;
    const double s = stress;
    // An event at the present point.
    const auto now = [&](int code) {
        if (record) {
            eventCode = code;
            eventTarget = s;
        }
        return 0.0;
    };
    // An event at the target stress t, when it lies within the limit.
    const auto at = [&](int code, double t) {
        const double q = std::fabs((t - s) / dS);
        if (q > limit) return limit;
        if (record) {
            eventCode = code;
            eventTarget = t;
        }
        return q;
    };
    const bool up = dS >= 0.0;
    if (!newStep && entryCount > 0 && direction != (up ? 1 : -1)) {
        // A reversal within the step retraces the present branch back to where the step came
        // onto it (measured in strain, which the law was driven along).
        if (record) reversalMark = up ? kRetraceMarkUp[stateCode] : kRetraceMarkDown[stateCode];
        const Memory& entry = entries[static_cast<size_t>(entryCount - 1)];
        const double q = std::fabs((entry.strain - strain) / de);
        if (q > limit) return limit;
        if (record) {
            eventCode = kBackAtEntry;
            eventTarget = entry.stress;
        }
        return q;
    }
    // Within the step every branch is followed on the way it came (a reversal is the retrace
    // above), so the reversals of this table are those at the first update of a step.
    switch (stateCode) {
    case 0:
        if (!up) return s > 0.0 ? now(100) : at(450, fyNeg);
        return s >= 0.0 ? at(400, fyPos) : now(150);
    case 1:
        if (up) return s > 0.0 ? now(0) : at(0, 0.0);
        return s >= 0.0 ? at(50, 0.0) : now(50);
    case 2:
        if (up) return s < 0.0 ? now(150) : at(300, B);
        return s > 0.0 ? now(100) : at(350, B);
    case 3:
        if (up) return s >= 0.0 ? at(400, fyPos * StrengthFactor(true)) : now(550);
        return s <= 0.0 ? at(450, fyNeg * StrengthFactor(false)) : now(500);
    case 4:
        if (up && s < 0.0) return now(550);
        if (!up && s > 0.0) return now(500);
        return limit;
    default:
        if (up) return s > 0.0 ? now(0) : at(200, 0.0);
        return s >= 0.0 ? at(250, 0.0) : now(50);
    }
}

void Degrading::GetEventFactor(double& factor, double de, double remainingFraction, int step)
{
    const double dS = StressIncrement(de);
    // A zero increment has no direction and meets no event: it is taken whole and changes nothing.
    if (dS == 0.0) {
        factor = remainingFraction;
        return;
    }
    factor = Evaluate(dS, de, remainingFraction, step, false);
}

void Degrading::UpdateState(double de, int step, double fraction)
{
    if (StressIncrement(de) == 0.0) return;
    if (lastStep != step) {
        // The first update of the step: its start is where a retrace within the step ends.
        entries[0] = Remember();
        entryCount = 1;
    }
    const Memory before = Remember();
    prevEt = Et;
    startState = stateCode;
    const double heldCp = Cp;
    if (secantFlag && stateCode == 4) {
        Cp = HardeningCompliance();
        Et = 1.0 / (invEi + Cp);
    }
    const double dS = de / (invEi + Cp);
    const double dS0 = de / (invEi + heldCp);
    const bool sameStep = lastStep == step;

    const double f = Evaluate(dS, de, fraction, step, true);
    stiffnessUpdate = true;
    strain += (invEi + Cp) * dS * f;
    const double trial = stress + dS0 * f;

    if (eventCode == kBackAtEntry) {
        // Back where the step came onto this branch: on along the branch before, as it was there
        // (at the start of the step: as at the start, so that the next update is the step's first).
        const double driven = strain;
        Recall(entries[static_cast<size_t>(entryCount - 1)]);
        strain = driven;
        if (entryCount > 1) --entryCount;
        return;
    }
    if (eventCode >= 0 && (sameStep || f != 0.0)) {
        // The step comes onto a new branch here (an event at the very start of the step leaves
        // the start as the point a retrace goes back to).
        Memory entry = before;
        entry.strain = strain;
        entry.stress = eventTarget;
        entry.lastStep = step;
        entry.direction = dS >= 0.0 ? 1 : -1;
        entries[static_cast<size_t>(std::min(entryCount, kEntries - 1))] = entry;
        entryCount = std::min(entryCount + 1, kEntries);
    }
    // A retrace short of the entry keeps the way the branch was followed out.
    if (reversalMark < 0) direction = dS >= 0.0 ? 1 : -1;

    if (eventCode >= 0) {
        stress = eventTarget;
        stateCode = StateAfter(eventCode);
        switch (eventCode) {
        case 0:
        case 50: {
            const bool pos = eventCode == 0;
            double& emax = pos ? emaxPos : emaxNeg;
            double& fy = pos ? fyPos : fyNeg;
            D = strain;
            if (std::fabs(emax - strain) <= 1e-15) {
                strain = emax;
                stiffnessUpdate = false;
            } else {
                pinched = 0;
                K = (fy - stress) / (emax - strain);
            }
            break;
        }
        case 100:
            pinched = 0;
            K = pPos.stress / pPos.strain;
            break;
        case 150:
            pinched = 0;
            K = pNeg.stress / pNeg.strain;
            break;
        case 200:
        case 250: {
            const bool pos = eventCode == 200;
            D = strain;
            pinched = 1;
            const double Q = PinchFactor(pos);
            B = (pos ? fyPos : fyNeg) * StrengthFactor(pos) * Q;
            K = B / ((pos ? emaxPos : emaxNeg) * Q - strain);
            break;
        }
        case 300:
        case 350: {
            const bool pos = eventCode == 300;
            double& emax = pos ? emaxPos : emaxNeg;
            double& fy = pos ? fyPos : fyNeg;
            C = strain;
            pinched = 1;
            const double numerator = fy * StrengthFactor(pos) - stress;
            const double denominator = emax - strain;
            if (std::fabs(numerator) <= 1e-15 && std::fabs(denominator) <= 1e-15) {
                strain = emax;
                stiffnessUpdate = false;
            } else {
                K = numerator / denominator;
            }
            break;
        }
        case 400:
            if (aPos != 0.0 && aPos < emaxPos) aPos = 0.0;
            if (startState == 0) {
                B = stress;
                C = strain;
                D = 0.0;
            }
            fyPos = stress;
            break;
        case 450:
            if (aNeg != 0.0 && aNeg > emaxNeg) aNeg = 0.0;
            if (startState == 0) {
                B = stress;
                C = strain;
                D = 0.0;
            }
            fyNeg = stress;
            break;
        case 500:
            pinched = 1;
            K = PivotSlope(true);
            break;
        default:  // 550
            pinched = 1;
            K = PivotSlope(false);
            break;
        }
    } else {
        const double ds = dS * f;
        stress += ds;
        if (stateCode == 4) {
            if (reversalMark == 400) {
                // Retracing the envelope within the step takes back the strength and the largest
                // strain the step gained on it.
                fyPos = stress;
                emaxPos = strain;
            } else if (reversalMark == 450) {
                fyNeg = stress;
                emaxNeg = strain;
            } else if (ds > 0.0) {
                if (fyPos <= stress) {
                    fyPos = stress;
                    emaxPos = strain;
                }
            } else if (fyNeg >= stress) {
                fyNeg = stress;
                emaxNeg = strain;
            }
        }
        const double plastic = Cp * ds;
        plasticStrain += plastic;
        const bool takenBack = sameStep && reversalMark > 0;
        if ((plastic >= 0.0) != takenBack)
            posPlasticStrain += plastic;
        else
            negPlasticStrain += plastic;
    }

    if (stiffnessUpdate) {
        if (eventCode >= 0 && eventCode != 400 && eventCode != 450) {
            Cp = 1.0 / K - invEi;
        } else if (stateCode == 4 || (sameStep && (reversalMark == 400 || reversalMark == 450))) {
            Cp = HardeningCompliance();
        }
        if (std::fabs(Cp) < 1e-20) Cp = 0.0;
        Et = 1.0 / (invEi + Cp);
    }

    // Secant correction on the envelope: a trial stress that the stress does not reach counts
    // when it differs by more than rounding, relative to the yield stress.
    const double diff = trial - stress;
    const bool counts = std::fabs(diff) > 1e-10 * std::max(1.0, p[0]);
    const int oldFlag = secantFlag;
    secantFlag = counts && stateCode == 4 && diff * stress < 0.0 ? 1 : 0;
    lastStep = step;
    secantCount = secantFlag && oldFlag ? secantCount + 1 : 0;
    if (secantCount > 100) secantFlag = 0;
    if (secantFlag && (std::fabs(Et - prevEt) > 1e-6 || counts)) {
        // The secant from the point where the envelope was entered; at that point itself there
        // is no secant, and the hardening compliance stays.
        const double dStress = stress - B;
        if (dStress != 0.0) {
            Cp = (strain - C) / dStress - invEi;
            if (std::fabs(Cp) < 1e-20) Cp = 0.0;
            Et = 1.0 / (invEi + Cp);
        }
    }
}

void Degrading::CommitState()
{
    switch (stateCode) {
    case 4:
        stateCode = 5;
        K = PivotSlope(stress >= 0.0);
        break;
    default:
        // The reloading branches (0, 2, 3) and the unloading ones (1, 5) carry on.
        K = Et;
        break;
    }
    Cp = 1.0 / K - invEi;
    if (std::fabs(Cp) < 1e-20) Cp = 0.0;
    lastStep = -1;
    entryCount = 0;
    prevEt = Et;
    Et = 1.0 / (invEi + Cp);
}

void Degrading::GetParameters(double* parameters, int& count)
{
    assert(parameters != nullptr && "Parameters != NULL");
    std::copy(std::begin(p), std::end(p), parameters);
    count = 11;
}

void Degrading::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Ei=%-7.3f", 1.0 / invEi);
    std::fprintf(file, " fyt=%-5.2f", p[0]);
    std::fprintf(file, " fyc=%-4.2f", p[1]);
    std::fprintf(file, " SHR+=%-4.2f", p[2]);
    std::fprintf(file, " SHR-=%-4.2f\n", p[3]);
    if (p[7] != 0.0) {
        std::fprintf(file, "                            Fstiff1=%-4.2f", p[4]);
        std::fprintf(file, " Fstrength1=%-4.2f", p[5]);
        std::fprintf(file, " Fpinch1=%-4.2f", p[6]);
        std::fprintf(file, " ν=%-4.2f\n", nu);
        std::fprintf(file, "                            Fstiff2=%-4.2f", p[8]);
        std::fprintf(file, " Fstrength2=%-4.2f", p[9]);
        std::fprintf(file, " Fpinch2=%-4.2f", p[10]);
        std::fprintf(file, " BV=%-4.2f\n", p[7]);
    } else {
        std::fprintf(file, "                            Fstiff=%-4.2f", p[8]);
        std::fprintf(file, " Fstrength=%-4.2f", p[9]);
        std::fprintf(file, " Fpinch=%-4.2f", p[10]);
        std::fprintf(file, " ν=%-4.2f\n", nu);
    }
}
