#include "Material/Fracture.h"

#include <cmath>

namespace {

constexpr double kStrainGap = 0.0024;     // least gap between point strains, in yield strains
constexpr double kStressGap = 0.001;      // least gap between point stresses, in units of fy
constexpr double kFractureStress = 1e-7;  // stress after fracture, in units of the yield stress

// The fraction q of the increment up to an event, when it lies before the remaining fraction.
double Before(double q, double remainingFraction) { return q < remainingFraction ? q : remainingFraction; }

}  // namespace

Fracture::Fracture(std::string& nameText, double Ei_, double fy_, double nu_, double UFac_, const double points[16])
    : Fracture(nameText, Ei_, fy_, nu_, UFac_, points, false)
{
}

Fracture::Fracture(std::string& nameText, double Ei_, double fy_, double nu_, double UFac_, const double points[16],
                   bool dMayPrecedeC_)
    : Material(nameText), Ei(Ei_), E(0.0), fy(fy_), nu(nu_), UFac(UFac_), dMayPrecedeC(dMayPrecedeC_)
{
    typeWord = "Fracture";
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? 1.0 : -1.0;  // outward direction of the side
        double u[4], p[4];
        for (int i = 0; i < 4; ++i) {
            u[i] = points[8 * side + 2 * i];
            p[i] = points[8 * side + 2 * i + 1];
        }
        // Strains: B off the origin, every later point beyond its predecessor (D may lie before C
        // when the law allows it).
        if (sign * u[0] <= 0.0) u[0] = sign * kStrainGap;
        for (int i = 1; i < 4; ++i) {
            if (dMayPrecedeC && i == D) continue;
            if (sign * u[i] <= sign * u[i - 1]) u[i] = u[i - 1] + sign * kStrainGap;
        }
        // Stresses: B off zero, every later point clear of its predecessor.
        if (sign * p[0] <= 0.0) p[0] = sign * kStressGap;
        for (int i = 1; i < 4; ++i) {
            if (std::fabs(p[i] - p[i - 1]) < kStressGap)
                p[i] = sign * p[i] >= sign * p[i - 1] ? p[i - 1] + sign * kStressGap : p[i - 1] - sign * kStressGap;
        }
        const double yieldStrainUnit = fy / Ei;
        for (int i = 0; i < 4; ++i) {
            PointStrain(i, side) = u[i] * yieldStrainUnit;
            PointStress(i, side) = p[i] * fy;
        }
        PointStrain(F, side) = (u[3] + sign * 0.1) * yieldStrainUnit;
        PointStress(F, side) = p[0] * fy * kFractureStress;

        targetStress[side] = PointStress(C, side);
        targetStrain[side] = PointStrain(C, side);
        elasticLimit[side] = PointStress(B, side);
        yieldStrain[side] = PointStrain(B, side);
        yieldStress[side] = PointStress(B, side);
        branchStart[side] = PointStrain(C, side);
    }
    E = ElasticSlope(0);
}

void Fracture::NormalisedPoints(double points[16])
{
    const double yieldStrainUnit = fy / Ei;
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            points[8 * side + 2 * i] = PointStrain(i, side) / yieldStrainUnit;
            points[8 * side + 2 * i + 1] = PointStress(i, side) / fy;
        }
}

Material* Fracture::GetCopy()
{
    double points[16];
    NormalisedPoints(points);
    std::string copyName = name;
    auto* copy = new Fracture(copyName, Ei, fy, nu, UFac, points, dMayPrecedeC);
    copy->typeWord = typeWord;  // a Fracture02 copy keeps its own type word
    return copy;
}

bool Fracture::Loading(double de, int side)
{
    if (stateCode == 2 && dMayPrecedeC) {
        // On C-D, loading moves from C towards D, whichever way that runs in strain.
        const bool outward = side == 0 ? de > 0.0 : de < 0.0;
        return DBeyondC(side) == outward;
    }
    return de * stress >= 0.0;
}

