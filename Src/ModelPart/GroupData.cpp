/*
 * Keeps two separate registries, force groups and energy groups, where a group's index selects
 * both its name and its sums. Adding looks the name up first, so a repeated name gets its existing
 * index and leaves the sums alone.
 */
#include "ModelPart/GroupData.h"

#include "Utility/NameText.h"

GroupData::GroupData() = default;

GroupData::~GroupData() = default;

namespace {

int Lookup(const NameText::FoldedIndex& index, std::string_view name, int count)
{
    const auto found = index.find(name);
    // A position at or past the count is treated as absent: with a count of 2, an entry holding 2
    // gives -1.
    return found != index.end() && found->second < count ? found->second : -1;
}

}  // namespace

int GroupData::FindForceGroup(std::string_view name) const { return Lookup(forceIndex, name, numForceGroups); }

int GroupData::FindEnergyGroup(std::string_view name) const { return Lookup(energyIndex, name, numEnergyGroups); }

int GroupData::AddForceGroup(std::string_view name)
{
    const int found = FindForceGroup(name);
    if (found >= 0) return found;
    forceGroupNames.emplace_back(name);
    forceIndex.try_emplace(std::string(name), numForceGroups);
    forceSumX.push_back(0.0);
    forceSumY.push_back(0.0);
    forceSumZ.push_back(0.0);
    // Returns the count before the increment: with two groups present, the new one gets index 2
    // and the count becomes 3.
    return numForceGroups++;
}

int GroupData::AddEnergyGroup(std::string_view name)
{
    const int found = FindEnergyGroup(name);
    if (found >= 0) return found;
    energyGroupNames.emplace_back(name);
    energyIndex.try_emplace(std::string(name), numEnergyGroups);
    energySum.push_back(0.0);
    return numEnergyGroups++;
}

void GroupData::ZeroForceSums()
{
    for (int k = 0; k < numForceGroups; ++k) {
        forceSumX[k] = 0.0;
        forceSumY[k] = 0.0;
        forceSumZ[k] = 0.0;
    }
}
