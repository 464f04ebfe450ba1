/*
 * Turns one concentrated load on a line element into forces and moments at the two fixed ends,
 * adds them to the caller's vector, and writes the load as one record line.
 */
#include "PointElementLoad.h"
#include "base/ModelText.h"

#include "LineElement.h"

#include <algorithm>
#include <cmath>

PointElementLoad::PointElementLoad(std::string loadName) : ElementLoad(std::move(loadName)) { type = "POINTLOAD"; }

bool PointElementLoad::AccumulateFixedEndForces(const LineElement& element, std::vector<double>& f) const
{
    if (!PrepareForces(f)) return false;
    std::array<double, 3> q{};
    if (!LocalComponents(element, direction, value, q)) return true;
    const double L = element.Length();
    const double m = position;
    const double t = 1.0 - m;
    f[0] += -q[0] * t;
    f[6] += -q[0] * m;
    // With q[1] = 8, L = 4 and position 0.25, t is 0.75: f[1] gets -6.75, f[5] -4.5, f[7] -1.25
    // and f[11] 1.5; the two shears together balance the load.
    f[1] += -q[1] * t * t * (t + 3 * m);
    f[5] += -q[1] * m * t * t * L;
    f[7] += -q[1] * m * m * (m + 3 * t);
    f[11] += q[1] * m * m * t * L;
    f[2] += -q[2] * t * t * (t + 3 * m);
    f[4] += q[2] * m * t * t * L;
    f[8] += -q[2] * m * m * (m + 3 * t);
    f[10] += -q[2] * m * m * t * L;
    return true;
}

double PointElementLoad::GetMaxMagnitude() const { return std::fabs(value); }

void PointElementLoad::Write(std::ostream& out, const std::string& prefix) const
{
    out << prefix << "  PointElementLoad"
        << "  " << direction << ' ' << value.Text() << "  " << position.Text() << ModelText::EndOfLine;
}
