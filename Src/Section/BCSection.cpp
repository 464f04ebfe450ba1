#include "Section/BCSection.h"

#include "Material/Material.h"
#include "Section/InteractionSurface.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

double ShearModulus(double E, double nu) { return E * 0.5 / (nu + 1.0); }

// The springs of a plane, in the order BCSection::Plane lists them (bending at I and J, shear at I
// and J): the ends each one's hinge turns, and the sign of its force against the moment it
// carries (its own moment, or the sum of the end moments for a shear spring, whose force is
// +(M_I + M_J) / L at I and -(M_I + M_J) / L at J).
constexpr double kPlaneEnds[4][2] = {{1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 1.0}};
constexpr double kPlaneSigns[4] = {1.0, 1.0, 1.0, -1.0};

// Inverse of the symmetric 2 x 2 flexibility [[f11, f12], [f12, f22]]. An infinite diagonal
// entry (an end without stiffness) releases that end instead of giving 0 / 0.
void InvertPlane(double f11, double f12, double f22, double k[3])
{
    const bool free1 = std::isinf(f11), free2 = std::isinf(f22);
    if (free1 && free2) {
        k[0] = k[1] = k[2] = 0.0;
    } else if (free1) {
        k[0] = k[1] = 0.0;
        k[2] = 1.0 / f22;
    } else if (free2) {
        k[0] = 1.0 / f11;
        k[1] = k[2] = 0.0;
    } else {
        const double D = f11 * f22 - f12 * f12;
        k[0] = f22 / D;
        k[1] = -f12 / D;
        k[2] = f11 / D;
    }
}

}  // namespace

namespace {

// Whether every bending and shear spring law (slots 0 to 7) is linear for good.
bool SpringsLinearForGood(const std::vector<Material*>& materials10)
{
    for (int k = 0; k < 8; ++k)
        if (!materials10[static_cast<size_t>(k)]->IsLinearForGood()) return false;
    return true;
}

}  // namespace

BCSection::BCSection(std::string& nameText, const char* typeWordText, const std::vector<Material*>& materials10,
                     InteractionSurface* surface_, const SectionProperties& properties_)
    : Section(nameText, 10, 10, 0, SpringsLinearForGood(materials10)), properties(properties_)
{
    typeWord = typeWordText;
    assert(materials10.size() == 10);
    // A law linear for good is shared with the prototype it came from (never driven: the
    // section keeps the strain); every other spring drives its own copy.
    allLinear = true;
    for (int k = 0; k < 10; ++k) {
        Material* m = materials10[static_cast<size_t>(k)];
        assert(m != nullptr);
        if (m->IsLinearForGood()) {
            spring[k] = m;
        } else {
            materials.emplace_back(m->GetCopy());
            spring[k] = materials.back().get();
        }
        if (k < 8) {
            linear[k] = m->IsLinearForGood();
            allLinear = allLinear && linear[k];
        }
    }
    if (surface_ != nullptr) surface.reset(surface_->GetCopy());
    if (!allLinear) increments = std::make_unique<IncrementCache>();
    // Springs linear for good never yield: their codes and plastic deformations stay the
    // shared zeros, never written.
    assert(SharesZeroRows() == allLinear);
}

static std::vector<Material*> TwiceEach(const std::vector<Material*>& five)
{
    assert(five.size() == 5);
    std::vector<Material*> ten;
    for (Material* m : five) {
        ten.push_back(m);
        ten.push_back(m);
    }
    return ten;
}

BCSection::BCSection(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface_,
                     const SectionProperties& properties_)
    : BCSection(nameText, "BCSection", TwiceEach(materials5), surface_, properties_)
{
}

BCSection::BCSection(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface_,
                     const SectionProperties& properties_, double L, double La, const EndStiffness& c)
    : BCSection(nameText, materials5, surface_, properties_)
{
    BindGeometry(L, La, c);
}

BCSection::~BCSection() = default;

std::vector<Material*> BCSection::Slots(std::initializer_list<int> slots) const
{
    std::vector<Material*> list;
    for (int s : slots) list.push_back(spring[s]);
    return list;
}

Section* BCSection::GetCopy(double L, double La, const EndStiffness& c)
{
    std::string copyName = name;
    return new BCSection(copyName, Slots({0, 2, 4, 6, 8}), surface.get(), properties, L, La, c);
}

