/*
 * Follows a reinforcing bar through strain reversals and reports its engineering stress and
 * tangent. setTrialStrain goes back to the committed state, converts the strain and calls the rule
 * of the current branch, which stays on its curve, starts a new one at a reversal, or hands the
 * same strain to another branch through ContinueAt. Rules detect a reversal by comparing the trial
 * state T with the committed state C, so commitState must accept a point before a reversal from it
 * can be seen. Buckling and fatigue enter when results are read; the stress in T stays free of
 * both.
 */
#include "Material/ReinforcingSteel.h"

#include "Utility/Console.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

// Tolerance of every test whether a curve's target has been reached.
constexpr double kZeroTol = 1e-14;
constexpr double kThreePi = 9.42477796076938;
// The natural-strain offset of the end of the transition beyond eshp.
constexpr double kTransition = 0.0002;

}  // namespace

ReinforcingSteel::ReinforcingSteel(const Parameters& q)
    : fy(q.fy), fu(q.fu), Es(q.Es), Esh(q.Esh), esh(q.esh), eult(q.eult), bucklingModel(q.bucklingModel), lsr(q.lsr),
      alpha(q.alpha), rBuckle(std::clamp(q.r, 0.0, 1.0)), gama(q.gama), Cf(q.Cf), invAf(1.0), Cd(q.Cd), rc1(q.rc1),
      rc2(q.rc2), rc3(q.rc3), A1(q.A1), HardLim(q.HardLim)
{
    if (q.Cf == 0.0 || q.af == 0.0) {
        // With so large a Cf the damage terms in ExchangePlastic practically vanish, so fatigue is
        // switched off without a separate test there.
        Cf = 9.9e30;
        invAf = 1.0;
    } else {
        invAf = 1.0 / q.af;
    }
    Fd = (q.Cf != 0.0 && q.af != 0.0 && q.Cd != 0.0) ? std::pow(q.Cf / q.Cd, 1.0 / q.af) : 0.0;
    // Yield and ultimate points are converted to natural strain and true stress. For fy = 400 and
    // Es = 200000 the yield strain 0.002 becomes eyp = 0.001998, fyp = 400.8 and Esp about 200600.
    eyp = std::log(1.0 + fy / Es);
    fyp = fy * (1.0 + fy / Es);
    Esp = fyp / eyp;
    eup = std::log(1.0 + eult);
    fup = fu * (1.0 + eult);
    // Has to come last: it builds the backbone from the constants derived above.
    revertToInitial();
}

// ---- backbone --------------------------------------------------------------------------------

double ReinforcingSteel::HardeningCurveStress(double e) const
{
    // m falls from 1 at eshp to 0 at eup, so the curve runs from fshp to exactly fup. Past eup the
    // base of the power would be negative, which is why Fb and Eb test for e > eup before they get
    // here.
    const double m = std::pow((eup - e) / (eup - eshp), p);
    return fshp + (1.0 - m) * (fint - fshp) + (e - eshp) * fup;
}

void ReinforcingSteel::UpdateBackbone()
{
    // The constants depend on h alone: a revert to the same h (every trial) keeps them.
    if (T.hardening == backboneHardening) return;
    backboneHardening = T.hardening;
    const double ey = fy / Es;
    // Only the plateau is scaled: with ey = 0.002, esh = 0.012 and a hardening factor of 0.5,
    // strain hardening starts at 0.007.
    const double eshShort = ey + (esh - ey) * T.hardening;
    eshp = std::log(1.0 + eshShort);
    fshp = fy * (1.0 + eshShort);
    fint = fup * (1.0 - eup + eshp);
    // fup is taken out of the initial slope because the linear term in HardeningCurveStress adds
    // it back.
    Eshp = (1.0 + eshShort) * (1.0 + eshShort) * Esh + fshp - fup;
    Eypp = (fshp - fyp) / (eshp - eyp);
    // The plateau line's stress at zero strain, so that fpl + e * Eypp passes through the yield
    // point.
    fpl = fyp - eyp * Eypp;
    p = Eshp * (eup - eshp) / (fint - fshp);
    const double s2 = HardeningCurveStress(eshp + kTransition);
    Eshpb = Eshp * std::pow((fint - s2) / (fint - fshp), 1.0 - 1.0 / p);
    eshpa = eshp + kTransition - 2.0 * (s2 - fshp) / Eshpb;
}

