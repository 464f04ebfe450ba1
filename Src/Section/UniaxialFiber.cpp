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
    return new UniaxialFiber(copyName, y, z, area, GetMaterial());
}

void UniaxialFiber::UpdateStiffness()
{
    const double EA = GetMaterial()->GetTangent() * area;
    stiffness(0, 0) = EA * y * y;
    stiffness(0, 1) = -EA * y * z;
    stiffness(0, 2) = -EA * y;
    stiffness(1, 0) = -EA * y * z;
    stiffness(1, 1) = EA * z * z;
    stiffness(1, 2) = EA * z;
    stiffness(2, 0) = -EA * y;
    stiffness(2, 1) = EA * z;
    stiffness(2, 2) = EA;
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
    force(0, 0) = -s * area * y;
    force(1, 0) = s * area * z;
    force(2, 0) = s * area;
    UpdateStiffness();
}

bool UniaxialFiber::IsYielded() { return GetMaterial()->IsYielded(); }

void UniaxialFiber::CommitState()
{
    Material* m = GetMaterial();
    m->CommitState();
    stateCode = m->GetStateCode();
    UpdateStiffness();
}
