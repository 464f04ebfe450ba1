#pragma once

#include "DOFNumberer/DOFNumberer.h"

// Numbers the nodes in model list order.
class PlainNumberer : public DOFNumberer {
public:
    explicit PlainNumberer(Recorder& recorder);
    ~PlainNumberer() override;

    void Number(int& numEq, const NamedList<Node>& nodes, const std::vector<Element*>& elements,
                const std::vector<Constraint*>& constraints) override;
};
