/*
 * Splits a member's fixed-end forces into a part its sections carry through an imposed deformation
 * and a rest that is added to the end forces directly. BindStiffness has to come first, as the
 * deformation offset is zero until then. In each update the target share is set, the pending end
 * shears are passed to the section, and the offset is added with advance; advancing earlier would
 * leave no pending difference to pass.
 */
#include "Element/MemberLoad.h"

#include "LoadPattern/ElemLoadCase.h"
#include "LoadPattern/ElementLoad.h"
#include "Section/Section.h"
#include "Utility/Matrix.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

MemberLoad::MemberLoad(const ElemLoadCase& loadCase, double LFac, const double ex[3], const double ey[3],
                       const double ez[3], double L)
{
    for (int n = 0; n < loadCase.numLoads; ++n) {
        const ElementLoad* load = loadCase.loads[static_cast<std::size_t>(n)];
        // The loads keep the input values with their signs reversed: the fixed-end forces are
        // their opposites.
        const double f = -loadCase.factors[static_cast<std::size_t>(n)] * LFac;
        const Matrix& forces = load->GetForces();
        const Matrix& moments = load->GetMoments();
        for (int end = 0; end < 2; ++end)
            for (int kind = 0; kind < 2; ++kind) {
                const Matrix& values = kind == 0 ? forces : moments;
                double v[3];
                for (int c = 0; c < 3; ++c) v[c] = f * values(3 * end + c, 0);
                double* out = fef + 6 * end + 3 * kind;
                if (load->IsGlobal() == 0) {
                    for (int c = 0; c < 3; ++c) out[c] += v[c];
                } else {
                    out[0] += ex[0] * v[0] + ex[1] * v[1] + ex[2] * v[2];
                    out[1] += ey[0] * v[0] + ey[1] * v[1] + ey[2] * v[2];
                    out[2] += ez[0] * v[0] + ez[1] * v[1] + ez[2] * v[2];
                }
            }
    }
    // Basic forces: axial force and torque at end I, then the four end moments.
    q0[0] = -fef[0];
    q0[1] = -fef[3];
    q0[2] = fef[5];
    q0[3] = fef[11];
    q0[4] = fef[4];
    q0[5] = fef[10];
    // What transpose(A) q0 leaves of the fixed-end forces (A of the clear span, local axes).
    const double shearY = (q0[2] + q0[3]) / L, shearZ = (q0[4] + q0[5]) / L;
    // The entries not set here stay zero, because the basic forces hold them fully. Example with L
    // = 4 and a load of 8 at 1 from I: end shears 6.75 and 1.25, end moments 4.5 and -1.5, so
    // shearY = 0.75 and the reactions are 6 and 2, those of a simple span.
    reactions[0] = 0.0;
    reactions[1] = fef[1] - shearY;
    reactions[2] = fef[2] + shearZ;
    reactions[6] = fef[6] + fef[0];
    reactions[7] = fef[7] + shearY;
    reactions[8] = fef[8] - shearZ;
    reactions[9] = fef[9] + fef[3];
}

namespace {

// Solves k x = b (k 6 x 6, row-major) over the components whose diagonal is positive, with
// partial pivoting; the others (a member without torsional stiffness) get 0. False when the
// system is singular.
bool SolveActive(const double* k, const double* b, double* x)
{
    int index[6];
    int n = 0;
    for (int c = 0; c < 6; ++c) {
        x[c] = 0.0;
        // index maps the packed rows back to the six components; a component left out keeps the 0
        // just written.
        if (k[c * 6 + c] > 0.0) index[n++] = c;
    }
    double a[6][7];
    double largest = 0.0;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            a[r][c] = k[index[r] * 6 + index[c]];
            largest = std::max(largest, std::fabs(a[r][c]));
        }
        a[r][n] = b[index[r]];
    }
    for (int p = 0; p < n; ++p) {
        int pivot = p;
        for (int r = p + 1; r < n; ++r)
            if (std::fabs(a[r][p]) > std::fabs(a[pivot][p])) pivot = r;
        // The limit is relative to the largest entry, so it does not depend on the units; the
        // negated form also rejects a NaN pivot.
        if (!(std::fabs(a[pivot][p]) > 1e-14 * largest)) return false;
        if (pivot != p)
            for (int c = 0; c <= n; ++c) std::swap(a[p][c], a[pivot][c]);
        for (int r = p + 1; r < n; ++r) {
            const double m = a[r][p] / a[p][p];
            for (int c = p; c <= n; ++c) a[r][c] -= m * a[p][c];
        }
    }
    double y[6] = {};
    for (int p = n - 1; p >= 0; --p) {
        double sum = a[p][n];
        for (int c = p + 1; c < n; ++c) sum -= a[p][c] * y[c];
        y[p] = sum / a[p][p];
    }
    for (int r = 0; r < n; ++r) x[index[r]] = std::isfinite(y[r]) ? y[r] : 0.0;
    return true;
}

}  // namespace

