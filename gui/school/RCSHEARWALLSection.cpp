/*
 * Models a wall section made of two end elements joined by a web: its outline, elastic properties,
 * record lines, hinge-material edits and moment strengths. The four moment entry points differ in
 * the compressed face, the strain limit and the member that receives the result; they share
 * CalcMoment, which searches for the neutral axis with CompressionArea as its concrete term.
 * Results such as c, As, RHO, PHI and check_ land in shared members, so a caller must read them
 * before the next run. The bars and A_g have to be in place before a moment run.
 */
#include "school/RCSHEARWALLSection.h"

#include "records/MaterialFlyweight.h"
#include "records/RecordText.h"
#include "school/HingeMaterials.h"
#include "school/HingeReportLines.h"
#include "school/RCModuli.h"
#include "school/RCSectionAnalysis.h"
#include "school/SectionRecord.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <utility>

namespace {

constexpr float ShearWallPoisson = 0.17f;

float ModulusOf(float f_c)
{
    // A strength that is not positive (a typing slip) gives no modulus rather than no number.
    return std::isfinite(f_c) ? SectionRecord::ConcreteModulus(f_c) : 0.0f;
}

using HingeReport::Finite;

// A designation keeps its place in the record line even when none is entered yet.
const std::string& DesignationToken(const std::string& designation)
{
    static const std::string None = "-";
    return designation.empty() ? None : designation;
}

}  // namespace

RCSHEARWALLSection::RCSHEARWALLSection(std::string tag, double lwValue, double t2Value, double tfValue, double twValue,
                                       double t2bValue, double tfbValue, double fcValue)
    : SectionFlyweight(std::move(tag), TypeWord), lw(lwValue), t2(t2Value), tf(tfValue), tw(twValue), t2b(t2bValue),
      tfb(tfbValue), f_c(static_cast<float>(fcValue))
{
    displayColor = {0.0f, 1.0f, 1.0f};
    SectionRecord::StartProperties(*this, CrackedFactors);
    KeepBaseProperties();
    // E_c has to be set before FindOrMake, which receives it along with the strength; a strength
    // that is not finite is passed as zero.
    E_c = ModulusOf(f_c);
    mu = ShearWallPoisson;
    HingeMaterials::FindOrMake(
        *this, {E_c, std::isfinite(f_c) ? f_c : 0.0f, ShearWallPoisson, HingeMaterials::WallYieldingHinges});
}

void RCSHEARWALLSection::BuildOutline()
{
    // Across the thickness (outlineZ) and along the wall (outlineY), origin at mid-length: the
    // top element, the web's right side, the bottom element, the web's left side.
    const auto h = static_cast<float>(lw / 2.0);
    const auto a = static_cast<float>(t2 / 2.0);
    const auto b = static_cast<float>(t2b / 2.0);
    const auto w = static_cast<float>(tw / 2.0);
    // For lw = 400 and tf = tfb = 30, h is 200, top is 170 and bottom is -170. The 24 points below
    // are the ends of 12 sides.
    const float top = h - static_cast<float>(tf);
    const float bottom = static_cast<float>(tfb) - h;
    outlineZ = {a, a, a, w, w, w, w, b, b, b, b, -b, -b, -b, -b, -w, -w, -w, -w, -a, -a, -a, -a, a};
    outlineY = {h,  top,    top,    top,    top,    bottom, bottom, bottom, bottom, -h, -h, -h,
                -h, bottom, bottom, bottom, bottom, top,    top,    top,    top,    h,  h,  h};
}

