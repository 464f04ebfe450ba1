/*
 * Models a reinforced-concrete column with a wall across one end: sets up its properties and hinge
 * materials, writes its model-file lines and works out its capacities. Moment strength is found
 * here, by moving a trial neutral axis until the forces balance and then taking moments about it.
 * For column, beam and shear capacities, LoadAnalysis copies the current fields into analysis_,
 * which calculates, and the results are copied back. The fields are thus both input and output, so
 * call order matters: moment results feed the beam call, and a column or beam call supplies A_st
 * and d for shear.
 */
#include "school/RCWingWallSection.h"

#include "records/RecordText.h"
#include "school/HingeMaterials.h"
#include "school/HingeReportLines.h"
#include "school/RCModuli.h"
#include "school/SectionRecord.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace {

// A float result, or 0 with the quantity named in the check when it has no value.
float Stored(double value, RCSectionCheck& check, const char* quantity)
{
    const auto stored = static_cast<float>(value);
    // The test follows the narrowing, so a value that is finite as a double but beyond the float
    // range, such as 1e39, is caught too.
    if (std::isfinite(stored)) return stored;
    check.Miss(quantity);
    return 0.0f;
}

double Quotient(double numerator, double denominator, RCSectionCheck& check, const char* quantity)
{
    // An infinite divisor is refused as well: it would give 0, which looks like a real result.
    if (denominator == 0.0 || !std::isfinite(denominator)) {
        check.Miss(quantity);
        return 0.0;
    }
    const double quotient = numerator / denominator;
    if (std::isfinite(quotient)) return quotient;
    check.Miss(quantity);
    return 0.0;
}

}  // namespace

RCWingWallSection::RCWingWallSection(std::string tag, std::string typeWord, double depth, double width,
                                     double wallThickness, double columnThickness, double fcpValue)
    : SectionFlyweight(std::move(tag), std::move(typeWord)), t3(depth), t2(width), tf(wallThickness),
      tw(columnThickness)
{
    fcp = static_cast<float>(fcpValue);
    P = 0.0f;
    E_s = RCModuli::SteelModulus;
    PI = 3.1415925f;
    displayColor = {0.0f, 1.0f, 1.0f};
}

void RCWingWallSection::Complete()
{
    SectionRecord::StartProperties(*this, CrackedFactors);
    KeepBaseProperties();
    // A negative strength (a typing slip) gives no modulus rather than no number.
    E_c = SectionRecord::ConcreteModulus(fcp);
    // Reads E_c, so the modulus has to be stored first.
    HingeMaterials::FindOrMake(*this, {E_c, fcp, 0.2f, HingeMaterials::WallYieldingHinges});
}

void RCWingWallSection::KeepSectionConstants(std::size_t inertiaIndex)
{
    // CalcMoment divides the steel areas by A_g, and CalcColumnCapacity builds EI_c from I_g, so
    // both go stale if the properties are refilled without this call.
    A_g = static_cast<float>(properties[A]);
    I_g = static_cast<float>(properties[inertiaIndex]);
}

double RCWingWallSection::Over(double numerator, double denominator)
{
    return denominator != 0.0 ? numerator / denominator : 0.0;
}

double RCWingWallSection::RectangleTorsion(double first, double second)
{
    // Sorting makes the argument order irrelevant and puts the cube on the shorter side: 20 by 60
    // gives k x 60 x 8000 either way.
    const double longSide = std::max(first, second);
    const double shortSide = std::min(first, second);
    if (longSide <= 0.0) return 0.0;
    const double k = SectionFlyweight::TorsionFactor(static_cast<float>(longSide), static_cast<float>(shortSide));
    return k * longSide * shortSide * shortSide * shortSide;
}

void RCWingWallSection::Write(std::ostream& out) const
{
    // Built whole first: a number that cannot be written leaves the stream untouched.
    std::ostringstream text;
    // A new stream takes the global locale, which could print num_hoop with digit grouping.
    text.imbue(std::locale::classic());
    text << "GUI_Section " << GetTypeWord() << ' ' << RecordText::Name(GetTag());
    SectionRecord::WriteSlotTags(text, *this);
    for (double value : {t3, t2, tf, tw}) SectionRecord::WriteNumber(text, value);
    for (float value : {fcp, fyl, fyt, cover, hoop, spacing}) SectionRecord::WriteNumber(text, value);
    text << ' ' << num_hoop << ' ' << TR;
    WriteKindTokens(text);
    text << ' ' << RecordText::Name(parentTag) << RecordText::EndOfLine;

    WriteFactorLine(text);

    SectionRecord::WriteRebarLines(text, *this);

    WriteColorLine(text);

    text << "Section  BCSection03 " << RecordText::Name(GetTag()) << ' ';
    WriteHingeAndSurfaceSlots(text);
    SectionRecord::WriteFactoredProperties(text, *this);
    text << RecordText::EndOfLine;
    out << text.str();
}

