/*
 * Holds six end zone lengths and prints them on one line.
 */
#include "ModelPart/SpaceREZ.h"

SpaceREZ::SpaceREZ(std::string n, const double* values) : RigidEndZone(std::move(n))
{
    // The caller's array must hold at least six values.
    for (int k = 0; k < 6; ++k) lengths[k] = values[k];
}

SpaceREZ::~SpaceREZ() = default;

void SpaceREZ::Print(std::FILE* file) const
{
    std::fprintf(file, "   %-5s", name.c_str());
    for (double v : lengths) std::fprintf(file, "%12.3E", v);
    std::fprintf(file, "\n");
}
