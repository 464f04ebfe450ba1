#pragma once

#include "results/ReadNodeDis3D.h"
#include "results/ReadPlasticHinge3D.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The parts of one run's node or element response files and the one rule by which every window
// sets up its readers. S, the output steps per part, is the number of whole steps of the model's
// records in a part of budgetKB kilobytes (Format::ChunkRule, the engine's own rule); for
// k = 1, 2, ... while "<model><suffix>k" exists one reader is made with FirstStep (k - 1) S; when
// there is no numbered part, one reader for "<model><suffix>" serves every step. Output step s
// (from 1) is served by the part of index (s - 1) / S, or by the one unnumbered file.
//
// A model without nodes or elements, a step too large for a part, no file at all, a step before
// 1 or a step whose part is missing (the search stopped before it) give a message and no reader.
namespace ResultParts {

// The part files found, in order, with their first steps; empty when Find failed.
struct PartFiles {
    std::vector<std::string> paths;
    std::int64_t stepsPerPart = 0;
    bool numbered = false;
};

// Finds the parts of "<basePath><suffix>" for objects records of recordBytes each; what is
// "node" or "element" for the messages.
bool Find(const std::string& basePath, std::string_view suffix, std::int64_t objects, std::size_t recordBytes,
          std::int32_t budgetKB, std::string_view what, PartFiles& parts);

// Index of the part that serves step s, or -1 with a message when there is none.
std::int64_t PartOf(const PartFiles& parts, std::int64_t step);

}  // namespace ResultParts

// The readers of all parts of one kind of response file, owned.
//
//   NodeResponseParts parts;
//   if (parts.Setup(modelBase, NodeDB::Instance()->GetNodeCount(), 700000))
//       if (ReadNodeDis3D* r = parts.ForStep(s)) { r->CurrentStep = s; r->UpdateDeformedShape(); }
template <class Reader>
class ResponseParts {
public:
    // Makes one reader per part (dropping the readers held before); false, with a message, when
    // there is none.
    bool Setup(const std::string& basePath, std::int64_t objects, std::int32_t budgetKB);
    // The reader of the part that holds step s, or null with a message.
    Reader* ForStep(std::int64_t step)
    {
        const std::int64_t k = ResultParts::PartOf(files, step);
        return k < 0 ? nullptr : readers[static_cast<std::size_t>(k)].get();
    }
    const std::vector<std::unique_ptr<Reader>>& Readers() const { return readers; }
    std::int64_t StepsPerPart() const { return files.stepsPerPart; }
    void Clear()
    {
        readers.clear();
        files = {};
    }

private:
    ResultParts::PartFiles files;
    std::vector<std::unique_ptr<Reader>> readers;
};

using NodeResponseParts = ResponseParts<ReadNodeDis3D>;
using ElementResponseParts = ResponseParts<ReadPlasticHinge3D>;

extern template class ResponseParts<ReadNodeDis3D>;
extern template class ResponseParts<ReadPlasticHinge3D>;