double ReinforcingSteel::Fb(double e) const
{
    if (e < 0.0) return -Fb(-e);
    // Starts with slope Esp and bends smoothly into the line fpl + e * Eypp, so there is no corner
    // at yield.
    if (e <= eshpa) return e * (Eypp + (Esp - Eypp) / std::pow(1.0 + std::pow(e * (Esp - Eypp) / fpl, 10.0), 0.1));
    if (e > eup) return (e - eshp) * fup + fint;
    if (e < eshp + kTransition) {
        const double a = e - eshpa;
        // This parabola is the integral of the tangent that Eb raises linearly from Eypp to Eshpb;
        // the two must be changed together.
        return a * a * (Eshpb - Eypp) / (2.0 * (eshp + kTransition - eshpa)) + e * Eypp + fpl;
    }
    return HardeningCurveStress(e);
}

double ReinforcingSteel::Eb(double e) const
{
    if (e < 0.0) e = -e;
    // The exponent 1.1 comes from differentiating the 0.1 root in Fb.
    if (e <= eshpa) return Eypp + (Esp - Eypp) / std::pow(1.0 + std::pow(e * (Esp - Eypp) / fpl, 10.0), 1.1);
    if (e > eup) return fup;
    if (e < eshp + kTransition) return Eypp + (Eshpb - Eypp) * (e - eshpa) / (eshp + kTransition - eshpa);
    const double m = std::pow((eup - e) / (eup - eshp), p);
    return Eshp * std::pow(m, 1.0 - 1.0 / p) + fup;
}

void ReinforcingSteel::UpdateHardening(double q)
{
    const double bp = T.eAbsMax - Fb(T.eAbsMax) / Esp;
    const double bn = T.eAbsMin - Fb(T.eAbsMin) / Esp;
    // Only plastic strain beyond the larger of the two backbone excursions shortens the plateau.
    // With A1 = 4, q = 0.05, bp = 0.02 and bn = -0.01 the factor is 1 - 4 * 0.03 = 0.88. Both
    // excursions are read from the backbone as it stands before the rebuild below.
    double h = (-bn < bp) ? 1.0 - A1 * (q - bp) : 1.0 - A1 * (q + bn);
    if (h < HardLim) h = HardLim;
    if (h > 1.0) h = 1.0;
    T.hardening = h;
    UpdateBackbone();
}

double ReinforcingSteel::ReversalModulus() const
{
    const double emax = T.eMax > -T.eMin ? T.eMax : -T.eMin;
    // Unloading gets softer with the largest strain reached on either side: about 1.0 Esp for emax
    // = 0, 0.884 Esp for 0.01, and towards 0.82 Esp for very large strains.
    return Esp * (0.82 + 1.0 / (5.55 + 1000.0 * emax));
}

// ---- fatigue ---------------------------------------------------------------------------------

double ReinforcingSteel::HalfCyclePlastic(double de, double df) const
{
    // The elastic part is taken off the strain range: de = 0.01 and df = 400 with Esp = 200000
    // leave 0.008. A purely elastic range gives 0, which also keeps the base of the damage power
    // from going negative.
    return std::max(std::fabs(de) - std::fabs(df) / Esp, 0.0);
}

void ReinforcingSteel::ExchangePlastic(int level, double plastic)
{
    const double old = T.ePlastic[level];
    // The level's old share is removed as the new one is added, so a growing half-cycle counts
    // once. With Cf = 0.1 and invAf = 2, growth from 0.01 to 0.02 adds 0.04 - 0.01 = 0.03. When a
    // rule sets ePlastic to 0 directly, without this call, the damage so far is kept and a new
    // half-cycle begins.
    T.damage += std::pow(plastic / Cf, invAf) - std::pow(old / Cf, invAf);
    T.cumPlastic += plastic - old;
    T.ePlastic[level] = plastic;
}

double ReinforcingSteel::ScaleFactor()
{
    if (failed) return 0.0;
    double s = 1.0 - T.damage * Fd;
    // Past a damage of 1 the strength drops steeply: even with Fd = 0 the factor is down to 0 at a
    // damage of 1.04.
    if (T.damage > 1.0) s -= 25.0 * (T.damage - 1.0);
    if (s < 0.0) {
        // failed is not part of State, so revertToCommitted leaves it set; revertToInitial clears
        // it.
        failed = true;
        T.branch = -1;
        Console::Say(Msg::kSteelBarFailed);
        s = 0.0;
    }
    return s;
}

// ---- buckling --------------------------------------------------------------------------------

