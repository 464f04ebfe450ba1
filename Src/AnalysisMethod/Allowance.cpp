#include "AnalysisMethod/Allowance.h"

#include "Solver/GaussSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double Allowance::Of(double meeting) const { return std::max(vanished, kShare * std::fabs(meeting)); }

bool Allowance::Allows(double unbalanced, double meeting) const
{
    // Written so that a component that is not a number fails.
    return std::fabs(unbalanced) <= Of(meeting);
}

int Allowance::Worst(std::span<const double> unbalanced, std::span<const double> meeting) const
{
    const std::size_t n = std::min(unbalanced.size(), meeting.size());
    int worst = -1;
    double most = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = std::fabs(unbalanced[i]);
        if (std::isnan(u)) return static_cast<int>(i);
        const double allowed = Of(meeting[i]);
        if (u <= allowed) continue;
        const double times = u / allowed;
        if (worst < 0 || times > most) {
            worst = static_cast<int>(i);
            most = times;
        }
    }
    return worst;
}

std::string Allowance::Text(int equation, double unbalanced, double meeting, const GaussSolver& solver) const
{
    char amounts[128];
    std::snprintf(amounts, sizeof amounts, " by %.3E, where the loads allow %.3E.", unbalanced, Of(meeting));
    return "equation " + std::to_string(equation + 1) + solver.EquationText(equation) + amounts;
}
