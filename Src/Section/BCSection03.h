#pragma once

#include "Section/BCSection.h"

// BCSection with the spring materials given per end spring; everything else is BCSection's.
class BCSection03 : public BCSection {
public:
    // Prototype: nine materials: Mz_I, Mz_J, My_I, My_J, Vy_I, Vy_J, Vz_I, Vz_J, axial/torsion;
    // the first eight fill slots 0 to 7, the ninth slots 8 and 9.
    BCSection03(std::string& nameText, const std::vector<Material*>& materials9, InteractionSurface* surface,
                const SectionProperties& properties);
    // Element copy bound to L, La and the end-stiffness coefficients.
    BCSection03(std::string& nameText, const std::vector<Material*>& materials9, InteractionSurface* surface,
                const SectionProperties& properties, double L, double La, const EndStiffness& c);

    Section* GetCopy(double L, double La, const EndStiffness& c) override;
    // Yield strength of each spring material times its section property; axial A x fy; torque
    // J x G/E x fy. A material without a yield strength gives 0.
    void YieldCapacities(double (&capacities)[10]) override;
    void Print(std::FILE* file) override;
};
