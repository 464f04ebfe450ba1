/*
 * Turns a constant load into local end forces and moments, half the total load and qL²/12 at each
 * end, added to what the vector already holds.
 */
#include "UniformElementLoad.h"
#include "base/ModelText.h"

#include "LineElement.h"

#include <algorithm>
#include <cmath>

UniformElementLoad::UniformElementLoad(std::string loadName) : ElementLoad(std::move(loadName))
{
    type = "UNIFORMLOAD";
}

bool UniformElementLoad::AccumulateFixedEndForces(const LineElement& element, std::vector<double>& f) const
{
    if (!PrepareForces(f)) return false;
    std::array<double, 3> q{};
    // No components means nothing to add, which still counts as success.
    if (!LocalComponents(element, direction, value, q)) return true;
    const double L = element.Length();
    f[0] += -q[0] * L / 2;
    f[6] += -q[0] * L / 2;
    f[1] += -q[1] * L / 2;
    f[7] += -q[1] * L / 2;
    // With q[1] = -12 and L = 2, f[1] and f[7] gain 12, f[5] gains 4 and f[11] loses 4.
    f[5] += -q[1] * L * L / 12;
    f[11] += q[1] * L * L / 12;
    f[2] += -q[2] * L / 2;
    f[8] += -q[2] * L / 2;
    // Moments from q[2] carry the opposite signs to those from q[1].
    f[4] += q[2] * L * L / 12;
    f[10] += -q[2] * L * L / 12;
    return true;
}

double UniformElementLoad::GetMaxMagnitude() const { return std::fabs(value); }

void UniformElementLoad::Write(std::ostream& out, const std::string& prefix) const
{
    out << prefix << " UniformElementLoad " << direction << ' ' << value.Text() << ModelText::EndOfLine;
}
