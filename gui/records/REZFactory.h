#pragma once

#include "Format/InputText.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class REZ;

// The process-wide store of rigid end zones, in the order they were added, with a tag index
// beside the list (tags compared without regard to ASCII case, as the analysis program
// compares them; kept and written as spelt).
//
// Ownership: a zone handed to Add successfully belongs to the store for the rest of the process.
// Remove and Clear take it out of the listed zones but keep it alive (elements may still point to
// it); adding it again lists it again. RemoveUnused destroys the listed zones nothing uses. A zone
// that Add refuses stays with the caller, who learns of it from the result.
class REZFactory {
public:
    static REZFactory* Instance();

    // Appends the zone; shows "duplicate!" and returns false when its tag is listed.
    bool Add(REZ* zone);
    // Puts the zone in the place of the listed zone of its tag (a later definition replaces an
    // earlier one, as in the analysis program), or appends it; false while the earlier zone is in
    // use. The earlier zone stays alive.
    bool Replace(REZ* zone);
    // The listed zone with this tag, or null.
    REZ* Find(std::string tag) const;
    // False with "Invalid Tag!" for an empty text or "Undefined!", with "Duplicate Tag!" for a
    // listed tag.
    bool IsNewTag(std::string tag) const;
    // Takes an unused zone out of the list; "It has observers!" and false while elements use it.
    bool Remove(REZ* zone);
    // Destroys every listed zone no element uses; the used ones keep their order.
    void RemoveUnused();
    // Forgets every listed zone (they stay alive).
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's: its zones stay alive, kept by this store.
    std::unique_ptr<REZFactory> TakeAside();
    void PutBack(REZFactory& aside);
    void Drop(std::unique_ptr<REZFactory> aside);
    // One line per zone in list order; nothing else.
    void Write(std::ostream& out) const;

    const std::vector<REZ*>& GetZones() const { return zones_; }

private:
    REZFactory() = default;

    std::vector<REZ*> zones_;
    std::unordered_map<std::string, REZ*, Format::NameHash, Format::NameEqual> byTag_;
    // Zones taken out of the list by Remove or Clear, kept alive and owned by the store.
    std::unordered_set<REZ*> retained_;
};
