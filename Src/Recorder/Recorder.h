#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class Matrix;
class Model;

// The engine's one sink for messages and result files. It is created first in every run and
// handed to every component, which reports through it.
class Recorder {
public:
    using Piece = std::string_view;

    // Deletes the model's old result files and opens a new "<MODEL>.Echo".
    explicit Recorder(std::string& modelPath);
    virtual ~Recorder();

    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Bell on standard output, then the pieces on the error stream and in the echo file, each
    // preceded by an empty line. Pieces are written as they stand. Does not end the run.
    virtual void Error(Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {}, Piece p5 = {},
                       Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // The pieces on standard output and in the echo file, each followed by a line end.
    virtual void Message(Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {}, Piece p5 = {},
                         Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // Result files (all "<MODEL><suffix>"). The analyst opens them once, after it has counted
    // the output steps of all analyses: OpenEigenFiles when there is a mode-shape analysis, then
    // OpenDynamicFiles when there is a dynamic analysis, otherwise OpenStaticFiles when there is
    // a gravity or static one. The totals size the chunked binary step files ".showNode<k>" and
    // ".showElem<k>". A model without nodes or elements, a model too large for one output step
    // per chunk file, or more chunk files than the old-file deletion covers (50 node, 49
    // element chunk files) ends the run.
    virtual void OpenStaticFiles(Model& model, int totalNodeSteps, int totalElementSteps);
    virtual void OpenDynamicFiles(Model& model, int totalNodeSteps, int totalElementSteps);
    virtual void OpenEigenFiles(Model& model);

    // Per output step; analysisType is 1 (static, timeOrStep is the step number) or 3 (dynamic,
    // timeOrStep is the time).
    virtual void RecordNodeResponse(Model& model, int analysisType, double timeOrStep);
    virtual void RecordNodeEnvelope(Model& model, int analysisType, double timeOrStep);
    virtual void RecordElementResponse(Model& model, int analysisType, double timeOrStep);
    virtual void RecordElementEnvelope(Model& model, int analysisType, double timeOrStep);
    virtual void RecordGroupForce(Model& model, int analysisType, double timeOrStep);
    virtual void RecordEnergy(Model& model, int analysisType, double timeOrStep);
    // Data dumps of the host-driven pseudo-dynamic tests, on the fixed paths of the laboratory.
    virtual void RecordPseudoData(Model& model, float testTime, const std::vector<double>& values);

    // At the end of the run: history tables read back from the chunk files (T output steps),
    // and the four step totals into ".BRINEL".
    virtual void WriteNodeHistories(Model& model, int T);
    virtual void WriteElementHistories(Model& model, int T);
    virtual void WriteRelativeNodeResponse(Model& model, int T);
    virtual void WriteResultHeader(int nodeSteps, int elementSteps, int energySteps, int forceGroupSteps);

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

    // The fatal exit: Error with the pieces, one key wait, and the run ends with status 1.
    [[noreturn]] void Fatal(Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {}, Piece p5 = {},
                            Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // The warning with a key wait: Error with the pieces, "Press any key to continue" (after
    // one blank when the caller's convention has it), one key wait; the run goes on.
    void Warning(bool blankBeforePrompt, Piece p1 = {}, Piece p2 = {}, Piece p3 = {}, Piece p4 = {},
                 Piece p5 = {}, Piece p6 = {}, Piece p7 = {}, Piece p8 = {}, Piece p9 = {});

    // printf-style writing into the echo file.
    void Echo(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const std::string& ModelPath() const { return modelPath; }

    // The open echo file "<MODEL>.Echo"; components that echo their definitions print into it.
    std::FILE* echoFile = nullptr;

    // Chunk rule: bytes per chunk file, record sizes, and the chunk files the old-file deletion
    // covers.
    static constexpr std::int64_t kChunkBytes = 716800000;
    static constexpr int kNodeRecordDoubles = 19;
    static constexpr int kMaxNodeChunkFiles = 50;
    static constexpr int kMaxElementChunkFiles = 49;

    // The size limit of one chunk file (kChunkBytes unless changed); the chunk sizes are taken
    // from it when the result files are opened. Tests shrink it to reach several chunk files.
    void SetChunkBytes(std::int64_t bytes) { chunkBytes = bytes; }
    int GetNodeChunkSize() const { return nodeChunkSize; }
    int GetElementChunkSize() const { return elemChunkSize; }
    int GetNumNodeChunkFiles() const { return numNodeChunkFiles; }
    int GetNumElementChunkFiles() const { return numElemChunkFiles; }
    int GetNodeRecordCount() const { return nodeRecordCount; }
    int GetElementRecordCount() const { return elemRecordCount; }
    using Registry = std::map<std::string, std::vector<std::string>>;
    const Registry& GetElementFiles() const { return elementFiles; }
    const Registry& GetNodeFiles() const { return nodeFiles; }
    const Registry& GetNodeDofFiles() const { return nodeDofFiles; }

private:
    void OpenResultFiles(Model& model, int totalNodeSteps, int totalElementSteps, bool dynamic);
    std::FILE* Open(std::string_view suffix, const char* mode);
    // Creates a text file with its title line; keeps it open when keep is set.
    std::FILE* CreateTitled(std::string_view suffix, const char* title, bool keep);
    // Reads the record of object `index` at output step s from the chunk files into record
    // (zeros where the file holds nothing).
    static void ReadRecord(std::vector<std::FILE*>& chunks, int chunkSize, int objectCount, int index, int s,
                           double* record, int recordDoubles);
    static void CloseAll(std::vector<std::FILE*>& files);
    static void Close(std::FILE*& file);

    std::string& modelPath;
    std::int64_t chunkBytes = kChunkBytes;

    std::int32_t pseudoRecordCount = 0;
    std::int32_t elemRecordCount = 0;
    std::int32_t nodeRecordCount = 0;
    std::int32_t elemChunkSize = 0;
    std::int32_t nodeChunkSize = 0;
    std::int32_t numNodeChunkFiles = 0;
    std::int32_t numElemChunkFiles = 0;

    std::FILE* elemRecordFile = nullptr;      // ".ElemRecord"
    std::vector<std::FILE*> elemChunkFiles;   // ".showElem<k>"
    std::FILE* nodeRelDispFile = nullptr;     // ".NodeRelDisp"
    std::FILE* nodeRelVelFile = nullptr;      // ".NodeRelVel"
    std::FILE* nodeRelAccFile = nullptr;      // ".NodeRelAcc"
    std::vector<std::FILE*> nodeChunkFiles;   // ".showNode<k>"
    std::FILE* nodeDisRecordFile = nullptr;   // ".NodeDisRecord"
    std::FILE* nodeVelRecordFile = nullptr;   // ".NodeVelRecord"
    std::FILE* nodeAccRecordFile = nullptr;   // ".NodeAccRecord"
    std::FILE* eigenFile = nullptr;           // ".Eigen"
    std::FILE* stepCountFile = nullptr;       // ".BRINEL"
    std::FILE* modeShapeFile = nullptr;       // ".showMode"
    std::FILE* energyHistoryFile = nullptr;   // ".showEngy"
    std::FILE* ductilityFile = nullptr;       // never opened by the engine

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
