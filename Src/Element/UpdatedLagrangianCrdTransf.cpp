/*
 * Follows a beam member through large displacements and converts stiffness, forces and motion
 * between its six basic deformations and the twelve global freedoms of its two nodes. Update comes
 * first in each step: it turns the node triads, derives new member axes from them and the clear
 * chord, and rebuilds Al and T through FormMatrices. The stiffness, force and increment operations
 * then read that shared state, so they describe the configuration of the last Update.
 * FormGeometric refills KG and M from the given end forces at the start of both the stiffness and
 * the force operation, and those two also share the work matrices, so one object cannot serve two
 * threads at once.
 */
#include "Element/UpdatedLagrangianCrdTransf.h"

#include "Element/LinearElemCrdTransf.h"
#include "Node/Node.h"
#include "Section/Section.h"
#include "Utility/Console.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace {

constexpr double kTiny = 1e-12;
constexpr double kLengthFloor = 1e-30;

void Cross(const double a[3], const double b[3], double out[3])
{
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

double Norm(const double v[3]) { return std::sqrt(Dot(v, v)); }

// A vector no longer than kTiny is divided by kTiny instead of its own length. A zero vector
// therefore stays zero rather than turning into NaN, but the result is then not a unit vector.
void Normalize(double v[3])
{
    double length = Norm(v);
    if (length <= kTiny) length = kTiny;
    for (int k = 0; k < 3; ++k) v[k] /= length;
}

// Normalises the three columns of a column-major 3 x 3 array.
void NormalizeColumns(double a[9])
{
    for (int j = 0; j < 3; ++j) Normalize(a + 3 * j);
}

void Copy9(const double from[9], double to[9])
{
    for (int k = 0; k < 9; ++k) to[k] = from[k];
}

void Identity(double a[9])
{
    // In a 3 x 3 array the diagonal sits at indices 0, 4 and 8, the multiples of 4.
    for (int k = 0; k < 9; ++k) a[k] = (k % 4 == 0) ? 1.0 : 0.0;
}

// 3 x 3 products through the checked routine.
void Mul(const double* A, const double* B, double* C, int mode)
{
    // The last argument clears C before the sums are added, so C must not overlap A or B: their
    // entries would be zeroed before being read.
    UpdatedLagrangianCrdTransf::Product(A, B, C, 3, 3, 3, 3, 3, 3, 3, 3, 3, mode, 1);
}

// Rotates every column t of `from` about the unit vector n by phi (Rodrigues) into `to`.
void Rotate(const double from[9], const double n[3], double phi, double to[9])
{
    const double c = std::cos(phi), s = std::sin(phi);
    for (int j = 0; j < 3; ++j) {
        const double* t = from + 3 * j;
        double nxt[3];
        Cross(n, t, nxt);
        const double nt = Dot(n, t);
        // With n = z, phi = 90 degrees and t = x, c is 0, s is 1 and n x t is y, so the column x
        // becomes y. Positive angles thus turn counterclockwise about n.
        for (int i = 0; i < 3; ++i) to[3 * j + i] = (1.0 - c) * nt * n[i] + c * t[i] + s * nxt[i];
    }
}

void Resize(Matrix& m, int rows, int columns)
{
    if (m.RowSize() != rows || m.ColSize() != columns) m.Resize(rows, columns);
}

}  // namespace

