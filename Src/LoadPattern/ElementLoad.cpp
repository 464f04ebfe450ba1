/*
 * Stores what element loads share; only the name goes through NameText::Upper.
 */
#include "LoadPattern/ElementLoad.h"

#include "Utility/NameText.h"

ElementLoad::ElementLoad(std::string n, std::string type, int global)
    : name(NameText::Upper(n)), loadType(std::move(type)), isGlobal(global)
{
}

ElementLoad::~ElementLoad() = default;
