// Hinge-property reports of the wing-wall column sections (RCSWSection, RCTeeSection): the moment
// and shear analyses of the member, the hinge tables in the normalised form of ETABS, and the
// Fracture02 backbones written into the section's hinge materials Mz_i, Mz_j and Vy_i.
//
// The report text is built in the classic locale and handed to the caller's stream whole. A
// backbone goes into its material only when every quantity it rests on has a value and the
// material is a Fracture02 record with twenty parameters; otherwise the material keeps its
// backbone and fy, and the report says which quantity was missing or why the material was
// refused. The concrete modulus goes into all nine hinge materials first, as for the other
// reinforced-concrete kinds.

#include "school/RCSWSection.h"
#include "school/RCTeeSection.h"

#include "records/MaterialFlyweight.h"
#include "school/HingeMaterials.h"
#include "school/HingeReportLines.h"
#include "school/SectionRecord.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Slot = SectionFlyweight::HingeSlot;
using HingeReport::Dashes24;
using HingeReport::Equals24;
using HingeReport::EvenHeader;
using HingeReport::Finite;
using HingeReport::Missing;
using HingeReport::NameLabel;
using HingeReport::NarrowHeader;
using HingeReport::Points;
using HingeReport::Ratio;
using HingeReport::WideHeader;

constexpr const char* MomentHingeTitle = "====[ETABS][M3]彎矩塑鉸計算===";
constexpr const char* ShearHingeTitle = "======[ETABS][V2]剪力塑鉸計算====";

// The plastic-drift factor of the beam hinges' point D, shared with the other RC kinds' beams.
constexpr float BeamDriftFactor = 1.02f;
// Residual strength of a beam hinge, as a multiple of its yield value.
constexpr float BeamResidual = 0.2f;

// One run of a report on one section: the section's fields are read and written in place.
class WingWallReport {
public:
    WingWallReport(RCWingWallSection& section, std::ostream& text) : s_(section), out_(text) {}

    void Column(float length, float axialForce);
    void Beam(float length, float axialForce, bool negativeScaleLine);

private:
    double Property(SectionFlyweight::Property which) const { return SectionRecord::PropertyOf(s_, which); }
    double Factor(SectionFlyweight::Property which) const { return SectionRecord::FactorOf(s_, which); }
    double PoissonOf(Slot slot, Missing& missing) const { return HingeReport::PoissonOf(s_, slot, missing); }
    void Backbone(Slot slot, double fy, const Points& positive, const Points& negative, double ratio,
                  const Missing& missing)
    {
        HingeReport::WriteBackbone(s_, slot, fy, positive, negative, ratio, missing, out_);
    }
    void Listing(char letter, std::initializer_list<std::pair<Slot, const char*>> materials)
    {
        HingeReport::WriteMaterialListing(s_, letter, materials, out_);
    }

    void Prepare(float length);
    void Heading(const char* kindLine, const char* titleLine);
    void Closing();
    void Flexural(const std::string& header, bool positive, bool noAxial);
    void MomentMaterials(const Missing& positiveMissing, const Missing& negativeMissing);
    void ShearSection(char letter, bool noAxial);

    RCWingWallSection& s_;
    std::ostream& out_;
};

void WingWallReport::Prepare(float length)
{
    s_.displayColor = {1.0f, 1.0f, 0.0f};
    s_.E_c = SectionRecord::ConcreteModulus(s_.fcp);
    // The three yielding hinges only when they are Fracture02 records; the six elastic ones
    // whatever they are (their first parameter is the modulus either way).
    HingeReport::SetHingeModulus(s_, s_.E_c, {Slot::MzI, Slot::MzJ, Slot::VyI});
    s_.L = length;
    s_.ComputeProperties();
}

void WingWallReport::Heading(const char* kindLine, const char* titleLine)
{
    HingeReport::WriteHeading(s_, kindLine, titleLine, s_.ShapeWord(), out_);
}

void WingWallReport::Closing() { HingeReport::WriteClosing(s_, out_); }

