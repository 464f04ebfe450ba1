// Section assignments of the element store that the school-building tools undo.

#include "model/ElementDB.h"

#include "model/LineElement.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace {

// The reinforced-concrete kinds a frame member (column or beam) is generated with.
constexpr std::array<std::string_view, 4> kFrameMemberTypes{"RC_RECTANGULAR_SECTION", "RC_TEE_SECTION", "RC_SW_SECTION",
                                                            "RC_CIRCLE_SECTION"};
constexpr std::array<std::string_view, 1> kShearWallTypes{"RC_SHEARWALL_SECTION"};
constexpr std::array<std::string_view, 1> kBrickWallTypes{"RC_BRICKWALL_SECTION"};

// Gives the element the parent of its derived section when that section is of one of the
// accepted kinds and the store still holds the parent. The derived section goes with its last
// member: once no element and no velocity-dependent property set uses it, its own hinge materials
// are deleted and it leaves the store. A derived section that something else still uses keeps
// its materials, so no member is ever left on a section whose hinges are gone.
void RestoreParent(LineElement* element, std::span<const std::string_view> acceptedTypes)
{
    if (element == nullptr || element->section == nullptr) return;
    SectionFlyweight* derived = element->section;
    if (std::find(acceptedTypes.begin(), acceptedTypes.end(), derived->GetTypeWord()) == acceptedTypes.end()) return;
    if (derived->parentTag == SectionFlyweight::NoParentTag) return;
    SectionFlyweightFactory& sections = *SectionFlyweightFactory::Instance();
    SectionFlyweight* parent = sections.Find(derived->parentTag);
    if (parent == nullptr || parent == derived) return;

    element->SetSection(parent);
    if (derived->IsInUse()) return;
    // Only the record the store lists under its tag is taken out; a record already taken out
    // (an older one of the same tag) keeps whatever it holds.
    if (sections.Find(derived->GetTag()) != derived) return;
    derived->DeleteOwnMaterials();
    sections.Remove(derived);
}

}  // namespace

void ElementDB::RestoreColumnParentSection(LineElement* element) { RestoreParent(element, kFrameMemberTypes); }

void ElementDB::RestoreBeamParentSection(LineElement* element) { RestoreParent(element, kFrameMemberTypes); }

void ElementDB::RestoreShearWallParentSection(LineElement* element) { RestoreParent(element, kShearWallTypes); }

void ElementDB::RestoreBrickWallParentSection(LineElement* element) { RestoreParent(element, kBrickWallTypes); }

void ElementDB::RestoreParentSections()
{
    // Copies: restoring never changes the lists, but the walk must not depend on that.
    for (LineElement* element : std::vector<LineElement*>(columns))
        if (element != nullptr && element->kind == kBeamColumn) {
            RestoreColumnParentSection(element);
            RestoreShearWallParentSection(element);
        }
    for (LineElement* element : std::vector<LineElement*>(beams))
        if (element != nullptr && element->kind == kBeamColumn) RestoreBeamParentSection(element);
    for (LineElement* element : std::vector<LineElement*>(braces))
        if (element != nullptr && element->kind == kTruss) RestoreBrickWallParentSection(element);
}
