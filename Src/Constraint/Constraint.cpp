#include "Constraint/Constraint.h"

#include "Utility/NameText.h"

Constraint::Constraint(std::string n, std::string type) : name(NameText::Upper(n)), constraintType(std::move(type)) {}

Constraint::~Constraint() = default;
