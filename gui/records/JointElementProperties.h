#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <list>
#include <string>
#include <utility>

class JointElement;
class MaterialFlyweight;
template <class>
class PropertySetStore;

// A named property set of joint elements, in one of two forms chosen by the type word:
//   "JOINT_ELEMENT"    the rotational joint: one spring material, the initial rotational stiffness
//                      Ki and the local rotation axis, "RX", "RY", "RZ" or "0" for the axis
//                      defined by node K at its position;
//   "6DJOINT_ELEMENT"  (any other word) for each of DX, DY, DZ, RX, RY, RZ a spring material and a
//                      dashpot with coefficient C and exponent eta.
// Both forms live in one class; the other form's fields stay unused. Numbers are kept as entered
// (single precision) and written widened to double.
//
// The set registers itself with each material it holds (so the material cannot leave its store)
// and lists the joint elements that use it (so the set cannot leave its own store). A new set has
// no materials, Ki, every C and eta and node K at 0, an empty axis word and colour (1, 0.5, 0.5).
// The same material may fill several slots: it stays attached while any slot holds it.
// Destroying a set lets go of its materials, and the joints still using it forget it.
//
// Write gives two lines, a missing material written "GUI_UNDEFINED!":
//   "GUI_JOINT_ELEMENT_PROPERTIES  " tag "  JOINT_ELEMENT  " material "  " Ki "  " axis "  " X "  " Y "  " Z
//   "GUI_JOINT_ELEMENT_PROPERTIES  " tag "  " type "  " then per DOF material "  " C "  " eta, the six
//       groups separated by two blanks
//   "GUI_JOINT_ELEMENT_PROPERTIES_DISPLAY_COLOR " tag " " red "  " green "  " blue "  "
class JointElementProperties {
public:
    // The six degrees of freedom of the six-DOF form, in their written order.
    enum Dof : std::size_t { DX = 0, DY, DZ, RX, RY, RZ };
    static constexpr std::size_t kDofCount = 6;

    JointElementProperties(std::string tag, std::string typeWord);
    virtual ~JointElementProperties();
    JointElementProperties(const JointElementProperties&) = delete;
    JointElementProperties& operator=(const JointElementProperties&) = delete;

    virtual void AttachElement(JointElement* element);
    virtual void DetachElement(JointElement* element);
    virtual void Write(std::ostream& out) const;

    // Each setter lets go of the slot's material first; null only releases.
    void SetMaterial(MaterialFlyweight* material);
    void SetMaterialDX(MaterialFlyweight* material) { SetDofMaterial(DX, material); }
    void SetMaterialDY(MaterialFlyweight* material) { SetDofMaterial(DY, material); }
    void SetMaterialDZ(MaterialFlyweight* material) { SetDofMaterial(DZ, material); }
    void SetMaterialRX(MaterialFlyweight* material) { SetDofMaterial(RX, material); }
    void SetMaterialRY(MaterialFlyweight* material) { SetDofMaterial(RY, material); }
    void SetMaterialRZ(MaterialFlyweight* material) { SetDofMaterial(RZ, material); }
    void ReleaseMaterial() { SetMaterial(nullptr); }
    void ReleaseMaterialDX() { SetDofMaterial(DX, nullptr); }
    void ReleaseMaterialDY() { SetDofMaterial(DY, nullptr); }
    void ReleaseMaterialDZ() { SetDofMaterial(DZ, nullptr); }
    void ReleaseMaterialRX() { SetDofMaterial(RX, nullptr); }
    void ReleaseMaterialRY() { SetDofMaterial(RY, nullptr); }
    void ReleaseMaterialRZ() { SetDofMaterial(RZ, nullptr); }
    // A degree of freedom past RZ is ignored.
    void SetDofMaterial(std::size_t dof, MaterialFlyweight* material);

    MaterialFlyweight* GetMaterial() const { return material_; }
    // Null for a degree of freedom past RZ.
    MaterialFlyweight* GetDofMaterial(std::size_t dof) const { return dof < kDofCount ? dofMaterials_[dof] : nullptr; }

    const std::string& GetTag() const { return tag_; }
    const std::string& GetTypeWord() const { return typeWord_; }
    // True for the rotational form: the type word is exactly "JOINT_ELEMENT".
    bool IsRotationalJoint() const;

    // Users.
    bool IsInUse() const { return !elements_.empty(); }
    const std::list<JointElement*>& Elements() const { return elements_; }

    // Rotational form.
    float ki = 0.0f;
    std::string axisWord;
    std::array<float, 3> nodeK{0.0f, 0.0f, 0.0f};
    // Six-DOF form: dashpot coefficient and exponent per degree of freedom.
    std::array<float, kDofCount> c{};
    std::array<float, kDofCount> eta{};
    // Display colour, red, green, blue from 0 to 1.
    std::array<float, 3> color{1.0f, 0.5f, 0.5f};

private:
    template <class>
    friend class PropertySetStore;
    // Only the store renames a set (PropertySetStore::Rename keeps its index right).
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // Empties one slot; the material stays attached once for every other slot holding it.
    void ReleaseSlot(MaterialFlyweight*& slot);

    std::string tag_;
    const std::string typeWord_;
    std::list<JointElement*> elements_;
    MaterialFlyweight* material_ = nullptr;
    std::array<MaterialFlyweight*, kDofCount> dofMaterials_{};
};