void RCSHEARWALLSection::ComputeProperties()
{
    properties.resize(PropertyCount, 0.0);
    const double w = lw - tf - tfb;  // web length
    const double area = tf * t2 + tfb * t2b + w * tw;
    // A zero denominator or a quotient that is not finite yields zero, which keeps NaN and
    // infinity out of yc and the section moduli.
    const auto ratio = [](double numerator, double denominator) {
        const double value = numerator / denominator;
        return denominator != 0.0 && std::isfinite(value) ? value : 0.0;
    };
    // The web's share is taken at mid-length.
    const double yc = ratio((lw - tf / 2.0) * tf * t2 + (tfb / 2.0) * tfb * t2b + (lw / 2.0) * w * tw, area);
    // The web counts as two strips reaching from yc to the end elements, tw y³/3 apiece; each end
    // element adds its own inertia plus its area times the squared distance. With lw = 400, both
    // ends 60 by 40 and tw = 20, yc is 200 and Izz about 210773000.
    const double Izz = tw * (std::pow(lw - tf - yc, 3) + std::pow(yc - tfb, 3)) / 3.0 + t2 * std::pow(tf, 3) / 12.0 +
                       std::pow(lw - tf / 2.0 - yc, 2) * t2 * tf + t2b * std::pow(tfb, 3) / 12.0 +
                       std::pow(yc - tfb / 2.0, 2) * t2b * tfb;
    const double Iyy = tf * std::pow(t2, 3) / 12.0 + tfb * std::pow(t2b, 3) / 12.0 + w * std::pow(tw, 3) / 12.0;
    const auto k = [](double a, double b) {
        return static_cast<double>(TorsionFactor(static_cast<float>(a), static_cast<float>(b)));
    };
    const double torsion =
        k(t2, tf) * t2 * std::pow(tf, 3) + k(w, tw) * w * std::pow(tw, 3) + k(t2b, tfb) * t2b * std::pow(tfb, 3);
    properties[A] = area;
    properties[Iz] = Izz;
    properties[Iy] = Iyy;
    properties[J] = std::isfinite(torsion) ? torsion : 0.0;
    // The farther edge governs, so an unsymmetric wall gets the smaller of its two moduli.
    properties[Sz] = ratio(Izz, std::max(lw - yc, yc));
    properties[Sy] = ratio(Iyy, std::max(t2 / 2.0, t2b / 2.0));
    properties[Avy] = lw * tw;
    properties[Avz] = 5.0 / 6.0 * (tf * t2 + tfb * t2b);
    A_g = Finite(area);
    I_g = Finite(Izz);
}

void RCSHEARWALLSection::Write(std::ostream& out) const
{
    // Built whole first: a number that cannot be written leaves the stream untouched.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    const auto number = [&text](double value) { text << RecordText::Number(value) << ' '; };
    // This record keeps the entered dimensions, bar data and parent; the Section record further
    // down repeats the hinge slots but carries the factored properties.
    text << "GUI_Section " << GetTypeWord() << ' ' << RecordText::Name(GetTag()) << ' ';
    WriteHingeAndSurfaceSlots(text);
    for (double value : {lw, t2, tf, tw, t2b, tfb}) number(value);
    for (float value : {f_c, H, Hn, mu}) number(value);
    text << DesignationToken(db_sz) << ' ';
    number(f_y);
    text << DesignationToken(dbh_sz) << ' ';
    number(f_yh);
    number(nh);
    text << DesignationToken(dbv_sz) << ' ';
    number(f_yv);
    number(nv);
    text << RecordText::Name(parentTag) << RecordText::EndOfLine;

    WriteFactorLine(text);

    SectionRecord::WriteRebarLines(text, *this);

    WriteColorLine(text);

    text << "Section  BCSection03 " << RecordText::Name(GetTag()) << ' ';
    WriteHingeAndSurfaceSlots(text);
    SectionRecord::WriteFactoredProperties(text, *this);
    text << RecordText::EndOfLine;
    out << text.str();
}

std::unique_ptr<SectionFlyweight> RCSHEARWALLSection::Clone(const std::string& newTag) const
{
    auto clone = std::make_unique<RCSHEARWALLSection>(newTag, lw, t2, tf, tw, t2b, tfb, f_c);
    SectionRecord::CopyCommon(*this, *clone);
    // These members are copied one by one, so a new member of this class needs its own line here,
    // or the clone may keep the initial value.
    clone->f_c = f_c;
    clone->H = H;
    clone->Hn = Hn;
    clone->mu = mu;
    clone->db_sz = db_sz;
    clone->f_y = f_y;
    clone->dbh_sz = dbh_sz;
    clone->f_yh = f_yh;
    clone->nh = nh;
    clone->dbv_sz = dbv_sz;
    clone->f_yv = f_yv;
    clone->nv = nv;
    return clone;
}

void RCSHEARWALLSection::MakeElastic()
{
    displayColor = {1.0f, 0.0f, 0.0f};
    for (HingeSlot slot : {MzI, MzJ, VyI}) HingeMaterials::WriteElasticBackbone(GetHingeMaterial(slot));
}