bool UpdatedLagrangianCrdTransf::Product(const double* A, const double* B, double* C, long ra, long ca, long rb,
                                         long cb, long rc, long cc, long lda, long ldb, long ldc, int mode, int zero)
{
    if (A == nullptr || B == nullptr || C == nullptr) {
        Console::Say(Msg::kProductOfNoMatrix);
        return false;
    }
    // The inner dimension and the shape of C for each mode.
    bool fits = false;
    switch (mode) {
    case 1: fits = ca == rb && rc == ra && cc == cb; break;
    case 2: fits = ca == cb && rc == ra && cc == rb; break;
    case 3: fits = ra == rb && rc == ca && cc == cb; break;
    case 4: fits = ra == cb && rc == ca && cc == rb; break;
    default: break;
    }
    // A leading dimension may exceed the row count, which lets a block of a larger array take
    // part, but a smaller one would make neighbouring columns overlap.
    fits = fits && ra >= 0 && ca >= 0 && rb >= 0 && cb >= 0 && lda >= ra && ldb >= rb && ldc >= rc;
    if (!fits) {
        // The products' faults in the order the message names them, the mode unknown last.
        Console::Say(Msg::kProductSizes, mode >= 1 && mode <= 4 ? mode - 1 : 4, ra, ca, rb, cb, rc, cc);
        return false;
    }
    // Any value of `zero` other than 1 keeps C and adds the product to it. Only the rc x cc block
    // is cleared; padding rows between rc and ldc are left alone.
    if (zero == 1)
        for (long j = 0; j < cc; ++j)
            for (long i = 0; i < rc; ++i) C[j * ldc + i] = 0.0;
    const bool transA = mode == 3 || mode == 4;
    const bool transB = mode == 2 || mode == 4;
    const long inner = transA ? ra : ca;
    for (long j = 0; j < cc; ++j)
        for (long i = 0; i < rc; ++i) {
            double sum = 0.0;
            for (long p = 0; p < inner; ++p) {
                // Storage is by columns, so entry (i, p) is at p * lda + i, and the transposed
                // read swaps the two indices.
                const double a = transA ? A[i * lda + p] : A[p * lda + i];
                const double b = transB ? B[p * ldb + j] : B[j * ldb + p];
                sum += a * b;
            }
            C[j * ldc + i] += sum;
        }
    return true;
}

