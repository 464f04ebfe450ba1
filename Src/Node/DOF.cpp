/*
 * Stores a restraint record's name in upper case, its type unchanged.
 */
#include "Node/DOF.h"

#include "Utility/NameText.h"

DOF::DOF(std::string n, std::string type) : name(NameText::Upper(n)), dofType(std::move(type)) {}

DOF::~DOF() = default;
