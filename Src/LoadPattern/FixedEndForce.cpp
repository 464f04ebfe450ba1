/*
 * Splits twelve end values into a force and a moment column, and prints them with reversed sign,
 * one line per end.
 */
#include "LoadPattern/FixedEndForce.h"

FixedEndForce::FixedEndForce(std::string n, int global, const double* v)
    : ElementLoad(std::move(n), "FixedEndForce", global)
{
    forces.Resize(6, 1);
    moments.Resize(6, 1);
    for (int end = 0; end < 2; ++end)
        for (int k = 0; k < 3; ++k) {
            // The input holds six values per end, the columns three: for end 1 and k = 2, v[8]
            // goes to forces row 5 and v[11] to moments row 5.
            forces(3 * end + k, 0) = v[6 * end + k];
            moments(3 * end + k, 0) = v[6 * end + 3 + k];
        }
}

FixedEndForce::~FixedEndForce() = default;

void FixedEndForce::Print(std::FILE* file) const
{
    std::fprintf(file, "   %-5s", name.c_str());
    std::fprintf(file, "   %-13s", loadType.c_str());
    std::fprintf(file, "  I:%11.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n", -forces(0, 0), -forces(1, 0), -forces(2, 0),
                 -moments(0, 0), -moments(1, 0), -moments(2, 0));
    std::fprintf(file, isGlobal != 0 ? "             Global-Dir.  J:" : "             Local-Dir.   J:");
    std::fprintf(file, "%11.3E%12.3E%12.3E%12.3E%12.3E%12.3E\n", -forces(3, 0), -forces(4, 0), -forces(5, 0),
                 -moments(3, 0), -moments(4, 0), -moments(5, 0));
}