UpdatedLagrangianCrdTransf::UpdatedLagrangianCrdTransf(std::string nameText, Node* I, Node* J, Section* sec,
                                                       RigidEndZone* zone, double roll)
    : ElementCoordTransform(std::move(nameText)), nodeI(I), nodeJ(J), section(sec), rigidEndZone(zone), rollAngle(roll)
{
    Al.Resize(6, 12);
    T.Resize(12, 12);
    KG.Resize(12, 12);
    M.Resize(12, 12);
    localF.Resize(12, 1);
    Identity(triadI);
    Identity(triadJ);
    Identity(prevTriadI);
    Identity(prevTriadJ);

    // The clear chord at construction: each component of the node-to-node chord shortened by the
    // magnitudes of the zone's two lengths along that axis (a zero component counts as positive).
    double d[3];
    // With c = -5 and zone lengths 0.5 and 0.3 along an axis, d is -(5 - 0.8) = -4.2 and the
    // shortening is -0.8. The shortening keeps the sign of the chord component, so Chord can
    // subtract it without looking at direction.
    for (int axis = 0; axis < 3; ++axis) {
        const double c = nodeJ->GetCoord(axis) - nodeI->GetCoord(axis);
        d[axis] = c;
        if (rigidEndZone != nullptr) {
            const double sign = c >= 0.0 ? 1.0 : -1.0;
            d[axis] = sign * (std::fabs(c) - std::fabs(LinearElemCrdTransf::ZoneLength(rigidEndZone, axis, 0)) -
                              std::fabs(LinearElemCrdTransf::ZoneLength(rigidEndZone, axis, 1)));
        }
        shortening[axis] = c - d[axis];
    }
    double L = Norm(d);
    // Written as a negated comparison so that a NaN length also takes the floor. For coinciding
    // ends it avoids a division by zero.
    if (!(L > kLengthFloor)) L = kLengthFloor;
    for (int k = 0; k < 3; ++k) ex[k] = d[k] / L;
    double yp[3], zp[3];
    // The reference vector leans from the member towards global Y, which fails when the member
    // itself is parallel to Y, since the cross product would vanish; that case leans towards
    // global Z. A member along +X gets y = Y and z = Z, and one along +Y gets y = -X and z = Z.
    if (std::fabs(d[0]) > kTiny || std::fabs(d[2]) > kTiny) {
        const double w[3] = {ex[0], ex[1] + 0.1, ex[2]};
        Cross(ex, w, zp);
        Cross(zp, ex, yp);
    } else {
        const double w[3] = {ex[0], ex[1], ex[2] + 0.1};
        Cross(w, ex, yp);
        Cross(ex, yp, zp);
    }
    // atan(1) is 45 degrees in radians, so this converts the roll angle from degrees. A roll of 90
    // turns y onto the unrolled z, and z onto the unrolled -y. yp and zp have equal lengths here,
    // which keeps the turned pair perpendicular before it is normalised.
    const double beta = rollAngle * std::atan(1.0) / 45.0;
    if (std::fabs(beta) > kTiny) {
        const double c = std::cos(beta), s = std::sin(beta);
        for (int k = 0; k < 3; ++k) {
            ey[k] = c * yp[k] + s * zp[k];
            ez[k] = c * zp[k] - s * yp[k];
        }
    } else {
        for (int k = 0; k < 3; ++k) {
            ey[k] = yp[k];
            ez[k] = zp[k];
        }
    }
    Normalize(ey);
    Normalize(ez);
    // The rigid arms lie along the member, with the lengths of the zone's end vectors; they turn
    // with their nodes.
    if (rigidEndZone != nullptr) {
        double lengthI = 0.0, lengthJ = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            const double zi = LinearElemCrdTransf::ZoneLength(rigidEndZone, axis, 0);
            const double zj = LinearElemCrdTransf::ZoneLength(rigidEndZone, axis, 1);
            lengthI += zi * zi;
            lengthJ += zj * zj;
        }
        lengthI = std::sqrt(lengthI);
        lengthJ = std::sqrt(lengthJ);
        for (int k = 0; k < 3; ++k) {
            armI0[k] = lengthI * ex[k];
            armJ0[k] = -lengthJ * ex[k];
        }
    }
    // R0 holds the initial axes as columns, so it takes local components to global ones. The
    // triads start as identity, which makes both end frames equal to R0 until the first Update.
    for (int k = 0; k < 3; ++k) {
        R0[k] = ex[k];
        R0[3 + k] = ey[k];
        R0[6 + k] = ez[k];
    }
    Copy9(R0, axes);
    Copy9(R0, prevAxes);
    Copy9(R0, frameI);
    Copy9(R0, frameJ);
    Copy9(R0, prevFrameI);
    Copy9(R0, prevFrameJ);
    // Comes after the axes, the shortening and the arms are set, because the clear length and the
    // arm terms of T are computed from them.
    FormMatrices();
    typeWord = "UpdatedLagrangian";
}

UpdatedLagrangianCrdTransf::~UpdatedLagrangianCrdTransf() = default;

void UpdatedLagrangianCrdTransf::Arm(const double triad[9], const double arm0[3], double arm[3])
{
    for (int i = 0; i < 3; ++i) arm[i] = triad[i] * arm0[0] + triad[3 + i] * arm0[1] + triad[6 + i] * arm0[2];
}

void UpdatedLagrangianCrdTransf::Chord(double d[3], bool start) const
{
    for (int axis = 0; axis < 3; ++axis) {
        d[axis] = nodeJ->GetCoord(axis) - nodeI->GetCoord(axis);
        // The nodes' coordinates already include the last increment, so taking the increments off
        // gives the chord at the start of the step.
        if (start) d[axis] -= nodeJ->GetDispIncr(axis) - nodeI->GetDispIncr(axis);
    }
    if (rigidEndZone == nullptr) return;
    // Between the ends of the two arms, which have turned with their nodes: the shortening at
    // construction, corrected by each arm's turn since.
    double armI[3], armJ[3];
    // The triads must match the chosen instant: previous triads with the start chord, current ones
    // with the end chord. While neither node has turned, both corrections are zero and only the
    // construction shortening remains.
    Arm(start ? prevTriadI : triadI, armI0, armI);
    Arm(start ? prevTriadJ : triadJ, armJ0, armJ);
    for (int axis = 0; axis < 3; ++axis)
        d[axis] += -shortening[axis] + (armJ[axis] - armJ0[axis]) - (armI[axis] - armI0[axis]);
}

