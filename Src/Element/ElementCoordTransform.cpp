/*
 * Stores a transformation's name in upper case and prints it left-aligned, padded to five
 * characters.
 */
#include "Element/ElementCoordTransform.h"

#include "Utility/NameText.h"

ElementCoordTransform::ElementCoordTransform(std::string nameText) : name(NameText::Upper(nameText)) {}

ElementCoordTransform::~ElementCoordTransform() = default;

void ElementCoordTransform::Print(std::FILE* file) { std::fprintf(file, "   %-5s\n", name.c_str()); }
