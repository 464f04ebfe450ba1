#include "Material/Buckle.h"

#include <cmath>
#include <limits>

Buckle::Buckle(std::string& nameText, double Einit_, double PCR, double U34, double U45, double P45, double E5,
               double E8, double U8, double P8, double U6, double P6, double U7, double P7, double fy_, double SHR_,
               double GF_, double PCRF_, double nu_)
    : Material(nameText), Einit(Einit_), Et(Einit_), SHR(SHR_), fy(fy_), GF(GF_), nu(nu_)
{
    typeWord = "Buckle";
    stateCode = 1;
    ey = fy / Einit;
    ecr = PCR / Einit;
    et = ey;
    e34 = U34 * ey;
    Pcr = PCR;
    e45 = U45 * ey;
    s45 = P45 * fy;
    k5 = E5 * Einit;
    e6 = U6 * ey;
    s6 = P6 * fy;
    e7 = U7 * ey;
    s7 = P7 * fy;
    e8 = U8 * ey;
    s8 = P8 * fy;
    k8 = E8 * Einit;
    eyPlus = ey;
    fyPlus = fy;
    Pcr2 = PCR;
    returnTangent = Einit;
    PCRF = PCRF_ * fy;
    if (PCRF > s45) PCRF = s45;
}

Material* Buckle::GetCopy()
{
    std::string copyName = name;
    return new Buckle(copyName, Einit, Pcr, e34 / ey, e45 / ey, s45 / fy, k5 / Einit, k8 / Einit, e8 / ey, s8 / fy,
                      e6 / ey, s6 / fy, e7 / ey, s7 / fy, fy, SHR, GF, PCRF / fy, nu);
}

Buckle::Decision Buckle::Decide(double de, int step) const
{
    const bool newStep = lastStep != step;
    // On the buckled backbone a tiny positive increment retraces rather than unloads.
    const bool unloads = de > 1e-12 && newStep;
    switch (stateCode) {
    case 1:
        if (de <= 0.0) return {Aim::Strain, Change::ToPlateau, ecr};
        return {Aim::Strain, Change::ToTensionYield, et};
    case 2:
        if (de >= 0.0) return {Aim::Free, Change::None};
        if (newStep) return {Aim::Switch, Change::ReliefAfterYield};
        // Within the step the yielding is retraced to where this step came onto it: the step's
        // start, the end of the elastic range, or the reloading line it came from.
        if (startState == 2) return {Aim::Strain, Change::RetraceToStepStart, startStrain};
        if (yieldFromElastic) return {Aim::Strain, Change::YieldToElastic, et};
        return {Aim::Strain, Change::RetraceToYieldLine, eyPlus};
    case 3:
        if (de <= 0.0) return {Aim::Strain, Change::ToSegment, e34};
        if (unloads) return {Aim::Switch, Change::Unload};
        if (startState == 3 && de > 1e-12) return {Aim::Strain, Change::RetraceToStepStart, startStrain};
        return {Aim::Strain, Change::PlateauToElastic, ecr};
    case 4:
        if (de <= 0.0) return {Aim::Strain, Change::ToBeyond45, e45};
        if (unloads) return {Aim::Switch, Change::Unload};
        if (startState == 4 && de > 1e-12) return {Aim::Strain, Change::RetraceToStepStart, startStrain};
        return {Aim::Strain, Change::SegmentToPlateau, e34};
    case 5:
        if (de <= 0.0) return {Aim::Free, Change::None};
        if (unloads) return {Aim::Switch, Change::Unload};
        if (startState == 5 && de > 1e-12) return {Aim::Strain, Change::RetraceToStepStart, startStrain};
        return {Aim::Strain, Change::BeyondToSegment, e45};
    case 6:
        if (de <= 0.0) return {Aim::Strain, Change::RetraceUnloading, unloadStrain};
        // The elastic line is met first only where it lies ahead (not behind an unloading that
        // turned back from a reloading).
        if (e0 <= origin || eb <= strain) return {Aim::ZeroStress, Change::ToReloading};
        return {Aim::Strain, Change::UnloadToElastic, eb};
    case 7:
        if (de < 0.0) return {Aim::ZeroStress, Change::ReloadToUnloading};
        if (ea < e8) return {Aim::Strain, Change::ReloadToLine8, ea};
        return {Aim::Strain, Change::ReloadToYieldLine, ec};
    case 8:
        if (de >= 0.0) return {Aim::Strain, Change::Line8ToYieldLine, e8};
        if (newStep) return {Aim::Switch, Change::Line8Reverse};
        if (startState == 8) return {Aim::Strain, Change::RetraceToStepStart, startStrain};
        return {Aim::Strain, Change::Line8RetraceToReloading, ea};
    default:  // 9
        if (de >= 0.0) return {Aim::Strain, Change::YieldLineToYield, eyPlus};
        if (newStep) return {Aim::Switch, Change::ReliefFromYieldLine};
        // Back along the line to where this step came onto it: point 8, the reloading line, or
        // the zero stress a reloading went straight on from.
        if (startState == 9) return {Aim::Strain, Change::RetraceToStepStart, startStrain};
        if (yieldLineFrom == 8) return {Aim::Strain, Change::YieldLineToLine8, e8};
        if (yieldLineFrom == 6) return {Aim::ZeroStress, Change::YieldLineToUnloading};
        return {Aim::Strain, Change::YieldLineToReloading, ec};
    }
}

