#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The engine's energy table ("<model>.ENERGY", written ".Energy") as named columns of floats.
// Taken lines (see ResultText): 0 the title, 1 and 2 the two header lines, then one data line per
// output step. Column j is named by token j of header line 1 followed directly by token j of
// header line 2 ("Analysis" + "Time/Step", "Unbalanced" + "Energy_Ratio", "Input" + "Energy", ...,
// "Element" + "Group-" + name for each energy group) and holds the leading number of token j of
// every data line (a missing token gives 0).
//
// The reader does its work in the constructor. A file that cannot be opened shows
// "Cannot open file sample " and leaves the reader without columns (IsOpen false); a file that
// ends early gives the lines it has.
class ReadEnergy3D {
public:
    ReadEnergy3D(const std::string& path, std::uint32_t steps);
    virtual ~ReadEnergy3D() = default;

    bool IsOpen = false;
    std::uint32_t TakenLineCount = 0;
    std::vector<std::vector<std::string>> TokenLists;
    std::vector<std::uint32_t> TokenCounts;
    std::uint32_t StepCount = 0;
    std::map<int, std::string> ColumnNames;
    std::map<int, std::vector<float>> Columns;
};