int Fracture::BranchAt(double e, int side)
{
    const double a = std::fabs(e);
    const auto at = [&](int point) { return std::fabs(PointStrain(point, side)); };
    if (at(C) <= a && a < at(D)) return 2;
    if (at(D) <= a && a < at(EP)) return 3;
    if (at(EP) <= a && a < at(F)) return 4;
    if (e >= PointStrain(F, 0) || e <= PointStrain(F, 1)) return 5;
    return stateCode;
}

void Fracture::GetEventFactor(double& factor, double de, double r, int step)
{
    const double dS = de * E;
    if (de == 0.0) {
        factor = r;  // nothing to apply
        return;
    }
    const int k = Side(de);
    const bool newStep = lastStep != step;
    switch (stateCode) {
    case 0:
        factor = de * stress < 0.0 ? Before(std::fabs(-stress / dS), r)
                                   : Before(std::fabs((elasticLimit[k] - stress) / dS), r);
        break;
    case 1:
        if (Loading(de, k))
            factor = Before(std::fabs((PointStress(C, k) - stress) / dS), r);
        else
            factor = newStep ? 0.0 : Before(std::fabs((yieldStrain[k] - strain) / de), r);
        break;
    case 2:
    case 3:
    case 4:
        if (Loading(de, k))
            factor = Before(std::fabs((PointStress(stateCode, k) - stress) / dS), r);
        else
            factor = newStep || Falls(stateCode, k) ? 0.0 : Before(std::fabs((branchStart[k] - strain) / de), r);
        break;
    case 5:
        if (de * strain >= 0.0)
            factor = Before(1.0, r);
        else
            factor = newStep ? 0.0 : Before(std::fabs((branchStart[k] - strain) / de), r);
        break;
    case 6: {
        const bool outward = de * stress > 0.0 || (stress == 0.0 && de * strain > 0.0);
        factor = outward ? Before(std::fabs((targetStress[k] - stress) / dS), r) : Before(std::fabs(-stress / dS), r);
        break;
    }
    default:
        factor = de * stress >= 0.0 ? Before(std::fabs((targetStrain[k] - strain) / de), r)
                                    : Before(std::fabs(-stress / dS), r);
        break;
    }
}

void Fracture::ReturnToPreviousState(int side)
{
    const int from = stateCode;
    const int to = previousState;
    stateCode = to;
    if (to >= 2 && to <= 4) {
        // Going on back along the backbone: the branch now retraced began at its own start
        // point, and before it lay the branch below (hardening before C-D).
        branchStart[side] = PointStrain(to - 1, side);
        previousState = to - 1;
    } else {
        previousState = from;
    }
}

void Fracture::OnToBranch(int side)
{
    stress = targetStress[side];
    strain = targetStrain[side];
    branchStart[side] = strain;
    const int branch = BranchAt(strain, side);
    SetState(branch);
    // A drop that runs back in strain (D before C) puts D-E under C-D: from C, or from a point of
    // C-D, a strain going on outward finds the backbone only on D-E or beyond, below the stress
    // reached. The strength is lost there and then: the stress drops to the backbone at that
    // strain, and the point reached is the new target, so that no retrace or reloading climbs
    // back to the stress before the drop.
    if (!dMayPrecedeC || DBeyondC(side) || branch < 3 || branch > 5) return;
    double onBackbone = kFractureStress * PointStress(B, side);  // past F (E may lie before C too)
    if (branch != 5) {
        const int start = branch - 1;  // D or E
        onBackbone = PointStress(start, side) + SegmentSlope(branch, side) * (strain - PointStrain(start, side));
    }
    if (std::fabs(onBackbone) >= std::fabs(stress)) return;
    stress = onBackbone;
    targetStress[side] = stress;
}

bool Fracture::DBeyondC(int side)
{
    return side == 0 ? PointStrain(D, 0) > PointStrain(C, 0) : PointStrain(D, 1) < PointStrain(C, 1);
}

