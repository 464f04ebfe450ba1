#pragma once

// Reading back what a static run wrote: the binary node and element step files and the energy
// history, and the model text around a list of command lines.

#include "support/EngineRun.h"

#include <cstring>
#include <string>
#include <vector>

namespace static_results {

inline std::string Model(const std::vector<std::string>& lines)
{
    std::string text = "KORVAL\nTest\nkN\nm\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + "STOP\n";
}

inline std::vector<double> Doubles(const EngineRun& run, const char* suffix)
{
    const std::vector<unsigned char> bytes = run.ReadBytes(suffix);
    std::vector<double> values(bytes.size() / sizeof(double));
    if (!values.empty()) std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

// Node records: 19 doubles per node per output step (time or step, 6 displacements, 6
// velocities, 6 accelerations).
struct NodeSteps {
    NodeSteps(const EngineRun& run, int numNodes) : values(Doubles(run, ".showNode1")), numNodes(numNodes) {}
    int Steps() const { return static_cast<int>(values.size() / (19 * numNodes)); }
    double Step(int s) const { return values[static_cast<std::size_t>(19 * numNodes * s)]; }
    double Disp(int s, int node, int dof) const
    {
        return values[static_cast<std::size_t>(19 * (numNodes * s + node) + 1 + dof)];
    }
    std::vector<double> values;
    int numNodes;
};

// Element records: 200 doubles per element per output step; a truss keeps its axial force at 2
// and its extension at 3.
struct ElementSteps {
    ElementSteps(const EngineRun& run, int numElements) : values(Doubles(run, ".showElem1")), numElements(numElements)
    {
    }
    int Steps() const { return static_cast<int>(values.size() / (200 * numElements)); }
    double At(int s, int element, int k) const
    {
        return values[static_cast<std::size_t>(200 * (numElements * s + element) + k)];
    }
    std::vector<double> values;
    int numElements;
};

// Energy records without energy groups: step, input, kinetic, damping, strain.
struct EnergySteps {
    explicit EnergySteps(const EngineRun& run) : values(Doubles(run, ".showEngy")) {}
    int Steps() const { return static_cast<int>(values.size() / 5); }
    double Input(int s) const { return values[static_cast<std::size_t>(5 * s + 1)]; }
    double Strain(int s) const { return values[static_cast<std::size_t>(5 * s + 4)]; }
    std::vector<double> values;
};

// Occurrences of a text.
inline int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace static_results