void BCSection::BindGeometry(double L, double La, const EndStiffness& c)
{
    length = L;
    axialLength = La;
    const auto E = [this](int k) { return spring[k]->GetInitialTangent(); };
    const auto nu = [this](int k) { return spring[k]->GetPoissonRatio(); };

    axialStiff = E(8) * properties.A / La;
    torsionStiff = ShearModulus(E(9), nu(9)) * properties.J / La;
    bendingZ = E(0) * properties.Iz / L;
    bendingY = E(2) * properties.Iy / L;

    const auto floorDiagonal = [](double v) { return v > 1e-10 ? v : 1e-10; };
    double Kz[3] = {floorDiagonal(c.zII * bendingZ), c.zIJ * bendingZ, floorDiagonal(c.zJJ * bendingZ)};
    double Ky[3] = {floorDiagonal(c.yII * bendingY), c.yIJ * bendingY, floorDiagonal(c.yJJ * bendingY)};

    shearStiffY = ShearModulus(E(4), nu(4)) * properties.Avy / L;
    shearStiffZ = ShearModulus(E(6), nu(6)) * properties.Avz / L;
    // No shear area: no shear flexibility rather than an infinite one.
    shearFlexY = properties.Avy > 1e-10 ? 1.0 / (shearStiffY * L * L) : 0.0;
    shearFlexZ = properties.Avz > 1e-10 ? 1.0 / (shearStiffZ * L * L) : 0.0;

    const auto elastic = [](const double K[3], double fs, double F[3], double Kout[3]) {
        const double D = K[2] * K[0] - K[1] * K[1];
        F[0] = K[2] / D + fs;
        F[1] = fs - K[1] / D;
        F[2] = K[0] / D + fs;
        const double Dp = F[2] * F[0] - F[1] * F[1];
        Kout[0] = F[2] / Dp;
        Kout[1] = -F[1] / Dp;
        Kout[2] = F[0] / Dp;
    };
    elastic(Kz, shearFlexY, elasticFlexZ, stiffZ);
    elastic(Ky, shearFlexZ, elasticFlexY, stiffY);

    for (double& h : hingeFlex) h = 0.0;

    // The stiffness and the forces live inside the section.
    stiffness.Borrow(matrixValues.data(), 6, 6);
    stiffness(0, 0) = axialStiff;
    stiffness(1, 1) = torsionStiff;
    WriteBending(stiffZ, stiffY);
    force.Borrow(matrixValues.data() + 36, 10, 1);
    lastStep = -1;
    for (int k = 0; k < 8; ++k) {
        springTangent[k] = FlooredTangent(k);
    }
    // The elastic stiffness above is not formed the way RefreshStiffness forms it: the first
    // refresh forms it anew.
    stiffnessOfTangents = false;
    ForgetIncrements();
}

const Matrix& BCSection::GetFlexibility()
{
    static const Matrix zeros = [] {
        Matrix m;
        m.Resize(6, 6);
        return m;
    }();
    static const Matrix none;
    return stiffness.RowSize() == 6 ? zeros : none;
}

void BCSection::MaterialYieldCapacities(double (&capacities)[10])
{
    const auto fy = [this](int k) { return spring[k]->GetYieldStrength(); };
    for (int k = 0; k < 8; ++k) capacities[k] = fy(k) * SpringProperty(k);
    capacities[8] = fy(8) * properties.A;
    capacities[9] = properties.J * 0.5 / (spring[9]->GetPoissonRatio() + 1.0) * fy(9);
}

double BCSection::SpringProperty(int k) const
{
    if (k < 2) return properties.Sz;
    if (k < 4) return properties.Sy;
    if (k < 6) return properties.Avy;
    return properties.Avz;
}

double BCSection::ReferenceFlexibility(int k) const
{
    // Bending: the end flexibility of a prismatic member with the plane's initial modulus (equal
    // to F11 - fs for the coefficients 4, 4, 2), so that the element's own coefficients stay in
    // force while the springs are elastic. Shear: the plane's elastic shear flexibility.
    const double third = 0.3333333333333333;
    if (k < 2) return third / bendingZ;
    if (k < 4) return third / bendingY;
    return k < 6 ? shearFlexY : shearFlexZ;
}

