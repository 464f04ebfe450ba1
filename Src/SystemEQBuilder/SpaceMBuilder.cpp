/*
 * Sums nodal masses into a diagonal mass vector, using the DOF table to find the equation of each
 * node's DOF.
 */
#include "SystemEQBuilder/SpaceMBuilder.h"

#include "Node/Node.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>

SpaceMBuilder::SpaceMBuilder(Recorder& rec) : MassBuilder(rec) {}

SpaceMBuilder::~SpaceMBuilder() = default;

void SpaceMBuilder::BuildMass(std::span<double> M, const std::vector<Node*>& nodes, int numNodes,
                              const Matrix& DOFIDTable)
{
    assert(M.data() != nullptr && "SystemM != NULL");
    const int n = std::min({numNodes, static_cast<int>(nodes.size()), DOFIDTable.RowSize()});
    for (int node = 0; node < n; ++node)
        for (int j = 0; j < 6; ++j) {
            const int e = static_cast<int>(DOFIDTable(node, j));
            // Equations are 1-based, so 0 or less means none, and equation 3 adds into M[2]. DOFs
            // that share an equation accumulate their masses there.
            if (e < 1 || e > static_cast<int>(M.size())) continue;
            const double m = nodes[node]->GetMass(j);
            if (m > 1e-6) M[e - 1] += m;
        }
}
