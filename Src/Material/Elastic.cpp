/*
 * Offers the caller the whole remaining strain increment, as a constant modulus has no event to
 * stop at.
 */
#include "Material/Elastic.h"

#include <cassert>

Elastic::Elastic(std::string& nameText, double E_, double nu_) : Material(nameText), E(E_), nu(nu_)
{
    typeWord = "Elastic";
}

Material* Elastic::GetCopy()
{
    std::string copyName = name;
    // The strain and stress reached so far are not passed on.
    return new Elastic(copyName, E, nu);
}

void Elastic::GetEventFactor(double& factor, double, double remainingFraction, int) { factor = remainingFraction; }

void Elastic::UpdateState(double strainIncrement, int, double fraction)
{
    strain += fraction * strainIncrement;
    // Taken from the total strain, so stress and strain cannot drift apart.
    stress = strain * E;
}

void Elastic::GetParameters(double* parameters, int& count)
{
    assert(parameters != nullptr && "Parameters != NULL");
    parameters[0] = E;
    count = 1;
}

void Elastic::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "  Elastic Modulus = %-8.3f", E);
    std::fprintf(file, "  ν = %-8.3f\n", nu);
}
