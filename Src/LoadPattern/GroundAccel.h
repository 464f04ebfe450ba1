#pragma once

#include "Format/EngineMessages.h"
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
    // magnitude factor} and reads the file RecordPath(file name, model path). Tokens are split
    // at blanks, tabs and commas; blank lines are passed over. A number is read as the input
    // reads a real (Format::ReadReal), a Fortran exponent "4.8180D-01" as the exponent it is.
    // The samples begin at the first line of two tokens or more whose first token begins as a
    // number does (a digit, or a point and a digit, after a sign or none). The lines before it
    // are the record's heading ("NPTS= 50 DT= 0.01 SEC", "Time Acc", a count of samples), never
    // samples, each noted in the echo (Print). From the first sample on, every line that is not
    // blank is a sample, all of whose tokens are numbers, the first its time and the second its
    // acceleration; a line of one word as the record's last line (a closing "END") ends it and
    // is noted in the echo; any other line is a fault of the record (RecordFault). A file that
    // cannot be opened ends the run naming it.
    void AddLoad(std::string_view fileName, const double* factors) override;

    // Why the record read cannot drive an analysis, as a line of a message, or empty. The first faulty line is named
    // ("The time on line 7 is not a number!"): a line of one token after the first sample but for a closing word, a
    // sample's token that is no number, a line written with decimal commas ("0,01 0,4818"), a number too large for a
    // double, a time smaller than the one before it. A record without such a line may hold fewer than two samples or
    // every sample at the same time.
    const Msg::Text& RecordFault() const { return recordFault; }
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

    // A line of the record that is no sample: a heading line, or the closing line.
    struct RecordNote {
        int line = 0;         // counted from 1, blank lines too
        bool closes = false;  // the closing line
        std::string text;     // without blanks and tabs at its ends
    };
    // In the order of the file; Print writes each after the record's row.
    std::vector<RecordNote> notes;

private:
    std::string modelPath;
    Msg::Text recordFault;
};
