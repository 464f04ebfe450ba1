#pragma once

#include "Commander/MaterialCommander.h"

// "Material OpenSeesMaterial <law> <name> <parameters...>": an adapted law behind an
// OpenSeesMaterialAdapter, which receives the parameter tokens (token 4 on) as text.
class OpenSeesMaterialCommander : public MaterialCommander {
public:
    using MaterialCommander::MaterialCommander;

    // Whether a line of n tokens has its law word, its name and, for a known law, at least as
    // many parameter tokens as the law reads. The broker refuses any other line with the wrong
    // count failure; an unknown law word is left to the adapter's own failure.
    static bool CountFits(const TokenArray& command, int n);
    // What a line refused by CountFits lacks (Commander::CountDetail): "Material OpenSeesMaterial
    // Steel01 takes at least 11 tokens, ...".
    static Msg::Text CountRefusal(const TokenArray& command, int n);

    // Registers the adapter under token 3; parameters that cannot make a working law end the
    // run with the adapter's reason.
    void Execute(SpaceModel& theModel) override;
};
