/*
 * Builds a BCSection whose ten material slots all come from one Degrading material, and adds its
 * own commit codes, yield rotations and a stand-alone driver. GetCopy turns a prototype into a
 * section bound to a length. UpdateStateFully pairs GetEventFactor with UpdateState until the
 * increment is used up, but does not commit; that is left to the caller.
 */
#include "Section/DegradingSection.h"

#include "Material/Degrading.h"
#include "Utility/Console.h"

#include <cmath>
#include <ostream>
#include <string_view>

DegradingSection::DegradingSection(std::string& nameText, Degrading& material, InteractionSurface* surface_,
                                   const SectionProperties& properties_)
    : BCSection(nameText, "BC Section", std::vector<Material*>(10, &material), surface_, properties_)
{
}

DegradingSection::DegradingSection(std::string& nameText, Degrading& material, InteractionSurface* surface_,
                                   const SectionProperties& properties_, double L, const EndStiffness& c)
    : DegradingSection(nameText, material, surface_, properties_)
{
    BindGeometry(L, L, c);
}

// The unchecked cast relies on the constructor filling every slot from a Degrading.
Degrading& DegradingSection::Spring(int k) const { return static_cast<Degrading&>(*materials[static_cast<size_t>(k)]); }

Section* DegradingSection::GetCopy(double L, double, const EndStiffness& c)
{
    std::string copyName = name;
    return new DegradingSection(copyName, Spring(0), surface.get(), properties, L, c);
}

void DegradingSection::CommitState()
{
    int before[8];
    // Read before the base commit, which may change the codes; a spring at 3 then reports 7.
    for (int k = 0; k < 8; ++k) before[k] = Spring(k).GetStateCode();
    BCSection::CommitState();
    // The spring's law carries on from its committed branch; the section tells that the spring
    // was committed on a reloading branch or on the envelope.
    for (int k = 0; k < 8; ++k)
        if (before[k] >= 2 && before[k] <= 4) stateCodes[static_cast<size_t>(k)] = before[k] + 4;
}

void DegradingSection::GetYieldRotations(double* out)
{
    double p[11] = {};
    int count = 0;
    Spring(0).GetParameters(p, count);
    const double fyc = p[1];
    const double axial = GetForce()(8, 0);
    const double P = axial < 0.0 ? axial : 0.0;
    // Compression raises the factor: P = -0.2 fyc A gives b = 1.2.
    const double b = 1.0 - P / (fyc * properties.A);
    for (int k = 0; k < 4; ++k) {
        const double S = k < 2 ? properties.Sz : properties.Sy;
        const double I = k < 2 ? properties.Iz : properties.Iy;
        // Without a section modulus the huge force makes the rotation enormous instead of zero.
        const double yieldForce = S > 1e-10 ? S * Spring(k).GetNegativeStrength() : -1e50;
        const double EI = Spring(k).GetInitialTangent() * I / length;
        out[k] = std::fabs(b * yieldForce / EI * 0.16666666666666666);
    }
}

void DegradingSection::UpdateStateFully(const Matrix& dD, int step)
{
    double applied = 0.0;
    for (int i = 0; i < 1000; ++i) {
        double f = 0.0;
        // The unapplied share caps the factor: after 0.4, at most 0.6 is asked for.
        GetEventFactor(f, dD, 1.0 - applied, step);
        UpdateState(dD, step, f);
        applied += f;
        // The tolerance absorbs round-off in the summed fractions.
        if (applied > 0.99999999) return;
    }
    Console::Fatal(Msg::kDegradingNotConverged);
}
