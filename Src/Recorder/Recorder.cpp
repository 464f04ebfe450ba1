#include "Recorder/Recorder.h"

#include "Utility/Console.h"
#include "Utility/EngineExit.h"
#include "Utility/ModelFiles.h"

#include <cstdarg>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

Recorder::Recorder(std::string& path) : modelPath(path)
{
    DeleteOldFiles();
    const auto echoName = ModelFiles::Name(modelPath, ".Echo");
    echoFile = std::fopen(echoName.c_str(), "a");
    if (echoFile == nullptr) {
        // The messages must still reach the console; the echo text goes nowhere.
        Console::Say(Msg::kCannotCreateEcho, echoName.string());
        echoFile = std::fopen("/dev/null", "w");
    }
    // Code below the recorder ends the echo file with its fatal messages through the console, and
    // records the run's stop beside it.
    Console::RegisterEchoFile(echoFile, ModelFiles::Name(modelPath, Format::kStopSuffix));
}

Recorder::~Recorder()
{
    // Files still open close unchecked here: a run that reached its end closed them, checked,
    // after the step totals; a run that stops on a fatal error has already said why.
    Console::RemoveEchoFile(echoFile);
    if (echoFile != nullptr) std::fclose(echoFile);
}

namespace {

// The place of the input line and the detail, each a line, ahead of a message on the error stream.
std::string Heading(const Recorder::InputLine* line, std::string_view detail)
{
    std::string heading;
    if (line != nullptr) heading = line->Place() + "\n";
    if (!detail.empty()) heading += std::string(detail) + "\n";
    return heading;
}

bool OnTheErrorStream(const Msg::Text& text) { return Msg::EntryOf(text.Entry()).route.console == Msg::Stream::kErr; }

}  // namespace

void Recorder::Say(const Msg::Text& text)
{
    if (text.Empty()) return;
    Console::Print(text, OnTheErrorStream(text) ? Heading(inputLine, {}) : std::string(), echoFile);
}

void Recorder::Stop(const Msg::Text& text, const Msg::Text& detail, const Format::StopPlace& place)
{
    const std::string heading = OnTheErrorStream(text) ? Heading(inputLine, detail.View()) : std::string();
    // The run has already stopped and waited for its key: this ends the keeping of its steps.
    Console::Stop(text, place, heading, echoFile, !keepingFinishedSteps);
}

Recorder::InputLine::InputLine(Recorder& rec, int lineNumber, std::span<const std::string> lineTokens)
    : recorder(rec), number(lineNumber), outer(rec.inputLine)
{
    // The tokens, each after a blank.
    std::string& line = tokens;
    line.reserve(kInputLineWidth + 8);
    for (const std::string& token : lineTokens) {
        const bool bracketed = token.empty() || token.find(' ') != std::string::npos;
        const std::size_t width = token.size() + (bracketed ? 2 : 0);
        // A long line (a diaphragm naming thousands of nodes) is named by its first tokens.
        if (line.size() + 1 + width > kInputLineWidth) {
            if (line.empty()) line.append(" ").append(token, 0, kInputLineWidth);
            line += " ...";
            break;
        }
        line += bracketed ? " <" : " ";
        line += token;
        if (bracketed) line += '>';
    }
    recorder.inputLine = this;
}

const std::string& Recorder::InputLine::Place() const
{
    if (place.empty())
        place = (number > 0 ? Msg::Make(Msg::kInputLinePlace, number, tokens)
                            : Msg::Make(Msg::kInputLinePlaceOfNoNumber, tokens))
                    .String();
    return place;
}

Recorder::InputLine::~InputLine() { recorder.inputLine = outer; }

void Recorder::BeginRecord(RecordKind kind, int analysisType, double t)
{
    if (!stepStarted || t != stepValue || (stepKinds & kind) != 0) {
        beforeStep = {nodeRecordCount, elemRecordCount, energyRecordCount, groupForceRecordCount};
        stepValue = t;
        stepAnalysisType = analysisType;
        stepKinds = 0;
        stepStarted = true;
    }
    stepKinds |= kind;
    recordOpen = true;
}

Recorder::FinishedSteps Recorder::GetFinishedSteps() const
{
    if (recordOpen) return beforeStep;
    return {nodeRecordCount, elemRecordCount, energyRecordCount, groupForceRecordCount};
}

void Recorder::Echo(const char* format, ...)
{
    if (echoFile == nullptr) return;
    va_list args;
    va_start(args, format);
    std::vfprintf(echoFile, format, args);
    va_end(args);
}

