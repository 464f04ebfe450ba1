#include "Solver/SubSpaceMethod.h"

#include "Recorder/Recorder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ostream>
#include <string_view>
#include <vector>

namespace {

constexpr int kMaxIterations = 30;
constexpr double kJacobiTolerance = 1e-5;
constexpr double kConvergenceTolerance = 1e-6;

// Symmetric q x q matrix packed by columns: (i, j), i <= j, at j(j + 1)/2 + i.
struct Packed {
    explicit Packed(int order) : n(order), a(static_cast<std::size_t>(order) * (order + 1) / 2, 0.0) {}
    double& operator()(int i, int j)
    {
        if (i > j) std::swap(i, j);
        return a[static_cast<std::size_t>(j) * (j + 1) / 2 + i];
    }
    int n;
    std::vector<double> a;
};

// Dense q x q matrix of column vectors: Q(i, j) is entry i of column j.
struct Square {
    explicit Square(int order) : n(order), a(static_cast<std::size_t>(order) * order, 0.0) {}
    double& operator()(int i, int j) { return a[static_cast<std::size_t>(j) * n + i]; }
    double* Column(int j) { return a.data() + static_cast<std::size_t>(j) * n; }
    int n;
    std::vector<double> a;
};

double Dot(const double* x, const double* y, int n)
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        s0 += x[i] * y[i];
        s1 += x[i + 1] * y[i + 1];
        s2 += x[i + 2] * y[i + 2];
        s3 += x[i + 3] * y[i + 3];
    }
    for (; i < n; ++i) s0 += x[i] * y[i];
    return (s0 + s1) + (s2 + s3);
}

// Largest |A(j, i)| over j < i, the first of equal values.
void TrackRow(Packed& A, int i, std::vector<double>& rowMax, std::vector<int>& rowArg)
{
    rowMax[i] = -1.0;
    rowArg[i] = 0;
    for (int j = 0; j < i; ++j) {
        const double v = std::fabs(A(j, i));
        if (v > rowMax[i]) {
            rowMax[i] = v;
            rowArg[i] = j;
        }
    }
}

// Diagonalises the packed symmetric matrix A by Jacobi rotations, rotating the columns of Q
// alike when Q is given. Returns the number of passes (the final test included).
int Jacobi(Packed& A, Square* Q)
{
    const int n = A.n;
    if (n == 0) return 0;
    double d = std::fabs(A(0, 0));
    for (int i = 1; i < n; ++i) d = std::min(d, std::fabs(A(i, i)));
    const double threshold = d * kJacobiTolerance;

    std::vector<double> rowMax(static_cast<std::size_t>(n), -1.0);
    std::vector<int> rowArg(static_cast<std::size_t>(n), 0);
    for (int i = 1; i < n; ++i) TrackRow(A, i, rowMax, rowArg);

    // Jacobi sweeps converge quadratically; the cap only guards against a matrix whose
    // off-diagonal terms never fall below the threshold (for instance a zero threshold).
    const long long maxPasses = 1000LL + 100LL * n * n;
    int passes = 0;
    for (;;) {
        ++passes;
        int i = 0;
        double big = -1.0;
        for (int r = 1; r < n; ++r)
            if (rowMax[r] > big) {
                big = rowMax[r];
                i = r;
            }
        if (!(big > threshold) || passes >= maxPasses) break;
        const int j = rowArg[i];

        const double a = A(j, i), b = A(j, j), c = A(i, i);
        double t = 2.0 * a / (std::fabs(c - b) + std::sqrt(4.0 * a * a + (c - b) * (c - b)));
        A(j, i) = 0.0;
        if (b < c) {
            A(j, j) = c + t * a;
            A(i, i) = b - t * a;
            t = 1.0 / t;
        } else {
            A(j, j) = b + t * a;
            A(i, i) = c - t * a;
        }
        const double cs = std::sqrt(1.0 / (t * t + 1.0));
        const double sn = t * cs;
        for (int m = 0; m < n; ++m) {
            if (m == i || m == j) continue;
            const double amj = A(m, j), ami = A(m, i);
            A(m, j) = cs * amj + sn * ami;
            A(m, i) = cs * ami - sn * amj;
        }
        if (Q != nullptr) {
            double* qj = Q->Column(j);
            double* qi = Q->Column(i);
            for (int m = 0; m < n; ++m) {
                const double vj = qj[m], vi = qi[m];
                qj[m] = cs * vj + sn * vi;
                qi[m] = cs * vi - sn * vj;
            }
        }
        // Rows i and j changed throughout; every other row changed in its entries j and i.
        for (int r = 1; r < n; ++r) TrackRow(A, r, rowMax, rowArg);
    }
    return passes;
}

