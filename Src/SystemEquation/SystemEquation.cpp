/*
 * Allocates the global arrays of an analysis and keeps the bookkeeping that tells from which
 * column a factorization of K is out of date. StiffnessChanged takes a new version and lowers
 * firstChange; TrackChanges marks the current version and resets firstChange to numEq;
 * FirstChangeSince answers from that mark.
 */
#include "SystemEquation/SystemEquation.h"

#include "Recorder/Recorder.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <stdexcept>

namespace {

// Gives v exactly n entries of the given value (fresh storage, the old contents dropped).
// Running out of memory ends the run with the system-equation message.
void Fill(std::vector<double>& v, std::int64_t n, double value, Recorder& recorder)
{
    try {
        // The new vector is complete before the swap, so v keeps its old contents when the
        // allocation throws.
        std::vector<double>(static_cast<std::size_t>(n), value).swap(v);
    } catch (const std::bad_alloc&) {
        recorder.Fatal(Msg::kSystemOutOfMemory);
    } catch (const std::length_error&) {
        recorder.Fatal(Msg::kSystemOutOfMemory);
    }
}

// The last stiffness version handed out in this process.
std::uint64_t lastVersion = 0;

}  // namespace

SystemEquation::SystemEquation(int tmpNumEq, std::int64_t tmpStorageSize, Recorder& tmpRecorder)
    : numEq(tmpNumEq), storageSize(tmpStorageSize), recorder(tmpRecorder)
{
    assert(numEq >= 0 && storageSize >= 0);
    AllocateStiffness();
    Fill(R, numEq, 0.0, recorder);
    Fill(dU, numEq, 0.0, recorder);
    Fill(U, numEq, 0.0, recorder);
    Fill(staticLoad, numEq, 0.0, recorder);
}

SystemEquation::~SystemEquation() = default;

int SystemEquation::GetNumEquations() const { return numEq; }

std::int64_t SystemEquation::GetStorageSize() const { return storageSize; }

void SystemEquation::StiffnessChanged(int firstColumn)
{
    KVersion = ++lastVersion;
    // With numEq 10 just marked, changes at columns 7, 4 and 9 leave 4. A negative column counts
    // as 0.
    firstChange = std::min(firstChange, std::max(firstColumn, 0));
}

void SystemEquation::TrackChanges() const
{
    trackedVersion = KVersion;
    firstChange = numEq;
}

int SystemEquation::FirstChangeSince(std::uint64_t version) const
{
    // Only the last mark is kept; for another version the changes are unknown, so 0 makes the
    // caller redo every column.
    return version == trackedVersion ? firstChange : 0;
}

void SystemEquation::AllocateMass() { Fill(M, numEq, 1e-10, recorder); }

void SystemEquation::AllocateStiffness()
{
    Fill(K, storageSize, 0.0, recorder);
    StiffnessChanged();
}

void SystemEquation::AllocateDynamicVectors()
{
    Fill(V, numEq, 0.0, recorder);
    Fill(dV, numEq, 0.0, recorder);
    Fill(A, numEq, 0.0, recorder);
    Fill(dA, numEq, 0.0, recorder);
}
