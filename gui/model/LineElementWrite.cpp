// The model-file lines of a line element: its engine element line, its GUI_Element record and its
// element-load lines.
#include "LineElement.h"
#include "model/AreaLoadDistribution.h"

#include "AbsGroup.h"
#include "Node.h"
#include "base/ModelText.h"
#include "records/AnalysisFactory.h"
#include "records/CaseNumber.h"
#include "records/MaterialFlyweight.h"
#include "records/REZ.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"
#include "records/VelocityDepProperties.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string_view>

namespace {

using ModelText::EndOfLine;
using ModelText::Name;
using ModelText::Number;

// Joined to the element's name, this makes the tag of the damper's own spring material. The damper
// line and the material line both build the tag from it, so they must go on using the same prefix.
constexpr std::string_view kDamperMaterialPrefix = "GUI_dp0xMat0f_of_";
// A beam-column whose six coefficients all equal these exactly is written without them.
constexpr std::array<double, 6> kDefaultCoefficients{4.0, 4.0, 2.0, 4.0, 4.0, 2.0};

const std::string& NodeName(const Node* node)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none = "Undefined!";
    return node != nullptr ? node->name : none;
}

void WriteEnds(std::ostream& out, const LineElement& e)
{
    out << Name(e.name) << ' ' << Name(NodeName(e.nodeI)) << ' ' << Name(NodeName(e.nodeJ)) << ' ';
}

const char* Flag(bool on) { return on ? "1" : "0"; }

// An element without a group still fills the column, with 0.
std::string GroupName(const AbsGroup* group) { return group != nullptr ? Name(group->name) : "0"; }

// The axial material and the area of a section, as a truss or a damper spring gives them.
void WriteMaterialAndArea(std::ostream& out, const SectionFlyweight* section, bool areaAsZero)
{
    if (section == nullptr) {
        // Two words stand in for material and area, so the columns after them keep their places.
        out << "Undefined!  Undefined!"
            << "  ";
        return;
    }
    out << Name(LineElement::AxialMaterialTagToWrite(*section)) << ' ';
    // A section without properties has no entry A to index, so its area is taken as 0.
    const double area = section->properties.empty() ? 0.0 : section->properties[SectionFlyweight::A];
    if (areaAsZero)
        out << "0";
    else
        out << HeldNumber(area);
    out << "  ";
}

}  // namespace

// Looks for the load's whole name first and only then for the name without the derived-case
// prefix. A load named by the prefix followed by DL thus finds the pattern DL, unless a pattern
// has the full name. A name that is the prefix alone is not shortened, since nothing would remain
// to look up.
const std::string* LineElement::GravityPattern(const ElementLoad& load)
{
    const std::map<std::string, float>& patterns = AnalysisFactory::Instance()->ElementLoadPatterns();
    auto found = patterns.find(load.name);
    const std::string_view kSharePrefix = AreaLoadDistribution::kDerivedCasePrefix;
    if (found == patterns.end() && load.name.size() > kSharePrefix.size() &&
        std::string_view(load.name).substr(0, kSharePrefix.size()) == kSharePrefix)
        found = patterns.find(load.name.substr(kSharePrefix.size()));
    // The result is the map's key, not the load's name: for a derived load it is the name of the
    // base case, which the factor lookup in WriteElementLoads needs.
    return found != patterns.end() ? &found->first : nullptr;
}

// Gives the pattern under which the load goes to the engine, or null when it does not go. The
// element line, the ElemLoadCase line and the ElementLoad lines all ask here, so that they agree
// on which loads exist.
const std::string* LineElement::ReachesEngine(const ElementLoad& load)
{
    if (!load.IsNonZero() || load.RecordOnly()) return nullptr;
    const std::string* pattern = GravityPattern(load);
    return pattern != nullptr && load.FixedEndForcesHoldable() ? pattern : nullptr;
}

// Asks only for a pattern, so it can be true where WritesEngineElementLoads is false, for instance
// when the only load with a pattern is zero.
bool LineElement::HasEngineElementLoads() const
{
    return std::any_of(elementLoads.begin(), elementLoads.end(),
                       [](const auto& l) { return GravityPattern(*l) != nullptr; });
}

bool LineElement::WritesEngineElementLoads() const
{
    return std::any_of(elementLoads.begin(), elementLoads.end(),
                       [](const auto& l) { return ReachesEngine(*l) != nullptr; });
}

