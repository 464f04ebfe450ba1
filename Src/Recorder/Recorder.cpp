#include "Recorder/Recorder.h"

#include "Element/Element.h"
#include "Model/Model.h"
#include "Node/Node.h"
#include "Utility/Console.h"
#include "Utility/Matrix.h"
#include "Utility/ModelFiles.h"
#include "Utility/NameText.h"

#include <cassert>
#include <cmath>
#include <cstdarg>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

void WritePiece(std::string_view piece, std::FILE* file)
{
    if (!piece.empty()) std::fwrite(piece.data(), 1, piece.size(), file);
}

}  // namespace

Recorder::Recorder(std::string& path) : modelPath(path)
{
    DeleteOldFiles();
    const auto echoName = ModelFiles::Name(modelPath, ".Echo");
    echoFile = std::fopen(echoName.c_str(), "a");
    if (echoFile == nullptr) {
        // The messages must still reach the console; the echo text goes nowhere.
        Console::Err() << "\nCannot create the echo file " << echoName.string()
                       << "; messages go to the console only." << std::endl;
        echoFile = std::fopen("/dev/null", "w");
    }
}

Recorder::~Recorder()
{
    for (std::FILE** f : {&elemRecordFile, &nodeRelDispFile, &nodeRelVelFile, &nodeRelAccFile, &nodeDisRecordFile,
                          &nodeVelRecordFile, &nodeAccRecordFile, &eigenFile, &stepCountFile, &modeShapeFile,
                          &energyHistoryFile, &ductilityFile})
        Close(*f);
    CloseAll(elemChunkFiles);
    CloseAll(nodeChunkFiles);
    if (echoFile != nullptr) std::fclose(echoFile);
}

void Recorder::Error(Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6, Piece p7, Piece p8, Piece p9)
{
    const Piece pieces[] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
    Console::Out() << '\a' << std::flush;
    std::ostream& err = Console::Err();
    err << std::endl;
    for (Piece p : pieces) err << p;
    err << std::endl;
    if (echoFile != nullptr) {
        std::fputc('\n', echoFile);
        for (Piece p : pieces) WritePiece(p, echoFile);
        std::fputc('\n', echoFile);
        std::fflush(echoFile);
    }
}

void Recorder::Message(Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6, Piece p7, Piece p8, Piece p9)
{
    const Piece pieces[] = {p1, p2, p3, p4, p5, p6, p7, p8, p9};
    std::ostream& out = Console::Out();
    for (Piece p : pieces) out << p;
    out << std::endl;
    if (echoFile != nullptr) {
        for (Piece p : pieces) WritePiece(p, echoFile);
        std::fputc('\n', echoFile);
    }
}

void Recorder::Fatal(Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6, Piece p7, Piece p8, Piece p9)
{
    Error(p1, p2, p3, p4, p5, p6, p7, p8, p9);
    Console::FatalExit();
}

void Recorder::Warning(bool blankBeforePrompt, Piece p1, Piece p2, Piece p3, Piece p4, Piece p5, Piece p6,
                       Piece p7, Piece p8, Piece p9)
{
    Error(p1, p2, p3, p4, p5, p6, p7, p8, p9);
    Console::Out() << (blankBeforePrompt ? " Press any key to continue" : "Press any key to continue")
                   << std::endl;
    Console::WaitKey();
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
    auto remove = [&](const std::string& suffix) { std::filesystem::remove(ModelFiles::Name(modelPath, suffix), ec); };

    for (const char* s : {".Echo", ".Element", ".NodeAbsDisp", ".NodeRelDisp", ".NodeRelVel", ".NodeRelAcc",
                          ".SectionX", ".SectionY", ".SectionZ", ".Energy", ".NodeEnvelope", ".ElemEnvelope"})
        remove(s);
    remove(".showNode");
    for (int k = 1; k <= 50; ++k) remove(".showNode" + std::to_string(k));
    remove(".showElem");
    for (int k = 1; k <= 49; ++k) remove(".showElem" + std::to_string(k));
    for (const char* s : {".NodeDisRecord", ".ElemRecord", ".NodeVelRecord", ".NodeAccRecord", ".Eigen", ".BRINEL",
                          ".showMode", ".showEngy", ".DuctilityIndex", ".DamageIndex", ".NodeAbsVel", ".NodeAcc"})
        remove(s);
}

// ---------------------------------------------------------------------------------------------
// Result files

