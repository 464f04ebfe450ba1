#pragma once

#include "records/PanelElementProperties.h"
#include "records/PropertySetStore.h"

#include <iosfwd>
#include <string>
#include <vector>

// The panel-element property sets of the open model, in the order they were added. One
// process-wide store, never destroyed. A set accepted by Add belongs to the store; Remove and
// Clear only take sets out of the sequence (panels may still point at them), so every set stays
// alive for the whole process.
//
// Add appends a set of a new tag; a set of a stored tag takes the stored set's place, so no tag
// is stored twice (the dialogs check with IsNewTag first). IsNewTag shows
// "Invalid Tag!" for an empty tag or "Undefined!". Remove refuses a set panels use with
// "This properties has been assigned to some elements!". Write writes each set's two lines, with
// no heading.
class PanelElementPropertiesFactory {
public:
    static PanelElementPropertiesFactory* Instance();

    bool Add(PanelElementProperties* set) { return store_.Add(set); }
    PanelElementProperties* Find(const std::string& tag) { return store_.Find(tag); }
    bool IsNewTag(const std::string& tag) const { return store_.IsNewTag(tag); }
    bool Remove(PanelElementProperties* set) { return store_.Remove(set); }
    // A stored set takes the tag unless another set has it (PropertySetStore::Rename).
    bool Rename(PanelElementProperties* set, const std::string& tag) { return store_.Rename(set, tag); }
    void Clear() { store_.Clear(); }
    void Write(std::ostream& out) const { store_.Write(out); }

    const std::vector<PanelElementProperties*>& Sets() const { return store_.Sets(); }
    PanelElementProperties* LastFound() const { return store_.LastFound(); }

private:
    PanelElementPropertiesFactory() = default;
    PropertySetStore<PanelElementProperties> store_;
};
