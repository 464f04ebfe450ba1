#pragma once

#include "DOFNumberer/DOFNumberer.h"

// Numbers the nodes in a reverse Cuthill-McKee order of the node graph formed by the elements
// and the constraints, which shortens the skyline of the stiffness matrix.
class RCMNumberer : public DOFNumberer {
public:
    explicit RCMNumberer(Recorder& recorder);
    ~RCMNumberer() override;

    void Number(int& numEq, const NamedList<Node>& nodes, const std::vector<Element*>& elements,
                const std::vector<Constraint*>& constraints) override;

    // The node order (0-based model indices) of the last Number call.
    const std::vector<int>& GetPermutation() const { return permutation; }

    // Orders the nodes 0..numNodes-1 given the cells (each a list of 0-based node indices).
    static std::vector<int> Order(int numNodes, const std::vector<std::vector<int>>& cells);

private:
    std::vector<int> permutation;
};