void Recorder::DeleteOldFiles()
{
    std::error_code ec;
    auto remove = [&](std::string_view suffix) { std::filesystem::remove(ModelFiles::Name(modelPath, suffix), ec); };

    for (std::string_view s : Format::kResultSuffixes) remove(s);
    for (int k = 1; k <= kMaxNodeChunkFiles; ++k) remove(std::string(Format::kNodeStepSuffix) + std::to_string(k));
    for (int k = 1; k <= kMaxElementChunkFiles; ++k)
        remove(std::string(Format::kElementStepSuffix) + std::to_string(k));
}

// ---------------------------------------------------------------------------------------------
// Result files

std::filesystem::path Recorder::FileName(std::string_view suffix) const { return ModelFiles::Name(modelPath, suffix); }

void Recorder::OpenOrStop(Format::OutputFile& file, const std::filesystem::path& name, const char* mode)
{
    if (!file.Open(name, mode)) Fatal(Msg::kResultFileCannotCreate, name.string());
}

Format::OutputFile& Recorder::Appending(Format::OutputFile& file, std::string_view suffix)
{
    if (!file.IsOpen()) OpenOrStop(file, FileName(suffix), "a");
    return file;
}

void Recorder::Require(const Format::OutputFile& file)
{
    if (!file.Good()) Fatal(Msg::kResultFileCannotWrite, file.Path().string());
}

void Recorder::CloseOrStop(Format::OutputFile& file)
{
    if (!file.IsOpen()) return;
    const std::filesystem::path name = file.Path();
    if (!file.Close()) Fatal(Msg::kResultFileCannotWrite, name.string());
}

void Recorder::CloseAllOrStop(std::vector<Format::OutputFile>& files)
{
    for (Format::OutputFile& f : files) CloseOrStop(f);
    files.clear();
}

void Recorder::CreateTitled(Format::OutputFile& file, std::string_view suffix, const char* title, bool keep)
{
    CloseOrStop(file);
    OpenOrStop(file, FileName(suffix), "w");
    file.Print("%21sKORVAL  %s\n", "", title);
    if (keep)
        Require(file);
    else
        CloseOrStop(file);
}

void Recorder::OpenEigenFiles(Model& /*model*/)
{
    CreateTitled(eigenFile, ".Eigen", "Mode Shape Analysis Results File", true);
    CloseOrStop(stepCountFile);
    OpenOrStop(stepCountFile, FileName(Format::kStepTotalsSuffix), "w+b");
    CloseOrStop(modeShapeFile);
    OpenOrStop(modeShapeFile, FileName(Format::kModeShapeSuffix), "w+b");
}

bool Recorder::ResultFilesGood() const
{
    for (const Format::OutputFile* f :
         {&elementTable,      &nodeDispTable,       &nodeVelTable,        &nodeAccTable,        &nodeEnvelopeTable,
          &elemEnvelopeTable, &groupForceTables[0], &groupForceTables[1], &groupForceTables[2], &energyTable,
          &elemRecordFile,    &nodeRelDispFile,     &nodeRelVelFile,      &nodeRelAccFile,      &nodeDisRecordFile,
          &nodeVelRecordFile, &nodeAccRecordFile,   &eigenFile,           &modeShapeFile,       &energyHistoryFile,
          &ductilityFile,     &stepCountFile})
        if (f->IsOpen() && !f->Good()) return false;
    for (const NodeDofOutput& output : nodeDofOutputs)
        if (output.file.IsOpen() && !output.file.Good()) return false;
    for (const std::vector<Format::OutputFile>* chunks : {&nodeChunkFiles, &elemChunkFiles})
        for (const Format::OutputFile& f : *chunks)
            if (f.IsOpen() && !f.Good()) return false;
    return true;
}

