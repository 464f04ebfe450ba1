#pragma once

#include <cstdio>
#include <string>

// A rigid end zone that beam-column elements take by name.
class RigidEndZone {
public:
    explicit RigidEndZone(std::string name);
    virtual ~RigidEndZone();

    virtual void Print(std::FILE* file) const = 0;
    const std::string& GetName() const { return name; }

protected:
    std::string name;
};
