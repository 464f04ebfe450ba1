#pragma once

#include "EnergyGroup.h"
#include "GroupStore.h"

// The process-wide store of energy groups; record "GUI_EnergyGp". Adding a name already in use
// does nothing and says nothing.
class EnergyGpDB : public GroupStore {
public:
    static EnergyGpDB* Instance();

    EnergyGroup* FindGroup(const std::string& name) { return static_cast<EnergyGroup*>(GroupStore::FindGroup(name)); }

protected:
    std::unique_ptr<AbsGroup> MakeGroup(const std::string& name) const override
    {
        return std::make_unique<EnergyGroup>(name);
    }
    std::unique_ptr<GroupStore> MakeStore() const override { return std::unique_ptr<GroupStore>(new EnergyGpDB()); }

private:
    EnergyGpDB() : GroupStore("GUI_EnergyGp", false) {}
};
