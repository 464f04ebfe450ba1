#pragma once

#include "Commander/Commander.h"

class SpaceModel;

// Commanders of the "InteractionSurface" lines.
class InteractionSurfaceCommander : public KeywordCommander {
public:
    using KeywordCommander::KeywordCommander;
    virtual void Execute(SpaceModel& theModel) = 0;

protected:
    // Builds the surface of the given kind from the line (name, then the ten numbers; the second
    // pair of break points takes the first's values and the exponents 1.0 when their tokens are
    // missing) and puts it in the model, in place of a surface of the same name without a word.
    template <class Surface>
    void Define(SpaceModel& theModel);
};
