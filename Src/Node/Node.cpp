#include "Node/Node.h"

#include "AnalysisMethod/OSigCategory.h"

#include "Utility/NameText.h"

#include <cassert>

Node::Node(std::string n, int coords, int dofs)
    : name(NameText::Upper(n)), NumDOF(dofs), numCoord(coords)
{
    assert(coords >= 0 && dofs >= 0);
    const auto rowSize = static_cast<size_t>(dofs);
    values = std::make_unique<double[]>(static_cast<size_t>(coords) + 19 * rowSize);  // all zeros
    double* next = values.get();
    coord = next;
    next += coords;
    for (double** row : {&disp, &vel, &acc, &dispIncr, &velIncr, &accIncr, &mass, &maxDisp, &minDisp, &maxVel,
                         &minVel, &maxAcc, &minAcc, &timeMaxDisp, &timeMinDisp, &timeMaxVel, &timeMinVel,
                         &timeMaxAcc, &timeMinAcc}) {
        *row = next;
        next += rowSize;
    }
    for (size_t k = 0; k < rowSize; ++k) mass[k] = 1e-6;
}

Node::~Node() = default;

double Node::GetResponse(int /*kind*/, int dofIndex) const
{
    assert(dofIndex < NumDOF && dofIndex >= 0);
    (void)dofIndex;
    return 0.0;
}

void Node::BuildOutputCategory(OSigCategory*& nodeCtgry) const { nodeCtgry = new OSigCategory(name, 0); }
