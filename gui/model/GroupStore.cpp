#include "GroupStore.h"
#include "base/ModelText.h"

#include "Format/InputText.h"
#include "base/PlatformUi.h"

#include <algorithm>

GroupStore::GroupStore(std::string keyword, bool reportsDuplicate)
    : keyword_(std::move(keyword)), reportsDuplicate_(reportsDuplicate)
{
}

AbsGroup* GroupStore::Find(const std::string& name) const
{
    for (AbsGroup* group : groups)
        if (Format::SameName(group->name, name)) return group;
    return nullptr;
}

AbsGroup* GroupStore::Make(const std::string& name)
{
    made_.push_back(MakeGroup(name));
    groups.push_back(made_.back().get());
    return groups.back();
}

void GroupStore::AddGroup(const std::string& name)
{
    if (Find(name) != nullptr) {
        if (reportsDuplicate_) PlatformUi::Current().ShowMessage("Duplication");
        return;
    }
    Make(name);
}

AbsGroup* GroupStore::FindGroup(const std::string& name)
{
    if (AbsGroup* group = Find(name)) return group;
    if (name == "0") return nullptr;
    return Make(name);
}

void GroupStore::RemoveGroup(const std::string& name)
{
    bool named = false;
    AbsGroup* marked = nullptr;
    for (AbsGroup* group : groups) {
        if (!Format::SameName(group->name, name)) continue;
        named = true;
        if (group->lineElements.empty())
            marked = group;
        else
            PlatformUi::Current().ShowMessage("It has observers!");
    }
    if (!named) {
        PlatformUi::Current().ShowMessage("Not Found");
        return;
    }
    if (marked != nullptr) groups.erase(std::remove(groups.begin(), groups.end(), marked), groups.end());
}

std::vector<AbsGroup*> GroupStore::GetGroups(const std::string& name) const
{
    if (name == "All Groups") return groups;
    std::vector<AbsGroup*> result;
    for (AbsGroup* group : groups)
        if (Format::SameName(group->name, name)) result.push_back(group);
    return result;
}

std::vector<std::string> GroupStore::GetGroupNames() const
{
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (const AbsGroup* group : groups) names.push_back(group->name);
    return names;
}

void GroupStore::Write(std::ostream& out) const
{
    out << keyword_ << "  ";
    for (const AbsGroup* group : groups) out << group->name << "  ";
    out << ModelText::EndOfLine;
}
