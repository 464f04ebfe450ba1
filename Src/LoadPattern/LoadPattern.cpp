/*
 * Keeps a pattern's name as NameText::Upper returns it and its type word unchanged.
 */
#include "LoadPattern/LoadPattern.h"

#include "Utility/NameText.h"

LoadPattern::LoadPattern(std::string n, std::string type) : name(NameText::Upper(n)), patternType(std::move(type)) {}

LoadPattern::~LoadPattern() = default;
