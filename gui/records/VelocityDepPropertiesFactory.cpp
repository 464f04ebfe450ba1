#include "records/VelocityDepPropertiesFactory.h"

#include "model/PlatformUi.h"
#include "records/VelocityDepProperties.h"

#include <algorithm>

VelocityDepPropertiesFactory* VelocityDepPropertiesFactory::Instance()
{
    static VelocityDepPropertiesFactory* instance = new VelocityDepPropertiesFactory();
    return instance;
}

bool VelocityDepPropertiesFactory::Add(VelocityDepProperties* set)
{
    if (set == nullptr) return false;
    if (std::find(sets_.begin(), sets_.end(), set) != sets_.end()) return false;
    const bool owned = std::any_of(owned_.begin(), owned_.end(), [set](const auto& kept) { return kept.get() == set; });
    if (!owned) owned_.emplace_back(set);
    sets_.push_back(set);
    firstByTag_.emplace(set->GetTag(), set);  // an earlier set of the same tag stays first
    return true;
}

VelocityDepProperties* VelocityDepPropertiesFactory::Find(std::string tag)
{
    const auto found = firstByTag_.find(tag);
    lastFound_ = found == firstByTag_.end() ? nullptr : found->second;
    return lastFound_;
}

bool VelocityDepPropertiesFactory::IsNewTag(std::string tag)
{
    if (tag.empty() || tag == "Undefined!") {
        PlatformUi::Current().ShowMessage("Invalid Tag!");
        return false;
    }
    return firstByTag_.find(tag) == firstByTag_.end();
}

bool VelocityDepPropertiesFactory::Remove(VelocityDepProperties* set)
{
    if (set == nullptr) return false;
    const std::string tag = set->GetTag();  // the argument may be the stored set itself
    bool removable = false;
    std::size_t position = 0;
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        if (sets_[i]->GetTag() != tag) continue;
        if (!sets_[i]->IsInUse()) {
            removable = true;
            position = i;
        } else {
            PlatformUi::Current().ShowMessage("This properties has been assigned to some elements!");
        }
    }
    if (!removable) return false;
    if (lastFound_ == sets_[position]) lastFound_ = nullptr;
    sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(position));
    RebuildIndex();
    return true;
}

void VelocityDepPropertiesFactory::Clear()
{
    sets_.clear();
    firstByTag_.clear();
    lastFound_ = nullptr;
}

void VelocityDepPropertiesFactory::Write(std::ostream& out) const
{
    for (const VelocityDepProperties* set : sets_) set->Write(out);
}

void VelocityDepPropertiesFactory::RebuildIndex()
{
    firstByTag_.clear();
    for (VelocityDepProperties* set : sets_) firstByTag_.emplace(set->GetTag(), set);
}
