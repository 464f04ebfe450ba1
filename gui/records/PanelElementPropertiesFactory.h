#pragma once

#include "records/PanelElementProperties.h"
#include "records/PropertySetStore.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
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
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it; PutBack makes the store exactly what TakeAside took and leaves in `aside`
    // what the store held; Drop disposes of a state taken aside as Clear disposes of the store's:
    // its sets stay alive, kept by this store.
    std::unique_ptr<PanelElementPropertiesFactory> TakeAside()
    {
        std::unique_ptr<PanelElementPropertiesFactory> fresh(new PanelElementPropertiesFactory());
        std::swap(store_, fresh->store_);
        return fresh;
    }
    void PutBack(PanelElementPropertiesFactory& aside) { std::swap(store_, aside.store_); }
    void Drop(std::unique_ptr<PanelElementPropertiesFactory> aside)
    {
        if (aside != nullptr) store_.Adopt(aside->store_);
    }
    void Write(std::ostream& out) const { store_.Write(out); }

    const std::vector<PanelElementProperties*>& Sets() const { return store_.Sets(); }
    PanelElementProperties* LastFound() const { return store_.LastFound(); }

private:
    PanelElementPropertiesFactory() = default;
    PropertySetStore<PanelElementProperties> store_;
};
