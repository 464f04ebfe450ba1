#pragma once

#include "results/ResultChunks.h"

#include <cstdint>
#include <string>

// The state codes and forces of element hinges along a push-over, row by row of its capacity
// curve, read from the run's element results beside the model ("<model>.BRINEL" and
// "<model>.showElem<k>") for the performance ground-acceleration window.
//
// The rows of the curve are matched to the run's element output steps: N rows to N steps (row r
// is step r), or N rows to N - 1 steps when the first row is (0, 0) (row r is step r - 1, row 1
// the unloaded start). Any other count, or no results, is no match: Match is false and Message()
// says why.
//
//   HingeStepReader reader;
//   if (reader.Match(base, rows, startsAtOrigin) && reader.Open(chunkKB))
//       for (int row = reader.FirstRow(); row <= rows && reader.SeekRow(row); ++row)
//           reader.Read(element, codeField, forceField, state, force);
class HingeStepReader {
public:
    HingeStepReader() = default;
    ~HingeStepReader();
    HingeStepReader(const HingeStepReader&) = delete;
    HingeStepReader& operator=(const HingeStepReader&) = delete;

    // Matches `rows` rows (the first one (0, 0) when startsAtOrigin) to the run's steps.
    bool Match(const std::string& basePath, int rows, bool startsAtOrigin);
    // The first row that has a step of its own (2 when row 1 is the unloaded start).
    int FirstRow() const { return 1 + offset_; }
    // Opens the element response files for the open model's elements (ElementDB); false when
    // they cannot be read.
    bool Open(std::int32_t chunkSizeKB);
    // Goes to the step of a row; false when the run has no such step (the rows do not match).
    bool SeekRow(int row);
    // The state code (rounded) and the force of a hinge at the current step: fields codeField
    // and forceField of element `element`'s record. False when they cannot be read.
    bool Read(int element, int codeField, int forceField, int& state, double& force);

    // Why the last call that failed failed.
    const std::string& Message() const { return message_; }

private:
    std::string basePath_;
    int rows_ = 0;
    std::int64_t steps_ = 0;
    int offset_ = 0;  // row r is step r - offset_
    int step_ = 0;
    ElementResponseChunks chunks_;
    ReadPlasticHinge3D* reader_ = nullptr;  // of the current step
    ReadPlasticHinge3D* open_ = nullptr;    // the one whose file is open
    std::string message_;
};
