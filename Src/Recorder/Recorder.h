#pragma once

#include "Format/ChunkRule.h"
#include "Format/EngineMessages.h"
#include "Format/OutputFile.h"
#include "Format/ResultLayout.h"
#include "Format/StepFileReader.h"
#include "Format/StopRecord.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Element;
class Matrix;
class Model;

// The engine's one sink for messages and result files. It is created first in every run and
// handed to every component, which reports through it. Its messages and file handling
// (Recorder/Recorder.cpp) stand on the bottom floors with this header; the operations that walk
// the model's nodes and elements are defined above the model, in Output/RecorderOutput.cpp.
class Recorder {
public:
    // Deletes the model's old result files and opens a new "<MODEL>.Echo", registered with the
    // console while it is open (Console::Fatal ends it); the destructor removes it from the
    // console before closing it.
    explicit Recorder(std::string& modelPath);
    virtual ~Recorder();

    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // The messages (Format/EngineMessages.h): an entry of the engine's table and the values of
    // its holes, written where the entry's route says, into this recorder's echo file. A message
    // on the error stream names the input line in hand (InputLine) on a line of its own ahead of
    // its text, after the line ends the text starts with.
    //
    // Say: a status line, a note, a warning (with its prompt and key wait when the entry waits).
    template <class... A>
    void Say(Msg::SayEntry<A...> entry, const A&... values)
    {
        Say(Msg::Text::Build(entry.Entry(), {Msg::ValueOf(values)...}));
    }
    void Say(const Msg::Text& text);
    // Fatal: the fatal exit, the message, the run's stop record (where the stop names a place: a
    // step, a time, an equation), one key wait, and the run ends with status 1. A detail says what
    // is wrong in the input line, on a line of its own after the line's place (first where none is
    // open), ahead of the message: "Node: N9 doesn't exist!". While KeepFinishedSteps writes, the
    // message ends that writing alone, without a key wait.
    template <class... A>
    [[noreturn]] void Fatal(Msg::StopEntry<A...> entry, const A&... values)
    {
        Stop(Msg::Text::Build(entry.Entry(), {Msg::ValueOf(values)...}));
    }
    template <class... A>
    [[noreturn]] void Fatal(const Msg::Text& detail, Msg::StopEntry<A...> entry, const A&... values)
    {
        Stop(Msg::Text::Build(entry.Entry(), {Msg::ValueOf(values)...}), detail);
    }
    template <class... A>
    [[noreturn]] void Fatal(const Format::StopPlace& place, Msg::StopEntry<A...> entry, const A&... values)
    {
        Stop(Msg::Text::Build(entry.Entry(), {Msg::ValueOf(values)...}), {}, place);
    }
    [[noreturn]] void Stop(const Msg::Text& text, const Msg::Text& detail = {}, const Format::StopPlace& place = {});

    // Result files (all "<MODEL><suffix>"). The analyst opens them once, after it has counted
    // the output steps of all analyses: OpenEigenFiles when there is a mode-shape analysis, then
    // OpenDynamicFiles when there is a dynamic analysis, otherwise OpenStaticFiles when there is
    // a gravity or static one. The totals size the chunked binary step files ".showNode<k>" and
    // ".showElem<k>". A model without nodes or elements, a model too large for one output step
    // per chunk file, or more chunk files than the old-file deletion covers (50 node, 49
    // element chunk files) ends the run. A method that writes more steps than it announced (a
    // pushover records only where the structure changed) gets further chunk files as it needs
    // them, within the same limits.
    //
    // Every write and close of a result file is checked: a file that cannot be created, opened
    // or written (a full disk, a file-size limit) ends the run with a message naming it.
    virtual void OpenStaticFiles(Model& model, std::int64_t totalNodeSteps, std::int64_t totalElementSteps);
    virtual void OpenDynamicFiles(Model& model, std::int64_t totalNodeSteps, std::int64_t totalElementSteps);
    virtual void OpenEigenFiles(Model& model);