// The element line has room for one factor, so the factor read from the file is used only if every
// load that reaches the engine came with the same one. Read factors 2.5 and 2.5 give 2.5; 2.5 and
// 3 give 1, as does a load without forces as read, or no load at all.
double LineElement::EngineLoadFactor() const
{
    double factor = 1.0;
    bool first = true;
    for (const auto& load : elementLoads) {
        if (ReachesEngine(*load) == nullptr) continue;
        double read = 1.0;
        // The first load sets the factor without a comparison; measured against the starting 1.0,
        // a first factor of 2.5 would be rejected.
        if (load->ForcesAsRead(read) == nullptr || (!first && read != factor)) return 1.0;
        factor = read;
        first = false;
    }
    return factor;
}

// The elementFactor must be the one written on the element line, or the engine would multiply the
// wrong set of forces. The index k is not checked here; the caller keeps it within the load's
// forces.
std::string LineElement::EngineForceText(const ElementLoad& load, std::size_t k, double elementFactor)
{
    // Beside an element factor other than 1 the forces go as the file gave them (the factor
    // multiplies them again); else as the load holds them.
    double factor = 1.0;
    const std::vector<double>* read = elementFactor != 1.0 ? load.ForcesAsRead(factor) : nullptr;
    return read != nullptr ? ExactNumber((*read)[k]) : load.ForceText(k);
}

// With any other damper word WriteDamper leaves out the engine line and writes the GUI_Element
// record alone.
bool LineElement::HasDamperDefinition() const
{
    if (velocityDepProperties == nullptr) return false;
    const std::string& word = velocityDepProperties->GetDamperWord();
    return word == "DEFINED_By_DAMPER" || word == "DEFINED_By_BILINEAR_DAMPER";
}

// Must agree with WriteAllLines and, for an inactive brace, with WriteInactiveBrace: there a truss
// keeps its engine line with area 0, while a damper and a beam-column have none.
bool LineElement::WritesEngineLine(bool inactiveBrace) const
{
    // AllLines composes the element's whole text for this one test, so the cheaper conditions
    // stand before it.
    if (!inactiveBrace && !recordAsRead.empty() && WritesRecordOnly(AllLines())) return false;
    switch (kind) {
    case kTruss: return true;
    case kBeamColumn: return !inactiveBrace;
    case kDamper: return !inactiveBrace && HasDamperDefinition();
    default: return false;
    }
}

std::string LineElement::AxialMaterialTagToWrite(const SectionFlyweight& section)
{
    if (const MaterialFlyweight* material = section.GetAxialMaterial()) return material->GetTag();
    // A material the model lacks is written by the name the section keeps for it.
    const auto missing = section.MissingNames().find(SectionFlyweight::kBaseSlot);
    return missing != section.MissingNames().end() ? missing->second : std::string("Undefined!");
}

// Null when the element has neither a section nor the name of a missing one; WriteMaterialAndArea
// accepts null.
const SectionFlyweight* LineElement::SectionToWrite() const
{
    if (section != nullptr || missingSection.empty()) return section;
    return SectionFlyweightFactory::Instance()->Find(missingSection);
}

// Unlike SectionToWrite this needs no lookup, so the name of a missing section is written back
// even if no section answers to it.
std::string LineElement::SectionTagToWrite() const
{
    if (section != nullptr) return section->GetTag();
    return missingSection.empty() ? "Undefined!" : missingSection;
}

// No zone is written as 0, where a missing section or property set gives "Undefined!".
std::string LineElement::ZoneTagToWrite() const
{
    if (rigidEndZone != nullptr) return rigidEndZone->GetTag();
    return missingZone.empty() ? "0" : missingZone;
}

std::string LineElement::PropertiesTagToWrite() const
{
    if (velocityDepProperties != nullptr) return velocityDepProperties->GetTag();
    return missingProperties.empty() ? "Undefined!" : missingProperties;
}

// For element B1 the name is B1_ElemCase, which WriteElementLoads must define under the same
// condition; otherwise the element line would refer to a load case the file does not have.
void LineElement::WriteLoadCaseReference(std::ostream& out) const
{
    if (WritesEngineElementLoads())
        out << Name(name + "_ElemCase") << ' ' << ExactNumber(EngineLoadFactor()) << ' ';
    else
        out << " 0 0 ";
}