double ReinforcingSteel::Buckled(double e, double f)
{
    if (bucklingModel == 1) {
        const double ref = T.eAbsMax - fint / Esp;
        if (lsr > 0.0 && e < ref) {
            const double x = std::sqrt(32.0 / (ref - e)) / (kThreePi * lsr);
            // k dips to 0.9 at x = 1 and is back at 1 once x is 0.25 or more away.
            const double k = std::fabs(x - 1.0) <= 0.25 ? 1.0 - 0.4 * (0.25 - std::fabs(x - 1.0)) : 1.0;
            // Near ref, x is large, so k and the min are both 1, the bracket equals gama + 1 and
            // the result is f itself. The reduction therefore sets in without a jump.
            return fint * gama -
                   (gama + rBuckle + k * (1.0 - rBuckle) * std::min(x, 1.0)) * (fint * gama - f) / (gama + 1.0);
        }
        return f;
    }
    if (bucklingModel == 2) {
        const double ref = T.eAbsMax - fint / Esp;
        const double x = e - ref;
        if (lsr > 0.0 && x < -eyp) {
            const double c = std::sqrt(2000.0 * fyp / Esp);
            // eb lies at least seven yield strains into compression, so the divisor eyp + eb below
            // cannot become 0.
            const double eb = -eyp * std::max(55.0 - 2.3 * c * lsr, 7.0);
            const double fbk = Fb(eb);
            // Both values are compressive, so min picks the larger magnitude: the residual stress
            // does not drop below 0.2 fyp.
            const double fres = std::min((1.1 - 0.016 * c * lsr) * alpha * fbk, -0.2 * fyp);
            const int remainder = T.branch % 4;
            if (remainder == 0 || remainder == 1 || T.branch == -1) {
                // The end stress is refreshed on branches 4 and 5; deeper upward branches work
                // with the value stored last.
                if (T.branch == 4 || T.branch == 5) fs = curve.Stress(ref - eyp);
                double v = f;
                if (eb <= x && x < -eyp)
                    v = curve.fr * (1.0 - (1.0 - fres / fbk) * (eyp + x) / (eyp + eb));
                else if (x < eb)
                    v = std::min(-0.2 * fyp, (fres - 0.02 * Esp * (x - eb)) * curve.fr / fbk);
                // Maps the curve linearly: f = curve.fr gives the buckled start stress v, and f =
                // fs gives fs, so the buckled path rejoins the plain one there.
                return fs - (fs - v) * (fs - f) / (fs - curve.fr);
            }
            // The factor on f falls from 1 at x = -eyp to fres / fbk at x = eb.
            if (eb <= x && x < -eyp) return f * (1.0 - (1.0 - fres / fbk) * (x + eyp) / (eyp + eb));
            if (x < eb) return std::min(f * (fres - 0.02 * Esp * (x - eb)) / fbk, -0.2 * fyp);
            return f;
        }
        return f;
    }
    return f;
}

double ReinforcingSteel::BuckledTangent()
{
    // A central difference over 0.0001 with the stress held fixed gives only the direct effect of
    // strain on buckling; T.tangent adds the slope of the curve.
    return (Buckled(T.strain + 0.00005, T.stress) - Buckled(T.strain - 0.00005, T.stress)) * 10000.0 + T.tangent;
}

// ---- results ---------------------------------------------------------------------------------

double ReinforcingSteel::getStrain() { return std::exp(T.strain) - 1.0; }

double ReinforcingSteel::getStress()
{
    if (failed) return 0.0;
    double b = T.stress;
    if (bucklingModel == 1 || bucklingModel == 2) b = Buckled(T.strain, T.stress);
    // Dividing by exp(T.strain), which is 1 + e, turns true stress into engineering stress.
    const double result = ScaleFactor() * b / std::exp(T.strain);
    if (!std::isfinite(result)) Console::Say(Msg::kSteelBadStress);
    return result;
}

double ReinforcingSteel::getTangent()
{
    double t = T.tangent;
    if (bucklingModel == 1 || bucklingModel == 2) t = BuckledTangent();
    const double stretch = std::exp(T.strain);
    // From s = f / stretch and de = stretch * den follows ds/de = (t - f) / stretch^2.
    const double result = ScaleFactor() * (t - T.stress) / (stretch * stretch);
    if (!std::isfinite(result)) Console::Say(Msg::kSteelBadTangent);
    return result;
}

// ---- lifecycle -------------------------------------------------------------------------------

