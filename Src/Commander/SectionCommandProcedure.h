#pragma once

#include "Inputer/TokenArray.h"
#include "Section/SectionProperties.h"

#include <string>

class InteractionSurface;
class Material;
class Recorder;
class Section;
class SpaceModel;

// The steps the section commands share: material and interaction-surface lookups with their
// fatal messages, the properties, and registration (append, or replace with a warning).
class SectionCommandProcedure {
public:
    // The material named by token `index`, or nullptr when the list has none of that name.
    static Material* FindMaterial(SpaceModel& theModel, const std::string& name);
    // Materials at tokens first..first+count-1; a missing one stops the run with the message
    // of the separate-materials kinds (naming the material).
    static std::vector<Material*> Materials(SpaceModel& theModel, const TokenArray& command, int first, int count);
    // The surface named by the token: found (even "0"), none for "0", otherwise fatal.
    static InteractionSurface* Surface(SpaceModel& theModel, const TokenArray& command, int index);
    // A surface typed in moments and forces (200 kN m, 2000 kN) instead of ratios lets the axial
    // force raise the yield moments of the hinges that follow it: the first point no section has
    // (InteractionSurface::PointBeyondEverySection) is warned of, naming the surface, the section
    // (upper-cased) and the point; the run goes on. Nothing when every point is a ratio.
    static void WarnPointBeyondEverySection(Recorder& recorder, const InteractionSurface& surface,
                                            const std::string& section);
    // The eight properties from the tokens in the file order A, Iz, Iy, J, Sz, Sy, Avy, Avz
    // starting at `first`; magnitudes.
    static SectionProperties Properties(const TokenArray& command, int first);
    // Appends the section or replaces the one of its name with the redefinition warning.
    static void Register(SpaceModel& theModel, Section* section);
};