void LineElement::WriteBeamColumn(std::ostream& out) const
{
    out << "Element  BeamColumn "
        << "  ";
    WriteEnds(out, *this);
    // The spacing tells a record's tag from the mark of none, as the program always wrote them.
    out << Name(SectionTagToWrite()) << (section != nullptr || !missingSection.empty() ? " " : "  ");
    out << Name(ZoneTagToWrite()) << (rigidEndZone != nullptr || !missingZone.empty() ? "  " : " ");
    out << Flag(geometricNonlinear) << ' ' << Flag(outputResponse) << ' ';
    WriteLoadCaseReference(out);
    out << GroupName(energyGroup) << "  " << GroupName(forceGroup) << "  ";
    out << HeldNumber(angle) << ' ' << "  ";
    // Six numbers or none: a single changed coefficient brings out the whole set.
    if (stiffnessCoefficients != kDefaultCoefficients)
        for (double k : stiffnessCoefficients) out << HeldNumber(k) << ' ';
    out << EndOfLine;
}

// The engine line carries the material and area taken from the section, the GUI_Element line the
// section's tag. With areaAsZero only the engine line changes, so the record still names the real
// section.
void LineElement::WriteTruss(std::ostream& out, bool areaAsZero) const
{
    out << "Element  Truss "
        << "  ";
    WriteEnds(out, *this);
    WriteMaterialAndArea(out, SectionToWrite(), areaAsZero);
    out << Flag(geometricNonlinear) << ' ' << Flag(outputResponse) << ' ';
    WriteLoadCaseReference(out);
    out << GroupName(energyGroup) << "  " << GroupName(forceGroup) << "  " << EndOfLine;

    out << "GUI_Element  Truss "
        << "  ";
    WriteEnds(out, *this);
    out << Name(SectionTagToWrite()) << "  ";
    out << Flag(geometricNonlinear) << ' ' << Flag(outputResponse) << ' ';
    WriteLoadCaseReference(out);
    out << GroupName(energyGroup) << "  " << GroupName(forceGroup) << "  " << EndOfLine;
}

void LineElement::WriteDamperRecord(std::ostream& out, const char* keyword) const
{
    out << keyword << "  ";
    WriteEnds(out, *this);
    out << Name(PropertiesTagToWrite()) << "  ";
    out << Flag(outputResponse) << ' ' << GroupName(energyGroup) << "  " << GroupName(forceGroup) << "  " << EndOfLine;
}

// The GUI_Element record is written in every case; the engine line and its material come before it
// only when the damper has a definition.
void LineElement::WriteDamper(std::ostream& out) const
{
    const VelocityDepProperties* p = velocityDepProperties;
    // This also proves p is not null for the whole block.
    if (HasDamperDefinition()) {
        const bool bilinear = p->GetDamperWord() == "DEFINED_By_BILINEAR_DAMPER";
        out << (bilinear ? "Element  BilinearDamper" : "Element  Damper") << "  ";
        WriteEnds(out, *this);
        if (p->GetSpringWord() == "DEFINED_By_SECTION") {
            WriteMaterialAndArea(out, p->GetSection(), false);
        } else {
            // Area 1 belongs with the modulus of SpringModulusText, which already includes the
            // length.
            out << Name(std::string(kDamperMaterialPrefix) + name) << ' ' << "1"
                << "  ";
        }
        if (bilinear)
            out << HeldNumber(p->Fr) << "  " << HeldNumber(p->C1) << "  " << HeldNumber(p->C2) << "  ";
        else
            out << HeldNumber(p->C) << "  " << HeldNumber(p->eta) << "  ";
        out << Flag(outputResponse) << ' ' << GroupName(energyGroup) << "  " << GroupName(forceGroup) << "  "
            << (p->GetModelWord() == "KELVIN_MODEL" ? "0" : "1") << "  " << EndOfLine;
        WriteDamperMaterial(out);
    }
    WriteDamperRecord(out, "GUI_Element  VD_Element");
}

void LineElement::WriteDamperMaterial(std::ostream& out) const
{
    const VelocityDepProperties* p = velocityDepProperties;
    // A spring defined by a section uses that section's material, so no material line of its own
    // is due.
    if (p == nullptr || p->GetSpringWord() != "DEFINED_By_STIFFNESS") return;
    out << "Material Elastic " << Name(std::string(kDamperMaterialPrefix) + name) << "  " << SpringModulusText() << "  "
        << "0" << EndOfLine;
}

