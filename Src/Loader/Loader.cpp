/*
 * Assembles factored nodal loads into the right-hand side, taking each node DOF's equation number
 * from the DOF table.
 */
#include "Loader/Loader.h"

#include "LoadPattern/LoadPattern.h"
#include "Node/Node.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cassert>

void Loader::AddNodalLoads(std::span<double> R, const LoadPattern& pattern, double factor, const Matrix& DOFIDTable,
                           const std::vector<Node*>& nodes, int numNodes)
{
    assert(R.data() != nullptr && "LoadVector != NULL");
    const int n = std::min({numNodes, static_cast<int>(nodes.size()), DOFIDTable.RowSize()});
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < 6; ++j) {
            const int e = static_cast<int>(DOFIDTable(i, j));
            // Equation numbers count from 1, so equation 3 adds to R[2]; a DOF numbered below 1 or
            // beyond R's size contributes nothing.
            if (e < 1 || e > static_cast<int>(R.size())) continue;
            R[e - 1] += factor * pattern.GetNodalLoad(nodes[i]->GetName(), j);
        }
}
