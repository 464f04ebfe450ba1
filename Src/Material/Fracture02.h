#pragma once

#include "Material/Fracture.h"

// The fracture law whose segment C-D may run back in strain: D is not moved beyond C, so a
// strength drop can be given as a point D at a smaller strain than C. Loading on C-D means
// moving from C towards D, whichever way that runs in strain.
class Fracture02 : public Fracture {
public:
    // The sixteen point values as for Fracture.
    Fracture02(std::string& nameText, double Ei, double fy, double nu, double UFac, const double points[16]);
};
