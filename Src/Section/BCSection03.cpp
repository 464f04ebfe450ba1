#include "Section/BCSection03.h"

#include "Material/Material.h"

#include <cassert>

namespace {

std::vector<Material*> Slots03(const std::vector<Material*>& nine)
{
    assert(nine.size() == 9);
    std::vector<Material*> ten(nine.begin(), nine.end());
    // The first eight keep their places; the ninth, already in slot 8, is repeated in slot 9 so
    // that torsion uses the axial material.
    ten.push_back(nine[8]);
    return ten;
}

}  // namespace

BCSection03::BCSection03(std::string& nameText, const std::vector<Material*>& materials9, InteractionSurface* surface_,
                         const SectionProperties& properties_)
    : BCSection(nameText, "BCSection03", Slots03(materials9), surface_, properties_)
{
}

BCSection03::BCSection03(std::string& nameText, const std::vector<Material*>& materials9, InteractionSurface* surface_,
                         const SectionProperties& properties_, double L, double La, const EndStiffness& c)
    : BCSection03(nameText, materials9, surface_, properties_)
{
    // Runs after the delegated constructor, so the spring slots are filled before the elastic
    // state is set up.
    BindGeometry(L, La, c);
}

Section* BCSection03::GetCopy(double L, double La, const EndStiffness& c)
{
    std::string copyName = name;
    // Slot 9 is left out because the constructor appends it again from slot 8.
    return new BCSection03(copyName, Slots({0, 1, 2, 3, 4, 5, 6, 7, 8}), surface.get(), properties, L, La, c);
}

void BCSection03::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "Mat.= %-s, %-s, %-s, %-s, %-s, %-s, %-s, %-s, %-s\n", spring[0]->GetName().c_str(),
                 spring[1]->GetName().c_str(), spring[2]->GetName().c_str(), spring[3]->GetName().c_str(),
                 spring[4]->GetName().c_str(), spring[5]->GetName().c_str(), spring[6]->GetName().c_str(),
                 spring[7]->GetName().c_str(), spring[8]->GetName().c_str());
    const SectionProperties& p = properties;
    std::fprintf(file, "                            A=%-9.3E Iz=%-9.3E Iy=%-9.3E J=%-9.3E\n", p.A, p.Iz, p.Iy, p.J);
    std::fprintf(file, "                            InterSurf.=%-s Sz=%-9.3E Sy=%-9.3E Avy=%-9.3E Avz=%-9.3E\n",
                 SurfaceName(), p.Sz, p.Sy, p.Avy, p.Avz);
}

void BCSection03::YieldCapacities(double (&capacities)[10]) { MaterialYieldCapacities(capacities); }