    // Per output step; analysisType is 1 (static, timeOrStep is the step number) or 3 (dynamic,
    // timeOrStep is the time). The tables these append to stay open, in large buffers, from
    // their creation to the end of the run (WriteResultHeader), so what they hold reaches the
    // disk at the latest then; a test that reads one in between flushes the streams first.
    virtual void RecordNodeResponse(Model& model, int analysisType, double timeOrStep);
    virtual void RecordNodeEnvelope(Model& model, int analysisType, double timeOrStep);
    virtual void RecordElementResponse(Model& model, int analysisType, double timeOrStep);
    virtual void RecordElementEnvelope(Model& model, int analysisType, double timeOrStep);
    virtual void RecordGroupForce(Model& model, int analysisType, double timeOrStep);
    virtual void RecordEnergy(Model& model, int analysisType, double timeOrStep);
    // Data dumps of the pseudo-dynamic tests, record m of the run, in the working folder:
    // "2fbrbfp2bz.showPseudoData<m>" (the time, six displacements per node, the values, one
    // element record per element), the text "checkPseudoData.txt<m>" and the empty marker
    // "2fbrbfp2bz.fakePseudoData<m>" written once the dump is complete.
    virtual void RecordPseudoData(Model& model, float testTime, const std::vector<double>& values);

    // At the end of the run: history tables read back from the chunk files (the first T output
    // steps, at most those written); then WriteResultHeader closes every result file still open,
    // checked, and writes the four step totals into ".BRINEL" last. Totals beyond its 32-bit
    // fields end the run.
    virtual void WriteNodeHistories(Model& model, std::int64_t T);
    virtual void WriteElementHistories(Model& model, std::int64_t T);
    virtual void WriteRelativeNodeResponse(Model& model, std::int64_t T);
    virtual void WriteResultHeader(std::int64_t nodeSteps, std::int64_t elementSteps, std::int64_t energySteps,
                                   std::int64_t forceGroupSteps);

    // One mode-shape analysis: modeShapes holds numModes vectors of numEquations values one after
    // the other; DOFIDTable has one row per node and six columns of equation numbers.
    virtual void RecordModeShapes(const double* modeShapes, const double* periods, int numModes, int numEquations,
                                  int mode1, int mode2, double dampingRatio1, double dampingRatio2, double alpha,
                                  double beta, Model& model, const Matrix& DOFIDTable);
    virtual void RecordDuctilityIndex(Model& model, int analysisType, double timeOrStep);

    // Registries of the user-named output files (names as given, without the model path).
    virtual void AddElementFile(const std::string& fileName, const std::string& elementName);
    virtual void AddNodeFile(const std::string& fileName, const std::string& nodeName);
    virtual void AddNodeDofFile(const std::string& fileName, const std::string& nodeName, const std::string& dof);

    // Deletes, where they exist, the result files of earlier runs of this model.
    virtual void DeleteOldFiles();

    // The output steps written whole so far, per kind. An output step whose records were being
    // written when the run stopped is not counted in any kind: its records may be incomplete.
    struct FinishedSteps {
        std::int64_t node = 0;
        std::int64_t element = 0;
        std::int64_t energy = 0;
        std::int64_t forceGroup = 0;
    };
    FinishedSteps GetFinishedSteps() const;

    // After a fatal error of a running analysis: what the end of a complete run writes, for the
    // output steps written whole (GetFinishedSteps): the envelopes as they stand (with the last
    // whole step), the node and element histories and the step totals of ".BRINEL". Nothing is
    // written when no analysis opened the result files, no output step is whole, or a result file
    // has failed a write (its buffer may have lost earlier steps' records). The stop has
    // already been reported and waited for: a file that fails now is reported (Error), the rest
    // is given up, no second key wait follows and the function returns; it is done at most once.
    void KeepFinishedSteps(Model& model);

    // The input line a message is about. While one is open, every message on the error stream
    // names it on a line of its own, put after the message's leading line ends and ahead of its
    // text, which follows unchanged:
    //   "Input line 12: Element BeamColumn C1 N1 N9 S1"
    // that is the line's number in the input file, counted from 1 ("Input line: ..." when it is
    // not known), and its tokens as they stood when the scope opened (as written: a commander
    // upper-cases names later), one blank apart, a token that is empty or holds a blank written as
    // "<...>"; a text longer than kInputLineWidth characters ends after its last whole token
    // within them with " ...". The model builder opens one for each command line while its broker
    // tests it and while its commander runs. Scopes nest; the innermost names the line.
    class InputLine {
    public:
        InputLine(Recorder& recorder, int number, std::span<const std::string> tokens);
        ~InputLine();
        InputLine(const InputLine&) = delete;
        InputLine& operator=(const InputLine&) = delete;

        // "Input line 12: Element BeamColumn C1 N1 N9 S1", without a line end (made when a
        // message first asks for it: most lines print none).
        const std::string& Place() const;

    private:
        Recorder& recorder;
        int number;
        std::string tokens;  // " Element BeamColumn C1 N1 N9 S1", as the scope opened
        mutable std::string place;
        const InputLine* outer;
    };
    static constexpr std::size_t kInputLineWidth = 100;