double Buckle::Fraction(const Decision& d, double de) const
{
    switch (d.aim) {
    case Aim::Switch: return 0.0;
    case Aim::Strain: return std::fabs((d.target - strain) / de);
    case Aim::ZeroStress: return std::fabs(stress / (de * Et));
    default: return std::numeric_limits<double>::infinity();
    }
}

void Buckle::GetEventFactor(double& factor, double de, double r, int step)
{
    const double q = Fraction(Decide(de, step), de);
    factor = q < r ? q : r;
}

void Buckle::UpdateState(double de, int step, double f)
{
    if (lastStep != step) {
        // Where this step began: a retrace within the step goes back no further.
        startState = stateCode;
        startStrain = strain;
        startStress = stress;
        startTangent = Et;
    }
    const Decision d = Decide(de, step);
    const double l = de * f;
    if (IsYielded()) {
        const bool sameStep = lastStep == step;
        plasticStrain += l;
        if (stateCode == 2 && (de > 0.0 || sameStep)) posPlasticStrain += l;
        if (stateCode >= 3 && (de < 0.0 || sameStep)) negPlasticStrain += l;
    }
    if (d.aim == Aim::Switch) {
        Apply(d.change, de, f);
    } else if (d.aim == Aim::Free || !(Fraction(d, de) <= f)) {
        // Not reached (a zero increment standing on the target gives 0/0 and moves nowhere).
        strain += l;
        stress += de * Et * f;
    } else {
        Apply(d.change, de, f);
    }
    lastStep = step;
    // Once the law has left the branch it began the step on, a later retrace within the step
    // follows the branch it is on back to where it came onto it.
    if (stateCode != startState) startState = 0;
    Shift();
}

