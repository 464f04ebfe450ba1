#include "school/RCSection.h"

#include "records/InteractionSurface.h"
#include "records/MaterialFlyweight.h"
#include "records/RecordText.h"
#include "school/HingeMaterials.h"

#include <cmath>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace {

// Hinge materials of a new section: moment and shear-at-end-i hinges can yield, the rest stay
// elastic.
HingeMaterials::HingeStart HingeStartOf(float E_c, float fcp)
{
    HingeMaterials::HingeStart start;
    start.modulus = E_c;
    start.yield = fcp;
    start.poisson = 0.2f;
    start.fracture = {true, true, true, true, true, false, true, false, false};
    return start;
}

void WriteNumber(std::ostream& out, double value)
{
    out << ' ' << RecordText::Number(value);
}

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
    BuildOutline();
    properties.assign(PropertyCount, 0.0);
    propertyFactors.assign(CrackedFactors.begin(), CrackedFactors.end());
    InitProperties();
    ComputeProperties();
    KeepBaseProperties();
    // A negative strength (a typing slip) gives no modulus rather than no number.
    E_c = 15000.0f * std::sqrt(fcp > 0.0f ? fcp : 0.0f);
    HingeMaterials::FindOrMake(*this, HingeStartOf(E_c, fcp));
}

void RCSection::Write(std::ostream& out) const
{
    // Built whole first: a number that cannot be written leaves the stream untouched.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "GUI_Section " << GetTypeWord() << ' ' << GetTag();
    for (int i = 0; i < HingeSlotCount; ++i) {
        const MaterialFlyweight* material = GetHingeMaterial(static_cast<HingeSlot>(i));
        text << ' ' << (material != nullptr ? material->GetTag() : std::string("0"));
    }
    text << ' ' << (GetInteractionSurface() != nullptr ? GetInteractionSurface()->GetTag() : std::string("0"));
    WriteDimensions(text);
    for (float value : {fcp, fyl, fyt, cover, hoop, spacing}) WriteNumber(text, value);
    text << ' ' << num_hoop << ' ' << TR << ' ' << parentTag << RecordText::EndOfLine;

    WriteFactorLine(text);

    for (const auto& bar : rebars) {
        text << "GUI_REBAR " << GetTag();
        WriteNumber(text, bar->top);
        WriteNumber(text, bar->left);
        text << ' ' << bar->designation;
        for (float value : {bar->fy, bar->area, bar->diameter, bar->radius}) WriteNumber(text, value);
        text << RecordText::EndOfLine;
    }

    WriteColorLine(text);

    text << "Section  BCSection03 " << GetTag() << ' ';
    WriteHingeAndSurfaceSlots(text);
    for (int i = 0; i < PropertyCount; ++i) {
        const double factor = static_cast<std::size_t>(i) < propertyFactors.size() ? propertyFactors[i] : 1.0;
        text << RecordText::Number(properties[static_cast<std::size_t>(i)] * factor) << ' ';
    }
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
    clone.properties = properties;
    clone.propertyFactors = propertyFactors;
    clone.rebars.clear();
    for (const auto& bar : rebars) clone.AddRebar(*bar);
    clone.fcp = fcp;
    clone.fyl = fyl;
    clone.fyt = fyt;
    clone.cover = cover;
    clone.hoop = hoop;
    clone.spacing = spacing;
    clone.num_hoop = num_hoop;
    clone.TR = TR;
    clone.displayColor = displayColor;
    clone.parentTag = GetTag();
    if (GetLengthUnit() != nullptr) clone.SetLengthUnit(GetLengthUnit()->Clone());
}
