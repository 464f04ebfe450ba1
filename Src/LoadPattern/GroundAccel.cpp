#include "LoadPattern/GroundAccel.h"

#include "Format/InputGrammar.h"
#include "Utility/Console.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

GroundAccel::GroundAccel(std::string n) : LoadPattern(std::move(n), "GroundAccel") {}

GroundAccel::~GroundAccel() = default;

std::string GroundAccel::RecordPath(std::string_view recordName, std::string_view modelPath)
{
    const std::filesystem::path record(recordName);
    if (record.empty() || record.is_absolute()) return std::string(recordName);
    const std::filesystem::path folder = std::filesystem::path(modelPath).parent_path();
    if (folder.empty()) return std::string(recordName);
    return (folder / record).string();
}

void GroundAccel::AddLoad(std::string_view name, const double* factors)
{
    assert(factors != nullptr && "tmpTag != NULL && tmpValue != NULL");
    fileName = std::string(name);
    timeFactor = factors[0];
    magnitudeFactor = factors[1];

    const std::string path = RecordPath(fileName, modelPath);
    std::ifstream in(path);
    if (!in) {
        // On the console as it has always been (the text and an empty line on the error stream, the
        // prompt on standard output), and last in the echo file as every fatal error.
        Console::Fatal(Msg::kRecordNotOpened, path);
    }

    std::string line;
    int lineNumber = 0;
    // Set by the first line whose first two tokens are both numbers. Lines before it are the
    // record's heading, read as they always have been; from it on, every line that is not
    // blank must be a sample.
    bool samplesBegun = false;
    // The record's fault is the first one found: the line named is the first bad line.
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 499) line.resize(499);
        std::string tokens[10];
        int count = 0;
        std::size_t k = 0;
        while (k < line.size() && count < 10) {
            while (k < line.size() && (line[k] == ' ' || line[k] == '\t' || line[k] == ',')) ++k;
            if (k >= line.size()) break;
            const std::size_t start = k;
            while (k < line.size() && line[k] != ' ' && line[k] != '\t' && line[k] != ',') ++k;
            tokens[count++] = line.substr(start, k - start);
        }
        if (count == 0) continue;
        if (count == 1) {
            if (samplesBegun && recordFault.Empty()) recordFault = Msg::Make(Msg::kRecordOneValue, lineNumber);
            continue;
        }
        const Format::RealToken time = Format::ReadReal(tokens[0]);
        const Format::RealToken accel = Format::ReadReal(tokens[1]);
        const bool timeIsText = time.fault == Format::NumberFault::NotANumber;
        const bool accelIsText = accel.fault == Format::NumberFault::NotANumber;
        if (samplesBegun && (timeIsText || accelIsText)) {
            if (recordFault.Empty() && timeIsText)
                recordFault = Msg::Make(Msg::kRecordTimeNotANumber, lineNumber);
            else if (recordFault.Empty())
                recordFault = Msg::Make(Msg::kRecordAccelerationNotANumber, lineNumber);
            continue;
        }
        // A heading line of two or more tokens is a sample of what its tokens read as (text as 0).
        if (!timeIsText && !accelIsText) samplesBegun = true;
        times.push_back(time.value * timeFactor);
        accels.push_back(accel.value * magnitudeFactor);
        ++numData;
        if (recordFault.Empty() &&
            (time.fault == Format::NumberFault::OutOfRange || accel.fault == Format::NumberFault::OutOfRange))
            recordFault = Msg::Make(Msg::kRecordOutOfRange, lineNumber);
        // Equal times in a row are allowed (a text header read as a sample at time 0 before a
        // record that starts at 0); a time going back would hide every later interval.
        if (recordFault.Empty() && numData > 1 && times[numData - 1] < times[numData - 2])
            recordFault = Msg::Make(Msg::kRecordTimeBack, lineNumber);
    }
    // A line's fault names the line; a record without one may still be unable to drive a run.
    if (!recordFault.Empty()) return;
    if (numData < 2)
        recordFault = Msg::Make(Msg::kRecordTooShort);
    else if (!(times.back() > times.front()))
        recordFault = Msg::Make(Msg::kRecordOneTime);
}

double GroundAccel::GetGroundAccel(double t)
{
    int first = 1;
    if (numData > 0 && lastIndex >= 0 && lastIndex < numData && t > times[lastIndex] && lastIndex >= 1)
        first = lastIndex;
    for (int i = first; i < numData; ++i) {
        if (times[i - 1] <= t && t < times[i]) {
            lastIndex = i;
            return ((times[i] - t) * accels[i - 1] + (t - times[i - 1]) * accels[i]) / (times[i] - times[i - 1]);
        }
    }
    // The last sample holds at its own time. The analyses reach a step's time by adding the time
    // step, so a step meant to fall on the last sample may land a few units of round-off past it.
    if (numData >= 2) {
        const double last = times[numData - 1];
        const double slack = kTimeSlack * std::max(std::fabs(last), last - times[0]);
        if (t >= last && t <= last + slack) return accels[numData - 1];
    }
    return 0.0;
}

double GroundAccel::GetNodalLoad(std::string_view /*nodeName*/, int /*dof*/) const { return 0.0; }

void GroundAccel::Print(std::FILE* file) const
{
    std::fprintf(file, "   Time-History File     Data Counts    Time Factor    Magnitude Factor\n");
    std::fprintf(file, " ---------------------  -------------  -------------  ------------------\n");
    std::fprintf(file, "     %-17s", fileName.c_str());
    std::fprintf(file, "      %-7d", numData);
    std::fprintf(file, "     %-11.3E", timeFactor);
    std::fprintf(file, "       %-12.3E", magnitudeFactor);
    std::fprintf(file, "\n");
}
