#include "Section/BilinearSection.h"

#include "Material/Material.h"
#include "Section/InteractionSurface.h"

#include <algorithm>
#include <cassert>
#include <cmath>

BilinearSection::BilinearSection(std::string& nameText, Material* material, InteractionSurface* surface_,
                                 const SectionProperties& properties_)
    : Section(nameText, 10, 1, 0), properties(properties_), poissonRatio(0.0)
{
    assert(material != nullptr);
    typeWord = "BC Section";
    materials.emplace_back(material->GetCopy());
    poissonRatio = materials[0]->GetPoissonRatio();
    if (surface_ != nullptr) surface.reset(surface_->GetCopy());
}

BilinearSection::BilinearSection(std::string& nameText, Material* material, InteractionSurface* surface_,
                                 const SectionProperties& properties_, double L, const EndStiffness& c)
    : BilinearSection(nameText, material, surface_, properties_)
{
    const SectionProperties& p = properties;
    length = L;
    Material& m = *materials[0];
    const double E0 = m.GetInitialTangent();
    const double Et = m.GetTangent();
    const double nu = poissonRatio;
    const double G = Et * 0.5 / (nu + 1.0);
    axialStiff = E0 * p.A / L;
    torsionStiff = E0 * 0.5 / (nu + 1.0) / L * p.J;

    double parameters[8] = {};
    int count = 0;
    m.GetParameters(parameters, count);
    const double fyt = parameters[2];
    fyc = parameters[3];
    const double SHR = parameters[1];
    elasticShare = 1.0 - SHR;
    if (!(elasticShare > 1e-12)) elasticShare = 1e-12;
    const double s = elasticShare;
    hardeningRatio = SHR / s;

    const auto floorC = [](double c) { return c > 1e-10 ? c : 1e-10; };
    const auto plane = [&](double I, double Av, double cii, double cjj, double cij, double k1[3], double flex[3],
                           double& bending, double& shearStiff, double& shearFlex, double condensed[2],
                           double carry[2]) {
        cii = floorC(cii);
        cjj = floorC(cjj);
        const double kz = Et * I / L * s;
        double phi = 0.0;
        if (Av > 1e-10) {
            shearStiff = G / L * Av;
            phi = kz / (L * L * shearStiff * s);
        } else {
            shearStiff = G / L * p.A * 0.8333333333333333;
        }
        const double D = cii * cjj - cij * cij;
        const double F11 = cjj / D + phi, F12 = phi - cij / D, F22 = cii / D + phi;
        const double Dp = F11 * F22 - F12 * F12;
        k1[0] = kz * F22 / Dp;
        k1[1] = -kz * F12 / Dp;
        k1[2] = kz * F11 / Dp;
        flex[0] = F11 / kz;
        flex[1] = F12 / kz;
        flex[2] = F22 / kz;
        bending = kz / s;
        shearFlex = phi / bending;
        condensed[0] = k1[0] - k1[1] * k1[1] / k1[2];
        condensed[1] = k1[2] - k1[1] * k1[1] / k1[0];
        carry[0] = k1[1] / k1[2];
        carry[1] = k1[1] / k1[0];
    };
    plane(p.Iz, p.Avy, c.zII, c.zJJ, c.zIJ, k1Z, flexZ, bendingZ, shearStiffY, shearFlexY, condensedZ, carryOverZ);
    plane(p.Iy, p.Avz, c.yII, c.yJJ, c.yIJ, k1Y, flexY, bendingY, shearStiffZ, shearFlexZ, condensedY, carryOverY);

    const double mzPos = p.Sz > 1e-10 ? s * p.Sz * fyt : 1e50, mzNeg = p.Sz > 1e-10 ? s * p.Sz * fyc : -1e50;
    const double myPos = p.Sy > 1e-10 ? s * p.Sy * fyt : 1e50, myNeg = p.Sy > 1e-10 ? s * p.Sy * fyc : -1e50;
    const double caps[8] = {mzPos, mzNeg, mzPos, mzNeg, myPos, myNeg, myPos, myNeg};
    std::copy(caps, caps + 8, capacity);
    if (surface) {
        surface->SetCapacities(p.A * fyt, p.A * fyc, capacity[0], capacity[1], capacity[4], capacity[5]);
        surface->SetCapacities(p.A * fyt, p.A * fyc, capacity[2], capacity[3], capacity[6], capacity[7]);
    }

    stiffness.Resize(6, 6);
    stiffness(0, 0) = axialStiff;
    stiffness(1, 1) = torsionStiff;
    const int elastic[4] = {0, 0, 0, 0};
    WriteBendingBlock(elastic);
    flexibility.Resize(6, 6);
    force.Resize(10, 1);
    for (int k = 0; k < 4; ++k) {
        boundPos[k] = boundPos0[k] = capacity[2 * k];
        boundNeg[k] = boundNeg0[k] = capacity[2 * k + 1];
    }
    lastStep = -1;
}

