#pragma once

#include "Constraint/Constraint.h"

#include <vector>

// Rigid floor diaphragm: each slave's UX, UZ and RY follow the master as a rigid body in the
// X-Z plane.
class Diaphragm : public Constraint {
public:
    Diaphragm(std::string name, int numSlaves, int masterIndex, const std::vector<int>& slaveIndices,
              std::string masterName, const std::vector<std::string>& slaveNames);
    ~Diaphragm() override;

    int GetNumSlaves() const override { return numSlaves; }
    void GetMaster(int& masterIndex) const override { masterIndex = master; }
    void GetSlaves(int* slaveIndices) const override;
    // "   %-6s" name, "    %-13s" type, "  Master:%-s" master, " Slave:", "%-s " per slave, "\n".
    void Print(std::FILE* file) const override;

private:
    int numSlaves;
    int master;
    std::vector<int> slaves;
    std::string masterName;
    std::vector<std::string> slaveNames;
};
