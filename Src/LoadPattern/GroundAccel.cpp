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
#include <vector>

namespace {

// Whether a token begins as a number does: a sign or none, then a digit or a point and a digit.
bool StartsAsNumber(std::string_view token)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t k = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
    if (k < token.size() && digit(token[k])) return true;
    return k + 1 < token.size() && token[k] == '.' && digit(token[k + 1]);
}

// A number of a record: the input's reading of a real, and the exponent of Fortran's double
// precision ("4.8180D-01") read as the exponent it is.
Format::RealToken RecordNumber(std::string_view token)
{
    const Format::RealToken plain = Format::ReadReal(token);
    if (plain.fault != Format::NumberFault::NotANumber) return plain;
    const std::size_t d = token.find_first_of("dD");
    if (d == std::string_view::npos || d == 0 || token.find_first_of("dDeE", d + 1) != std::string_view::npos ||
        token.substr(0, d).find_first_of("eE") != std::string_view::npos)
        return plain;
    std::string text(token);
    text[d] = 'E';
    const Format::RealToken exponent = Format::ReadReal(text);
    return exponent.fault == Format::NumberFault::NotANumber ? plain : exponent;
}

// Whether a text is a number written with a decimal comma: a sign or none, digits, a comma,
// digits and an exponent or none ("0,4818", "-1,5E-02").
bool DecimalCommaNumber(std::string_view text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t k = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const auto digits = [&] {
        const std::size_t from = k;
        while (k < text.size() && digit(text[k])) ++k;
        return k > from;
    };
    if (!digits() || k >= text.size() || text[k] != ',') return false;
    ++k;
    if (!digits()) return false;
    if (k == text.size()) return true;
    if (std::string_view("eEdD").find(text[k]) == std::string_view::npos) return false;
    ++k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    return digits() && k == text.size();
}

// Whether a line is written with decimal commas: its blanks and tabs part it into two fields or
// more, one of which is a number with a decimal comma ("0,01 0,4818"). Commas between values with
// no blank beside them ("0.01,0.4818") or after them ("0.01, 0.4818") part values.
bool WrittenWithDecimalCommas(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t k = 0;
    while (k < line.size()) {
        while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
        const std::size_t start = k;
        while (k < line.size() && line[k] != ' ' && line[k] != '\t') ++k;
        if (k > start) fields.push_back(line.substr(start, k - start));
    }
    return fields.size() >= 2 && std::any_of(fields.begin(), fields.end(), DecimalCommaNumber);
}

// The line without blanks and tabs at its ends.
std::string Trimmed(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(line.substr(first, line.find_last_not_of(" \t") - first + 1));
}

}  // namespace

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
        Console::Fatal(Msg::kRecordNotOpened, path);
    }

    std::string line;
    int lineNumber = 0;
    // Set by the first sample line. Lines before it are the record's heading; from it on, every
    // line that is not blank must be a sample, but for a closing word as the last line.
    bool samplesBegun = false;
    // A line of one word after the samples: the record's closing line when nothing follows it.
    RecordNote closing;
    // The record's fault is the first one found: the line named is the first bad line, and the
    // lines after it are not read.
    while (recordFault.Empty() && std::getline(in, line)) {
        ++lineNumber;
        // A UTF-8 byte-order mark opening the file (Windows editors write one) marks the
        // encoding; it is no character of the first line.
        if (lineNumber == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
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
        // A word that more lines follow did not close the record.
        if (closing.line > 0) {
            recordFault = Msg::Make(Msg::kRecordOneValue, closing.line);
            break;
        }
        const bool startsAsNumber = StartsAsNumber(tokens[0]);
        if (!samplesBegun && !(startsAsNumber && count >= 2)) {
            // A title, a heading of columns, "NPTS= 50 DT= 0.01 SEC", a count of samples.
            notes.push_back({lineNumber, false, Trimmed(line)});
            continue;
        }
        samplesBegun = true;
        if (!startsAsNumber && count == 1) {
            closing = RecordNote{lineNumber, true, Trimmed(line)};
            continue;
        }
        if (!startsAsNumber) {
            recordFault = Msg::Make(Msg::kRecordTimeNotANumber, lineNumber);
            break;
        }
        if (count == 1) {
            recordFault = Msg::Make(Msg::kRecordOneValue, lineNumber);
            break;
        }
        // Its commas would part "0,01 0,4818" into the numbers 0, 1, 0 and 4818.
        if (WrittenWithDecimalCommas(line)) {
            recordFault = Msg::Make(Msg::kRecordDecimalCommas, lineNumber);
            break;
        }
        Format::RealToken values[10];
        int word = -1;  // the first token that is no number
        for (int c = 0; c < count; ++c) {
            values[c] = RecordNumber(tokens[c]);
            if (word < 0 && values[c].fault == Format::NumberFault::NotANumber) word = c;
        }
        if (word == 0) recordFault = Msg::Make(Msg::kRecordTimeNotANumber, lineNumber);
        if (word == 1) recordFault = Msg::Make(Msg::kRecordAccelerationNotANumber, lineNumber);
        if (word >= 2) recordFault = Msg::Make(Msg::kRecordColumnNotANumber, word + 1, lineNumber);
        if (word >= 0) break;
        const Format::RealToken& time = values[0];
        const Format::RealToken& accel = values[1];
        times.push_back(time.value * timeFactor);
        accels.push_back(accel.value * magnitudeFactor);
        ++numData;
        if (time.fault == Format::NumberFault::OutOfRange || accel.fault == Format::NumberFault::OutOfRange)
            recordFault = Msg::Make(Msg::kRecordOutOfRange, lineNumber);
        // Equal times in a row are allowed (a step in the acceleration); a time going back would
        // hide every later interval.
        else if (numData > 1 && times[numData - 1] < times[numData - 2])
            recordFault = Msg::Make(Msg::kRecordTimeBack, lineNumber);
    }
    if (closing.line > 0 && recordFault.Empty()) notes.push_back(closing);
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
    for (const RecordNote& note : notes)
        std::fprintf(
            file, note.closes ? "     Line %d ends the record: %s\n" : "     Line %d is a heading, not a sample: %s\n",
            note.line, note.text.c_str());
}
