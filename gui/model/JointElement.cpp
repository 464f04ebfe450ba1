/*
 * Ties a joint to the nodes, property set and energy group it points to, and turns it into text
 * lines of a model file. The constructor checks its input, registers with both nodes, reads the
 * axis word from node J and then takes the next number from a shared count. Setters and clearers
 * change a pointer together with the other object's list, and DetachAll undoes this before
 * destruction. AllLines builds the text from these pointers, so both nodes must be set; Write and
 * WritesEngineLine weigh that text against the record as read.
 */
#include "JointElement.h"

#include "AbsGroup.h"
#include "Node.h"
#include "base/ModelText.h"
#include "records/JointElementProperties.h"
#include "records/MaterialFlyweight.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>

std::int32_t JointElement::jointCount = 0;

void JointElement::ResetCounter() { jointCount = 0; }

bool JointElement::NumberFromName(const std::string& elementName, std::int32_t& numberOut)
{
    return NumberAfterLetter(elementName, 'J', numberOut);
}

// With the names J3, N9 and J12 the count becomes 12, so the next joint built is J13.
void JointElement::SetCountFromNames(const std::vector<std::string>& names) { jointCount = HighestNumber(names, 'J'); }

namespace {

// True when the five degrees of freedom other than `freeDof` follow node I and `freeDof` is free.
bool FitsPattern(const std::vector<std::int32_t>& flags, std::size_t freeDof)
{
    // The caller must pass six flags. For freeDof 4 the pattern is kFree at index 4 and
    // kIdenticalTo at the other five, so a second free flag already fails.
    for (std::size_t k = 0; k < 6; ++k) {
        const std::int32_t expected = k == freeDof ? Node::kFree : Node::kIdenticalTo;
        if (flags[k] != expected) return false;
    }
    return true;
}

}  // namespace

std::string JointElement::RotationAxisOf(const Node& twin)
{
    // A node without its six flags fits no pattern.
    if (twin.dofFlags.size() != 6) return "0";
    if (FitsPattern(twin.dofFlags, 3)) return "RX";
    if (FitsPattern(twin.dofFlags, 4)) return "RY";
    if (FitsPattern(twin.dofFlags, 5)) return "RZ";
    return "0";
}

JointElement::JointElement(Node* i, Node* j)
{
    // Both checks come before anything is registered or counted: a constructor that throws does
    // not run the destructor, so a node that already listed this joint would keep a dangling
    // pointer.
    if (i == nullptr || j == nullptr) throw MissingEndNode("joint element without a node");
    if (jointCount == std::numeric_limits<std::int32_t>::max())
        throw std::overflow_error("joint element: no joint number left");
    nodeI = i;
    nodeJ = j;
    AttachToNodes();
    rotationAxis = RotationAxisOf(*nodeJ);
    kind = kJointElement;
    hingeIndicator = 0.0F;
    ++jointCount;
    jointNumber = jointCount;
    number = jointCount;
    // g++ 12 warns falsely (-Wrestrict / -Wstringop-overflow at -O2) on a literal joined before a
    // temporary string; appending says the same without it.
    name = "J";
    name += std::to_string(jointCount);
}

JointElement::~JointElement() { DetachAll(); }

void JointElement::AttachToNodes()
{
    DetachFromNodes();
    nodeI->AddJointElement(this);
    nodeJ->AddJointElement(this);
}

void JointElement::DetachFromNodes()
{
    // The pointers stay set, so AttachToNodes can register again; it also means that the
    // destructor visits both nodes once more after ReleaseAll.
    if (nodeI != nullptr) nodeI->RemoveJointElement(this);
    if (nodeJ != nullptr) nodeJ->RemoveJointElement(this);
}

void JointElement::SetJointElementProperties(JointElementProperties* set)
{
    if (set != nullptr) missingProperties.clear();
    JoinSlot(properties, set, this, &JointElementProperties::AttachElement, &JointElementProperties::DetachElement);
}

void JointElement::ClearJointElementProperties()
{
    LeaveSlot(properties, this, &JointElementProperties::DetachElement);
}

