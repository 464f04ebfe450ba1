#pragma once

#include "Format/InputText.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class InteractionSurface;

// The process-wide store of interaction surfaces, in the order they were added, with a tag index
// beside the list (tags compared without regard to ASCII case, as the analysis program
// compares them; kept and written as spelt).
//
// Ownership: a surface handed to Add successfully belongs to the store for the life of the
// process. Remove and Clear take it out of the listed surfaces but keep it alive (sections and
// dialogs may still point to it); adding it again lists it again. A surface refused by Add
// stays with the caller.
class InteractionSurfaceDB {
public:
    static InteractionSurfaceDB* Instance();

    // Appends the surface unless a listed surface has its tag; false (no message) when refused.
    bool Add(InteractionSurface* surface);
    // The listed surface with this tag, or null; "Undefined!" is never found. Also kept as the
    // last found.
    InteractionSurface* Find(std::string tag);
    // Whether a listed surface has this tag (the last found stays as it was).
    bool Holds(const std::string& tag) const { return byTag_.count(tag) != 0; }
    // Puts the surface in the place of the listed surface of its tag (a later definition
    // replaces an earlier one, as in the analysis program), or appends it; false while the
    // earlier surface is in use. The earlier surface stays alive.
    bool Replace(InteractionSurface* surface);
    // Takes an unused surface out of the list. "It has observers!" when sections use it, "The
    // Interaction doesn't exsist!" for null; false then.
    bool Remove(InteractionSurface* surface);
    // Gives the surface a new tag and moves it in the tag index when it is listed; false (no
    // message, the surface as it was) when another listed surface has that tag.
    bool Rename(InteractionSurface* surface, const std::string& tag);
    // Forgets every listed surface (they stay alive).
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's: its surfaces stay alive, kept by this
    // store.
    std::unique_ptr<InteractionSurfaceDB> TakeAside();
    void PutBack(InteractionSurfaceDB& aside);
    void Drop(std::unique_ptr<InteractionSurfaceDB> aside);
    // One line per surface in list order; nothing else.
    void Write(std::ostream& out) const;

    const std::vector<InteractionSurface*>& GetSurfaces() const { return surfaces_; }
    InteractionSurface* GetLastFound() const { return lastFound_; }

private:
    InteractionSurfaceDB() = default;
    void Retain(InteractionSurface* surface);

    std::vector<InteractionSurface*> surfaces_;
    std::unordered_map<std::string, InteractionSurface*, Format::NameHash, Format::NameEqual> byTag_;
    // Surfaces taken out of the list by Remove or Clear, kept alive and owned by the store.
    std::unordered_set<InteractionSurface*> retained_;
    InteractionSurface* lastFound_ = nullptr;
};
