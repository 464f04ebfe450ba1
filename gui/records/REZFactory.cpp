/*
 * Holds the rigid end zones in a sequence that fixes the order of writing, with an index by tag
 * beside it; the two have to change together. Zones that leave the sequence through Replace,
 * Remove or Clear go to retained_ and stay alive, whereas RemoveUnused deletes them. TakeAside
 * swaps the whole state out, and PutBack or Drop later settles what becomes of it.
 */
#include "records/REZFactory.h"

#include "base/KeptAlive.h"
#include "base/PlatformUi.h"
#include "records/REZ.h"

#include <algorithm>
#include <utility>

REZFactory* REZFactory::Instance()
{
    static REZFactory* instance = new REZFactory();
    return instance;
}

bool REZFactory::Add(REZ* zone)
{
    if (zone == nullptr) return false;
    if (byTag_.count(zone->GetTag()) != 0) {
        PlatformUi::Current().ShowMessage("duplicate!");
        return false;
    }
    // A zone taken out earlier and added again is listed once more, not kept twice.
    retained_.erase(zone);
    zones_.push_back(zone);
    byTag_.emplace(zone->GetTag(), zone);
    return true;
}

bool REZFactory::Replace(REZ* zone)
{
    if (zone == nullptr) return false;
    const auto found = byTag_.find(zone->GetTag());
    if (found == byTag_.end()) return Add(zone);
    REZ* earlier = found->second;
    // Elements using the earlier zone would go on using it after it left the sequence, so a zone
    // in use is not replaced.
    if (earlier == zone || earlier->IsInUse()) return false;
    *std::find(zones_.begin(), zones_.end(), earlier) = zone;
    retained_.insert(earlier);
    retained_.erase(zone);
    byTag_.erase(found);
    byTag_.emplace(zone->GetTag(), zone);
    return true;
}

REZ* REZFactory::Find(std::string tag) const
{
    const auto found = byTag_.find(tag);
    return found != byTag_.end() ? found->second : nullptr;
}

bool REZFactory::IsNewTag(std::string tag) const
{
    if (tag.empty() || tag == "Undefined!") {
        PlatformUi::Current().ShowMessage("Invalid Tag!");
        return false;
    }
    if (byTag_.count(tag) != 0) {
        PlatformUi::Current().ShowMessage("Duplicate Tag!");
        return false;
    }
    return true;
}

bool REZFactory::Remove(REZ* zone)
{
    if (zone == nullptr) return false;
    if (zone->IsInUse()) {
        PlatformUi::Current().ShowMessage("It has observers!");
        return false;
    }
    const auto listed = std::find(zones_.begin(), zones_.end(), zone);
    // Only a listed zone is the store's to keep; one never added stays with its owner.
    if (listed == zones_.end()) return true;
    zones_.erase(listed);
    byTag_.erase(zone->GetTag());
    retained_.insert(zone);
    return true;
}

void REZFactory::RemoveUnused()
{
    std::vector<REZ*> kept;
    kept.reserve(zones_.size());
    for (REZ* zone : zones_) {
        if (zone->IsInUse()) {
            kept.push_back(zone);
            continue;
        }
        // The tag is read from the zone, so its index entry goes before the zone is deleted. No
        // pointer to an unused zone may be used after this call.
        byTag_.erase(zone->GetTag());
        delete zone;
    }
    zones_ = std::move(kept);
}

void REZFactory::Clear()
{
    // The zones are noted in retained_ before zones_ is emptied, as the sequence is what lists
    // them.
    retained_.insert(zones_.begin(), zones_.end());
    zones_.clear();
    byTag_.clear();
}

std::unique_ptr<REZFactory> REZFactory::TakeAside()
{
    std::unique_ptr<REZFactory> fresh(new REZFactory());
    std::swap(*this, *fresh);
    return fresh;
}

void REZFactory::PutBack(REZFactory& aside) { std::swap(*this, aside); }

void REZFactory::Drop(std::unique_ptr<REZFactory> aside)
{
    if (aside == nullptr) return;
    // Clear first moves the listed zones of the state taken aside into its retained_, so the join
    // covers them along with those retained earlier.
    aside->Clear();
    KeptAlive::JoinKeyed(retained_, aside->retained_);
}

void REZFactory::Write(std::ostream& out) const
{
    for (const REZ* zone : zones_) zone->Write(out);
}
