#pragma once

#include "Commander/LoadPatternCommander.h"

// "LoadPattern NodalLoad <pattern> <node> [FX FY FZ MX MY MZ]": adds one node's loads to a nodal
// load pattern, created on the first line of its name.
class NodalLoadCommander : public LoadPatternCommander {
public:
    using LoadPatternCommander::LoadPatternCommander;
    void Execute(SpaceModel& theModel) override;
};
