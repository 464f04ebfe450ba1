// The hinge-property report of a shear wall: the wall as an equivalent wide column of height H bent
// in double curvature (V = 2 M / H), its flexural backbone (first yield, nominal strength, residual
// strength), its shear backbone (diagonal cracking, the softened strut-and-tie strength, residual
// strength), the ETABS M3 and V2 tables and the Fracture02 parameters of its hinges.
#include "school/RCSHEARWALLSection.h"

#include "records/MaterialFlyweight.h"
#include "school/HingeMaterials.h"
#include "school/HingeReportLines.h"
#include "school/RCModuli.h"
#include "school/SectionRecord.h"

#include <array>
#include <cmath>
#include <locale>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

using Slot = SectionFlyweight::HingeSlot;
using Report = RCSHEARWALLSection::HingeReport;

using HingeReport::Dashes24;
using HingeReport::Equals24;
using HingeReport::Stars;
constexpr std::string_view Equals28 = "============================";
constexpr std::string_view Equals27 = "===========================";
// Single-precision value of the strut-and-tie softening cap.
constexpr float ZetaCap = 0.52f;

// Quantities of one report, each stored as a float the moment it is computed, as the section
// keeps them. The first division without a usable divisor names the report's missing field.
class Quantities {
public:
    // Narrows to float first and tests afterwards, so a finite double too large for a float, such
    // as 1e39, is recorded under name as well. The 0 returned keeps the later formulas free of NaN
    // and infinity, and the recorded name makes Compute refuse the whole report at its end.
    float Store(double value, const char* name)
    {
        const auto stored = static_cast<float>(value);
        if (!std::isfinite(stored)) Miss(name);
        return std::isfinite(stored) ? stored : 0.0f;
    }
    // A zero or non-finite divisor gives 0 instead of stopping, so Compute can run straight
    // through its formulas and test once at the end. A negative divisor passes, which is why
    // Compute checks the sign of Vy, Vscr and lh separately.
    double Divide(double numerator, double denominator, const char* divisor)
    {
        if (denominator == 0.0 || !std::isfinite(denominator)) {
            Miss(divisor);
            return 0.0;
        }
        return numerator / denominator;
    }
    // Only the first name is kept, because one missing quantity becomes 0 and usually makes later
    // divisions fail too. The first name is therefore the one closest to the cause.
    void Miss(const char* name)
    {
        if (missing.empty()) missing = name;
    }
    // Empty as long as every stored value and divisor has been usable.
    std::string missing;
};

// The backbone of one hinge: fy, then Bx ... Ey and their negatives (negated zero included).
struct Backbone {
    double Fy = 0.0;
    // Indices 0 to 7 hold Bx, By, Cx, Cy, Dx, Dy, Ex, Ey of the positive side and 8 to 15 the same
    // points negated, so index 8 + i mirrors index i.
    std::array<double, 16> points{};
};

// Builds the negative side by sign change alone, so a hinge behaves alike in both directions
// although only the positive moments were analysed. An Ey of 0 becomes -0.0 at index 15.
Backbone Mirrored(double Fy, const std::array<double, 8>& positive)
{
    Backbone b;
    b.Fy = Fy;
    for (std::size_t i = 0; i < 8; ++i) {
        b.points[i] = positive[i];
        b.points[8 + i] = -positive[i];
    }
    return b;
}

// What the analyses of the record leave, so a refused report can put it back.
struct AnalysisState {
    float P, E_c, A_g, I_g, beta1, c, Cc, Cs, T, Mn_pos, Mn_neg, My_pos, My_neg, Asp, As, RHOp, RHO, PHI;
    int trials;
    std::vector<double> properties;
    // One {workingStrain, force} pair per bar, in the order of the section's rebars.
    std::vector<std::array<float, 2>> bars;

    explicit AnalysisState(const RCSHEARWALLSection& s)
        : P(s.P), E_c(s.E_c), A_g(s.A_g), I_g(s.I_g), beta1(s.beta1), c(s.c), Cc(s.Cc), Cs(s.Cs), T(s.T),
          Mn_pos(s.Mn_pos), Mn_neg(s.Mn_neg), My_pos(s.My_pos), My_neg(s.My_neg), Asp(s.Asp), As(s.As), RHOp(s.RHOp),
          RHO(s.RHO), PHI(s.PHI), trials(s.trials), properties(s.properties)
    {
        // Only the two values restored later are copied. The bars themselves stay with the
        // section.
        for (const auto& bar : s.rebars) bars.push_back({bar->workingStrain, bar->force});
    }
    // Pairs bars by index, so the bar list must keep its order between the snapshot and this call.
    // The double bound keeps the loop inside both lists if their lengths differ.
    void RestoreInto(RCSHEARWALLSection& s) const
    {
        s.P = P, s.E_c = E_c, s.A_g = A_g, s.I_g = I_g, s.beta1 = beta1, s.c = c, s.Cc = Cc, s.Cs = Cs, s.T = T;
        s.Mn_pos = Mn_pos, s.Mn_neg = Mn_neg, s.My_pos = My_pos, s.My_neg = My_neg, s.Asp = Asp, s.As = As;
        s.RHOp = RHOp, s.RHO = RHO, s.PHI = PHI, s.trials = trials;
        s.properties = properties;
        for (std::size_t i = 0; i < bars.size() && i < s.rebars.size(); ++i) {
            s.rebars[i]->workingStrain = bars[i][0];
            s.rebars[i]->force = bars[i][1];
        }
    }
};

