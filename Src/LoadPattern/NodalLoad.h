#pragma once

#include "LoadPattern/LoadPattern.h"
#include "LoadPattern/NodalLoadVector.h"
#include "Utility/NameText.h"

#include <memory>
#include <vector>

// Forces and moments at nodes, one vector per node.
class NodalLoad : public LoadPattern {
public:
    explicit NodalLoad(std::string name);
    ~NodalLoad() override;

    // A node already loaded in this pattern gets the new values (not summed).
    void AddLoad(std::string_view nodeName, const double* values) override;
    double GetGroundAccel(double time) override;
    double GetNodalLoad(std::string_view nodeName, int dof) const override;
    void Print(std::FILE* file) const override;

    std::vector<std::unique_ptr<NodalLoadVector>> loads;
    int numLoads = 0;

private:
    // Position in loads of every loaded node's name: the load assembly asks for every node.
    NameText::FoldedIndex positions;
};