int ReinforcingSteel::revertToInitial()
{
    T = State{};
    failed = false;
    // Needs the hardening factor just reset to 1 in T. C is copied only after the tangent is set,
    // so that both states start with Esp.
    UpdateBackbone();
    T.tangent = Esp;
    C = T;
    curve = ReinforcingSteelCurve{};
    for (ReinforcingSteelCurve& slot : stored) slot = ReinforcingSteelCurve{};
    rememberedStrain = 0.0;
    fs = 0.0;
    return 0;
}

int ReinforcingSteel::commitState()
{
    C = T;
    // Branches 3 and 4 go to slot 2, 5 and 6 to slot 3, up to 19 and 20 in slot 10. The backbones
    // have no curve to store.
    if (T.branch > 2) stored[(T.branch + 1) / 2] = curve;
    return 0;
}

int ReinforcingSteel::revertToCommitted()
{
    const double trialStrain = T.strain;
    T = C;
    T.strain = trialStrain;
    // The backbone constants and the curve are not part of State, so they are brought back
    // separately, from the restored hardening factor and branch.
    UpdateBackbone();
    if (T.branch > 2) curve = stored[(T.branch + 1) / 2];
    return 0;
}

std::unique_ptr<UniaxialMaterial> ReinforcingSteel::getCopy() { return std::make_unique<ReinforcingSteel>(*this); }

int ReinforcingSteel::setTrialStrain(double strain, double /*strainRate*/)
{
    // Rules measure from the last commit, so a new trial must not continue from the previous one.
    revertToCommitted();
    if (!std::isfinite(strain)) {
        Console::Say(Msg::kSteelBadTrialStrain);
        return -1;
    }
    // Keeps the logarithm well away from its pole at -1; the limit corresponds to a natural strain
    // of about -3.
    if (strain < -0.95) {
        Console::Say(Msg::kSteelLargeCompression);
        return -1;
    }
    T.strain = std::log(1.0 + strain);
    if (T.strain == C.strain) return 0;
    // The first movement away from zero chooses the tension or the compression backbone.
    if (T.branch == 0) T.branch = T.strain > 0.0 ? 1 : 2;
    if (std::isfinite(curve.fch)) {
        const int status = Rule(T.branch);
        if (std::isfinite(T.stress) && std::isfinite(T.tangent)) return status;
    }
    Console::Say(Msg::kSteelBadStressOrTangent);
    return -1;
}

// ---- curves ----------------------------------------------------------------------------------

int ReinforcingSteel::SetCurve(double er, double fr, double Er, double ea, double fa, double Ea, bool slopeGuard)
{
    curve.er = er;
    curve.fr = fr;
    curve.Er = Er;
    curve.ea = ea;
    curve.fa = fa;
    curve.Ea = Ea;
    // The ends must differ in strain, since their distance is the divisor.
    curve.Esec = (fa - fr) / (ea - er);
    curve.R = rc2 * std::pow(fyp / Esp, rc1) * (1.0 - rc3 * std::fabs(ea - er));
    if (slopeGuard) {
        if (curve.Esec < curve.Ea) curve.Ea = 0.999 * curve.Esec;
        if (curve.Esec > curve.Er) curve.Er = 1.001 * curve.Esec;
    }
    return curve.Fit();
}

void ReinforcingSteel::OnCurve()
{
    T.stress = curve.Stress(T.strain);
    T.tangent = curve.Tangent(T.strain);
}

// ---- branch rules ----------------------------------------------------------------------------

int ReinforcingSteel::ContinueAt(int branch)
{
    T.branch = branch;
    // The same trial strain is evaluated again under the new branch. C.strain has not changed, so
    // a branch entered at a reversal sees itself as continuing, not reversing once more.
    return Rule(branch);
}

int ReinforcingSteel::Rule(int branch)
{
    switch (branch) {
    case 0:
        T.stress = 0.0;
        T.tangent = Esp;
        return 0;
    case -1:
        T.stress = 0.0;
        T.tangent = Esp * 1e-6;
        return 0;
    case 1: return Rule1();
    case 2: return Rule2();
    case 3: return Rule3();
    case 4: return Rule4();
    case 5: return Rule5();
    case 6: return Rule6();
    case 7: return Rule7();
    case 8: return Rule8();
    default: return RuleDeeper();
    }
}

