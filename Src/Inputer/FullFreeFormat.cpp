/*
 * Opens the model's input file, checks its header and stores the command lines as tokens. The
 * constructor consumes the header, and ReadCommands goes on from that file position, so it must
 * run once, after construction. The title and units pass through ReadLine with its length limit,
 * the command lines through ReadWholeLine without one.
 */
#include "Inputer/FullFreeFormat.h"

#include "Format/InputText.h"
#include "Recorder/Recorder.h"
#include "Utility/ModelFiles.h"

#include <cctype>
#include <string>

namespace {

// Reads up to length - 1 characters of one line; tells whether the line ended (line feed or
// end of file) within them.
bool ReadRaw(std::FILE* file, int length, std::string& line)
{
    line.clear();
    while (static_cast<int>(line.size()) < length - 1) {
        const int c = std::fgetc(file);
        if (c == EOF) return true;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    // A full buffer: the line feed may follow at once.
    const int c = std::fgetc(file);
    // With length 90, a line of exactly 89 characters fills the buffer; taking its line feed here
    // makes it count as ended, not as over-long.
    if (c == '\n' || c == EOF) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    // Put back because it belongs to the rest of the line, which the caller handles.
    std::ungetc(c, file);
    return false;
}

void DropRestOfLine(std::FILE* file)
{
    int c;
    do {
        c = std::fgetc(file);
    } while (c != '\n' && c != EOF);
}

}  // namespace

FullFreeFormat::FullFreeFormat(std::string& path, Recorder& rec) : modelPath(path), recorder(rec)
{
    const auto inputName = ModelFiles::Find(modelPath, ".ipt");
    inputFile = std::fopen(inputName.c_str(), "r");
    if (inputFile == nullptr) {
        recorder.Fatal(Msg::kNoInputFile, modelPath);
    }
    header = ReadLine(inputFile, kHeaderLength);
    if (!Format::IsHeaderLine(header)) {
        recorder.Fatal(Msg::kNotAnInputFile, modelPath);
    }
}

FullFreeFormat::~FullFreeFormat()
{
    if (inputFile != nullptr) std::fclose(inputFile);
}

std::string FullFreeFormat::ReadLine(std::FILE* file, int length)
{
    std::string line;
    if (ReadRaw(file, length, line)) return line;
    if (Format::IsStopToken(line)) {
        line.resize(Format::kStopWord.size());
    } else {
        DropRestOfLine(file);
    }
    return line;
}

TokenArray FullFreeFormat::Split(const std::string& text) { return Format::SplitTokens(text); }

std::string FullFreeFormat::ReadWholeLine(std::FILE* file)
{
    std::string line;
    for (int c = std::getc(file); c != EOF && c != '\n'; c = std::getc(file)) line.push_back(static_cast<char>(c));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

TokenArray FullFreeFormat::Tokenize() { return Split(ReadWholeLine(inputFile)); }

void FullFreeFormat::ReadCommands(TokenArrayList& commands)
{
    title = ReadLine(inputFile, kTitleLength);
    forceUnit = ReadLine(inputFile, kUnitLength);
    lengthUnit = ReadLine(inputFile, kUnitLength);

    for (int lineNumber = 5;; ++lineNumber) {
        const bool lastLine = [&] {
            // Peeks one character, since the end shows only once a read meets it; without this, a
            // file ending in a line feed would give one more, empty line.
            const int c = std::fgetc(inputFile);
            if (c == EOF) return true;
            std::ungetc(c, inputFile);
            return false;
        }();
        if (lastLine) break;

        TokenArray tokens = Tokenize();
        const std::string first = tokens.empty() ? std::string("0") : tokens.front();
        // Taken after Tokenize: true when the line ended without a line feed. Its command is still
        // stored before the loop stops.
        const bool atEnd = std::feof(inputFile) != 0;
        if (!tokens.empty() && Format::IsCommandToken(first)) {
            tokens.shrink_to_fit();  // kept for the whole run: no room to grow
            commands.push_back(std::make_unique<TokenArray>(std::move(tokens)));
            lineNumbers.push_back(lineNumber);
        }
        if (Format::IsStopToken(first) || atEnd) break;
    }
}