double UpdatedLagrangianCrdTransf::GetLength()
{
    double d[3];
    Chord(d, false);
    const double L = Norm(d);
    // The floor keeps the divisions by L in FormMatrices and FormGeometric finite.
    return L > kLengthFloor ? L : kLengthFloor;
}

void UpdatedLagrangianCrdTransf::Update()
{
    // The old state is saved before anything turns, because LocalDisplacementIncrements compares
    // the two. A second call within a step would apply the same rotation increment again and lose
    // the true start state.
    Copy9(triadI, prevTriadI);
    Copy9(triadJ, prevTriadJ);
    Copy9(axes, prevAxes);

    // Each node's triad turns by the node's rotation increment.
    for (int end = 0; end < 2; ++end) {
        const Node* node = end == 0 ? nodeI : nodeJ;
        double r[3] = {node->GetDispIncr(3), node->GetDispIncr(4), node->GetDispIncr(5)};
        double phi = Norm(r);
        // For a zero rotation, n becomes the zero vector and the cosine is 1, so Rotate returns
        // the triad unchanged and no division by zero occurs.
        if (phi <= kTiny) phi = kTiny;
        const double n[3] = {r[0] / phi, r[1] / phi, r[2] / phi};
        Rotate(end == 0 ? prevTriadI : prevTriadJ, n, phi, end == 0 ? triadI : triadJ);
    }
    // The triad multiplies R0 from the left because it is a rotation in global components, acting
    // on the initial axes stored in R0's columns.
    Mul(prevTriadI, R0, prevFrameI, 1);
    Mul(prevTriadJ, R0, prevFrameJ, 1);
    Mul(triadI, R0, frameI, 1);
    Mul(triadJ, R0, frameJ, 1);

    // x along the current chord; y and z the symmetric mean of the two end frames, across x.
    double x[3];
    // The chord needs the triads already turned, since the rigid arms follow them.
    Chord(x, false);
    Normalize(x);
    double yI[3], zI[3], yJ[3], zJ[3];
    for (int k = 0; k < 3; ++k) {
        yI[k] = frameI[3 + k];
        zI[k] = frameI[6 + k];
        yJ[k] = frameJ[3 + k];
        zJ[k] = frameJ[6 + k];
    }
    // Taking out the part along x leaves each vector in the cross-section plane, so the mean below
    // cannot tilt y or z out of it.
    for (double* v : {yI, zI, yJ, zJ}) {
        const double along = Dot(v, x);
        for (int k = 0; k < 3; ++k) v[k] -= along * x[k];
        Normalize(v);
    }
    double ys[3], zs[3], u[3], w[3];
    for (int k = 0; k < 3; ++k) {
        ys[k] = yI[k] + yJ[k];
        zs[k] = zI[k] + zJ[k];
    }
    Normalize(ys);
    Normalize(zs);
    // The averaged y and z need not be exactly perpendicular, but the sum and difference of two
    // unit vectors are. Rebuilding from u and w shares the error equally: with y at 0 and z at 88
    // degrees, u lies at 44 and w at -46, giving y at -1 and z at 89.
    for (int k = 0; k < 3; ++k) {
        u[k] = ys[k] + zs[k];
        w[k] = ys[k] - zs[k];
    }
    Normalize(u);
    Normalize(w);
    const double root2 = std::sqrt(2.0);
    for (int k = 0; k < 3; ++k) {
        ex[k] = x[k];
        ey[k] = (u[k] + w[k]) / root2;
        ez[k] = (u[k] - w[k]) / root2;
    }
    Normalize(ey);
    Normalize(ez);
    for (int k = 0; k < 3; ++k) {
        axes[k] = ex[k];
        axes[3 + k] = ey[k];
        axes[6 + k] = ez[k];
    }
    FormMatrices();
}

