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
    const auto [place, added] = placeOfTag_.try_emplace(set->GetTag(), sets_.size());
    if (added) {
        sets_.push_back(set);
    } else {
        VelocityDepProperties*& stored = sets_[place->second];
        if (stored == set) return false;
        if (lastFound_ == stored) lastFound_ = nullptr;
        stored = set;
    }
    if (!owned_.contains(set)) owned_.emplace(set, std::unique_ptr<VelocityDepProperties>(set));
    return true;
}

VelocityDepProperties* VelocityDepPropertiesFactory::Find(std::string tag)
{
    const auto found = placeOfTag_.find(tag);
    lastFound_ = found == placeOfTag_.end() ? nullptr : sets_[found->second];
    return lastFound_;
}

bool VelocityDepPropertiesFactory::IsNewTag(std::string tag)
{
    if (tag.empty() || tag == "Undefined!") {
        PlatformUi::Current().ShowMessage("Invalid Tag!");
        return false;
    }
    return !placeOfTag_.contains(tag);
}

bool VelocityDepPropertiesFactory::Remove(VelocityDepProperties* set)
{
    if (set == nullptr) return false;
    const auto found = placeOfTag_.find(set->GetTag());
    if (found == placeOfTag_.end()) return false;
    VelocityDepProperties* stored = sets_[found->second];
    if (stored->IsInUse()) {
        PlatformUi::Current().ShowMessage("This properties has been assigned to some elements!");
        return false;
    }
    if (lastFound_ == stored) lastFound_ = nullptr;
    sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(found->second));
    RebuildIndex();
    return true;
}

void VelocityDepPropertiesFactory::Clear()
{
    sets_.clear();
    placeOfTag_.clear();
    lastFound_ = nullptr;
}

void VelocityDepPropertiesFactory::Write(std::ostream& out) const
{
    for (const VelocityDepProperties* set : sets_) set->Write(out);
}

void VelocityDepPropertiesFactory::RebuildIndex()
{
    placeOfTag_.clear();
    for (std::size_t k = 0; k < sets_.size(); ++k) placeOfTag_.emplace(sets_[k]->GetTag(), k);
}
