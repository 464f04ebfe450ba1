#pragma once

#include "LoadPattern/LoadPattern.h"

#include <string>
#include <string_view>
#include <vector>

// A ground-acceleration time history read from a text file of (time, acceleration) lines.
class GroundAccel : public LoadPattern {
public:
    explicit GroundAccel(std::string name);
    ~GroundAccel() override;

    // The file a record name of the input file means: a relative name is relative to the folder
    // of the input file (modelPath is the model path without extension, as the engine was
    // given it, so "jobs/m1" reads "el.txt" as "jobs/el.txt" from any working folder); an
    // absolute name, and any name of a model in the working folder, stays as it is.
    static std::string RecordPath(std::string_view recordName, std::string_view modelPath);

    // The model path of the input file that names the record (RecordPath); empty: the record
    // name is opened as it stands.
    void SetModelPath(std::string path) { modelPath = std::move(path); }

    // Stores the file name (as the input file writes it) and the factors {time factor,
    // magnitude factor} and reads the file RecordPath(file name, model path): every line of at least two tokens is a
    // sample (time, acceleration), its numbers read by the input's number rule. A file that cannot be opened ends the
    // run.
    void AddLoad(std::string_view fileName, const double* factors) override;

    // Why the record read cannot drive an analysis, as the line of a message ending with a line
    // feed, or empty: fewer than two samples, a number too large for a double, a time smaller
    // than the one before it, or every sample at the same time.
    const std::string& RecordFault() const { return recordFault; }
    // Linear interpolation between samples, up to and including the last sample's time (a time
    // past it by at most kTimeSlack of the record's time scale, the larger of its last time and its
    // length, is taken as that time); 0 before the first sample and after the last.
    double GetGroundAccel(double time) override;
    static constexpr double kTimeSlack = 1e-9;
    double GetNodalLoad(std::string_view nodeName, int dof) const override;
    void Print(std::FILE* file) const override;

    std::vector<double> times;
    std::vector<double> accels;
    int numData = 0;
    int lastIndex = 0;
    double timeFactor = 0.0;
    double magnitudeFactor = 0.0;
    std::string fileName;

private:
    std::string modelPath;
    std::string recordFault;
};
