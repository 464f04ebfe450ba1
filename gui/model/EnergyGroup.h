#pragma once

#include "AbsGroup.h"

// A group whose members' energy the analysis collects.
class EnergyGroup : public AbsGroup {
public:
    explicit EnergyGroup(std::string name_) : AbsGroup(std::move(name_)) {}
};
