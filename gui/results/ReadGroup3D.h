#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One of the engine's group force tables ("<model>.SectionX", ".SectionY", ".SectionZ") as
// columns keyed by their names. Taken lines (see ResultText): 0 the title, 1 the header, then one
// data line per output step. Column j is named by token j of the header ("Time/Step", then
// "Group-" + each force group's name); every token j of a data line goes, as its leading number,
// to the column named ColumnNames[j]; a token beyond the header goes to the column named by the
// empty text.
//
// A file that cannot be opened shows "Cannot open file sample " and leaves the reader without
// columns (IsOpen false); a file that ends early gives the lines it has.
class ReadGroup3D {
public:
    ReadGroup3D(const std::string& path, std::uint32_t steps);
    virtual ~ReadGroup3D() = default;

    bool IsOpen = false;
    std::uint32_t TakenLineCount = 0;
    std::vector<std::vector<std::string>> TokenLists;
    std::vector<std::uint32_t> TokenCounts;
    std::uint32_t StepCount = 0;
    std::map<int, std::string> ColumnNames;
    std::map<std::string, std::vector<float>> ColumnsByName;
};
