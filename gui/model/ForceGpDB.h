#pragma once

#include "ForceGroup.h"
#include "GroupStore.h"

// The process-wide store of force groups; record "GUI_ForceGp". Adding a name already in use
// shows "Duplication" and adds nothing.
class ForceGpDB : public GroupStore {
public:
    static ForceGpDB* Instance();

    ForceGroup* FindGroup(const std::string& name) { return static_cast<ForceGroup*>(GroupStore::FindGroup(name)); }

protected:
    std::unique_ptr<AbsGroup> MakeGroup(const std::string& name) const override
    {
        return std::make_unique<ForceGroup>(name);
    }
    std::unique_ptr<GroupStore> MakeStore() const override { return std::unique_ptr<GroupStore>(new ForceGpDB()); }

private:
    ForceGpDB() : GroupStore("GUI_ForceGp", true) {}
};