double BCSection::FlooredTangent(int k)
{
    Material& m = *spring[k];
    const double Et = m.GetTangent();
    const double floor = 1e-9 * std::fabs(m.GetInitialTangent());
    return std::fabs(Et) >= floor && Et != 0.0 ? Et : (floor > 0.0 ? floor : 1e-300);
}

void BCSection::SpringIncrements(const Matrix& dD, double dF[8], double dEps[8])
{
    const double* d = dD.Data();
    // The event query and the update of one pass ask for the increments of the same dD.
    IncrementCache* cache = increments.get();
    if (cache != nullptr && cache->known && std::memcmp(d, cache->incrementOf, sizeof cache->incrementOf) == 0) {
        std::memcpy(dF, cache->force, sizeof cache->force);
        std::memcpy(dEps, cache->strain, sizeof cache->strain);
        return;
    }
    // The rotations the bending springs take: the increment less the slip of yielded shear
    // springs under the load shear.
    double r[6] = {d[0], d[1], d[2], d[3], d[4], d[5]};
    if (loadShearActive) {
        double slip[6];
        LoadShearSlip(loadShear, slip);
        for (int c = 2; c < 6; ++c) r[c] -= slip[c];
    }
    dF[0] = stiffZ[0] * r[2] + stiffZ[1] * r[3];
    dF[1] = stiffZ[2] * r[3] + stiffZ[1] * r[2];
    dF[2] = stiffY[0] * r[4] + stiffY[1] * r[5];
    dF[3] = stiffY[2] * r[5] + stiffY[1] * r[4];
    dF[4] = (dF[0] + dF[1]) / length;
    dF[5] = -dF[4];
    dF[7] = (dF[2] + dF[3]) / length;
    dF[6] = -dF[7];
    if (loadShearActive)
        for (int c = 0; c < 4; ++c) dF[4 + c] += loadShear[c];
    for (int k = 0; k < 8; ++k) {
        const double S = SpringProperty(k);
        dEps[k] = S > 1e-10 ? (dF[k] / S) / springTangent[k] : 0.0;
    }
    if (cache == nullptr) return;
    std::memcpy(cache->incrementOf, d, sizeof cache->incrementOf);
    std::memcpy(cache->force, dF, sizeof cache->force);
    std::memcpy(cache->strain, dEps, sizeof cache->strain);
    cache->known = true;
}

void BCSection::GetEventFactor(double& factor, const Matrix& dD, double remainingFraction, int step)
{
    assert(dD.RowSize() == 6 && "deltaDeform.RowSize() == 6");
    double dF[8], dEps[8];
    SpringIncrements(dD, dF, dEps);
    factor = remainingFraction;
    for (int k = 0; k < 8; ++k) {
        // A rigid spring, or a law linear for good, has no events.
        if (!(SpringProperty(k) > 1e-10) || linear[k]) continue;
        spring[k]->GetEventFactor(factor, dEps[k], factor, step);
    }
}