void RCWingWallSection::WriteKindTokens(std::ostream&) const {}

void RCWingWallSection::MakeElastic()
{
    displayColor = {1.0f, 0.0f, 0.0f};
    for (HingeSlot slot : {MzI, MzJ, VyI}) HingeMaterials::WriteElasticBackbone(GetHingeMaterial(slot));
}

void RCWingWallSection::RemoveShearFailure()
{
    // Only the shear slot changes; the moment hinges keep the backbone they have.
    displayColor = {0.0f, 1.0f, 0.0f};
    HingeMaterials::WriteElasticBackbone(GetHingeMaterial(VyI));
}

// CalcMoment later writes workingStrain and force into this copy, not into the caller's bar.
void RCWingWallSection::AddRebar(const Rebar& bar) { rebars.push_back(std::make_unique<Rebar>(bar)); }

void RCWingWallSection::CopyInto(RCWingWallSection& clone) const
{
    SectionRecord::CopyCommon(*this, clone);
    SectionRecord::CopyDetailing(*this, clone);
}

// ---------------------------------------------------------------------------------------------
// Moment strength

double RCWingWallSection::CompressionArea(Face face, double depth) const
{
    // With t2 = 100, tf = 20, t3 = 60 and tw = 30 the whole is 3200. A depth of 30 from the wall
    // face covers 2000 + 10 x 30 = 2300; a depth of 50 from the free end covers 40 x 30 + 10 x 100
    // = 2200. Past t3 the area stops growing, which limits the compression the concrete can
    // supply.
    const double whole = t2 * tf + (t3 - tf) * tw;
    if (face == Face::Wall) {
        // The wall first, then the column below it.
        if (depth <= tf) return depth * t2;
        if (depth <= t3) return t2 * tf + (depth - tf) * tw;
        return whole;
    }
    // The column first, then the wall at the far end.
    const double column = t3 - tf;
    if (depth <= column) return depth * tw;
    if (depth <= t3) return tw * column + (depth - column) * t2;
    return whole;
}

void RCWingWallSection::CalcPositiveMoment(std::ostream* report)
{
    CalcMoment(Face::Wall, "CalcPositiveMoment", report);
}

void RCWingWallSection::CalcNegativeMoment(std::ostream* report)
{
    CalcMoment(Face::FreeEnd, "CalcNegativeMoment", report);
}

