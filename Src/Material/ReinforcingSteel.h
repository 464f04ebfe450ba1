#pragma once

#include "Material/ReinforcingSteelCurve.h"
#include "Material/UniaxialMaterial.h"

#include <limits>
#include <memory>

// Reinforcing-bar law working in natural strain en = ln(1 + e) and true stress f = s (1 + e).
// A tension and a compression backbone (odd mirrors, each shifted along the strain axis by the
// plastic strain of the other side): elastic at Esp, a yield plateau, a short transition, a
// strain-hardening curve to (eup, fup) and the line of constant engineering stress fu beyond.
// Isotropic hardening shortens the plateau by the factor h (between HardLim and 1) as plastic
// strain accumulates. Reversals start Menegotto-Pinto curves (ReinforcingSteelCurve) organised by
// a branch number: 1 and 2 the tension and compression backbones, 3 and 4 the curves from them,
// 5 to 20 nested curves, level (branch + 1) / 2 each, which return to the curve they left when
// they reach their target; nesting never goes past branch 20. -1 is a broken bar.
// Reported results are engineering values: the stress, after an optional bar-buckling reduction
// (models 1 and 2), is scaled by the fatigue factor 1 - D Fd (Coffin-Manson damage D); the bar
// breaks when that factor falls below 0 and reports 0 from then on.
// setTrialStrain refuses (-1) a strain that is not finite or is below -0.95, and reports -1 when
// a curve fit breaks down or the stress comes out not finite; its messages go to the console's
// error stream.
class ReinforcingSteel : public UniaxialMaterial {
public:
    struct Parameters {
        double fy = 0.0;
        double fu = 0.0;
        double Es = 0.0;
        double Esh = 0.0;
        double esh = 0.0;
        double eult = 0.0;
        int bucklingModel = 0;  // 0 none, 1 or 2
        double lsr = 0.0;       // slenderness ratio; 0 or less: no buckling
        double alpha = 0.0;     // residual buckled stress factor (model 2)
        double r = 0.0;         // buckling reduction factor (model 1), clamped to [0, 1]
        double gama = 0.0;      // buckling parameter (model 1)
        double Cf = 0.0;        // fatigue ductility coefficient; 0 switches fatigue off
        double af = 0.0;        // fatigue ductility exponent; 0 switches fatigue off
        double Cd = 0.0;        // strength degradation coefficient
        double rc1 = 0.0;
        double rc2 = 0.0;
        double rc3 = 0.0;
        double A1 = 0.0;       // isotropic hardening coefficient
        double HardLim = 0.0;  // lower limit of the hardening factor
    };

    explicit ReinforcingSteel(const Parameters& parameters);

    int setTrialStrain(double strain, double strainRate = 0.0) override;
    double getStrain() override;
    double getStress() override;
    double getTangent() override;
    double getInitialTangent() override { return Es; }
    int commitState() override;
    int revertToCommitted() override;
    int revertToInitial() override;
    // Every parameter and every state variable copied.
    std::unique_ptr<UniaxialMaterial> getCopy() override;

    // Inspection of the trial state: the branch number and the present curve.
    int Branch() const { return T.branch; }
    const ReinforcingSteelCurve& Curve() const { return curve; }
    // The start modulus of a curve that begins at a reversal now.
    double ReversalModulus() const;

private:
    static constexpr int kLevels = 11;

    // The state variables that have a committed twin.
    struct State {
        double strain = 0.0;   // natural
        double stress = 0.0;   // true, unbuckled, unscaled
        double tangent = 0.0;  // natural
        int branch = 0;
        double shiftT = 0.0;   // tension backbone shift
        double shiftC = 0.0;   // compression backbone shift
        double eAbsMax = 0.0;  // largest shifted strain reached on the backbones
        double eAbsMin = 0.0;  // smallest shifted strain reached on the backbones
        double eMax = 0.0;     // largest natural strain reached
        double eMin = 0.0;     // smallest natural strain reached
        double cumPlastic = 0.0;
        double ePlastic[kLevels] = {};  // plastic strain of the running half-cycle per level
        double damage = 0.0;
        double hardening = 1.0;
    };

    // Backbone of the tension side at a shifted natural strain (odd mirror below 0).
    double Fb(double e) const;
    double Eb(double e) const;
    // The hardening curve's stress at e >= eshp.
    double HardeningCurveStress(double e) const;
    // The backbone constants for the present hardening factor.
    void UpdateBackbone();
    // The hardening factor for the plastic-strain measure q of a new target point.
    void UpdateHardening(double q);
    // The running half-cycle plastic strain of a level replaced by p, in the damage and the
    // cumulative plastic strain too.
    void ExchangePlastic(int level, double p);
    void Bookkeep(int level, double de, double df) { ExchangePlastic(level, HalfCyclePlastic(de, df)); }
    double HalfCyclePlastic(double de, double df) const;
    // Sets up the present curve; the slope guard keeps Ea below and Er above the secant.
    int SetCurve(double er, double fr, double Er, double ea, double fa, double Ea, bool slopeGuard);
    void OnCurve();
    // The fatigue scale factor (breaks the bar when it falls below 0).
    double ScaleFactor();
    double Buckled(double e, double f);
    double BuckledTangent();

    int Rule(int branch);
    int Rule1();
    int Rule2();
    int Rule3();
    int Rule4();
    int Rule5();
    int Rule6();
    int Rule7();
    int Rule8();
    int RuleDeeper();
    // The curve of branch 3 (tension) or 4 (compression) re-established from the moved start
    // that interpolates the strain s between the stored curves, with (eh, fh) the point in the
    // hardening updates.
    int ReestablishFirstCurve(bool tension, double s, double eh, double fh);
    int ContinueAt(int branch);

    // Parameters.
    double fy, fu, Es, Esh, esh, eult;
    int bucklingModel;
    double lsr, alpha, rBuckle, gama, Cf, invAf, Cd, rc1, rc2, rc3, A1, HardLim;
    // Derived constants.
    double eyp, fyp, Esp, eup, fup, Fd;
    // Backbone constants of the present hardening factor.
    double eshp = 0.0, fshp = 0.0, fint = 0.0, Eshp = 0.0, Eypp = 0.0, fpl = 0.0, p = 0.0;
    double Eshpb = 0.0, eshpa = 0.0;
    double backboneHardening = std::numeric_limits<double>::quiet_NaN();  // the h they belong to

    State T;
    State C;
    bool failed = false;
    ReinforcingSteelCurve curve;
    ReinforcingSteelCurve stored[kLevels];
    double rememberedStrain = 0.0;
    double fs = 0.0;  // the buckled curve stress model 2 last stored
};