BilinearSection::~BilinearSection() = default;

Section* BilinearSection::GetCopy(double L, double, const EndStiffness& c)
{
    std::string copyName = name;
    return new BilinearSection(copyName, materials[0].get(), surface.get(), properties, L, c);
}

void BilinearSection::Block(const int codes[4], double B[2][2][2]) const
{
    const double* K[2] = {k1Z, k1Y};
    for (int p = 0; p < 2; ++p) {
        const bool relI = codes[2 * p] % 2 == 1, relJ = codes[2 * p + 1] % 2 == 1;
        const double* k = K[p];
        double(&b)[2][2] = B[p];
        b[0][0] = b[0][1] = b[1][0] = b[1][1] = 0.0;
        if (!relI && !relJ) {
            b[0][0] = k[0];
            b[0][1] = b[1][0] = k[1];
            b[1][1] = k[2];
        } else if (relI && !relJ) {
            b[1][1] = k[2] - k[1] * k[1] / k[0];
        } else if (!relI && relJ) {
            b[0][0] = k[0] - k[1] * k[1] / k[2];
        }
    }
}

void BilinearSection::WriteBendingBlock(const int codes[4])
{
    double B[2][2][2], B0[2][2][2];
    const int elastic[4] = {0, 0, 0, 0};
    Block(codes, B);
    Block(elastic, B0);
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                stiffness(2 + 2 * p + i, 2 + 2 * p + j) = B[p][i][j] + hardeningRatio * B0[p][i][j];
}

void BilinearSection::Increments(const Matrix& dD, const int codes[4], double dM[4], double dThetaP[4]) const
{
    double B[2][2][2];
    Block(codes, B);
    const double* K[2] = {k1Z, k1Y};
    for (int p = 0; p < 2; ++p) {
        const double rI = dD(2 + 2 * p, 0), rJ = dD(3 + 2 * p, 0);
        dM[2 * p] = B[p][0][0] * rI + B[p][0][1] * rJ;
        dM[2 * p + 1] = B[p][1][0] * rI + B[p][1][1] * rJ;
        const bool relI = codes[2 * p] % 2 == 1, relJ = codes[2 * p + 1] % 2 == 1;
        const double* k = K[p];
        dThetaP[2 * p] = dThetaP[2 * p + 1] = 0.0;
        if (relI && relJ) {
            dThetaP[2 * p] = rI;
            dThetaP[2 * p + 1] = rJ;
        } else if (relI) {
            dThetaP[2 * p] = rI + rJ * k[1] / k[0];
        } else if (relJ) {
            dThetaP[2 * p + 1] = rJ + rI * k[1] / k[2];
        }
    }
}

double BilinearSection::Events(double f, const double dM[4], const double dThetaP[4], int step, bool apply)
{
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<size_t>(k);
        const double M = moment1[k];
        switch (stateCodes[i]) {
        case 2:
            // A committed yielded hinge goes on yielding when the elastic trial moment (its code
            // counting as elastic) pushes it further out; else it unloads elastically. Yielding
            // goes on from the plastic rotation the commit kept: a retrace within this step goes
            // back to it, never past it.
            f = 0.0;
            if (apply) {
                stateCodes[i] = dM[k] * M >= 0.0 ? 1 : 0;
                onsetPlastic[k] = accumPlasticDeform[i];
            }
            break;
        case 1:
            if (dThetaP[k] * M >= 0.0) break;
            if (lastStep != step) {
                f = 0.0;
                if (apply) stateCodes[i] = 0;
            } else {
                // Retracing within the step: the hinge turns back to the plastic rotation at
                // which its present yielding began.
                if (apply) retracing[k] = 1;
                const double q = (onsetPlastic[k] - accumPlasticDeform[i]) / dThetaP[k];
                // A hinge that a shrinking capacity held back at the onset it retraces to (the
                // axial force changing with the same increment) is there already: each sliver of
                // the increment would hold it back again by as little, and the retrace would
                // creep by slivers of round-off size.
                const double reached = q <= kAtOnset ? 0.0 : q;
                if (q > 0.0 && reached <= f) {
                    f = reached;
                    if (apply) eventKind[k] = ReachesOnset;
                }
            }
            break;
        default: {
            if (std::fabs(dM[k]) < 1e-12) break;
            const double target = dM[k] >= 0.0 ? capacity[2 * k] : capacity[2 * k + 1];
            const double q = (target - M) / dM[k];
            if (std::fabs(q) <= f) {
                f = q;
                if (apply) {
                    eventKind[k] = ReachesYield;
                    eventMoment[k] = target;
                }
            }
            break;
        }
        }
    }
    if (stateCodes[3] == 0 && std::fabs(dM[3]) < 1e-12 && f >= 0.999999999999) f = 0.999999999999;
    return f;
}

