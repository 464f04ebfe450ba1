/*
 * Keeps the links between a panel property set and its neighbours consistent and writes the set's
 * two lines. Pointers run both ways: the set lists its panels and registers itself with its
 * material, so changing the material or destroying the set has to update the other side too.
 */
#include "records/PanelElementProperties.h"

#include "model/PanelElement.h"

#include "records/MaterialFlyweight.h"
#include "records/PanelElementPropertiesFactory.h"
#include "records/RecordText.h"

#include <ostream>

PanelElementPropertiesFactory* PanelElementPropertiesFactory::Instance()
{
    static PanelElementPropertiesFactory* instance = new PanelElementPropertiesFactory();
    return instance;
}

PanelElementProperties::PanelElementProperties(std::string tag) : tag_(std::move(tag)) {}

PanelElementProperties::~PanelElementProperties()
{
    // A panel still using the set forgets it rather than keep a pointer to a destroyed set.
    for (PanelElement* element : elements_)
        if (element != nullptr && element->properties == this) element->properties = nullptr;
    ReleaseMaterial();
}

void PanelElementProperties::AttachElement(PanelElement* element) { elements_.push_back(element); }

// The list's remove drops every entry equal to the pointer, so one call undoes repeated attaches,
// and an unlisted panel changes nothing.
void PanelElementProperties::DetachElement(PanelElement* element) { elements_.remove(element); }

void PanelElementProperties::SetMaterial(MaterialFlyweight* material)
{
    // The old material is told before material_ is overwritten, since afterwards the set no longer
    // knows it.
    if (material_ != nullptr) material_->DetachPanelProperties(this);
    material_ = material;
    if (material != nullptr) material->AttachPanelProperties(this);
}

void PanelElementProperties::Write(std::ostream& out) const
{
    using RecordText::Number;
    std::string line = "GUI_PANEL_ELEMENT_PROPERTIES  " + ModelText::Name(tag_) + "  " +
                       (material_ != nullptr ? ModelText::Name(material_->GetTag()) : std::string("GUI_UNDEFINED!")) +
                       "  " + Number(thickness);
    line += RecordText::EndOfLine;
    line += "GUI_PANEL_ELEMENT_PROPERTIES_DISPLAY_COLOR " + ModelText::Name(tag_) + " " + Number(color[0]) + "  " +
            Number(color[1]) + "  " + Number(color[2]) + "  ";
    line += RecordText::EndOfLine;
    out << line;
}
