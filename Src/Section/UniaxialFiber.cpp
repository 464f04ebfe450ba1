/*
 * Gives one material point of a section its 3 x 3 stiffness and its force. UpdateState passes the
 * strain increment to the material, then rebuilds both from the new stress and tangent, so they
 * stay in step with the material.
 */
#include "Section/UniaxialFiber.h"

#include "Material/Material.h"

#include <cassert>

UniaxialFiber::UniaxialFiber(std::string& nameText, double y_, double z_, double area_, Material* material)
    : Fiber(nameText, y_, z_, area_)
{
    assert(material != nullptr);
    typeWord = "UniaxialFiber";
    materials.emplace_back(material->GetCopy());
    stiffness.Resize(3, 3);
    // Must follow the emplace_back: GetMaterial reads the front of materials.
    UpdateStiffness();
    force.Resize(3, 1);
}

void UniaxialFiber::Print(std::FILE* file)
{
    std::fprintf(file, "    %-6s", name.c_str());
    std::fprintf(file, "  %-16s", typeWord);
    std::fprintf(file, " Mat.=%-s A=%8.4f  yLoc=%9.4f  zLoc=%9.4f\n", GetMaterial()->GetName().c_str(), area, y, z);
}

Fiber* UniaxialFiber::GetCopy()
{
    std::string copyName = name;
    // The constructor copies the material again, so each fibre holds its own; the new fibre's
    // force starts at zero.
    return new UniaxialFiber(copyName, y, z, area, GetMaterial());
}

void UniaxialFiber::UpdateStiffness()
{
    const double EA = GetMaterial()->GetTangent() * area;
    double* k = stiffness.Data();  // row-major 3 x 3
    // v = (-y, z, 1): EA = 10, y = 2, z = 3 give a first row of 40, -60, -20.
    k[0] = EA * y * y;
    k[1] = -EA * y * z;
    k[2] = -EA * y;
    k[3] = -EA * y * z;
    k[4] = EA * z * z;
    k[5] = EA * z;
    k[6] = -EA * y;
    k[7] = EA * z;
    k[8] = EA;
}

void UniaxialFiber::GetEventFactor(double& factor, double strainIncrement, double remainingFraction, int step)
{
    GetMaterial()->GetEventFactor(factor, strainIncrement, remainingFraction, step);
}

void UniaxialFiber::UpdateState(double strainIncrement, int step, double fraction)
{
    Material* m = GetMaterial();
    m->UpdateState(strainIncrement, step, fraction);
    stateCode = m->GetStateCode();
    const double s = m->GetStress();
    double* f = force.Data();
    // The same v as in the stiffness, times stress and area.
    f[0] = -s * area * y;
    f[1] = s * area * z;
    f[2] = s * area;
    UpdateStiffness();
}

bool UniaxialFiber::IsYielded() { return GetMaterial()->IsYielded(); }

void UniaxialFiber::CommitState()
{
    Material* m = GetMaterial();
    m->CommitState();
    stateCode = m->GetStateCode();
    // Follows any tangent change made by the commit; force keeps its value from the last
    // UpdateState.
    UpdateStiffness();
}
