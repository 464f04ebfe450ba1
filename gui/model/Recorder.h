#pragma once

#include <string>
#include <utility>
#include <vector>

// A plot function: a named choice of one response history in the engine's result files. The kind
// word says what it follows ("NODE_RESPONSE", "BEAMCOLUMN_RESPONSE", "TRUSS_RESPONSE",
// "DAMPER_RESPONSE", "PANEL_RESPONSE", "JOINT_RESPONSE", "FORCE_GROUP_RESPONSE",
// "ENERGY_GROUP_RESPONSE"); the items say which one and which component, as texts (a name, then
// radio-group indices in decimal), in the order of the plot window's controls.
//
// The flag is false for a new function and is taken from the last field of a read record; nothing
// else reads or changes it.
//
// The functions are written as records whose fields are separated by blanks, so names and items
// hold no blank, tab or comma.
class Recorder {
public:
    Recorder(std::string functionName, std::string kindWord) : name(std::move(functionName)), kind(std::move(kindWord))
    {
    }

    std::string name;
    std::string kind;
    std::vector<std::string> items;
    bool flag = false;
};
