/*
 * Expands five materials into the ten spring slots of BCSection and leaves the mechanics to that
 * base class. A prototype is built without a member length; GetCopy then makes copies bound to a
 * member, sending the materials through the same expansion again.
 */
#include "Section/BCSection02.h"

#include "Material/Material.h"

#include <cassert>

namespace {

std::vector<Material*> Slots02(const std::vector<Material*>& five)
{
    assert(five.size() == 5);
    std::vector<Material*> ten;
    // Entry i lands in slots 2i and 2i + 1: the third material (i = 2) fills slots 4 and 5.
    for (Material* m : five) {
        ten.push_back(m);
        ten.push_back(m);
    }
    return ten;
}

}  // namespace

BCSection02::BCSection02(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface_,
                         const SectionProperties& properties_)
    : BCSection(nameText, "BCSection02", Slots02(materials5), surface_, properties_)
{
}

BCSection02::BCSection02(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface_,
                         const SectionProperties& properties_, double L, double La, const EndStiffness& c)
    : BCSection02(nameText, materials5, surface_, properties_)
{
    BindGeometry(L, La, c);
}

Section* BCSection02::GetCopy(double L, double La, const EndStiffness& c)
{
    std::string copyName = name;
    // One slot of each pair is enough, because the constructor doubles the five again; passing all
    // ten would trip the assert in Slots02.
    return new BCSection02(copyName, Slots({0, 2, 4, 6, 8}), surface.get(), properties, L, La, c);
}

void BCSection02::Print(std::FILE* file)
{
    PrintNameAndType(file);
    // Both slots of a pair come from one material, so the even one stands for both.
    std::fprintf(file, "Mat.= %-s, %-s, %-s, %-s, %-s\n", spring[0]->GetName().c_str(), spring[2]->GetName().c_str(),
                 spring[4]->GetName().c_str(), spring[6]->GetName().c_str(), spring[8]->GetName().c_str());
    const SectionProperties& p = properties;
    std::fprintf(file, "                            A=%-9.3E Iz=%-9.3E Iy=%-9.3E J=%-9.3E\n", p.A, p.Iz, p.Iy, p.J);
    std::fprintf(file, "                            InterSurf.=%-s Sz=%-9.3E Sy=%-9.3E Avy=%-9.3E Avz=%-9.3E\n",
                 SurfaceName(), p.Sz, p.Sy, p.Avy, p.Avz);
}

void BCSection02::YieldCapacities(double (&capacities)[10]) { MaterialYieldCapacities(capacities); }
