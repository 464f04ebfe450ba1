#pragma once

#include "results/ResponseChunkReader.h"

#include <cstdint>
#include <string>

class ElementDB;
class NodeDB;

// Random access to one chunk of the engine's node response files ("<model>.showNode<k>"): per
// output step one record of Format::NodeRecord (time or step, six displacements, six velocities,
// six accelerations) per node in node-number order. Output step s (1-based over the whole run)
// of the chunk whose earlier chunks hold FirstStep steps is block s - FirstStep - 1.
//
// Uses: the deformed shape of CurrentStep (display displacements = displacements x ScaleFactor,
// display positions, line-element curves), the 19 response values of every node at CurrentStep,
// and single values for response histories.
//
// Every read is checked: a step outside the chunk (s <= FirstStep, or s > FirstStep +
// StepsPerChunk when the chunk's size is known), a node number outside 1 .. N (N =
// NodeDB::GetNodeCount at each read) or a chunk too short for the step's block (the model changed
// since the run) makes an update or a fill show a message and return false without changing any
// display data; a single read answers 0 and keeps the reason in LastError.
//
// The file is opened for each operation and closed after it; a caller that reads a whole series
// may hold it open with Open and Close around the series (the values are the same).
class ReadNodeDis3D : public ResponseChunkReader {
public:
    explicit ReadNodeDis3D(const std::string& chunkPath);
    ~ReadNodeDis3D() override;

    // Value 0 of the step's block; displacement, velocity, acceleration d (1 .. 6) of node n.
    double GetTime(int step);
    double GetDisplacement(int step, int dof, int node);
    double GetVelocity(int step, int dof, int node);
    double GetAcceleration(int step, int dof, int node);
    // Value v (0 .. 18) of node n at step s; false, with LastError, when it is not in the chunk.
    bool ReadValue(int step, int value, int node, double& result);

    // The 19 values of every node at CurrentStep into its response values.
    bool FillResponseValues();
    // Display displacements and positions of every node at CurrentStep.
    bool UpdateNodePositions();
    // UpdateNodePositions, then the curve of every line element.
    bool UpdateDeformedShape();

    // Holds the chunk open across several reads; false when it cannot be opened.
    bool Open();
    void Close();

    double ScaleFactor = 500.0;

private:
    bool CheckNodeNumbers(std::int64_t nodes);
    // Reads the records of every node of both lists at step s into buffer (node-list order).
    bool ReadStep(int step, int firstValue, int values);

    NodeDB* nodeStore = nullptr;
    ElementDB* elementStore = nullptr;
};
