#pragma once

#include "Loader/Loader.h"

// Adds factor x nodal loads of a pattern to the right-hand side.
class EQForceLoader : public Loader {
public:
    explicit EQForceLoader(Recorder& recorder);
    ~EQForceLoader() override;

    void FormLoadVector(std::span<double> R, const LoadPattern& pattern, double factor, const Matrix& DOFIDTable,
                        const std::vector<Node*>& nodes, int numNodes) override;
};