namespace {

constexpr int kElementRecordBytes = Element::kRecordSize * static_cast<int>(sizeof(double));
constexpr int kNodeRecordBytes = Recorder::kNodeRecordDoubles * static_cast<int>(sizeof(double));

bool IsDynamic(int analysisType)
{
    assert(analysisType == 1 || analysisType == 3);
    return analysisType == 3;
}

int FindElement(const Model& model, std::string_view name)
{
    const int k = model.elements.Find(name);
    return k < static_cast<int>(model.elements.size()) ? k : -1;
}

int DofIndex(std::string_view word)
{
    static const char* const words[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    for (int k = 0; k < 6; ++k)
        if (NameText::Same(word, words[k])) return k;
    return -1;
}

void WriteDoubles(std::FILE* file, const double* values, std::size_t count)
{
    if (file != nullptr && count > 0) std::fwrite(values, sizeof(double), count, file);
}

}  // namespace

void Recorder::Close(std::FILE*& file)
{
    if (file != nullptr) std::fclose(file);
    file = nullptr;
}

void Recorder::CloseAll(std::vector<std::FILE*>& files)
{
    for (std::FILE*& f : files) Close(f);
    files.clear();
}

std::FILE* Recorder::Open(std::string_view suffix, const char* mode)
{
    return std::fopen(ModelFiles::Name(modelPath, suffix).c_str(), mode);
}

std::FILE* Recorder::CreateTitled(std::string_view suffix, const char* title, bool keep)
{
    std::FILE* file = Open(suffix, "w");
    if (file == nullptr) return nullptr;
    std::fprintf(file, "%21sKORVAL  %s\n", "", title);
    if (keep) return file;
    std::fclose(file);
    return nullptr;
}

void Recorder::OpenStaticFiles(Model& model, int totalNodeSteps, int totalElementSteps)
{
    OpenResultFiles(model, totalNodeSteps, totalElementSteps, false);
}

void Recorder::OpenDynamicFiles(Model& model, int totalNodeSteps, int totalElementSteps)
{
    OpenResultFiles(model, totalNodeSteps, totalElementSteps, true);
}

void Recorder::OpenResultFiles(Model& model, int totalNodeSteps, int totalElementSteps, bool dynamic)
{
    // The chunk rule divides by the numbers of nodes and elements; check everything before any
    // file is created.
    const std::int64_t numNodes = static_cast<std::int64_t>(model.nodes.size());
    const std::int64_t numElements = static_cast<std::int64_t>(model.elements.size());
    if (numNodes < 1)
        Fatal("Result File Error!\n", "The model has no node, so no node result can be recorded!\nExit execute!");
    if (numElements < 1)
        Fatal("Result File Error!\n",
              "The model has no element, so no element result can be recorded!\nExit execute!");
    const std::int64_t nodeChunk = chunkBytes / (numNodes * kNodeRecordBytes);
    const std::int64_t elemChunk = chunkBytes / (numElements * kElementRecordBytes);
    if (nodeChunk < 1)
        Fatal("Result File Error!\n", "The model has ", std::to_string(numNodes),
              " nodes; one node output step of so many nodes does not fit in one result file!\nExit execute!");
    if (elemChunk < 1)
        Fatal("Result File Error!\n", "The model has ", std::to_string(numElements),
              " elements; one element output step of so many elements does not fit in one result file!\n"
              "Exit execute!");
    const std::int64_t nodeFiles = std::max(totalNodeSteps, 0) / nodeChunk + 1;
    const std::int64_t elemFiles = std::max(totalElementSteps, 0) / elemChunk + 1;
    if (nodeFiles > kMaxNodeChunkFiles)
        Fatal("Result File Error!\n", std::to_string(totalNodeSteps), " node output steps need ",
              std::to_string(nodeFiles), " files \".showNode\"; at most ", std::to_string(kMaxNodeChunkFiles),
              " are allowed!\nPlease raise the node output interval.\nExit execute!");
    if (elemFiles > kMaxElementChunkFiles)
        Fatal("Result File Error!\n", std::to_string(totalElementSteps), " element output steps need ",
              std::to_string(elemFiles), " files \".showElem\"; at most ", std::to_string(kMaxElementChunkFiles),
              " are allowed!\nPlease raise the element output interval.\nExit execute!");

    if (model.elemFileMode < 2) CreateTitled(".Element", "Element Response File", false);
    if (model.nodeFileMode < 2) {
        CreateTitled(".NodeAbsDisp", "Nodal Absolute Displacement File", false);
        if (dynamic) {
            CreateTitled(".NodeAbsVel", "Nodal Absolute Velocity File", false);
            CreateTitled(".NodeAcc", "Nodal Relative Acceleration File", false);
        }
    }
    if (model.numRelOutPairs > 0) {
        Close(nodeRelDispFile);
        nodeRelDispFile = CreateTitled(".NodeRelDisp", "Relative Displacement between Nodes", true);
        if (dynamic) {
            Close(nodeRelVelFile);
            Close(nodeRelAccFile);
            nodeRelVelFile = CreateTitled(".NodeRelVel", "Relative Velocity between Nodes", true);
            nodeRelAccFile = CreateTitled(".NodeRelAcc", "Relative Acceleration between Nodes", true);
        }
    }
    CreateTitled(".SectionX", "X-Direction Group Force File", false);
    CreateTitled(".SectionY", "Y-Direction Group Force File", false);
    CreateTitled(".SectionZ", "Z-Direction Group Force File", false);
    CreateTitled(".Energy", "Energy Distribution File", false);
    Close(energyHistoryFile);
    energyHistoryFile = Open(".showEngy", "w+b");
    CreateTitled(".NodeEnvelope", "Nodal Envelopes File", false);
    CreateTitled(".ElemEnvelope", "Element Envelopes File", false);

    nodeChunkSize = static_cast<std::int32_t>(nodeChunk);
    elemChunkSize = static_cast<std::int32_t>(elemChunk);
    numNodeChunkFiles = static_cast<std::int32_t>(nodeFiles);
    numElemChunkFiles = static_cast<std::int32_t>(elemFiles);
    CloseAll(nodeChunkFiles);
    CloseAll(elemChunkFiles);
    // The elements write their records straight into these files and the histories are read back
    // from them: a chunk file that cannot be created stops the run instead of losing the results.
    auto createChunk = [&](std::vector<std::FILE*>& files, const std::string& suffix) {
        std::FILE* file = Open(suffix, "w+b");
        if (file == nullptr)
            Fatal("Result File Error!\n", "Cannot create the result file ",
                  ModelFiles::Name(modelPath, suffix).string(), "!\nExit execute!");
        files.push_back(file);
    };
    for (int k = 1; k <= numNodeChunkFiles; ++k) createChunk(nodeChunkFiles, ".showNode" + std::to_string(k));
    for (int k = 1; k <= numElemChunkFiles; ++k) createChunk(elemChunkFiles, ".showElem" + std::to_string(k));

    if (model.nodeFileMode > 0) {
        Close(nodeDisRecordFile);
        nodeDisRecordFile = CreateTitled(".NodeDisRecord", "Nodal Displacement History Records File", true);
        if (dynamic) {
            Close(nodeVelRecordFile);
            Close(nodeAccRecordFile);
            nodeVelRecordFile = CreateTitled(".NodeVelRecord", "Nodal Velocity History Records File", true);
            nodeAccRecordFile = CreateTitled(".NodeAccRecord", "Nodal Acceleration History Records File", true);
        }
    }
    if (model.elemFileMode > 0) {
        Close(elemRecordFile);
        elemRecordFile = CreateTitled(".ElemRecord", "Element History Records File", true);
    }
    Close(stepCountFile);
    stepCountFile = Open(".BRINEL", "w+b");
}

void Recorder::OpenEigenFiles(Model& /*model*/)
{
    Close(eigenFile);
    eigenFile = CreateTitled(".Eigen", "Mode Shape Analysis Results File", true);
    Close(stepCountFile);
    stepCountFile = Open(".BRINEL", "w+b");
    Close(modeShapeFile);
    modeShapeFile = Open(".showMode", "w+b");
}

void Recorder::WriteResultHeader(int nodeSteps, int elementSteps, int energySteps, int forceGroupSteps)
{
    // Without any analysis that opened the result files there is no ".BRINEL" to write into.
    if (stepCountFile == nullptr) return;
    const std::int32_t totals[4] = {nodeSteps, elementSteps, energySteps, forceGroupSteps};
    std::fwrite(totals, sizeof(std::int32_t), 4, stepCountFile);
    std::fflush(stepCountFile);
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
    std::error_code ec;
    std::filesystem::remove(fileName, ec);
}

void Recorder::ReadRecord(std::vector<std::FILE*>& chunks, int chunkSize, int objectCount, int index, int s,
                          double* record, int recordDoubles)
{
    std::fill(record, record + recordDoubles, 0.0);
    const std::size_t chunk = static_cast<std::size_t>(s / chunkSize);
    if (chunk >= chunks.size() || chunks[chunk] == nullptr) return;
    std::FILE* file = chunks[chunk];
    const std::int64_t position =
        (static_cast<std::int64_t>(s % chunkSize) * objectCount + index) * recordDoubles * sizeof(double);
    // A positioned read: the stream's own position (where the next record is appended) stays, and
    // reading every record of every object costs one system call each instead of two seeks and a
    // read that also discards the stream's buffer.
    std::fflush(file);
    const std::size_t bytes = static_cast<std::size_t>(recordDoubles) * sizeof(double);
    std::size_t got = 0;
    while (got < bytes) {
        const ssize_t n = pread(fileno(file), reinterpret_cast<char*>(record) + got, bytes - got,
                                static_cast<off_t>(position + static_cast<std::int64_t>(got)));
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    std::fill(record + got / sizeof(double), record + recordDoubles, 0.0);
}

// ----- node results

void Recorder::RecordNodeResponse(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    if (nodeChunkSize < 1 || nodeRecordCount / nodeChunkSize >= static_cast<int>(nodeChunkFiles.size()))
        Fatal("Result File Error!\n", "More node output steps than the result files were opened for!\n",
              "Exit execute!");
    std::FILE* chunk = nodeChunkFiles[static_cast<std::size_t>(nodeRecordCount / nodeChunkSize)];
    ++nodeRecordCount;

    const bool text = model.nodeFileMode < 2;
    std::FILE* disp = nullptr;
    std::FILE* vel = nullptr;
    std::FILE* acc = nullptr;
    if (text) {
        disp = Open(".NodeAbsDisp", "a");
        if (dynamic) {
            vel = Open(".NodeAbsVel", "a");
            acc = Open(".NodeAcc", "a");
        }
    }
    static const char* const columns =
        "  Tag         UX           UY           UZ           RX           RY           RZ\n";
    if (text && model.numAbsOutNodes > 0) {
        if (!dynamic) {
            if (disp) std::fprintf(disp, "\n\n  Nodal Absolute Displacement at Step:  %-12d\n\n", static_cast<int>(t));
        } else {
            if (disp) std::fprintf(disp, "\n\n  Nodal Absolute Displacement at Time:  %-12.4f\n\n", t);
            if (vel) std::fprintf(vel, "\n\n  Nodal Absolute Velocity at Time:  %-12.4f\n\n", t);
            if (acc) std::fprintf(acc, "\n\n  Nodal Relative Acceleration at Time:  %-12.4f\n\n", t);
            if (vel) std::fputs(columns, vel);
            if (acc) std::fputs(columns, acc);
        }
        if (disp) std::fputs(columns, disp);
    }
    static const char* const line = "  %-5s%13.3E%13.3E%13.3E%13.3E%13.3E%13.3E\n";
    for (const Node* node : model.nodes) {
        const double* d = node->GetDisps();
        const double* v = node->GetVels();
        const double* a = node->GetAccs();
        if (text && node->IsOutput()) {
            const char* name = node->GetName().c_str();
            if (disp) std::fprintf(disp, line, name, d[0], d[1], d[2], d[3], d[4], d[5]);
            if (vel && acc) {
                std::fprintf(vel, line, name, v[0], v[1], v[2], v[3], v[4], v[5]);
                std::fprintf(acc, line, name, a[0], a[1], a[2], a[3], a[4], a[5]);
            }
        }
        double record[kNodeRecordDoubles];
        record[0] = t;
        for (int k = 0; k < 6; ++k) {
            record[1 + k] = d[k];
            record[7 + k] = v[k];
            record[13 + k] = a[k];
        }
        WriteDoubles(chunk, record, kNodeRecordDoubles);
    }
    for (std::FILE* f : {disp, vel, acc})
        if (f) std::fclose(f);

    for (const auto& [fileName, pairs] : nodeDofFiles) {
        std::FILE* file = std::fopen(fileName.c_str(), "a");
        if (file == nullptr) continue;
        if (nodeDofHeader) {
            std::fputs(" Time/Step", file);
            for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
                std::fprintf(file, "     %5s_%s_Dis.", pairs[k].c_str(), pairs[k + 1].c_str());
                std::fprintf(file, " %5s_%s_Vel.", pairs[k].c_str(), pairs[k + 1].c_str());
                std::fprintf(file, " %5s_%s_Acc.", pairs[k].c_str(), pairs[k + 1].c_str());
            }
            std::fputs("\n", file);
        }
        std::fprintf(file, "%9.3f", t);
        for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
            const int n = model.SearchNode(pairs[k]);
            const int dof = DofIndex(pairs[k + 1]);
            double d = 0, v = 0, a = 0;
            if (n < model.numNodes && dof >= 0) {
                const Node* node = model.nodes[static_cast<std::size_t>(n)];
                d = node->GetDisp(dof);
                v = node->GetVel(dof);
                a = node->GetAcc(dof);
            }
            std::fprintf(file, "     %13.3E", d);
            std::fprintf(file, " %13.3E", v);
            std::fprintf(file, " %13.3E", a);
        }
        std::fputs("\n", file);
        std::fclose(file);
    }
    nodeDofHeader = false;

