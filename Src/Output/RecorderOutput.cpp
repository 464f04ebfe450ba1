// The recorder's operations that walk the model: opening the result files for its nodes and
// elements, the records of every output step, the history tables read back at the end of the run
// and the keeping of a stopped run's finished steps. They are the Recorder class's own (declared
// in Recorder/Recorder.h, with its messages and file handling in Recorder/Recorder.cpp); this
// file stands above the elements and the model, which the rest of the recorder does not see.
#include "Recorder/Recorder.h"

#include "Element/Element.h"
#include "Format/TextFormat.h"
#include "Model/Model.h"
#include "Node/Node.h"
#include "Utility/EngineExit.h"
#include "Utility/Matrix.h"
#include "Utility/NameText.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>

namespace {

// Accepts 1 for static and 3 for dynamic. Where asserts are compiled out, any other value counts
// as static.
bool IsDynamic(int analysisType)
{
    assert(analysisType == 1 || analysisType == 3);
    return analysisType == 3;
}

// Find reports a missing name by an index outside the list, which becomes -1 here so that callers
// need one sign test.
int FindElement(const Model& model, std::string_view name)
{
    const int k = model.elements.Find(name);
    return k < static_cast<int>(model.elements.size()) ? k : -1;
}

// The position in the list is the DOF index used throughout the records, so "UZ" gives 2. An
// unknown word gives -1, and the order must stay that of the node's response arrays.
int DofIndex(std::string_view word)
{
    static const char* const words[] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
    for (int k = 0; k < 6; ++k)
        if (NameText::Same(word, words[k])) return k;
    return -1;
}

// Objects per run of records read back for the history tables: every step of the run at once,
// within about 2 MiB.
int BlockSize(std::int64_t steps, int objects, std::size_t recordBytes)
{
    constexpr std::int64_t kBlockBytes = std::int64_t{2} << 20;
    // With 1000 steps and records of 160 bytes, 2097152 / 160000 gives runs of 13 objects.
    // Counting at least one step keeps the divisor above zero.
    const std::int64_t run = kBlockBytes / (std::max<std::int64_t>(steps, 1) * static_cast<std::int64_t>(recordBytes));
    // The lower bound of 1 keeps the callers' loops advancing even when one object's records
    // exceed the block. The upper bound is held at 1 or more because std::clamp requires it not to
    // lie below the lower one.
    return static_cast<int>(std::clamp<std::int64_t>(run, 1, std::max(objects, 1)));
}

// A null file or an empty array is skipped without a report. Short writes are not reported either,
// so the caller has to look at the stream's error state afterwards.
void WriteDoubles(std::FILE* file, const double* values, std::size_t count)
{
    if (file != nullptr && count > 0) std::fwrite(values, sizeof(double), count, file);
}

}  // namespace

// Turns the finished part of a stopped run into readable results: the missing envelopes first,
// then the histories read back from the step files, and the header with the step totals last.
void Recorder::KeepFinishedSteps(Model& model)
{
    // stepCountFile is the last file OpenResultFiles opens, so while it is closed there is no full
    // set of files to complete.
    if (keepingFinishedSteps || !stepCountFile.IsOpen()) return;
    const FinishedSteps kept = GetFinishedSteps();
    if (kept.node <= 0 && kept.element <= 0) return;
    // A result file that has failed a write may have lost records of earlier steps with its
    // buffer: the stop has named it, and no step totals are written over a cut set.
    if (!ResultFilesGood()) return;
    // Set before anything is written, so that a second call, for example after a failure below,
    // returns at once.
    keepingFinishedSteps = true;
    // The envelopes of the current output step, unless it wrote both of them whole.
    constexpr unsigned kEnvelopes = kNodeEnvelopeKind | kElementEnvelopeKind;
    // Both envelopes are written again if either is missing or a record was cut short. A step that
    // finished the node envelope alone has one of the two bits set, which differs from the mask,
    // so both calls run.
    const bool envelopes = stepStarted && (recordOpen || (stepKinds & kEnvelopes) != kEnvelopes);
    // Cleared after the test above has used it and before the envelope calls begin records of
    // their own.
    recordOpen = false;
    try {
        if (envelopes) {
            RecordNodeEnvelope(model, stepAnalysisType, stepValue);
            RecordElementEnvelope(model, stepAnalysisType, stepValue);
        }
        // Each history is limited to its own count of finished steps, since nodes and elements may
        // have stopped at different steps. A failure in either one skips the header, so totals are
        // not written for histories that are incomplete.
        WriteNodeHistories(model, kept.node);
        WriteElementHistories(model, kept.element);
        WriteResultHeader(kept.node, kept.element, kept.energy, kept.forceGroup);
    } catch (const EngineExit&) {
        // Fatal has said which file failed; what could not be written stays unwritten.
    }
}

void Recorder::OpenStaticFiles(Model& model, std::int64_t totalNodeSteps, std::int64_t totalElementSteps)
{
    OpenResultFiles(model, totalNodeSteps, totalElementSteps, false);
}

void Recorder::OpenDynamicFiles(Model& model, std::int64_t totalNodeSteps, std::int64_t totalElementSteps)
{
    OpenResultFiles(model, totalNodeSteps, totalElementSteps, true);
}