void BCSection::UpdateState(const Matrix& dD, int step, double fr)
{
    assert(dD.RowSize() == 6 && "deltaDeform.RowSize() == 6");
    double dF[8], dEps[8];
    SpringIncrements(dD, dF, dEps);
    const double* h = hingeFlex;
    double p[8];
    for (int k = 0; k < 4; ++k) p[k] = h[k] * dF[k];
    p[4] = p[5] = (h[4] + h[5]) * (dF[0] + dF[1]);
    p[6] = p[7] = -(h[6] + h[7]) * (dF[2] + dF[3]);

    const double* Fz = elasticFlexZ;
    const double* Fy = elasticFlexY;
    double d[8];
    d[0] = (Fz[0] - shearFlexY + h[0]) * dF[0] + (Fz[1] - shearFlexY) * dF[1];
    d[1] = (Fz[2] - shearFlexY + h[1]) * dF[1] + (Fz[1] - shearFlexY) * dF[0];
    d[2] = (Fy[0] - shearFlexZ + h[2]) * dF[2] + (Fy[1] - shearFlexZ) * dF[3];
    d[3] = (Fy[2] - shearFlexZ + h[3]) * dF[3] + (Fy[1] - shearFlexZ) * dF[2];
    d[4] = d[5] = (shearFlexY + h[4] + h[5]) * (dF[0] + dF[1]);
    d[6] = d[7] = -(shearFlexZ + h[6] + h[7]) * (dF[2] + dF[3]);
    if (loadShearActive) {
        // The slip of yielded springs under the load shear (the same in both rotations).
        double slip[6];
        LoadShearSlip(loadShear, slip);
        p[4] = p[5] = p[4] + slip[2];
        p[6] = p[7] = p[6] - slip[4];
        d[4] = d[5] = d[4] + slip[2];
        d[6] = d[7] = d[6] - slip[4];
        CheckShearMechanism(fr);
    }

    if (lastStep != step) {
        // A new step: the springs start from the committed state.
        cannotFollowDrop = false;
    }
    double* springForce = force.Data();
    bool entered[8] = {}, dropped[8] = {};
    double droppedFrom[8];
    for (int k = 0; k < 8; ++k) {
        const auto i = static_cast<size_t>(k);
        Material& m = *spring[k];
        if (!allLinear) prevStateCodes[i] = stateCodes[i];
        const double property = SpringProperty(k);
        if (!(property > 1e-10)) {
            springForce[k] += fr * dF[k];  // rigid elastic spring
            continue;
        }
        if (linear[k]) {
            // The law's own update, on the strain the section keeps: never yielded, state 0.
            linearStrain[k] += fr * dEps[k];
            const double stress = linearStrain[k] * m.GetInitialTangent();
            if (!allLinear) stateCodes[i] = 0;
            springForce[k] = stress * property;
            continue;
        }
        if (m.IsYielded()) {
            const double t = fr * p[k];
            accumPlasticDeform[i] += t;
            bool positive = t >= 0.0;
            if (lastStep == step && m.GetStress() * dF[k] < 0.0) positive = !positive;
            (positive ? posPlasticDeform : negPlasticDeform)[i] += t;
        }
        const bool falling = m.GetTangent() < 0.0;
        const double before = springForce[k];  // the law's stress times the property, kept so far
        m.UpdateState(dEps[k], step, fr);
        entered[k] = !falling && m.GetTangent() < 0.0;
        // A law that lost stress at once while its strain held or went on outward: a drop at a
        // single strain (a Fracture02 drop that runs back in strain, passed outward).
        const double after = m.GetStress() * property;
        if (std::fabs(after) < (1.0 - kDropShare) * std::fabs(before) && !entered[k] && !falling &&
            before * fr * dEps[k] >= 0.0 && before * after >= 0.0) {
            dropped[k] = true;
            droppedFrom[k] = before / property;
        }
        stateCodes[i] = m.GetStateCode();
        springForce[k] = after;
    }
    for (int k = 0; k <= 4; ++k) deformations[static_cast<size_t>(k)] += fr * d[k];
    deformations[5] = deformations[4];
    deformations[6] += fr * d[6];
    deformations[7] = deformations[6];
    deformations[8] += fr * dD.Data()[0];
    springForce[8] = deformations[8] * axialStiff;
    deformations[9] += fr * dD.Data()[1];
    springForce[9] = deformations[9] * torsionStiff;

    RefreshStiffness();
    // A spring that has just come onto a drop the rest of the member cannot follow takes the
    // state past it that the member's end deformations keep; a second spring may follow.
    for (int k = 0; k < 8; ++k)
        if ((entered[k] || dropped[k]) &&
            JumpPastDrop(k, step, fr * dEps[k], dropped[k] ? droppedFrom[k] : spring[k]->GetStress()))
            RefreshStiffness();
    if (!allLinear) PassStalledFall(step, fr);
    lastStep = step;
}

void BCSection::SetLoadShearIncrement(const double* dV)
{
    bool same = true, active = false;
    for (int c = 0; c < 4; ++c) {
        const double v = dV != nullptr ? dV[c] : 0.0;
        same = same && v == loadShear[c];
        active = active || v != 0.0;
    }
    if (same) return;
    for (int c = 0; c < 4; ++c) loadShear[c] = dV != nullptr ? dV[c] : 0.0;
    loadShearActive = active;
    ForgetIncrements();
}

