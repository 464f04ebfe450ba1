#pragma once

// Common base of the group registry and the element load cases.
class Group {
public:
    virtual ~Group() = default;
};