void UpdatedLagrangianCrdTransf::FormMatrices()
{
    const double L = GetLength();
    Al.Zero();
    Al(0, 0) = -1.0;
    Al(0, 6) = 1.0;
    Al(1, 3) = -1.0;
    Al(1, 9) = 1.0;
    // Rows 2 and 3 are the end rotations about z less the chord's rotation. With L = 4, end J
    // displaced by 0.02 along y and no nodal rotation, both give -0.005. Rows 4 and 5 do the same
    // about y with opposite signs on the translations, because a positive turn about y moves the
    // far end towards -z.
    Al(2, 1) = 1.0 / L;
    Al(2, 5) = 1.0;
    Al(2, 7) = -1.0 / L;
    Al(3, 1) = 1.0 / L;
    Al(3, 7) = -1.0 / L;
    Al(3, 11) = 1.0;
    Al(4, 2) = -1.0 / L;
    Al(4, 4) = 1.0;
    Al(4, 8) = 1.0 / L;
    Al(5, 2) = -1.0 / L;
    Al(5, 8) = 1.0 / L;
    Al(5, 10) = 1.0;

    T.Zero();
    // The four diagonal blocks serve translation and rotation at I, then at J. Their rows are the
    // axes, so they take global components to local ones.
    for (int block = 0; block < 4; ++block)
        for (int c = 0; c < 3; ++c) {
            T(3 * block + 0, 3 * block + c) = ex[c];
            T(3 * block + 1, 3 * block + c) = ey[c];
            T(3 * block + 2, 3 * block + c) = ez[c];
        }
    if (rigidEndZone == nullptr) return;
    // Rigid arms, turned with their nodes: a clear-span end translation is the node's translation
    // plus the node's rotation crossed with the arm. T x R adds T's translation rows times the
    // arm terms to the rotation columns.
    for (int end = 0; end < 2; ++end) {
        double r[3];
        Arm(end == 0 ? triadI : triadJ, end == 0 ? armI0 : armJ0, r);
        const int o = 6 * end;
        // R rows o..o+2, columns o+3..o+5: translation = rotation x r.
        const double Rb[3][3] = {{0.0, r[2], -r[1]}, {-r[2], 0.0, r[0]}, {r[1], -r[0], 0.0}};
        for (int row = o; row < o + 3; ++row)
            for (int c = 0; c < 3; ++c) {
                double add = 0.0;
                // Reads only translation columns and writes only rotation columns, so the
                // accumulation does not feed on its own results.
                for (int p = 0; p < 3; ++p) add += T(row, o + p) * Rb[p][c];
                T(row, o + 3 + c) += add;
            }
    }
}

void UpdatedLagrangianCrdTransf::LocalDisplacementIncrements(Matrix& dv) const
{
    Resize(dv, 6, 1);
    double d0[3];
    Chord(d0, true);
    double L0 = Norm(d0);
    if (!(L0 > kLengthFloor)) L0 = kLengthFloor;
    double d[3];
    Chord(d, false);
    double L = Norm(d);
    if (!(L > kLengthFloor)) L = kLengthFloor;

    double theta[2][3] = {};
    for (int end = 0; end < 2; ++end) {
        double Rp[9], Rn[9], D[9];
        // Mode 3 transposes the first factor, which expresses the node frame in the element axes.
        // Using each instant's own axes removes the member's rigid turn and leaves the
        // deformation.
        Mul(prevAxes, end == 0 ? prevFrameI : prevFrameJ, Rp, 3);
        Mul(axes, end == 0 ? frameI : frameJ, Rn, 3);
        NormalizeColumns(Rp);
        NormalizeColumns(Rn);
        Mul(Rp, Rn, D, 3);
        NormalizeColumns(D);
        // D(i, j) = D[3 j + i]
        const double w[3] = {D[7] - D[5], D[2] - D[6], D[3] - D[1]};
        const double length = Norm(w);
        double n[3] = {0.0, 0.0, 0.0};
        double phi = 0.0;
        if (length > 0.0) {
            for (int k = 0; k < 3; ++k) n[k] = -w[k] / length;
            // Rounding can push the half length just above 1, where asin would return NaN.
            phi = std::asin(std::fmin(length * 0.5, 1.0));
        }
        double axis[3];
        // D is expressed in the node's previous frame, so its axis has to be carried by Rp into
        // element components before it can be split into twist and bending.
        UpdatedLagrangianCrdTransf::Product(Rp, n, axis, 3, 3, 3, 1, 3, 1, 3, 3, 3, 1, 1);
        for (int k = 0; k < 3; ++k) theta[end][k] = phi * axis[k];
    }
    dv(0, 0) = L - L0;
    dv(1, 0) = theta[1][0] - theta[0][0];
    dv(2, 0) = theta[0][2];
    dv(3, 0) = theta[1][2];
    dv(4, 0) = theta[0][1];
    dv(5, 0) = theta[1][1];
}

