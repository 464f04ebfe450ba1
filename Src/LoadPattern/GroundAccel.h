#pragma once

#include "LoadPattern/LoadPattern.h"

#include <vector>

// A ground-acceleration time history read from a text file of (time, acceleration) lines.
class GroundAccel : public LoadPattern {
public:
    explicit GroundAccel(std::string name);
    ~GroundAccel() override;

    // Stores the file name and the factors {time factor, magnitude factor} and reads the
    // file. A file that cannot be opened ends the run.
    void AddLoad(std::string_view fileName, const double* factors) override;
    // Linear interpolation between samples; 0 before the first and at or after the last.
    double GetGroundAccel(double time) override;
    double GetNodalLoad(std::string_view nodeName, int dof) const override;
    void Print(std::FILE* file) const override;

    std::vector<double> times;
    std::vector<double> accels;
    int numData = 0;
    int lastIndex = 0;
    double timeFactor = 0.0;
    double magnitudeFactor = 0.0;
    std::string fileName;
};
