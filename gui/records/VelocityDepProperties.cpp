/*
 * Holds a damper property set's links to its users and its spring section, and turns the set into
 * model-file text. Attach and detach calls maintain the list of elements behind IsInUse, while
 * SetSection and ReleaseSection keep the section pointer and the section's own user list in step.
 * Write picks its fields by the spring and damper words.
 */
#include "records/VelocityDepProperties.h"

#include "records/CaseNumber.h"
#include "records/RecordText.h"
#include "records/SectionFlyweight.h"

#include <algorithm>
#include <charconv>
#include <ostream>
#include <utility>

namespace {

// The stiffness as the reader takes back the same float: in six digits where they give it, else
// in the shortest digits that do. A damper's own spring may hold a stiffness of more digits, made
// so that its modulus is the one a model file gave.
std::string StiffnessText(float value)
{
    std::string text = RecordText::Number(value);
    const auto readsBack = [value](const std::string& digits) {
        const char* end = nullptr;
        // Compared after narrowing to float, so 0.1 passes for 0.1f although the two differ as
        // doubles.
        return static_cast<float>(Format::ParseReal(digits.c_str(), &end)) == value;
    };
    // 2000 stops here as "2000"; 1234.5678 becomes "1234.57", which reads back as another float,
    // and goes on to the longer forms.
    if (readsBack(text)) return text;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (result.ec == std::errc{} && readsBack(std::string(buffer, result.ptr))) return std::string(buffer, result.ptr);
    // The digits of the widened value identify that exact double, which narrows back to the same
    // float.
    result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value));
    return result.ec == std::errc{} ? std::string(buffer, result.ptr) : text;
}

}  // namespace

VelocityDepProperties::VelocityDepProperties(std::string tag, std::string modelWord, std::string springWord,
                                             std::string damperWord)
    : tag_(std::move(tag)), modelWord_(std::move(modelWord)), springWord_(std::move(springWord)),
      damperWord_(std::move(damperWord))
{
}

// Calls into the section if one is still held, so the section must be alive at this point or
// released earlier.
VelocityDepProperties::~VelocityDepProperties() { ReleaseSection(); }

void VelocityDepProperties::AttachElement(LineElement* element) { observers_.push_back(element); }

void VelocityDepProperties::DetachElement(LineElement* element)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), element), observers_.end());
}

void VelocityDepProperties::DetachElements(const std::unordered_set<const LineElement*>& elements)
{
    std::erase_if(observers_, [&](const LineElement* e) { return elements.count(e) != 0; });
}

void VelocityDepProperties::SetSection(SectionFlyweight* section)
{
    // Runs before the null test, so passing null still leaves the old section.
    ReleaseSection();
    if (section == nullptr) return;
    section_ = section;
    section_->AttachVelocityDepProperties(this);
}

void VelocityDepProperties::ReleaseSection()
{
    if (section_ == nullptr) return;
    section_->DetachVelocityDepProperties(this);
    section_ = nullptr;
}

void VelocityDepProperties::Write(std::ostream& out) const
{
    using RecordText::Number;
    std::string line = "GUI_DAPMER_PROPERTIES  ";
    line += ModelText::Name(tag_) + "  " + modelWord_ + "  " + springWord_ + "  ";
    // Any other spring word writes the stiffness, even while a section is held.
    if (springWord_ == "DEFINED_By_SECTION")
        line += section_ != nullptr ? ModelText::Name(section_->GetTag()) : std::string("GUI_Unidefined!");
    else
        line += StiffnessText(stiffness);
    line += "  " + damperWord_ + "  ";
    // Any other damper word takes the three-number form.
    if (damperWord_ == "DEFINED_By_DAMPER")
        line += HeldNumber(C) + "  " + HeldNumber(eta);
    else
        line += HeldNumber(Fr) + "  " + HeldNumber(C1) + "  " + HeldNumber(C2);
    line += "\n";

    line += "GUI_VELOCITY_DEP_PROPERTIES_DISPLAY_COLOR " + ModelText::Name(tag_) + " ";
    for (float component : displayColor) line += Number(component) + "  ";
    line += "\n";
    out << line;
}
