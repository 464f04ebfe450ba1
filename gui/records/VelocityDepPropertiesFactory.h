#pragma once

#include "records/PropertySetStore.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class VelocityDepProperties;

// The process-wide store of the velocity-dependent property sets, in the order they were added
// (a PropertySetStore, as the joint and panel sets have).
// Tags are compared exactly (case-sensitive, no trimming).
//
// A tag is stored once: a set added under a stored tag takes the stored set's place in the
// sequence (the later record of a tag replaces the earlier).
//
// Ownership: Add hands the set to the store, which keeps it alive until the process ends. Remove,
// Clear and a replacing Add only take sets out of the store's sequence: damper elements, the undo
// history and the dialogs may still point to them, so nothing the store was given is ever freed
// while the program runs. A removed set added again comes back into the sequence.
class VelocityDepPropertiesFactory {
public:
    static VelocityDepPropertiesFactory* Instance();
    ~VelocityDepPropertiesFactory();

    // Appends the set, or puts it in the place of the stored set of its tag, and takes it over
    // (the dialog asks IsNewTag first). False, and nothing taken, for null or a set the store
    // already holds in its sequence.
    bool Add(VelocityDepProperties* set);
    // The set with the tag, or null; remembered as the last found.
    VelocityDepProperties* Find(std::string tag);
    VelocityDepProperties* GetLastFound() const { return store_.LastFound(); }
    // "Invalid Tag!" and false for an empty tag or "Undefined!"; false for a stored tag; else true.
    bool IsNewTag(std::string tag);
    // A stored set takes the tag, keeping its place; false, nothing changed, for a set not
    // stored and for a tag another set has.
    bool Rename(VelocityDepProperties* set, const std::string& tag);
    // Takes the stored set of the argument's tag out of the sequence unless damper elements use
    // it ("This properties has been assigned to some elements!"). The set is not destroyed.
    bool Remove(VelocityDepProperties* set);
    // Forgets every set (they stay alive, see above).
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it; PutBack makes the store exactly what TakeAside took and leaves in `aside`
    // what the store held; Drop disposes of a state taken aside as Clear disposes of the store's:
    // its sets stay alive, kept by this store.
    std::unique_ptr<VelocityDepPropertiesFactory> TakeAside();
    void PutBack(VelocityDepPropertiesFactory& aside);
    void Drop(std::unique_ptr<VelocityDepPropertiesFactory> aside);
    // Each set's lines in store order, no header.
    void Write(std::ostream& out) const;

    const std::vector<VelocityDepProperties*>& Sets() const { return store_.Sets(); }

private:
    VelocityDepPropertiesFactory() = default;

    PropertySetStore<VelocityDepProperties> store_;
};