// Checks the sizes, then creates the text tables, the binary step files and the history files for
// one analysis. A static analysis gets no velocity or acceleration files, and later methods rely
// on that by testing whether those files are open.
void Recorder::OpenResultFiles(Model& model, std::int64_t totalNodeSteps, std::int64_t totalElementSteps, bool dynamic)
{
    using Format::ChunkRule;
    // The chunk rule divides by the numbers of nodes and elements; check everything before any
    // file is created.
    const std::int64_t numNodes = static_cast<std::int64_t>(model.nodes.size());
    const std::int64_t numElements = static_cast<std::int64_t>(model.elements.size());
    if (numNodes < 1) Fatal(Msg::kNoNodeToRecord);
    if (numElements < 1) Fatal(Msg::kNoElementToRecord);
    // A step takes one record per node, and a step is not split between files. With 1000 nodes and
    // 160-byte records a step needs 160000 bytes, so a result below 1 means that not even one step
    // fits into a chunk.
    const std::int64_t nodeChunk = ChunkRule::StepsPerChunk(chunkBytes, numNodes, Format::NodeRecord::kBytes);
    const std::int64_t elemChunk = ChunkRule::StepsPerChunk(chunkBytes, numElements, Format::ElementRecord::kBytes);
    if (nodeChunk < 1) Fatal(Msg::kTooManyNodesForAFile, numNodes);
    if (elemChunk < 1) Fatal(Msg::kTooManyElementsForAFile, numElements);
    const std::int64_t nodeFiles = ChunkRule::FileCount(totalNodeSteps, nodeChunk);
    const std::int64_t elemFiles = ChunkRule::FileCount(totalElementSteps, elemChunk);
    // Too many files stop the run at this point, before the first one exists and before the count
    // is narrowed to 32 bits further down.
    if (nodeFiles > kMaxNodeChunkFiles)
        Fatal(Msg::kTooManyNodeStepFiles, totalNodeSteps, nodeFiles, kMaxNodeChunkFiles);
    if (elemFiles > kMaxElementChunkFiles)
        Fatal(Msg::kTooManyElementStepFiles, totalElementSteps, elemFiles, kMaxElementChunkFiles);

    // The tables that every output step appends to stay open to the end of the run.
    if (model.elemFileMode < 2) CreateTitled(elementTable, ".Element", "Element Response File", true);
    // The mode selects two kinds of text output: below 2 the tables written at each step, above 0
    // the history files written at the end. Mode 0 thus gives tables, 1 gives both and 2 gives
    // histories. The binary step files are created in all modes.
    if (model.nodeFileMode < 2) {
        CreateTitled(nodeDispTable, ".NodeAbsDisp", "Nodal Absolute Displacement File", true);
        if (dynamic) {
            CreateTitled(nodeVelTable, ".NodeAbsVel", "Nodal Absolute Velocity File", true);
            CreateTitled(nodeAccTable, ".NodeAcc", "Nodal Relative Acceleration File", true);
        }
    }
    // Relative results depend on the number of registered pairs and not on nodeFileMode.
    if (model.numRelOutPairs > 0) {
        CreateTitled(nodeRelDispFile, ".NodeRelDisp", "Relative Displacement between Nodes", true);
        if (dynamic) {
            CreateTitled(nodeRelVelFile, ".NodeRelVel", "Relative Velocity between Nodes", true);
            CreateTitled(nodeRelAccFile, ".NodeRelAcc", "Relative Acceleration between Nodes", true);
        }
    }
    CreateTitled(groupForceTables[0], ".SectionX", "X-Direction Group Force File", true);
    CreateTitled(groupForceTables[1], ".SectionY", "Y-Direction Group Force File", true);
    CreateTitled(groupForceTables[2], ".SectionZ", "Z-Direction Group Force File", true);
    CreateTitled(energyTable, ".Energy", "Energy Distribution File", true);
    // Energy has a binary file beside its text table. "w+b" empties the file and allows it to be
    // read back through the same handle.
    CloseOrStop(energyHistoryFile);
    OpenOrStop(energyHistoryFile, FileName(Format::kEnergySuffix), "w+b");
    CreateTitled(nodeEnvelopeTable, ".NodeEnvelope", "Nodal Envelopes File", true);
    CreateTitled(elemEnvelopeTable, ".ElemEnvelope", "Element Envelopes File", true);

    // RecordNodeResponse and RecordElementResponse pass these sizes on to find the file of a step,
    // and the history readers use them again, so they must not change while the files are in use.
    nodeChunkSize = static_cast<std::int32_t>(nodeChunk);
    elemChunkSize = static_cast<std::int32_t>(elemChunk);
    numNodeChunkFiles = static_cast<std::int32_t>(nodeFiles);
    numElemChunkFiles = static_cast<std::int32_t>(elemFiles);
    // Files of an earlier analysis are closed first. The lists have to be empty afterwards,
    // because createChunk takes a file's number from the length of its list.
    CloseAllOrStop(nodeChunkFiles);
    CloseAllOrStop(elemChunkFiles);
    // The elements write their records straight into these files and the histories are read back
    // from them: a chunk file that cannot be created stops the run instead of losing the results.
    auto createChunk = [&](std::vector<Format::OutputFile>& files, std::string_view suffix) {
        // The entry is added before the name is built, so numbering starts at 1: the third call
        // finds a size of 3 and creates file 3.
        files.emplace_back();
        OpenOrStop(files.back(), ChunkRule::FileName(modelPath, suffix, static_cast<std::int64_t>(files.size())),
                   "w+b");
    };
    for (int k = 1; k <= numNodeChunkFiles; ++k) createChunk(nodeChunkFiles, Format::kNodeStepSuffix);
    for (int k = 1; k <= numElemChunkFiles; ++k) createChunk(elemChunkFiles, Format::kElementStepSuffix);

    if (model.nodeFileMode > 0) {
        CreateTitled(nodeDisRecordFile, ".NodeDisRecord", "Nodal Displacement History Records File", true);
        if (dynamic) {
            CreateTitled(nodeVelRecordFile, ".NodeVelRecord", "Nodal Velocity History Records File", true);
            CreateTitled(nodeAccRecordFile, ".NodeAccRecord", "Nodal Acceleration History Records File", true);
        }
    }
    if (model.elemFileMode > 0) CreateTitled(elemRecordFile, ".ElemRecord", "Element History Records File", true);
    // This file stays last, because KeepFinishedSteps takes its being open as the sign that the
    // result files exist.
    CloseOrStop(stepCountFile);
    OpenOrStop(stepCountFile, FileName(Format::kStepTotalsSuffix), "w+b");
}

// ----- node results