// Tension backbone. On a reversal, the shifted trial strain decides the case: the hardening range
// and the plateau each start a branch 3 curve with their own target, while the elastic range runs
// back along the backbone and crosses to branch 2 below shiftT.
int ReinforcingSteel::Rule1()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e >= ec) {
        T.stress = Fb(e - T.shiftT);
        T.tangent = Eb(e - T.shiftT);
        Bookkeep(0, e - T.eMin, T.stress - stored[1].fr);
        return 0;
    }
    int status = 0;
    if (e - T.shiftT - eshp > -kZeroTol) {
        // Reversal in the hardening range.
        const double er = ec;
        T.eAbsMax = ec - T.shiftT;
        T.eMax = std::max(T.eMax, ec);
        // The target lies at the furthest compression reached, or just inside the hardening range
        // if compression has not got that far.
        double t = T.eAbsMin > -eshp ? -eshp - 1e-14 : T.eAbsMin;
        // Blends the zero-stress strain after unloading from here with that after unloading from
        // the onset of hardening. With eyp = 0.002 the divisor is 0.02, so a shifted strain of
        // 0.02 gives the onset a weight of 0.37.
        const double w = std::exp(-(ec - T.shiftT) / (5000.0 * eyp * eyp));
        const double candidate = (1.0 - w) * (ec - fc / Esp) + w * (eshp + T.shiftT - fshp / Esp);
        if (candidate > T.shiftC) {
            // Lowering t by the amount the shift grows keeps ea in place: from shiftC = 0.001 and
            // t = -0.02 to a candidate of 0.004, t becomes -0.023 and ea stays -0.019.
            t -= candidate - T.shiftC;
            T.shiftC = candidate;
        }
        double ea = t + T.shiftC;
        const double fr = fc;
        // Slot 0 holds no curve; its fr keeps the stress where the tension backbone was left,
        // which Rule2 needs for its bookkeeping.
        stored[0].fr = fc;
        const double Er = ReversalModulus();
        // The argument still reads the old backbone. The call rebuilds it, so fa and Ea have to be
        // read afterwards.
        UpdateHardening(T.cumPlastic + er - t - (fc - Fb(t)) / Esp);
        const double fa = Fb(t);
        const double Ea = Eb(t);
        if ((fa - fr) / (ea - er) < Ea) {
            // If the secant is flatter than the end tangent, the compression backbone is moved
            // until the secant slope equals Ea.
            T.shiftC = er + (fa - fr) / Ea - t;
            ea = t + T.shiftC;
            Console::Say(Msg::kSteelAnchorAdjusted);
        }
        status = SetCurve(er, fr, Er, ea, fa, Ea, false);
    } else if (e - T.shiftT - eyp > -kZeroTol) {
        // Reversal on the plateau: aims at the same fraction of the compressive plateau.
        const double er = ec;
        T.eAbsMax = ec - T.shiftT;
        T.eMax = std::max(T.eMax, ec);
        const double fr = fc;
        stored[0].fr = fc;
        const double Er = ReversalModulus();
        T.shiftC = er - fr / Esp;
        // With eyp = 0.002, eshp = 0.012 and a shifted strain of 0.007, v is 0.5 and the target t
        // is -0.007.
        const double v = (ec - T.shiftT - eyp) / (eshp - eyp);
        const double t = -eyp - (eshp - eyp) * v;
        const double ea = t + T.shiftC;
        UpdateHardening(er + T.cumPlastic - t - (fr - Fb(t)) / Esp);
        const double fa = Fb(t);
        // Interpolates the flexibility from 1 / Esp at v = 0 to 1 / Eshp at v = 1. For Esp =
        // 200000, Eshp = 5000 and v = 0.5 this gives about 9756.
        const double Ea = 1.0 / (1.0 / Esp + v * (1.0 / Eshp - 1.0 / Esp));
        status = SetCurve(er, fr, Er, ea, fa, Ea, true);
    } else {
        if (e - T.shiftT > -kZeroTol) {
            T.stress = Fb(e - T.shiftT);
            T.tangent = Eb(e - T.shiftT);
            return 0;
        }
        return ContinueAt(2);
    }
    T.ePlastic[2] = 0.0;
    const int next = ContinueAt(3);
    return status != 0 ? status : next;
}

