#pragma once

// Reading back what a static run wrote, through the result-file library: the binary node and
// element step files, the energy history and the step totals; and the model text around a list
// of command lines.

#include "Format/ElementLayouts.h"
#include "Format/ResultFileReader.h"
#include "Format/StepFileReader.h"
#include "support/EngineRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace static_results {

inline std::string InputFile(const std::vector<std::string>& lines)
{
    std::string text = "KORVAL\nTest\nkN\nm\n";
    for (const std::string& line : lines) text += line + "\n";
    return text + "STOP\n";
}

// The node records of every output step, read through the result-file reader (the chunk files
// in order); a record the files do not hold fails the test.
struct NodeSteps {
    NodeSteps(const EngineRun& run, int numNodes) : numNodes(numNodes)
    {
        Format::StepFileReader reader = Format::StepFileReader::Nodes(run.modelPath, numNodes);
        const std::int64_t steps = reader.Steps();
        values.resize(static_cast<std::size_t>(steps * numNodes * Format::NodeRecord::kDoubles));
        for (std::int64_t s = 0; s < steps; ++s)
            for (int n = 0; n < numNodes; ++n) {
                const Format::ReadStatus status = reader.Read(s, n, &values[Index(static_cast<int>(s), n, 0)]);
                if (!status) ADD_FAILURE() << status.Message();
            }
    }
    int Steps() const { return static_cast<int>(values.size() / (Format::NodeRecord::kDoubles * numNodes)); }
    double Step(int s) const { return values[Index(s, 0, Format::NodeRecord::kTime)]; }
    double Disp(int s, int node, int dof) const { return values[Index(s, node, Format::NodeRecord::Response(0, dof))]; }
    double Vel(int s, int node, int dof) const { return values[Index(s, node, Format::NodeRecord::Response(1, dof))]; }
    double Acc(int s, int node, int dof) const { return values[Index(s, node, Format::NodeRecord::Response(2, dof))]; }
    std::size_t Index(int s, int node, int field) const
    {
        return static_cast<std::size_t>((numNodes * s + node) * Format::NodeRecord::kDoubles + field);
    }
    std::vector<double> values;
    int numNodes;
};

// The element records of every output step (fields of the element kind's layout in
// Format/ElementLayouts.h), read through the result-file reader.
struct ElementSteps {
    ElementSteps(const EngineRun& run, int numElements) : numElements(numElements)
    {
        Format::StepFileReader reader = Format::StepFileReader::Elements(run.modelPath, numElements);
        const std::int64_t steps = reader.Steps();
        values.resize(static_cast<std::size_t>(steps * numElements * Format::ElementRecord::kDoubles));
        for (std::int64_t s = 0; s < steps; ++s)
            for (int e = 0; e < numElements; ++e) {
                const Format::ReadStatus status = reader.Read(s, e, &values[Index(static_cast<int>(s), e, 0)]);
                if (!status) ADD_FAILURE() << status.Message();
            }
    }
    int Steps() const { return static_cast<int>(values.size() / (Format::ElementRecord::kDoubles * numElements)); }
    double At(int s, int element, int field) const { return values[Index(s, element, field)]; }
    std::size_t Index(int s, int element, int field) const
    {
        return static_cast<std::size_t>((numElements * s + element) * Format::ElementRecord::kDoubles + field);
    }
    std::vector<double> values;
    int numElements;
};

// The energy records of a model without energy groups, read through the result-file reader.
struct EnergySteps {
    explicit EnergySteps(const EngineRun& run)
    {
        const Format::ReadStatus status = Format::ReadEnergyRecords(run.ResultPath(Format::kEnergySuffix), 0, records);
        if (!status) ADD_FAILURE() << status.Message();
    }
    int Steps() const { return static_cast<int>(records.size()); }
    double Time(int s) const { return records[static_cast<std::size_t>(s)][Format::EnergyRecord::kTime]; }
    double Input(int s) const { return records[static_cast<std::size_t>(s)][Format::EnergyRecord::kInput]; }
    double Kinetic(int s) const { return records[static_cast<std::size_t>(s)][Format::EnergyRecord::kKinetic]; }
    double Damping(int s) const { return records[static_cast<std::size_t>(s)][Format::EnergyRecord::kDamping]; }
    double Strain(int s) const { return records[static_cast<std::size_t>(s)][Format::EnergyRecord::kStrain]; }
    std::vector<std::vector<double>> records;
};

// The four step totals of ".BRINEL", read through the result-file reader.
inline Format::StepTotals StepTotals(const EngineRun& run)
{
    Format::StepTotals totals;
    const Format::ReadStatus status = Format::ReadStepTotals(run.ResultPath(Format::kStepTotalsSuffix), totals);
    if (!status) ADD_FAILURE() << status.Message();
    return totals;
}

// Occurrences of a text.
inline int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace static_results
