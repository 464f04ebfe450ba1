/*
 * Collects borrowed load pointers and their factors in parallel lists, entry k of each belonging
 * together.
 */
#include "LoadPattern/ElemLoadCase.h"

#include "Utility/NameText.h"

ElemLoadCase::ElemLoadCase(std::string n) : name(NameText::Upper(n)) {}

ElemLoadCase::~ElemLoadCase() = default;

void ElemLoadCase::AddLoad(ElementLoad* load, double factor)
{
    loads.push_back(load);
    factors.push_back(factor);
    ++numLoads;
}