void Buckle::Apply(Change change, double de, double f)
{
    // Arrival at a point: the strain and the stress are set to it exactly.
    const auto arrive = [this](double e, double s, int state, double tangent) {
        strain = e;
        stress = s;
        stateCode = state;
        Et = tangent;
    };
    switch (change) {
    case Change::None: break;
    case Change::ToPlateau: arrive(ecr, Pcr2, 3, 0.0); break;
    case Change::ToTensionYield:
        // The range's tension end may lie above the stress fy (after a permanent elongation), so
        // the stress follows the elastic line there rather than being set.
        arrive(et, stress + de * Et * f, 2, SHR * Einit);
        yieldFromElastic = true;
        yieldStartStress = stress;
        break;
    case Change::YieldToElastic: arrive(et, yieldStartStress, 1, Einit); break;
    case Change::RetraceToStepStart:
        // Back where the step began on this branch; what earlier steps left stays. From here the
        // reversal is the one a new step would take at this point.
        arrive(startStrain, startStress, stateCode, startTangent);
        switch (stateCode) {
        case 2: Apply(Change::ReliefAfterYield, de, f); break;
        case 8: Apply(Change::Line8Reverse, de, f); break;
        case 9: Apply(Change::ReliefFromYieldLine, de, f); break;
        default: Apply(Change::Unload, de, f); break;
        }
        break;
    case Change::ReliefAfterYield:
        stateCode = 1;
        Et = Einit;
        offset = strain - stress / Einit;
        et = strain;
        break;
    case Change::RetraceToYieldLine: arrive(eyPlus, fyPlus, 9, k9); break;
    case Change::ToSegment: arrive(e34, Pcr, 4, SegmentSlope()); break;
    case Change::Unload: {
        const int from = stateCode;
        SetUpUnloading(from);
        if (from != 3) LowerBucklingStress(from);
        break;
    }
    case Change::PlateauToElastic: arrive(ecr, Pcr2, 1, Einit); break;
    case Change::ToBeyond45: arrive(e45, s45, 5, k5); break;
    case Change::SegmentToPlateau: arrive(e34, Pcr, 3, 0.0); break;
    case Change::BeyondToSegment: arrive(e45, s45, 4, SegmentSlope()); break;
    case Change::RetraceUnloading: arrive(unloadStrain, unloadStress, returnState, returnTangent); break;
    case Change::ToReloading:
        strain = e0;
        stress = 0.0;
        SetUpReloading();
        break;
    case Change::UnloadToElastic: arrive(eb, sb, 1, Einit); break;
    case Change::ReloadToUnloading:
    case Change::YieldLineToUnloading: {
        // Zero stress on the present line. A reloading that turned back from the line through
        // point 8 reaches it elsewhere than the unloading line did: the unloading then heads from
        // there for the point it started from, and the strain stays the brace's.
        const double reached = strain + de * f;
        if (std::fabs(reached - e0) <= 1e-9 * ey) {
            arrive(e0, 0.0, 6, k6);
        } else if (unloadStrain < reached) {
            e0 = reached;
            k6 = unloadStress / (unloadStrain - reached);
            MeetElasticLine();
            arrive(e0, 0.0, 6, k6);
        } else {
            // Zero stress short of where the unloading started (after the backbone moved with a
            // permanent elongation): the brace is straight again there, elastic about that point.
            arrive(reached, 0.0, 1, Einit);
            offset = reached;
        }
        break;
    }
    case Change::ReloadToLine8: arrive(ea, sa, 8, k8); break;
    case Change::ReloadToYieldLine:
        arrive(ec, sc, 9, Et);
        AimAtTensionYield(ec, sc);
        yieldLineFrom = 7;
        break;
    case Change::Line8ToYieldLine:
        arrive(e8, s8, 9, Et);
        AimAtTensionYield(e8, s8);
        yieldLineFrom = 8;
        break;
    case Change::Line8Reverse:
        ea = strain;
        sa = stress;
        k7 = (s7 - stress) / (e7 - strain);
        stateCode = 7;
        Et = k7;
        break;
    case Change::Line8RetraceToReloading:
    case Change::YieldLineToReloading:
        arrive(change == Change::Line8RetraceToReloading ? ea : ec, change == Change::Line8RetraceToReloading ? sa : sc,
               7, k7);
        break;
    case Change::YieldLineToYield:
        arrive(eyPlus, fyPlus, 2, SHR * Einit);
        yieldFromElastic = false;
        break;
    case Change::ReliefFromYieldLine:
        // As after tension yielding, the present point becomes the tension end of the elastic
        // range: the end left from before lies on an older elastic line, possibly behind the
        // present strain, and reaching it would set the strain back there.
        stateCode = 1;
        Et = Einit;
        offset = strain - stress / Einit;
        et = strain;
        break;
    case Change::YieldLineToLine8: arrive(e8, s8, 8, k8); break;
    }
}

void Buckle::SetUpUnloading(int returnTo)
{
    returnState = returnTo;
    returnTangent = Et;
    unloadStrain = strain;
    unloadStress = stress;
    k6 = (s6 - stress) / (e6 - strain);
    e0 = e6 - s6 / k6;
    Et = k6;
    MeetElasticLine();
    // The tension yield strain grows with the latest buckling excursion only.
    eyPlus = eyPlus - GF * excursion + GF * (ecr - strain);
    excursion = ecr - strain;
    stateCode = 6;
}

