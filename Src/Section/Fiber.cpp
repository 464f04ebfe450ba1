/*
 * Sets up the common fibre data; the name is upper-cased in place before it is stored.
 */
#include "Section/Fiber.h"

#include "Material/Material.h"

#include <cctype>

Fiber::Fiber(std::string& nameText, double y_, double z_, double area_) : y(y_), z(z_), area(area_)
{
    for (char& c : nameText) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    name = nameText;
}

Fiber::~Fiber() = default;