// The values of (B) and (C) that the next analysis overwrites.
struct MomentLines {
    float moment = 0.0f;
    float RHOp = 0.0f;
    float RHO = 0.0f;
    float phi = 0.0f;
};

// Everything one run computes before it changes anything.
struct Outcome {
    // The caller copies this into the section's hinge member only when refusal is empty.
    Report r;
    MomentLines nominal;
    MomentLines yield;
    float E_c = 0.0f;
    float I_g = 0.0f;
    std::optional<Backbone> moment;  // Mz_i and Mz_j
    std::optional<Backbone> shear;   // Vy_i; none when the material is not a Fracture02 hinge
    std::string refusal;             // why nothing can be computed ("" when it can)
    std::string analysisLines;       // lines of a failed moment analysis
};

// Returns an empty string for a usable designation and otherwise the text of the refusal. The
// diameter is written in both cases, and is 0 when the name lookup throws std::invalid_argument.
std::string DesignationProblem(const char* field, const std::string& designation, float& diameter)
{
    // "#n" with n a bar number of the table (#3 ... #11, #14, #18); anything else names no bar.
    try {
        diameter = SectionFlyweight::RebarDiameterFromName(designation);
    } catch (const std::invalid_argument&) {
        diameter = 0.0f;
    }
    if (diameter > 0.0f && std::isfinite(diameter)) return "";
    return std::string(field) + " (\"" + designation + "\") is not a bar designation";
}

