/*
 * Computes stress and tangent for a strain moving back and forth over a three-segment backbone,
 * deriving trial fields (T...) from committed ones (C...). setTrialStrain reloads the committed
 * history, then follows the backbone at a new extreme or hands the step to positiveIncrement or
 * negativeIncrement, which unload to zero and reload through the pinch point. Those two are mirror
 * images and have to change together. commitState makes the latest trial the next starting point,
 * and revertToCommitted restores the committed history, stress and strain.
 */
#include "Material/HystereticMaterial.h"

#include "Utility/Console.h"
#include "Utility/EngineExit.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {
constexpr double POS_INF_STRAIN = 1.0e16;
constexpr double NEG_INF_STRAIN = -1.0e16;
}  // namespace

HystereticMaterial::HystereticMaterial(double m1p, double r1p, double m2p, double r2p, double m3p, double r3p,
                                       double m1n, double r1n, double m2n, double r2n, double m3n, double r3n,
                                       double pinchX, double pinchY, double damfc1, double damfc2, double beta)
    : pinchX(pinchX), pinchY(pinchY), damfc1(damfc1), damfc2(damfc2), beta(beta), mom1p(m1p), rot1p(r1p), mom2p(m2p),
      rot2p(r2p), mom3p(m3p), rot3p(r3p), mom1n(m1n), rot1n(r1n), mom2n(m2n), rot2n(r2n), mom3n(m3n), rot3n(r3n)
{
    // The strict ordering also keeps every denominator in setEnvelope nonzero, so it is tested
    // before the slopes are computed.
    if (!HasOneToOneBackbone(rot1p, rot2p, rot3p, rot1n, rot2n, rot3n)) {
        Console::Fatal(Msg::kBackboneNotOneToOne);
    }

    // Trapezoid areas of both sides; negative rotations times negative moments give positive
    // areas, so the sides add up.
    energyA = 0.5 * (rot1p * mom1p + (rot2p - rot1p) * (mom2p + mom1p) + (rot3p - rot2p) * (mom3p + mom2p) +
                     rot1n * mom1n + (rot2n - rot1n) * (mom2n + mom1n) + (rot3n - rot2n) * (mom3n + mom2n));

    setEnvelope();
    revertToInitial();
}

void HystereticMaterial::setEnvelope()
{
    E1p = mom1p / rot1p;
    E2p = (mom2p - mom1p) / (rot2p - rot1p);
    E3p = (mom3p - mom2p) / (rot3p - rot2p);

    // Negative divided by negative: a branch growing in magnitude has a positive slope here too,
    // so a slope below zero means softening on either side.
    E1n = mom1n / rot1n;
    E2n = (mom2n - mom1n) / (rot2n - rot1n);
    E3n = (mom3n - mom2n) / (rot3n - rot2n);
}

int HystereticMaterial::setTrialStrain(double strain, double /*strainRate*/)
{
    if (TloadIndicator == 0 && strain == 0.0) {
        return 0;
    }

    // Each trial restarts from the committed history, so damage and energy from a discarded trial
    // do not pile up.
    TrotMax = CrotMax;
    TrotMin = CrotMin;
    TrotPu = CrotPu;
    TrotNu = CrotNu;
    Tenergy = Cenergy;
    TloadIndicator = CloadIndicator;

    Tstrain = strain;
    const double dStrain = Tstrain - Cstrain;

    if (TloadIndicator == 0) {
        TloadIndicator = (dStrain < 0.0) ? 2 : 1;
    }

    // Both extremes start at 0, so first loading in either direction lands on the backbone. After
    // damage has enlarged an extreme, the backbone is rejoined only there.
    if (Tstrain >= CrotMax) {
        TrotMax = Tstrain;
        Ttangent = posEnvlpTangent(Tstrain);
        Tstress = posEnvlpStress(Tstrain);
    } else if (Tstrain <= CrotMin) {
        TrotMin = Tstrain;
        Ttangent = negEnvlpTangent(Tstrain);
        Tstress = negEnvlpStress(Tstrain);
    } else {
        if (dStrain < 0.0) {
            negativeIncrement(dStrain);
        } else if (dStrain > 0.0) {
            positiveIncrement(dStrain);
        }
    }

    Tenergy = Cenergy + 0.5 * (Cstress + Tstress) * dStrain;
    return 0;
}