Matrix UpdatedLagrangianCrdTransf::GetLocalDisplacementIncrements()
{
    Matrix dv;
    LocalDisplacementIncrements(dv);
    return dv;
}

void UpdatedLagrangianCrdTransf::FormGeometric(const Matrix& F)
{
    // Local end forces f = T F.
    Resize(localF, 12, 1);
    for (int r = 0; r < 12; ++r) {
        double s = 0.0;
        for (int c = 0; c < 12; ++c) s += T(r, c) * F(c, 0);
        localF(r, 0) = s;
    }
    const Matrix& f = localF;
    const double P = f(6, 0), Mt = f(9, 0);
    const double MyI = f(4, 0), MzI = f(5, 0), MyJ = f(10, 0), MzJ = f(11, 0);
    const SectionProperties p = section->GetProperties();
    const double L = GetLength();
    // The terms in I / A belong to sections with an area; a section without one (no area
    // property) keeps only the terms of the chord.
    const double iz = p.A > 0.0 ? p.Iz / p.A : 0.0;
    const double iy = p.A > 0.0 ? p.Iy / p.A : 0.0;
    const double jA = p.A > 0.0 ? p.J / p.A : 0.0;
    // P is positive in tension, so compression reverses the sign of the terms below. With P = 10,
    // L = 2 and zero inertia terms, a is 5, bz is 6, cz is 1, ez4 is about 2.67 and ez2 about
    // -0.67.
    const double a = P / L;
    const double bz = 12.0 * P * iz / (L * L * L) + 6.0 * P / (5.0 * L);
    const double by = 12.0 * P * iy / (L * L * L) + 6.0 * P / (5.0 * L);
    const double cy = 6.0 * P * iy / (L * L) + P / 10.0;
    const double cz = 6.0 * P * iz / (L * L) + P / 10.0;
    const double ey4 = 4.0 * P * iy / L + 2.0 * P * L / 15.0;
    const double ez4 = 4.0 * P * iz / L + 2.0 * P * L / 15.0;
    const double ey2 = 2.0 * P * iy / L - P * L / 30.0;
    const double ez2 = 2.0 * P * iz / L - P * L / 30.0;
    const double t = jA * P / L;
    // These are shares of the end moment sums in the coupling of twist and bending. With MzI = 6
    // and MzJ = 0, s is 1, so entry (3, 4) gets -2, entry (9, 10) gets 1 and entry (3, 10) gets
    // -1.
    const double s = (MzI + MzJ) / 6.0;
    const double r = -(MyI + MyJ) / 6.0;

    KG.Zero();
    // Writes both mirrored entries, so KG stays symmetric and each pair appears once in the list.
    // Pairs not listed keep the zero set above.
    auto set = [this](int i, int j, double v) {
        KG(i, j) = v;
        KG(j, i) = v;
    };
    set(0, 0, a);
    set(0, 4, -MyI / L);
    set(0, 5, -MzI / L);
    set(0, 6, -a);
    set(0, 10, -MyJ / L);
    set(0, 11, -MzJ / L);
    set(1, 1, bz);
    set(1, 3, MyI / L);
    set(1, 4, Mt / L);
    set(1, 5, cz);
    set(1, 7, -bz);
    set(1, 9, MyJ / L);
    set(1, 10, -Mt / L);
    set(1, 11, cz);
    set(2, 2, by);
    set(2, 3, MzI / L);
    set(2, 4, -cy);
    set(2, 5, Mt / L);
    set(2, 8, -by);
    set(2, 9, MzJ / L);
    set(2, 10, -cy);
    set(2, 11, -Mt / L);
    set(3, 3, t);
    set(3, 4, s - MzI / 2.0);
    set(3, 5, MyI / 2.0 + r);
    set(3, 7, -MyI / L);
    set(3, 8, -MzI / L);
    set(3, 9, -t);
    set(3, 10, -s);
    set(3, 11, -r);
    set(4, 4, ey4);
    set(4, 6, MyI / L);
    set(4, 7, -Mt / L);
    set(4, 8, cy);
    set(4, 9, -s);
    set(4, 10, ey2);
    set(4, 11, Mt / 2.0);
    set(5, 5, ez4);
    set(5, 6, MzI / L);
    set(5, 7, -cz);
    set(5, 8, -Mt / L);
    set(5, 9, -r);
    set(5, 10, -Mt / 2.0);
    set(5, 11, ez2);
    set(6, 6, a);
    set(6, 10, MyJ / L);
    set(6, 11, MzJ / L);
    set(7, 7, bz);
    set(7, 9, -MyJ / L);
    set(7, 10, Mt / L);
    set(7, 11, -cz);
    set(8, 8, by);
    set(8, 9, -MzJ / L);
    set(8, 10, cy);
    set(8, 11, Mt / L);
    set(9, 9, t);
    set(9, 10, s - MzJ / 2.0);
    set(9, 11, MyJ / 2.0 + r);
    set(10, 10, ey4);
    set(11, 11, ez4);

    // -0.5 skew(m) on the rotation blocks of each end.
    M.Zero();
    for (int end = 0; end < 2; ++end) {
        const int o = 3 + 6 * end;
        const double mx = f(o, 0), my = f(o + 1, 0), mz = f(o + 2, 0);
        M(o + 0, o + 1) = 0.5 * mz;
        M(o + 0, o + 2) = -0.5 * my;
        M(o + 1, o + 0) = -0.5 * mz;
        M(o + 1, o + 2) = 0.5 * mx;
        M(o + 2, o + 0) = 0.5 * my;
        M(o + 2, o + 1) = -0.5 * mx;
    }
}

