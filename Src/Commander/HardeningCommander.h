#pragma once

#include "Commander/MaterialCommander.h"

// "Material Hardening <name> Ei fyt fyc Hi1+ Hi2+ [Hi1- Hi2- Hk1 Hk2 BS/YS nu Step]": the
// two-surface hardening law. Hi1- and Hi2- default to Hi1+ and Hi2+, Hk1 to 1, Hk2 to 10, BS/YS
// to 1 (and 1 when below 1), Step to 10 (and 10 when below 1).
class HardeningCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;
    void Execute(SpaceModel& theModel) override;
};
