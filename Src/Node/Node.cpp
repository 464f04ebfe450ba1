/*
 * Lays out a node's storage and supplies default responses. The row pointers are views into blocks
 * the node owns or, for velocity and acceleration, into zeros shared between nodes. MakeMotionRows
 * must run before such a row is written, or the value would show up in other nodes.
 */
#include "Node/Node.h"

#include "Link/OSigCategory.h"

#include "Utility/NameText.h"

#include <cassert>

namespace {

constexpr int kMotionRows = 12;
constexpr int kSharedRowSize = 6;

// The velocity and acceleration rows of every node that has not moved dynamically: zeros.
double sharedMotionZeros[kMotionRows * kSharedRowSize] = {};

}  // namespace

Node::Node(std::string n, int coords, int dofs) : name(NameText::Upper(n)), NumDOF(dofs), numCoord(coords)
{
    assert(coords >= 0 && dofs >= 0);
    const auto rowSize = static_cast<size_t>(dofs);
    // With 3 coordinates and 6 DOFs the block holds 3 + 7 x 6 = 45 values: displacements start at
    // 3, their increments at 9 and masses at 15.
    values = std::make_unique<double[]>(static_cast<size_t>(coords) + 7 * rowSize);  // all zeros
    double* next = values.get();
    coord = next;
    next += coords;
    for (double** row : {&disp, &dispIncr, &mass, &maxDisp, &minDisp, &timeMaxDisp, &timeMinDisp}) {
        *row = next;
        next += rowSize;
    }
    for (size_t k = 0; k < rowSize; ++k) mass[k] = 1e-6;
    // A shared row has only six places, so a larger node gets its own rows at once.
    if (dofs > kSharedRowSize) {
        MakeMotionRows();
    } else {
        for (double** row : {&vel, &acc, &velIncr, &accIncr, &maxVel, &minVel, &maxAcc, &minAcc, &timeMaxVel,
                             &timeMinVel, &timeMaxAcc, &timeMinAcc})
            *row = sharedMotionZeros;
    }
}

void Node::MakeMotionRows()
{
    // A repeated call keeps the rows and their contents.
    if (motion) return;
    const auto rowSize = static_cast<size_t>(NumDOF);
    motion = std::make_unique<double[]>(kMotionRows * rowSize);  // all zeros, as the shared rows
    double* next = motion.get();
    for (double** row : {&vel, &acc, &velIncr, &accIncr, &maxVel, &minVel, &maxAcc, &minAcc, &timeMaxVel, &timeMinVel,
                         &timeMaxAcc, &timeMinAcc}) {
        *row = next;
        next += rowSize;
    }
}

Node::~Node() = default;

double Node::GetResponse(int /*kind*/, int dofIndex) const
{
    assert(dofIndex < NumDOF && dofIndex >= 0);
    (void)dofIndex;
    return 0.0;
}

void Node::BuildOutputCategory(OSigCategory*& nodeCtgry) const { nodeCtgry = new OSigCategory(name, 0); }