void BCSection::CheckShearMechanism(double fr)
{
    if (!(fr > 0.0) || shearMechanismPlane >= 0) return;
    for (int plane = 0; plane < 2; ++plane) {
        bool none = true;
        double kept = 0.0;
        for (int end = 0; end < 2 && none; ++end) {
            const int k = 4 + 2 * plane + end;
            Material& m = *spring[k];
            if (!(SpringProperty(k) > 1e-10) || linear[k] || !m.IsYielded()) {
                none = false;
                break;
            }
            const double initial = std::fabs(m.GetInitialTangent());
            const double share = initial > 0.0 ? springTangent[k] / initial : 0.0;
            // The spring's force grows with the load shear: the span load still pushes it.
            none = share < kShearMechanism && m.GetStress() * loadShear[2 * plane + end] > 0.0;
            kept = std::max(kept, share);
        }
        if (!none) continue;
        shearMechanismPlane = plane;
        shearMechanismKept = kept;
        return;
    }
}

void BCSection::LoadShearSlip(const double* V, double* slip) const
{
    // A shear spring of hinge flexibility h under a shear V turns the member's chord by h L V
    // (the spring at J by -h L V: its force is the end force, opposite to the span's shear).
    // The elastic shear flexibility is the member's own and moves nothing here.
    const double* h = hingeFlex;
    const double z = length * (h[4] * V[0] - h[5] * V[1]);
    const double y = length * (h[7] * V[3] - h[6] * V[2]);
    slip[0] = slip[1] = 0.0;
    slip[2] = slip[3] = z;
    slip[4] = slip[5] = y;
}

BCSection::Plane BCSection::PlaneOf(int k)
{
    const bool z = k < 2 || k == 4 || k == 5;
    Plane plane{z, {z ? 0 : 2, z ? 1 : 3, z ? 4 : 7, z ? 5 : 6}, 0};
    while (plane.springs[plane.own] != k) ++plane.own;
    return plane;
}

bool BCSection::AnswerOfTheRest(const Plane& plane, bool atSectionTangents, double hinge[4], double y[2], double& kappa)
{
    bool othersFall = false;
    for (int i = 0; i < 4; ++i) {
        const int j = plane.springs[i];
        const double t = atSectionTangents ? springTangent[j] : FlooredTangent(j);
        othersFall = othersFall || (i != plane.own && t < 0.0);
        hinge[i] = i == plane.own ? 0.0 : (atSectionTangents ? hingeFlex[j] : HingeFlexibility(j, t));
    }
    const double* F = plane.z ? elasticFlexZ : elasticFlexY;
    const double shear = hinge[2] + hinge[3];
    const double a11 = F[0] + shear + hinge[0], a12 = F[1] + shear, a22 = F[2] + shear + hinge[1];
    const double det = a11 * a22 - a12 * a12;
    if (!std::isfinite(det) || (othersFall ? det == 0.0 : !(det > 0.0))) return false;
    const double* u = kPlaneEnds[plane.own];
    y[0] = (a22 * u[0] - a12 * u[1]) / det;
    y[1] = (a11 * u[1] - a12 * u[0]) / det;
    kappa = u[0] * y[0] + u[1] * y[1];
    return std::isfinite(kappa) && (othersFall || kappa > 0.0);
}

double BCSection::HingeRate(int k, double Et) const
{
    // Et times the hinge flexibility of RefreshStiffness, so that a tangent of 0 gives the hinge's
    // whole deformation per unit strain rather than 0 / 0.
    if (k < 4) {
        const double I = k < 2 ? properties.Iz : properties.Iy;
        return I > 1e-10 ? 0.3333333333333333 * length / I - ReferenceFlexibility(k) * Et : 0.0;
    }
    const double Av = k < 6 ? properties.Avy : properties.Avz;
    if (!(Av > 1e-10)) return 0.0;
    return 1.0 / (ShearModulus(1.0, spring[k]->GetPoissonRatio()) * Av * length) - ReferenceFlexibility(k) * Et;
}

double BCSection::HingeFlexibility(int k, double Et) const
{
    double h = 0.0;
    if (k < 4) {
        const double I = k < 2 ? properties.Iz : properties.Iy;
        const bool rigid = !(SpringProperty(k) > 1e-10) || !(I > 1e-10);
        h = rigid ? 0.0 : 0.3333333333333333 / (Et * I / length) - ReferenceFlexibility(k);
    } else {
        const double Av = k < 6 ? properties.Avy : properties.Avz;
        const double G = ShearModulus(Et, spring[k]->GetPoissonRatio());
        h = Av > 1e-10 ? 1.0 / (G * Av * length) - ReferenceFlexibility(k) : 0.0;
    }
    return std::fabs(h) < 1e-20 ? 0.0 : h;
}