void Recorder::RecordNodeResponse(Model& model, int analysisType, double t)
{
    // BeginRecord and EndRecord enclose the whole record of the step. A stop in between leaves
    // EndRecord uncalled, and KeepFinishedSteps has to deal with such an unfinished step.
    BeginRecord(kNodeKind, analysisType, t);
    using Format::NodeRecord;
    const bool dynamic = IsDynamic(analysisType);
    Format::OutputFile& chunk =
        NextChunk(nodeChunkFiles, nodeRecordCount, nodeChunkSize, Format::kNodeStepSuffix, kMaxNodeChunkFiles, 0);
    // NextChunk above has seen the count before this step, which is the step's zero-based number.
    // The increment precedes the writing, so after a stop the count may include a step whose
    // records are incomplete.
    ++nodeRecordCount;

    // The text tables only when the node output mode asks for them: nothing is formatted that no
    // file receives.
    const bool text = model.nodeFileMode < 2;
    // A null pointer means that this table is not wanted. The code below tests the pointers
    // instead of repeating the mode and analysis conditions.
    Format::OutputFile* disp = nullptr;
    Format::OutputFile* vel = nullptr;
    Format::OutputFile* acc = nullptr;
    if (text) {
        disp = &Appending(nodeDispTable, ".NodeAbsDisp");
        if (dynamic) {
            vel = &Appending(nodeVelTable, ".NodeAbsVel");
            acc = &Appending(nodeAccTable, ".NodeAcc");
        }
    }
    static const char* const columns =
        "  Tag         UX           UY           UZ           RX           RY           RZ\n";
    // Without output nodes no heading is written, which would otherwise stand above an empty table
    // at each step.
    if (text && model.numAbsOutNodes > 0) {
        if (!dynamic) {
            // In a static analysis t carries the step number as a double, hence the cast; in a
            // dynamic one it is the time.
            disp->Print("\n\n  Nodal Absolute Displacement at Step:  %-12d\n\n", static_cast<int>(t));
        } else {
            disp->Print("\n\n  Nodal Absolute Displacement at Time:  %-12.4f\n\n", t);
            vel->Print("\n\n  Nodal Absolute Velocity at Time:  %-12.4f\n\n", t);
            acc->Print("\n\n  Nodal Relative Acceleration at Time:  %-12.4f\n\n", t);
            vel->Put(columns);
            acc->Put(columns);
        }
        disp->Put(columns);
    }
    // "  %-5s%13.3E%13.3E%13.3E%13.3E%13.3E%13.3E\n"
    Format::TextFormat line;
    // The line is built in the shared buffer and written in one call. Clear has to follow, because
    // the DOF files and the relative tables further down use the same buffer.
    auto print = [&line](Format::OutputFile& file, const char* name, const double* x) {
        line.Text("  ").Str(name, -5);
        for (int k = 0; k < 6; ++k) line.Exp(x[k], 13, 3);
        line.Char('\n');
        file.Write(line.View());
        line.Clear();
    };
    double record[NodeRecord::kDoubles];
    // The binary file receives a record for each node in model order, whether or not the node is
    // marked for output. The readers find a node by its position, so skipping one would shift all
    // the nodes behind it.
    for (const Node* node : model.nodes) {
        const double* d = node->GetDisps();
        const double* v = node->GetVels();
        const double* a = node->GetAccs();
        if (text && node->IsOutput()) {
            const char* name = node->GetName().c_str();
            print(*disp, name, d);
            if (vel != nullptr && acc != nullptr) {
                print(*vel, name, v);
                print(*acc, name, a);
            }
        }
        // The layout is the same in static and dynamic analyses: time or step number, then
        // displacement, velocity and acceleration as kinds 0, 1 and 2. The fixed length is what
        // lets a record be located by arithmetic.
        record[NodeRecord::kTime] = t;
        for (int k = 0; k < 6; ++k) {
            record[NodeRecord::Response(0, k)] = d[k];
            record[NodeRecord::Response(1, k)] = v[k];
            record[NodeRecord::Response(2, k)] = a[k];
        }
        chunk.WriteDoubles(record, NodeRecord::kDoubles);
    }
    // The single writes above are not checked one by one; the files are checked once after the
    // loop, before the step can count as complete.
    Require(chunk);
    for (Format::OutputFile* f : {disp, vel, acc})
        if (f != nullptr) Require(*f);

    // The lookup by name runs on the first recorded step, and later steps use the stored indices.
    // Pairs registered after that would not get a column until the flag is reset.
    if (!nodeDofOutputsReady) {
        // The registry is complete once the input is read; its nodes and DOF words are found once.
        for (NodeDofOutput& output : nodeDofOutputs) CloseOrStop(output.file);
        nodeDofOutputs.clear();
        for (const auto& [fileName, pairs] : nodeDofFiles) {
            NodeDofOutput& output = nodeDofOutputs.emplace_back();
            OpenOrStop(output.file, fileName, "a");
            // Words come in pairs of node name and DOF. The bound k + 1 ignores a last word
            // without a partner: five words give the pairs at 0 and 2.
            for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
                // A name that is not found yields an index of numNodes or more. Such a pair, or
                // one with an unknown DOF, keeps its place as node -1, so the columns still match
                // the headings.
                const int n = model.SearchNode(pairs[k]);
                const int dof = DofIndex(pairs[k + 1]);
                output.columns.push_back(n < model.numNodes && dof >= 0 ? NodeDofColumn{n, dof} : NodeDofColumn{-1, 0});
            }
        }
        nodeDofOutputsReady = true;
    }
    // The outputs were built by walking nodeDofFiles, so both sequences run in step and the
    // iterator needs no search. Adding or removing an entry in one of them alone would put wrong
    // names above the columns.
    auto registered = nodeDofFiles.begin();
    for (NodeDofOutput& output : nodeDofOutputs) {
        const std::vector<std::string>& pairs = (registered++)->second;
        Format::OutputFile& file = output.file;
        // The heading is written from the registered words and so shows the names as the user gave
        // them. The flag is cleared after the loop, because all the files need the heading on the
        // same step.
        if (nodeDofHeader) {
            file.Put(" Time/Step");
            for (std::size_t k = 0; k + 1 < pairs.size(); k += 2) {
                file.Print("     %5s_%s_Dis.", pairs[k].c_str(), pairs[k + 1].c_str());
                file.Print(" %5s_%s_Vel.", pairs[k].c_str(), pairs[k + 1].c_str());
                file.Print(" %5s_%s_Acc.", pairs[k].c_str(), pairs[k + 1].c_str());
            }
            file.Put("\n");
        }
        // "%9.3f", then "     %13.3E", " %13.3E", " %13.3E" per column
        line.Fixed(t, 9, 3);
        for (const NodeDofColumn& column : output.columns) {
            // The zeros remain for a column whose node or DOF was not found.
            double d = 0, v = 0, a = 0;
            if (column.node >= 0) {
                const Node* node = model.nodes[static_cast<std::size_t>(column.node)];
                d = node->GetDisp(column.dof);
                v = node->GetVel(column.dof);
                a = node->GetAcc(column.dof);
            }
            line.Text("     ").Exp(d, 13, 3).Char(' ').Exp(v, 13, 3).Char(' ').Exp(a, 13, 3);
        }
        line.Char('\n');
        file.Write(line.View());
        line.Clear();
        Require(file);
    }
    nodeDofHeader = false;

    if (model.numRelOutPairs > 0) {
        // The labels are 13 characters wide, as are the "%13.3E" values and the " %5s=>%-5s" pair
        // names, so a column lines up as long as names have at most five characters.
        static const char* const labels[6] = {" -----UX-----", " -----UY-----", " -----UZ-----",
                                              " -----RX-----", " -----RY-----", " -----RZ-----"};
        // Two heading lines: the node pairs, then the DOF compared for each pair.
        auto head = [&](Format::OutputFile& file) {
            file.Put("\n\n  Analysis  ");
            for (int k = 0; k < model.numRelOutPairs; ++k)
                file.Print(" %5s=>%-5s", model.nodes[model.relOutNode1[k]]->GetName().c_str(),
                           model.nodes[model.relOutNode2[k]]->GetName().c_str());
            file.Put("\n");
            file.Put("  Time/Step ");
            for (int k = 0; k < model.numRelOutPairs; ++k) file.Put(labels[model.relOutDof[k]]);
            file.Put("\n");
        };
        // " %9.3f ", then "%13.3E" per pair
        auto row = [&](Format::OutputFile& file, int kind) {
            line.Char(' ').Fixed(t, 9, 3).Char(' ');
            for (int k = 0; k < model.numRelOutPairs; ++k) {
                const Node* a = model.nodes[model.relOutNode1[k]];
                const Node* b = model.nodes[model.relOutNode2[k]];
                const int dof = model.relOutDof[k];
                // The value is the first node's response minus the second's, so 0.030 and 0.010
                // print as 2.000E-02. The same kind number selects the response in GetResponse and
                // in the binary records.
                line.Exp(a->GetResponse(kind, dof) - b->GetResponse(kind, dof), 13, 3);
            }
            line.Char('\n');
            file.Write(line.View());
            line.Clear();
            Require(file);
        };
        // The open files decide what is written. The velocity and acceleration files are opened as
        // a pair for dynamic analyses, so a static one passes them by.
        if (nodeRelDispFile.IsOpen()) {
            // The counter makes the heading appear once, above the first row, with later steps
            // adding rows beneath it. Velocity and acceleration share a second counter.
            if (relDispHeaderCount == 0) {
                head(nodeRelDispFile);
                ++relDispHeaderCount;
            }
            row(nodeRelDispFile, 0);
        }
        if (nodeRelVelFile.IsOpen() && nodeRelAccFile.IsOpen()) {
            if (relVelHeaderCount == 0) {
                head(nodeRelVelFile);
                head(nodeRelAccFile);
                ++relVelHeaderCount;
            }
            row(nodeRelVelFile, 1);
            row(nodeRelAccFile, 2);
        }
    }
    EndRecord();
}

