#pragma once

#include "Format/InputText.h"
#include "base/KeptAlive.h"

#include "base/PlatformUi.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

// The common body of the property-set stores (joint, panel and velocity-dependent sets): the
// sets in the order they were added, an index by exact tag beside them, and ownership of every
// set ever added. A tag is stored once: a set added under a tag that is stored already takes the stored set's place in
// the sequence (the later record of a tag replaces the earlier, as the engine keeps the last definition of a name). A
// stored set changes its tag only through Rename, which keeps the index right. Replacing, removing and clearing only
// take sets out of the sequence; the sets stay alive for the whole process, since elements of the model may still point
// at them.
template <class Set>
class PropertySetStore {
public:
    // Adds the set, at the end or in the place of the stored set of its tag. Refuses (false) only
    // a null set or one stored already.
    bool Add(Set* set)
    {
        if (set == nullptr) return false;
        const auto [it, added] = byTag_.try_emplace(set->GetTag(), sets_.size());
        if (added) {
            sets_.push_back(set);
        } else {
            Set*& stored = sets_[it->second];
            if (stored == set) return false;
            if (lastFound_ == stored) lastFound_ = nullptr;
            stored = set;
        }
        if (!owned_.contains(set)) owned_.emplace(set, std::unique_ptr<Set>(set));
        return true;
    }

    // The stored set of the tag, or null; remembered as the last found.
    Set* Find(const std::string& tag)
    {
        const auto it = byTag_.find(tag);
        lastFound_ = it == byTag_.end() ? nullptr : sets_[it->second];
        return lastFound_;
    }

    // Gives the stored set a new tag, keeping its place in the sequence. Refused (false, nothing
    // changed) for a set the store does not hold and for a tag another stored set has.
    bool Rename(Set* set, const std::string& tag)
    {
        if (set == nullptr) return false;
        const auto it = byTag_.find(set->GetTag());
        if (it == byTag_.end() || sets_[it->second] != set) return false;
        if (tag == set->GetTag()) return true;
        // Names compare without case: a set may take another spelling of its own name.
        if (!Format::SameName(tag, set->GetTag()) && byTag_.contains(tag)) return false;
        const std::size_t place = it->second;
        byTag_.erase(it);
        byTag_.emplace(tag, place);
        set->SetTag(tag);
        return true;
    }

    // "Invalid Tag!" and false for an empty tag or "Undefined!"; false for a stored tag.
    bool IsNewTag(const std::string& tag) const
    {
        if (tag.empty() || tag == "Undefined!") {
            PlatformUi::Current().ShowMessage("Invalid Tag!");
            return false;
        }
        return !byTag_.contains(tag);
    }

    // Takes the stored set of the given set's tag out unless elements use it; a set in use shows
    // "This properties has been assigned to some elements!".
    bool Remove(const Set* set)
    {
        if (set == nullptr) return false;
        const auto it = byTag_.find(set->GetTag());
        if (it == byTag_.end()) return false;
        Set* stored = sets_[it->second];
        if (stored->IsInUse()) {
            PlatformUi::Current().ShowMessage("This properties has been assigned to some elements!");
            return false;
        }
        sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(it->second));
        if (lastFound_ == stored) lastFound_ = nullptr;
        // The sets after it moved up by one.
        byTag_.clear();
        for (std::size_t k = 0; k < sets_.size(); ++k) byTag_.emplace(sets_[k]->GetTag(), k);
        return true;
    }

    void Clear()
    {
        sets_.clear();
        byTag_.clear();
        lastFound_ = nullptr;
    }

    // Takes over every set the other store holds, as Clear leaves them: out of any sequence, alive.
    void Adopt(PropertySetStore& other)
    {
        other.Clear();
        KeptAlive::JoinKeyed(owned_, other.owned_);
    }

    void Write(std::ostream& out) const
    {
        for (const Set* set : sets_) set->Write(out);
    }

    const std::vector<Set*>& Sets() const { return sets_; }
    Set* LastFound() const { return lastFound_; }

private:
    std::vector<Set*> sets_;
    std::unordered_map<std::string, std::size_t, Format::NameHash, Format::NameEqual>
        byTag_;  // each tag's place in sets_
    std::unordered_map<const Set*, std::unique_ptr<Set>> owned_;
    Set* lastFound_ = nullptr;
};
