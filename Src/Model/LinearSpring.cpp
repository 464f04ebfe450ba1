/*
 * Stores the lower triangle of a node's 6 x 6 ground stiffness and prints it, diagonal first.
 */
#include "Model/LinearSpring.h"

#include "Utility/Matrix.h"

#include <cassert>

LinearSpring::LinearSpring(std::string nodeName, const Matrix& k) : Spring(std::move(nodeName))
{
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j <= i; ++j) K[i][j] = k(i, j);
}

LinearSpring::~LinearSpring() = default;

double LinearSpring::GetStiffness(int i, int j) const
{
    // The constructor leaves terms with j > i at 0, so callers must order the indices: the term
    // (0, 4) is read as (4, 0).
    assert(i >= 0 && i < 6 && j >= 0 && j <= i);
    return K[i][j];
}

void LinearSpring::Print(std::FILE* file) const
{
    std::fprintf(file, "   %-5s", name.c_str());
    for (int i = 0; i < 6; ++i) std::fprintf(file, "%12.3E", K[i][i]);
    std::fprintf(file, "\n");
    bool any = false;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < i; ++j) {
            if (!(K[i][j] > 1e-10)) continue;
            // The heading waits for the first term that qualifies, so a purely diagonal spring
            // prints one line.
            if (!any) std::fprintf(file, "          Off Diag.:");
            any = true;
            std::fprintf(file, " K%s%s=%-12.5E", dofLabels[i], dofLabels[j], K[i][j]);
        }
    if (any) std::fprintf(file, "\n");
}