// Appends the extremes the nodes hold at this moment, so the envelopes must have been updated for
// the step before this call. In a static analysis the "Time" columns carry step numbers, as
// UpdateEnvelopeAtStep stored them.
void Recorder::RecordNodeEnvelope(Model& model, int analysisType, double t)
{
    BeginRecord(kNodeEnvelopeKind, analysisType, t);
    const bool dynamic = IsDynamic(analysisType);
    Format::OutputFile& file = Appending(nodeEnvelopeTable, ".NodeEnvelope");
    if (model.numAbsOutNodes > 0) {
        if (!dynamic)
            file.Print("\n\n  Step:  %-12d\n\n", static_cast<int>(t));
        else
            file.Print("\n\n  Time:  %-12.4f\n\n", t);
        Format::TextFormat line;
        // One layout serves all three tables; the caller supplies the heading word and the getter
        // that fills the four arrays.
        auto block = [&](const char* word, auto envelope) {
            static const char* const dofs[6] = {"UX", "UY", "UZ", "RX", "RY", "RZ"};
            for (int k = 0; k < 6; ++k)
                file.Print("%s------------- %s %s%s", k == 0 ? "  Node  " : "    ", dofs[k], word, k == 5 ? "\n" : "");
            file.Put("  Tag    Positive      Time     Negative      Time");
            // The first group has its own heading above because its columns follow the node tag
            // and are narrower; these are the other five DOFs.
            for (int k = 0; k < 5; ++k) file.Put("      Positive      Time     Negative      Time");
            file.Put("\n");
            for (const Node* node : model.nodes) {
                if (!node->IsOutput()) continue;
                // The getters write one value per DOF without being told the array size, so each
                // array needs room for six.
                double mx[6], tmx[6], mn[6], tmn[6];
                envelope(node, mx, tmx, mn, tmn);
                // "  %-5s%11.3E%10.3f%13.3E%10.3f", then "%14.3E%10.3f%13.3E%10.3f" for UY to RZ
                line.Text("  ").Str(node->GetName().c_str(), -5);
                line.Exp(mx[0], 11, 3).Fixed(tmx[0], 10, 3).Exp(mn[0], 13, 3).Fixed(tmn[0], 10, 3);
                for (int k = 1; k < 6; ++k)
                    line.Exp(mx[k], 14, 3).Fixed(tmx[k], 10, 3).Exp(mn[k], 13, 3).Fixed(tmn[k], 10, 3);
                line.Char('\n');
                file.Write(line.View());
                line.Clear();
            }
        };
        block("Displacement -------------",
              [](const Node* n, double* a, double* b, double* c, double* d) { n->GetEnvelope(a, b, c, d); });
        // Velocity and acceleration envelopes are left out of static output.
        if (dynamic) {
            file.Put("\n");
            block("Velocity -----------------", [](const Node* n, double* a, double* b, double* c, double* d) {
                n->GetVelocityEnvelope(a, b, c, d);
            });
            file.Put("\n");
            block("Acceleratoin -------------", [](const Node* n, double* a, double* b, double* c, double* d) {
                n->GetAccelerationEnvelope(a, b, c, d);
            });
        }
    }
    Require(file);
    EndRecord();
}

