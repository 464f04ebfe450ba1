#pragma once

#include "AbsGroup.h"

// A group whose members' section forces the analysis sums.
class ForceGroup : public AbsGroup {
public:
    explicit ForceGroup(std::string name_) : AbsGroup(std::move(name_)) {}
};
