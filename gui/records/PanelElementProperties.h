#pragma once

#include <array>
#include <iosfwd>
#include <list>
#include <string>
#include <utility>

class PanelElement;
class MaterialFlyweight;
template <class>
class PropertySetStore;

// A named property set of panel elements: a material and a thickness, and the colour of the
// panels that use it. Numbers are kept as entered (single precision) and written widened to double.
//
// The set registers itself with its material (so the material cannot leave its store) and lists
// the panels that use it (so the set cannot leave its own store). A new set has no material,
// thickness 0 and colour (1, 0.5, 0.5). Destroying a set lets go of its material, and the panels
// still using it forget it.
//
// Write gives two lines, a missing material written "GUI_UNDEFINED!":
//   "GUI_PANEL_ELEMENT_PROPERTIES  " tag "  " material "  " thickness
//   "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR " tag " " red "  " green "  " blue "  "
class PanelElementProperties {
public:
    explicit PanelElementProperties(std::string tag);
    virtual ~PanelElementProperties();
    PanelElementProperties(const PanelElementProperties&) = delete;
    PanelElementProperties& operator=(const PanelElementProperties&) = delete;

    virtual void AttachElement(PanelElement* element);
    virtual void DetachElement(PanelElement* element);
    virtual void Write(std::ostream& out) const;

    // Lets go of the material held first; null only releases.
    void SetMaterial(MaterialFlyweight* material);
    void ReleaseMaterial() { SetMaterial(nullptr); }
    MaterialFlyweight* GetMaterial() const { return material_; }

    const std::string& GetTag() const { return tag_; }

    bool IsInUse() const { return !elements_.empty(); }
    const std::list<PanelElement*>& Elements() const { return elements_; }

    float thickness = 0.0f;
    std::array<float, 3> color{1.0f, 0.5f, 0.5f};

private:
    template <class>
    friend class PropertySetStore;
    // Only the store renames a set (PropertySetStore::Rename keeps its index right).
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    std::string tag_;
    std::list<PanelElement*> elements_;
    MaterialFlyweight* material_ = nullptr;
};