// Rebuilds node histories from the binary step files. The registered files come first, with
// displacements of the named nodes; the record files follow, with all output nodes, if the mode
// asks for them. T limits the steps, and zero or fewer writes nothing.
void Recorder::WriteNodeHistories(Model& model, std::int64_t T)
{
    using Format::NodeRecord;
    // Only steps that were written can be read back.
    T = std::min<std::int64_t>(T, nodeRecordCount);
    if (T <= 0) return;
    const int count = static_cast<int>(model.nodes.size());
    // The reader needs the same steps per file, node count and record length as were used in
    // writing, since a record's place follows from these numbers alone.
    Format::StepFileReader reader =
        HistoryReader(nodeChunkFiles, Format::kNodeStepSuffix, nodeChunkSize, count, NodeRecord::kDoubles);
    double r[NodeRecord::kDoubles];
    Format::TextFormat line;
    // "  %-5s%9.3f %13.3E%13.3E%13.3E%13.3E%13.3E%13.3E\n"
    auto append = [](Format::TextFormat& text, const char* tag, const double* record, int kind) {
        text.Text("  ").Str(tag, -5).Fixed(record[NodeRecord::kTime], 9, 3).Char(' ');
        for (int k = 0; k < 6; ++k) text.Exp(record[NodeRecord::Response(kind, k)], 13, 3);
        text.Char('\n');
    };
    auto print = [&line, &append](Format::OutputFile& file, const char* tag, const double* record, int kind) {
        append(line, tag, record, kind);
        file.Write(line.View());
        line.Clear();
    };
    Format::TextFormat lines;  // a node's lines of one file
    for (const auto& [fileName, names] : nodeFiles) {
        std::error_code ec;
        // The file is opened for appending below, so an earlier run's copy has to go first. The
        // error code keeps a file that does not exist from raising an exception.
        std::filesystem::remove(fileName, ec);
        Format::OutputFile file;
        OpenOrStop(file, fileName, "a");
        file.Put("  Tag   Time/Step    UX_Disp.     UY_Disp.     UZ_Disp.     RX_Disp.     RY_Disp.     RZ_Disp.\n");
        for (const std::string& name : names) {
            const int n = model.SearchNode(name);
            // An unknown node is passed over, and the file keeps its heading and the other nodes.
            if (n >= count) continue;
            // The node as the Output line named it, as the node-DOF files show it.
            for (std::int64_t s = 0; s < T; ++s) {
                // Named nodes are read one record at a time, for few nodes over many steps; the
                // complete record files below use blocks instead.
                ReadOrStop(reader, s, n, r);
                print(file, name.c_str(), r, 0);
            }
            file.Put("\n");
            Require(file);
        }
        CloseOrStop(file);
    }
    if (model.nodeFileMode != 0 && model.numAbsOutNodes > 0) {
        static const char* const head =
            "\n\n  Tag   Time/Step       UX           UY           UZ           RX           RY           RZ\n";
        Format::OutputFile* files[3] = {&nodeDisRecordFile, &nodeVelRecordFile, &nodeAccRecordFile};
        // An open velocity or acceleration file marks a dynamic analysis. This selects between
        // lines with a time in decimals and lines with a whole step number.
        const bool all = nodeVelRecordFile.IsOpen() || nodeAccRecordFile.IsOpen();
        if (all || nodeDisRecordFile.IsOpen()) {
            // The nodes' records are read a run of nodes at a time, every step at once.
            const int run = BlockSize(T, count, NodeRecord::kBytes);
            // With 25 nodes and runs of 10 the ranges are 0 to 9, 10 to 19 and 20 to 24; the
            // minimum below shortens the last one.
            for (int first = 0; first < count; first += run) {
                const int n1 = std::min(count, first + run);
                bool any = false;
                // A run without an output node is skipped before its records are read, which saves
                // the largest cost of the loop.
                for (int n = first; n < n1 && !any; ++n) any = model.nodes[static_cast<std::size_t>(n)]->IsOutput();
                if (!any) continue;
                const double* block = ReadBlock(reader, T, first, n1 - first);
                for (int n = first; n < n1; ++n) {
                    const Node* node = model.nodes[static_cast<std::size_t>(n)];
                    if (!node->IsOutput()) continue;
                    const char* tag = node->GetName().c_str();
                    auto at = [&](std::int64_t s) {
                        // The block holds whole steps one after another, and within a step the
                        // nodes of the run. For a run of four nodes starting at node 8, node 10 at
                        // step 3 is record 3 * 4 + 2 = 14.
                        return &block[static_cast<std::size_t>((s * (n1 - first) + (n - first)) *
                                                               NodeRecord::kDoubles)];
                    };
                    if (all) {
                        // Each file's lines of the node in one write.
                        for (int k = 0; k < 3; ++k) {
                            // The loop index k serves both as the file's place in the list and as
                            // the response kind, so files must stay in the order displacement,
                            // velocity, acceleration.
                            if (!files[k]->IsOpen()) continue;
                            lines.Text(head);
                            for (std::int64_t s = 0; s < T; ++s) append(lines, tag, at(s), k);
                            files[k]->Write(lines.View());
                            lines.Clear();
                        }
                    } else {
                        lines.Text(head);
                        // "  %-5s%5d     %13.3E%13.3E%13.3E%13.3E%13.3E%13.3E\n"
                        for (std::int64_t s = 0; s < T; ++s) {
                            const double* x = at(s);
                            // The record stores the step number as a double, and the cast restores
                            // the whole number for the "Step" column.
                            lines.Text("  ").Str(tag, -5).Int(static_cast<int>(x[NodeRecord::kTime]), 5).Text("     ");
                            for (int k = 0; k < 6; ++k) lines.Exp(x[NodeRecord::Response(0, k)], 13, 3);
                            lines.Char('\n');
                        }
                        nodeDisRecordFile.Write(lines.View());
                        lines.Clear();
                    }
                    for (Format::OutputFile* f : files) Require(*f);
                }
            }
        }
        // Buffered text may fail as late as the flush, so a failed flush is passed to Require as
        // well.
        for (Format::OutputFile* f : files)
            if (!f->Flush()) Require(*f);
        // The reader works on these files, so they may be closed only after the last block has
        // been read.
        CloseAllOrStop(nodeChunkFiles);
    }
}

// Writes the same tables as the relative part of RecordNodeResponse, but takes the values from the
// binary step files instead of the live nodes.
void Recorder::WriteRelativeNodeResponse(Model& model, std::int64_t T)
{
    using Format::NodeRecord;
    T = std::min<std::int64_t>(T, nodeRecordCount);
    // The test for pairs also protects the access to relOutNode1[0] below.
    if (T <= 0 || model.numRelOutPairs <= 0) return;
    static const char* const labels[6] = {" -----UX-----", " -----UY-----", " -----UZ-----",
                                          " -----RX-----", " -----RY-----", " -----RZ-----"};
    const int count = static_cast<int>(model.nodes.size());
    Format::StepFileReader reader =
        HistoryReader(nodeChunkFiles, Format::kNodeStepSuffix, nodeChunkSize, count, NodeRecord::kDoubles);
    auto write = [&](Format::OutputFile& file, int kind) {
        file.Put("\n\n  Analysis  ");
        for (int k = 0; k < model.numRelOutPairs; ++k)
            file.Print(" %5s=>%-5s", model.nodes[model.relOutNode1[k]]->GetName().c_str(),
                       model.nodes[model.relOutNode2[k]]->GetName().c_str());
        file.Put("\n  Time/Step ");
        for (int k = 0; k < model.numRelOutPairs; ++k) file.Put(labels[model.relOutDof[k]]);
        file.Put("\n");
        double a[NodeRecord::kDoubles], b[NodeRecord::kDoubles];
        for (std::int64_t s = 0; s < T; ++s) {
            // Each node's record of a step carries the same time, so that of the first pair's
            // first node supplies the row's label. The buffer is then reused for the pairs.
            ReadOrStop(reader, s, model.relOutNode1[0], a);
            file.Print(" %9.3f ", a[NodeRecord::kTime]);
            for (int k = 0; k < model.numRelOutPairs; ++k) {
                ReadOrStop(reader, s, model.relOutNode1[k], a);
                ReadOrStop(reader, s, model.relOutNode2[k], b);
                // Both nodes of a pair are compared in the same DOF, so one offset serves both
                // records.
                const int at = NodeRecord::Response(kind, model.relOutDof[k]);
                file.Print("%13.3E", a[at] - b[at]);
            }
            file.Put("\n");
        }
        Require(file);
    };
    if (nodeRelDispFile.IsOpen()) write(nodeRelDispFile, 0);
    if (nodeRelVelFile.IsOpen() && nodeRelAccFile.IsOpen()) {
        write(nodeRelVelFile, 1);
        write(nodeRelAccFile, 2);
    }
}