void BilinearSection::GetEventFactor(double& factor, const Matrix& dD, double remainingFraction, int step)
{
    assert(dD.RowSize() == 6 && "deltaDeform.RowSize() == 6");
    double dM[4], dThetaP[4];
    Increments(dD, stateCodes.data(), dM, dThetaP);
    factor = Events(remainingFraction, dM, dThetaP, step, false);
}

void BilinearSection::TranslateBounds(int k, bool fromOnset)
{
    const double M = moment1[k];
    const double W = M + moment2[k];
    if (M >= 0.0) {
        const double newPos = std::max(fromOnset ? boundPos0[k] : boundPos[k], W);
        boundNeg[k] += newPos - boundPos[k];
        boundPos[k] = newPos;
    } else {
        const double newNeg = std::min(fromOnset ? boundNeg0[k] : boundNeg[k], W);
        boundPos[k] += newNeg - boundNeg[k];
        boundNeg[k] = newNeg;
    }
}

void BilinearSection::UpdateState(const Matrix& dD, int step, double fr)
{
    assert(dD.RowSize() == 6 && "deltaDeform.RowSize() == 6");
    // A hinge that goes on yielding into a new step goes on from the plastic rotation it has: a
    // retrace within this step goes back to it, never into an earlier step's.
    if (lastStep != step)
        for (int k = 0; k < 4; ++k)
            if (stateCodes[static_cast<size_t>(k)] == 1) onsetPlastic[k] = accumPlasticDeform[static_cast<size_t>(k)];
    for (int k = 0; k < 4; ++k) {
        prevStateCodes[static_cast<size_t>(k)] = stateCodes[static_cast<size_t>(k)];
        eventKind[k] = None;
        retracing[k] = 0;
    }
    double dM[4], dThetaP[4];
    Increments(dD, prevStateCodes.data(), dM, dThetaP);
    fr = Events(fr, dM, dThetaP, step, true);

    const double r = hardeningRatio;
    moment2[0] += (k1Z[0] * dD(2, 0) + k1Z[1] * dD(3, 0)) * r * fr;
    moment2[1] += (k1Z[2] * dD(3, 0) + k1Z[1] * dD(2, 0)) * r * fr;
    moment2[2] += (k1Y[0] * dD(4, 0) + k1Y[1] * dD(5, 0)) * r * fr;
    moment2[3] += (k1Y[2] * dD(5, 0) + k1Y[1] * dD(4, 0)) * r * fr;

    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<size_t>(k);
        deformations[i] += fr * dD(k + 2, 0);
        // A hinge released over this fraction turns by its own plastic rotation: the end rotation
        // less what the elastic member takes of it while the far end's moment changes (both ends
        // released: the whole end rotation). A retrace ends on the rotation it went back to.
        if (prevStateCodes[i] % 2 == 1) {
            const double before = accumPlasticDeform[i];
            accumPlasticDeform[i] = eventKind[k] == ReachesOnset ? onsetPlastic[k] : before + fr * dThetaP[k];
            AddPlasticShare(k, accumPlasticDeform[i] - before, lastStep == step && retracing[k] != 0);
        }
        if (eventKind[k] == ReachesYield) {
            moment1[k] = eventMoment[k];
            stateCodes[i] = 1;
            onsetPlastic[k] = accumPlasticDeform[i];
            TranslateBounds(k, false);
            boundPos0[k] = boundPos[k];
            boundNeg0[k] = boundNeg[k];
        } else if (eventKind[k] == ReachesOnset) {
            stateCodes[i] = 0;
            TranslateBounds(k, true);
        } else if (stateCodes[i] == 1) {
            TranslateBounds(k, !(retracing[k] == 0 && lastStep != step));
        } else {
            moment1[k] += fr * dM[k];
        }
    }

    deformations[4] += (dM[0] + dM[1]) * shearFlexY * fr;
    deformations[5] = deformations[4];
    deformations[6] -= (dM[2] + dM[3]) * shearFlexZ * fr;
    deformations[7] = deformations[6];
    deformations[8] += fr * dD(0, 0);
    force(8, 0) = deformations[8] * axialStiff;
    deformations[9] += fr * dD(1, 0);
    force(9, 0) = deformations[9] * torsionStiff;

    if (surface) {
        const double P = force(8, 0);
        const double* M = moment1;
        double before[8];
        std::copy(capacity, capacity + 8, before);
        surface->GetMomentCapacities(capacity[0], capacity[1], capacity[4], capacity[5], M[0], M[1], M[2], M[3], P);
        surface->GetMomentCapacities(capacity[2], capacity[3], capacity[6], capacity[7], M[0], M[1], M[2], M[3], P);
        // The bounds of the total moment are the yield moments plus the kinematic shift of the
        // hardening part: they move with the yield moments, so that a hinge yielding at a
        // capacity the axial force has lowered is on its bound (yield code and plastic rotation).
        for (int k = 0; k < 4; ++k) {
            const double up = capacity[2 * k] - before[2 * k], down = capacity[2 * k + 1] - before[2 * k + 1];
            boundPos[k] += up;
            boundPos0[k] += up;
            boundNeg[k] += down;
            boundNeg0[k] += down;
        }
    }

    ClampToCapacities();
    // The yield code a user reads: 1 while the hinge is released, its K1 moment on a yield
    // moment, so that its plastic rotation may change.
    for (int k = 0; k < 4; ++k) atBound[k] = stateCodes[static_cast<size_t>(k)] == 1 ? 1 : 0;

    const double old0 = force(0, 0), old1 = force(1, 0), old2 = force(2, 0), old3 = force(3, 0);
    force(0, 0) = moment1[0] + moment2[0];
    force(1, 0) = moment1[1] + moment2[1];
    const double v = (force(0, 0) - old0 + force(1, 0) - old1) / length;
    force(4, 0) += v;
    force(5, 0) -= v;
    force(2, 0) = moment1[2] + moment2[2];
    force(3, 0) = moment1[3] + moment2[3];
    const double w = (force(2, 0) - old2 + force(3, 0) - old3) / length;
    force(6, 0) -= w;
    force(7, 0) += w;

    lastStep = step;
    stiffnessChanged = false;
    for (int k = 0; k < 4; ++k)
        if (stateCodes[static_cast<size_t>(k)] % 2 != prevStateCodes[static_cast<size_t>(k)] % 2)
            stiffnessChanged = true;
    if (stiffnessChanged) WriteBendingBlock(stateCodes.data());  // = old block + B(codes) - B(previous)
}