void Buckle::MeetElasticLine()
{
    eb = (unloadStress + Einit * ecr - unloadStrain * k6 - Pcr2) / (Einit - k6);
    sb = Pcr2 + Einit * (eb - ecr);
}

void Buckle::LowerBucklingStress(int from)
{
    double p;
    if (from == 4) {
        p = stress > PCRF ? PCRF : stress;
    } else {
        p = 0.85 * Pcr2;
        if (PCRF <= p) p = PCRF;
    }
    // The buckling point slides along the same elastic line.
    ecr += (p - Pcr2) / Einit;
    Pcr2 = p;
    Pcr = p;
}

void Buckle::SetUpReloading()
{
    k7 = s7 / (e7 - e0);
    ea = (s8 - e8 * k8 + e0 * k7) / (k7 - k8);
    sa = (s8 - e8 * k8 + e0 * k8) / (1.0 - k8 / k7);
    Et = k7;
    k9 = (fyPlus - s8) / (eyPlus - e8);
    ec = (e8 * k9 - e0 * k7 - s8) / (k9 - k7);
    sc = k7 * ec - e0 * k7;
    stateCode = 7;
    if ((eyPlus < ec && ea > e8) || (k7 < k9 && ec < e0) || e0 > ea) {
        // The reloading heads straight for the tension yield point.
        fyPlus = fy + Einit * (eyPlus - fy / Einit) * SHR;
        k9 = fyPlus / (eyPlus - e0);
        Et = k9;
        stateCode = 9;
        yieldLineFrom = 6;
    }
}

void Buckle::AimAtTensionYield(double e, double s)
{
    fyPlus = fy + Einit * (eyPlus - fy / Einit) * SHR;
    if (eyPlus > e) {
        k9 = (fyPlus - s) / (eyPlus - e);
    } else {
        // The tension yield point lies behind (a short buckling excursion leaves it before
        // point 8): the present line goes on until it meets the tension hardening line, and the
        // brace yields there. A line no steeper than the hardening yields at once.
        const double hardening = SHR * Einit, slope = Et;
        const double meet = slope > hardening ? (fyPlus - hardening * eyPlus - s + slope * e) / (slope - hardening) : e;
        if (meet > e) {
            fyPlus += hardening * (meet - eyPlus);
            eyPlus = meet;
        } else {
            fyPlus = s;
            eyPlus = e;
        }
        k9 = slope;
    }
    Et = k9;
}

void Buckle::Shift()
{
    if (offset == 0.0) return;
    const double d = offset - appliedOffset;
    ecr += d;
    e34 += d;
    e45 += d;
    e8 += d;
    e7 += d;
    e6 += d;
    eyPlus += d;
    origin += d;
    appliedOffset = offset;
    offset = 0.0;
}

void Buckle::CommitState() { lastStep = -1; }

void Buckle::GetParameters(double*, int&) {}

void Buckle::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Einit=%-8.3f", Einit);
    std::fprintf(file, " PCR=%-5.2f", Pcr);
    std::fprintf(file, " U34=%-7.3f", e34 / ey);
    std::fprintf(file, " U45=%-7.3f\n", e45 / ey);
    std::fprintf(file, "                            P45=%-7.3f", s45 / fy);
    std::fprintf(file, " E5=%-7.3f", k5 / Einit);
    std::fprintf(file, " U6=%-7.3f", e6 / ey);
    std::fprintf(file, " P6=%-7.3f", s6 / fy);
    std::fprintf(file, " U7=%-7.3f\n", e7 / ey);
    std::fprintf(file, "                            P7=%-7.3f", s7 / fy);
    std::fprintf(file, " U8=%-7.3f", e8 / ey);
    std::fprintf(file, " P8=%-7.3f", s8 / fy);
    std::fprintf(file, " E8=%-7.3f", k8 / Einit);
    std::fprintf(file, " fy=%-7.3f\n", fy);
    std::fprintf(file, "                            SHR=%-7.3f", SHR);
    std::fprintf(file, " GF=%-7.3f", GF);
    std::fprintf(file, " PCRF=%-7.3f", PCRF / fy);
    std::fprintf(file, "  ν=%-6.2f\n", nu);
}
