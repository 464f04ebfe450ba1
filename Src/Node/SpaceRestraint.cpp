/*
 * Stores six restraint codes in upper case and prints them in fixed-width columns that continue a
 * node's line.
 */
#include "Node/SpaceRestraint.h"

#include "Utility/NameText.h"

#include <cassert>

SpaceRestraint::SpaceRestraint(std::string n, const std::array<std::string, 6>& c) : DOF(std::move(n), "3D DOF")
{
    for (int k = 0; k < 6; ++k) codes[k] = NameText::Upper(c[k]);
}

SpaceRestraint::~SpaceRestraint() = default;

// Writes no newline, because SpaceNode::Print ends the line after this call.
void SpaceRestraint::Print(std::FILE* file) const
{
    std::fprintf(file, "  %5s", codes[0].c_str());
    for (int k = 1; k < 6; ++k) std::fprintf(file, "%5s", codes[k].c_str());
}

const std::string& SpaceRestraint::GetCode(int dof) const
{
    assert(dof >= 0 && dof < 6);
    return codes[dof];
}
