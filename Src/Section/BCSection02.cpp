#include "Section/BCSection02.h"

#include "Material/Material.h"

#include <cassert>
#include <initializer_list>

namespace {

std::vector<Material*> Slots02(const std::vector<Material*>& five)
{
    assert(five.size() == 5);
    std::vector<Material*> ten;
    for (Material* m : five) {
        ten.push_back(m);
        ten.push_back(m);
    }
    return ten;
}

}  // namespace

BCSection02::BCSection02(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface_,
                         double A, double Iz, double Iy, double Sz, double Sy, double J, double Avy, double Avz)
    : BCSection(nameText, "BCSection02", Slots02(materials5), surface_,
                std::initializer_list<double>{A, Iz, Iy, Sz, Sy, J, Avy, Avz}.begin())
{
}

BCSection02::BCSection02(std::string& nameText, const std::vector<Material*>& materials5, InteractionSurface* surface_,
                         double A, double Iz, double Iy, double Sz, double Sy, double J, double Avy, double Avz,
                         double L, double La, double czII, double czJJ, double czIJ, double cyII, double cyJJ,
                         double cyIJ)
    : BCSection02(nameText, materials5, surface_, A, Iz, Iy, Sz, Sy, J, Avy, Avz)
{
    const double c[6] = {czII, czJJ, czIJ, cyII, cyJJ, cyIJ};
    BindGeometry(L, La, c);
}

Section* BCSection02::GetCopy(double L, double La, double czII, double czJJ, double czIJ, double cyII, double cyJJ,
                              double cyIJ)
{
    std::string copyName = name;
    return new BCSection02(copyName, Slots({0, 2, 4, 6, 8}), surface.get(), area, izz, iyy, szz, syy, torsionJ, avy,
                           avz, L, La, czII, czJJ, czIJ, cyII, cyJJ, cyIJ);
}

void BCSection02::Print(std::FILE* file)
{
    PrintNameAndType(file);
    std::fprintf(file, "Mat.= %-s, %-s, %-s, %-s, %-s\n", materials[0]->GetName().c_str(),
                 materials[2]->GetName().c_str(), materials[4]->GetName().c_str(), materials[6]->GetName().c_str(),
                 materials[8]->GetName().c_str());
    std::fprintf(file, "                            A=%-9.3E Iz=%-9.3E Iy=%-9.3E J=%-9.3E\n", area, izz, iyy, torsionJ);
    std::fprintf(file, "                            InterSurf.=%-s Sz=%-9.3E Sy=%-9.3E Avy=%-9.3E Avz=%-9.3E\n",
                 SurfaceName(), szz, syy, avy, avz);
}

Matrix BCSection02::GetYieldCapacities() { return MaterialYieldCapacities(); }
