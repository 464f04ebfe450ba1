/*
 * Stores one master index and parallel lists of slave indices and names, cut to a common length at
 * construction. That length also sizes the array a caller passes to GetSlaves; Print uses the
 * names alone.
 */
#include "Constraint/Diaphragm.h"

#include <algorithm>
#include <cassert>

Diaphragm::Diaphragm(std::string n, int count, int masterIndex, const std::vector<int>& slaveIndices, std::string mName,
                     const std::vector<std::string>& sNames)
    : Constraint(std::move(n), "Diaphragm"), master(masterIndex), masterName(std::move(mName))
{
    assert(count > 0 && "!SlaveNode.empty()");
    // Never read past the lists the caller gave.
    const std::size_t n0 = std::min<std::size_t>(count > 0 ? count : 0, std::min(slaveIndices.size(), sNames.size()));
    // With count 4, three indices and five names, n0 is 3 and both lists keep their first three
    // entries.
    slaves.assign(slaveIndices.begin(), slaveIndices.begin() + n0);
    slaveNames.assign(sNames.begin(), sNames.begin() + n0);
    // Taken from n0 rather than count, so the loop in GetSlaves cannot run past the list.
    numSlaves = static_cast<int>(n0);
}

Diaphragm::~Diaphragm() = default;

void Diaphragm::GetSlaves(int* slaveIndices) const
{
    assert(slaveIndices != nullptr && "nodeID != NULL");
    for (int k = 0; k < numSlaves; ++k) slaveIndices[k] = slaves[k];
}

void Diaphragm::Print(std::FILE* file) const
{
    std::fprintf(file, "   %-6s", name.c_str());
    std::fprintf(file, "    %-13s", constraintType.c_str());
    std::fprintf(file, "  Master:%-s", masterName.c_str());
    std::fprintf(file, " Slave:");
    for (const auto& s : slaveNames) std::fprintf(file, "%-s ", s.c_str());
    std::fprintf(file, "\n");
}
