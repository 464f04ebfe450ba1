#pragma once

#include "Format/InputText.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class MaterialFlyweight;

// The material records of the open model, in the order they were added, found by tag without
// regard to ASCII case, as the analysis program finds them ("steel" is "STEEL"); tags are kept and
// written as spelt. One process-wide store, never destroyed.
//
// Ownership: a record accepted by Add belongs to the store from then on (a refused one stays the
// caller's). Remove and Clear only take records out of the sequence: sections and property sets
// of the model may still point at them, so the store keeps every record it accepted alive for the
// whole process. Only RemoveUnused destroys, and only records that nothing uses.
//
// Remove refuses (false, no message: the caller reports) while the record is used by a section or
// by a joint- or panel-element property set, so a saved file never names a material it lacks.
//
// Write gives an empty line, "% MATERIAL DATA %", then each record's "Material" line followed by
// one more empty line.
class MaterialFlyweightFactory {
public:
    static MaterialFlyweightFactory* Instance();
    ~MaterialFlyweightFactory();

    // False, changing nothing, for a null record or a tag already stored.
    bool Add(MaterialFlyweight* record);
    // Null for "Undefined!" and for a tag not stored.
    MaterialFlyweight* Find(const std::string& tag) const;
    // False for an empty tag, "Undefined!" and a stored tag.
    bool IsNewTag(const std::string& tag) const;
    // Gives the stored record a new tag in its place in the sequence; the sections and property
    // sets that use it hold the record, so they write the new tag. False, changing nothing, for a
    // record not stored (or another record of its tag) and for a tag IsNewTag refuses.
    bool Rename(MaterialFlyweight* record, const std::string& tag);
    // Takes the stored record of the record's tag out of the sequence unless it is in use.
    bool Remove(MaterialFlyweight* record);
    // Destroys the stored records that nothing uses; the others keep their order.
    void RemoveUnused();
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's: its records stay alive, kept by this
    // store.
    std::unique_ptr<MaterialFlyweightFactory> TakeAside();
    void PutBack(MaterialFlyweightFactory& aside);
    void Drop(std::unique_ptr<MaterialFlyweightFactory> aside);
    void Write(std::ostream& out) const;

    const std::vector<MaterialFlyweight*>& Records() const { return records_; }

private:
    MaterialFlyweightFactory() = default;
    // Exchanges everything the two stores hold.
    void Exchange(MaterialFlyweightFactory& other);

    std::vector<MaterialFlyweight*> records_;
    std::unordered_map<std::string, MaterialFlyweight*, Format::NameHash, Format::NameEqual> byTag_;
    std::unordered_map<const MaterialFlyweight*, std::unique_ptr<MaterialFlyweight>> owned_;
};