void UpdatedLagrangianCrdTransf::GlobalStiffness(const Matrix& k, const Matrix& F, Matrix& K)
{
    FormGeometric(F);
    // Local stiffness: A^T k A + KG.
    Resize(localStiffness, 12, 12);
    // GlobalForce leaves work6 as a 6 x 1 vector, so its shape has to be restored before the
    // product.
    Resize(work6, 6, 12);
    work6.SetProduct(k, Al);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) {
            double s = KG(r, c);
            for (int p = 0; p < 6; ++p) s += Al(p, r) * work6(p, c);
            localStiffness(r, c) = s;
        }
    // K = T^T (local) T.
    Resize(work12, 12, 12);
    work12.SetProduct(localStiffness, T);
    Resize(K, 12, 12);
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) {
            double s = 0.0;
            for (int p = 0; p < 12; ++p) s += T(p, r) * work12(p, c);
            K(r, c) = s;
        }
}

// q plays no part in the result: the geometric terms are taken from the end forces F.
Matrix UpdatedLagrangianCrdTransf::GetGlobalStiffness(const Matrix& k, const Matrix& q, const Matrix& F)
{
    (void)q;
    Matrix K;
    GlobalStiffness(k, F, K);
    return K;
}

void UpdatedLagrangianCrdTransf::GlobalForce(const Matrix& q, const Matrix& F, Matrix& force)
{
    // F is fully consumed here and q in the first loop, before `force` is resized or written, so a
    // caller may pass the same matrix as F and as `force`.
    FormGeometric(F);
    Matrix& dv = work6;
    LocalDisplacementIncrements(dv);
    // Local forces A^T q + (KG + M) A^T dv.
    double local[12], pseudo[12];
    for (int r = 0; r < 12; ++r) {
        double s = 0.0, u = 0.0;
        for (int p = 0; p < 6; ++p) {
            s += Al(p, r) * q(p, 0);
            u += Al(p, r) * dv(p, 0);
        }
        local[r] = s;
        pseudo[r] = u;
    }
    for (int r = 0; r < 12; ++r) {
        double s = 0.0;
        for (int c = 0; c < 12; ++c) s += (KG(r, c) + M(r, c)) * pseudo[c];
        local[r] += s;
    }
    Resize(force, 12, 1);
    for (int r = 0; r < 12; ++r) {
        double s = 0.0;
        // With a rigid end zone, the arm terms in T's rotation columns add the moment of each
        // clear-span end force about its node.
        for (int p = 0; p < 12; ++p) s += T(p, r) * local[p];
        force(r, 0) = s;
    }
}