void WingWallReport::Flexural(const std::string& header, bool positive, bool noAxial)
{
    out_ << header << '\n';
    out_ << (positive ? "=====斷面分析-計算Mn(+)=====" : "=====斷面分析-計算Mn(-)=====") << '\n';
    HingeReport::WriteMomentStrength(s_, {s_.P, positive ? s_.Mn_pos : s_.Mn_neg, s_.RHOp, s_.RHO, s_.PHI}, positive,
                                     noAxial, out_);
}

// Mz_i follows the negative-moment hinge on its positive branch and carries fy from Mn(-); Mz_j
// the reverse. Both are filled before either is listed.
void WingWallReport::MomentMaterials(const Missing& positiveMissing, const Missing& negativeMissing)
{
    const double modulus = Factor(SectionFlyweight::Sz) * Property(SectionFlyweight::Sz);
    for (const bool endI : {true, false}) {
        const auto [fy, ratio, missing] =
            HingeReport::MomentHinge(endI, s_.Mn_pos, s_.Mn_neg, modulus, "Sz", positiveMissing, negativeMissing);
        s_.MnRatio = Finite(ratio);
        if (endI)
            Backbone(Slot::MzI, fy, s_.M3NegPoints, s_.M3PosPoints, ratio, missing);
        else
            Backbone(Slot::MzJ, fy, s_.M3PosPoints, s_.M3NegPoints, ratio, missing);
    }
}

void WingWallReport::ShearSection(char letter, bool noAxial)
{
    out_ << NarrowHeader(letter) << '\n' << "=====斷面分析-計算Vn=====\n";
    HingeReport::WriteShearStrength(s_, {s_.P, s_.SIGMA, s_.f_t, s_.THETA, s_.V_s, s_.V_c, s_.V_n}, noAxial, out_);
}

