#pragma once

#include "Commander/MaterialCommander.h"

// "Material Buckle <name> Einit PCR fy SHR U34 U45 P45 E5 U6 P6 U7 P7 U8 P8 E8 PCRF GF [nu]": the
// brace buckling law. Einit is a modulus, nu a Poisson ratio; the others are taken as typed. A
// line whose compression backbone is no backbone (a positive PCR, U34, U45 or P45, breakpoints
// out of order: U45 x fy / Einit below U34 x fy / Einit below PCR / Einit) or whose fy is not
// positive stops the run, naming the material and the value.
class BuckleCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;

private:
    [[noreturn]] void Refuse(SpaceModel& theModel, int k, const char* parameter, Msg::Id rule);
};