// Solves the projected problem Kr Q = Mr Q Lambda: Kr is diagonalised and scaled to the
// identity, Mr transformed alike and diagonalised; eig receives 1 / (the diagonal of Mr).
// Returns the number of Jacobi passes.
int SolveProjected(Packed& Kr, Packed& Mr, Square& Q, std::vector<double>& eig, Recorder& recorder)
{
    const int q = Kr.n;
    for (int i = 0; i < q; ++i) Q(i, i) = 1.0;
    int rotations = Jacobi(Kr, &Q);

    for (int i = 0; i < q; ++i)
        if (Kr(i, i) > 0.0) {
            const double s = 1.0 / std::sqrt(Kr(i, i));
            for (int m = 0; m < q; ++m) Q(m, i) *= s;
        }

    // Mr = Q^T Mr Q.
    {
        Square full(q), product(q);
        for (int j = 0; j < q; ++j)
            for (int i = 0; i < q; ++i) full(i, j) = Mr(i, j);
        for (int j = 0; j < q; ++j)
            for (int i = 0; i < q; ++i) {
                double s = 0.0;
                for (int m = 0; m < q; ++m) s += full(i, m) * Q(m, j);
                product(i, j) = s;
            }
        for (int j = 0; j < q; ++j)
            for (int i = 0; i <= j; ++i) Mr(i, j) = Dot(Q.Column(i), product.Column(j), q);
    }

    // Directions of zero stiffness are taken out of Mr; a negative stiffness is an error.
    std::vector<double> w(static_cast<std::size_t>(q));
    for (int i = 0; i < q; ++i) {
        const double kii = Kr(i, i);
        if (kii < 0.0) recorder.Fatal(Msg::kStiffnessNotSemiPositive);
        if (kii != 0.0) continue;
        for (int k = 0; k < q; ++k) {
            w[k] = Mr(k, i);
            Mr(k, i) = 0.0;
        }
        Mr(i, i) = 1e30;
        if (w[i] != 0.0) {
            for (int k = 0; k < q; ++k) {
                if (k == i) continue;
                const double f = w[k] / w[i];
                for (int m = 0; m < q; ++m) Q(m, k) -= f * Q(m, i);
                for (int r = 0; r <= k; ++r)
                    if (r != i) Mr(r, k) -= f * w[r];
            }
        } else {
            for (int k = 0; k < q; ++k)
                if (std::fabs(w[k]) > kJacobiTolerance) {
                    recorder.Fatal(Msg::kNotWellPosed);
                }
        }
    }

    rotations += Jacobi(Mr, &Q);

    for (int i = 0; i < q; ++i) {
        const double mu = Mr(i, i);
        if (mu == 0.0) {
            eig[i] = 1e30;
            continue;
        }
        eig[i] = 1.0 / mu;
        const double s = std::sqrt(std::fabs(1.0 / mu));
        for (int m = 0; m < q; ++m) Q(m, i) *= s;
    }
    return rotations;
}

}  // namespace

SubSpaceMethod::SubSpaceMethod(const std::int64_t* tmpKAddressIndex, int tmpNumEq, Recorder& tmpRecorder)
    : EigenSolver(tmpRecorder), KAddressIndex(tmpKAddressIndex), numEq(tmpNumEq),
      solver(tmpKAddressIndex, tmpNumEq, tmpRecorder)
{
}