    // printf-style writing into the echo file.
    void Echo(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& ModelPath() const { return modelPath; }

    // The open echo file "<MODEL>.Echo"; components that echo their definitions print into it.
    std::FILE* echoFile = nullptr;

    // Chunk rule: bytes per chunk file, record sizes, and the chunk files the old-file deletion
    // covers.
    static constexpr std::int64_t kChunkBytes = Format::ChunkRule::kChunkBytes;
    static constexpr int kNodeRecordDoubles = Format::NodeRecord::kDoubles;
    static constexpr int kMaxNodeChunkFiles = Format::ChunkRule::kMaxNodeChunkFiles;
    static constexpr int kMaxElementChunkFiles = Format::ChunkRule::kMaxElementChunkFiles;

    // The size limit of one chunk file (kChunkBytes unless changed); the chunk sizes are taken
    // from it when the result files are opened. Tests shrink it to reach several chunk files.
    void SetChunkBytes(std::int64_t bytes) { chunkBytes = bytes; }
    int GetNodeChunkSize() const { return nodeChunkSize; }
    int GetElementChunkSize() const { return elemChunkSize; }
    int GetNumNodeChunkFiles() const { return numNodeChunkFiles; }
    int GetNumElementChunkFiles() const { return numElemChunkFiles; }
    int GetNodeRecordCount() const { return nodeRecordCount; }
    int GetElementRecordCount() const { return elemRecordCount; }
    // Output steps written so far into the energy and the group-force tables.
    std::int64_t GetEnergyRecordCount() const { return energyRecordCount; }
    std::int64_t GetGroupForceRecordCount() const { return groupForceRecordCount; }
    using Registry = std::map<std::string, std::vector<std::string>>;
    const Registry& GetElementFiles() const { return elementFiles; }
    const Registry& GetNodeFiles() const { return nodeFiles; }
    const Registry& GetNodeDofFiles() const { return nodeDofFiles; }

private:
    void OpenResultFiles(Model& model, std::int64_t totalNodeSteps, std::int64_t totalElementSteps, bool dynamic);
    std::filesystem::path FileName(std::string_view suffix) const;
    // Opens "<MODEL><suffix>" (or a user-named file) or ends the run naming it.
    void OpenOrStop(Format::OutputFile& file, const std::filesystem::path& name, const char* mode);
    // Creates a text file with its title line; keeps it open when keep is set.
    void CreateTitled(Format::OutputFile& file, std::string_view suffix, const char* title, bool keep);
    // The open table file, opened for appending when the open operations did not create it.
    Format::OutputFile& Appending(Format::OutputFile& file, std::string_view suffix);
    // Ends the run naming the file when a write into it has failed.
    void Require(const Format::OutputFile& file);
    // Closes the file; a failure of the close or of an earlier write ends the run naming it.
    void CloseOrStop(Format::OutputFile& file);
    void CloseAllOrStop(std::vector<Format::OutputFile>& files);
    // The chunk file of the next node (kind 0) or element (kind 1) output step, created when a
    // method writes more steps than the files were opened for.
    Format::OutputFile& NextChunk(std::vector<Format::OutputFile>& files, std::int32_t recordCount,
                                  std::int32_t chunkSize, std::string_view suffix, int maxFiles, int kind);
    // A reader of the node or element chunk files, after every record written so far has
    // reached them; ReadOrStop reads the record of object `index` at output step s, and data
    // that are not there end the run naming the file.
    // The records of `count` consecutive objects from `first` at the steps 0 to T - 1, read one
    // run of records per step into block (step-major); data that are not there end the run.
    // The block is the recorder's own, reused from run to run.
    const double* ReadBlock(Format::StepFileReader& reader, std::int64_t T, int first, int count);
    Format::StepFileReader HistoryReader(std::vector<Format::OutputFile>& chunks, std::string_view suffix,
                                         int chunkSize, int objectCount, int recordDoubles);
    void ReadOrStop(Format::StepFileReader& reader, std::int64_t s, int index, double* record);
    // One element's record of an output step into a binary file: the record buffer cleared, the
    // element's fields filled in, the whole record written.
    void WriteElementRecord(Element& element, double timeOrStep, std::FILE* file);
    // Every record of an output step starts here and ends with EndRecord: a record of a kind
    // already written in the current output step, or of another time or step, opens the next one.
    enum RecordKind : unsigned {
        kNodeKind = 1,
        kElementKind = 2,
        kGroupForceKind = 4,
        kEnergyKind = 8,
        kNodeEnvelopeKind = 16,
        kElementEnvelopeKind = 32
    };
    void BeginRecord(RecordKind kind, int analysisType, double timeOrStep);
    void EndRecord() { recordOpen = false; }
    // No open result file has failed a write.
    bool ResultFilesGood() const;

    std::string& modelPath;
    std::int64_t chunkBytes = kChunkBytes;

    std::int32_t pseudoRecordCount = 0;
    std::int32_t elemRecordCount = 0;
    std::int32_t nodeRecordCount = 0;
    std::int32_t elemChunkSize = 0;
    std::int32_t nodeChunkSize = 0;
    std::int32_t numNodeChunkFiles = 0;
    std::int32_t numElemChunkFiles = 0;
    std::int64_t energyRecordCount = 0;
    std::int64_t groupForceRecordCount = 0;

    Format::OutputFile elemRecordFile;                           // ".ElemRecord"
    std::vector<Format::OutputFile> elemChunkFiles;              // ".showElem<k>"
    Format::OutputFile nodeRelDispFile;                          // ".NodeRelDisp"
    Format::OutputFile nodeRelVelFile;                           // ".NodeRelVel"
    Format::OutputFile nodeRelAccFile;                           // ".NodeRelAcc"
    std::vector<Format::OutputFile> nodeChunkFiles;              // ".showNode<k>"
    Format::OutputFile nodeDisRecordFile;                        // ".NodeDisRecord"
    Format::OutputFile nodeVelRecordFile;                        // ".NodeVelRecord"
    Format::OutputFile nodeAccRecordFile;                        // ".NodeAccRecord"
    Format::OutputFile eigenFile;                                // ".Eigen"
    Format::OutputFile stepCountFile;                            // ".BRINEL"
    Format::OutputFile modeShapeFile;                            // ".showMode"
    Format::OutputFile energyHistoryFile;                        // ".showEngy"
    Format::OutputFile ductilityFile;                            // never opened by the engine
    std::vector<double> energyRecord;                            // one ".showEngy" record
    double elementRecord[Format::ElementRecord::kDoubles] = {};  // one element record, refilled per element
    std::unique_ptr<double[]> block;                             // the records of a run of objects, read back
    std::size_t blockCapacity = 0;
    // Element records of an output step, filled a batch at a time and written together.
    static constexpr std::size_t kRecordBatch = 64;
    std::unique_ptr<double[][Format::ElementRecord::kDoubles]> recordBatch;
    // The tables every output step appends to, open from their creation to the end of the run.
    Format::OutputFile elementTable;         // ".Element"
    Format::OutputFile nodeDispTable;        // ".NodeAbsDisp"
    Format::OutputFile nodeVelTable;         // ".NodeAbsVel"
    Format::OutputFile nodeAccTable;         // ".NodeAcc"
    Format::OutputFile nodeEnvelopeTable;    // ".NodeEnvelope"
    Format::OutputFile elemEnvelopeTable;    // ".ElemEnvelope"
    Format::OutputFile groupForceTables[3];  // ".SectionX", ".SectionY", ".SectionZ"
    Format::OutputFile energyTable;          // ".Energy"
    // The node-DOF files in registry order, with their nodes and DOFs found once.
    struct NodeDofColumn {
        int node;  // -1 when the model has no such node or the DOF word is none of the six
        int dof;
    };
    struct NodeDofOutput {
        Format::OutputFile file;
        std::vector<NodeDofColumn> columns;
    };
    std::vector<NodeDofOutput> nodeDofOutputs;
    bool nodeDofOutputsReady = false;

    // The output step being written: its time or step, its analysis type, the kinds recorded in
    // it, the counts before it, and whether one of its records is unfinished.
    double stepValue = 0.0;
    int stepAnalysisType = 0;
    unsigned stepKinds = 0;
    bool stepStarted = false;
    bool recordOpen = false;
    FinishedSteps beforeStep;
    // KeepFinishedSteps has begun (a fatal error then ends only its writing).
    bool keepingFinishedSteps = false;
    // The innermost open input line, if any.
    const InputLine* inputLine = nullptr;

    Registry elementFiles;
    Registry nodeFiles;
    Registry nodeDofFiles;
    bool nodeDofHeader = true;
    int groupForceHeaderCount = 0;
    int energyHeaderCount = 0;
    int relDispHeaderCount = 0;
    int relVelHeaderCount = 0;
    int modeShapeCount = 0;
};
