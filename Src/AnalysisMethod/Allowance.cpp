#include "AnalysisMethod/Allowance.h"

#include "Solver/GaussSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double Allowance::Of(double meeting, double stiffness) const
{
    return std::max({vanished, kShare * std::fabs(meeting), kResolution * std::fabs(stiffness)});
}

bool Allowance::Allows(double unbalanced, double meeting, double stiffness) const
{
    // Written so that a component that is not a number fails.
    return std::fabs(unbalanced) <= Of(meeting, stiffness);
}

int Allowance::Worst(std::span<const double> unbalanced, std::span<const double> meeting,
                     std::span<const double> stiffness) const
{
    const std::size_t n = std::min(unbalanced.size(), meeting.size());
    const bool stiff = stiffness.size() >= n;
    int worst = -1;
    double most = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = std::fabs(unbalanced[i]);
        if (std::isnan(u)) return static_cast<int>(i);
        const double allowed = Of(meeting[i], stiff ? stiffness[i] : 0.0);
        if (u <= allowed) continue;
        const double times = u / allowed;
        if (worst < 0 || times > most) {
            worst = static_cast<int>(i);
            most = times;
        }
    }
    return worst;
}

std::string Allowance::Text(int equation, double unbalanced, double meeting, double stiffness,
                            const GaussSolver& solver) const
{
    char amounts[128];
    std::snprintf(amounts, sizeof amounts, " by %.3E, where the loads allow %.3E.", unbalanced, Of(meeting, stiffness));
    return "equation " + std::to_string(equation + 1) + solver.EquationText(equation) + amounts;
}
