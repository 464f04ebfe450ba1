#pragma once

#include "ModelPart/Group.h"
#include "Utility/NameText.h"

#include <string>
#include <string_view>
#include <vector>

// Registry of the force groups and energy groups that the elements name, with the force sums
// of the current state update and the accumulated energy of each group.
class GroupData : public Group {
public:
    GroupData();
    ~GroupData() override;

    // Index of the first name equal to the given one without regard to case, or -1.
    int FindForceGroup(std::string_view name) const;
    int FindEnergyGroup(std::string_view name) const;

    // Appends a new name with zero sums unless present; returns its index.
    int AddForceGroup(std::string_view name);
    int AddEnergyGroup(std::string_view name);

    // Sets the three force sums of every force group to 0; energy sums are kept.
    void ZeroForceSums();

    int numForceGroups = 0;
    int numEnergyGroups = 0;
    std::vector<std::string> forceGroupNames;
    std::vector<std::string> energyGroupNames;
    std::vector<double> forceSumX, forceSumY, forceSumZ;
    std::vector<double> energySum;

private:
    // Position of every force-group and energy-group name (element state updates look their
    // groups up at every step).
    NameText::FoldedIndex forceIndex;
    NameText::FoldedIndex energyIndex;
};
