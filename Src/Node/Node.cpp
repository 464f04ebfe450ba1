#include "Node/Node.h"

#include "AnalysisMethod/OSigCategory.h"

#include "Utility/NameText.h"

#include <cassert>

Node::Node(std::string n, int coords, int dofs)
    : name(NameText::Upper(n)), NumDOF(dofs), numCoord(coords), coord(coords, 0.0), disp(dofs, 0.0),
      vel(dofs, 0.0), acc(dofs, 0.0), dispIncr(dofs, 0.0), velIncr(dofs, 0.0), accIncr(dofs, 0.0),
      mass(dofs, 1e-6), maxDisp(dofs, 0.0), minDisp(dofs, 0.0), maxVel(dofs, 0.0), minVel(dofs, 0.0),
      maxAcc(dofs, 0.0), minAcc(dofs, 0.0), timeMaxDisp(dofs, 0.0), timeMinDisp(dofs, 0.0),
      timeMaxVel(dofs, 0.0), timeMinVel(dofs, 0.0), timeMaxAcc(dofs, 0.0), timeMinAcc(dofs, 0.0)
{
}

Node::~Node() = default;

double Node::GetResponse(int /*kind*/, int dofIndex) const
{
    assert(dofIndex < NumDOF && dofIndex >= 0);
    (void)dofIndex;
    return 0.0;
}

void Node::BuildOutputCategory(OSigCategory*& nodeCtgry) const { nodeCtgry = new OSigCategory(name, 0); }
