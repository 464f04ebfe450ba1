#pragma once

#include "Format/ReadStatus.h"
#include "Format/ResultLayout.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// Readers of the binary result files other than the chunked step files. Each reads the whole
// file and reports a missing file, or one that ends inside a record, as an error value.
namespace Format {

// ".BRINEL": exactly StepTotals::kBytes bytes.
ReadStatus ReadStepTotals(const std::filesystem::path& file, StepTotals& totals);

// ".showEngy": whole records of EnergyRecord::Doubles(groups) doubles, one per energy output
// step, in step order.
ReadStatus ReadEnergyRecords(const std::filesystem::path& file, int groups, std::vector<std::vector<double>>& steps);

// One block of ".showMode".
struct ModeShapeSet {
    std::int32_t numModes = 0;
    std::vector<double> periods;
    std::vector<double> shapes;  // ModeShapeBlock::ShapeIndex order
    double Shape(int mode, int node, int dof, int numNodes) const
    {
        return shapes[static_cast<std::size_t>(ModeShapeBlock::ShapeIndex(mode, node, dof, numNodes))];
    }
};

// ".showMode" of a model of numNodes nodes: the blocks of the run's mode-shape analyses.
ReadStatus ReadModeShapes(const std::filesystem::path& file, int numNodes, std::vector<ModeShapeSet>& blocks);

}  // namespace Format