// Runs the two moment analyses on the section itself, then derives every report value in doubles
// rounded to float at each Store. The section's P, properties and analysis results are overwritten
// on the way, so the caller must take its AnalysisState beforehand. The hinge materials are only
// read here; their new values travel back in the Outcome.
Outcome Compute(RCSHEARWALLSection& s, float axial)
{
    Outcome o;
    Report& r = o.r;
    // The bar sizes first: nothing is computed for a wall whose bars cannot be named.
    for (const auto& [field, designation, diameter] :
         {std::tuple{"db_sz", &s.db_sz, &r.db}, std::tuple{"dbh_sz", &s.dbh_sz, &r.dbh},
          std::tuple{"dbv_sz", &s.dbv_sz, &r.dbv}}) {
        // The tuples hold pointers, so the diameter lands directly in the report. The loop stops
        // at the first bad designation and names its field.
        o.refusal = DesignationProblem(field, *designation, *diameter);
        if (!o.refusal.empty()) return o;
    }

    Quantities q;
    // Returns a copy of the outcome as it stands, so the lines already collected from the moment
    // analyses go along with the refusal.
    const auto refuse = [&o](const std::string& field) {
        o.refusal = "the " + field + " has no usable value";
        return o;
    };
    // Written as !(x > 0) so that NaN is refused too; a test for x <= 0 would let it through.
    // These checks come before the analyses because the formulas below divide by H, fc and the
    // wall area directly, without Divide.
    if (!(s.f_c > 0.0f) || !std::isfinite(s.f_c)) return refuse("f_c");
    if (!(s.H > 0.0f) || !std::isfinite(s.H)) return refuse("H");
    if (!(s.lw > 0.0) || !(s.tw > 0.0) || !std::isfinite(s.lw * s.tw)) return refuse("lw tw");
    if (!std::isfinite(axial)) return refuse("P");
    if (!std::isfinite(s.mu)) return refuse("mu");

    const auto factor = [&s](SectionFlyweight::Property k) { return SectionRecord::FactorOf(s, k); };
    const auto property = [&s](SectionFlyweight::Property k) { return SectionRecord::PropertyOf(s, k); };

    // The moment analyses take no axial force as an argument, so it is placed in the member P
    // before they run.
    s.P = axial;
    s.ComputeProperties();
    std::ostringstream analysis;
    // The classic locale keeps the number format of these lines independent of the program's
    // global locale.
    analysis.imbue(std::locale::classic());
    s.CalcPositiveMoment(&analysis);
    // Taken now because the yield analysis below writes RHOp, RHO and PHI again.
    o.nominal = {s.Mn_pos, s.RHOp, s.RHO, s.PHI};
    // The state of the nominal analysis is also saved before the second call replaces it. Both
    // analyses run even if the first fails, and the nominal failure is then reported ahead of the
    // yield one.
    const bool nominalUsable = s.Analysis().usable;
    const std::string nominalMissing = s.Analysis().missing;
    s.CalcPositiveYieldMoment(&analysis);
    o.yield = {s.My_pos, s.RHOp, s.RHO, s.PHI};
    o.analysisLines = analysis.str();
    if (!nominalUsable) return refuse("Mn(+) (" + nominalMissing + ")");
    if (!s.Analysis().usable) return refuse("My(+) (" + s.Analysis().missing + ")");

    const double P = axial, H = s.H, lw = s.lw, tw = s.tw, fc = s.f_c, fy = s.f_y, Es = s.E_s;
    const double sqrtFc = std::sqrt(fc);
    const double kIz = factor(SectionFlyweight::Iz), kSz = factor(SectionFlyweight::Sz);
    const double kAvy = factor(SectionFlyweight::Avy);
    r.phiu = o.nominal.phi;
    r.phiy = o.yield.phi;

    // (D) flexural yield.
    r.Vy = q.Store(2.0 * o.yield.moment / H, "Vy");
    o.E_c = q.Store(RCModuli::ConcreteModulus(fc), "E_c");
    o.I_g = q.Store(property(SectionFlyweight::Iz), "Iz");
    const double Ec = o.E_c, Ig = o.I_g;
    // The reciprocal of the shear modulus, since G = Ec / (2 (1 + mu)). Multiplying by g below
    // therefore means dividing by G.
    const double g = q.Divide(2.0 * (1.0 + s.mu), Ec, "E_c");
    const double wallArea = lw * tw;
    r.Ds_y = q.Store(1.2 * g * r.Vy * H / wallArea, "Ds_y");
    // A column fixed against rotation at both ends deflects V H^3 / (12 E I). The factor here is
    // 8.4 = 0.7 x 12, so flexure at yield uses 0.7 of the gross stiffness, independent of the
    // section's own factor kIz.
    r.Df_y = q.Store(q.Divide(r.Vy * std::pow(H, 3), 8.399999999999999 * Ec * Ig, "E_c I_g"), "Df_y");
    r.Aw = q.Store(wallArea, "Aw");
    // The compression depth grows with the axial load ratio: 0.25 lw for P = 0, and 0.335 lw for P
    // = 0.1 Aw fc. Tension, with P negative, reduces it.
    r.aw = q.Store(lw * (0.25 + 0.85 * P / (r.Aw * fc)), "aw");
    r.u = q.Store(1.6 * sqrtFc, "u");
    r.d = q.Store(0.8 * lw, "d");
    // The bar-slip displacement at first yield. The other stages reuse it multiplied by their
    // shear over Vy, so it is kept in double rather than read back from Dslip_y.
    const double slipBase = q.Divide(fy * fy * r.db * H, 8.0 * r.u * Es * (r.d - r.aw), "d - aw");
    r.Dslip_y = q.Store(slipBase, "Dslip_y");
    const double flexStiffness = 12.0 * kIz * Ec * Ig;
    const double shearStiffness = kAvy * wallArea;
    // Not the sum of Ds_y, Df_y and Dslip_y: this is the elastic displacement at Vy with the
    // section's stiffness factors kIz and kAvy applied. Sections (G) and (N) need it to separate
    // the elastic part of a displacement from the part the hinge must supply.
    r.Dy = q.Store(q.Divide(r.Vy * std::pow(H, 3), flexStiffness, "kIz E_c I_g") +
                       q.Divide(g * r.Vy * H, shearStiffness, "kAvy"),
                   "Dy");
    // Divide catches a Vy of zero but not a negative one, which would turn every ratio to Vy
    // around.
    if (!(r.Vy > 0.0f)) q.Miss("Vy (My(+))");

    // (E) flexural ultimate.
    r.Vfu = q.Store(2.0 * o.nominal.moment / H, "Vfu");
    const double VfuOverVy = q.Divide(r.Vfu, r.Vy, "Vy (My(+))");
    r.Ds_fu = q.Store(1.2 * g * r.Vfu * H / wallArea, "Ds_fu");
    // 4.2 = 0.35 x 12, half the flexural stiffness used at yield.
    r.Df_fu = q.Store(q.Divide(r.Vfu * std::pow(H, 3), 4.199999999999999 * Ec * Ig, "E_c I_g"), "Df_fu");
    r.lp = q.Store(0.5 * std::min(H, lw), "lp");
    // Two plastic zones of length lp, one at each end, rotate by (phiu - phiy) lp about their
    // centres, each with a lever arm of H/2 - lp/2. For H = 300, lw = 400, lp is 150; with
    // curvatures 1e-4 and 2e-5 the result is 2 x 8e-5 x 150 x 75 = 1.8 cm.
    r.Dp_fu = q.Store(2.0 * (static_cast<double>(r.phiu) - r.phiy) * r.lp * (H / 2.0 - r.lp / 2.0), "Dp_fu");
    r.Dslip_fu = q.Store(slipBase * VfuOverVy, "Dslip_fu");
    r.Dfu = q.Store(static_cast<double>(r.Ds_fu) + r.Df_fu + r.Dp_fu + r.Dslip_fu, "Dfu");

    // (F) residual; the maximum takes the second value when the two are equal.
    r.Vfp = q.Store(0.4 * r.Vfu, "Vfp");
    // The residual point lies at a drift of at least 2 percent, but not before the ultimate point.
    // For H = 300 the limit is 6 cm: Dfu = 4.5 gives 6, Dfu = 7 gives 7.
    r.Dfp = q.Store(0.02 * H > r.Dfu ? 0.02 * H : static_cast<double>(r.Dfu), "Dfp");

    // (G) M3 table.
    r.MomentSF = q.Store(r.Vfu * H / 2.0, "MomentSF");
    // The plastic rotation at the ultimate point: the total displacement less the elastic one
    // scaled up to Vfu, over the height. With Dfu = 4.5, Dy = 0.5, Vfu/Vy = 1.2 and H = 300 it is
    // (4.5 - 0.6) / 300 = 0.013.
    r.RotationSF = q.Store((r.Dfu - r.Dy * VfuOverVy) / H, "RotationSF");
    // The same subtraction at the residual strength, expressed in units of RotationSF. Continuing
    // that example with Dfp = 6, Vfp/Vy is 0.48 and dm = ((6 - 0.24) / 300) / 0.013, about 1.48.
    r.dm =
        q.Store(q.Divide((r.Dfp - r.Dy * q.Divide(r.Vfp, r.Vy, "Vy (My(+))")) / H, r.RotationSF, "RotationSF"), "dm");
    // The height of point B when point C is scaled to 1.
    r.em = q.Store(q.Divide(r.Vy, r.Vfu, "Vfu (Mn(+))"), "em");

    // (H) diagonal cracking.
    r.Vscr1 = q.Store(0.87 * sqrtFc * tw * r.d + 0.25 * P * r.d / lw, "Vscr1");
    const double arm = H / 2.0 - lw / 2.0;
    // The second cracking formula divides by the arm H/2 - lw/2, which is zero or negative for a
    // wall no taller than it is long. Such a wall takes Vscr1 for both, so the minimum below is
    // simply Vscr1.
    r.Vscr2 = arm > 0.0 ? q.Store((0.16 * sqrtFc + lw * (0.33 * sqrtFc + 0.2 * P / wallArea) / arm) * tw * r.d, "Vscr2")
                        : r.Vscr1;
    r.Vscr = r.Vscr1 < r.Vscr2 ? r.Vscr1 : r.Vscr2;
    // A large tension makes the P terms negative enough to leave no cracking strength.
    if (!(r.Vscr > 0.0f)) q.Miss("Vscr");
    r.Ds_cr = q.Store(1.2 * g * r.Vscr * H / wallArea, "Ds_cr");
    r.Df_cr = q.Store(q.Divide(r.Vscr * std::pow(H, 3), 8.399999999999999 * Ec * Ig, "E_c I_g"), "Df_cr");
    r.Dslip_cr = q.Store(slipBase * q.Divide(r.Vscr, r.Vy, "Vy (My(+))"), "Dslip_cr");
    // Elastic displacement with kIz and kAvy, built like Dy; the three components above are
    // reported but not summed into it.
    r.Dscr = q.Store(q.Divide(r.Vscr * std::pow(H, 3), flexStiffness, "kIz E_c I_g") +
                         q.Divide(g * r.Vscr * H, shearStiffness, "kAvy"),
                     "Dscr");

    // (I) softened strut-and-tie strength.
    r.Astr = q.Store(tw * r.aw, "Astr");
    const auto zetaOfFc = static_cast<float>(10.7 / sqrtFc);
    // The cap governs up to an fc of about 423 kgf/cm². For fc = 280 the formula gives 0.64 and
    // zeta is 0.52; for fc = 490 it gives 0.48, which is used.
    r.zeta = zetaOfFc < ZetaCap ? zetaOfFc : ZetaCap;
    r.lh = q.Store(lw - 2.0 * r.aw / 3.0, "lh");
    if (!(r.lh > 0.0f)) q.Miss("lh");
    r.theta = q.Store(std::atan(q.Divide(H, r.lh, "lh")), "theta");
    // The functions are taken from the stored float theta, so tanTheta can differ from H / lh in
    // the last digits.
    const double tanTheta = std::tan(static_cast<double>(r.theta));
    const double cosTheta = std::cos(static_cast<double>(r.theta));
    const double sinTheta = std::sin(static_cast<double>(r.theta));
    // Share of the horizontal mechanism, clamped to 0 ... 1: 0 for tan(theta) up to 0.5, 1/3 at 45
    // degrees, 1 from 2 upwards. rv below uses the reciprocal and runs the opposite way, so the
    // steep strut that gives rh = 1 gives rv = 0.
    double rh = (2.0 * tanTheta - 1.0) / 3.0;
    rh = rh <= 0.0 ? 0.0 : (rh >= 1.0 ? 1.0 : rh);
    double rv = (2.0 * q.Divide(1.0, tanTheta, "theta") - 1.0) / 3.0;
    rv = rv < 0.0 ? 0.0 : (rv > 1.0 ? 1.0 : rv);
    r.rh = static_cast<float>(rh);
    r.rv = static_cast<float>(rv);
    // With rh between 0 and 1 the divisor stays between 1 and 0.6, so the index runs from 1 to
    // about 1.67. At rh = 1/3 it is about 1.10.
    r.Kh_bar =
        q.Store(q.Divide(1.0, 1.0 - 0.2 * (r.rh + static_cast<double>(r.rh) * r.rh), "1 - 0.2 (rh + rh^2)"), "Kh_bar");
    r.Kv_bar =
        q.Store(q.Divide(1.0, 1.0 - 0.2 * (r.rv + static_cast<double>(r.rv) * r.rv), "1 - 0.2 (rv + rv^2)"), "Kv_bar");
    r.Fh_bar = q.Store(static_cast<double>(r.rh) * r.Kh_bar * r.zeta * fc * r.Astr * cosTheta, "Fh_bar");
    r.Fv_bar = q.Store(static_cast<double>(r.rv) * r.Kv_bar * r.zeta * fc * r.Astr * sinTheta, "Fv_bar");
    const double pi = s.PI;
    r.Ath = q.Store(0.75 * s.nh * pi * r.dbh * r.dbh / 4.0, "Ath");
    r.Atv = q.Store(0.75 * s.nv * pi * r.dbv * r.dbv / 4.0, "Atv");
    r.Fyh = q.Store(static_cast<double>(r.Ath) * s.f_yh, "Fyh");
    r.Fyv = q.Store(static_cast<double>(r.Atv) * s.f_yv, "Fyv");
    // Grows linearly from 1 without tie steel to Kh_bar when the yield force Fyh reaches Fh_bar,
    // and is capped there. With Kh_bar = 1.10 and Fyh half of Fh_bar, Kh is 1.05. When rh is 0,
    // Fh_bar is 0 as well, and the mechanism counts as 1 instead of dividing by zero.
    double Kh = r.Fh_bar == 0.0f ? 1.0 : 1.0 + (r.Kh_bar - 1.0) * r.Fyh / r.Fh_bar;
    r.Kh = q.Store(Kh < r.Kh_bar ? Kh : r.Kh_bar, "Kh");
    // As for Kh, except that 0.75 P acts together with the vertical bars: compression raises the
    // index and tension lowers it.
    double Kv = r.Fv_bar == 0.0f ? 1.0 : 1.0 + (r.Kv_bar - 1.0) * (0.75 * P + r.Fyv) / r.Fv_bar;
    r.Kv = q.Store(Kv < r.Kv_bar ? Kv : r.Kv_bar, "Kv");
    // Kh and Kv both include the diagonal strut's own 1, so one of them is taken off: 1.05 and
    // 1.05 combine to 1.10.
    r.Vsu = q.Store((static_cast<double>(r.Kh) + r.Kv - 1.0) * r.zeta * fc * r.Astr * cosTheta, "Vsu");

    // (J) ultimate shear drift.
    const double share = q.Divide(1.0, 1.0 - static_cast<double>(r.rh) * r.rv, "1 - rh rv");
    r.Fh = q.Store(r.rh * (1.0 - r.rv) * share * r.Vsu, "Fh");
    r.Fv = q.Store(tanTheta * r.rv * (1.0 - r.rh) * share * r.Vsu, "Fv");
    // A wall without horizontal bars has Ath = 0 and is refused here, with the fields to fill in
    // named in the message. The vertical bars are treated the same way below.
    r.strainh = q.Store(q.Divide(r.Fh, static_cast<double>(r.Ath) * Es, "Ath (nh, dbh_sz)"), "strainh");
    const double strainv = q.Divide(r.Fv - 0.75 * P, static_cast<double>(r.Atv) * Es, "Atv (nv, dbv_sz)");
    // Compression can exceed the vertical tie force; the bars then count as unstrained, not as
    // shortened.
    r.strainv = q.Store(strainv > 0.0 ? strainv : 0.0, "strainv");
    // Peak concrete strain rising with fc and held at 0.002 for fc up to 204. For fc = 280 it is
    // about 0.00209.
    const double strain0 = 0.002 + 0.001 * (fc - 204.0) / 815.5;
    r.strain0 = q.Store(strain0 > 0.002 ? strain0 : 0.002, "strain0");
    // Negative because the strut is in compression, so subtracting it in the next line increases
    // strainr.
    r.straind = q.Store(-static_cast<double>(r.zeta) * r.strain0, "straind");
    // The sum of the strains is the same in any pair of perpendicular directions, so strainr =
    // strainh + strainv - straind. With 0.001, 0.0005 and -0.00109 it is 0.00259; at 45 degrees
    // gammavh is then 0.00368, or 1.1 cm over a height of 300.
    r.strainr = q.Store(static_cast<double>(r.strainh) + r.strainv - r.straind, "strainr");
    r.gammavh = q.Store(2.0 * (static_cast<double>(r.strainr) - r.straind) * sinTheta * cosTheta, "gammavh");
    r.Ds_u = q.Store(static_cast<double>(r.gammavh) * H, "Ds_u");
    r.Df_su = q.Store(q.Divide(r.Vsu * std::pow(H, 3), 4.199999999999999 * Ec * Ig, "E_c I_g"), "Df_su");
    r.Dslip_su = q.Store(slipBase * q.Divide(r.Vsu, r.Vy, "Vy (My(+))"), "Dslip_su");
    r.Dsu = q.Store(static_cast<double>(r.Ds_u) + r.Df_su + r.Dslip_su, "Dsu");

    // (L) residual, (M) V2 table.
    r.Vsp = q.Store(0.4 * r.Vsu, "Vsp");
    r.Dsp = q.Store(0.02 * H > r.Dsu ? 0.02 * H : static_cast<double>(r.Dsu), "Dsp");
    r.ForceSF = r.Vsu;
    const double VsuOverVscr = q.Divide(r.Vsu, r.Vscr, "Vscr");
    // A displacement in cm, whereas RotationSF has already been divided by H; the hinge formulas
    // in (N) divide this one by H themselves.
    r.DispSF = q.Store(r.Dsu - r.Dscr * VsuOverVscr, "DispSF");
    r.cm = q.Store(q.Divide(r.Dsp - r.Dscr * q.Divide(r.Vsp, r.Vscr, "Vscr"), r.DispSF, "DispSF"), "cm");
    r.fm = q.Store(q.Divide(r.Vscr, r.Vsu, "Vsu"), "fm");

    // (N) the hinges, in multiples of the yield point.
    const double thy =
        q.Divide(r.Vy > 0.0f ? static_cast<double>(o.yield.moment) * H : 0.0, 3.0 * kIz * Ec * Ig, "kIz E_c I_g");
    const double rotationRatio = q.Divide(r.RotationSF, thy, "My(+)");
    // Vy H / 2 is the yield moment again; over the modified section modulus it becomes the stress
    // the material uses as its Fy.
    const double MzFy = q.Divide(r.Vy * H / 2.0, kSz * property(SectionFlyweight::Sz), "kSz Sz");
    // Deformation at C in multiples of yield: the plastic part plus the elastic part, which grows
    // with the strength ratio. Dx is composed the same way at the residual strength.
    const double Cx = rotationRatio + VfuOverVy;
    const double Dx = r.dm * rotationRatio + 0.4 * VfuOverVy;
    // B is (1, 1) because everything is measured from yield. Strength falls to zero at E, 5
    // percent beyond D.
    o.moment = Mirrored(MzFy, {1.0, 1.0, Cx, VfuOverVy, Dx, 0.4 * VfuOverVy, 1.05 * Dx, 0.0});

    r.EI_eff = q.Store(kIz * Ec * Ig, "EI_eff");
    MaterialFlyweight* shearHinge = s.GetHingeMaterial(SectionFlyweight::VyI);
    // Without a Fracture02 material in this slot o.shear stays empty and the caller leaves the
    // shear parameters alone. The moment backbone and the tables do not depend on it.
    if (HingeReport::IsFractureHinge(shearHinge)) {
        // E is the modulus the run gives the hinge; n stays the material's own.
        const double n = shearHinge->GetParameters()[HingeMaterials::Nu];
        const double shearArea = kAvy * property(SectionFlyweight::Avy);
        const double VyFy = q.Divide(r.Vscr, shearArea, "kAvy Avy");
        const double gy = q.Divide(VyFy * 2.0 * (1.0 + n), Ec, "E_c");
        const double driftRatio = q.Divide(r.DispSF / H, gy, "Nu of the shear hinge");
        // The displacement at cracking again, but with the material's own Poisson ratio n instead
        // of the section's mu, so that it agrees with the gy it is divided by.
        const double Dcr = q.Divide(2.0 * (1.0 + n) * r.Vscr * H, Ec * shearArea, "kAvy Avy") +
                           q.Divide(r.Vscr * std::pow(H, 3), 12.0 * r.EI_eff, "EI_eff");
        // a is 1.05 times the total drift at the ultimate shear point and b is the drift at the
        // residual point, both in units of gy. With a = 4 and b = 5, D is at 5 with the residual
        // strength and E at 5.25. With a = 6 and b = 5 the residual point comes too early, so D is
        // at 6 with no strength and E at 60.
        const double a = 1.05 * q.Divide((Dcr * VsuOverVscr + r.DispSF) / H, gy, "Nu of the shear hinge");
        const double b = r.cm * driftRatio + 0.4 * VsuOverVscr;
        // Beyond the residual point the wall has lost its shear strength at D.
        const std::array<double, 8> points =
            a > b ? std::array<double, 8>{1.0, 1.0, driftRatio + VsuOverVscr, VsuOverVscr, a, 0.0, 10.0 * a, 0.0}
                  : std::array<double, 8>{1.0,      1.0, driftRatio + VsuOverVscr, VsuOverVscr, b, 0.4 * VsuOverVscr,
                                          1.05 * b, 0.0};
        o.shear = Mirrored(VyFy, points);
    }
    // The backbone values are plain doubles that did not pass through Store, so they are tested
    // here before any of them can reach a material.
    for (const std::optional<Backbone>& backbone : {o.moment, o.shear}) {
        if (!backbone) continue;
        if (!std::isfinite(backbone->Fy)) q.Miss("hinge Fy");
        for (double value : backbone->points)
            if (!std::isfinite(value)) q.Miss("hinge backbone");
    }
    if (!q.missing.empty()) return refuse(q.missing);
    return o;
}

