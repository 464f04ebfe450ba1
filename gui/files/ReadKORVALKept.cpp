// Lines the program has no record kind for: kept as text in the kept-line store, listed in the
// echo log and in the read's result, and written back by every save (see KeptLineStore.h).
#include "files/ReadKORVAL.h"

#include "base/ModelText.h"

#include <algorithm>
#include <vector>

void ReadKORVAL::ListKept(unsigned line, const std::string& text)
{
    keptLines.emplace_back(line, "INDEX = [" + std::to_string(line) + "]:" + text);
}

void ReadKORVAL::Keep(KeptLineStore::Place place, unsigned line, const std::vector<std::string>& nodes)
{
    std::string text = LineText(line);
    ListKept(line, text);
    if (place != KeptLineStore::Place::LoadPatterns) {
        KeptLineStore::Instance()->Keep(place, std::move(text), nodes);
        return;
    }
    std::size_t position = 0;
    for (std::size_t k = 0; k < casesOwnPatternLines_.size(); ++k)
        if (casesOwnPatternLines_[k] != NoLine && casesOwnPatternLines_[k] < line) position = k + 1;
    KeptLineStore::Instance()->KeepLoadPatternBefore(std::move(text), position);
}

void ReadKORVAL::EchoKeptLines()
{
    if (keptLines.empty()) return;
    std::stable_sort(keptLines.begin(), keptLines.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    EchoOpenBlock("[Kept]Lines kept as text (not editable, written back by every save)");
    for (const auto& entry : keptLines) Echo("    " + entry.second);
    EchoCloseBlock();
}

void ReadKORVAL::ReadKeptOutputs()
{
    // The named history files: the program has no record of them, the engine writes them.
    for (const unsigned line : LinesOf("OUTPUT")) {
        if (TokenCount(line) < 2) continue;
        const std::string& type = Token(line, 1);
        // The nodes a file follows (from token 3; a node-DOF file names node and DOF in turns,
        // and the engine passes over a last node without its DOF) are held by the line as by an
        // element: renaming or deleting one would lose its history.
        const bool nodeFile = Format::SameName(type, "NodeFile");
        const bool nodeDofFile = Format::SameName(type, "NodeDofFile");
        if (!nodeFile && !nodeDofFile && !Format::SameName(type, "ElementFile")) continue;
        std::vector<std::string> nodes;
        if (nodeFile || nodeDofFile)
            for (unsigned k = 3; k + (nodeDofFile ? 1 : 0) < TokenCount(line); k += nodeDofFile ? 2 : 1)
                nodes.push_back(Token(line, k));
        Keep(KeptLineStore::Place::Outputs, line, nodes);
    }
}