void WingWallReport::Column(float length, float axialForce)
{
    Prepare(length);
    Heading("[RC柱]非線性塑鉸計算", "HINGE PROPERTIES OF COLUMN");

    // Strengths without, then with the axial force; the hinges use the latter.
    s_.P = 0.0f;
    s_.CalcPositiveMoment(&out_);
    Flexural(WideHeader('A'), true, true);
    s_.P = 0.0f;
    s_.CalcNegativeMoment(&out_);
    Flexural(NarrowHeader('B'), false, true);
    s_.P = axialForce;
    s_.CalcPositiveMoment(&out_);
    Flexural(NarrowHeader('C'), true, false);
    const RCSectionCheck positiveCheck = s_.PositiveMomentCheck();
    s_.P = axialForce;
    s_.CalcNegativeMoment(&out_);
    Flexural(NarrowHeader('D'), false, false);
    const RCSectionCheck negativeCheck = s_.NegativeMomentCheck();

    // Moment hinge: the capacity's ETABS table, then the backbone in multiples of the yield
    // rotation theta_y = M L / (3 EI_c).
    const auto momentHinge = [&](char letter, bool positive, Points& points) {
        Missing missing;
        missing.Add(positive ? positiveCheck : negativeCheck);
        const float strength = positive ? s_.Mn_pos : s_.Mn_neg;
        out_ << NarrowHeader(letter) << '\n' << MomentHingeTitle << '\n' << NameLabel << s_.GetTag() << '\n';
        out_ << (positive ? "Mn = Mn(+) = " : "Mn = Mn(-) = ") << strength << " (kgf-cm)\n";
        s_.h = static_cast<float>(s_.t3);
        s_.b = static_cast<float>(s_.tw);
        s_.CalcColumnCapacity(strength, out_);
        missing.Add(s_.ColumnCheck());
        out_ << Equals24 << '\n' << '\n';

        points = ColumnMomentBackbone(s_.MSF, s_.L, s_.EI_c, s_.ETABS_a, s_.ETABS_b, s_.D_y, s_.D_s, s_.D_a, missing);
        return missing;
    };
    const Missing positiveMissing = momentHinge('E', true, s_.M3PosPoints);
    const Missing negativeMissing = momentHinge('F', false, s_.M3NegPoints);

    MomentMaterials(positiveMissing, negativeMissing);
    out_ << '\n';
    Listing('G', {{Slot::MzI, "Mz_i"}, {Slot::MzJ, "Mz_j"}});

    s_.P = 0.0f;
    s_.CalcShearStrength();
    ShearSection('H', true);
    s_.P = axialForce;
    s_.CalcShearStrength();
    ShearSection('I', false);

    // Shear hinge: full strength up to B, lost at the drift of axial failure, at most 0.04.
    Missing missing;
    missing.Add(s_.ColumnCheck());
    missing.Add(s_.ShearCheck());
    s_.ETABS_c = SectionFlyweight::Min(Finite(Ratio(s_.D_an, s_.L, "L", missing)), 0.04f);
    s_.FSF = s_.V_n;
    s_.DSF = s_.L;
    Missing printedOnly;
    const double L = s_.L;
    out_ << NarrowHeader('J') << '\n' << ShearHingeTitle << '\n' << NameLabel << s_.GetTag() << '\n';
    out_ << "D_an = " << s_.D_an << " (cm)\n";
    out_ << "V_D_a = " << s_.ETABS_c * s_.L << " (cm)\n";
    out_ << "V_D_y = " << Finite(Ratio(static_cast<double>(s_.V_n) * L * L * L, 12.0 * s_.EI_c, "EI_c", printedOnly))
         << " (cm)\n";
    out_ << "[ETABS][V2] c = " << s_.ETABS_c << '\n';
    out_ << "[ETABS][V2] FSF = " << s_.FSF << '\n';
    out_ << "[ETABS][V2] DSF = " << s_.DSF << '\n' << '\n';
    HingeReport::WriteColumnShearTable("V2", s_.ETABS_c, out_);
    out_ << Equals24 << '\n' << '\n';

    // Drift c over the yield shear strain fy / G, G = Ei / (2 (1 + Nu)); the negative branch mirrors.
    const double fy = Ratio(s_.V_n, Factor(SectionFlyweight::Avy) * Property(SectionFlyweight::Avy), "Avy", missing);
    const MaterialFlyweight* shearMaterial = s_.GetHingeMaterial(Slot::VyI);
    double Dx = 0.0;
    if (HingeReport::IsFractureHinge(shearMaterial)) {
        const std::vector<double> p = shearMaterial->GetParameters();
        Dx = Ratio(p[HingeMaterials::Ei] * s_.ETABS_c, 2.0 * fy * (1.0 + p[HingeMaterials::Nu]), "fy", missing);
    }
    s_.V2Points = {1.0f, 1.0f, 1.0f, 1.0f, Finite(Dx), 0.0f, Finite(10.0 * Dx), 0.0f};
    Backbone(Slot::VyI, fy, s_.V2Points, s_.V2Points, 1.0, missing);
    Listing('K', {{Slot::VyI, "Vy_i"}});

    Closing();

    Missing unused;
    s_.ShearAtFlexuralStrength =
        std::fabs(Finite(Ratio(static_cast<double>(s_.Mn_pos) + s_.Mn_neg, s_.L, "L", unused)));
    s_.ShearStrength = std::fabs(s_.V_n);
}