// ----- element, group-force, energy, mode-shape and test-data results

void Recorder::RecordElementResponse(Model& model, int analysisType, double t)
{
    // Follows the pattern of RecordNodeResponse: one record per element goes to the binary file,
    // and the text table is added when elemFileMode is below 2.
    BeginRecord(kElementKind, analysisType, t);
    const bool dynamic = IsDynamic(analysisType);
    Format::OutputFile& chunk =
        NextChunk(elemChunkFiles, elemRecordCount, elemChunkSize, Format::kElementStepSuffix, kMaxElementChunkFiles, 1);
    ++elemRecordCount;

    const bool text = model.elemFileMode < 2;
    Format::OutputFile* file = nullptr;
    if (text) {
        file = &Appending(elementTable, ".Element");
        if (!dynamic)
            file->Print("\n\n  Element Response at Step:  %-12d\n", static_cast<int>(t));
        else
            file->Print("\n\n  Element Response at Time:  %-12.4f\n", t);
    }
    // The records go to the chunk file a batch at a time, each filled where it is written from.
    constexpr std::size_t kDoubles = Format::ElementRecord::kDoubles;
    // Allocated on the first step and kept for later ones, so that recording a step does not
    // allocate the batch again.
    if (!recordBatch) recordBatch.reset(new Element::ResultRecord[kRecordBatch]);
    std::size_t batched = 0;
    std::string lastType;
    for (Element* element : model.elements) {
        bool head = false;
        // A heading is asked for when the type differs from that of the last output element. Types
        // A, A, B, A give headings at the first, third and fourth element. Elements with another
        // output code neither print a heading nor change lastType.
        if (text && element->GetOutCode() == 1 && !NameText::Same(element->GetType(), lastType)) {
            head = true;
            lastType = element->GetType();
        }
        // The call is made for all elements; the output code influences only the heading flag
        // here.
        if (file != nullptr) element->PrintResponse(file->Handle(), head);
        Element::ResultRecord& record = recordBatch[batched];
        // The slot still holds a record of an earlier batch or step. Clearing it first makes
        // entries that an element does not fill read as zero instead of as another element's
        // result.
        std::fill(std::begin(record), std::end(record), 0.0);
        element->FillResultRecord(record, t);
        // Full batches are written at once and the remainder after the loop: with a batch of 4,
        // ten elements give writes of 4, 4 and 2. Without the last write the final elements would
        // be lost and the later records displaced.
        if (++batched == kRecordBatch) {
            chunk.WriteDoubles(recordBatch[0], batched * kDoubles);
            batched = 0;
        }
    }
    if (batched > 0) chunk.WriteDoubles(recordBatch[0], batched * kDoubles);
    Require(chunk);
    if (file != nullptr) Require(*file);
    EndRecord();
}

// Writes a single element's record without the batch, using a member as buffer; RecordPseudoData
// uses it. Write errors are left for the caller to find on the stream.
void Recorder::WriteElementRecord(Element& element, double t, std::FILE* file)
{
    std::fill(std::begin(elementRecord), std::end(elementRecord), 0.0);
    element.FillResultRecord(elementRecord, t);
    WriteDoubles(file, elementRecord, Format::ElementRecord::kDoubles);
}

// Appends the envelopes the elements hold at this moment. KeepFinishedSteps calls it for a stopped
// run too, with the values of the step that was under way.
void Recorder::RecordElementEnvelope(Model& model, int analysisType, double t)
{
    BeginRecord(kElementEnvelopeKind, analysisType, t);
    const bool dynamic = IsDynamic(analysisType);
    Format::OutputFile& file = Appending(elemEnvelopeTable, ".ElemEnvelope");
    if (!dynamic)
        file.Print("\n\n  Element Response Envelopes at Step:  %-12d\n", static_cast<int>(t));
    else
        file.Print("\n\n  Element Response Envelopes at Time:  %-12.4f\n", t);
    std::string lastType;
    for (Element* element : model.elements) {
        bool head = false;
        // The same heading rule as in RecordElementResponse, with its own lastType, so each
        // envelope record starts with a fresh heading.
        if (element->GetOutCode() == 1 && !NameText::Same(element->GetType(), lastType)) {
            head = true;
            lastType = element->GetType();
        }
        element->PrintEnvelope(file.Handle(), head);
    }
    Require(file);
    EndRecord();
}