void Recorder::WriteResultHeader(std::int64_t nodeSteps, std::int64_t elementSteps, std::int64_t energySteps,
                                 std::int64_t forceGroupSteps)
{
    // The run is complete: every other result file still open reaches the disk first, or the
    // run says which one did not, so that ".BRINEL" (which the post-processor takes as the mark
    // of a complete set) is only written over a complete set.
    for (Format::OutputFile* f :
         {&elementTable,      &nodeDispTable,       &nodeVelTable,        &nodeAccTable,        &nodeEnvelopeTable,
          &elemEnvelopeTable, &groupForceTables[0], &groupForceTables[1], &groupForceTables[2], &energyTable,
          &elemRecordFile,    &nodeRelDispFile,     &nodeRelVelFile,      &nodeRelAccFile,      &nodeDisRecordFile,
          &nodeVelRecordFile, &nodeAccRecordFile,   &eigenFile,           &modeShapeFile,       &energyHistoryFile,
          &ductilityFile})
        CloseOrStop(*f);
    for (NodeDofOutput& output : nodeDofOutputs) CloseOrStop(output.file);
    CloseAllOrStop(nodeChunkFiles);
    CloseAllOrStop(elemChunkFiles);
    // Without any analysis that opened the result files there is no ".BRINEL" to write into.
    if (!stepCountFile.IsOpen()) return;
    const std::int64_t values[Format::StepTotals::kFields] = {nodeSteps, elementSteps, energySteps, forceGroupSteps};
    for (int k = 0; k < Format::StepTotals::kFields; ++k)
        if (values[k] < 0 || values[k] > INT32_MAX)
            Fatal(Msg::kStepTotalsOverflowAtTheEnd, values[k], k, stepCountFile.Path().string(), INT32_MAX);
    const std::int32_t totals[Format::StepTotals::kFields] = {
        static_cast<std::int32_t>(nodeSteps), static_cast<std::int32_t>(elementSteps),
        static_cast<std::int32_t>(energySteps), static_cast<std::int32_t>(forceGroupSteps)};
    static_assert(sizeof totals == Format::StepTotals::kBytes);
    stepCountFile.Write(totals, sizeof totals);
    CloseOrStop(stepCountFile);
}

void Recorder::AddElementFile(const std::string& fileName, const std::string& elementName)
{
    elementFiles[fileName].push_back(elementName);
}

void Recorder::AddNodeFile(const std::string& fileName, const std::string& nodeName)
{
    std::error_code ec;
    std::filesystem::remove(fileName, ec);
    nodeFiles[fileName].push_back(nodeName);
}

void Recorder::AddNodeDofFile(const std::string& fileName, const std::string& nodeName, const std::string& dof)
{
    auto& list = nodeDofFiles[fileName];
    list.push_back(nodeName);
    list.push_back(dof);
    nodeDofOutputsReady = false;
    std::error_code ec;
    std::filesystem::remove(fileName, ec);
}

Format::OutputFile& Recorder::NextChunk(std::vector<Format::OutputFile>& files, std::int32_t recordCount,
                                        std::int32_t chunkSize, std::string_view suffix, int maxFiles, int kind)
{
    if (chunkSize < 1) Fatal(Msg::kMoreStepsThanOpenedFor, kind);
    const std::int64_t chunk = Format::ChunkRule::ChunkOf(recordCount, chunkSize);
    while (static_cast<std::int64_t>(files.size()) <= chunk) {
        if (static_cast<std::int64_t>(files.size()) >= maxFiles)
            Fatal(Msg::kTooManyStepFiles, static_cast<std::int64_t>(recordCount) + 1, kind, maxFiles, suffix, kind);
        files.emplace_back();
        OpenOrStop(files.back(),
                   Format::ChunkRule::FileName(modelPath, suffix, static_cast<std::int64_t>(files.size())), "w+b");
    }
    return files[static_cast<std::size_t>(chunk)];
}

Format::StepFileReader Recorder::HistoryReader(std::vector<Format::OutputFile>& chunks, std::string_view suffix,
                                               int chunkSize, int objectCount, int recordDoubles)
{
    // The records still in the chunk files' buffers go to the files first; positioned reads then
    // leave the positions where the next records are appended.
    for (Format::OutputFile& chunk : chunks)
        if (!chunk.Flush()) Require(chunk);
    const int maxFiles = suffix == Format::kNodeStepSuffix ? kMaxNodeChunkFiles : kMaxElementChunkFiles;
    return Format::StepFileReader(modelPath, std::string(suffix), objectCount, recordDoubles, chunkSize, maxFiles);
}

const double* Recorder::ReadBlock(Format::StepFileReader& reader, std::int64_t T, int first, int count)
{
    const std::size_t stepValues = static_cast<std::size_t>(count) * static_cast<std::size_t>(reader.RecordDoubles());
    const std::size_t values = static_cast<std::size_t>(T) * stepValues;
    // Every value is read before it is used: the block is neither cleared nor made anew per run.
    if (values > blockCapacity) {
        block.reset(new double[values]);
        blockCapacity = values;
    }
    for (std::int64_t s = 0; s < T; ++s) {
        const Format::ReadStatus status =
            reader.ReadRun(s, first, count, &block[static_cast<std::size_t>(s) * stepValues]);
        if (!status) Fatal(Msg::kResultFileNotReadBack, status.Reason());
    }
    return block.get();
}

void Recorder::ReadOrStop(Format::StepFileReader& reader, std::int64_t s, int index, double* record)
{
    const Format::ReadStatus status = reader.Read(s, index, record);
    if (!status) Fatal(Msg::kResultFileNotReadBack, status.Reason());
}
