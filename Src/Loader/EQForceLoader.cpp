/*
 * Adds a pattern's nodal loads times the factor to R through the shared AddNodalLoads, on top of
 * what R already holds.
 */
#include "Loader/EQForceLoader.h"

EQForceLoader::EQForceLoader(Recorder& rec) : Loader(rec) {}

EQForceLoader::~EQForceLoader() = default;

void EQForceLoader::FormLoadVector(std::span<double> R, const LoadPattern& pattern, double factor,
                                   const Matrix& DOFIDTable, const std::vector<Node*>& nodes, int numNodes)
{
    AddNodalLoads(R, pattern, factor, DOFIDTable, nodes, numNodes);
}
