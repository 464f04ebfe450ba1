/*
 * Carries the construction, model-file text, hinge presets and copying that the concrete section
 * kinds have in common. A kind's constructor stores its dimensions and then calls Complete, which
 * fills in properties, modulus and hinge materials in that order. Write reads the finished state,
 * and CopyInto hands it to a clone that has already been constructed under its own tag.
 */
#include "school/RCSection.h"

#include "records/RecordText.h"
#include "school/HingeMaterials.h"
#include "school/SectionRecord.h"

#include <array>
#include <locale>
#include <memory>
#include <ostream>
#include <sstream>
#include <utility>

namespace {

// Hinge materials of a new section: moment and shear-at-end-i hinges can yield, the rest stay
// elastic.
constexpr std::array<bool, SectionFlyweight::HingeSlotCount> YieldingHinges{true,  true, true,  true, true,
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
    // Runs from the kind's constructor rather than this class's, since virtual calls made in a
    // base constructor would not reach the kind's outline and property methods.
    SectionRecord::StartProperties(*this, CrackedFactors);
    KeepBaseProperties();
    // A negative strength (a typing slip) gives no modulus rather than no number.
    E_c = SectionRecord::ConcreteModulus(fcp);
    // Comes after E_c is set, because new materials take it as their stiffness.
    HingeMaterials::FindOrMake(*this, {E_c, fcp, 0.2f, YieldingHinges});
}

void RCSection::Write(std::ostream& out) const
{
    // Built whole first: a number that cannot be written leaves the stream untouched.
    std::ostringstream text;
    // The classic locale keeps the decimal point and leaves out digit grouping, whatever locale
    // the program runs in.
    text.imbue(std::locale::classic());
    text << "GUI_Section " << GetTypeWord() << ' ' << RecordText::Name(GetTag());
    SectionRecord::WriteSlotTags(text, *this);
    WriteDimensions(text);
    for (float value : {fcp, fyl, fyt, cover, hoop, spacing}) SectionRecord::WriteNumber(text, value);
    text << ' ' << num_hoop << ' ' << TR << ' ' << RecordText::Name(parentTag) << RecordText::EndOfLine;

    WriteFactorLine(text);

    SectionRecord::WriteRebarLines(text, *this);

    WriteColorLine(text);

    text << "Section  BCSection03 " << RecordText::Name(GetTag()) << ' ';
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
    // Moment hinges are not touched, so after MakeElastic the section turns green while they stay
    // elastic.
    displayColor = {0.0f, 1.0f, 0.0f};
    for (HingeSlot slot : {VzI, VyI}) HingeMaterials::WriteElasticBackbone(GetHingeMaterial(slot));
}

void RCSection::AddRebar(const Rebar& bar) { rebars.push_back(std::make_unique<Rebar>(bar)); }

void RCSection::CopyInto(RCSection& clone) const
{
    SectionRecord::CopyCommon(*this, clone);
    SectionRecord::CopyDetailing(*this, clone);
}

double RCSection::AnalysedIzFactor() const { return SectionRecord::FactorOf(*this, Iz); }

// The qualified name reaches the analysis itself; an unqualified call would recurse into this
// override.
void RCSection::CalcColumnCapacity(float M, std::ostream& out) { RCSectionAnalysis::CalcColumnCapacity(M, out); }

void RCSection::CalcBeamCapacity(float M, std::ostream& out) { RCSectionAnalysis::CalcBeamCapacity(M, out); }
