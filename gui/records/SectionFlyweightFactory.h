#pragma once

#include "Format/InputText.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SectionFlyweight;
class UnitControlCenter;

// The process-wide store of the model's sections, in the order they were added, with a tag index
// beside the list (tags compared without regard to ASCII case, as the analysis program compares
// them, and kept as spelt; no empty tag, no two equal tags).
//
// Ownership: a section handed to Add successfully belongs to the store for the rest of the
// process. Remove (materials released) and Clear take it out of the listed sections but keep it
// alive, because elements, property sets and undo records may still point to it; adding it again
// lists it again. Only RemoveUnusedDerived destroys sections: derived ones nothing uses. A section
// refused by Add stays with the caller.
//
// A section is in use while line elements use it or velocity-dependent property sets take it as
// their spring; Remove refuses it then.
class SectionFlyweightFactory {
public:
    static SectionFlyweightFactory* Instance();

    // The section's AddTo: false (no message) for an empty or a used tag.
    bool Add(SectionFlyweight* section);
    // The section with this tag, or null; kept as the last found.
    SectionFlyweight* Find(const std::string& tag);
    // False with "Invalid Tag!" for an empty text or "Undefined!"; false for a tag in use.
    bool IsNewTag(const std::string& tag) const;
    // Gives a listed section a new tag in place (elements keep the record, so they see the new
    // tag at once); false, changing nothing, for an empty tag, a tag another section bears or a
    // section the store does not list. The index follows the new tag.
    bool Rename(SectionFlyweight* section, const std::string& newTag);
    // Puts the section in the place of the listed section of its tag (that one's materials and
    // surface released, kept alive as Remove keeps it), as a model file's later line of a tag
    // replaces the earlier; adds it where none is listed. False, changing nothing, for an empty
    // tag or a listed section in use.
    bool Replace(SectionFlyweight* section);
    // Takes the listed section of the same tag out (its materials and surface released) unless it
    // is in use ("This section has been assigned to some elements!"); false when nothing is taken.
    bool Remove(SectionFlyweight* section);
    // Destroys every derived section (parent tag other than "GUI_PARENT_SECTION_NONE") nothing
    // uses, materials released first; the order of the others stays.
    void RemoveUnusedDerived();
    // Forgets every listed section (they stay alive); the default factors stay.
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's: its sections stay alive, kept by this
    // store.
    std::unique_ptr<SectionFlyweightFactory> TakeAside();
    void PutBack(SectionFlyweightFactory& aside);
    void Drop(std::unique_ptr<SectionFlyweightFactory> aside);
    // Called with a section's index in the store before the section is written, and once with
    // SIZE_MAX after the last: where lines of other writers stand among the sections.
    using BeforeSection = std::function<void(std::size_t index)>;
    // An empty line, "% SECTION DATA %", then each section's lines followed by an empty line, in
    // store order.
    void Write(std::ostream& out, const BeforeSection& before = {}) const;
    // Puts the sections in the order of their places (a stable sort): the model file's reader
    // gives them the order of their first lines in the file.
    void OrderBy(const std::function<std::size_t(const SectionFlyweight&)>& place);

    const std::vector<SectionFlyweight*>& GetSections() const { return sections_; }
    SectionFlyweight* GetLastFound() const { return lastFound_; }

    // Property modification factors for the next shape section the section dialog creates.
    std::vector<double> defaultFactors;

private:
    friend class SectionFlyweight;

    SectionFlyweightFactory();
    // SectionFlyweight::AddTo's append: false when the tag is listed.
    bool Append(SectionFlyweight* section);
    void Retain(SectionFlyweight* section);

    SectionFlyweight* lastFound_ = nullptr;
    UnitControlCenter* unitSettings_ = nullptr;
    std::vector<SectionFlyweight*> sections_;
    std::unordered_map<std::string, SectionFlyweight*, Format::NameHash, Format::NameEqual> byTag_;
    // Sections taken out of the list by Remove or Clear, kept alive and owned by the store.
    std::unordered_set<SectionFlyweight*> retained_;
};