void HystereticMaterial::positiveIncrement(double dStrain)
{
    // Unloading factor, at most 1: with CrotMin at 4 times rot1n and beta 0.5, pow gives 2 and kn
    // becomes 0.5, half the first slope.
    double kn = std::pow(CrotMin / rot1n, beta);
    kn = (kn < 1.0) ? 1.0 : 1.0 / kn;
    double kp = std::pow(CrotMax / rot1p, beta);
    kp = (kp < 1.0) ? 1.0 : 1.0 / kp;

    if (TloadIndicator == 2) {
        TloadIndicator = 1;
        if (Cstress <= 0.0) {
            // Extends the unloading line to zero stress: from strain -0.02 and stress -10 with
            // slope 1000, TrotNu is -0.01.
            TrotNu = Cstrain - Cstress / (E1n * kn);
            // Takes off the elastic energy that unloading gives back, leaving the dissipated part
            // to drive the damage.
            const double energy = Cenergy - 0.5 * Cstress / (E1n * kn) * Cstress;
            double damfc = 0.0;
            if (CrotMin < rot1n) {
                damfc = damfc2 * energy / energyA;
                damfc += damfc1 * (CrotMin - rot1n) / rot1n;
            }
            // Scales the committed extreme, so a CrotMax of 0 stays 0 here and is raised to rot1p
            // below. At CrotMin = 3 rot1n and damfc1 = 0.02, the ductility term alone gives a
            // factor of 1.04.
            TrotMax = CrotMax * (1.0 + damfc);
        }
    }

    TloadIndicator = 1;

    TrotMax = std::max(TrotMax, rot1p);

    const double maxmom = posEnvlpStress(TrotMax);
    const double rotlim = negEnvlpRotlim(CrotMin);
    // Reloading starts at the zero crossing, or further on where a softening negative backbone has
    // already run out of stress.
    const double rotrel = std::max(rotlim, TrotNu);
    // With TrotMax 0.03, pinchY 0.5, maxmom 100 and E1p * kp 5000, rotmp2 is 0.02; from rotrel
    // -0.01 and pinchX 0.5, rotch is then 0.005, at stress 50.
    const double rotmp2 = TrotMax - (1.0 - pinchY) * maxmom / (E1p * kp);
    const double rotch = rotrel + (rotmp2 - rotrel) * pinchX;

    if (Tstrain < TrotNu) {
        Ttangent = E1n * kn;
        Tstress = Cstress + Ttangent * dStrain;
        if (Tstress >= 0.0) {
            Tstress = 0.0;
            Ttangent = E1n * 1.0e-9;
        }
    } else if (Tstrain < rotch) {
        if (Tstrain <= rotrel) {
            Tstress = 0.0;
            Ttangent = E1p * 1.0e-9;
        } else {
            Ttangent = maxmom * pinchY / (rotch - rotrel);
            // tmp1 climbs from the committed point at the unloading slope, while tmp2 is the
            // reload line. Taking the lower lets a reload that starts below the line rise stiffly
            // until it meets it.
            const double tmp1 = Cstress + E1p * kp * dStrain;
            const double tmp2 = (Tstrain - rotrel) * Ttangent;
            if (tmp1 < tmp2) {
                Tstress = tmp1;
                Ttangent = E1p * kp;
            } else {
                Tstress = tmp2;
            }
        }
    } else {
        // Runs from the pinch point to the target: in the example above 50 / (0.03 - 0.005) =
        // 2000, which reaches maxmom at TrotMax.
        Ttangent = (1.0 - pinchY) * maxmom / (TrotMax - rotch);
        const double tmp1 = Cstress + E1p * kp * dStrain;
        const double tmp2 = pinchY * maxmom + (Tstrain - rotch) * Ttangent;
        if (tmp1 < tmp2) {
            Tstress = tmp1;
            Ttangent = E1p * kp;
        } else {
            Tstress = tmp2;
        }
    }
}