void BilinearSection::AddPlasticShare(int k, double t, bool retrace)
{
    if (t == 0.0) return;
    // A retrace takes plastic rotation back from the side it was gained on.
    const bool positive = (t > 0.0) != retrace;
    (positive ? posPlasticDeform : negPlasticDeform)[static_cast<size_t>(k)] += t;
}

void BilinearSection::ClampToCapacities()
{
    for (int p = 0; p < 2; ++p) {
        const int I = 2 * p, J = 2 * p + 1;
        const double* k = p == 0 ? k1Z : k1Y;
        const double* flex = p == 0 ? flexZ : flexY;
        const double sumBefore = moment1[I] + moment1[J];
        double change[2] = {0.0, 0.0};
        bool retraced[2] = {Clamp(I, change[0]) == ClampKind::Retraced, Clamp(J, change[1]) == ClampKind::Retraced};
        if (change[0] == 0.0 && change[1] == 0.0) continue;
        // The K1 moments stay those of the elastic member on the rotations less the plastic
        // ones: a hinge held back turns plastically by what its moment lost. A far hinge that is
        // not released keeps its plastic rotation and takes the carry-over of that turn (and is
        // held back in turn when that takes it past its own yield moment).
        for (int e = 0; e < 2; ++e) {
            const int o = 1 - e;
            if (change[e] == 0.0 || change[o] != 0.0 || stateCodes[static_cast<size_t>(I + o)] % 2 == 1) continue;
            const double turn = -change[e] / (e == 0 ? k[0] : k[2]);
            accumPlasticDeform[static_cast<size_t>(I + e)] += turn;
            AddPlasticShare(I + e, turn, retraced[e]);
            moment1[I + o] -= k[1] * turn;
            change[e] = 0.0;
            retraced[o] = Clamp(I + o, change[o]) == ClampKind::Retraced || retraced[o];
        }
        // What is left turns both hinges of the plane: the one held back and the other, which
        // is released or was held back too.
        const double turn[2] = {-(flex[0] * change[0] + flex[1] * change[1]),
                                -(flex[1] * change[0] + flex[2] * change[1])};
        for (int e = 0; e < 2; ++e) {
            accumPlasticDeform[static_cast<size_t>(I + e)] += turn[e];
            AddPlasticShare(I + e, turn[e], retraced[e]);
        }
        // The end moments' change shears the member as every other change does.
        const double sumChange = moment1[I] + moment1[J] - sumBefore;
        if (p == 0) {
            deformations[4] += sumChange * shearFlexY;
            deformations[5] = deformations[4];
        } else {
            deformations[6] -= sumChange * shearFlexZ;
            deformations[7] = deformations[6];
        }
    }
}