void MemberLoad::BindStiffness(const double* k0)
{
    if (!SolveActive(k0, q0, v0))
        for (double& v : v0) v = 0.0;
}

void MemberLoad::TangentLoad(const double* kt, const double* k0, const Section* section, double* out) const
{
    // The end shears of the reactions, Vy_I, Vy_J, Vz_I, Vz_J (end forces on the member).
    const double V[4] = {reactions[1], reactions[7], reactions[2], reactions[8]};
    double slip[6] = {};
    if (section != nullptr && section->CarriesLoadShear()) section->LoadShearSlip(V, slip);
    for (int r = 0; r < 6; ++r) {
        double sum = 0.0;
        // Subtracting the stiffnesses before multiplying makes each term exactly zero while they
        // are equal, which kt v0 - q0 would not ensure because of rounding.
        for (int c = 0; c < 6; ++c) sum += (kt[r * 6 + c] - k0[r * 6 + c]) * v0[c];
        for (int c = 0; c < 6; ++c) sum -= kt[r * 6 + c] * slip[c];
        out[r] = sum;
    }
}

void MemberLoad::PassPendingEndShears(Section& section) const
{
    if (!section.CarriesLoadShear()) return;
    const double dShare = targetShare - appliedShare;
    const double dV[4] = {dShare * reactions[1], dShare * reactions[7], dShare * reactions[2], dShare * reactions[8]};
    section.SetLoadShearIncrement(dV);
}

double MemberLoad::DeformationWork(const double* dvNodal, const double* qBefore, const double* qAfter, double sharePrev,
                                   int first, int count) const
{
    double work = 0.0;
    // Trapezoidal rule on the forces less the load part. appliedShare must already be advanced
    // here: with q0 = 10, shares 0 and 0.5, and q going from 0 to 7, the forces counted are 0 and
    // 2, so an increment of 0.1 gives 0.1.
    for (int m = first; m < first + count; ++m)
        work += dvNodal[m] * ((qBefore[m] - sharePrev * q0[m]) + (qAfter[m] - appliedShare * q0[m])) * 0.5;
    return work;
}

void MemberLoad::AddDeformationOffset(double* dv, bool advance)
{
    const double dShare = targetShare - appliedShare;
    if (dShare == 0.0) return;
    for (int c = 0; c < 6; ++c) dv[c] += dShare * v0[c];
    // Assigning the target instead of summing increments makes the next difference exactly zero,
    // so repeated steps leave no rounding remainder.
    if (advance) appliedShare = targetShare;
}

void MemberLoad::AddToComponents(double* components) const
{
    // The section is not asked here whether it already carries these shears; that choice lies with
    // the caller.
    components[4] += appliedShare * reactions[1];
    components[5] += appliedShare * reactions[7];
    components[6] += appliedShare * reactions[2];
    components[7] += appliedShare * reactions[8];
}

void MemberLoad::AddToLocalEndForces(double* endForces) const
{
    // This changes the shears at both ends and the axial force and torque at J; the other
    // reactions are zero.
    for (int c = 0; c < 12; ++c) endForces[c] += appliedShare * reactions[c];
}