// A damper of length 3 and stiffness 200 gets modulus 600, and 600 x 1 / 3 is the stiffness 200
// again.
std::string LineElement::SpringModulusText() const
{
    const float stiffness = velocityDepProperties != nullptr ? velocityDepProperties->stiffness : 0.0F;
    // Area 1 on the damper line: the modulus E = k L gives the axial stiffness E A / L = k, L
    // being the length the engine takes of the written coordinates.
    const std::string modulus = Number(ModelText::Held(WrittenLength() * stiffness));
    // A modulus of more digits than six, read from the file, stays the engine's number while the
    // spring gives it; a changed stiffness or length writes its own.
    if (springModulusAsRead && ModelText::Holdable(*springModulusAsRead) && Number(*springModulusAsRead) == modulus)
        return ExactNumber(*springModulusAsRead);
    return modulus;
}

// An empty answer means no objection. The stiffness is a parameter, so a value can be tried before
// any property set holds it.
std::string LineElement::SpringModulusRefusal(const std::string& setTag, float stiffness) const
{
    // Without both nodes there is no length to multiply.
    if (kind != kDamper || nodeI == nullptr || nodeJ == nullptr) return {};
    const double length = WrittenLength();
    try {
        // The result is dropped; the call is made for its exception.
        ModelText::Held(length * static_cast<double>(stiffness));
    } catch (const ModelText::UnholdableNumber& refused) {
        return "Damper " + name + ": its spring's modulus (length " + ModelText::Shown(length) + " x stiffness " +
               ModelText::Shown(stiffness) + " of " + setTag + "): " + refused.what();
    }
    return {};
}

void LineElement::WriteAllLines(std::ostream& out) const
{
    switch (kind) {
    case kBeamColumn: WriteBeamColumn(out); break;
    case kTruss: WriteTruss(out, false); break;
    case kDamper: WriteDamper(out); break;
    default: break;
    }
}

std::string LineElement::AllLines() const
{
    std::ostringstream out;
    WriteAllLines(out);
    return out.str();
}

// An element with a record as read passes its fresh lines through SavedLines, and what that
// returns is written in their place.
void LineElement::Write(std::ostream& out) const
{
    if (recordAsRead.empty())
        WriteAllLines(out);
    else
        out << SavedLines(AllLines());
}

void LineElement::WriteInactiveBrace(std::ostream& out) const
{
    switch (kind) {
    case kTruss: WriteTruss(out, true); break;
    case kDamper: WriteDamperRecord(out, "GUI_Element  VD_Element "); break;
    default: break;  // a beam-column brace carries nothing in this file
    }
}

// Every nonzero load gets its GUI_ElementLoad line, even one that does not reach the engine. The
// engine's lines follow: one ElemLoadCase naming the loads with their factors, then one
// ElementLoad for each.
void LineElement::WriteElementLoads(std::ostream& out) const
{
    for (const auto& load : elementLoads)
        if (load->IsNonZero()) load->Write(out, "GUI_ElementLoad FEF " + Name(load->name) + "  " + Name(name) + "  ");
    // Damper lines carry no load-case reference, so nothing would refer to a case written for
    // them.
    if (kind == kDamper || !WritesEngineElementLoads()) return;

    // The factors as the gravity cases keep them, the forces still as read exactly (ForceText).
    out << "ElemLoadCase  " << Name(name + "_ElemCase") << "  ";
    const AnalysisFactory* cases = AnalysisFactory::Instance();
    // Load DL on element B1 is called B1_DL here and again on its ElementLoad line; the two must
    // be built alike for the reference to hold.
    for (const auto& load : elementLoads)
        if (const std::string* pattern = ReachesEngine(*load))
            out << Name(name + '_' + load->name) << "  " << cases->ElementLoadFactorText(*pattern) << "  ";
    out << EndOfLine;
    // The same value WriteLoadCaseReference puts on the element line, so forces and factor stay a
    // matching pair.
    const double elementFactor = EngineLoadFactor();
    for (const auto& load : elementLoads) {
        if (ReachesEngine(*load) == nullptr) continue;
        out << "ElementLoad  FEF  " << Name(name + '_' + load->name) << "  "
            << (load->CheckUserDefinedGlobal() ? "1" : "0") << "  ";
        for (std::size_t k = 0; k < load->fixedEndForces.size(); ++k)
            out << EngineForceText(*load, k, elementFactor) << "  ";
        out << EndOfLine;
    }
    out << EndOfLine;
}