void RCSHEARWALLSection::RemoveShearFailure()
{
    displayColor = {0.0f, 1.0f, 0.0f};
    HingeMaterials::WriteElasticBackbone(GetHingeMaterial(VyI));
}

// The wall owns a copy: CalcMoment later writes workingStrain and force into it, not into the
// caller's bar.
void RCSHEARWALLSection::AddRebar(const Rebar& bar) { rebars.push_back(std::make_unique<Rebar>(bar)); }

// ---------------------------------------------------------------------------------------------
// Moment analyses

void RCSHEARWALLSection::CalcPositiveMoment(std::ostream* report)
{
    CalcMoment(Face::Top, false, Mn_pos, "CalcPositiveMoment", report);
}

void RCSHEARWALLSection::CalcNegativeMoment(std::ostream* report)
{
    CalcMoment(Face::Bottom, false, Mn_neg, "CalcNegativeMoment", report);
}

void RCSHEARWALLSection::CalcPositiveYieldMoment(std::ostream* report)
{
    CalcMoment(Face::Top, true, My_pos, "CalcPositiveYieldMoment", report);
}

void RCSHEARWALLSection::CalcNegativeYieldMoment(std::ostream* report)
{
    CalcMoment(Face::Bottom, true, My_neg, "CalcNegativeYieldMoment", report);
}

// The area between the compressed face and a line at the given depth. With both ends 60 by 40, tw
// = 20 and lw = 400, a depth of 30 gives 1800, 100 gives 3600, 380 gives 10000, and anything past
// 400 stays at the full 11200.
double RCSHEARWALLSection::CompressionArea(Face face, double depth) const
{
    const bool top = face == Face::Top;
    const double w1 = top ? t2 : t2b, l1 = top ? tf : tfb;
    const double w2 = top ? t2b : t2, l2 = top ? tfb : tf;
    if (depth <= l1) return depth * w1;
    if (depth <= lw - l2) return w1 * l1 + (depth - l1) * tw;
    if (depth <= lw) return w1 * l1 + (depth - l1) * tw + (depth - (lw - l2)) * (w2 - tw);
    return w1 * l1 + (lw - l1) * tw + (w2 - tw) * l2;
}