double Fracture::SegmentSlope(int state, int side)
{
    const int start = state - 1;  // C, D or E
    return (PointStress(state, side) - PointStress(start, side)) /
           (PointStrain(state, side) - PointStrain(start, side));
}

bool Fracture::Falls(int state, int side)
{
    if (state < 2 || state > 4) return false;
    return std::fabs(PointStress(state, side)) < std::fabs(PointStress(state - 1, side));
}

void Fracture::RetraceInto(int side)
{
    // A retrace goes back along the backbone, but never up a fall: at the foot of one the law
    // unloads from there.
    if (Falls(previousState, side) && previousState == stateCode - 1)
        SetState(6);
    else
        ReturnToPreviousState(side);
}

void Fracture::UpdateState(double de, int step, double f)
{
    if (de == 0.0) {
        lastStep = step;
        return;
    }
    const double l = de * f;
    const double dS = de * E;
    const int k = Side(de);
    const bool newStep = lastStep != step;

    if (IsYielded()) {
        plasticStrain += l;
        // A retracing reversal within the step takes plastic strain back from its own side.
        const bool takenBack = !newStep && de * stress < 0.0;
        if ((l >= 0.0) != takenBack)
            posPlasticStrain += l;
        else
            negPlasticStrain += l;
    }

    switch (stateCode) {
    case 0:
        if (de * stress < 0.0) {
            // Towards zero stress; crossing it only changes the side.
            const double q = std::fabs(-stress / dS);
            strain += l;
            stress = f == q ? 0.0 : stress + dS * f;
        } else {
            const double q = std::fabs((elasticLimit[k] - stress) / dS);
            strain += l;
            if (q <= f) {
                stress = elasticLimit[k];
                yieldStrain[k] = strain;
                yieldStress[k] = stress;
                SetState(1);
            } else {
                stress += dS * f;
            }
        }
        break;
    case 1:
        if (Loading(de, k)) {
            // Kinematic hardening: the elastic range moves with the stress.
            elasticLimit[0] += dS * f;
            elasticLimit[1] += dS * f;
            if (std::fabs((PointStress(C, k) - stress) / dS) <= f) {
                stress = PointStress(C, k);
                strain = PointStrain(C, k);
                branchStart[k] = strain;
                targetStress[k] = stress;
                targetStrain[k] = strain;
                SetState(2);
            } else {
                Move(l, dS, f);
            }
        } else if (newStep) {
            SetState(0);
        } else {
            elasticLimit[0] += dS * f;
            elasticLimit[1] += dS * f;
            if (f >= std::fabs((yieldStrain[k] - strain) / de)) SetState(0);
            Move(l, dS, f);
        }
        break;
    case 2:
    case 3:
    case 4:
        if (Loading(de, k)) {
            const int end = stateCode;  // D, E or F: the point after the branch's number
            if (std::fabs((PointStress(end, k) - stress) / dS) <= f) {
                stress = PointStress(end, k);
                strain = PointStrain(end, k);
                branchStart[k] = strain;
                SetState(stateCode + 1);
            } else {
                Move(l, dS, f);
            }
            targetStress[k] = stress;
            targetStrain[k] = strain;
        } else if (newStep || strain == branchStart[k] || Falls(stateCode, k)) {
            // An unloading; also within the step when there is nothing to retrace, and on a
            // falling segment, whose drop stays.
            SetState(6);
        } else {
            const bool back = f >= std::fabs((branchStart[k] - strain) / de);
            if (back) {
                // Exactly at the start of the branch, on the segment's line: at a backbone
                // point its own stress, not one a round-off away (the side of a zero-stress
                // point such as D' must not turn).
                const int start = stateCode - 1;  // C, D or E
                strain = branchStart[k];
                stress = PointStress(start, k) + E * (strain - PointStrain(start, k));
                RetraceInto(k);
            } else {
                Move(l, dS, f);
            }
            targetStress[k] = stress;
            targetStrain[k] = strain;
        }
        break;
    case 5:
        if (de * strain < 0.0 && (newStep || strain == branchStart[k])) {
            SetState(6);
            break;
        }
        if (de * strain < 0.0 && f >= std::fabs((branchStart[k] - strain) / de)) RetraceInto(k);
        stress = kFractureStress * PointStress(B, k);
        strain += l;
        targetStress[k] = stress;
        targetStrain[k] = strain;
        break;
    case 6:
        if (de * stress > 0.0 || (stress == 0.0 && de * strain > 0.0)) {
            if (std::fabs((targetStress[k] - stress) / dS) <= f) {
                // Back at the point the unloading started from: on to its branch.
                OnToBranch(k);
            } else {
                Move(l, dS, f);
            }
        } else if (std::fabs(-stress / dS) <= f) {
            strain += l;
            stress = 0.0;
            zeroStressStrain = strain;
            SetState(7);
        } else {
            Move(l, dS, f);
        }
        break;
    default:
        if (de * stress >= 0.0) {
            if (std::fabs((targetStrain[k] - strain) / de) <= f) {
                OnToBranch(k);
            } else {
                Move(l, dS, f);
            }
        } else if (std::fabs(-stress / dS) <= f) {
            strain += l;
            stress = 0.0;
            SetState(6);
        } else {
            Move(l, dS, f);
        }
        break;
    }
    SetTangent(de);
    lastStep = step;
}

