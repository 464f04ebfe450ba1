/*
 * Holds the listed surfaces twice, in a vector that fixes the writing order and in a map that
 * finds them by tag, and the two must change together. A surface that leaves the list moves to
 * retained_, so pointers to it stay valid, and lastFound_ must not go on pointing to it. Reading a
 * model swaps the whole state out with TakeAside and settles it with PutBack or Drop.
 */
#include "records/InteractionSurfaceDB.h"

#include "base/KeptAlive.h"
#include "base/PlatformUi.h"
#include "records/InteractionSurface.h"

#include <algorithm>
#include <utility>

InteractionSurfaceDB* InteractionSurfaceDB::Instance()
{
    static InteractionSurfaceDB* instance = new InteractionSurfaceDB();
    return instance;
}

bool InteractionSurfaceDB::Add(InteractionSurface* surface)
{
    if (surface == nullptr || byTag_.count(surface->GetTag()) != 0) return false;
    // A surface taken out earlier and added again is listed once more, not kept twice.
    retained_.erase(surface);
    surfaces_.push_back(surface);
    byTag_.emplace(surface->GetTag(), surface);
    return true;
}

bool InteractionSurfaceDB::Replace(InteractionSurface* surface)
{
    if (surface == nullptr) return false;
    const auto found = byTag_.find(surface->GetTag());
    if (found == byTag_.end()) return Add(surface);
    InteractionSurface* earlier = found->second;
    // Offering the listed surface itself is refused too, and both refusals come before anything
    // has changed.
    if (earlier == surface || earlier->IsInUse()) return false;
    *std::find(surfaces_.begin(), surfaces_.end(), earlier) = surface;
    Retain(earlier);
    retained_.erase(surface);
    if (lastFound_ == earlier) lastFound_ = nullptr;
    // The key is replaced along with the pointer, since the new surface may spell the tag in
    // another case.
    byTag_.erase(found);
    byTag_.emplace(surface->GetTag(), surface);
    return true;
}

InteractionSurface* InteractionSurfaceDB::Find(std::string tag)
{
    // This word leaves lastFound_ as it was, while a tag that is merely missing sets it to null.
    if (tag == "Undefined!") return nullptr;
    const auto found = byTag_.find(tag);
    lastFound_ = found != byTag_.end() ? found->second : nullptr;
    return lastFound_;
}

bool InteractionSurfaceDB::Remove(InteractionSurface* surface)
{
    if (surface == nullptr) {
        PlatformUi::Current().ShowMessage("The Interaction doesn't exsist!");
        return false;
    }
    // The check for use comes before the check for listing, so a surface in use is refused even if
    // it was never added.
    if (surface->IsInUse()) {
        PlatformUi::Current().ShowMessage("It has observers!");
        return false;
    }
    const auto listed = std::find(surfaces_.begin(), surfaces_.end(), surface);
    // Only a listed surface is the store's to keep; one never added stays with its owner.
    if (listed == surfaces_.end()) return true;
    surfaces_.erase(listed);
    byTag_.erase(surface->GetTag());
    if (lastFound_ == surface) lastFound_ = nullptr;
    Retain(surface);
    return true;
}

bool InteractionSurfaceDB::Rename(InteractionSurface* surface, const std::string& tag)
{
    if (surface == nullptr) return false;
    const auto holder = byTag_.find(tag);
    // Names compare without case: a surface may take another spelling of its own name.
    if (holder != byTag_.end() && holder->second != surface) return false;
    // The old tag is the key to the index entry, so tag_ may change only after this lookup. A
    // surface that is not listed just takes the new tag, and the index stays as it is.
    const auto listed = byTag_.find(surface->GetTag());
    if (listed != byTag_.end() && listed->second == surface) {
        byTag_.erase(listed);
        byTag_.emplace(tag, surface);
    }
    surface->tag_ = tag;
    return true;
}

void InteractionSurfaceDB::Retain(InteractionSurface* surface) { retained_.insert(surface); }

void InteractionSurfaceDB::Clear()
{
    for (InteractionSurface* surface : surfaces_) Retain(surface);
    surfaces_.clear();
    byTag_.clear();
    lastFound_ = nullptr;
}

std::unique_ptr<InteractionSurfaceDB> InteractionSurfaceDB::TakeAside()
{
    // The new store is allocated before the swap, so a failed allocation leaves this one
    // unchanged. The swap carries retained_ along with the list.
    std::unique_ptr<InteractionSurfaceDB> fresh(new InteractionSurfaceDB());
    std::swap(*this, *fresh);
    return fresh;
}

void InteractionSurfaceDB::PutBack(InteractionSurfaceDB& aside) { std::swap(*this, aside); }

void InteractionSurfaceDB::Drop(std::unique_ptr<InteractionSurfaceDB> aside)
{
    if (aside == nullptr) return;
    // Clear first moves the listed surfaces into the set aside's own retained_, so the join below
    // covers them as well as those removed earlier.
    aside->Clear();
    KeptAlive::JoinKeyed(retained_, aside->retained_);
}

void InteractionSurfaceDB::Write(std::ostream& out) const
{
    for (const InteractionSurface* surface : surfaces_) surface->Write(out);
}
