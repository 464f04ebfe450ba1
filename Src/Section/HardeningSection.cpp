/*
 * Runs the BCSection machinery with one hardening material in all ten material slots. One
 * constructor makes an unbound prototype; the other delegates to it and then binds the geometry,
 * which is how GetCopy serves an element. UpdateStateFully alternates event queries and updates
 * until the whole increment is taken.
 */
#include "Section/HardeningSection.h"

#include "Material/Hardening.h"
#include "Utility/Console.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string_view>

HardeningSection::HardeningSection(std::string& nameText, Hardening& material, InteractionSurface* surface_,
                                   const SectionProperties& properties_)
    : BCSection(nameText, "BC Section", std::vector<Material*>(10, &material), surface_, properties_)
{
    double p[10] = {};
    int count = 0;
    material.GetParameters(p, count);
    const int Step = static_cast<int>(p[9]);
    // A Step of 200 gives 1000 sub-steps, a Step of 5000 gives 5001.
    subStepLimit = std::max(Step + 1, 1000);
}

HardeningSection::HardeningSection(std::string& nameText, Hardening& material, InteractionSurface* surface_,
                                   const SectionProperties& properties_, double L, const EndStiffness& c)
    : HardeningSection(nameText, material, surface_, properties_)
{
    BindGeometry(L, L, c);
}

Hardening& HardeningSection::Spring(int k) const { return static_cast<Hardening&>(*materials[static_cast<size_t>(k)]); }

Section* HardeningSection::GetCopy(double L, double, const EndStiffness& c)
{
    // The constructor upper-cases the string it is given in place, so it gets a local copy.
    std::string copyName = name;
    return new HardeningSection(copyName, Spring(0), surface.get(), properties, L, c);
}

void HardeningSection::GetYieldRotations(double* out)
{
    double p[10] = {};
    int count = 0;
    Spring(0).GetParameters(p, count);
    const double fyc = p[1];
    const double axial = GetForce()(8, 0);
    const double P = axial < 0.0 ? axial : 0.0;
    const double b = 1.0 - P / (fyc * properties.A);
    for (int k = 0; k < 4; ++k) {
        const double S = k < 2 ? properties.Sz : properties.Sy;
        const double I = k < 2 ? properties.Iz : properties.Iy;
        const double yieldForce = S > 1e-10 ? S * Spring(k).GetLowerYieldStress() : -1e50;
        const double EI = Spring(k).GetInitialTangent() * I / length;
        out[k] = std::fabs(b * yieldForce / EI * 0.16666666666666666);
    }
}

void HardeningSection::UpdateStateFully(const Matrix& dD, int step)
{
    double applied = 0.0;
    for (int i = 0; i < subStepLimit; ++i) {
        double f = 0.0;
        // Both f and applied are fractions of the whole dD: after an event at 0.4, the next query
        // may return at most 0.6.
        GetEventFactor(f, dD, 1.0 - applied, step);
        UpdateState(dD, step, f);
        applied += f;
        // The margin below 1 absorbs rounding in the summed fractions. The step is not committed
        // here.
        if (applied > 0.99999999) return;
    }
    Console::Fatal(Msg::kHardeningNotConverged);
}