    if (model.numRelOutPairs > 0) {
        static const char* const labels[6] = {" -----UX-----", " -----UY-----", " -----UZ-----",
                                              " -----RX-----", " -----RY-----", " -----RZ-----"};
        auto head = [&](std::FILE* file) {
            std::fputs("\n\n  Analysis  ", file);
            for (int k = 0; k < model.numRelOutPairs; ++k)
                std::fprintf(file, " %5s=>%-5s", model.nodes[model.relOutNode1[k]]->GetName().c_str(),
                             model.nodes[model.relOutNode2[k]]->GetName().c_str());
            std::fputs("\n", file);
            std::fputs("  Time/Step ", file);
            for (int k = 0; k < model.numRelOutPairs; ++k) std::fputs(labels[model.relOutDof[k]], file);
            std::fputs("\n", file);
        };
        auto row = [&](std::FILE* file, int kind) {
            std::fprintf(file, " %9.3f ", t);
            for (int k = 0; k < model.numRelOutPairs; ++k) {
                const Node* a = model.nodes[model.relOutNode1[k]];
                const Node* b = model.nodes[model.relOutNode2[k]];
                const int dof = model.relOutDof[k];
                std::fprintf(file, "%13.3E", a->GetResponse(kind, dof) - b->GetResponse(kind, dof));
            }
            std::fputs("\n", file);
        };
        if (nodeRelDispFile != nullptr) {
            if (relDispHeaderCount == 0) {
                head(nodeRelDispFile);
                ++relDispHeaderCount;
            }
            row(nodeRelDispFile, 0);
        }
        if (nodeRelVelFile != nullptr && nodeRelAccFile != nullptr) {
            if (relVelHeaderCount == 0) {
                head(nodeRelVelFile);
                head(nodeRelAccFile);
                ++relVelHeaderCount;
            }
            row(nodeRelVelFile, 1);
            row(nodeRelAccFile, 2);
        }
    }
}

