#pragma once

#include <string>

// The six load values FX, FY, FZ, MX, MY, MZ at one node.
class NodalLoadVector {
public:
    NodalLoadVector(std::string nodeName, const double* values);
    virtual ~NodalLoadVector();

    std::string name;
    double values[6] = {};
};
