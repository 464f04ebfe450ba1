#pragma once

#include "Section/BCSection.h"

// BCSection with the spring materials given per kind of spring; everything else is BCSection's.
class BCSection02 : public BCSection {
public:
    // Prototype: five materials: z bending, y bending, y shear, z shear, axial/torsion; each fills two
    // slots (0-1, 2-3, 4-5, 6-7, 8-9).
    BCSection02(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface,
                const SectionProperties& properties);
    // Element copy bound to L, La and the end-stiffness coefficients.
    BCSection02(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface,
                const SectionProperties& properties, double L, double La, const EndStiffness& c);

    Section* GetCopy(double L, double La, const EndStiffness& c) override;
    // Yield strength of each spring material times its section property; axial A x fy; torque
    // J x G/E x fy. A material without a yield strength gives 0.
    void YieldCapacities(double (&capacities)[10]) override;
    void Print(std::FILE* file) override;
};
