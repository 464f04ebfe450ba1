// Hinge-property reports of the reinforced-concrete column and beam sections: the moment and
// shear analyses of the member, the hinge tables in the normalised form of ETABS, and the
// Fracture02 backbones written into the section's hinge materials.

#include "school/RCSection.h"

#include "records/MaterialFlyweight.h"
#include "school/HingeMaterials.h"
#include "school/HingeReportLines.h"
#include "school/RCModuli.h"
#include "school/SectionRecord.h"

#include <array>
#include <cmath>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using HingeReport::AxialStateWord;
using HingeReport::Dashes24;
using HingeReport::Equals24;
using HingeReport::EvenHeader;
using HingeReport::Finite;
using HingeReport::IsFractureHinge;
using HingeReport::Missing;
using HingeReport::NameLabel;
using HingeReport::NarrowHeader;
using HingeReport::Points;
using HingeReport::PoissonOf;
using HingeReport::Ratio;
using HingeReport::WideHeader;
using HingeReport::WriteClosing;
using HingeReport::WriteHeading;
using HingeReport::WriteMaterialListing;
using HingeReport::WriteMomentStrength;
using HingeReport::WriteShearStrength;
using SectionRecord::FactorOf;
using SectionRecord::PropertyOf;

// fy and the backbone (the positive branch, then the negative one scaled by -ratio) into the
// hinge material, or one line saying why not; a backbone that lacks a quantity is named as such
// before the kind of the material is looked at.
void WriteBackbone(RCSection& section, SectionFlyweight::HingeSlot slot, double fy, const Points& positive,
                   const Points& negative, double ratio, const Missing& missing, std::ostream& out)
{
    // Returning here leaves the material as it was, so an incomplete analysis cannot overwrite a
    // backbone written earlier.
    if (!missing.Empty()) {
        out << HingeReport::MaterialName(section, slot) << " left unchanged: missing " << missing.Text() << '\n';
        return;
    }
    HingeReport::WriteBackbone(section, slot, fy, positive, negative, ratio, missing, out);
}

// E_c into the first parameter of each hinge material: the six yielding hinges only when they are
// Fracture02 records, the three elastic ones whatever they are.
void DistributeModulus(RCSection& section, float E_c)
{
    using Slot = SectionFlyweight::HingeSlot;
    HingeReport::SetHingeModulus(section, E_c, {Slot::MzI, Slot::MzJ, Slot::MyI, Slot::MyJ, Slot::VyI, Slot::VzI});
}

const char* PropertyName(SectionFlyweight::Property property)
{
    // The order must match the enumerators of Property, which index this table directly, and the
    // order in which the sections fill their properties vector.
    static constexpr std::array<const char*, 8> Names{"A", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};
    return Names[static_cast<std::size_t>(property)];
}

// The two moment-hinge materials: fy = Mn over the factored section modulus; end i follows the
// negative-moment backbone on its positive branch, end j the reverse, the other branch scaled by
// the ratio of the two strengths.
void WriteMomentMaterials(RCSection& section, SectionFlyweight::HingeSlot endI, SectionFlyweight::HingeSlot endJ,
                          SectionFlyweight::Property modulus, const Missing& positiveMissing,
                          const Missing& negativeMissing, std::ostream& out)
{
    // The reduction factor belongs to the modulus: Mn = 3000000 with a factor of 0.7 and a modulus
    // of 24000 gives fy = 3000000 / 16800, about 178.6.
    const double sectionModulus = FactorOf(section, modulus) * PropertyOf(section, modulus);
    for (const bool atI : {true, false}) {
        const auto [fy, ratio, missing] =
            HingeReport::MomentHinge(atI, section.Mn_pos, section.Mn_neg, sectionModulus, PropertyName(modulus),
                                     positiveMissing, negativeMissing);
        // Each pass replaces the member, so after the loop it holds the ratio of end j.
        section.strengthRatio = Finite(ratio);
        if (atI)
            WriteBackbone(section, endI, fy, section.hingePointsNeg, section.hingePointsPos, ratio, missing, out);
        else
            WriteBackbone(section, endJ, fy, section.hingePointsPos, section.hingePointsNeg, ratio, missing, out);
    }
}

}  // namespace