void BCSection::PassStalledFall(int step, double fr)
{
    // Only events of no fraction within a step can cycle; a step that moves on forgets them.
    if (!(fr == 0.0 && lastStep == step)) {
        stall.passes = 0;
        return;
    }
    ++stall.passes;
    std::array<int, 8> now{};
    for (int k = 0; k < 8; ++k) now[static_cast<size_t>(k)] = stateCodes[static_cast<size_t>(k)];
    int back = -1;
    const int kept = std::min(stall.passes - 1, Stall::kKept);
    for (int i = 0; i < kept && back < 0; ++i)
        if (stall.codes[static_cast<size_t>(i)] == now) back = i;
    for (int i = Stall::kKept - 1; i > 0; --i)
        stall.codes[static_cast<size_t>(i)] = stall.codes[static_cast<size_t>(i - 1)];
    stall.codes[0] = now;
    if (back < 0) return;
    // The springs whose codes changed along the cycle, and in their planes the one on a fall.
    bool varies[8] = {};
    for (int i = 1; i <= back + 1; ++i)
        for (int k = 0; k < 8; ++k)
            if (stall.codes[static_cast<size_t>(i)][static_cast<size_t>(k)] != now[static_cast<size_t>(k)])
                varies[k] = true;
    for (int t = 0; t < 8; ++t) {
        if (!varies[t]) continue;
        const Plane plane = PlaneOf(t);
        for (int j : plane.springs) {
            if (!(spring[j]->GetTangent() < 0.0)) continue;
            if (JumpPastDrop(j, step, 0.0, spring[j]->GetStress(), true)) {
                RefreshStiffness();
                stall.passes = 0;
                return;
            }
            if (cannotFollowDrop) return;
        }
    }
}