// Mirror of Rule1 for the compression backbone: reversals start branch 4, and slot 1 keeps the
// stress where this backbone was left.
int ReinforcingSteel::Rule2()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e <= ec) {
        T.stress = Fb(e - T.shiftC);
        T.tangent = Eb(e - T.shiftC);
        Bookkeep(1, e - T.eMax, T.stress - stored[0].fr);
        return 0;
    }
    int status = 0;
    if (e - T.shiftC + eshp < kZeroTol) {
        // Reversal in the hardening range.
        const double er = ec;
        T.eAbsMin = ec - T.shiftC;
        T.eMin = std::min(T.eMin, ec);
        double t = T.eAbsMax < eshp ? eshp + 1e-14 : T.eAbsMax;
        const double w = std::exp((ec - T.shiftC) / (5000.0 * eyp * eyp));
        const double candidate = (1.0 - w) * (ec - fc / Esp) + w * (fshp / Esp + T.shiftC - eshp);
        if (candidate < T.shiftT) {
            // Here shiftT can only fall, and t grows by the same amount so that ea keeps its
            // natural strain.
            t += T.shiftT - candidate;
            T.shiftT = candidate;
        }
        const double ea = t + T.shiftT;
        const double fr = fc;
        stored[1].fr = fc;
        const double Er = ReversalModulus();
        UpdateHardening(t + T.cumPlastic - er - (Fb(t) - fr) / Esp);
        status = SetCurve(er, fr, Er, ea, Fb(t), Eb(t), false);
    } else if (e - T.shiftC + eyp < kZeroTol) {
        // Reversal on the plateau.
        const double er = ec;
        T.eAbsMin = ec - T.shiftC;
        T.eMin = std::min(T.eMin, ec);
        const double fr = fc;
        stored[1].fr = fc;
        const double Er = ReversalModulus();
        T.shiftT = er - fr / Esp;
        const double v = (eyp + ec - T.shiftC) / (eyp - eshp);
        const double t = eyp + (eshp - eyp) * v;
        const double ea = t + T.shiftT;
        UpdateHardening(t + T.cumPlastic - er - (Fb(t) - fr) / Esp);
        const double fa = Fb(t);
        const double Ea = 1.0 / (1.0 / Esp + v * (1.0 / Eshp - 1.0 / Esp));
        status = SetCurve(er, fr, Er, ea, fa, Ea, true);
    } else {
        if (e - T.shiftC < kZeroTol) {
            T.stress = Fb(e - T.shiftC);
            T.tangent = Eb(e - T.shiftC);
            return 0;
        }
        return ContinueAt(1);
    }
    T.ePlastic[2] = 0.0;
    const int next = ContinueAt(4);
    return status != 0 ? status : next;
}

int ReinforcingSteel::Rule3()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e > ec) {
        // Re-reversal: back towards the tension backbone.
        T.eAbsMin = std::min(T.eAbsMin, ec - T.shiftC);
        const double er = ec;
        // After a short return the target is eAbsMax itself, after a longer one slightly beyond.
        // With fyp / Esp = 0.0024, a return of 0.0025 exceeds the threshold 0.002 by 0.0005; the
        // overshoot is capped at 0.0008.
        const double x = std::clamp((stored[2].er - ec) - fyp / (1.2 * Esp), 0.0, fyp / (3.0 * Esp));
        const double ea = x + T.eAbsMax + T.shiftT;
        const double fr = fc;
        const double Er = ReversalModulus();
        UpdateHardening(ea + T.cumPlastic - er - (Fb(ea - T.shiftT) - fr) / Esp);
        const int status = SetCurve(er, fr, Er, ea, Fb(ea - T.shiftT), Eb(ea - T.shiftT), true);
        if (!std::isfinite(T.stress) || !std::isfinite(T.tangent)) {
            Console::Say(Msg::kSteelBadStressOrTangent);
            return -1;
        }
        T.ePlastic[3] = 0.0;
        const int next = ContinueAt(5);
        return status != 0 ? status : next;
    }
    if (e - curve.ea <= kZeroTol) {
        // The backbone continues the same half-cycle, so its plastic strain moves along to level
        // 1, where the next exchange replaces it instead of counting it twice.
        T.ePlastic[1] = T.ePlastic[2];
        return ContinueAt(2);
    }
    OnCurve();
    Bookkeep(2, e - T.eMax, T.stress - curve.fr);
    return 0;
}