// What distinguishes the two direction blocks of the column report.
struct RCSection::ColumnBlock {
    // Used by position: 0 to 3 head the flexural sections, 4 and 5 the moment hinges, 6 their
    // materials, 7 and 8 the shear strengths, 9 the shear hinge and 10 its material, so the
    // letters follow the order of the printed report.
    std::array<char, 11> letters;  // the report sections A to K, or L to V
    // Chooses between the CalcMnZ and CalcMnY analyses and between CalcVnY and CalcVnZ, and
    // decides which of depth and width counts as h.
    bool aboutZ;
    const char* momentAxis;  // in the flexural titles
    const char* shearAxis;   // in the shear title
    const char* momentCode;  // M3, M2
    const char* shearCode;   // V2, V3
    Property inertia;
    Property modulus;
    Property shearArea;
    HingeSlot endI;
    HingeSlot endJ;
    HingeSlot shear;
    const char* labelI;
    const char* labelJ;
    const char* shearLabel;
};

namespace {

const char* FlexTitleEnd(bool positive) { return positive ? "(+)=====" : "(-)====="; }

}  // namespace

// Sets up the shared state once (L, the properties, E_c, the hinge moduli), then runs the z block
// and the y block. Both blocks write the same members, among them Mn_pos, V_n, EI_c and the
// backbone arrays, so after the call those hold the y results, while the Vb and Vn members keep a
// value for each axis.
void RCSection::WriteColumnHingeReport(float length, float axialForce, std::ostream& out)
{
    // The report is gathered in a buffer so that its number format does not depend on the locale
    // of out, and out receives nothing until both blocks are done.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    displayColor = {1.0f, 1.0f, 0.0f};
    WriteHeading(*this, "[RC柱]非線性塑鉸計算", "HINGE PROPERTIES OF COLUMN", ShapeWord(), text);
    L = length;
    ComputeProperties();
    E_c = SectionRecord::ConcreteModulus(fcp);
    DistributeModulus(*this, E_c);
    WriteColumnHingeBlockZ(length, axialForce, text);
    WriteColumnHingeBlockY(length, axialForce, text);
    WriteClosing(*this, text);
    out << text.str();
}

