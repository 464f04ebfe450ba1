/*
 * Keeps named force and energy groups in parallel arrays, where the position of a name is also the
 * position of its sums. Adding searches first, so a repeated name gets its existing index and its
 * sum is left alone. An unknown name is reported as -1.
 */
#include "Model/GroupData.h"

#include "Utility/NameText.h"

GroupData::GroupData() = default;

GroupData::~GroupData() = default;

int GroupData::FindForceGroup(std::string_view name) const
{
    for (int k = 0; k < numForceGroups; ++k)
        if (NameText::Same(forceGroupNames[k], name)) return k;
    return -1;
}

int GroupData::FindEnergyGroup(std::string_view name) const
{
    for (int k = 0; k < numEnergyGroups; ++k)
        if (NameText::Same(energyGroupNames[k], name)) return k;
    return -1;
}

int GroupData::AddForceGroup(std::string_view name)
{
    const int found = FindForceGroup(name);
    if (found >= 0) return found;
    forceGroupNames.emplace_back(name);
    forceSumX.push_back(0.0);
    forceSumY.push_back(0.0);
    forceSumZ.push_back(0.0);
    // The count before the increment is the index of the entries just appended.
    return numForceGroups++;
}

int GroupData::AddEnergyGroup(std::string_view name)
{
    const int found = FindEnergyGroup(name);
    if (found >= 0) return found;
    energyGroupNames.emplace_back(name);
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