// Moves a trial neutral axis until the axial force and bar tension balance the bar and concrete
// compression within 1 kgf, then takes moments about that axis. The final sum reuses the bar
// forces left by the last trial, so x must not change between the two loops.
void RCSHEARWALLSection::CalcMoment(Face face, bool firstYield, float& moment, const char* name, std::ostream* report)
{
    check_ = {};
    const auto depthOf = [&](const Rebar& bar) {
        // Bar positions are measured from the top edge and mirrored when the bottom is compressed:
        // top = 30 in a 400 cm wall becomes a depth of 370.
        return face == Face::Top ? static_cast<double>(bar.top) : lw - bar.top;
    };
    const double fc = f_c;
    const double Es = E_s;
    const double yieldStrain = Es > 0.0 ? f_y / Es : 0.0;
    double dmax = 0.0;
    for (const auto& bar : rebars) dmax = std::max(dmax, depthOf(*bar));

    beta1 = RCSectionAnalysis::Beta1(f_c);
    const auto fail = [&](const std::string& missing, const std::string& line) {
        check_ = {false, missing};
        if (report != nullptr) *report << name << ": " << line << '\n';
        moment = 0.0f;
        // Clearing these keeps a failed run from leaving the previous run's results behind.
        Asp = As = RHOp = RHO = PHI = 0.0f;
    };
    if (!(lw > 0.0) || !std::isfinite(lw) || !std::isfinite(fc) || !(Es > 0.0)) {
        fail("section", "the wall length, f_c or E_s has no usable value; no moment strength");
        return;
    }

    // The strain per cm from the neutral axis at depth x: 0.003 at the face, or the deepest bar
    // at its yield strain (no number once the axis reaches that bar).
    const auto strainScale = [&](double x) {
        if (firstYield) return dmax - x > 0.0 ? yieldStrain / (dmax - x) : std::nan("");
        return x > 0.0 ? RCModuli::ConcreteUltimateStrain / x : std::nan("");
    };

    float imbalance = 20.0f;
    // The search starts where the extreme fibre reaches 0.003 as steel at the far edge yields: f_y
    // = 4200 and E_s = 2038902 give a strain of 0.00206, so lw = 400 starts at about 237 cm.
    float x =
        static_cast<float>(lw * RCModuli::ConcreteUltimateStrain / (yieldStrain + RCModuli::ConcreteUltimateStrain));
    float step = 1.0f;
    trials = 0;
    bool balanced = true;
    while (std::fabs(imbalance) > 1.0f) {
        if (trials >= RCSectionAnalysis::MaxNeutralAxisTrials || !std::isfinite(imbalance)) {
            balanced = false;
            break;
        }
        ++trials;
        // A positive imbalance means too little compression, so the axis moves deeper. The
        // absolute value reflects a step past the face back inside: 0.3 - 1 becomes 0.7.
        x = imbalance > 0.0f ? std::fabs(x + step) : std::fabs(x - step);
        Cc = Finite(0.85 * fc * beta1 * CompressionArea(face, x));
        const double scale = strainScale(x);
        double compression = 0.0;
        double tension = 0.0;
        for (const auto& bar : rebars) {
            const double depth = depthOf(*bar);
            // With the axis at the compression face (or, for first yield, at or past the deepest
            // bar) the profile has no slope: every bar takes its yield strength, the limit of the
            // profiles on the near side. Trials pass through; a balance there is refused below.
            const bool yielded = !std::isfinite(scale);
            const double strain = yielded ? bar->fy / Es : std::fabs(x - depth) * scale;
            const double stress = yielded ? bar->fy : strain * Es;
            const double force = stress > bar->fy ? bar->area * bar->fy : bar->area * stress;
            bar->workingStrain = static_cast<float>(strain);
            if (depth < x) {
                // The bar displaces concrete already counted in Cc, hence the deduction: 5 cm² at
                // 4200 with f_c = 280 gives 21000 - 1190 = 19810.
                bar->force = static_cast<float>(force - bar->area * 0.85 * fc);
                compression += bar->force;
            } else {
                bar->force = static_cast<float>(force);
                tension += bar->force;
            }
        }
        Cs = static_cast<float>(compression);
        T = static_cast<float>(tension);
        imbalance = static_cast<float>(static_cast<double>(P) + T - Cs - Cc);
        // The step halves from 1 to about 0.0000076 and then restarts at 1, so an axis farther
        // away than one round of halvings can reach is still approached in later rounds.
        step = step > 0.00001f ? step / 2.0f : 1.0f;
    }
    c = x;
    const bool profile = !firstYield || rebars.empty() || dmax - x > 0.0;

    std::ostringstream line;
    line.imbue(std::locale::classic());
    if (!balanced) {
        line << "no neutral axis balances P = " << P << " (kgf); no moment strength";
        fail("neutral axis", line.str());
        return;
    }
    if (!profile) {
        line << "the neutral axis (c = " << x << " cm) reaches the deepest bar (dmax = " << dmax
             << " cm); no first-yield moment";
        fail("dmax - c", line.str());
        return;
    }

    // P acts at mid-length and Cc at half the block depth: lw = 400, x = 100 and beta1 = 0.85 give
    // arms of 100 and 57.5 cm.
    double sum = (lw / 2.0 - x) * P + (x - beta1 * static_cast<double>(x) / 2.0) * Cc;
    double compressed = 0.0;
    double tensioned = 0.0;
    for (const auto& bar : rebars) {
        const double depth = depthOf(*bar);
        // Tension on one side of the axis and compression on the other turn the same way, so both
        // are added.
        sum += static_cast<double>(bar->force) * std::fabs(x - depth);
        (depth < x ? compressed : tensioned) += bar->area;
    }
    moment = Finite(sum);
    Asp = static_cast<float>(compressed);
    As = static_cast<float>(tensioned);
    RHOp = A_g > 0.0f ? Finite(Asp / static_cast<double>(A_g)) : 0.0f;
    RHO = A_g > 0.0f ? Finite(As / static_cast<double>(A_g)) : 0.0f;
    if (rebars.empty() && firstYield) {
        // No bar, no first-yield profile: the block balances P, but there is no curvature.
        PHI = 0.0f;
        // The moment stays as computed; the check and the zero PHI tell the caller that no yield
        // profile stands behind it.
        check_ = {false, "dmax - c"};
        if (report != nullptr) *report << name << ": the wall has no bars; no first-yield curvature\n";
        return;
    }
    // Strain per cm of depth is the curvature: 0.003 at c = 100 gives 0.00003 per cm.
    PHI = Finite(strainScale(x));
}