void Fracture::SetTangent(double de)
{
    const int k = Side(de);
    const double K0 = ElasticSlope(k);
    switch (stateCode) {
    case 0: E = K0; break;
    case 1: {
        const double span = PointStrain(C, k) - yieldStrain[k];
        E = span != 0.0 ? (PointStress(C, k) - yieldStress[k]) / span
                        : (PointStress(C, k) - PointStress(B, k)) / (PointStrain(C, k) - PointStrain(B, k));
        break;
    }
    case 2:
    case 3:
    case 4: E = SegmentSlope(stateCode, k); break;
    case 5: E = 0.0; break;  // the stress stays at the fracture stress
    case 6: {
        // Through the target point, reaching zero stress at UFac times the elastic residual.
        const double et = targetStrain[k], st = targetStress[k];
        const double span = et - (et - st / K0) * UFac;
        E = span != 0.0 ? st / span : K0;
        break;
    }
    default: {
        const double span = targetStrain[k] - strain;
        E = span != 0.0 ? (targetStress[k] - stress) / span : K0;
        break;
    }
    }
}

void Fracture::CommitState()
{
    if (stateCode == 1)
        SetState(0);
    else if (stateCode >= 2 && stateCode <= 5)
        SetState(6);
    lastStep = -1;
    SetTangent(0.0);
}

void Fracture::GetParameters(double* /*parameters*/, int& count) { count = 0; }

void Fracture::Print(std::FILE* file)
{
    double points[16];
    NormalisedPoints(points);
    PrintNameAndType(file);
    std::fprintf(file, "  Ei=%-9.3f", Ei);
    std::fprintf(file, "fy=%-9.3f", fy);
    std::fprintf(file, "ν=%-6.2f", nu);
    std::fprintf(file, "UFac=%-6.2f\n", UFac);
    const double* p = points;
    std::fprintf(file, "                            B=(%-4.2f,%-4.2f)", p[0], p[1]);
    std::fprintf(file, " C(%-4.2f,%-4.2f)", p[2], p[3]);
    std::fprintf(file, " D(%-4.2f,%-4.2f)", p[4], p[5]);
    std::fprintf(file, " E(%-4.2f,%-4.2f)\n", p[6], p[7]);
    p += 8;
    std::fprintf(file, "                            B'=(%-4.2f,%-4.2f)", p[0], p[1]);
    std::fprintf(file, " C'(%-4.2f,%-4.2f)", p[2], p[3]);
    std::fprintf(file, " D'(%-4.2f,%-4.2f)", p[4], p[5]);
    std::fprintf(file, " E'(%-4.2f,%-4.2f)\n", p[6], p[7]);
}
