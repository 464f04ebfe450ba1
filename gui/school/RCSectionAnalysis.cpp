/*
 * Works out moment strength, shear strength and hinge parameters of a concrete section and leaves
 * the results in the object's members. The calculations are linked through those members: the
 * shear one leaves h and b for the capacity ones, and the beam one needs the strengths and steel
 * ratios of the moment analyses. RHO has two writers, since the column calculation replaces it
 * with a hoop ratio, so the order of calls decides what a later one reads. The moment, shear and
 * capacity calculations each reset their own check first; a division or root without a value then
 * yields 0 and is named there.
 */
#include "school/RCSectionAnalysis.h"

#include "base/PlatformUi.h"
#include "records/SectionFlyweight.h"
#include "school/RCModuli.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <utility>

namespace {

// Divisions and roots that record the missing quantity instead of producing no number.
class Guard {
public:
    // Holds the check by reference, so failures at different steps of a calculation gather in one
    // list while the calculation runs on.
    explicit Guard(RCSectionCheck& check) : check_(check) {}

    double Divide(double numerator, double denominator, const char* quantity)
    {
        // A zero denominator counts as missing even under a zero numerator. The quotient is tested
        // too, since a tiny denominator can overflow it.
        if (denominator == 0.0 || !std::isfinite(denominator)) return Miss(quantity);
        const double quotient = numerator / denominator;
        if (!std::isfinite(quotient)) return Miss(quantity);
        return quotient;
    }

    double Root(double value, const char* quantity)
    {
        // The negated comparison also refuses NaN, for which value >= 0.0 is false.
        if (!(value >= 0.0) || !std::isfinite(value)) return Miss(quantity);
        return std::sqrt(value);
    }

    // The float to store, or 0 with the quantity named when it has no float value.
    float Store(double value, const char* quantity)
    {
        // A double such as 1e39 is finite but too large for a float, so the test follows the
        // narrowing.
        const auto stored = static_cast<float>(value);
        if (!std::isfinite(stored)) return static_cast<float>(Miss(quantity));
        return stored;
    }

private:
    double Miss(const char* quantity)
    {
        check_.Miss(quantity);
        return 0.0;
    }

    RCSectionCheck& check_;
};

// The first of two factors of a product that is zero, for naming it.
const char* ZeroFactor(double first, const char* firstName, const char* secondName)
{
    // Returns the second name even when neither factor is zero; Divide uses the name only on
    // failure.
    return first == 0.0 ? firstName : secondName;
}

}  // namespace

void RCSectionCheck::Reset()
{
    usable = true;
    missing.clear();
}

void RCSectionCheck::Miss(const std::string& quantity)
{
    usable = false;
    // A quantity that fails several times is listed once, at the place of its first failure.
    for (const std::string& name : missing)
        if (name == quantity) return;
    missing.push_back(quantity);
}

