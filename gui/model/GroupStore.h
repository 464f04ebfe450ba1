#pragma once

#include "AbsGroup.h"
#include "Format/InputText.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the energy-group and force-group stores share: the groups in the order created (the order
// the store's record writes them), names unique and compared as the analysis program compares them
// (without ASCII case), found through an index, and the store's one record. The store keeps every
// group it ever made alive for the rest of the process (elements may still point at a dropped
// group), so Clear and RemoveGroup only take groups out of `groups`.
//
// "0" is the name that means no group: FindGroup("0") gives null unless a group bears it.
class GroupStore {
public:
    virtual ~GroupStore() = default;
    GroupStore(const GroupStore&) = delete;
    GroupStore& operator=(const GroupStore&) = delete;

    // A new group of that name; an existing name is refused (see the subclass).
    void AddGroup(const std::string& name);
    // The group of that name, made and appended when there is none (null for "0").
    AbsGroup* FindGroup(const std::string& name);
    // Drops the group from `groups` when no line element is its member: "It has observers!"
    // otherwise, "Not Found" when no group bears the name.
    void RemoveGroup(const std::string& name);
    // "All Groups": every group; otherwise the group of that name (none or one).
    std::vector<AbsGroup*> GetGroups(const std::string& name) const;
    std::vector<std::string> GetGroupNames() const;
    // Whether the group is one of `groups` (not dropped).
    bool Lists(const AbsGroup* group) const;
    void Clear();
    // A model file's read fills the store afresh while the model held before waits aside
    // whole (ModelFile::Open). TakeAside gives the store's whole state and leaves the store as
    // Clear leaves it (changing nothing when it throws); PutBack makes the store exactly what
    // TakeAside took and leaves in `aside` what the store held; Drop disposes of a state taken
    // aside as Clear disposes of the store's: its groups stay alive, kept by this
    // store.
    std::unique_ptr<GroupStore> TakeAside();
    void PutBack(GroupStore& aside);
    void Drop(std::unique_ptr<GroupStore> aside);
    // The keyword and two blanks, each name and two blanks, LF.
    void Write(std::ostream& out) const;

    // The groups in file order; changed only through the operations above, which keep the index.
    const std::vector<AbsGroup*>& groups = list_;

protected:
    GroupStore(std::string keyword, bool reportsDuplicate);
    virtual std::unique_ptr<AbsGroup> MakeGroup(const std::string& name) const = 0;
    // An empty store of the same kind.
    virtual std::unique_ptr<GroupStore> MakeStore() const = 0;

private:
    AbsGroup* Find(std::string_view name) const;
    AbsGroup* Make(const std::string& name);

    std::string keyword_;
    bool reportsDuplicate_;
    std::vector<std::unique_ptr<AbsGroup>> made_;
    std::vector<AbsGroup*> list_;
    std::unordered_map<std::string, AbsGroup*, Format::NameHash, Format::NameEqual> byName_;
};