int ReinforcingSteel::Rule4()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e < ec) {
        // Re-reversal: back towards the compression backbone.
        T.eAbsMax = std::max(T.eAbsMax, ec - T.shiftT);
        const double er = ec;
        // Mirror of the overshoot in Rule3, so x runs from 0 down to minus a third of the yield
        // strain.
        const double x = std::clamp(fyp / (1.2 * Esp) + (stored[2].er - ec), -fyp / (3.0 * Esp), 0.0);
        const double ea = x + T.eAbsMin + T.shiftC;
        const double fr = fc;
        const double Er = ReversalModulus();
        UpdateHardening(T.cumPlastic + er - ea - (fr - Fb(ea - T.shiftC)) / Esp);
        const int status = SetCurve(er, fr, Er, ea, Fb(ea - T.shiftC), Eb(ea - T.shiftC), true);
        if (!std::isfinite(T.stress) || !std::isfinite(T.tangent)) {
            Console::Say(Msg::kSteelBadStressOrTangent);
            return -1;
        }
        T.ePlastic[3] = 0.0;
        const int next = ContinueAt(6);
        return status != 0 ? status : next;
    }
    if (e - curve.ea >= -kZeroTol) {
        T.ePlastic[0] = T.ePlastic[2];
        return ContinueAt(1);
    }
    OnCurve();
    Bookkeep(2, e - T.eMin, T.stress - curve.fr);
    return 0;
}

int ReinforcingSteel::ReestablishFirstCurve(bool tension, double s, double eh, double fh)
{
    const double A = stored[3].ea;
    const double B = stored[3].er;
    const double Cs = stored[2].er;
    // Linear in s: s = B gives the old start Cs, and s = A gives A. With B = 0.01, A = 0.03, Cs =
    // 0.028 and s = 0.02 the new start is 0.029.
    const double er = (A - s) * Cs / (A - B) + A * (s - B) / (A - B);
    const double ea = stored[2].ea;
    const double Er = stored[2].Er;
    if (tension) {
        UpdateHardening((Fb(er - T.shiftT) - fh) / Esp + T.cumPlastic + eh - er);
        const double fr = Fb(er - T.shiftT);
        // The hardening factor is set twice because the start stress and the target each belong to
        // their own plastic-strain measure; fr must be read between the two calls.
        UpdateHardening(T.cumPlastic + eh - ea - (fh - Fb(ea - T.shiftC)) / Esp);
        return SetCurve(er, fr, Er, ea, Fb(ea - T.shiftC), Eb(ea - T.shiftC), false);
    }
    UpdateHardening((fh - Fb(er - T.shiftC)) / Esp + T.cumPlastic + er - eh);
    const double fr = Fb(er - T.shiftC);
    UpdateHardening(T.cumPlastic + ea - eh - (Fb(ea - T.shiftT) - fh) / Esp);
    return SetCurve(er, fr, Er, ea, Fb(ea - T.shiftT), Eb(ea - T.shiftT), false);
}

int ReinforcingSteel::Rule5()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e < ec) {
        const double B = stored[3].er;
        int status = ReestablishFirstCurve(true, ec, ec, fc);
        // The rebuilt first curve serves only to give stress and slope at B, where branch 5 began.
        // Both must be read before SetCurve overwrites it.
        const double fB = curve.Stress(B);
        const double EB = curve.Tangent(B);
        const int second = SetCurve(ec, fc, ReversalModulus(), B, fB, EB, true);
        if (status == 0) status = second;
        T.ePlastic[4] = 0.0;
        const int next = ContinueAt(7);
        return status != 0 ? status : next;
    }
    if (e - curve.ea >= -kZeroTol) {
        // Books the half-cycle up to the exact target, since the trial strain may already lie
        // beyond it.
        ExchangePlastic(3, HalfCyclePlastic(curve.ea - curve.er, curve.fa - curve.fr));
        return ContinueAt(1);
    }
    OnCurve();
    Bookkeep(3, e - curve.er, T.stress - curve.fr);
    return 0;
}

int ReinforcingSteel::Rule6()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e > ec) {
        const double B = stored[3].er;
        int status = ReestablishFirstCurve(false, ec, ec, fc);
        const double fB = curve.Stress(B);
        const double EB = curve.Tangent(B);
        const int second = SetCurve(ec, fc, ReversalModulus(), B, fB, EB, true);
        if (status == 0) status = second;
        T.ePlastic[4] = 0.0;
        const int next = ContinueAt(8);
        return status != 0 ? status : next;
    }
    if (e - curve.ea <= kZeroTol) {
        ExchangePlastic(3, HalfCyclePlastic(curve.ea - curve.er, curve.fa - curve.fr));
        return ContinueAt(2);
    }
    OnCurve();
    Bookkeep(3, e - curve.er, T.stress - curve.fr);
    return 0;
}