void WingWallReport::Beam(float length, float axialForce, bool negativeScaleLine)
{
    Prepare(length);
    Heading("[RC梁]非線性塑鉸計算", "HINGE PROPERTIES OF BEAM");

    s_.P = axialForce;
    s_.CalcPositiveMoment(&out_);
    Flexural(NarrowHeader('A'), true, false);
    const RCSectionCheck positiveCheck = s_.PositiveMomentCheck();
    const float positiveRho = s_.RHO;
    const float positiveRhop = s_.RHOp;
    s_.P = axialForce;
    s_.CalcNegativeMoment(&out_);
    Flexural(NarrowHeader('B'), false, false);
    const RCSectionCheck negativeCheck = s_.NegativeMomentCheck();
    const float negativeRho = s_.RHO;
    const float negativeRhop = s_.RHOp;

    const auto table = [&](const char* columnTitles, float a, float bValue, float c) {
        HingeReport::WriteBeamHingeTable(columnTitles, a, bValue, c, out_);
    };
    // Shear flexibility plus bending flexibility of the member under the end shear V.
    const auto yieldDrift = [&](double V, double nu, Missing& missing) {
        const double L = s_.L;
        const double shearStiffness =
            Ratio(Property(SectionFlyweight::Avy) * s_.E_c * Factor(SectionFlyweight::Avy) * L, 2.0 * (nu + 1.0), "Nu",
                  missing);
        return Ratio(V, shearStiffness, "Avy", missing) + Ratio(V * L * L * L, 12.0 * s_.EI_c, "EI_c", missing);
    };

    // Beam moment hinge: a and b from the beam table, c = 0.2.
    const auto momentHinge = [&](char letter, bool positive, Points& points) {
        Missing missing;
        missing.Add(positive ? positiveCheck : negativeCheck);
        const float strength = positive ? s_.Mn_pos : s_.Mn_neg;
        out_ << EvenHeader(letter) << '\n' << MomentHingeTitle << '\n' << NameLabel << s_.GetTag() << '\n';
        out_ << (positive ? "Mn = Mn(+) = " : "Mn = Mn(-) = ") << strength << " (kgf-cm)\n";
        s_.h = static_cast<float>(s_.t3);
        s_.b = static_cast<float>(s_.tw);
        s_.MSF = strength;
        s_.RHO = positive ? positiveRho : negativeRho;
        s_.RHOp = positive ? positiveRhop : negativeRhop;
        s_.CalcBeamCapacity(strength, out_);
        missing.Add(s_.BeamCheck());
        s_.bm_c = BeamResidual;
        const float a = s_.bm_a;
        const float bValue = s_.bm_b;
        const float c = BeamResidual;
        (positive ? s_.M3Pos_a : s_.M3Neg_a) = a;
        (positive ? s_.M3Pos_b : s_.M3Neg_b) = bValue;
        (positive ? s_.M3Pos_c : s_.M3Neg_c) = c;
        out_ << "[ETABS][M3] a = " << a << '\n' << "[ETABS][M3] b = " << bValue << '\n';
        if (positive || negativeScaleLine) out_ << "[ETABS][M3] MSF = " << s_.MSF << '\n';
        out_ << '\n' << Dashes24 << '\n' << "[M3] Hinge Properties of RC Beam for ETABS\n";
        table("  Points  Momnet/SF  Rotation/SF \n", a, bValue, c);

        const double L = s_.L;
        const double nu = PoissonOf(positive ? Slot::MzI : Slot::MzJ, missing);
        const double endShear = Ratio(static_cast<double>(s_.Mn_pos) + s_.Mn_neg, L, "L", missing);
        const double thetaY = Ratio(static_cast<double>(s_.MSF) * L, 3.0 * s_.EI_c, "EI_c", missing);
        s_.D_y = Finite(yieldDrift(endShear, nu, missing));
        s_.D_s = Finite(a * L + s_.D_y);
        const double t = Ratio(BeamDriftFactor * (static_cast<double>(s_.D_s) - 0.2 * s_.D_y), L, "L", missing);
        points = {1.0f,
                  1.0f,
                  Finite(Ratio(a, thetaY, "theta_y", missing) + 1.0),
                  1.0f,
                  Finite(BeamDriftFactor * (Ratio(t, thetaY, "theta_y", missing) + 0.2)),
                  c,
                  Finite(Ratio(bValue, thetaY, "theta_y", missing) + 0.2),
                  c};
        return missing;
    };
    const Missing positiveMissing = momentHinge('C', true, s_.M3PosPoints);
    const Missing negativeMissing = momentHinge('D', false, s_.M3NegPoints);

    MomentMaterials(positiveMissing, negativeMissing);
    Listing('E', {{Slot::MzI, "Mz_i"}, {Slot::MzJ, "Mz_j"}});

    // Beam shear strength: hoops over 0.8 h plus 0.53 sqrt(fcp) b d. It rests on neither moment
    // strength nor the axial force, only on A_st and EI_c of the beam calculation (always
    // numbers) and the divisions below, so the shear hinge is written even when a moment
    // analysis had no result.
    Missing missing;
    s_.h = static_cast<float>(s_.t3);
    s_.b = static_cast<float>(s_.tw);
    s_.d = 0.8f * s_.h;
    s_.V_s = Finite(Ratio(static_cast<double>(s_.A_st) * s_.fyt * s_.d, s_.spacing, "spacing", missing));
    if (s_.fcp < 0.0f) missing.Add("fcp");
    s_.V_c = Finite(0.53 * std::sqrt(s_.fcp > 0.0f ? s_.fcp : 0.0f) * s_.b * s_.d);
    s_.V_n = s_.V_s + s_.V_c;
    out_ << EvenHeader('F') << '\n' << ShearHingeTitle << '\n' << NameLabel << s_.GetTag() << '\n';
    out_ << "V_s = " << s_.V_s << " (kgf)\n"
         << "V_c = " << s_.V_c << " (kgf)\n"
         << "V_n = " << s_.V_n << " (kgf)\n"
         << '\n';
    out_ << "[ETABS][V2] FSF = " << s_.V_n << '\n' << "[ETABS][V2] DSF = " << s_.L << '\n' << '\n';

    // Shear hinge: a 0.003, b 0.02 with hoops at most d/2 apart (else 0.01), c 0.2.
    const double L = s_.L;
    const double nu = PoissonOf(Slot::VyI, missing);
    s_.D_y = Finite(yieldDrift(s_.V_n, nu, missing));
    s_.V2_a = 0.003f;
    s_.V2_b = s_.d / 2.0f >= s_.spacing ? 0.02f : 0.01f;
    s_.V2_c = BeamResidual;
    s_.D_s = Finite(s_.V2_a * L + s_.D_y);
    const double t = Ratio(BeamDriftFactor * (static_cast<double>(s_.D_s) - 0.2 * s_.D_y), L, "L", missing);
    const double fy = Ratio(s_.V_n, Property(SectionFlyweight::Avy) * Factor(SectionFlyweight::Avy), "Avy", missing);
    const MaterialFlyweight* shearMaterial = s_.GetHingeMaterial(Slot::VyI);
    if (HingeReport::IsFractureHinge(shearMaterial)) {
        const std::vector<double> p = shearMaterial->GetParameters();
        // g turns a drift into a multiple of the yield shear strain fy / G, G = Ei / (2 (1 + Nu)).
        const double g = Ratio(p[HingeMaterials::Ei], 2.0 * fy * (1.0 + p[HingeMaterials::Nu]), "fy", missing);
        s_.V2Points = {1.0f,
                       1.0f,
                       Finite(g * s_.V2_a + 1.0),
                       1.0f,
                       Finite(BeamDriftFactor * (g * t + 0.2)),
                       BeamResidual,
                       Finite(g * s_.V2_b + 0.2),
                       BeamResidual};
    }
    out_ << Dashes24 << '\n' << "[V2] Hinge Properties of RC Beam for ETABS\n";
    table("  Points  Force/SF  Disp./SF \n", s_.V2_a, s_.V2_b, s_.V2_c);
    Backbone(Slot::VyI, fy, s_.V2Points, s_.V2Points, 1.0, missing);
    Listing('G', {{Slot::VyI, "Vy_i"}});

    Closing();
}

void ColumnReport(RCWingWallSection& section, float L, float P, std::ostream& out)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    WingWallReport(section, text).Column(L, P);
    out << text.str() << std::flush;
}

void BeamReport(RCWingWallSection& section, float L, float P, bool negativeScaleLine, std::ostream& out)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    WingWallReport(section, text).Beam(L, P, negativeScaleLine);
    out << text.str() << std::flush;
}

}  // namespace

void RCSWSection::WriteColumnHingeReport(float L, float P, std::ostream& out) { ColumnReport(*this, L, P, out); }

void RCSWSection::WriteBeamHingeReport(float L, float P, std::ostream& out) { BeamReport(*this, L, P, false, out); }

void RCTeeSection::WriteColumnHingeReport(float L, float P, std::ostream& out) { ColumnReport(*this, L, P, out); }

// The two-sided kind's beam report also shows the moment scale factor of the negative hinge.
void RCTeeSection::WriteBeamHingeReport(float L, float P, std::ostream& out) { BeamReport(*this, L, P, true, out); }