void RCWingWallSection::CalcMoment(Face face, const char* name, std::ostream* report)
{
    const bool positive = face == Face::Wall;
    RCSectionCheck& check = positive ? momentPosCheck_ : momentNegCheck_;
    float& result = positive ? Mn_pos : Mn_neg;
    check.Reset();

    beta1 = RCSectionAnalysis::Beta1(fcp);
    const double concrete = 0.85 * static_cast<double>(fcp);
    const double steelModulus = E_s;
    const auto depthOf = [&](const Rebar& bar) {
        return positive ? static_cast<double>(bar.top) : t3 - static_cast<double>(bar.top);
    };
    // The bar's own area, from its size designation.
    const auto areaOf = [](const Rebar& bar) { return static_cast<double>(bar.area); };

    // The search starts where, with the compression face at the ultimate strain, the opposite face
    // at t3 just reaches fyl / E_s. With E_s = 0 the quotient is 0, so x starts at t3 and the
    // check names E_s.
    x = Stored(t3 * RCModuli::ConcreteUltimateStrain /
                   (Quotient(fyl, steelModulus, check, "E_s") + RCModuli::ConcreteUltimateStrain),
               check, "x");
    step = 1.0f;
    // Any value above 1 enters the loop; a positive one makes the first trial go deeper.
    forceImbalance = 20.0f;
    trials_ = 0;
    bool balanced = true;

    while (std::fabs(forceImbalance) > 1.0f) {
        // An infinite imbalance ends the search at once instead of using up the trials.
        if (trials_ >= RCSectionAnalysis::MaxNeutralAxisTrials || !std::isfinite(forceImbalance)) {
            balanced = false;
            break;
        }
        ++trials_;
        // A positive imbalance means too little compression, so the axis moves deeper. The
        // absolute value keeps x from going negative: 0.3 less a step of 1 becomes 0.7.
        x = forceImbalance > 0.0f ? std::fabs(x + step) : std::fabs(x - step);
        C_c = static_cast<float>(concrete * beta1 * CompressionArea(face, x));
        double compression = 0.0;
        double tension = 0.0;
        for (const auto& bar : rebars) {
            const double depth = depthOf(*bar);
            const double area = areaOf(*bar);
            // At x = 0 every bar lies below the axis with an unbounded strain: it has yielded.
            const double strain = x > 0.0f ? std::fabs(x - depth) * (RCModuli::ConcreteUltimateStrain / x)
                                           : (steelModulus > 0.0 ? bar->fy / steelModulus : 0.0);
            const double elastic = strain * steelModulus;
            // Elastic up to the bar's own fy, then constant. With E_s = 2038902 and fy = 4200, a
            // strain of 0.001 gives about 2039 and a strain of 0.003 gives 4200.
            const double stress = x > 0.0f && !(elastic > bar->fy) ? elastic : bar->fy;
            bar->workingStrain = static_cast<float>(strain);
            if (depth < x) {
                // C_c already counts concrete over the bar's area, so that share is taken off
                // here. For area 5, stress 4200 and fcp 280 the force is 21000 - 1190 = 19810.
                bar->force = static_cast<float>(area * stress - area * concrete);
                compression += bar->force;
            } else {
                bar->force = static_cast<float>(area * stress);
                tension += bar->force;
            }
        }
        C_s = static_cast<float>(compression);
        T = static_cast<float>(tension);
        forceImbalance = static_cast<float>(static_cast<double>(P) + T - C_s - C_c);
        // One round takes 18 trials, with steps from 1 down to 2^-17, and can move x by just under
        // 2 in total. Going back to 1 lets the next round carry on towards an axis farther away.
        if (step > 0.00001f)
            step /= 2.0f;
        else
            step = 1.0f;
    }

    if (!balanced) {
        check.Miss("neutral axis");
        if (report != nullptr)
            *report << name << ": no neutral axis balances P = " << P << " (kgf); no moment strength\n";
        // Clears what an earlier successful call left, so that no old strength or ratio is taken
        // for this one.
        result = 0.0f;
        Asp = 0.0f;
        As = 0.0f;
        RHOp = 0.0f;
        RHO = 0.0f;
        PHI = 0.0f;
        return;
    }

    // Moments are taken about the neutral axis, with P acting at mid-depth. For t3 = 60, x = 20
    // and beta1 = 0.85 the arms are 10 for P and 20 - 8.5 = 11.5 for C_c.
    double moment = (t3 / 2.0 - x) * P + (x - beta1 * static_cast<double>(x) / 2.0) * C_c;
    double compressedArea = 0.0;
    double tensionArea = 0.0;
    for (const auto& bar : rebars) {
        const double depth = depthOf(*bar);
        moment += static_cast<double>(bar->force) * std::fabs(x - depth);
        (depth < x ? compressedArea : tensionArea) += areaOf(*bar);
    }
    result = Stored(moment, check, "Mn");
    // Both faces share these fields and the ratios below, so they describe whichever moment call
    // ran last.
    Asp = static_cast<float>(compressedArea);
    As = static_cast<float>(tensionArea);
    RHOp = Stored(Quotient(Asp, A_g, check, "A_g"), check, "RHOp");
    RHO = Stored(Quotient(As, A_g, check, "A_g"), check, "RHO");
    PHI = Stored(Quotient(RCModuli::ConcreteUltimateStrain, x, check, "x"), check, "PHI");
}

// ---------------------------------------------------------------------------------------------
// Column, beam and shear calculations: the rectangular column's, with the column t3 deep and tw
// wide and the inertia of the kind.

void RCWingWallSection::LoadAnalysis()
{
    RCSectionData& data = analysis_;
    data.shape = RCSectionShape::Rectangle;
    data.t3 = t3;
    // The analysis sees the column's width here, not the wall's overall width that t2 means in
    // this class.
    data.t2 = tw;
    SectionRecord::CopyDetailing(*this, data);
    // Area and inertia are still those of the whole section, wall included.
    data.A_g = A_g;
    data.I_g = I_g;
    data.E_s = E_s;
    data.E_c = E_c;
    data.pi = PI;
    data.P = P;
    data.L = L;
    data.h = h;
    data.b = b;
    data.EI_c = EI_c;
    for (std::size_t i = 0; i < data.propertyFactors.size(); ++i)
        data.propertyFactors[i] = SectionRecord::FactorOf(*this, static_cast<Property>(i));
    // No bars are handed over; the moment results and their checks go in their place, as they
    // stand at this moment.
    data.bars.clear();
    data.momentPosCheck = momentPosCheck_;
    data.momentNegCheck = momentNegCheck_;
    data.Mn_pos = Mn_pos;
    data.Mn_neg = Mn_neg;
    data.RHO = RHO;
    data.RHOp = RHOp;
    data.A_st = A_st;
    data.d = d;
    data.beamHingeA = bm_a;
    data.beamHingeB = bm_b;
}