// The element counterpart of WriteNodeHistories: registered files first, then the common record
// file for elements with a nonzero output code. The elements format their own lines from the
// stored records.
void Recorder::WriteElementHistories(Model& model, std::int64_t T)
{
    using Format::ElementRecord;
    T = std::min<std::int64_t>(T, elemRecordCount);
    if (T <= 0) return;
    const int count = static_cast<int>(model.elements.size());
    Format::StepFileReader reader =
        HistoryReader(elemChunkFiles, Format::kElementStepSuffix, elemChunkSize, count, ElementRecord::kDoubles);
    double r[ElementRecord::kDoubles];
    for (const auto& [fileName, names] : elementFiles) {
        std::error_code ec;
        std::filesystem::remove(fileName, ec);
        Format::OutputFile file;
        OpenOrStop(file, fileName, "a");
        for (const std::string& name : names) {
            const int e = FindElement(model, name);
            // A name without an element adds nothing to the file; the remaining names are still
            // written.
            if (e < 0) continue;
            for (std::int64_t s = 0; s < T; ++s) {
                ReadOrStop(reader, s, e, r);
                // The last argument is true at the first step, so the element can place its
                // heading above its own lines.
                model.elements[static_cast<std::size_t>(e)]->PrintHistoryLine(file.Handle(), r, s == 0);
            }
            Require(file);
        }
        CloseOrStop(file);
    }
    if (model.elemFileMode != 0) {
        if (elemRecordFile.IsOpen()) {
            // The elements' records are read a run of elements at a time, every step at once.
            const int run = BlockSize(T, count, ElementRecord::kBytes);
            for (int first = 0; first < count; first += run) {
                const int e1 = std::min(count, first + run);
                bool any = false;
                // Any nonzero code counts here, whereas the headings of the step tables ask for
                // the code 1.
                for (int e = first; e < e1 && !any; ++e)
                    any = model.elements[static_cast<std::size_t>(e)]->GetOutCode() != 0;
                if (!any) continue;
                const double* block = ReadBlock(reader, T, first, e1 - first);
                for (int e = first; e < e1; ++e) {
                    Element* element = model.elements[static_cast<std::size_t>(e)];
                    if (element->GetOutCode() == 0) continue;
                    for (std::int64_t s = 0; s < T; ++s) {
                        // Same arrangement as for nodes: steps outside, elements of the run
                        // inside. In a run of five elements, the third one at step 2 is record 2 *
                        // 5 + 2 = 12.
                        const double* record = &block[static_cast<std::size_t>((s * (e1 - first) + (e - first)) *
                                                                               ElementRecord::kDoubles)];
                        element->PrintHistoryLine(elemRecordFile.Handle(), record, s == 0);
                    }
                    Require(elemRecordFile);
                }
            }
            if (!elemRecordFile.Flush()) Require(elemRecordFile);
        }
        // Must follow the last use of the reader, which takes its records from these files.
        CloseAllOrStop(elemChunkFiles);
    }
}

void Recorder::RecordGroupForce(Model& model, int analysisType, double t)
{
    BeginRecord(kGroupForceKind, analysisType, t);
    const bool dynamic = IsDynamic(analysisType);
    const GroupData& g = model.groupData;
    static const char* const suffixes[3] = {".SectionX", ".SectionY", ".SectionZ"};
    // Pointers, so the sums are read where the model keeps them and are not copied at each step.
    // Their order matches the suffixes and groupForceTables.
    const std::vector<double>* sums[3] = {&g.forceSumX, &g.forceSumY, &g.forceSumZ};
    // Read once before the loop, because all three files need the heading on the first record; the
    // counter is raised after the loop for the same reason.
    const bool head = groupForceHeaderCount == 0;
    Format::TextFormat line;
    for (int k = 0; k < 3; ++k) {
        Format::OutputFile& file = Appending(groupForceTables[k], suffixes[k]);
        if (head) {
            file.Put("\n\n  Time/Step ");
            for (int i = 0; i < g.numForceGroups; ++i) file.Print("  %6s%-4s", "Group-", g.forceGroupNames[i].c_str());
            file.Put("\n");
        }
        // "%10d " with the step or "%10.3f " with the time, then "%12.3E" per group
        if (!dynamic)
            line.Int(static_cast<int>(t), 10).Char(' ');
        else
            line.Fixed(t, 10, 3).Char(' ');
        // The sums must hold at least numForceGroups entries, as the index is not checked.
        for (int i = 0; i < g.numForceGroups; ++i) line.Exp((*sums[k])[i], 12, 3);
        line.Char('\n');
        file.Write(line.View());
        line.Clear();
        Require(file);
    }
    if (head) ++groupForceHeaderCount;
    ++groupForceRecordCount;
    EndRecord();
}

// Writes one line of energies to the text table and the same figures in full precision to the
// binary history.
void Recorder::RecordEnergy(Model& model, int analysisType, double t)
{
    BeginRecord(kEnergyKind, analysisType, t);
    using Format::EnergyRecord;
    const bool dynamic = IsDynamic(analysisType);
    const GroupData& g = model.groupData;
    Format::OutputFile& file = Appending(energyTable, ".Energy");
    if (energyHeaderCount == 0) {
        file.Put("\n\n  Analysis     Unbalanced     Input       Kinetic     Damping     Strain  ");
        for (int i = 0; i < g.numEnergyGroups; ++i) file.Print("   %-9s", "Element");
        file.Put("\n");
        file.Put("  Time/Step   Energy_Ratio    Energy      Energy      Energy      Energy   ");
        for (int i = 0; i < g.numEnergyGroups; ++i) file.Print("  %6s%-4s", "Group-", g.energyGroupNames[i].c_str());
        file.Put("\n");
        ++energyHeaderCount;
    }
    const double S = model.strainEnergy1 + model.strainEnergy2;
    const double input = model.inputEnergy;
    // The share of the input energy that the other terms do not account for. Input 200 with
    // kinetic 50, damping 30 and strain 110 leaves 10, a ratio of 0.05 printed as 5.00%. A
    // near-zero input gives 0, since dividing by it would yield a meaningless or infinite figure.
    const double ratio =
        std::fabs(input) > 1e-13 ? (input - model.kineticEnergy - model.dampingEnergy - S) / input : 0.0;
    // "%10d" or "%10.3f", "%12.2f%c   %12.3E%12.3E%12.3E%12.3E", then "%12.3E" per group
    Format::TextFormat line;
    if (!dynamic)
        line.Int(static_cast<int>(t), 10);
    else
        line.Fixed(t, 10, 3);
    line.Fixed(100.0 * ratio, 12, 2).Char('%').Text("   ").Exp(input, 12, 3).Exp(model.kineticEnergy, 12, 3);
    line.Exp(model.dampingEnergy, 12, 3).Exp(S, 12, 3);
    for (int i = 0; i < g.numEnergyGroups; ++i) line.Exp(g.energySum[i], 12, 3);
    line.Char('\n');
    file.Write(line.View());
    Require(file);

    // A negative count is treated as no groups, so the size computed from it stays valid.
    const int groups = std::max(g.numEnergyGroups, 0);
    // The size must be set before the entries are filled. The vector is a member, so later steps
    // with the same number of groups reuse its memory.
    energyRecord.resize(static_cast<std::size_t>(EnergyRecord::Doubles(groups)));
    energyRecord[EnergyRecord::kTime] = t;
    energyRecord[EnergyRecord::kInput] = input;
    energyRecord[EnergyRecord::kKinetic] = model.kineticEnergy;
    energyRecord[EnergyRecord::kDamping] = model.dampingEnergy;
    energyRecord[EnergyRecord::kStrain] = S;
    for (int i = 0; i < groups; ++i)
        energyRecord[static_cast<std::size_t>(EnergyRecord::kFirstGroup + i)] = g.energySum[i];
    if (energyHistoryFile.IsOpen()) {
        energyHistoryFile.WriteDoubles(energyRecord.data(), energyRecord.size());
        Require(energyHistoryFile);
    }
    // The step is counted even when the binary file is closed, because the text line has been
    // written.
    ++energyRecordCount;
    EndRecord();
}

