#pragma once

#include "results/ResultFiles.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ElementDB;
class NodeDB;

// The mode shapes of the engine's ".showMode" file as display data on the model: every node gets
// its display displacement (the mode's six components times ScaleFactor) and its display position,
// every line element its 11-point deflected curve (DeflectedCurve). The reader draws nothing.
//
// File (little-endian; H modes, N = NodeDB::GetNodeCount at each read): the int32 H, the H
// periods, then for each mode, for each node number n = 1 .. N, the six components UX .. RZ.
// The file stays open from construction to destruction.
//
// Every read is checked: a mode outside 1 .. H, a node number outside 1 .. N or a file too short
// for H modes of N nodes (the model changed since the run) makes an update show a message and
// return false without touching any display data; single reads answer 0 and keep the reason in
// LastError.
//
//   ReadModeShape3D reader(modelPath);            // ".../frame.ipt" reads ".../frame.showMode"
//   if (reader.IsReady) { reader.ModeNumber = 2; reader.ScaleFactor = 20.0; reader.UpdateDeformedShape(); }
class ReadModeShape3D {
public:
    // modelPath: the model's input file with its three-letter extension. The file is the path
    // without those three letters followed by "showMode" (the suffix's letters in any case). When
    // it cannot be opened, or holds no mode count, shows " v3dEigenFile fail " and IsReady is false.
    explicit ReadModeShape3D(const std::string& modelPath);
    virtual ~ReadModeShape3D();
    ReadModeShape3D(const ReadModeShape3D&) = delete;
    ReadModeShape3D& operator=(const ReadModeShape3D&) = delete;

    std::int32_t GetModeCount() const { return modeCount; }
    // The period of mode m (1 .. H); 0 for another m.
    double GetPeriod(int mode);
    // Component d (1 .. 6) of mode m at the node numbered n; 0 when outside the file's data.
    double GetModeValue(int mode, int dof, int node);

    // Display displacements and positions of every node of both node lists. False, with a message
    // and nothing changed, when the mode or the model does not match the file.
    bool UpdateNodePositions();
    // UpdateNodePositions, then the deflected curve of every line element (beams, columns, braces).
    bool UpdateDeformedShape();

    // The reason of the last failed read or update (empty after a good update).
    const std::string& LastError() const { return lastError; }
    const std::string& FilePath() const { return filePath; }

    double ScaleFactor = 20.0;
    std::int32_t ModeNumber = 1;
    bool IsReady = false;

private:
    // Byte offset of component d of mode m at node n.
    std::int64_t ValueOffset(std::int64_t mode, int dof, std::int64_t node, std::int64_t nodes) const;
    // Whether the file holds mode m of N nodes; else sets lastError.
    bool CheckMode(int mode, std::int64_t nodes);

    std::string path;
    std::string filePath;
    BinaryResultFile file;
    std::int32_t modeCount = 0;
    NodeDB* nodeStore = nullptr;
    ElementDB* elementStore = nullptr;
    std::string lastError;
    // The values of one update, kept between updates so that an animation tick allocates nothing.
    std::vector<std::array<double, 6>> buffer;
};