BilinearSection::ClampKind BilinearSection::Clamp(int k, double& change)
{
    const auto i = static_cast<size_t>(k);
    double& M = moment1[k];
    const double pos = capacity[2 * k], neg = capacity[2 * k + 1];
    const double held = M > pos ? pos : (M < neg ? neg : M);
    if (held != M) {
        change += held - M;
        M = held;
        if (stateCodes[i] == 0) {
            stateCodes[i] = 1;
            onsetPlastic[k] = accumPlasticDeform[i];
        }
        return ClampKind::Held;
    }
    ClampKind kind = ClampKind::Unchanged;
    if (stateCodes[i] == 1) {
        // A released hinge whose yield moment the axial force has raised again within the step
        // (a correction taking back load the step's first solution put on) retraces the plastic
        // rotation it gained in the step: its moment follows its yield moment back up, its
        // plastic rotation back towards the one its yielding in this step began from, as a
        // hinge whose rotation turns back within a step does. The plastic rotation of a step
        // so depends on where the step ends, not on the trials on the way.
        const double bound = M >= 0.0 ? pos : neg;
        const double gained = accumPlasticDeform[i] - onsetPlastic[k];
        if (gained * bound > 0.0 && std::fabs(bound - M) > 0.0) {
            const int p = k / 2, e = k % 2;
            const double* k1 = p == 0 ? k1Z : k1Y;
            const double* flex = p == 0 ? flexZ : flexY;
            // The moment that turning back the whole gain would give back: the far hinge held
            // (elastic) or released.
            const bool farReleased = stateCodes[static_cast<size_t>(k - e + 1 - e)] % 2 == 1;
            const double stiff = farReleased ? 1.0 / (e == 0 ? flex[0] : flex[2]) : (e == 0 ? k1[0] : k1[2]);
            const double most = std::fabs(gained) * stiff;
            const double raise = std::min(std::fabs(bound - M), most);
            const double step = bound > 0.0 ? raise : -raise;
            change += step;
            M += step;
            kind = ClampKind::Retraced;
        }
    }
    if (stateCodes[i] != 0 && M < kStillYielding * pos && M > kStillYielding * neg) stateCodes[i] = 0;
    return kind;
}

void BilinearSection::CommitState()
{
    for (int k = 0; k < 4; ++k) {
        const auto i = static_cast<size_t>(k);
        if (stateCodes[i] == 1) {
            stateCodes[i] = 2;
            stiffnessChanged = true;
        }
    }
    if (stiffnessChanged) WriteBendingBlock(stateCodes.data());
    lastStep = -1;
}

bool BilinearSection::IsYielded()
{
    for (int k = 0; k < 4; ++k)
        if (stateCodes[static_cast<size_t>(k)] == 1) return true;
    return false;
}

void BilinearSection::GetYieldRotations(double* out)
{
    const double P = force(8, 0) < 0.0 ? force(8, 0) : 0.0;
    const double b = 1.0 - P / (fyc * properties.A);
    const double sixth = 0.16666666666666666;
    out[0] = std::fabs(b * boundNeg[0] / bendingZ * sixth);
    out[1] = std::fabs(b * boundNeg[1] / bendingZ * sixth);
    out[2] = std::fabs(b * boundNeg[2] / bendingY * sixth);
    out[3] = std::fabs(b * boundNeg[3] / bendingY * sixth);
}

void BilinearSection::Print(std::FILE* file)
{
    PrintNameAndType(file);
    const SectionProperties& p = properties;
    std::fprintf(file, "Mat.=%-s A=%-9.3E Iz=%-9.3E Iy=%-9.3E J=%-9.3E\n", materials[0]->GetName().c_str(), p.A, p.Iz,
                 p.Iy, p.J);
    std::fprintf(file, "                            InterSurf.=%-s Sz=%-9.3E Sy=%-9.3E Avy=%-9.3E Avz=%-9.3E\n",
                 surface ? surface->GetName().c_str() : "None", p.Sz, p.Sy, p.Avy, p.Avz);
}
