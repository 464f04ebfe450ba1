#pragma once

#include "Model/Spring.h"

class Matrix;

// Elastic 6 x 6 spring between a node and the ground; only the lower triangle is kept.
class LinearSpring : public Spring {
public:
    LinearSpring(std::string nodeName, const Matrix& k);
    ~LinearSpring() override;

    double GetStiffness(int i, int j) const override;
    // "   %-5s" node, "%12.3E" per diagonal term, "\n"; then the off-diagonal terms above 1e-10
    // as " K%s%s=%-12.5E" after "          Off Diag.:", closed by "\n".
    void Print(std::FILE* file) const override;

private:
    double K[6][6] = {};
    static constexpr const char* dofLabels[6] = {"ux", "uy", "uz", "rx", "ry", "rz"};
};
