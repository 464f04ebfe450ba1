/*
 * Follows hinge states and forces along a capacity curve by translating curve rows into output
 * steps. Match must succeed first, because it sets the path and row offset that Open, SeekRow and
 * Read rely on. SeekRow then selects the reader for a step, and Read takes values from it. At most
 * one reader's file is held open at a time.
 */
#include "results/HingeStepReader.h"

#include "Format/ResultLayout.h"
#include "model/ElementDB.h"
#include "results/ResultFiles.h"

#include <cmath>

namespace {

std::string Mismatch(int rows, std::int64_t steps)
{
    return "The member results do not match the capacity curve (" + std::to_string(rows) + " rows, " +
           std::to_string(steps) + " element output steps of the push-over): criterion [3] is not evaluated.";
}

}  // namespace

HingeStepReader::~HingeStepReader()
{
    if (open_ != nullptr) open_->Close();
}

bool HingeStepReader::Match(const std::string& basePath, int rows, bool startsAtOrigin)
{
    basePath_ = basePath;
    rows_ = rows;
    if (ResultFiles::Find(basePath, std::string(Format::kStepTotalsSuffix)).empty()) {
        message_ = "There are no member results of a push-over beside the model: criterion [3] is not evaluated.";
        return false;
    }
    Format::StepTotals totals;
    if (!ResultFiles::ReadStepTotals(basePath, totals)) {
        message_ = Mismatch(rows, 0);
        return false;
    }
    steps_ = totals.element;
    // With 50 steps, 50 rows give offset 0; 51 rows are accepted only if the curve starts at the
    // origin, giving offset 1.
    if (rows == steps_ && steps_ > 0)
        offset_ = 0;
    else if (startsAtOrigin && rows == steps_ + 1 && steps_ > 0)
        offset_ = 1;
    else {
        message_ = Mismatch(rows, steps_);
        return false;
    }
    return true;
}

bool HingeStepReader::Open(std::int32_t chunkSizeKB)
{
    if (!chunks_.Setup(basePath_, ElementDB::Instance()->GetElementCount(), chunkSizeKB)) {
        message_ = "The member results of the push-over cannot be read: criterion [3] is not evaluated.";
        return false;
    }
    return true;
}

bool HingeStepReader::SeekRow(int row)
{
    step_ = row - offset_;
    reader_ = chunks_.ForStep(step_);
    if (reader_ == nullptr) {
        message_ = Mismatch(rows_, steps_);
        return false;
    }
    // Neighbouring steps often share a reader, so its file is reopened only when the reader
    // changes.
    if (reader_ != open_) {
        if (open_ != nullptr) open_->Close();
        // A failed open still returns true here; reader_ stays set, so Read can report that
        // reader's own error.
        open_ = reader_->Open() ? reader_ : nullptr;
    }
    return true;
}

bool HingeStepReader::Read(int element, int codeField, int forceField, int& state, double& force)
{
    double code = 0.0;
    if (reader_ == nullptr || !reader_->ReadValue(element, step_, codeField, code) ||
        !reader_->ReadValue(element, step_, forceField, force)) {
        message_ = reader_ != nullptr ? reader_->LastError() : Mismatch(rows_, steps_);
        if (open_ != nullptr) open_->Close();
        // Clearing open_ makes the next SeekRow open the file again and stops the destructor
        // closing it twice.
        open_ = nullptr;
        return false;
    }
    state = static_cast<int>(std::lround(code));
    return true;
}