void JointElement::SetEnergyGroup(AbsGroup* group)
{
    JoinSlot(energyGroup, group, this, &AbsGroup::AddJointElement, &AbsGroup::RemoveJointElement);
}

void JointElement::ClearEnergyGroup() { LeaveSlot(energyGroup, this, &AbsGroup::RemoveJointElement); }

void JointElement::DetachAll()
{
    DetachFromNodes();
    ClearJointElementProperties();
    ClearEnergyGroup();
}

void JointElement::UpdateHingeFlag(const float* value)
{
    if (value == nullptr) return;
    const float v = *value;
    // A NaN passes neither this test nor the next, so it changes nothing.
    if (v == 0.0F) {
        if (hingeIndicator != 0.0F) hingeIndicator = 0.01F;
    } else if (v < 0.0F) {
        // The reset must come before the marker test. With an indicator of 2, a value of -3 gives
        // 0 and the next line leaves it there, while -1 or -2 gives 0.01.
        if (std::fabs(v) > std::fabs(hingeIndicator)) hingeIndicator = 0.0F;
        if (hingeIndicator != 0.0F) hingeIndicator = 0.01F;
    }
}

namespace {

std::string MaterialWord(const MaterialFlyweight* material)
{
    static const std::string undefined = "GUI_UNDEFINED!";
    return material != nullptr ? ModelText::Name(material->GetTag()) : undefined;
}

// The output flag, one blank, the energy group (or "0"), two blanks: the common end of the lines.
std::string FlagAndGroup(bool outputResponse, const AbsGroup* energyGroup)
{
    // Starting from a std::string makes each + join text. Output on and no group gives "1 0" and
    // two blanks, so the coordinates of point K can follow directly.
    return std::string(outputResponse ? "1" : "0") + " " +
           (energyGroup != nullptr ? ModelText::Name(energyGroup->name) : "0") + "  ";
}

}  // namespace

std::string JointElement::AllLines() const
{
    using ModelText::Name;
    using ModelText::Number;
    const std::string ends = Name(name) + "  " + Name(nodeI->name) + "  " + Name(nodeJ->name) + "  ";
    const std::string flagAndGroup = FlagAndGroup(outputResponse, energyGroup);
    std::string lines;
    if (properties != nullptr && properties->IsRotationalJoint()) {
        lines = "Element  Joint  " + ends + MaterialWord(properties->GetMaterial()) + "  " + Number(properties->ki) +
                "  " + properties->axisWord + "  " + flagAndGroup;
        // The engine reads point K only for the axis word "0" and then requires it, wherever it
        // lies; for the global axes it is written only when it was given.
        const auto& k = properties->nodeK;
        if (properties->axisWord == "0" || k[0] != 0.0F || k[1] != 0.0F || k[2] != 0.0F)
            lines += Number(k[0]) + "  " + Number(k[1]) + "  " + Number(k[2]);
        lines += ModelText::EndOfLine;
    } else if (properties != nullptr) {
        lines = "Element  SixDJoint  " + ends;
        for (std::size_t dof = 0; dof < JointElementProperties::kDofCount; ++dof)
            lines += MaterialWord(properties->GetDofMaterial(dof)) + "  ";
        for (const float c : properties->c) lines += Number(c) + "  ";
        for (const float eta : properties->eta) lines += Number(eta) + "  ";
        lines += flagAndGroup;
        lines += ModelText::EndOfLine;
    }
    lines += "GUI_Element  Joint  " + ends +
             (properties != nullptr        ? Name(properties->GetTag())
              : !missingProperties.empty() ? Name(missingProperties)
                                           : std::string("Undefined!")) +
             "  " + flagAndGroup;
    lines += ModelText::EndOfLine;
    return lines;
}

std::ostream& JointElement::Write(std::ostream& out) const
{
    return out << (recordAsRead.empty() ? AllLines() : SavedLines(AllLines()));
}

bool JointElement::WritesEngineLine() const
{
    // The null test comes first because a joint without a set has no engine line; the text is
    // built only when there is a saved record to weigh it against.
    return properties != nullptr && (recordAsRead.empty() || !WritesRecordOnly(AllLines()));
}
