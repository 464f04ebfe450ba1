/*
 * Builds an interaction surface of the kind given as template argument and puts it in the model's
 * list. The template body stands here, so each kind in use needs an explicit instantiation at the
 * end.
 */
#include "Commander/InteractionSurfaceCommander.h"

#include "Model/SpaceModel.h"
#include "Section/ConcreteYieldSurface.h"
#include "Section/SteelYieldSurface.h"

template <class Surface>
void InteractionSurfaceCommander::Define(SpaceModel& theModel)
{
    // With n = 7 the last token is 6, so indices from 7 on take their fallback.
    const auto value = [&](int index, double fallback) {
        return n > index ? Real(Command[static_cast<size_t>(index)]) : fallback;
    };
    // These four are read first because they are the fallbacks of tokens 7 to 10.
    const double MA = value(3, 0.0), PA = value(4, 0.0), MB = value(5, 0.0), PB = value(6, 0.0);
    auto* surface = new Surface(Command[2], MA, PA, MB, PB, value(7, MA), value(8, PA), value(9, MB), value(10, PB),
                                value(11, 1.0), value(12, 1.0));
    const int k = theModel.interSurfaces.Find(surface->GetName());
    if (k < theModel.numInterSurfaces) {
        // Replace hands back the surface that stood at k, and it is deleted here; the count stays
        // the same.
        delete theModel.interSurfaces.Replace(static_cast<size_t>(k), surface);
        return;
    }
    theModel.interSurfaces.push_back(surface);
    theModel.numInterSurfaces = static_cast<int>(theModel.interSurfaces.size());
}

template void InteractionSurfaceCommander::Define<ConcreteYieldSurface>(SpaceModel&);
template void InteractionSurfaceCommander::Define<SteelYieldSurface>(SpaceModel&);