bool BCSection::JumpPastDrop(int k, int step, double increment, double fallStart, bool stalled)
{
    Material& m = *spring[k];
    // A law that has dropped at one strain is already past the start of its fall.
    const bool dropped = fallStart != m.GetStress();
    if (linear[k] || !(SpringProperty(k) > 1e-10) || HingeRate(k, 0.0) <= 0.0) return false;
    const Plane plane = PlaneOf(k);
    const int* springs = plane.springs;
    const int own = plane.own;
    const double arms[4] = {1.0, 1.0, length, length};
    const double* F = plane.z ? elasticFlexZ : elasticFlexY;
    const double direction = increment != 0.0 ? (increment > 0.0 ? 1.0 : -1.0) : (m.GetStress() >= 0.0 ? 1.0 : -1.0);

    // The end moments that k's hinge rotation theta sheds (-y theta), and the stiffness kappa with
    // which the rest of the member answers it, from the section's tangents.
    double hinge[4] = {}, y[2] = {}, kappa = 0.0;
    const auto answerOfTheRest = [&](bool atSectionTangents) {
        return AnswerOfTheRest(plane, atSectionTangents, hinge, y, kappa);
    };
    if (!answerOfTheRest(true)) return false;
    // Whether the member cannot follow the fall: along it the force k sheds falls faster than
    // the rest of the member's rotation can give back (a snap-back at the member's ends).
    const auto rateAt = [&](double Et) { return Et + kappa * HingeRate(k, Et); };
    const double Et0 = m.GetTangent();
    if (!dropped && (!(Et0 < 0.0) || (!stalled && !(rateAt(Et0) < 0.0)))) return false;

    // Along the backbone, event by event, until psi = s (d sigma + kappa Et h d epsilon), summed
    // from the start of the fall, is 0 again: that state keeps the member's end deformations.
    // Each segment a fall (rate < 0) is crossed to its end; on a rising one the strain that
    // closes psi is taken, or the segment to its end when an event comes first. The other
    // springs of the plane take, piece by piece, the end moments and shears k sheds, each along
    // its own law; where one of them meets an event first, the piece ends there and the rest of
    // the member answers anew from the tangents reached.
    // A law that has dropped already starts past its drop: psi holds the drop.
    const double S = SpringProperty(k);
    const double sigmaC = fallStart;
    const double reach = 1e3 * std::max({std::fabs(m.GetStrain()), std::fabs(sigmaC / m.GetInitialTangent()), 1e-12});
    double psi = direction * (m.GetStress() - sigmaC);
    double dM[2] = {}, turned[4] = {};
    double* springForce = force.Data();
    bool closed = false;
    for (int event = 0; event < kJumpEvents && !closed; ++event) {
        if (event > 0 && !answerOfTheRest(false)) break;
        const double Et = m.GetTangent();
        const double rate = rateAt(Et), hr = HingeRate(k, Et);
        const bool closing = psi < 0.0 && rate > 0.0;
        const double dEps = direction * (closing ? -psi / rate : reach);
        double f = 1.0;
        m.GetEventFactor(f, dEps, 1.0, step);
        // The end moments the whole dEps would shed, and each other spring's share of them.
        const double theta = kPlaneSigns[own] * arms[own] * S * hr * dEps;
        const double shed[2] = {-y[0] * theta, -y[1] * theta};
        double dQ[4] = {}, dF[4] = {}, dE[4] = {};
        for (int i = 0; i < 4; ++i) {
            const int j = springs[i];
            if (i == own) continue;
            dQ[i] = kPlaneEnds[i][0] * shed[0] + kPlaneEnds[i][1] * shed[1];
            dF[i] = kPlaneSigns[i] * dQ[i] / arms[i];
            const double Sj = SpringProperty(j);
            if (!(Sj > 1e-10) || linear[j]) continue;
            dE[i] = dF[i] / Sj / FlooredTangent(j);
            spring[j]->GetEventFactor(f, dE[i], f, step);
        }
        const double sigma = m.GetStress();
        m.UpdateState(dEps, step, f);
        for (int i = 0; i < 4; ++i) {
            const int j = springs[i];
            const auto ji = static_cast<size_t>(j);
            if (i == own) continue;
            const double Sj = SpringProperty(j);
            const double t = hinge[i] * f * dQ[i];
            turned[i] += t;
            if (!(Sj > 1e-10)) {
                springForce[j] += f * dF[i];
                continue;
            }
            Material& mj = *spring[j];
            if (linear[j]) {
                linearStrain[j] += f * dF[i] / Sj / mj.GetInitialTangent();
                springForce[j] = linearStrain[j] * mj.GetInitialTangent() * Sj;
                continue;
            }
            if (mj.IsYielded()) {
                accumPlasticDeform[ji] += t;
                (t >= 0.0 ? posPlasticDeform : negPlasticDeform)[ji] += t;
            }
            mj.UpdateState(dE[i], step, f);
            springForce[j] = mj.GetStress() * Sj;
            stateCodes[ji] = mj.GetStateCode();
        }
        for (int e = 0; e < 2; ++e) dM[e] += f * shed[e];
        turned[own] += f * theta;
        psi += direction * (m.GetStress() - sigma + kappa * hr * f * dEps);
        closed = closing && f >= 0.99999999;
        // A fall that no event ends within the reach leads nowhere.
        if (!closing && rate < 0.0 && f >= 0.99999999) break;
    }
    if (!closed) {
        // The law has left the start of its fall: no state of the section is left to go on from.
        cannotFollowDrop = true;
        return false;
    }

    // k's own force and hinge rotation. (k's force change, sign arm S (sigma - sigmaC), is
    // -kappa thetaK to the law's round-off.)
    const auto ki = static_cast<size_t>(k);
    springForce[k] = m.GetStress() * S;
    stateCodes[ki] = m.GetStateCode();
    accumPlasticDeform[ki] += turned[own];
    (turned[own] >= 0.0 ? posPlasticDeform : negPlasticDeform)[ki] += turned[own];
    // The record of the deformations: the ends keep their rotations, shared out anew.
    const double sf = plane.z ? shearFlexY : shearFlexZ;
    const int I = springs[0], J = springs[1];
    deformations[static_cast<size_t>(I)] += (F[0] - sf) * dM[0] + (F[1] - sf) * dM[1] + turned[0];
    deformations[static_cast<size_t>(J)] += (F[2] - sf) * dM[1] + (F[1] - sf) * dM[0] + turned[1];
    const double sheared = (sf * (dM[0] + dM[1]) + turned[2] + turned[3]) * (plane.z ? 1.0 : -1.0);
    deformations[plane.z ? 4 : 6] += sheared;
    deformations[plane.z ? 5 : 7] = deformations[plane.z ? 4 : 6];
    return true;
}

