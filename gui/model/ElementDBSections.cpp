// Section assignments of the element store that the school-building tools undo.

#include "model/ElementDB.h"

#include "model/LineElement.h"
#include "records/SectionFlyweight.h"
#include "records/SectionFlyweightFactory.h"

namespace {

void RestoreParent(LineElement& element, SectionFlyweightFactory& sections)
{
    SectionFlyweight* derived = element.section;
    if (derived == nullptr || derived->parentTag == SectionFlyweight::NoParentTag) return;
    SectionFlyweight* parent = sections.Find(derived->parentTag);
    if (parent == nullptr || parent == derived) return;
    element.SetSection(parent);
}

}  // namespace

void ElementDB::RestoreParentSections()
{
    SectionFlyweightFactory& sections = *SectionFlyweightFactory::Instance();
    for (const std::vector<LineElement*>* list : {&columns, &beams})
        for (LineElement* element : *list)
            if (element != nullptr && element->kind == kBeamColumn) RestoreParent(*element, sections);
    for (LineElement* element : braces)
        if (element != nullptr && element->kind == kTruss) RestoreParent(*element, sections);
}
