#pragma once

#include <cstdio>
#include <string>

// A spring between a node and the ground.
class Spring {
public:
    explicit Spring(std::string nodeName);
    virtual ~Spring();

    // Term (i, j) of the spring's stiffness, j <= i.
    virtual double GetStiffness(int i, int j) const = 0;
    virtual void Print(std::FILE* file) const = 0;

    const std::string& GetName() const { return name; }

    // An off-diagonal term couples two equations (and takes a place in the skyline) when its
    // magnitude exceeds this; smaller terms are left out of the assembly.
    static constexpr double kCouplingThreshold = 1e-10;
    static bool IsCoupling(double term);

protected:
    std::string name;
};
