/*
 * Stores a rigid end zone's name in upper case.
 */
#include "ModelPart/RigidEndZone.h"

#include "Utility/NameText.h"

RigidEndZone::RigidEndZone(std::string n) : name(NameText::Upper(n)) {}

RigidEndZone::~RigidEndZone() = default;
