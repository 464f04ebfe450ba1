#include "Solver/GaussSolver.h"

#include "Recorder/Recorder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Dot product of two contiguous segments. Eight independent partial sums, each a lane of its
// own, so the compiler turns the main loop into vector instructions without reordering any
// single sum; the lanes are combined in a fixed order. The result is therefore the same
// whichever instruction set the clone below runs on.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_ADDRESS__)
__attribute__((target_clones("avx2", "default")))
#endif
double Dot(const double* x, const double* y, int n)
{
    double s[8] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) s[k] += x[i + k] * y[i + k];
    double tail = 0.0;
    for (; i < n; ++i) tail += x[i] * y[i];
    return ((s[0] + s[4]) + (s[1] + s[5])) + ((s[2] + s[6]) + (s[3] + s[7])) + tail;
}

}  // namespace

GaussSolver::GaussSolver(const int* tmpKAddressIndex, int tmpNumEq, Recorder& tmpRecorder)
    : LinearEQSolver(tmpRecorder), KAddressIndex(tmpKAddressIndex), numEq(tmpNumEq)
{
    assert(numEq >= 0);
    assert((numEq == 0 || KAddressIndex != nullptr) && "tmpKaddressIndex != NULL");
}

GaussSolver::~GaussSolver() = default;

int GaussSolver::ProfileSize() const { return numEq == 0 ? 0 : numEq + KAddressIndex[numEq - 1]; }

void GaussSolver::Solve(std::span<double> X, std::span<const double> K, std::span<const double> B)
{
    const auto n = static_cast<std::size_t>(numEq);
    assert(X.size() >= n && B.size() >= n && K.size() >= static_cast<std::size_t>(ProfileSize()) &&
           "X != NULL && A != NULL && B != NULL");
    std::copy_n(B.begin(), n, X.begin());
    std::vector<double> work(K.begin(), K.begin() + ProfileSize());
    Factorize(work);
    Substitute(work, X);
}

GaussSolver* GaussSolver::Clone() const { return new GaussSolver(KAddressIndex, numEq, recorder); }

void GaussSolver::Factorize(std::span<double> a)
{
    assert(a.size() >= static_cast<std::size_t>(ProfileSize()) && "a != NULL");
    const int* addr = KAddressIndex;
    double* k = a.data();
    for (int c = 0; c < numEq; ++c) {
        const int ac = addr[c];
        const int tc = c == 0 ? 0 : addr[c - 1] + c - ac;  // first stored row of column c
        double* col = k + ac;                                // col[m] = entry (m, c)

        // Reduce the off-diagonal entries: (r, c) -= L(r, m) . (m, c) over the rows both
        // columns hold; each is a dot product of two contiguous segments.
        for (int r = tc + 1; r < c; ++r) {
            const int ar = addr[r];
            const int tr = addr[r - 1] + r - ar;
            const int m0 = std::max(tr, tc);
            col[r] -= Dot(k + ar + m0, col + m0, r - m0);
        }

        // Scale by the pivots and reduce the diagonal.
        double d = col[c];
        for (int m = tc; m < c; ++m) {
            const double g = col[m];
            col[m] = g / k[addr[m] + m];
            d -= g * col[m];
        }
        col[c] = d;

        // A pivot that is (nearly) zero, or not a number at all, means no stable solution.
        if (!(std::fabs(d) >= 1e-32) || !std::isfinite(d)) {
            const std::string i = std::to_string(c + 1);
            recorder.Fatal("Diagonal element equals to 0 in stiffness matrix!\n", "K[", i, ",", i,
                           "] = 0\nStructural system is unstable!\nCheck DOF ID Table in .Echo file for DOF ", i,
                           " and its associated elements.", "\nExit execute!");
        }
    }
}

void GaussSolver::Substitute(std::span<const double> a, std::span<double> v) const
{
    assert(a.size() >= static_cast<std::size_t>(ProfileSize()) && v.size() >= static_cast<std::size_t>(numEq) &&
           "a != NULL && b != NULL");
    const int* addr = KAddressIndex;
    const double* k = a.data();
    double* x = v.data();

    // Forward reduction with L.
    for (int i = 1; i < numEq; ++i) {
        const int ai = addr[i];
        const int ti = addr[i - 1] + i - ai;
        x[i] -= Dot(k + ai + ti, x + ti, i - ti);
    }
    // Scaling by D.
    for (int i = 0; i < numEq; ++i) x[i] /= k[addr[i] + i];
    // Back substitution with L^T, column by column.
    for (int c = numEq - 1; c >= 1; --c) {
        const int ac = addr[c];
        const int tc = addr[c - 1] + c - ac;
        const double xc = x[c];
        const double* col = k + ac;
        for (int m = tc; m < c; ++m) x[m] -= col[m] * xc;
    }
}