// Writes one mode-shape analysis to a text file and a binary file, each only if it is open. The
// binary block holds the mode count, the periods, and then six values per node for each mode in
// turn; a reader depends on this order.
void Recorder::RecordModeShapes(const double* shapes, const double* periods, int n, int numEquations, int mode1,
                                int mode2, double ratio1, double ratio2, double alpha, double beta, Model& model,
                                const Matrix& DOFIDTable)
{
    const int c = ++modeShapeCount;
    const std::int32_t count = n;
    // The count is written as raw bytes, so a change of its type must fail to compile rather than
    // shift everything behind it.
    static_assert(sizeof count == Format::ModeShapeBlock::kCountBytes);
    if (modeShapeFile.IsOpen()) modeShapeFile.Write(&count, sizeof count);
    Format::OutputFile& file = eigenFile;
    static const char* const rule =
        " --------------------------------------------------------------------------------\n\n";
    // Wraps the test for an open file, so the text can be left out while the binary values in the
    // same loops are still written.
    auto print = [&](const char* format, auto... args) {
        if (file.IsOpen()) file.Print(format, args...);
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
    if (modeShapeFile.IsOpen() && n > 0) modeShapeFile.WriteDoubles(periods, static_cast<std::size_t>(n));
    print("%s", "       Alpha                 Beta\n");
    // Both coefficients have to be below the limit for N/A; if one of them is larger, both numbers
    // are printed.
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
                // The table gives the equation number of a node's DOF, counted from 1. A node
                // beyond its last row gets 0, which the test below turns into a zero shape value.
                const int eq = static_cast<int>(k) < DOFIDTable.RowSize()
                                   ? static_cast<int>(DOFIDTable(static_cast<int>(k), d))
                                   : 0;
                // Numbers outside 1 to numEquations have no entry in shapes and give 0.0.
                // Otherwise the modes lie one after another: mode 2 with 30 equations and equation
                // 5 is entry 1 * 30 + 5 - 1 = 34.
                const double value =
                    eq < 1 || eq > numEquations
                        ? 0.0
                        : shapes[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(numEquations) + eq - 1];
                print("%12.3E", value);
                // Zero values are written too, so each node takes six places in the block.
                if (modeShapeFile.IsOpen()) modeShapeFile.WriteDoubles(&value, 1);
            }
            print("%s", "\n");
        }
        print("%s", rule);
    }
    if (file.IsOpen() && !file.Flush()) Require(file);
    if (modeShapeFile.IsOpen() && !modeShapeFile.Flush()) Require(modeShapeFile);
}

void Recorder::RecordDuctilityIndex(Model& model, int analysisType, double t)
{
    const bool dynamic = IsDynamic(analysisType);
    // Nothing opens the ductility-index file; without it there is nothing to write into.
    if (!ductilityFile.IsOpen()) return;
    if (!dynamic)
        ductilityFile.Print("\n\n  Step:  %-12d", static_cast<int>(t));
    else
        ductilityFile.Print("\n\n  Time:  %-12.4f", t);
    // Asks for the heading with the first element alone, whatever its type or output code.
    bool first = true;
    for (Element* element : model.elements) {
        element->PrintDuctilityIndex(ductilityFile.Handle(), first);
        first = false;
    }
    Require(ductilityFile);
}

// Writes a numbered binary dump with a readable text copy, and reports a failure by a message
// without stopping the run. The binary order is time, six displacements per node, the given
// values, then one record per element.
void Recorder::RecordPseudoData(Model& model, float testTime, const std::vector<double>& values)
{
    // The laboratory's two copies of the dump (its R: and C: drives) share one base name, so in
    // the working folder they are one file, written once.
    const std::string m = std::to_string(++pseudoRecordCount);
    const std::string dump = std::string("2fbrbfp2bz.showPseudoData") + m;
    const std::string check = std::string("checkPseudoData.txt") + m;
    std::FILE* f = std::fopen(dump.c_str(), "w+b");
    if (f == nullptr) {
        Say(Msg::kPseudoDumpNotOpened, dump);
        return;
    }
    // The text copy is optional: if it cannot be opened, the binary dump is still completed.
    std::FILE* fc = std::fopen(check.c_str(), "w");
    // Widened to double so the file holds one kind of number; a float 0.1 is stored as about
    // 0.1000000015.
    const double time = testTime;
    WriteDoubles(f, &time, 1);
    if (fc) std::fprintf(fc, "%f\n\n", time);
    for (const Node* node : model.nodes) {
        WriteDoubles(f, node->GetDisps(), 6);
        if (fc) {
            for (int k = 0; k < 6; ++k) std::fprintf(fc, "%f\t", node->GetDisp(k));
            std::fputs("\n", fc);
        }
    }
    WriteDoubles(f, values.data(), values.size());
    if (fc)
        for (double v : values) std::fprintf(fc, "\n%f\t", v);
    for (Element* element : model.elements) {
        if (fc) element->PrintResponse(fc, false);
        WriteElementRecord(*element, time, f);
    }
    // A dump that did not reach its file in full is reported like one that cannot be reopened.
    const bool written = std::ferror(f) == 0;
    // fclose stands first in the condition so that it runs even when a write has failed; the other
    // order would leave the file open in that case.
    const bool closed = std::fclose(f) == 0 && written;
    if (fc) std::fclose(fc);
    // Opening the file again for reading confirms that it can be found under its name, and is
    // skipped if writing or closing failed.
    std::FILE* reopened = closed ? std::fopen(dump.c_str(), "rb") : nullptr;
    if (reopened == nullptr) {
        Say(Msg::kPseudoDumpNotWritten, dump);
        return;
    }
    std::fclose(reopened);
    // The empty marker file is created last, after the dump has been closed and reopened, so its
    // presence implies a dump that was written in full.
    const std::string marker = std::string("2fbrbfp2bz.fakePseudoData") + m;
    if (std::FILE* mf = std::fopen(marker.c_str(), "w")) std::fclose(mf);
}
