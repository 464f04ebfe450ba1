/*
 * Computes how much unbalanced force each equation may keep and finds the equation that exceeds
 * its limit by the largest ratio; the single test, the search and the message text all take the
 * limit from Of.
 */
#include "AnalysisMethod/Allowance.h"

#include "Solver/GaussSolver.h"

#include <algorithm>
#include <cmath>

double Allowance::Of(double meeting, double stiffness) const
{
    // With vanished = 1e-5, meeting = 500 and stiffness = 1e8 the candidates are 1e-5, 0.005 and
    // 0.0001, so 0.005 is allowed.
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
    // A stiffness span shorter than the compared range, such as the empty default, is ignored as a
    // whole rather than used in part.
    const bool stiff = stiffness.size() >= n;
    int worst = -1;
    double most = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double u = std::fabs(unbalanced[i]);
        if (std::isnan(u)) return static_cast<int>(i);
        const double allowed = Of(meeting[i], stiff ? stiffness[i] : 0.0);
        if (u <= allowed) continue;
        // Ranks by ratio, not by size: 0.03 against 0.01 (3 times) is worse than 5 against 2.5 (2
        // times).
        const double times = u / allowed;
        if (worst < 0 || times > most) {
            worst = static_cast<int>(i);
            most = times;
        }
    }
    return worst;
}

Msg::Text Allowance::Text(int equation, double unbalanced, double meeting, double stiffness,
                          const GaussSolver& solver) const
{
    return Msg::Make(Msg::kImbalance, equation + 1, solver.EquationPart(equation), unbalanced, Of(meeting, stiffness));
}