std::string RCSectionCheck::MissingText() const
{
    std::string text;
    for (const std::string& name : missing) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

// Drops by 0.05 for each 70 above 280 and meets both flat parts without a jump: 350 gives 0.80,
// and the formula itself reaches 0.65 at 560.
float RCSectionAnalysis::Beta1(float fcp)
{
    if (fcp <= 280.0f) return 0.85f;
    if (fcp >= 560.0f) return 0.65f;
    return static_cast<float>(0.85 - 0.05 * (static_cast<double>(fcp) - 280.0) / 70.0);
}

void RCSectionAnalysis::CalcMnZPositive(std::ostream* report)
{
    CalcMoment(Face::ZPositive, "CalcMnZPositive", report);
}
void RCSectionAnalysis::CalcMnZNegative(std::ostream* report)
{
    CalcMoment(Face::ZNegative, "CalcMnZNegative", report);
}
void RCSectionAnalysis::CalcMnYPositive(std::ostream* report)
{
    CalcMoment(Face::YPositive, "CalcMnYPositive", report);
}
void RCSectionAnalysis::CalcMnYNegative(std::ostream* report)
{
    CalcMoment(Face::YNegative, "CalcMnYNegative", report);
}

// Measures a bar from the compression face. With t3 = 60 and top = 5 the depth is 5 for ZPositive
// and 55 for ZNegative.
double RCSectionAnalysis::BarDepth(Face face, const RCSectionGeometry& shape, const Rebar& bar)
{
    // The circle measures both directions across its diameter.
    const double across = shape.shape == RCSectionShape::Circle ? shape.t3 : shape.t2;
    switch (face) {
    case Face::ZPositive: return bar.top;
    case Face::ZNegative: return shape.t3 - bar.top;
    case Face::YPositive: return across - bar.left;
    case Face::YNegative: return bar.left;
    }
    return bar.top;
}

// Relies on flexWidth and flexHalfDepth, which CalcMoment sets for the face before its search.
double RCSectionAnalysis::ConcreteArea(const RCSectionGeometry& shape, double depth) const
{
    if (shape.shape == RCSectionShape::Rectangle) return depth * flexWidth;
    // Circular segment of height depth; the whole circle once the axis passes the far face.
    const float radius = flexHalfDepth;
    if (depth <= 0.0 || radius <= 0.0f) return 0.0;
    const double fullCircle = static_cast<double>(pi) * radius * radius;
    if (depth >= 2.0 * radius) return fullCircle;
    // alpha is half the angle the segment spans at the centre; at depth = radius it is pi/2 and
    // the area is half the circle. The returns above keep the acos argument between -1 and 1.
    const float alpha = std::acos(static_cast<float>((radius - depth) / radius));
    return static_cast<double>(radius) * radius * (alpha - std::sin(alpha) * std::cos(alpha));
}

// Searches for the neutral-axis depth x at which P, bar forces and concrete force balance, then
// takes moments about that axis. The z and y analyses of one sign share a strength member and a
// check, so read one result before running the other. The steel ratios and PHI belong to the
// latest call of either sign.
void RCSectionAnalysis::CalcMoment(Face face, const char* name, std::ostream* report)
{
    const bool positive = face == Face::ZPositive || face == Face::YPositive;
    RCSectionCheck& check = positive ? momentPosCheck : momentNegCheck;
    float& result = positive ? Mn_pos : Mn_neg;
    check.Reset();
    Guard guard(check);

    const RCSectionGeometry shape = AnalysedGeometry();
    const std::size_t barCount = AnalysedBarCount();
    const bool aboutZ = face == Face::ZPositive || face == Face::ZNegative;
    const bool circle = shape.shape == RCSectionShape::Circle;
    // Bending about z takes t3 as depth and t2 as width, about y the reverse; a circle takes its
    // diameter t3 for both.
    flexDepth = static_cast<float>(circle || aboutZ ? shape.t3 : shape.t2);
    flexWidth = static_cast<float>(circle || !aboutZ ? shape.t3 : shape.t2);
    flexHalfDepth = flexDepth / 2.0f;
    beta1 = Beta1(fcp);

    const double strength = fcp;
    const double steelModulus = E_s;
    // A value above 1 is needed to enter the loop; being positive, it sends the first trial one
    // step deeper.
    forceImbalance = 20.0f;
    // Starts where the far face would just reach yield strain as the concrete reaches its ultimate
    // strain. With strains of 0.002 and 0.003 a depth of 50 starts at x = 30.
    x = guard.Store(flexDepth * RCModuli::ConcreteUltimateStrain /
                        (RCModuli::ConcreteUltimateStrain + guard.Divide(fyl, steelModulus, "E_s")),
                    "x");
    baseStep = 1.0f;
    step = baseStep;
    resetFactor = 1;
    trials = 0;
    foundEquilibrium = true;

    while (std::fabs(forceImbalance) > 1.0f) {
        // Ends the search when no depth can balance P, for example a tension greater than the bars
        // can carry.
        if (trials >= MaxNeutralAxisTrials || !std::isfinite(forceImbalance)) {
            foundEquilibrium = false;
            break;
        }
        ++trials;
        // A positive imbalance means too little compression, so the axis moves deeper. fabs keeps
        // a step past the compression face from giving a negative depth.
        x = forceImbalance > 0.0f ? std::fabs(x + step) : std::fabs(x - step);
        compArea = static_cast<float>(ConcreteArea(shape, x));
        // beta1 scales the force over the full depth x; for a rectangle this equals a stress block
        // beta1 * x deep.
        C_c = static_cast<float>(0.85 * strength * beta1 * compArea);
        double compression = 0.0;
        double tension = 0.0;
        for (std::size_t i = 0; i < barCount; ++i) {
            Rebar& bar = AnalysedBar(i);
            const double depth = BarDepth(face, shape, bar);
            // At x = 0 every bar lies below the axis with an unbounded strain: it has yielded.
            const double strain = x > 0.0f ? std::fabs(x - depth) * (RCModuli::ConcreteUltimateStrain / x)
                                           : (steelModulus > 0.0 ? bar.fy / steelModulus : 0.0);
            const double elastic = strain * steelModulus;
            // Stress follows strain elastically and is capped at bar.fy.
            const double stress = x > 0.0f && !(elastic > bar.fy) ? elastic : bar.fy;
            bar.workingStrain = static_cast<float>(strain);
            if (depth < x) {
                // The concrete area includes the space the bar fills, so that share is taken off
                // here. Close to the axis the net force can be negative.
                bar.force = static_cast<float>(bar.area * stress - bar.area * 0.85 * strength);
                compression += bar.force;
            } else {
                bar.force = static_cast<float>(bar.area * stress);
                tension += bar.force;
            }
        }
        C_s = static_cast<float>(compression);
        T = static_cast<float>(tension);
        forceImbalance = static_cast<float>(static_cast<double>(P) + T - C_s - C_c);
        // Changed only after the forces are computed, so x and the forces still match when the
        // loop ends. Halving from 1 down to the limit takes 18 trials and covers just under 2 in
        // one direction; restarting at 1 lets the search reach an axis farther away.
        if (step > 0.00001f)
            step /= 2.0f;
        else
            step = static_cast<float>(resetFactor) * baseStep;
    }

    // Clears the results that rest on a balance, but the bars keep the strains and forces of the
    // last trial, so consult the check before using them.
    if (!foundEquilibrium) {
        check.Miss("neutral axis");
        if (report != nullptr)
            *report << name << ": no neutral axis balances P = " << P << " (kgf); no moment strength\n";
        momentSum = 0.0f;
        result = 0.0f;
        A_sp = 0.0f;
        A_s = 0.0f;
        RHOp = 0.0f;
        RHO = 0.0f;
        PHI = 0.0f;
        return;
    }

    // P acts at mid-depth and the concrete force at the middle of its block. With half depth 30, x
    // = 20 and beta1 = 0.85 the arms are 10 and 11.5.
    double moment = (static_cast<double>(flexHalfDepth) - x) * P + (x - beta1 * static_cast<double>(x) / 2.0) * C_c;
    double compressedArea = 0.0;
    double tensionArea = 0.0;
    for (std::size_t i = 0; i < barCount; ++i) {
        const Rebar& bar = AnalysedBar(i);
        const double depth = BarDepth(face, shape, bar);
        // Tension and compression bars lie on opposite sides of the axis and turn the section the
        // same way, so the arms carry no sign.
        moment += static_cast<double>(bar.force) * std::fabs(x - depth);
        (depth < x ? compressedArea : tensionArea) += bar.area;
    }
    momentSum = guard.Store(moment, "Mn");
    result = momentSum;
    A_sp = static_cast<float>(compressedArea);
    A_s = static_cast<float>(tensionArea);
    RHOp = guard.Store(guard.Divide(A_sp, A_g, "A_g"), "RHOp");
    RHO = guard.Store(guard.Divide(A_s, A_g, "A_g"), "RHO");
    // Curvature is the face strain over the axis depth: 0.003 at x = 30 gives 0.0001.
    PHI = guard.Store(guard.Divide(RCModuli::ConcreteUltimateStrain, x, "x"), "PHI");
}

// Takes t3 as the depth along the shear and t2 as the width; CalcVnZ swaps them.
void RCSectionAnalysis::CalcVnY()
{
    const RCSectionGeometry shape = AnalysedGeometry();
    if (shape.shape == RCSectionShape::Circle)
        CalcShear(shape, static_cast<float>(shape.t3), static_cast<float>(shape.t3));
    else
        CalcShear(shape, static_cast<float>(shape.t3), static_cast<float>(shape.t2));
}

void RCSectionAnalysis::CalcVnZ()
{
    const RCSectionGeometry shape = AnalysedGeometry();
    if (shape.shape == RCSectionShape::Circle)
        CalcShear(shape, static_cast<float>(shape.t3), static_cast<float>(shape.t3));
    else
        CalcShear(shape, static_cast<float>(shape.t2), static_cast<float>(shape.t3));
}

// Adds a hoop part and a concrete part. It reads d and A_st as they stand; here the capacity
// calculations set them, so otherwise the caller must do so first.
void RCSectionAnalysis::CalcShear(const RCSectionGeometry& shape, float depth, float width)
{
    shearCheck.Reset();
    Guard guard(shearCheck);
    const bool circle = shape.shape == RCSectionShape::Circle;
    h = depth;
    b = width;
    const double area = static_cast<double>(depth) * width;
    const double axial = P;

    // A circle counts 0.8 of its enclosing square as the area under the axial force.
    SIGMA = guard.Store(guard.Divide(axial, circle ? 0.8 * area : area, ZeroFactor(depth, "h", "b")), "SIGMA");
    const double rootFcp = guard.Root(fcp, "fcp");
    f_t = guard.Store(1.06 * rootFcp, "f_t");
    // A tension beyond the concrete's tensile strength leaves the principal-stress angle without
    // a value.
    const double spread = guard.Root(1.0 + guard.Divide(SIGMA, f_t, "fcp"), "SIGMA");
    const double slope = guard.Divide(SIGMA, 2.0 * f_t * spread, "SIGMA");
    // Without axial force the angle is 45 degrees and its tangent 1, so V_s is A_st * fyt * d /
    // spacing. Compression steepens the angle and raises V_s.
    THETA_p = guard.Store(pi / 4.0 + 0.5 * std::atan(slope), "THETA_p");
    V_s = guard.Store(
        guard.Divide(static_cast<double>(A_st) * fyt * d * std::fabs(std::tan(static_cast<double>(THETA_p))), spacing,
                     "spacing"),
        "V_s");
    // Compression raises the concrete part: P / A_g = 70 gives a factor of 1.5. For the circle,
    // 112 is 140 times the same 0.8.
    const double axialFactor = circle ? 1.0 + guard.Divide(axial, 112.0 * area, ZeroFactor(depth, "h", "b"))
                                      : 1.0 + guard.Divide(axial, 140.0 * A_g, "A_g");
    V_c = guard.Store(0.53 * axialFactor * rootFcp * width * d, "V_c");
    V_n = guard.Store(static_cast<double>(V_s) + V_c, "V_n");
}

// Derives the drifts at yield, shear failure and axial failure, then turns them into hinge
// rotations. L, h, b, P and EI_c must be set beforehand, and RHO is overwritten with the hoop
// ratio.
void RCSectionAnalysis::CalcColumnCapacity(float moment, std::ostream& out)
{
    columnCheck.Reset();
    Guard guard(columnCheck);
    const double length = L;
    const double depth = h;
    const double width = b;
    const double axial = P;
    const double strength = fcp;

    out << "L = " << L << '\n';
    out << "h = " << h << '\n';
    out << "b = " << b << '\n';
    out << "E_c = " << E_c << '\n';
    out << "E_s = " << E_s << '\n';

    // The cast drops any fraction, because bar areas and diameters are looked up by whole size
    // number.
    const int hoopNumber = static_cast<int>(hoop);
    A_st = guard.Store(static_cast<double>(SectionFlyweight::RebarArea(hoopNumber)) * num_hoop, "A_st");
    out << "A_st = " << A_st << '\n';

    d = static_cast<float>(0.8 * depth);
    // Depth 50 with cover 4 and a hoop diameter of 1 leaves 41.
    d_c = static_cast<float>(depth - 2.0 * cover - SectionFlyweight::RebarDiameter(hoopNumber));
    out << "d = " << d << '\n';
    out << "d_c = " << d_c << '\n';
    out << "EI_c = " << EI_c << '\n';

    RHO = guard.Store(guard.Divide(A_st, width * spacing, ZeroFactor(width, "b", "spacing")), "RHO");
    // Shear in a column that reaches the given moment at both ends.
    const double endShear = guard.Divide(2.0 * moment, length, "L");
    v = guard.Store(guard.Divide(endShear, width * d, ZeroFactor(width, "b", "d")), "v");
    out << "RHO = A_st/(b*spacing) = " << RHO << '\n';
    out << "v = (2*M_n/L)/(b*d) = " << v << '\n';

    const double tan65 = std::tan(65.0 * static_cast<double>(pi) / 180.0);
    // The crack angle is limited to 65 degrees: L = 300 and h = 50 give a ratio of 6, which is cut
    // to about 2.14.
    tanTHETA =
        SectionFlyweight::Min(static_cast<float>(tan65), guard.Store(guard.Divide(length, depth, "h"), "tanTHETA"));

    const double rootFcp = guard.Root(strength, "fcp");
    const double shearTerm = guard.Divide(v * 0.007518796992481203, rootFcp, "fcp");
    const double axialTerm =
        guard.Divide(axial * 0.025, static_cast<double>(A_g) * strength, ZeroFactor(A_g, "A_g", "fcp"));
    // More hoops raise the drift ratio; shear stress and compression lower it. The next line keeps
    // at least 0.01, so a length of 300 never gets a D_s below 3.
    const float driftRatio = static_cast<float>(0.03 + 4.0 * RHO - shearTerm - axialTerm);
    D_s = guard.Store(length * SectionFlyweight::Max(driftRatio, 0.01f), "D_s");

    // Sway of a member with both ends held against rotation; with endShear = 2M/L it equals M L² /
    // (6 EI_c).
    D_y = guard.Store(guard.Divide(endShear * length * length * length, 12.0 * EI_c, "EI_c"), "D_y");
    out << "tanTHETA = " << tanTHETA << '\n';

    ductility = guard.Store(guard.Divide(D_s, D_y, "D_y"), "ductility");
    // KAPA falls in a straight line from 1 at ductility 2 to 0.7 at 6, so ductility 4 gives 0.85.
    // With TR equal to 1 there is no reduction.
    if (TR == 1 || ductility <= 2.0f)
        KAPA = 1.0f;
    else if (ductility >= 6.0f)
        KAPA = 0.7f;
    else
        KAPA = static_cast<float>(1.0 - 0.075 * (static_cast<double>(ductility) - 2.0));

    // Drift at axial failure, with the hoops' confinement reduced by KAPA and without reduction.
    const double tangent = tanTHETA;
    const double numerator = length * 0.04 * (1.0 + tangent * tangent);
    // Divide sees only that the whole product is zero, so the first zero factor is picked out here
    // to name the cause.
    const char* zeroHoopTerm = A_st == 0.0f ? "A_st" : fyt == 0.0f ? "fyt" : d_c == 0.0f ? "d_c" : "tanTHETA";
    const double hoopTerm = static_cast<double>(A_st) * fyt * d_c * tangent;
    const double axialRatio = guard.Divide(axial * spacing, hoopTerm, zeroHoopTerm);
    // Dividing by KAPA weakens the hoops' share, so under compression D_a comes out no larger than
    // D_an.
    D_a = guard.Store(guard.Divide(numerator, tangent + axialRatio / KAPA, "D_a"), "D_a");
    D_an = guard.Store(guard.Divide(numerator, tangent + axialRatio, "D_an"), "D_an");

    out << "KAPA = " << KAPA << '\n';
    out << "D_y = " << D_y << " (cm)\n";
    out << "D_s = " << D_s << " (cm)\n";
    out << "D_a = " << D_a << " (cm)\n";

    // Rotation beyond yield, the difference of the two drift ratios.
    hingeA = guard.Store(guard.Divide(D_s, length, "L") - guard.Divide(D_y, length, "L"), "hingeA");
    // Taking the larger keeps the axial-failure rotation from falling below the shear-failure one.
    hingeB = SectionFlyweight::Max(guard.Store(guard.Divide(D_a, length, "L"), "hingeB"),
                                   guard.Store(guard.Divide(D_s, length, "L"), "hingeB"));
    MSF = moment;
    if (!std::isfinite(MSF)) {
        columnCheck.Miss("M_n");
        MSF = 0.0f;
    }
    if (!columnCheck.usable) out << "CalcColumnCapacity: no capacity, missing " << columnCheck.MissingText() << '\n';
}

// Ignores the moment argument and uses Mn_pos and Mn_neg. Run both moment analyses first; the
// later one also decides RHO and RHOp.
void RCSectionAnalysis::CalcBeamCapacity(float, std::ostream& out)
{
    beamCheck.Reset();
    Guard guard(beamCheck);
    const double length = L;
    const double depth = h;
    const double width = b;
    const double strength = fcp;
    const double yield = fyl;

    // The ratios rest on both moment strengths and the steel ratios of the last moment analysis.
    if (!momentPosCheck.usable) beamCheck.Miss("Mn_pos");
    if (!momentNegCheck.usable) beamCheck.Miss("Mn_neg");

    out << "L = " << L << '\n';
    out << "h = " << h << '\n';
    out << "b = " << b << '\n';

    const double rootFcp = guard.Root(strength, "fcp");
    E_c = guard.Store(RCModuli::ConcreteModulusCoefficient * rootFcp, "E_c");
    E_s = RCModuli::SteelModulus;
    out << "E_c = " << E_c << '\n';
    out << "E_s = " << E_s << '\n';

    const int hoopNumber = static_cast<int>(hoop);
    A_st = guard.Store(static_cast<double>(SectionFlyweight::RebarArea(hoopNumber)) * num_hoop, "A_st");
    out << "A_st = " << A_st << '\n';
    d = static_cast<float>(0.8 * depth);
    out << "d = " << d << '\n';
    // Unlike the column calculation, which reads EI_c as set, this one derives it from the Iz
    // factor and the gross inertia.
    EI_c = guard.Store(AnalysedIzFactor() * E_c * I_g, "EI_c");
    out << "EI_c = " << EI_c << '\n';

    beta1 = Beta1(fcp);
    // Balanced steel ratio: fcp = 280 and fyl = 4200 give 0.0482 * 0.593, about 0.0286.
    RHObal = guard.Store(
        guard.Divide(0.85 * beta1 * strength, yield, "fyl") * guard.Divide(6120.0, 6120.0 + yield, "fyl"), "RHObal");
    bm_RHO = guard.Store(guard.Divide(static_cast<double>(RHO) - RHOp, RHObal, "RHObal"), "bm_RHO");
    // Shear when both ends reach their strengths, one in each bending sense.
    const double meanShear = guard.Divide(static_cast<double>(Mn_pos) + Mn_neg, length, "L");
    bm_V = guard.Store(guard.Divide(meanShear * 3.7037037037037033, rootFcp * width * d,
                                    rootFcp == 0.0 ? "fcp" : ZeroFactor(width, "b", "d")),
                       "bm_V");
    out << "RHObal = " << RHObal << '\n';
    out << "bm_RHO = " << bm_RHO << '\n';
    out << "bm_V = " << bm_V << '\n';

    // On this path beamHingeA and beamHingeB keep their earlier values, so callers have to look at
    // beamCheck.
    if (!beamCheck.usable) {
        out << "CalcBeamCapacity: no capacity, missing " << beamCheck.MissingText() << '\n';
        return;
    }
    LookupBeamHingeParameters(bm_RHO, bm_V, TR);
}

// Interpolates both hinge parameters between four table corners, first by steel excess and then by
// shear demand; values outside the table take its edge.
void RCSectionAnalysis::LookupBeamHingeParameters(float bmRho, float bmV, int transverse)
{
    struct Corner {
        double a;
        double b;
    };
    // Rows by steel excess (<= 0, >= 0.5), columns by shear demand (<= 3, >= 6).
    struct Rows {
        // The initialisers below depend on this member order.
        Corner lowRhoLowV, lowRhoHighV, highRhoLowV, highRhoHighV;
    };
    static constexpr Rows Conforming{{0.025, 0.05}, {0.02, 0.04}, {0.02, 0.03}, {0.015, 0.02}};
    static constexpr Rows Nonconforming{{0.02, 0.03}, {0.01, 0.015}, {0.01, 0.015}, {0.005, 0.01}};

    if (transverse != 0 && transverse != 1) {
        PlatformUi::Current().ShowMessage("!! 梁箍筋圍束狀態輸入錯誤 !!");
        return;
    }
    const Rows& rows = transverse == 1 ? Conforming : Nonconforming;
    const auto inRho = [bmRho](double first, double second) {
        if (bmRho <= 0.0f) return first;
        if (bmRho >= 0.5f) return second;
        return first + (second - first) * bmRho / 0.5;
    };
    const auto inV = [bmV](double left, double right) {
        if (bmV <= 3.0f) return left;
        if (bmV >= 6.0f) return right;
        return left + (right - left) * (bmV - 3.0) / 3.0;
    };
    // For the conforming rows, bmRho = 0.25 and bmV = 4.5 give 0.0225 at low shear and 0.0175 at
    // high shear, so a = 0.02; the same steps give bValue = 0.035.
    const double a = inV(inRho(rows.lowRhoLowV.a, rows.highRhoLowV.a), inRho(rows.lowRhoHighV.a, rows.highRhoHighV.a));
    const double bValue =
        inV(inRho(rows.lowRhoLowV.b, rows.highRhoLowV.b), inRho(rows.lowRhoHighV.b, rows.highRhoHighV.b));
    beamHingeA = static_cast<float>(a);
    beamHingeB = static_cast<float>(bValue);
}
