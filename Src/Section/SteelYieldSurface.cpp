/*
 * Turns an axial force into the four moment capacities of a steel section. The constructor hands
 * the base eight break-point ratios as moment, axial pairs; GetMomentCapacities makes one factor
 * from each pair, then Combine fills the outputs from the factors and the given moments.
 */
#include "Section/SteelYieldSurface.h"

#include <cmath>

SteelYieldSurface::SteelYieldSurface(std::string& nameText, double MA, double PA, double MB, double PB, double ME,
                                     double PE, double MF, double PF, double a1, double a2)
    : InteractionSurface(nameText, "Steel", {MA, PA, MB, PB, ME, PE, MF, PF}, a1, a2)
{
    pointLetters[2] = "E";
    pointLetters[3] = "F";
}

InteractionSurface* SteelYieldSurface::GetCopy()
{
    // The constructor takes a non-const reference, so the name goes in through a local.
    std::string copyName = name;
    return new SteelYieldSurface(copyName, ratios[0], ratios[1], ratios[2], ratios[3], ratios[4], ratios[5], ratios[6],
                                 ratios[7], alpha1, alpha2);
}

void SteelYieldSurface::GetMomentCapacities(double& out1, double& out2, double& out3, double& out4, double a, double b,
                                            double c, double d, double P)
{
    const double p = AxialRatio(P);
    axialRatio = p;
    if (P >= 0.0) {
        // Pair k keeps its moment ratio at 2k and its axial ratio at 2k + 1: k = 2 reads ratios[5]
        // (PE), then ratios[4] (ME). Zero axial force takes this branch.
        for (int k = 0; k < 4; ++k) factors[k] = FactorAbove(p, ratios[2 * k + 1], ratios[2 * k]);
    } else {
        for (int k = 0; k < 4; ++k) factors[k] = FactorBelow(p, ratios[2 * k + 1], ratios[2 * k]);
    }
    Combine(out1, out2, out3, out4, a, b, c, d, false);
}

void SteelYieldSurface::Print(std::FILE* file)
{
    std::fprintf(file, "   %-6s", name.c_str());
    std::fprintf(file, "    %-13s", typeWord);
    std::fprintf(file, "  MA=%-5.2f", ratios[0]);
    std::fprintf(file, " PA=%-5.2f", ratios[1]);
    // Stored negated, as is MF below: a stored -0.40 prints as 0.40.
    std::fprintf(file, " MB=%-5.2f", -ratios[2]);
    std::fprintf(file, " PB=%-5.2f\n", ratios[3]);
    std::fprintf(file, "                            ME=%-5.2f", ratios[4]);
    std::fprintf(file, " PE=%-5.2f", ratios[5]);
    std::fprintf(file, " MF=%-5.2f", -ratios[6]);
    std::fprintf(file, " PF=%-5.2f", ratios[7]);
    std::fprintf(file, "α1=%-5.2f", alpha1);
    std::fprintf(file, "α2=%-5.2f", alpha2);
    std::fprintf(file, "\n");
}
