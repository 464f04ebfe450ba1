#include "school/RCSection.h"

#include "records/RecordText.h"
#include "school/HingeMaterials.h"
#include "school/SectionRecord.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace {

// Hinge materials of a new section: moment and shear-at-end-i hinges can yield, the rest stay
// elastic.
constexpr std::array<bool, SectionFlyweight::HingeSlotCount> YieldingHinges{true,  true, true,  true,  true,
                                                                          false, true, false, false};

}  // namespace

RCSection::RCSection(std::string tag, std::string typeWord, double fcpValue)
    : SectionFlyweight(std::move(tag), std::move(typeWord))
{
    fcp = static_cast<float>(fcpValue);
    P = 0.0f;
    displayColor = {0.0f, 1.0f, 1.0f};
}

void RCSection::Complete()
{
    SectionRecord::StartProperties(*this, CrackedFactors);
    KeepBaseProperties();
    // A negative strength (a typing slip) gives no modulus rather than no number.
    E_c = SectionRecord::ConcreteModulus(fcp);
    HingeMaterials::FindOrMake(*this, {E_c, fcp, 0.2f, YieldingHinges});
}

void RCSection::Write(std::ostream& out) const
{
    // Built whole first: a number that cannot be written leaves the stream untouched.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "GUI_Section " << GetTypeWord() << ' ' << GetTag();
    SectionRecord::WriteSlotTags(text, *this);
    WriteDimensions(text);
    for (float value : {fcp, fyl, fyt, cover, hoop, spacing}) SectionRecord::WriteNumber(text, value);
    text << ' ' << num_hoop << ' ' << TR << ' ' << parentTag << RecordText::EndOfLine;

    WriteFactorLine(text);

    SectionRecord::WriteRebarLines(text, *this);

    WriteColorLine(text);

    text << "Section  BCSection03 " << GetTag() << ' ';
    WriteHingeAndSurfaceSlots(text);
    SectionRecord::WriteFactoredProperties(text, *this);
    text << RecordText::EndOfLine;
    out << text.str();
}

void RCSection::MakeElastic()
{
    displayColor = {1.0f, 0.0f, 0.0f};
    for (HingeSlot slot : {MzI, MzJ, MyI, MyJ, VzI, VyI}) HingeMaterials::WriteElasticBackbone(GetHingeMaterial(slot));
}

void RCSection::RemoveShearFailure()
{
    displayColor = {0.0f, 1.0f, 0.0f};
    for (HingeSlot slot : {VzI, VyI}) HingeMaterials::WriteElasticBackbone(GetHingeMaterial(slot));
}

void RCSection::AddRebar(const Rebar& bar)
{
    rebars.push_back(std::make_unique<Rebar>(bar));
}

void RCSection::CopyInto(RCSection& clone) const
{
    SectionRecord::CopyCommon(*this, clone);
    SectionRecord::CopyDetailing(*this, clone);
}

namespace {

// Results and working values the analysis and the section both hold, under the same names.
using ValuePair = std::pair<float RCSectionValues::*, float RCSectionAnalysis::*>;
constexpr ValuePair SharedValues[] = {
    {&RCSectionValues::beta1, &RCSectionAnalysis::beta1},
    {&RCSectionValues::flexWidth, &RCSectionAnalysis::flexWidth},
    {&RCSectionValues::flexDepth, &RCSectionAnalysis::flexDepth},
    {&RCSectionValues::flexHalfDepth, &RCSectionAnalysis::flexHalfDepth},
    {&RCSectionValues::compArea, &RCSectionAnalysis::compArea},
    {&RCSectionValues::forceImbalance, &RCSectionAnalysis::forceImbalance},
    {&RCSectionValues::x, &RCSectionAnalysis::x},
    {&RCSectionValues::baseStep, &RCSectionAnalysis::baseStep},
    {&RCSectionValues::step, &RCSectionAnalysis::step},
    {&RCSectionValues::C_s, &RCSectionAnalysis::C_s},
    {&RCSectionValues::C_c, &RCSectionAnalysis::C_c},
    {&RCSectionValues::T, &RCSectionAnalysis::T},
    {&RCSectionValues::momentSum, &RCSectionAnalysis::momentSum},
    {&RCSectionValues::Mn_pos, &RCSectionAnalysis::Mn_pos},
    {&RCSectionValues::Mn_neg, &RCSectionAnalysis::Mn_neg},
    {&RCSectionValues::A_sp, &RCSectionAnalysis::A_sp},
    {&RCSectionValues::A_s, &RCSectionAnalysis::A_s},
    {&RCSectionValues::RHOp, &RCSectionAnalysis::RHOp},
    {&RCSectionValues::RHO, &RCSectionAnalysis::RHO},
    {&RCSectionValues::PHI, &RCSectionAnalysis::PHI},
    {&RCSectionValues::SIGMA, &RCSectionAnalysis::SIGMA},
    {&RCSectionValues::f_t, &RCSectionAnalysis::f_t},
    {&RCSectionValues::THETA_p, &RCSectionAnalysis::THETA_p},
    {&RCSectionValues::V_s, &RCSectionAnalysis::V_s},
    {&RCSectionValues::V_c, &RCSectionAnalysis::V_c},
    {&RCSectionValues::V_n, &RCSectionAnalysis::V_n},
    {&RCSectionValues::A_st, &RCSectionAnalysis::A_st},
    {&RCSectionValues::d, &RCSectionAnalysis::d},
    {&RCSectionValues::d_c, &RCSectionAnalysis::d_c},
    {&RCSectionValues::v, &RCSectionAnalysis::v},
    {&RCSectionValues::tanTHETA, &RCSectionAnalysis::tanTHETA},
    {&RCSectionValues::D_s, &RCSectionAnalysis::D_s},
    {&RCSectionValues::D_y, &RCSectionAnalysis::D_y},
    {&RCSectionValues::ductility, &RCSectionAnalysis::ductility},
    {&RCSectionValues::KAPA, &RCSectionAnalysis::KAPA},
    {&RCSectionValues::D_a, &RCSectionAnalysis::D_a},
    {&RCSectionValues::D_an, &RCSectionAnalysis::D_an},
    {&RCSectionValues::hingeA, &RCSectionAnalysis::hingeA},
    {&RCSectionValues::hingeB, &RCSectionAnalysis::hingeB},
    {&RCSectionValues::MSF, &RCSectionAnalysis::MSF},
    {&RCSectionValues::RHObal, &RCSectionAnalysis::RHObal},
    {&RCSectionValues::bm_RHO, &RCSectionAnalysis::bm_RHO},
    {&RCSectionValues::bm_V, &RCSectionAnalysis::bm_V},
    {&RCSectionValues::beamHingeA, &RCSectionAnalysis::beamHingeA},
};

}  // namespace

