/*
 * Holds the work that does not depend on the kind of analysis: support forces computed from
 * supportK and U, and the update of U itself. The two support methods add to the vector they are
 * given, so the caller must zero it first.
 */
#include "ResponseTracer/ResponseTracer.h"

#include "SystemEquation/SystemEquation.h"

#include <algorithm>
#include <cmath>

ResponseTracer::ResponseTracer(SpaceModel& m, SystemEquation& s) : model(m), sysEq(s) {}

ResponseTracer::~ResponseTracer() = default;

void ResponseTracer::AddSupportForces(std::span<double> f) const
{
    const int n = static_cast<int>(std::min(f.size(), sysEq.U.size()));
    for (const SystemEquation::Term& term : sysEq.supportK) {
        if (term.row < 0 || term.column < 0 || term.row >= n || term.column >= n) continue;
        f[term.row] += term.value * sysEq.U[term.column];
        // An off-diagonal term is stored once and acts at both equations. With row 0, column 1,
        // value 5 and U = (2, 3), f[0] gains 15 and f[1] gains 10. A diagonal term is added once,
        // or it would count double.
        if (term.row != term.column) f[term.column] += term.value * sysEq.U[term.row];
    }
}

void ResponseTracer::AddSupportMagnitudes(std::span<double> f) const
{
    const int n = static_cast<int>(std::min(f.size(), sysEq.U.size()));
    for (const SystemEquation::Term& term : sysEq.supportK) {
        if (term.row < 0 || term.column < 0 || term.row >= n || term.column >= n) continue;
        f[term.row] += std::fabs(term.value * sysEq.U[term.column]);
        if (term.row != term.column) f[term.column] += std::fabs(term.value * sysEq.U[term.row]);
    }
}

void ResponseTracer::AccumulateDisplacement()
{
    const std::size_t n = std::min(sysEq.U.size(), sysEq.dU.size());
    for (std::size_t i = 0; i < n; ++i) sysEq.U[i] += sysEq.dU[i];
}
