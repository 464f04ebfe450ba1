/*
 * Copies six values out of the caller's array, which must hold at least that many.
 */
#include "LoadPattern/NodalLoadVector.h"

#include "Utility/NameText.h"

NodalLoadVector::NodalLoadVector(std::string nodeName, const double* v) : name(NameText::Upper(nodeName))
{
    for (int k = 0; k < 6; ++k) values[k] = v[k];
}

NodalLoadVector::~NodalLoadVector() = default;
