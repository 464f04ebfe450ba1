/*
 * Turns step, object and value numbers into byte positions in one chunk and reads single doubles
 * there. CheckStep has to pass before Read is used, with the same object count: Read itself
 * notices only positions outside the file, not a value that belongs to another object or step.
 * Both leave their reason in lastError, which Fail shows.
 */
#include "results/ResponseChunkReader.h"

#include "Format/ResultLayout.h"
#include "base/PlatformUi.h"

namespace {

constexpr std::int64_t kValueBytes = static_cast<std::int64_t>(Format::kDoubleBytes);

}  // namespace

ResponseChunkReader::ResponseChunkReader(const std::string& chunkPath, int recordDoubles, const char* objectWord)
    : path(chunkPath), recordDoubles(recordDoubles), objectWord(objectWord)
{
    // Only tests whether the file opens; closing it again means a waiting reader holds no file
    // handle.
    IsReady = file.Open(path);
    file.Close();
}

ResponseChunkReader::~ResponseChunkReader() = default;

std::int64_t ResponseChunkReader::Offset(int step, std::int64_t object, int value, std::int64_t objects) const
{
    const std::int64_t block = static_cast<std::int64_t>(step) - FirstStep - 1;
    // With 200 doubles per record, 10 objects and FirstStep 0, value 5 of object 3 at step 2 lies
    // in block 1, at 8 * (200 * (10 + 2) + 5) = 19240.
    return kValueBytes * (recordDoubles * (objects * block + (object - 1)) + value);
}

bool ResponseChunkReader::CheckStep(int step, std::int64_t objects)
{
    const std::string word(objectWord);
    if (!file.IsOpen()) {
        lastError = ResultFiles::MissingText(path);
        return false;
    }
    if (objects < 1) {
        lastError = "The model has no " + word + " to read responses for.";
        return false;
    }
    const std::int64_t block = static_cast<std::int64_t>(step) - FirstStep - 1;
    // With FirstStep 100 and StepsPerChunk 50, steps 101 to 150 pass. A StepsPerChunk of 0 sets no
    // upper limit here.
    if (block < 0 || (StepsPerChunk > 0 && block >= StepsPerChunk)) {
        const std::string last = StepsPerChunk > 0 ? std::to_string(FirstStep + StepsPerChunk) : std::string("on");
        lastError = "Output step " + std::to_string(step) + " is not in " + path + ", which holds steps " +
                    std::to_string(static_cast<std::int64_t>(FirstStep) + 1) + " to " + last + ".";
        return false;
    }
    // A chunk holds whole steps of the model's records; any other size means other counts.
    const std::int64_t stepBytes = kValueBytes * recordDoubles * objects;
    // The test for objects < 1 above keeps this divisor from being zero.
    if (file.Size() % stepBytes != 0) {
        lastError = path + " does not hold whole output steps of the model's " + std::to_string(objects) + " " + word +
                    "s: the model has changed since the analysis was run.";
        return false;
    }
    // The first value of object objects + 1 would start right where the step's block ends, so this
    // asks for the whole block.
    if (!file.Holds(0, Offset(step, objects + 1, 0, objects))) {
        lastError = path + " is too short for output step " + std::to_string(step) + " of the model's " +
                    std::to_string(objects) + " " + word +
                    "s: the model has changed since the analysis was run, or the run did not reach this step.";
        return false;
    }
    return true;
}

bool ResponseChunkReader::Read(int step, std::int64_t object, int value, std::int64_t objects, double& result)
{
    if (!file.ReadDouble(Offset(step, object, value, objects), result)) {
        lastError = "Reading " + path + " failed.";
        return false;
    }
    return true;
}

bool ResponseChunkReader::Fail()
{
    PlatformUi::Current().ShowMessage(lastError);
    return false;
}