void RCWingWallSection::CalcColumnCapacity(float M, std::ostream& out)
{
    // Kept apart because columnCheck_ is overwritten by the analysis's own check below; the names
    // gathered here are added after that.
    RCSectionCheck moduli;
    E_c = Stored(RCModuli::ConcreteModulus(static_cast<double>(fcp)), moduli, "fcp");
    E_s = RCModuli::SteelModulus;
    const double factor = SectionRecord::FactorOf(*this, Iz);
    EI_c = Stored(factor * E_c * I_g, moduli, "EI_c");
    // Has to follow the moduli and EI_c, which it copies.
    LoadAnalysis();
    analysis_.CalcColumnCapacity(M, out);
    columnCheck_ = analysis_.columnCheck;
    for (const std::string& quantity : moduli.missing) columnCheck_.Miss(quantity);

    A_st = analysis_.A_st;
    d = analysis_.d;
    d_c = analysis_.d_c;
    // Replaces the ratio of the moment analysis, so a beam calculation after this call would start
    // from the column's value.
    RHO = analysis_.RHO;
    v = analysis_.v;
    tanTHETA = analysis_.tanTHETA;
    D_s = analysis_.D_s;
    D_y = analysis_.D_y;
    Ductility = analysis_.ductility;
    KAPA = analysis_.KAPA;
    D_a = analysis_.D_a;
    D_an = analysis_.D_an;
    ETABS_a = analysis_.hingeA;
    ETABS_b = analysis_.hingeB;
    MSF = analysis_.MSF;

    out << "[ETABS][M3] a = " << ETABS_a << '\n';
    out << "[ETABS][M3] b = " << ETABS_b << '\n';
    out << "[ETABS][M3] MSF = " << MSF << '\n';
    out << '\n';
    HingeReport::WriteColumnMomentTable("M3", ETABS_a, ETABS_b, out);
}

void RCWingWallSection::CalcBeamCapacity(float M, std::ostream& out)
{
    LoadAnalysis();
    // The hinge parameters are looked up by this kind's own table operation below; the
    // calculation's own lookup runs with a valid flag so that a bad one is reported once.
    analysis_.TR = 0;
    analysis_.CalcBeamCapacity(M, out);
    beamCheck_ = analysis_.beamCheck;

    E_c = analysis_.E_c;
    E_s = analysis_.E_s;
    A_st = analysis_.A_st;
    d = analysis_.d;
    EI_c = analysis_.EI_c;
    beta1 = analysis_.beta1;
    RHObal = analysis_.RHObal;
    bm_RHO = analysis_.bm_RHO;
    bm_V = analysis_.bm_V;
    // Goes through the virtual call with the section's real TR. If the check is unusable, bm_a and
    // bm_b keep their earlier values.
    if (beamCheck_.usable) CalcBeamHingeParameters(bm_RHO, bm_V, TR);
}

void RCWingWallSection::CalcBeamHingeParameters(float rhoRatio, float shearRatio, int transverse)
{
    // Loading the present values first means a refused lookup copies the same numbers back,
    // whatever CalcBeamCapacity left in analysis_.
    analysis_.beamHingeA = bm_a;
    analysis_.beamHingeB = bm_b;
    analysis_.LookupBeamHingeParameters(rhoRatio, shearRatio, transverse);
    bm_a = analysis_.beamHingeA;
    bm_b = analysis_.beamHingeB;
}

void RCWingWallSection::CalcShearStrength()
{
    // Set before LoadAnalysis, which passes them on; values the caller gave h and b are
    // overwritten.
    h = static_cast<float>(t3);
    b = static_cast<float>(tw);
    LoadAnalysis();
    analysis_.CalcVnY();
    shearCheck_ = analysis_.shearCheck;
    SIGMA = analysis_.SIGMA;
    f_t = analysis_.f_t;
    THETA = analysis_.THETA_p;
    V_s = analysis_.V_s;
    V_c = analysis_.V_c;
    V_n = analysis_.V_n;
}
