#pragma once

#include "Inputer/TokenArray.h"

#include <string>
#include <vector>

// Reader of the model's input file.
class Inputer {
public:
    virtual ~Inputer() = default;

    // Reads the title, the two unit names and every command line up to "STOP", appending one
    // token array per stored line.
    virtual void ReadCommands(TokenArrayList& commands) = 0;
    virtual const std::string& GetTitle() const = 0;
    virtual const std::string& GetForceUnit() const = 0;
    virtual const std::string& GetLengthUnit() const = 0;
    // The file line (counted from 1) of each stored command line, in the order ReadCommands
    // appended them; empty when the reader does not know them.
    virtual const std::vector<int>& LineNumbers() const
    {
        static const std::vector<int> none;
        return none;
    }
};