using HingeReport::ReportText;

}  // namespace

// Takes a snapshot, computes everything, and only then either restores the section and reports the
// refusal or commits the results and writes the tables. The text is collected in t and reaches out
// in one piece at either exit.
void RCSHEARWALLSection::WriteShearwallHingeReport(float axialForce, std::ostream& out)
{
    ReportText t;
    const std::string tag = GetTag();
    const auto wallName = [&] { t.Value("剪力牆名稱: ", tag); };
    t.Line(Stars);
    t.Value("SECTION TAG: ", tag);
    t.Line(Stars);
    t.Line("[RC剪力牆]等值寬柱非線性塑鉸計算");
    t.Line("HINGE PROPERTIES OF RC SHEARWALL");
    t.Value("RC牆名稱: ", tag);
    t.Line();
    t.Line("分析計算開始...");
    t.Line();

    // Must precede Compute, which overwrites these members even when it ends in a refusal.
    const AnalysisState before(*this);
    const Outcome o = Compute(*this, axialForce);
    if (!o.refusal.empty()) {
        // A wall that cannot be computed leaves its record and hinges as they were.
        before.RestoreInto(*this);
        t.Stream() << o.analysisLines;
        t.Line("No hinge properties for " + tag + ": " + o.refusal + "; nothing changed");
        t.Line();
        t.Line(Stars);
        t.Line();
        t.Line();
        out << t.Str();
        return;
    }
    const Report& r = o.r;
    // The hinge results are assigned only past the refusal test, which is why the snapshot does
    // not have to cover them.
    hinge = r;
    E_c = o.E_c;
    I_g = o.I_g;

    // The run's modulus into every hinge: the three yielding ones only when they are Fracture02
    // records, the elastic ones whatever they are.
    displayColor = {1.0f, 1.0f, 0.0f};
    ::HingeReport::SetHingeModulus(*this, E_c, {MzI, MzJ, VyI});

    const auto section = [&](std::string_view first, std::string_view second) {
        t.Line(first);
        t.Line(second);
        wallName();
    };
    const auto close = [&](std::string_view rule) {
        t.Line(rule);
        t.Line();
    };
    // An ETABS hinge table: B at (b, 0), C at (1, 1), D and E at (0.4, de), between dashes.
    const auto hingeTable = [&](const std::string& code, const char* columns, auto b, auto de) {
        t.Line(Dashes24);
        t.Line("[" + code + "] Hinge Properties of RC ShearWall for ETABS");
        t.Line(std::string("  Points ") + columns);
        t.Line(std::string("    A    ") + "     0     " + "    0   ");
        t.Stream() << "    B    "
                   << "     " << b << "    "
                   << "    0   " << '\n';
        t.Line(std::string("    C    ") + "     1     " + "     1     ");
        t.Stream() << "    D    "
                   << "     0.4     "
                   << "   " << de << '\n';
        t.Stream() << "    E    "
                   << "     0.4     "
                   << "   " << de << '\n';
        t.Line(Dashes24);
        close(Equals24);
    };
    const auto axialLine = [&] {
        // P is the member that Compute set to axialForce. The leading :: reaches the namespace,
        // because inside this class HingeReport names the section's nested type.
        t.Stream() << "軸力P = " << P << " (kgf) " << ::HingeReport::AxialStateWord(P) << '\n';
    };

    section("===========(A)============", "========剪力牆資料=========");
    t.Value("P = ", P);
    t.Value("fc = ", f_c);
    t.Value("db = ", r.db);
    t.Value("fy = ", f_y);
    t.Value("dbh = ", r.dbh);
    t.Value("fyh = ", f_yh);
    t.Value("dbv = ", r.dbv);
    t.Value("fyv = ", f_yv);
    close(Equals24);

    section("==============(B)===========", "=====斷面分析-計算Mn(+)=====");
    axialLine();
    // Printed from the saved nominal values: by now the section's RHOp, RHO and PHI are those of
    // the yield analysis.
    t.Value("Mn(+) = ", o.nominal.moment, " (kgf-cm)");
    t.Value("RHOp = Asp/A_g = ", o.nominal.RHOp);
    t.Value("RHO = As/A_g = ", o.nominal.RHO);
    t.Value("phiu = ", r.phiu);
    close(Equals27);

    section("==============(C)===========", "=====斷面分析-計算My(+)=====");
    axialLine();
    t.Value("My(+) = ", o.yield.moment, " (kgf-cm)");
    t.Value("RHOp = Asp/A_g = ", o.yield.RHOp);
    t.Value("RHO = As/A_g = ", o.yield.RHO);
    t.Value("phiy = ", r.phiy);
    close(Equals27);

    section("=============(D)===========", "===計算撓曲降伏點(Vy,Dy)===");
    t.Value("Ec = ", E_c);
    t.Value("Ig = ", I_g);
    t.Value("Ds_y = ", r.Ds_y);
    t.Value("Df_y = ", r.Df_y);
    t.Value("Aw = ", r.Aw);
    t.Value("aw = ", r.aw);
    t.Value("u = ", r.u);
    t.Value("d = ", r.d);
    t.Value("Dslip_y = ", r.Dslip_y);
    t.Line("---");
    t.Value("Vy = ", r.Vy);
    t.Value("Dy = ", r.Dy);
    close(Equals24);

    section("==============(E)==============", "===計算撓曲極限點(Vfu,Dfu)===");
    t.Value("Ds_fu = ", r.Ds_fu);
    t.Value("Df_fu = ", r.Df_fu);
    t.Value("lp = ", r.lp);
    t.Value("Dp_fu = ", r.Dp_fu);
    t.Value("Dslip_fu = ", r.Dslip_fu);
    t.Line("---");
    t.Value("Vfu = ", r.Vfu);
    t.Value("Dfu = ", r.Dfu);
    close(Equals24);

    section("==============(F)==============", "==計算撓曲殘餘強度點(Vfp,Dfp)==");
    t.Value("Vfp = ", r.Vfp);
    t.Value("Dfp = ", r.Dfp);
    close(Equals24);

    section("===============(G)============", "====[ETABS][M3]彎矩塑鉸計算===");
    t.Value("[ETABS][M3] MomentSF = ", r.MomentSF);
    t.Value("[ETABS][M3] RotationSF = ", r.RotationSF);
    t.Value("[ETABS][M3] dm = ", r.dm);
    t.Value("[ETABS][M3] em = ", r.em);
    hingeTable("M3", " Momnet/SF  Rotation/SF ", r.em, r.dm);

    section("===============(H)=============", "===計算剪力開裂點(Vscr,Dscr)===");
    t.Value("Vscr1 = ", r.Vscr1);
    t.Value("Vscr2 = ", r.Vscr2);
    t.Value("Ds_cr = ", r.Ds_cr);
    t.Value("Df_cr = ", r.Df_cr);
    t.Value("Dslip_cr = ", r.Dslip_cr);
    t.Line("---");
    t.Value("Vscr = ", r.Vscr);
    t.Value("Dscr = ", r.Dscr);
    close(Equals28);

    section("===========(I)===========", "===計算剪力極限強度Vsu===");
    t.Value("Astr = ", r.Astr);
    t.Value("zeta = ", r.zeta);
    t.Value("lh = ", r.lh);
    t.Value("theta = ", r.theta);
    t.Value("rh = ", r.rh);
    t.Value("rv = ", r.rv);
    t.Value("Kh_bar = ", r.Kh_bar);
    t.Value("Kv_bar = ", r.Kv_bar);
    t.Value("Fh_bar = ", r.Fh_bar);
    t.Value("Fv_bar = ", r.Fv_bar);
    t.Value("Ath = ", r.Ath);
    t.Value("Atv = ", r.Atv);
    t.Value("Fyh = ", r.Fyh);
    t.Value("Fyv = ", r.Fyv);
    t.Value("Kh = ", r.Kh);
    t.Value("Kv = ", r.Kv);
    t.Value("Vsu = ", r.Vsu);
    close(Equals28);

    section("===========(J)===========", "===計算剪力極限位移Dsu===");
    t.Value("Fh = ", r.Fh);
    t.Value("Fv = ", r.Fv);
    t.Value("strainh = ", r.strainh);
    t.Value("strainv = ", r.strainv);
    t.Value("strain0 = ", r.strain0);
    t.Value("straind = ", r.straind);
    t.Value("strainr = ", r.strainr);
    t.Value("gammavh = ", r.gammavh);
    t.Value("Ds_u = ", r.Ds_u);
    t.Value("Df_su = ", r.Df_su);
    t.Value("Dslip_su = ", r.Dslip_su);
    t.Value("Dsu = ", r.Dsu);
    close(Equals24);

    section("==========(K)===========", "===剪力極限點(Vsu,Dsu)===");
    t.Value("Vsu = ", r.Vsu);
    t.Value("Dsu = ", r.Dsu);
    close(Equals24);

    section("===========(L)===========", "==計算剪力殘餘強度點(Vsp,Dsp)==");
    t.Value("Vsp = ", r.Vsp);
    t.Value("Dsp = ", r.Dsp);
    close(Equals24);

    section("===========(M)===========", "====[ETABS][V2]剪力塑鉸計算===");
    t.Value("[ETABS][V2] ForceSF = ", r.ForceSF);
    t.Value("[ETABS][V2] DispSF = ", r.DispSF);
    t.Value("[ETABS][V2] cm = ", r.cm);
    t.Value("[ETABS][V2] fm = ", r.fm);
    hingeTable("V2", " Force/SF  Disp./SF ", r.fm, r.cm);

    // (N) the hinge materials.
    const auto write = [&](Slot slot, const Backbone& backbone) {
        MaterialFlyweight* material = GetHingeMaterial(slot);
        const std::array<double, 1> yield{backbone.Fy};
        // Writes sixteen consecutive parameters starting at Bx. Fy follows only when they were
        // written, so a material that rejects the backbone does not receive a new yield stress.
        auto result = HingeMaterials::WriteFractureParameters(material, HingeMaterials::Bx, backbone.points);
        if (result == HingeMaterials::WriteResult::Written)
            result = HingeMaterials::WriteFractureParameters(material, HingeMaterials::Fy, yield);
        return result;
    };
    if (o.moment) {
        // Both ends get the same backbone, in keeping with the equal end moments of the double
        // curvature.
        write(MzI, *o.moment);
        write(MzJ, *o.moment);
    }
    if (o.shear) write(VyI, *o.shear);

    t.Line();
    t.Line("===========(N)==========");
    t.Line("====KORVAL非線性材料設定====");
    wallName();
    t.Line(Dashes24);
    const auto block = [&](Slot slot, const char* title) {
        ::HingeReport::WriteMaterialParameters(*this, slot, title, "--------", t.Stream());
    };
    // These blocks come after the writes, so they list the parameters the materials now hold.
    block(MzI, "[Mz_i] Fracture02 Material of RC ShearWall for KORVAL");
    t.Line();
    block(MzJ, "[Mz_j] Fracture02 Material of RC ShearWall for KORVAL");
    t.Line();
    block(VyI, "[Vy] Fracture02 Material of RC ShearWall for KORVAL");
    t.Line(Equals24);
    t.Line();
    t.Line(Stars);
    t.Line();
    wallName();
    t.Line("分析計算結束!!!");
    t.Line();
    t.Line(Stars);
    t.Line();
    t.Line();

    // Kept on the section as magnitudes, and set only by a run that was not refused.
    ShearAtFlexuralStrength = std::abs(r.Vfu);
    ShearStrength = std::abs(r.Vsu);
    out << t.Str();
}
