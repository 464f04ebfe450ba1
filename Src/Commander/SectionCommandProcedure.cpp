/*
 * Turns the names on a section line into pointers from the model's lists, reads the section's
 * numbers and stores the finished section. The lookups rest on one convention: an absent name
 * gives an index past the last entry, so the result is compared with the list's count before it is
 * used.
 */
#include "Commander/SectionCommandProcedure.h"

#include "Commander/Commander.h"
#include "Material/Material.h"
#include "Model/SpaceModel.h"
#include "Recorder/Recorder.h"
#include "Section/InteractionSurface.h"
#include "Section/Section.h"
#include "Utility/Console.h"
#include "Utility/NameText.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace {

// One template serves the material, surface and section lists; callers test the result against the
// count, not for a negative value.
template <class T>
int Search(const NamedList<T>& list, std::string_view name)
{
    return list.Find(name);
}

// A number as the shortest text that reads back as it.
std::string Shortest(double value)
{
    // The longest shortest form of a double has 24 characters, as in -2.2250738585072014e-308, so
    // 32 are enough. No terminating zero is written, which is why the string is built from the
    // range up to end.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace

// With two materials an absent name gives an index above numMaterials - 1 = 1 and so nullptr; the
// caller decides whether that is an error.
Material* SectionCommandProcedure::FindMaterial(SpaceModel& theModel, const std::string& name)
{
    const int k = Search(theModel.materials, name);
    return k > theModel.numMaterials - 1 ? nullptr : theModel.materials[static_cast<size_t>(k)];
}

// The result keeps the token order, and a name given twice appears twice. With first = 4 and count
// = 3 it reads tokens 4, 5 and 6; the range is not checked here, so the caller must know that the
// line holds them.
std::vector<Material*> SectionCommandProcedure::Materials(SpaceModel& theModel, const TokenArray& command, int first,
                                                          int count)
{
    std::vector<Material*> found;
    for (int i = 0; i < count; ++i) {
        const std::string& token = command[static_cast<size_t>(first + i)];
        Material* m = FindMaterial(theModel, token);
        if (m == nullptr) theModel.GetRecorder().Fatal(Msg::kSectionMaterialsUnknown, command[2], token);
        found.push_back(m);
    }
    return found;
}

InteractionSurface* SectionCommandProcedure::Surface(SpaceModel& theModel, const TokenArray& command, int index)
{
    const std::string& token = command[static_cast<size_t>(index)];
    const int k = Search(theModel.interSurfaces, token);
    // The list is asked before the token is compared with "0"; the other order would hide a
    // surface that really has that name.
    if (k <= theModel.numInterSurfaces - 1) return theModel.interSurfaces[static_cast<size_t>(k)];
    if (token == "0") return nullptr;
    theModel.GetRecorder().Fatal(Msg::kSurfaceUnknown, command[2], token);
}

void SectionCommandProcedure::WarnPointBeyondEverySection(Recorder& recorder, const InteractionSurface& surface,
                                                          const std::string& section)
{
    const int k = surface.PointBeyondEverySection();
    if (k < 0) return;
    const InteractionSurface::BreakPoint point = surface.Point(k);
    // Changing the constant stops the build here, so the wording of the message has to be brought
    // along with it.
    static_assert(InteractionSurface::kMostMomentRatio == 10.0, "the warning states the bound");
    recorder.Say(Msg::kSurfacePointBeyondSections, surface.GetName(), NameText::Upper(section), point.letter,
                 Shortest(point.m), Shortest(point.p));
}

SectionProperties SectionCommandProcedure::Properties(const TokenArray& command, int first)
{
    // Offsets count from first: with first = 3, A is token 3 and Avz is token 10. A typed -0.02
    // becomes 0.02.
    const auto value = [&](int offset) {
        return std::fabs(Commander::Real(command[static_cast<size_t>(first + offset)]));
    };
    SectionProperties p;
    p.A = value(0);
    p.Iz = value(1);
    p.Iy = value(2);
    p.J = value(3);
    p.Sz = value(4);
    p.Sy = value(5);
    p.Avy = value(6);
    p.Avz = value(7);
    return p;
}

// The list takes over the pointer. When the name exists, the new section takes the earlier one's
// position and the earlier one is deleted, so the count stays as it is and no pointer to the old
// section may be used afterwards.
void SectionCommandProcedure::Register(SpaceModel& theModel, Section* section)
{
    const int k = Search(theModel.sections, section->GetName());
    if (k > theModel.numSections - 1) {
        theModel.sections.push_back(section);
        // The count must follow the list, since the lookups compare with it and would otherwise
        // miss the new section.
        theModel.numSections = static_cast<int>(theModel.sections.size());
        return;
    }
    // No element holds the earlier prototype yet (elements are built after every section).
    delete theModel.sections.Replace(static_cast<size_t>(k), section);
    Commander::WarnRedefined(theModel.GetRecorder(), Commander::Redefined::kSection, section->GetName());
}
