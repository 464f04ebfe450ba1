/*
 * Keeps named groups in three containers that work together: made_ owns each group, list_ holds
 * the order and byName_ finds by name. Make fills all three, while RemoveGroup and Clear touch
 * only the last two, so pointers held elsewhere stay valid. TakeAside, PutBack and Drop move that
 * state between stores as a unit.
 */
#include "GroupStore.h"
#include "base/KeptAlive.h"
#include "base/ModelText.h"

#include "Format/InputText.h"
#include "base/PlatformUi.h"

#include <algorithm>
#include <iterator>
#include <utility>

GroupStore::GroupStore(std::string keyword, bool reportsDuplicate)
    : keyword_(std::move(keyword)), reportsDuplicate_(reportsDuplicate)
{
}

AbsGroup* GroupStore::Find(std::string_view name) const
{
    const auto found = byName_.find(name);
    return found != byName_.end() ? found->second : nullptr;
}

AbsGroup* GroupStore::Make(const std::string& name)
{
    // Callers check Find first: emplace would not replace an existing entry, and list and index
    // would then disagree.
    made_.push_back(MakeGroup(name));
    AbsGroup* group = made_.back().get();
    list_.push_back(group);
    byName_.emplace(group->name, group);
    return group;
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
    // The lookup precedes the "0" test because AddGroup accepts "0" as a name.
    if (AbsGroup* group = Find(name)) return group;
    if (name == "0") return nullptr;
    return Make(name);
}

void GroupStore::RemoveGroup(const std::string& name)
{
    AbsGroup* group = Find(name);
    if (group == nullptr) {
        PlatformUi::Current().ShowMessage("Not Found");
        return;
    }
    if (!group->lineElements.empty()) {
        PlatformUi::Current().ShowMessage("It has observers!");
        return;
    }
    byName_.erase(group->name);
    list_.erase(std::find(list_.begin(), list_.end(), group));
}

std::vector<AbsGroup*> GroupStore::GetGroups(const std::string& name) const
{
    if (name == "All Groups") return list_;
    if (AbsGroup* group = Find(name)) return {group};
    return {};
}

// Compares the pointer too, since a removed group's name may now belong to a newer group.
bool GroupStore::Lists(const AbsGroup* group) const { return group != nullptr && Find(group->name) == group; }

void GroupStore::Clear()
{
    list_.clear();
    byName_.clear();
}

std::unique_ptr<GroupStore> GroupStore::TakeAside()
{
    // Only this step can throw, before anything is swapped.
    std::unique_ptr<GroupStore> fresh = MakeStore();
    PutBack(*fresh);
    return fresh;
}

void GroupStore::PutBack(GroupStore& aside)
{
    // The keyword and the duplicate setting stay with each store, and `groups` still refers to its
    // own list_.
    std::swap(made_, aside.made_);
    std::swap(list_, aside.list_);
    std::swap(byName_, aside.byName_);
}

void GroupStore::Drop(std::unique_ptr<GroupStore> aside)
{
    if (aside == nullptr) return;
    // Takes over ownership before `aside` is destroyed, as elements may still point at its groups.
    KeptAlive::Join(made_, aside->made_);
}

std::vector<std::string> GroupStore::GetGroupNames() const
{
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (const AbsGroup* group : list_) names.push_back(group->name);
    return names;
}

void GroupStore::Write(std::ostream& out) const
{
    out << keyword_ << "  ";
    for (const AbsGroup* group : list_) out << ModelText::Name(group->name) << "  ";
    out << ModelText::EndOfLine;
}
