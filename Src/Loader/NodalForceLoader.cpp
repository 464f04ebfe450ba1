/*
 * Passes the pattern, factor and DOF table straight to AddNodalLoads, which accumulates into R;
 * the caller clears R when a fresh vector is wanted.
 */
#include "Loader/NodalForceLoader.h"

NodalForceLoader::NodalForceLoader(Recorder& rec) : Loader(rec) {}

NodalForceLoader::~NodalForceLoader() = default;

void NodalForceLoader::FormLoadVector(std::span<double> R, const LoadPattern& pattern, double factor,
                                      const Matrix& DOFIDTable, const std::vector<Node*>& nodes, int numNodes)
{
    AddNodalLoads(R, pattern, factor, DOFIDTable, nodes, numNodes);
}
