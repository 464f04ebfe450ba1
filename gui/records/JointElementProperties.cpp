#include "records/JointElementProperties.h"

#include "model/JointElement.h"

#include "records/JointElementPropertiesFactory.h"
#include "records/MaterialFlyweight.h"
#include "records/RecordText.h"

#include <ostream>

namespace {

std::string MaterialWord(const MaterialFlyweight* material)
{
    return material != nullptr ? ModelText::Name(material->GetTag()) : std::string("GUI_UNDEFINED!");
}

}  // namespace

JointElementPropertiesFactory* JointElementPropertiesFactory::Instance()
{
    static JointElementPropertiesFactory* instance = new JointElementPropertiesFactory();
    return instance;
}

JointElementProperties::JointElementProperties(std::string tag, std::string typeWord)
    : tag_(std::move(tag)), typeWord_(std::move(typeWord))
{
}

JointElementProperties::~JointElementProperties()
{
    // A joint still using the set forgets it rather than keep a pointer to a destroyed set.
    for (JointElement* element : elements_)
        if (element != nullptr && element->properties == this) element->properties = nullptr;
    // Detaching removes every entry of this set from the material, whichever slots held it.
    if (material_ != nullptr) material_->DetachJointProperties(this);
    for (MaterialFlyweight* material : dofMaterials_)
        if (material != nullptr) material->DetachJointProperties(this);
}

void JointElementProperties::AttachElement(JointElement* element) { elements_.push_back(element); }

void JointElementProperties::DetachElement(JointElement* element) { elements_.remove(element); }

void JointElementProperties::ReleaseSlot(MaterialFlyweight*& slot)
{
    MaterialFlyweight* const released = slot;
    slot = nullptr;
    if (released == nullptr) return;
    // Detaching removes every entry of this set from the material; the slots that still hold the
    // same material attach again, so it stays in use as long as one of them does.
    released->DetachJointProperties(this);
    if (material_ == released) released->AttachJointProperties(this);
    for (MaterialFlyweight* other : dofMaterials_)
        if (other == released) released->AttachJointProperties(this);
}

void JointElementProperties::SetMaterial(MaterialFlyweight* material)
{
    ReleaseSlot(material_);
    if (material == nullptr) return;
    material_ = material;
    material->AttachJointProperties(this);
}

void JointElementProperties::SetDofMaterial(std::size_t dof, MaterialFlyweight* material)
{
    if (dof >= kDofCount) return;
    MaterialFlyweight*& slot = dofMaterials_[dof];
    ReleaseSlot(slot);
    if (material == nullptr) return;
    slot = material;
    material->AttachJointProperties(this);
}

bool JointElementProperties::IsRotationalJoint() const { return typeWord_ == "JOINT_ELEMENT"; }

void JointElementProperties::Write(std::ostream& out) const
{
    using RecordText::Number;
    std::string line = "GUI_JOINT_ELEMENT_PROPERTIES  " + ModelText::Name(tag_) + "  " + typeWord_ + "  ";
    if (IsRotationalJoint()) {
        line += MaterialWord(material_) + "  " + Number(ki) + "  " + axisWord + "  " + Number(nodeK[0]) + "  " +
                Number(nodeK[1]) + "  " + Number(nodeK[2]);
    } else {
        for (std::size_t dof = 0; dof < kDofCount; ++dof) {
            if (dof > 0) line += "  ";
            line += MaterialWord(dofMaterials_[dof]) + "  " + Number(c[dof]) + "  " + Number(eta[dof]);
        }
    }
    line += RecordText::EndOfLine;
    line += "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR " + ModelText::Name(tag_) + " " + Number(color[0]) + "  " +
            Number(color[1]) + "  " + Number(color[2]) + "  ";
    line += RecordText::EndOfLine;
    out << line;
}