int ReinforcingSteel::Rule7()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e > ec) {
        // Branch 9 heads for the branch 5 curve, at the point where branch 7 left it. The
        // arguments are evaluated before SetCurve replaces the curve.
        curve = stored[3];
        const double target = stored[4].er;
        const int status =
            SetCurve(ec, fc, ReversalModulus(), target, curve.Stress(target), curve.Tangent(target), true);
        rememberedStrain = ec;
        T.ePlastic[5] = 0.0;
        const int next = ContinueAt(9);
        return status != 0 ? status : next;
    }
    if (e - curve.ea <= kZeroTol) {
        ExchangePlastic(4, HalfCyclePlastic(curve.er - curve.ea, curve.fr - curve.fa));
        // Unlike the deeper branches, which take their stored curve back unchanged, branch 3
        // resumes on a curve whose start has moved because of the loop just closed.
        const int status = ReestablishFirstCurve(true, curve.er, curve.ea, curve.fa);
        const int next = ContinueAt(3);
        return status != 0 ? status : next;
    }
    OnCurve();
    Bookkeep(4, e - curve.er, T.stress - curve.fr);
    return 0;
}

int ReinforcingSteel::Rule8()
{
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    if (e < ec) {
        curve = stored[3];
        const double target = stored[4].er;
        const int status =
            SetCurve(ec, fc, ReversalModulus(), target, curve.Stress(target), curve.Tangent(target), true);
        rememberedStrain = ec;
        T.ePlastic[5] = 0.0;
        const int next = ContinueAt(10);
        return status != 0 ? status : next;
    }
    if (e - curve.ea >= -kZeroTol) {
        ExchangePlastic(4, HalfCyclePlastic(curve.er - curve.ea, curve.fr - curve.fa));
        // Mirror of the return in Rule7, with branch 4 resumed.
        const int status = ReestablishFirstCurve(false, curve.er, curve.ea, curve.fa);
        const int next = ContinueAt(4);
        return status != 0 ? status : next;
    }
    OnCurve();
    Bookkeep(4, e - curve.er, T.stress - curve.fr);
    return 0;
}

// Branches 9 to 20. At a reversal 9, 13, 17 (and their mirrors) aim at the curve they came from at
// the remembered strain; 11, 15, 19 (and mirrors) aim back at the start of their own curve, and
// at the deepest level fold back two branches instead of going deeper. Reaching the target
// returns to the branch four lower.
int ReinforcingSteel::RuleDeeper()
{
    const int b = T.branch;
    const double e = T.strain;
    const double ec = C.strain;
    const double fc = C.stress;
    const int level = (b + 1) / 2;
    // 9, 13, 17 and 12, 16, 20 run towards larger strains.
    const bool upward = b % 4 == 1 || b % 4 == 0;
    // 9, 13, 17 and their mirrors 10, 14, 18 return to the curve they came from.
    const bool remembering = b % 4 == 1 || b % 4 == 2;
    const bool reversal = upward ? e < ec : e > ec;
    if (reversal) {
        double target;
        int next;
        if (remembering) {
            if (b + 4 <= 20) rememberedStrain = curve.er;
            // The slot one level up: branch 9 reads slot 4, where branch 7 was stored.
            curve = stored[(b - 1) / 2];
            target = rememberedStrain;
            next = b + 2;
        } else if (b + 2 <= 20) {
            // Must be read before the next line replaces curve.
            target = curve.er;
            curve = stored[(b - 1) / 2];
            next = b + 2;
        } else {
            // At 19 and 20 the new curve gets the same aim as a fresh 17 or 18 started from 15 or
            // 16: the curve in slot 7, at the start of the one in slot 8.
            curve = stored[(b - 5) / 2];
            target = stored[(b + 1) / 2 - 2].er;
            next = b - 2;
        }
        const int status =
            SetCurve(ec, fc, ReversalModulus(), target, curve.Stress(target), curve.Tangent(target), true);
        T.ePlastic[(next + 1) / 2] = 0.0;
        const int after = ContinueAt(next);
        return status != 0 ? status : after;
    }
    const bool reached = upward ? e - curve.ea >= -kZeroTol : e - curve.ea <= kZeroTol;
    if (reached) {
        ExchangePlastic(level, HalfCyclePlastic(curve.ea - curve.er, curve.fa - curve.fr));
        const int back = b - 4;
        curve = stored[(back + 1) / 2];
        // If the strain also lies beyond the target of the outer curve, that rule returns further
        // in turn, so one increment can close several nested loops.
        return ContinueAt(back);
    }
    OnCurve();
    Bookkeep(level, e - curve.er, T.stress - curve.fr);
    return 0;
}