void Recorder::RecordNodeEnvelope(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    std::FILE* file = Open(".NodeEnvelope", "a");
    if (file == nullptr) return;
    if (model.numAbsOutNodes > 0) {
        if (!dynamic)
            std::fprintf(file, "\n\n  Step:  %-12d\n\n", static_cast<int>(t));
        else
            std::fprintf(file, "\n\n  Time:  %-12.4f\n\n", t);
        auto block = [&](const char* word, auto envelope) {
            static const char* const dofs[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
            for (int k = 0; k < 6; ++k)
                std::fprintf(file, "%s------------- %s %s%s", k == 0 ? "  Node  " : "    ", dofs[k], word,
                             k == 5 ? "\n" : "");
            std::fputs("  Tag    Positive      Time     Negative      Time", file);
            for (int k = 0; k < 5; ++k) std::fputs("      Positive      Time     Negative      Time", file);
            std::fputs("\n", file);
            for (const Node* node : model.nodes) {
                if (!node->IsOutput()) continue;
                double mx[6], tmx[6], mn[6], tmn[6];
                envelope(node, mx, tmx, mn, tmn);
                std::fprintf(file, "  %-5s%11.3E%10.3f%13.3E%10.3f", node->GetName().c_str(), mx[0], tmx[0], mn[0],
                             tmn[0]);
                for (int k = 1; k < 6; ++k) std::fprintf(file, "%14.3E%10.3f%13.3E%10.3f", mx[k], tmx[k], mn[k], tmn[k]);
                std::fputs("\n", file);
            }
        };
        block("Displacement -------------", [](const Node* n, double* a, double* b, double* c, double* d) {
            n->GetEnvelope(a, b, c, d);
        });
        if (dynamic) {
            std::fputs("\n", file);
            block("Velocity -----------------", [](const Node* n, double* a, double* b, double* c, double* d) {
                n->GetVelocityEnvelope(a, b, c, d);
            });
            std::fputs("\n", file);
            block("Acceleratoin -------------", [](const Node* n, double* a, double* b, double* c, double* d) {
                n->GetAccelerationEnvelope(a, b, c, d);
            });
        }
    }
    std::fclose(file);
}

void Recorder::WriteNodeHistories(Model& model, int T)
{
    // Only steps that were written can be read back.
    T = std::min(T, static_cast<int>(nodeRecordCount));
    if (T <= 0) return;
    const int count = static_cast<int>(model.nodes.size());
    double r[kNodeRecordDoubles];
    static const char* const line = "  %-5s%9.3f %13.3E%13.3E%13.3E%13.3E%13.3E%13.3E\n";
    for (const auto& [fileName, names] : nodeFiles) {
        std::error_code ec;
        std::filesystem::remove(fileName, ec);
        std::FILE* file = std::fopen(fileName.c_str(), "a");
        if (file == nullptr) continue;
        std::fputs("  Tag   Time/Step    UX_Disp.     UY_Disp.     UZ_Disp.     RX_Disp.     RY_Disp.     RZ_Disp.\n",
                   file);
        for (const std::string& name : names) {
            const int n = model.SearchNode(name);
            if (n >= count) continue;
            const char* tag = model.nodes[static_cast<std::size_t>(n)]->GetName().c_str();
            for (int s = 0; s < T; ++s) {
                ReadRecord(nodeChunkFiles, nodeChunkSize, count, n, s, r, kNodeRecordDoubles);
                std::fprintf(file, line, tag, r[0], r[1], r[2], r[3], r[4], r[5], r[6]);
            }
            std::fputs("\n", file);
        }
        std::fclose(file);
    }
    if (model.nodeFileMode != 0 && model.numAbsOutNodes > 0) {
        static const char* const head =
            "\n\n  Tag   Time/Step       UX           UY           UZ           RX           RY           RZ\n";
        if (nodeVelRecordFile != nullptr || nodeAccRecordFile != nullptr) {
            for (int n = 0; n < count; ++n) {
                const Node* node = model.nodes[static_cast<std::size_t>(n)];
                if (!node->IsOutput()) continue;
                for (std::FILE* f : {nodeDisRecordFile, nodeVelRecordFile, nodeAccRecordFile})
                    if (f) std::fputs(head, f);
                const char* tag = node->GetName().c_str();
                for (int s = 0; s < T; ++s) {
                    ReadRecord(nodeChunkFiles, nodeChunkSize, count, n, s, r, kNodeRecordDoubles);
                    std::FILE* files[3] = {nodeDisRecordFile, nodeVelRecordFile, nodeAccRecordFile};
                    for (int k = 0; k < 3; ++k) {
                        const double* x = r + 1 + 6 * k;
                        if (files[k]) std::fprintf(files[k], line, tag, r[0], x[0], x[1], x[2], x[3], x[4], x[5]);
                    }
                }
            }
        } else if (nodeDisRecordFile != nullptr) {
            for (int n = 0; n < count; ++n) {
                const Node* node = model.nodes[static_cast<std::size_t>(n)];
                if (!node->IsOutput()) continue;
                std::fputs(head, nodeDisRecordFile);
                for (int s = 0; s < T; ++s) {
                    ReadRecord(nodeChunkFiles, nodeChunkSize, count, n, s, r, kNodeRecordDoubles);
                    std::fprintf(nodeDisRecordFile, "  %-5s%5d     %13.3E%13.3E%13.3E%13.3E%13.3E%13.3E\n",
                                 node->GetName().c_str(), static_cast<int>(r[0]), r[1], r[2], r[3], r[4], r[5], r[6]);
                }
            }
        }
        for (std::FILE* f : {nodeDisRecordFile, nodeVelRecordFile, nodeAccRecordFile})
            if (f) std::fflush(f);
        CloseAll(nodeChunkFiles);
    }
}

void Recorder::WriteRelativeNodeResponse(Model& model, int T)
{
    T = std::min(T, static_cast<int>(nodeRecordCount));
    if (T <= 0 || model.numRelOutPairs <= 0) return;
    static const char* const labels[6] = {" -----UX-----", " -----UY-----", " -----UZ-----",
                                          " -----RX-----", " -----RY-----", " -----RZ-----"};
    const int count = static_cast<int>(model.nodes.size());
    auto write = [&](std::FILE* file, int kind) {
        std::fputs("\n\n  Analysis  ", file);
        for (int k = 0; k < model.numRelOutPairs; ++k)
            std::fprintf(file, " %5s=>%-5s", model.nodes[model.relOutNode1[k]]->GetName().c_str(),
                         model.nodes[model.relOutNode2[k]]->GetName().c_str());
        std::fputs("\n  Time/Step ", file);
        for (int k = 0; k < model.numRelOutPairs; ++k) std::fputs(labels[model.relOutDof[k]], file);
        std::fputs("\n", file);
        double a[kNodeRecordDoubles], b[kNodeRecordDoubles];
        for (int s = 0; s < T; ++s) {
            ReadRecord(nodeChunkFiles, nodeChunkSize, count, model.relOutNode1[0], s, a, kNodeRecordDoubles);
            std::fprintf(file, " %9.3f ", a[0]);
            for (int k = 0; k < model.numRelOutPairs; ++k) {
                ReadRecord(nodeChunkFiles, nodeChunkSize, count, model.relOutNode1[k], s, a, kNodeRecordDoubles);
                ReadRecord(nodeChunkFiles, nodeChunkSize, count, model.relOutNode2[k], s, b, kNodeRecordDoubles);
                const int at = 1 + 6 * kind + model.relOutDof[k];
                std::fprintf(file, "%13.3E", a[at] - b[at]);
            }
            std::fputs("\n", file);
        }
    };
    if (nodeRelDispFile != nullptr) write(nodeRelDispFile, 0);
    if (nodeRelVelFile != nullptr && nodeRelAccFile != nullptr) {
        write(nodeRelVelFile, 1);
        write(nodeRelAccFile, 2);
    }
}

// ----- element, group-force, energy, mode-shape and test-data results

void Recorder::RecordElementResponse(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    if (elemChunkSize < 1 || elemRecordCount / elemChunkSize >= static_cast<int>(elemChunkFiles.size()))
        Fatal("Result File Error!\n", "More element output steps than the result files were opened for!\n",
              "Exit execute!");
    std::FILE* chunk = elemChunkFiles[static_cast<std::size_t>(elemRecordCount / elemChunkSize)];
    ++elemRecordCount;

    const bool text = model.elemFileMode < 2;
    std::FILE* file = nullptr;
    if (text) {
        file = Open(".Element", "a");
        if (file != nullptr) {
            if (!dynamic)
                std::fprintf(file, "\n\n  Element Response at Step:  %-12d\n", static_cast<int>(t));
            else
                std::fprintf(file, "\n\n  Element Response at Time:  %-12.4f\n", t);
        }
    }
    std::string lastType;
    for (Element* element : model.elements) {
        bool head = false;
        if (!NameText::Same(element->GetType(), lastType) && element->GetOutCode() == 1 && text) {
            head = true;
            lastType = element->GetType();
        }
        element->PrintResponse(file, chunk, t, head, text && file != nullptr);
    }
    if (file != nullptr) std::fclose(file);
}

void Recorder::RecordElementEnvelope(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    std::FILE* file = Open(".ElemEnvelope", "a");
    if (file == nullptr) return;
    if (!dynamic)
        std::fprintf(file, "\n\n  Element Response Envelopes at Step:  %-12d\n", static_cast<int>(t));
    else
        std::fprintf(file, "\n\n  Element Response Envelopes at Time:  %-12.4f\n", t);
    std::string lastType;
    for (Element* element : model.elements) {
        bool head = false;
        if (!NameText::Same(element->GetType(), lastType) && element->GetOutCode() == 1) {
            head = true;
            lastType = element->GetType();
        }
        element->PrintEnvelope(file, head);
    }
    std::fclose(file);
}

void Recorder::WriteElementHistories(Model& model, int T)
{
    T = std::min(T, static_cast<int>(elemRecordCount));
    if (T <= 0) return;
    const int count = static_cast<int>(model.elements.size());
    double r[Element::kRecordSize];
    auto history = [&](std::FILE* file, int e) {
        for (int s = 0; s < T; ++s) {
            ReadRecord(elemChunkFiles, elemChunkSize, count, e, s, r, Element::kRecordSize);
            model.elements[static_cast<std::size_t>(e)]->PrintHistoryLine(file, r, s == 0);
        }
    };
    for (const auto& [fileName, names] : elementFiles) {
        std::error_code ec;
        std::filesystem::remove(fileName, ec);
        std::FILE* file = std::fopen(fileName.c_str(), "a");
        if (file == nullptr) continue;
        for (const std::string& name : names) {
            const int e = FindElement(model, name);
            if (e >= 0) history(file, e);
        }
        std::fclose(file);
    }
    if (model.elemFileMode != 0) {
        if (elemRecordFile != nullptr)
            for (int e = 0; e < count; ++e)
                if (model.elements[static_cast<std::size_t>(e)]->GetOutCode() != 0) history(elemRecordFile, e);
        if (elemRecordFile != nullptr) std::fflush(elemRecordFile);
        CloseAll(elemChunkFiles);
    }
}

void Recorder::RecordGroupForce(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    const GroupData& g = model.groupData;
    std::FILE* files[3] = {Open(".SectionX", "a"), Open(".SectionY", "a"), Open(".SectionZ", "a")};
    const std::vector<double>* sums[3] = {&g.forceSumX, &g.forceSumY, &g.forceSumZ};
    const bool head = groupForceHeaderCount == 0;
    for (int k = 0; k < 3; ++k) {
        std::FILE* file = files[k];
        if (file == nullptr) continue;
        if (head) {
            std::fputs("\n\n  Time/Step ", file);
            for (int i = 0; i < g.numForceGroups; ++i)
                std::fprintf(file, "  %6s%-4s", "Group-", g.forceGroupNames[i].c_str());
            std::fputs("\n", file);
        }
        if (!dynamic)
            std::fprintf(file, "%10d ", static_cast<int>(t));
        else
            std::fprintf(file, "%10.3f ", t);
        for (int i = 0; i < g.numForceGroups; ++i) std::fprintf(file, "%12.3E", (*sums[k])[i]);
        std::fputs("\n", file);
        std::fclose(file);
    }
    if (head) ++groupForceHeaderCount;
}

void Recorder::RecordEnergy(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    const GroupData& g = model.groupData;
    std::FILE* file = Open(".Energy", "a");
    if (file == nullptr) return;
    if (energyHeaderCount == 0) {
        std::fputs("\n\n  Analysis     Unbalanced     Input       Kinetic     Damping     Strain  ", file);
        for (int i = 0; i < g.numEnergyGroups; ++i) std::fprintf(file, "   %-9s", "Element");
        std::fputs("\n", file);
        std::fputs("  Time/Step   Energy_Ratio    Energy      Energy      Energy      Energy   ", file);
        for (int i = 0; i < g.numEnergyGroups; ++i)
            std::fprintf(file, "  %6s%-4s", "Group-", g.energyGroupNames[i].c_str());
        std::fputs("\n", file);
        ++energyHeaderCount;
    }
    if (!dynamic)
        std::fprintf(file, "%10d", static_cast<int>(t));
    else
        std::fprintf(file, "%10.3f", t);
    WriteDoubles(energyHistoryFile, &t, 1);
    const double S = model.strainEnergy1 + model.strainEnergy2;
    const double input = model.inputEnergy;
    const double ratio =
        std::fabs(input) > 1e-13 ? (input - model.kineticEnergy - model.dampingEnergy - S) / input : 0.0;
    std::fprintf(file, "%12.2f%c   %12.3E%12.3E%12.3E%12.3E", 100.0 * ratio, '%', input, model.kineticEnergy,
                 model.dampingEnergy, S);
    const double energies[4] = {input, model.kineticEnergy, model.dampingEnergy, S};
    WriteDoubles(energyHistoryFile, energies, 4);
    for (int i = 0; i < g.numEnergyGroups; ++i) std::fprintf(file, "%12.3E", g.energySum[i]);
    WriteDoubles(energyHistoryFile, g.energySum.data(), static_cast<std::size_t>(g.numEnergyGroups));
    std::fputs("\n", file);
    std::fclose(file);
    if (energyHistoryFile != nullptr) std::fflush(energyHistoryFile);
}

void Recorder::RecordModeShapes(const double* shapes, const double* periods, int n, int numEquations, int mode1,
                                int mode2, double ratio1, double ratio2, double alpha, double beta, Model& model,
                                const Matrix& DOFIDTable)
{
    const int c = ++modeShapeCount;
    const std::int32_t count = n;
    if (modeShapeFile != nullptr) std::fwrite(&count, sizeof count, 1, modeShapeFile);
    std::FILE* file = eigenFile;
    static const char* const rule =
        " --------------------------------------------------------------------------------\n\n";
    auto print = [&](const char* format, auto... args) {
        if (file != nullptr) std::fprintf(file, format, args...);
    };
    print("\n\n  %d", c);
    print("%s", c == 1 ? "st" : c == 2 ? "nd" : c == 3 ? "rd" : "th");
    print("%s", " Mode Shape Analysis Method\n");
    print("%s", " ----------------------------------\n\n");
    print("%s", "  Mode1  Mode2  DampingRatio1  DampingRatio2\n");
    print("    %-5d  %-5d    %-13.3f  %-13.3f\n", mode1, mode2, ratio1, ratio2);
    print("%s", rule);
    print("%s", "  Natural Period\n\n");
    for (int i = 1; i <= n; ++i) print("  Period of Mode %-3d= %-13.4ESec.\n", i, periods[i - 1]);
    print("%s", rule);
    WriteDoubles(modeShapeFile, periods, static_cast<std::size_t>(std::max(n, 0)));
    print("%s", "       Alpha                 Beta\n");
    if (alpha < 1e-12 && beta < 1e-12)
        print("%s", "       N/A                   N/A\n");
    else
        print("  %-20.8E %-20.8E\n", alpha, beta);
    print("%s", rule);
    print("%s", "  Mode Shapes\n\n");
    for (int i = 1; i <= n; ++i) {
        print("  Mode %-d, Period = %-13.4ESec.\n\n", i, periods[i - 1]);
        print("%s", "  Node       UX          UY          UZ          RX          RY          RZ\n");
        for (std::size_t k = 0; k < model.nodes.size(); ++k) {
            print("  %-5s", model.nodes[k]->GetName().c_str());
            for (int d = 0; d < 6; ++d) {
                const int eq = static_cast<int>(k) < DOFIDTable.RowSize()
                                   ? static_cast<int>(DOFIDTable(static_cast<int>(k), d))
                                   : 0;
                const double value =
                    eq < 1 || eq > numEquations
                        ? 0.0
                        : shapes[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(numEquations) + eq - 1];
                print("%12.3E", value);
                WriteDoubles(modeShapeFile, &value, 1);
            }
            print("%s", "\n");
        }
        print("%s", rule);
    }
    if (file != nullptr) std::fflush(file);
    if (modeShapeFile != nullptr) std::fflush(modeShapeFile);
}

void Recorder::RecordDuctilityIndex(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    // Nothing opens the ductility-index file; without it there is nothing to write into.
    if (ductilityFile == nullptr) return;
    if (!dynamic)
        std::fprintf(ductilityFile, "\n\n  Step:  %-12d", static_cast<int>(t));
    else
        std::fprintf(ductilityFile, "\n\n  Time:  %-12.4f", t);
    bool first = true;
    for (Element* element : model.elements) {
        element->PrintDuctilityIndex(ductilityFile, first);
        first = false;
    }
}

void Recorder::RecordPseudoData(Model& model, float testTime, const std::vector<double>& values)
{
    const std::string m = std::to_string(++pseudoRecordCount);
    const std::string dump1 = std::string("r:\\T1\\KORVAL for MC\\2fbrbfp2bz.showPseudoData") + m;
    const std::string dump2 = std::string("c:\\2fbrbfp2bz.showPseudoData") + m;
    const std::string check = std::string("c:\\checkPseudoData.txt") + m;
    std::FILE* f1 = std::fopen(dump1.c_str(), "w+b");
    std::FILE* f2 = std::fopen(dump2.c_str(), "w+b");
    if (f1 == nullptr || f2 == nullptr) {
        if (f1) std::fclose(f1);
        if (f2) std::fclose(f2);
        Error(" Failed in opening ", dump1, " !");
        return;
    }
    std::FILE* fc = std::fopen(check.c_str(), "w");
    const double time = testTime;
    WriteDoubles(f1, &time, 1);
    WriteDoubles(f2, &time, 1);
    if (fc) std::fprintf(fc, "%f\n\n", time);
    for (const Node* node : model.nodes) {
        WriteDoubles(f1, node->GetDisps(), 6);
        WriteDoubles(f2, node->GetDisps(), 6);
        if (fc) {
            for (int k = 0; k < 6; ++k) std::fprintf(fc, "%f\t", node->GetDisp(k));
            std::fputs("\n", fc);
        }
    }
    WriteDoubles(f1, values.data(), values.size());
    WriteDoubles(f2, values.data(), values.size());
    if (fc)
        for (double v : values) std::fprintf(fc, "\n%f\t", v);
    std::FILE* scratch = std::fopen("temp01", "w");
    for (Element* element : model.elements) {
        if (scratch) element->PrintResponse(scratch, f1, time, false, false);
        if (fc) element->PrintResponse(fc, f2, time, false, true);
    }
    if (scratch) std::fclose(scratch);
    std::error_code ec;
    std::filesystem::remove("temp01", ec);
    std::fclose(f1);
    std::fclose(f2);
    if (fc) std::fclose(fc);
    for (const std::string& path : {dump1, dump2}) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (f == nullptr) {
            Error(" Failed in writing ", path, " !");
            return;
        }
        std::fclose(f);
    }
    for (const std::string& marker : {std::string("r:\\T1\\KORVAL for MC\\2fbrbfp2bz.fakePseudoData") + m,
                                      std::string("c:\\2fbrbfp2bz.fakePseudoData") + m}) {
        std::FILE* f = std::fopen(marker.c_str(), "w");
        if (f) std::fclose(f);
    }
}