void BCSection::RefreshStiffness()
{
    // Laws linear for good keep their tangents: once formed from them, the stiffness stays.
    if (allLinear && stiffnessOfTangents) return;
    bool same = stiffnessOfTangents;
    for (int k = 0; k < 8; ++k) {
        const double t = FlooredTangent(k);
        same = same && t == springTangent[k];
        springTangent[k] = t;
    }
    if (same) return;
    BeforeStiffnessChange(stiffness);
    ForgetIncrements();
    stiffnessOfTangents = true;

    double* h = hingeFlex;
    for (int k = 0; k < 8; ++k) h[k] = HingeFlexibility(k, springTangent[k]);

    const auto invert = [this](const double* hinge, double kz[3], double ky[3]) {
        const double sz = hinge[4] + hinge[5];
        InvertPlane(elasticFlexZ[0] + sz + hinge[0], elasticFlexZ[1] + sz, elasticFlexZ[2] + sz + hinge[1], kz);
        const double sy = hinge[6] + hinge[7];
        InvertPlane(elasticFlexY[0] + sy + hinge[2], elasticFlexY[1] + sy, elasticFlexY[2] + sy + hinge[3], ky);
    };
    invert(h, stiffZ, stiffY);
    // The stiffness the structure is solved with takes a spring on a falling branch at its
    // elastic stiffness (no hinge flexibility): with its negative tangent the corrections would
    // swing between the fall and the unloading a reversal brings; at its unloading stiffness each
    // correction carries it further along the fall, to where the member finds its balance past
    // the drop. The spring's own increments follow its tangent all the same (stiffZ, stiffY).
    bool falling = false;
    double solverHinge[8];
    for (int k = 0; k < 8; ++k) {
        falling = falling || springTangent[k] < 0.0;
        solverHinge[k] = springTangent[k] < 0.0 ? 0.0 : h[k];
    }
    unloadingStiffness = falling;
    double solverZ[3], solverY[3];
    if (falling) invert(solverHinge, solverZ, solverY);
    WriteBending(falling ? solverZ : stiffZ, falling ? solverY : stiffY);
}

void BCSection::WriteBending(const double kz[3], const double ky[3])
{
    stiffness(2, 2) = kz[0];
    stiffness(2, 3) = stiffness(3, 2) = kz[1];
    stiffness(3, 3) = kz[2];
    stiffness(4, 4) = ky[0];
    stiffness(4, 5) = stiffness(5, 4) = ky[1];
    stiffness(5, 5) = ky[2];
}

void BCSection::CommitState()
{
    for (int k = 0; k < 8 && !allLinear; ++k) {
        const auto i = static_cast<size_t>(k);
        prevStateCodes[i] = stateCodes[i];
        if (linear[k]) continue;  // nothing to commit, state 0
        spring[k]->CommitState();
        stateCodes[i] = spring[k]->GetStateCode();
    }
    RefreshStiffness();
    lastStep = -1;
    cannotFollowDrop = false;
}

bool BCSection::IsYielded()
{
    if (allLinear) return false;
    for (int k = 0; k < 8; ++k)
        if (spring[k]->IsYielded()) return true;
    return false;
}

const char* BCSection::SurfaceName() const { return surface ? surface->GetName().c_str() : "None"; }

void BCSection::Print(std::FILE* file)
{
    PrintNameAndType(file);
    const SectionProperties& p = properties;
    std::fprintf(file, "Mat.=%-s A=%-9.3E Iz=%-9.3E Iy=%-9.3E J=%-9.3E\n", spring[0]->GetName().c_str(), p.A, p.Iz,
                 p.Iy, p.J);
    std::fprintf(file, "                            InterSurf.=%-s Sz=%-9.3E Sy=%-9.3E Avy=%-9.3E Avz=%-9.3E\n",
                 SurfaceName(), p.Sz, p.Sy, p.Avy, p.Avz);
}
