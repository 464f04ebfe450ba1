/*
 * Sets up the inherited Fracture law through its protected constructor, passing dMayPrecedeC as
 * true.
 */
#include "Material/Fracture02.h"

Fracture02::Fracture02(std::string& nameText, double Ei, double fy, double nu, double UFac, const double points[16])
    : Fracture(nameText, Ei, fy, nu, UFac, points, true)
{
    typeWord = "Fracture02";
}