// Mirror of positiveIncrement for a falling strain; the comparisons flip because reload stresses
// are negative and the one nearer zero has to win.
void HystereticMaterial::negativeIncrement(double dStrain)
{
    double kn = std::pow(CrotMin / rot1n, beta);
    kn = (kn < 1.0) ? 1.0 : 1.0 / kn;
    double kp = std::pow(CrotMax / rot1p, beta);
    kp = (kp < 1.0) ? 1.0 : 1.0 / kp;

    if (TloadIndicator == 1) {
        TloadIndicator = 2;
        if (Cstress >= 0.0) {
            TrotPu = Cstrain - Cstress / (E1p * kp);
            const double energy = Cenergy - 0.5 * Cstress / (E1p * kp) * Cstress;
            double damfc = 0.0;
            if (CrotMax > rot1p) {
                damfc = damfc2 * energy / energyA;
                damfc += damfc1 * (CrotMax - rot1p) / rot1p;
            }
            TrotMin = CrotMin * (1.0 + damfc);
        }
    }

    TloadIndicator = 2;

    // Gives the reload a target no nearer than the first negative backbone point, even if that
    // side was never loaded.
    TrotMin = std::min(TrotMin, rot1n);

    const double minmom = negEnvlpStress(TrotMin);
    const double rotlim = posEnvlpRotlim(CrotMax);
    const double rotrel = std::min(rotlim, TrotPu);
    const double rotmp2 = TrotMin - (1.0 - pinchY) * minmom / (E1n * kn);
    const double rotch = rotrel + (rotmp2 - rotrel) * pinchX;

    if (Tstrain > TrotPu) {
        Ttangent = E1p * kp;
        Tstress = Cstress + Ttangent * dStrain;
        if (Tstress <= 0.0) {
            Tstress = 0.0;
            Ttangent = E1p * 1.0e-9;
        }
    } else if (Tstrain > rotch) {
        if (Tstrain >= rotrel) {
            Tstress = 0.0;
            Ttangent = E1n * 1.0e-9;
        } else {
            Ttangent = minmom * pinchY / (rotch - rotrel);
            const double tmp1 = Cstress + E1n * kn * dStrain;
            const double tmp2 = (Tstrain - rotrel) * Ttangent;
            if (tmp1 > tmp2) {
                Tstress = tmp1;
                Ttangent = E1n * kn;
            } else {
                Tstress = tmp2;
            }
        }
    } else {
        Ttangent = (1.0 - pinchY) * minmom / (TrotMin - rotch);
        const double tmp1 = Cstress + E1n * kn * dStrain;
        const double tmp2 = pinchY * minmom + (Tstrain - rotch) * Ttangent;
        if (tmp1 > tmp2) {
            Tstress = tmp1;
            Ttangent = E1n * kn;
        } else {
            Tstress = tmp2;
        }
    }
}

int HystereticMaterial::commitState()
{
    CrotMax = TrotMax;
    CrotMin = TrotMin;
    CrotPu = TrotPu;
    CrotNu = TrotNu;
    Cenergy = Tenergy;
    CloadIndicator = TloadIndicator;

    Cstress = Tstress;
    Cstrain = Tstrain;
    return 0;
}

int HystereticMaterial::revertToCommitted()
{
    TrotMax = CrotMax;
    TrotMin = CrotMin;
    TrotPu = CrotPu;
    TrotNu = CrotNu;
    Tenergy = Cenergy;
    TloadIndicator = CloadIndicator;

    Tstress = Cstress;
    Tstrain = Cstrain;
    return 0;
}

int HystereticMaterial::revertToInitial()
{
    CrotMax = 0.0;
    CrotMin = 0.0;
    CrotPu = 0.0;
    CrotNu = 0.0;
    Cenergy = 0.0;
    CloadIndicator = 0;

    Cstress = 0.0;
    Cstrain = 0.0;

    Tstrain = 0.0;
    Tstress = 0.0;
    Ttangent = E1p;

    TrotMax = CrotMax;
    TrotMin = CrotMin;
    TrotPu = CrotPu;
    TrotNu = CrotNu;
    Tenergy = Cenergy;
    TloadIndicator = CloadIndicator;
    return 0;
}

