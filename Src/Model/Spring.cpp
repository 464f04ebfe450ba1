/*
 * Stores a spring's name in upper case and tests stiffness terms for coupling.
 */
#include "Model/Spring.h"

#include "Utility/NameText.h"

#include <cmath>

Spring::Spring(std::string nodeName) : name(NameText::Upper(nodeName)) {}

Spring::~Spring() = default;

// The sign is ignored and the limit itself does not couple.
bool Spring::IsCoupling(double term) { return std::fabs(term) > kCouplingThreshold; }