Matrix UpdatedLagrangianCrdTransf::GetGlobalForce(const Matrix& q, const Matrix& F)
{
    Matrix force;
    GlobalForce(q, F, force);
    return force;
}

// The member pointer selects which nodal quantity is read, so displacements, velocities and
// accelerations share one path. The map is linear and uses the current T and Al; for displacements
// it acts on the totals and does not add up the values of LocalDisplacementIncrements.
void UpdatedLagrangianCrdTransf::GatherTimes(double (Node::*value)(int) const, Matrix& v) const
{
    double u[12];
    for (int k = 0; k < 6; ++k) {
        u[k] = (nodeI->*value)(k);
        u[k + 6] = (nodeJ->*value)(k);
    }
    double local[12];
    for (int r = 0; r < 12; ++r) {
        double s = 0.0;
        for (int c = 0; c < 12; ++c) s += T(r, c) * u[c];
        local[r] = s;
    }
    Resize(v, 6, 1);
    for (int r = 0; r < 6; ++r) {
        double s = 0.0;
        for (int c = 0; c < 12; ++c) s += Al(r, c) * local[c];
        v(r, 0) = s;
    }
}

void UpdatedLagrangianCrdTransf::LocalVelocities(Matrix& vb) const { GatherTimes(&Node::GetVel, vb); }

Matrix UpdatedLagrangianCrdTransf::GetLocalDisplacements()
{
    Matrix v;
    GatherTimes(&Node::GetDisp, v);
    return v;
}

Matrix UpdatedLagrangianCrdTransf::GetLocalVelocities()
{
    Matrix v;
    GatherTimes(&Node::GetVel, v);
    return v;
}

Matrix UpdatedLagrangianCrdTransf::GetLocalAccelerations()
{
    Matrix v;
    GatherTimes(&Node::GetAcc, v);
    return v;
}

void UpdatedLagrangianCrdTransf::GetLocalAxes(double x[3], double y[3], double z[3])
{
    for (int k = 0; k < 3; ++k) {
        x[k] = ex[k];
        y[k] = ey[k];
        z[k] = ez[k];
    }
}

// The copy shares the nodes, section and zone, and the caller owns the new object. It goes through
// the constructor, so it begins with identity triads and takes its initial chord from the nodes'
// coordinates at the time of the call.
ElementCoordTransform* UpdatedLagrangianCrdTransf::GetCopy()
{
    return new UpdatedLagrangianCrdTransf(name, nodeI, nodeJ, section, rigidEndZone, rollAngle);
}