std::unique_ptr<UniaxialMaterial> HystereticMaterial::getCopy()
{
    // The constructor rebuilds the slopes and energyA from the backbone points, so only history,
    // state and tangent are carried over.
    auto copy = std::make_unique<HystereticMaterial>(mom1p, rot1p, mom2p, rot2p, mom3p, rot3p, mom1n, rot1n, mom2n,
                                                     rot2n, mom3n, rot3n, pinchX, pinchY, damfc1, damfc2, beta);
    copy->CrotMax = CrotMax;
    copy->CrotMin = CrotMin;
    copy->CrotPu = CrotPu;
    copy->CrotNu = CrotNu;
    copy->Cenergy = Cenergy;
    copy->CloadIndicator = CloadIndicator;
    copy->Cstress = Cstress;
    copy->Cstrain = Cstrain;
    copy->Ttangent = Ttangent;
    return copy;
}

double HystereticMaterial::posEnvlpStress(double strain) const
{
    if (strain <= 0.0) {
        return 0.0;
    } else if (strain <= rot1p) {
        return E1p * strain;
    } else if (strain <= rot2p) {
        return mom1p + E2p * (strain - rot1p);
    } else if (strain <= rot3p || E3p > 0.0) {
        // A rising third segment has no end: with rot2p 0.02, mom2p 120 and E3p 500, a strain of
        // 0.05 gives 135 even if rot3p is 0.04.
        return mom2p + E3p * (strain - rot2p);
    } else {
        return mom3p;
    }
}

double HystereticMaterial::negEnvlpStress(double strain) const
{
    if (strain >= 0.0) {
        return 0.0;
    } else if (strain >= rot1n) {
        return E1n * strain;
    } else if (strain >= rot2n) {
        return mom1n + E2n * (strain - rot1n);
    } else if (strain >= rot3n || E3n > 0.0) {
        return mom2n + E3n * (strain - rot2n);
    } else {
        return mom3n;
    }
}

// At a point shared by two segments the slope of the one nearer the origin is returned.
double HystereticMaterial::posEnvlpTangent(double strain) const
{
    if (strain < 0.0) {
        return E1p * 1.0e-9;
    } else if (strain <= rot1p) {
        return E1p;
    } else if (strain <= rot2p) {
        return E2p;
    } else if (strain <= rot3p || E3p > 0.0) {
        return E3p;
    } else {
        return E1p * 1.0e-9;
    }
}

double HystereticMaterial::negEnvlpTangent(double strain) const
{
    if (strain > 0.0) {
        return E1n * 1.0e-9;
    } else if (strain >= rot1n) {
        return E1n;
    } else if (strain >= rot2n) {
        return E2n;
    } else if (strain >= rot3n || E3n > 0.0) {
        return E3n;
    } else {
        return E1n * 1.0e-9;
    }
}

double HystereticMaterial::posEnvlpRotlim(double strain) const
{
    if (strain <= rot1p) {
        return POS_INF_STRAIN;
    }
    double rotlim = POS_INF_STRAIN;
    bool applied = false;
    if (strain > rot1p && strain <= rot2p && E2p < 0.0) {
        // Zero crossing of the second segment: rot1p 0.01, mom1p 100 and E2p -5000 give 0.03.
        rotlim = rot1p - mom1p / E2p;
        applied = true;
    }
    if (strain > rot2p && E3p < 0.0) {
        rotlim = rot2p - mom2p / E3p;
        applied = true;
    }
    // The segment may end before its crossing: if rot2p is 0.02 in that example and the third
    // segment is flat, the stress at 0.03 is still 50, so no limit applies.
    if (!applied || posEnvlpStress(rotlim) > 0.0) {
        return POS_INF_STRAIN;
    }
    return rotlim;
}

// Mirror of posEnvlpRotlim: the crossing lies at a more negative strain than the segment's start.
double HystereticMaterial::negEnvlpRotlim(double strain) const
{
    if (strain >= rot1n) {
        return NEG_INF_STRAIN;
    }
    double rotlim = NEG_INF_STRAIN;
    bool applied = false;
    if (strain < rot1n && strain >= rot2n && E2n < 0.0) {
        rotlim = rot1n - mom1n / E2n;
        applied = true;
    }
    if (strain < rot2n && E3n < 0.0) {
        rotlim = rot2n - mom2n / E3n;
        applied = true;
    }
    if (!applied || negEnvlpStress(rotlim) < 0.0) {
        return NEG_INF_STRAIN;
    }
    return rotlim;
}