SubSpaceMethod::~SubSpaceMethod() = default;

int SubSpaceMethod::BlockSize(int p) const
{
    // In 64 bits: a count near the largest an input line holds must not overflow.
    const long long r = p;
    return static_cast<int>(std::min({2 * r, r + 5, static_cast<long long>(numEq)}));
}

void SubSpaceMethod::Solve(std::span<double> X, std::span<double> lambda, std::span<const double> K,
                           std::span<const double> M, int p)
{
    const int N = numEq;
    const int q = std::max(BlockSize(p), 0);
    const std::size_t blockLen = static_cast<std::size_t>(q) * N;
    assert(K.size() >= static_cast<std::size_t>(solver.ProfileSize()) && M.size() >= static_cast<std::size_t>(N) &&
           "A != NULL && B != NULL");
    assert(X.size() >= blockLen && lambda.size() >= static_cast<std::size_t>(q));
    std::fill_n(X.begin(), blockLen, 0.0);
    std::fill_n(lambda.begin(), q, 0.0);
    if (q == 0) return;

    // 1. Factorize a copy of K.
    std::vector<double> Kf(K.begin(), K.begin() + solver.ProfileSize());
    const std::vector<double> Mc(M.begin(), M.begin() + N);
    solver.Factorize(Kf);

    // 2. Start vectors from a fixed pseudo-random sequence, plus a unit entry k in vector k.
    std::vector<double> block(blockLen);
    long seed = 1;
    for (std::size_t e = 0; e < blockLen; ++e) {
        seed = (403 * seed) % 32768;
        block[e] = static_cast<double>(seed) / 32767.0;
    }
    for (int k = 0; k < q; ++k) block[static_cast<std::size_t>(k) * N + k] += 1.0;

    std::vector<double> xbar(blockLen);
    std::vector<double> previous(static_cast<std::size_t>(q), 0.0);
    std::vector<double> eig(static_cast<std::size_t>(q), 0.0);
    std::vector<double> mx(static_cast<std::size_t>(N));
    std::vector<double> row(static_cast<std::size_t>(q));
    auto vec = [N](std::vector<double>& v, int k) { return v.data() + static_cast<std::size_t>(k) * N; };

    const int numWanted = std::min(p, N);
    int iteration = 0;
    int rotations = 0;
    bool last = false;
    while (true) {
        ++iteration;
        if (iteration == kMaxIterations) last = true;

        // 3.1 Xbar = K^-1 Y and the projected stiffness Kr = Xbar^T Y.
        Packed Kr(q), Mr(q);
        for (int k = 0; k < q; ++k) {
            previous[k] = eig[k];
            std::copy_n(vec(block, k), N, vec(xbar, k));
            solver.Substitute(Kf, std::span<double>(vec(xbar, k), static_cast<std::size_t>(N)));
            for (int i = 0; i <= k; ++i) Kr(i, k) = Dot(vec(xbar, i), vec(block, k), N);
        }
        // 3.2 The projected mass Mr = Xbar^T M Xbar; the block becomes M Xbar (or, in the
        // last iteration, stays Xbar so that the eigenvectors come out of 3.5).
        for (int k = 0; k < q; ++k) {
            double* xk = vec(xbar, k);
            if (!last) {
                double* yk = vec(block, k);
                for (int e = 0; e < N; ++e) yk[e] = Mc[e] * xk[e];
                for (int i = 0; i <= k; ++i) Mr(i, k) = Dot(vec(block, i), xk, N);
            } else {
                for (int e = 0; e < N; ++e) mx[e] = Mc[e] * xk[e];
                for (int i = 0; i <= k; ++i) Mr(i, k) = Dot(vec(xbar, i), mx.data(), N);
            }
        }
        if (last) block.swap(xbar);

        // 3.3 The projected problem Kr Q = Mr Q Lambda.
        Square Q(q);
        rotations += SolveProjected(Kr, Mr, Q, eig, recorder);

        // 3.4 Ascending order, a stable exchange sort; Q's columns follow.
        for (int pass = 0; pass < q - 1; ++pass)
            for (int k = 0; k + 1 < q - pass; ++k)
                if (eig[k] > eig[k + 1]) {
                    std::swap(eig[k], eig[k + 1]);
                    std::swap_ranges(Q.Column(k), Q.Column(k) + q, Q.Column(k + 1));
                }

        // 3.5 Block = Block x Q, row by row.
        for (int e = 0; e < N; ++e) {
            for (int k = 0; k < q; ++k) row[k] = block[static_cast<std::size_t>(k) * N + e];
            for (int j = 0; j < q; ++j) block[static_cast<std::size_t>(j) * N + e] = Dot(row.data(), Q.Column(j), q);
        }

        // 3.6 Stop after the last iteration; otherwise test the wanted eigenvalues.
        if (last) break;
        bool converged = true;
        for (int k = 0; k < numWanted; ++k)
            if (!(std::fabs(previous[k] - eig[k]) <= kConvergenceTolerance * eig[k])) converged = false;
        if (converged) last = true;
    }

    // A block that spans every equation holds the whole problem, and the projections of the
    // iteration then mix the stiffest and the lightest directions (a diaphragm's penalty links
    // over the token masses of the massless equations) beyond what double precision keeps apart:
    // where the iteration has not settled, or gave an eigenvalue that is not a positive number,
    // the problem is solved as a whole instead.
    bool settled = iteration < kMaxIterations;
    for (int k = 0; k < numWanted; ++k)
        if (!(eig[k] > 0.0 && std::isfinite(eig[k]))) settled = false;
    if (!settled && q == N) {
        SolveWhole(Kf, Mc, block, eig);
    } else if (iteration == kMaxIterations) {
        recorder.Say(Msg::kSubspaceNotConverged);
    }
    recorder.Echo("   Subspace performs %d iterations.\n", iteration);
    recorder.Echo("   Jacobian performs %d rotations.\n", rotations);

    std::copy_n(block.begin(), blockLen, X.begin());
    std::copy_n(eig.begin(), q, lambda.begin());
}

