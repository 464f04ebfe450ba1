/*
 * Upper-cases and stores a material's name, prints its echo prefix and caps the fraction for empty
 * increments.
 */
#include "Material/Material.h"

#include <cctype>

Material::Material(std::string& nameText)
{
    // toupper is undefined for negative char values, hence the cast to unsigned char.
    for (char& c : nameText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name = nameText;
}

void Material::PrintNameAndType(std::FILE* file) const
{
    std::fprintf(file, "   %-6s", name.c_str());
    std::fprintf(file, "    %-13s", typeWord);
}

double Material::EmptyIncrementFactor(double remainingFraction)
{
    return remainingFraction >= 0.999999999999 ? 0.999999999999 : remainingFraction;
}