void RCSection::LoadAnalysis()
{
    RCSectionData& data = analysis_.data;
    DescribeShape(data);
    SectionRecord::CopyDetailing(*this, data);
    data.A_g = A_g;
    data.I_g = I_g;
    data.E_s = E_s;
    data.E_c = E_c;
    data.pi = pi;
    data.P = P;
    data.L = L;
    data.h = h;
    data.b = b;
    data.EI_c = EI_c;
    for (std::size_t i = 0; i < data.propertyFactors.size(); ++i)
        data.propertyFactors[i] = SectionRecord::FactorOf(*this, static_cast<Property>(i));
    data.bars.clear();
    for (const auto& rebar : rebars) {
        RCSectionBar bar;
        bar.top = rebar->top;
        bar.left = rebar->left;
        // The bar's own area, from its size designation.
        bar.area = rebar->area;
        bar.fy = rebar->fy;
        bar.barNumber = rebar->barNumber;
        bar.strain = rebar->workingStrain;
        bar.force = rebar->force;
        data.bars.push_back(bar);
    }
    for (const auto& [mine, its] : SharedValues) analysis_.*its = this->*mine;
    analysis_.beamHingeB = beamHingeB;
    analysis_.resetFactor = resetFactor;
}

void RCSection::KeepAnalysis()
{
    for (const auto& [mine, its] : SharedValues) this->*mine = analysis_.*its;
    beamHingeB = analysis_.beamHingeB;
    resetFactor = analysis_.resetFactor;
    E_c = analysis_.data.E_c;
    E_s = analysis_.data.E_s;
    EI_c = analysis_.data.EI_c;
    const std::size_t count = std::min(rebars.size(), analysis_.data.bars.size());
    for (std::size_t i = 0; i < count; ++i) {
        rebars[i]->workingStrain = analysis_.data.bars[i].strain;
        rebars[i]->force = analysis_.data.bars[i].force;
    }
}

void RCSection::CalcMnZPositive(std::ostream* report)
{
    LoadAnalysis();
    analysis_.CalcMnZPositive(report);
    KeepAnalysis();
}

void RCSection::CalcMnZNegative(std::ostream* report)
{
    LoadAnalysis();
    analysis_.CalcMnZNegative(report);
    KeepAnalysis();
}

void RCSection::CalcMnYPositive(std::ostream* report)
{
    LoadAnalysis();
    analysis_.CalcMnYPositive(report);
    KeepAnalysis();
}

void RCSection::CalcMnYNegative(std::ostream* report)
{
    LoadAnalysis();
    analysis_.CalcMnYNegative(report);
    KeepAnalysis();
}

void RCSection::CalcVnY()
{
    LoadAnalysis();
    analysis_.CalcVnY();
    KeepAnalysis();
}

void RCSection::CalcVnZ()
{
    LoadAnalysis();
    analysis_.CalcVnZ();
    KeepAnalysis();
}

void RCSection::CalcColumnCapacity(float M, std::ostream& out)
{
    LoadAnalysis();
    analysis_.CalcColumnCapacity(M, out);
    KeepAnalysis();
}

void RCSection::CalcBeamCapacity(float M, std::ostream& out)
{
    LoadAnalysis();
    analysis_.CalcBeamCapacity(M, out);
    KeepAnalysis();
}

void RCSection::LookupBeamHingeParameters(float bmRho, float bmV, int transverse)
{
    LoadAnalysis();
    analysis_.LookupBeamHingeParameters(bmRho, bmV, transverse);
    KeepAnalysis();
}