void RCSection::WriteColumnHingeBlockZ(float, float axialForce, std::ostream& out)
{
    static const ColumnBlock block{{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'},
                                   true,
                                   "z",
                                   "y",
                                   "M3",
                                   "V2",
                                   Iz,
                                   Sz,
                                   Avy,
                                   MzI,
                                   MzJ,
                                   VyI,
                                   "Mz_i",
                                   "Mz_j",
                                   "Vy_i"};
    WriteColumnHingeBlock(block, axialForce, out);
    Missing unused;
    // The shear that goes with both end strengths: 3000000 and 2000000 over L = 300 give 16667
    // kgf. It is taken here because the y block overwrites Mn_pos, Mn_neg and V_n.
    Vb_y = std::fabs(Finite(Ratio(static_cast<double>(Mn_pos) + Mn_neg, L, "L", unused)));
    Vn_y = std::fabs(V_n);
}

void RCSection::WriteColumnHingeBlockY(float, float axialForce, std::ostream& out)
{
    static const ColumnBlock block{{'L', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V'},
                                   false,
                                   "y",
                                   "z",
                                   "M2",
                                   "V3",
                                   Iy,
                                   Sy,
                                   Avz,
                                   MyI,
                                   MyJ,
                                   VzI,
                                   "My_i",
                                   "My_j",
                                   "Vz_i"};
    WriteColumnHingeBlock(block, axialForce, out);
    Missing unused;
    // By now Mn_pos, Mn_neg and V_n belong to the y block, so this has to follow its
    // WriteColumnHingeBlock call.
    Vb_z = std::fabs(Finite(Ratio(static_cast<double>(Mn_pos) + Mn_neg, L, "L", unused)));
    Vn_z = std::fabs(V_n);
}

// Takes one axis from strengths to hinge materials. Intermediate results pass through members, so
// each is printed or copied before the next analysis replaces it; the Missing lists gather failed
// checks on the way and decide whether a backbone is written.
void RCSection::WriteColumnHingeBlock(const ColumnBlock& k, float axialForce, std::ostream& out)
{
    const auto factor = [this](Property which) { return FactorOf(*this, which); };
    const auto property = [this](Property which) { return PropertyOf(*this, which); };

    E_s = RCModuli::SteelModulus;
    // ComputeProperties leaves I_g as Iz in the rectangular and circular sections, so the y block
    // has to replace it with Iy before EI_c is formed.
    I_g = static_cast<float>(property(k.inertia));
    EI_c = Finite(factor(k.inertia) * E_c * I_g);

    const auto moment = [&](bool positive) {
        if (k.aboutZ)
            positive ? CalcMnZPositive(&out) : CalcMnZNegative(&out);
        else
            positive ? CalcMnYPositive(&out) : CalcMnYNegative(&out);
    };
    const auto flexural = [&](char letter, bool wide, bool positive, bool noAxial) {
        out << (wide ? WideHeader(letter) : NarrowHeader(letter)) << '\n';
        out << "=====斷面分析-計算Mn_" << k.momentAxis << FlexTitleEnd(positive) << '\n';
        WriteMomentStrength(*this, {P, positive ? Mn_pos : Mn_neg, RHOp, RHO, PHI}, positive, noAxial, out);
    };

    // The runs without axial load serve the report. The runs at axialForce come after them, so
    // that Mn_pos and Mn_neg hold those strengths when the hinges are built.
    P = 0.0f;
    moment(true);
    flexural(k.letters[0], true, true, true);
    P = 0.0f;
    moment(false);
    flexural(k.letters[1], false, false, true);
    P = axialForce;
    moment(true);
    flexural(k.letters[2], false, true, false);
    const RCSectionCheck positiveCheck = momentPosCheck;
    P = axialForce;
    moment(false);
    flexural(k.letters[3], false, false, false);
    const RCSectionCheck negativeCheck = momentNegCheck;

    // Moment hinge: ETABS table, then the backbone in multiples of the yield rotation.
    const auto momentHinge = [&](char letter, bool positive, std::array<float, 8>& points) {
        Missing missing;
        missing.Add(positive ? positiveCheck : negativeCheck);
        const float strength = positive ? Mn_pos : Mn_neg;
        out << NarrowHeader(letter) << '\n' << "====[ETABS][" << k.momentCode << "]彎矩塑鉸計算===\n";
        out << NameLabel << GetTag() << '\n';
        out << (positive ? "Mn = Mn(+) = " : "Mn = Mn(-) = ") << strength << " (kgf-cm)\n";
        // h is the side along the bending direction and is set before CalcColumnCapacity runs. A
        // column 60 deep and 40 wide has h = 60, b = 40 in the z block and h = 40, b = 60 in the y
        // block.
        h = k.aboutZ ? Depth() : Width();
        b = k.aboutZ ? Width() : Depth();
        CalcColumnCapacity(strength, out);
        missing.Add(columnCheck);
        const std::string code = std::string("[ETABS][") + k.momentCode + "] ";
        out << code << "a = " << hingeA << '\n'
            << code << "b = " << hingeB << '\n'
            << code << "MSF = " << MSF << '\n'
            << '\n';
        HingeReport::WriteColumnMomentTable(k.momentCode, hingeA, hingeB, out);
        out << Equals24 << '\n' << '\n';

        // points refers to hingePointsPos or hingePointsNeg. The capacity values in the members
        // are those of this sign only until the next momentHinge call, so the backbone has to be
        // built here.
        points = ColumnMomentBackbone(MSF, L, EI_c, hingeA, hingeB, D_y, D_s, D_a, missing);
        return missing;
    };
    const Missing positiveMissing = momentHinge(k.letters[4], true, hingePointsPos);
    const Missing negativeMissing = momentHinge(k.letters[5], false, hingePointsNeg);

    // Both backbones must be ready by now, since each end combines the two, one per branch.
    WriteMomentMaterials(*this, k.endI, k.endJ, k.modulus, positiveMissing, negativeMissing, out);
    out << '\n';
    WriteMaterialListing(*this, k.letters[6], {{k.endI, k.labelI}, {k.endJ, k.labelJ}}, out);

    const auto shearSection = [&](char letter, bool noAxial) {
        out << NarrowHeader(letter) << '\n' << "=====斷面分析-計算Vn_" << k.shearAxis << "=====\n";
        WriteShearStrength(*this, {P, SIGMA, f_t, THETA_p, V_s, V_c, V_n}, noAxial, out);
    };
    const auto shear = [&] { k.aboutZ ? CalcVnY() : CalcVnZ(); };
    // As with bending, the run without axial load serves the report; the second one leaves the V_n
    // from which the shear hinge, and later Vn_y or Vn_z, is taken.
    P = 0.0f;
    shear();
    shearSection(k.letters[7], true);
    P = axialForce;
    shear();
    shearSection(k.letters[8], false);

    // Shear hinge: the drift at axial failure, at most 0.04, as the loss point.
    Missing missing;
    missing.Add(columnCheck);
    missing.Add(shearCheck);
    out << NarrowHeader(k.letters[9]) << '\n' << "======[ETABS][" << k.shearCode << "]剪力塑鉸計算====\n";
    out << NameLabel << GetTag() << '\n';
    // With L = 300, D_an = 9 gives 0.03, while D_an = 15 would give 0.05 and is held to 0.04.
    shearC = SectionFlyweight::Min(Finite(Ratio(D_an, L, "L", missing)), 0.04f);
    FSF = V_n;
    DSF = L;
    // Kept apart from missing because this quotient is only printed; a failure here must not stop
    // the backbone from being written.
    Missing printed;
    out << "D_an = " << D_an << " (cm)\n";
    out << "V_D_a = " << shearC * L << " (cm)\n";
    out << "V_D_y = " << Finite(Ratio(static_cast<double>(V_n) * L * L * L, 12.0 * EI_c, "EI_c", printed)) << " (cm)\n";
    const std::string code = std::string("[ETABS][") + k.shearCode + "] ";
    out << code << "c = " << shearC << '\n' << code << "FSF = " << FSF << '\n';
    out << code << "DSF = " << DSF << '\n' << '\n';
    HingeReport::WriteColumnShearTable(k.shearCode, shearC, out);
    out << Equals24 << '\n' << '\n';

    const double fy = Ratio(V_n, factor(k.shearArea) * property(k.shearArea), PropertyName(k.shearArea), missing);
    const MaterialFlyweight* material = GetHingeMaterial(k.shear);
    double Dx = 0.0;
    if (IsFractureHinge(material)) {
        const std::vector<double> p = material->GetParameters();
        // The drift c over the yield shear strain fy / G, G = Ei / (2 (1 + Nu)).
        Dx = Ratio(p[HingeMaterials::Ei] * shearC, (p[HingeMaterials::Nu] + 1.0) * 2.0 * fy, "fy", missing);
    }
    // Pairs of deformation and force in multiples of yield: the strength is gone at Dx and stays
    // zero out to 10 Dx. With Ei = 250000, Nu = 0.2, fy = 25 and c = 0.03, Dx = 7500 / 60 = 125
    // and the last point lies at 1250.
    shearHingePoints = {1.0f, 1.0f, 1.0f, 1.0f, Finite(Dx), 0.0f, Finite(10.0 * Dx), 0.0f};
    WriteBackbone(*this, k.shear, fy, shearHingePoints, shearHingePoints, 1.0, missing, out);
    WriteMaterialListing(*this, k.letters[10], {{k.shear, k.shearLabel}}, out);
}

// The beam counterpart, for the z axis alone: one flexural run per sign at axialForce, a moment
// hinge per sign, their two materials, then a shear hinge whose strength is worked out here
// instead of by CalcVnY. As in the column report, the text is buffered and handed to out at the
// end.
void RCSection::WriteBeamHingeReport(float length, float axialForce, std::ostream& out)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    const auto factor = [this](Property which) { return FactorOf(*this, which); };
    const auto property = [this](Property which) { return PropertyOf(*this, which); };

    displayColor = {1.0f, 1.0f, 0.0f};
    E_c = SectionRecord::ConcreteModulus(fcp);
    DistributeModulus(*this, E_c);
    L = length;
    ComputeProperties();
    WriteHeading(*this, "[RC梁]非線性塑鉸計算", "HINGE PROPERTIES OF BEAM", ShapeWord(), text);

    const auto flexural = [&](char letter, bool positive) {
        text << NarrowHeader(letter) << '\n' << "=====斷面分析-計算Mn" << FlexTitleEnd(positive) << '\n';
        WriteMomentStrength(*this, {P, positive ? Mn_pos : Mn_neg, RHOp, RHO, PHI}, positive, false, text);
    };
    P = axialForce;
    CalcMnZPositive(&text);
    flexural('A', true);
    // The negative run replaces RHO and RHOp, so the positive pair is set aside for the capacity
    // step.
    const float positiveRho = RHO;
    const float positiveRhop = RHOp;
    P = axialForce;
    CalcMnZNegative(&text);
    flexural('B', false);
    const float negativeRho = RHO;
    const float negativeRhop = RHOp;

    const auto table = [&](const char* columnTitles, float a, float bValue, float c) {
        HingeReport::WriteBeamHingeTable(columnTitles, a, bValue, c, text);
    };

    // Beam moment hinge: parameters a and b from the beam table, c = 0.2.
    const auto momentHinge = [&](char letter, bool positive, std::array<float, 8>& points) {
        Missing missing;
        const float strength = positive ? Mn_pos : Mn_neg;
        text << EvenHeader(letter) << '\n' << "====[ETABS][M3]彎矩塑鉸計算===\n" << NameLabel << GetTag() << '\n';
        text << (positive ? "Mn = Mn(+) = " : "Mn = Mn(-) = ") << strength << " (kgf-cm)\n";
        h = Depth();
        b = Width();
        // Puts back the steel ratios of this sign before CalcBeamCapacity; without this the
        // positive hinge would be worked with the ratios left by the negative run.
        RHO = positive ? positiveRho : negativeRho;
        RHOp = positive ? positiveRhop : negativeRhop;
        CalcBeamCapacity(strength, text);
        missing.Add(beamCheck);
        MSF = strength;
        const float a = beamHingeA;
        const float bValue = beamHingeB;
        const float c = 0.2f;
        // Slot 0 is fixed, the positive hinge takes slots 1 to 3, the negative one 4 to 6, and the
        // shear hinge fills 7 to 9 later.
        const std::size_t first = positive ? 1 : 4;
        beamReportValues[0] = 0.2f;
        beamReportValues[first] = a;
        beamReportValues[first + 1] = bValue;
        beamReportValues[first + 2] = c;
        text << "[ETABS][M3] a = " << a << '\n'
             << "[ETABS][M3] b = " << bValue << '\n'
             << "[ETABS][M3] MSF = " << MSF << '\n'
             << '\n';
        text << Dashes24 << '\n' << "[M3] Hinge Properties of RC Beam for ETABS\n";
        table("  Points  Momnet/SF  Rotation/SF \n", a, bValue, c);

        const double nu = PoissonOf(*this, positive ? MzI : MzJ, missing);
        const double shearForce = Ratio(static_cast<double>(Mn_pos) + Mn_neg, L, "L", missing);
        // MSF = 2000000, L = 500 and EI_c = 1e11 give a yield rotation of 1e9 / 3e11 = 0.00333.
        const double thetaY = Ratio(static_cast<double>(MSF) * L, 3.0 * EI_c, "EI_c", missing);
        const double shearStiffness = Ratio(factor(Avy) * property(Avy) * E_c * L, (nu + 1.0) * 2.0, "Nu", missing);
        const double yieldDrift = Ratio(shearForce, shearStiffness, "Avy", missing) +
                                  Ratio(shearForce * L * L * L, 12.0 * EI_c, "EI_c", missing);
        D_y = Finite(yieldDrift);
        // The plastic rotation a becomes a drift over the length: a = 0.02, L = 500 and D_y = 1
        // give D_s = 11 cm.
        D_s = Finite(a * static_cast<double>(L) + D_y);
        // With those numbers t = 1.02 × (11 - 0.2) / 500 = 0.02203.
        const double t = Ratio(1.02 * (static_cast<double>(D_s) - 0.2 * D_y), L, "L", missing);
        const double k = positive ? 1.05 : 1.02;
        // Pairs of rotation and moment in multiples of yield. With thetaY = 0.00333, a = 0.02, b =
        // 0.03 and t = 0.02203 the positive hinge gets (1, 1), (7, 1), (7.15, 0.2), (9.2, 0.2):
        // full strength up to 7 yield rotations, then a steep drop to the residual c.
        points = {1.0f,
                  1.0f,
                  Finite(Ratio(a, thetaY, "theta_y", missing) + 1.0),
                  1.0f,
                  Finite(k * (Ratio(t, thetaY, "theta_y", missing) + 0.2)),
                  c,
                  Finite(Ratio(bValue, thetaY, "theta_y", missing) + 0.2),
                  c};
        return missing;
    };
    const Missing positiveMissing = momentHinge('C', true, hingePointsPos);
    const Missing negativeMissing = momentHinge('D', false, hingePointsNeg);

    WriteMomentMaterials(*this, MzI, MzJ, Sz, positiveMissing, negativeMissing, text);
    WriteMaterialListing(*this, 'E', {{MzI, "Mz_i"}, {MzJ, "Mz_j"}}, text);

    // Shear hinge of a beam controlled by shear: a 0.003, c 0.2, b by the hoop spacing.
    Missing missing;
    h = Depth();
    b = Width();
    d = 0.8f * h;
    // With A_st = 2.5, fyt = 4200, h = 60 (so d = 48) and a spacing of 15, V_s = 33600 kgf; at fcp
    // = 280 and b = 40, V_c adds about 17030.
    V_s = Finite(Ratio(static_cast<double>(A_st) * fyt * d, spacing, "spacing", missing));
    // A negative strength is listed as missing and the square root below is taken of zero instead,
    // which keeps NaN out of V_c. A strength of exactly zero is not listed and simply gives V_c =
    // 0.
    if (fcp < 0.0f) missing.Add("fcp");
    V_c = Finite(0.53 * std::sqrt(fcp > 0.0f ? fcp : 0.0f) * b * d);
    V_n = V_s + V_c;
    text << EvenHeader('F') << '\n' << "======[ETABS][V2]剪力塑鉸計算====\n" << NameLabel << GetTag() << '\n';
    text << "V_s = " << V_s << " (kgf)\n"
         << "V_c = " << V_c << " (kgf)\n"
         << "V_n = " << V_n << " (kgf)\n"
         << '\n';
    text << "[ETABS][V2] FSF = " << V_n << '\n' << "[ETABS][V2] DSF = " << L << '\n' << '\n';

    const double nu = PoissonOf(*this, VyI, missing);
    const double shearStiffness = Ratio(factor(Avy) * property(Avy) * E_c * L, (nu + 1.0) * 2.0, "Nu", missing);
    // From here on D_y and D_s describe the shear hinge; the values of the moment hinges are gone.
    D_y = Finite(Ratio(V_n, shearStiffness, "Avy", missing) +
                 Ratio(static_cast<double>(V_n) * L * L * L, 12.0 * EI_c, "EI_c", missing));
    const float a = 0.003f;
    // With d = 48 the limit is 24 cm: hoops at 15 give 0.02, hoops at 30 give 0.01.
    const float bValue = spacing <= d / 2.0f ? 0.02f : 0.01f;
    const float c = 0.2f;
    beamReportValues[7] = a;
    beamReportValues[8] = bValue;
    beamReportValues[9] = c;
    D_s = Finite(a * static_cast<double>(L) + D_y);
    const double t = Ratio(1.02 * (static_cast<double>(D_s) - 0.2 * D_y), L, "L", missing);
    const double fy = Ratio(V_n, factor(Avy) * property(Avy), "Avy", missing);
    const MaterialFlyweight* shearMaterial = GetHingeMaterial(VyI);
    // Slot 6 holds the c of the negative moment hinge, 0.2, so momentHinge has to have run for
    // that sign before this line.
    const float lossForce = beamReportValues[6];
    if (IsFractureHinge(shearMaterial)) {
        const std::vector<double> p = shearMaterial->GetParameters();
        // A drift over the yield shear strain fy / G, G = Ei / (2 (1 + Nu)).
        const auto gamma = [&](double drift) {
            // With Ei = 250000, Nu = 0.2 and fy = 25 a drift is multiplied by 250000 / 60, so a =
            // 0.003 becomes 12.5 and the second point lies at 13.5.
            return Ratio(p[HingeMaterials::Ei] * drift, (p[HingeMaterials::Nu] + 1.0) * 2.0 * fy, "fy", missing);
        };
        shearHingePoints = {1.0f,
                            1.0f,
                            Finite(gamma(a) + 1.0),
                            1.0f,
                            Finite(1.02 * (gamma(t) + 0.2)),
                            lossForce,
                            Finite(gamma(bValue) + 0.2),
                            lossForce};
    }
    text << Dashes24 << '\n' << "[V2] Hinge Properties of RC Beam for ETABS\n";
    table("  Points  Force/SF  Disp./SF \n", a, bValue, c);
    WriteBackbone(*this, VyI, fy, shearHingePoints, shearHingePoints, 1.0, missing, text);
    WriteMaterialListing(*this, 'G', {{VyI, "Vy_i"}}, text);

    WriteClosing(*this, text);
    out << text.str();
}
