#pragma once

#include "model/PlatformUi.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

// The common body of the joint- and panel-element property-set stores: the sets in the order they
// were added, an index by exact tag beside them, and ownership of every set ever added. Removing
// and clearing only take sets out of the sequence; the sets stay alive for the whole process,
// since elements of the model may still point at them.
template <class Set>
class PropertySetStore {
public:
    // Appends without looking at the tag. Refuses (false) only a null set or one already stored,
    // which would be written twice.
    bool Add(Set* set)
    {
        if (set == nullptr || std::find(sets_.begin(), sets_.end(), set) != sets_.end()) return false;
        sets_.push_back(set);
        byTag_[set->GetTag()].push_back(set);
        if (!owned_.contains(set)) owned_.emplace(set, std::unique_ptr<Set>(set));
        return true;
    }

    // The first stored set of the tag, or null; remembered as the last found.
    Set* Find(const std::string& tag)
    {
        lastFound_ = nullptr;
        const auto it = byTag_.find(tag);
        if (it != byTag_.end() && !it->second.empty()) lastFound_ = it->second.front();
        return lastFound_;
    }

    // "Invalid Tag!" and false for an empty tag or "Undefined!"; false for a stored tag.
    bool IsNewTag(const std::string& tag) const
    {
        if (tag.empty() || tag == "Undefined!") {
            PlatformUi::Current().ShowMessage("Invalid Tag!");
            return false;
        }
        const auto it = byTag_.find(tag);
        return it == byTag_.end() || it->second.empty();
    }

    // Takes out the last stored set of the given set's tag that no element uses; every stored set
    // of that tag still in use shows "This properties has been assigned to some elements!".
    bool Remove(const Set* set)
    {
        if (set == nullptr) return false;
        const auto it = byTag_.find(set->GetTag());
        if (it == byTag_.end()) return false;
        Set* chosen = nullptr;
        for (Set* stored : it->second) {
            if (!stored->IsInUse()) chosen = stored;
            else PlatformUi::Current().ShowMessage("This properties has been assigned to some elements!");
        }
        if (chosen == nullptr) return false;
        std::erase(it->second, chosen);
        if (it->second.empty()) byTag_.erase(it);
        sets_.erase(std::find(sets_.begin(), sets_.end(), chosen));
        if (lastFound_ == chosen) lastFound_ = nullptr;
        return true;
    }

    void Clear()
    {
        sets_.clear();
        byTag_.clear();
        lastFound_ = nullptr;
    }

    void Write(std::ostream& out) const
    {
        for (const Set* set : sets_) set->Write(out);
    }

    const std::vector<Set*>& Sets() const { return sets_; }
    Set* LastFound() const { return lastFound_; }

private:
    std::vector<Set*> sets_;
    std::unordered_map<std::string, std::vector<Set*>> byTag_;  // each tag's sets in store order
    std::unordered_map<const Set*, std::unique_ptr<Set>> owned_;
    Set* lastFound_ = nullptr;
};
