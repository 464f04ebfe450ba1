#pragma once

#include "results/ResultFiles.h"

#include <cstdint>
#include <string>
#include <vector>

// What the readers of one chunk of a response file share: per output step one record of
// recordDoubles doubles per object (node or element) in object-number order, objects numbered
// from 1. Output step s (1-based over the whole run) of the chunk whose earlier chunks hold
// FirstStep steps is block s - FirstStep - 1; the count of objects per step is the model's at
// each read.
class ResponseChunkReader {
public:
    virtual ~ResponseChunkReader();
    ResponseChunkReader(const ResponseChunkReader&) = delete;
    ResponseChunkReader& operator=(const ResponseChunkReader&) = delete;

    const std::string& Path() const { return path; }
    const std::string& LastError() const { return lastError; }

    std::int32_t CurrentStep = 0;
    // Whether the chunk could be opened when the reader was made.
    bool IsReady = false;
    std::int32_t FirstStep = 0;
    // Output steps the chunk holds at most; 0 when unknown (the one unnumbered file).
    std::int64_t StepsPerChunk = 0;

protected:
    // objectWord names one object in messages: "node" or "element". Tries the chunk once and
    // closes it again.
    ResponseChunkReader(const std::string& chunkPath, int recordDoubles, const char* objectWord);

    // Byte offset of value v of object o (1-based) at step s.
    std::int64_t Offset(int step, std::int64_t object, int value, std::int64_t objects) const;
    // Checks that the chunk is open and holds the whole block of step s for the given count of
    // objects; sets lastError otherwise.
    bool CheckStep(int step, std::int64_t objects);
    // One value; on a failed read lastError says so.
    bool Read(int step, std::int64_t object, int value, std::int64_t objects, double& result);
    // Shows lastError and gives false.
    bool Fail();

    // Opens the chunk for one operation when the caller has not opened it, and closes it again.
    class Opened {
    public:
        explicit Opened(ResponseChunkReader& reader) : file(reader.file)
        {
            if (!file.IsOpen()) here = file.Open(reader.path);
        }
        ~Opened()
        {
            if (here) file.Close();
        }
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;

    private:
        BinaryResultFile& file;
        bool here = false;
    };

    std::string path;
    BinaryResultFile file;
    std::string lastError;
    std::vector<double> buffer;

private:
    int recordDoubles;
    const char* objectWord;
};