void SubSpaceMethod::SolveWhole(std::span<const double> Kf, const std::vector<double>& Mc, std::vector<double>& shapes,
                                std::vector<double>& eig)
{
    const int N = numEq;
    // C = M^1/2 K^-1 M^1/2, symmetric and positive semi-definite: C y = mu y with mu = 1 / lambda,
    // and the shape K^-1 M^1/2 y.
    std::vector<double> root(static_cast<std::size_t>(N));
    for (int e = 0; e < N; ++e) root[e] = std::sqrt(std::max(Mc[e], 0.0));
    Packed C(N);
    std::vector<double> column(static_cast<std::size_t>(N));
    for (int j = 0; j < N; ++j) {
        std::fill(column.begin(), column.end(), 0.0);
        column[j] = root[j];
        solver.Substitute(Kf, column);
        for (int i = 0; i <= j; ++i) C(i, j) = root[i] * column[i];
    }
    Square Q(N);
    for (int i = 0; i < N; ++i) Q(i, i) = 1.0;
    Jacobi(C, &Q);

    // Lowest frequency first: largest mu first.
    std::vector<int> order(static_cast<std::size_t>(N));
    for (int k = 0; k < N; ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&C](int a, int b) { return C(a, a) > C(b, b); });
    for (int k = 0; k < N; ++k) {
        const int j = order[k];
        const double mu = C(j, j);
        eig[k] = mu > 0.0 ? 1.0 / mu : 1e30;
        double* phi = shapes.data() + static_cast<std::size_t>(k) * N;
        for (int e = 0; e < N; ++e) phi[e] = root[e] * Q(e, j);
        solver.Substitute(Kf, std::span<double>(phi, static_cast<std::size_t>(N)));
        double mass = 0.0;
        for (int e = 0; e < N; ++e) mass += Mc[e] * phi[e] * phi[e];
        if (mass > 0.0) {
            const double s = 1.0 / std::sqrt(mass);
            for (int e = 0; e < N; ++e) phi[e] *= s;
        }
    }
}
