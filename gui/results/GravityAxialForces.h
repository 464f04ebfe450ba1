#pragma once

#include "Format/ResultLayout.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

class LineElement;

// The axial forces of the line elements at the end of the model's gravity run without braces,
// as the school hinge setting needs them.
//
//   Format::StepTotals totals;
//   if (!GravityAxialForces::RunFinished(base, inputWritten, totals)) { message; stay }
//   GravityAxialForces::Forces forces;
//   if (!GravityAxialForces::Read(base, budgetKB, totals.element, forces)) { stay }
//
// RunFinished: the step totals "<base>.BRINEL" exist (any case of the suffix), hold at least one
// element output step and are not older than the input file the run read (the time given; with
// none, the time of "<base>.ipt" now). It shows nothing.
//
// Read: the elements are numbered as in the file without braces, which is the file the run read
// (ElementDB::WriteWithoutBraces; the element store's numbers and counters are put back
// afterwards), and the record of every beam-column and truss of the brace-less file is read at
// the output step through the element chunk readers. The force is the record's axial force in
// the model's force unit, turned into kgf and made positive in compression (the records are
// positive in tension). Elements without an engine line in that file (beam-column braces,
// dampers) get no entry. False, with a message, when the result files are missing or do not
// match the model (a chunk too short for the model's element records).
namespace GravityAxialForces {

// Shown when RunFinished is false.
inline constexpr const char* NotFinishedText = "The gravity analysis without braces has not finished!";

using Forces = std::unordered_map<const LineElement*, double>;  // kgf, compression positive

bool RunFinished(const std::string& basePath, std::optional<std::filesystem::file_time_type> inputWritten,
                 Format::StepTotals& totals);

bool Read(const std::string& basePath, std::int32_t budgetKB, std::int32_t step, Forces& forces);

// The modification time of the model's input file "<base>.ipt" (any case of the suffix); none
// when there is no such file.
std::optional<std::filesystem::file_time_type> InputFileTime(const std::string& basePath);

}  // namespace GravityAxialForces
