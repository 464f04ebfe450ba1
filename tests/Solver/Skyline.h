#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

// Test helpers: a dense symmetric matrix stored in the skyline layout by hand, and an
// independent dense solver to compare with.
namespace skyline_test {

using Dense = std::vector<std::vector<double>>;

struct Skyline {
    std::vector<std::int64_t> addr;  // entry (r, c) at addr[c] + r
    std::vector<double> K;
};

// Stores the upper triangle of A from row tops[c] down to the diagonal of each column c.
inline Skyline Store(const Dense& A, const std::vector<int>& tops)
{
    Skyline s;
    const int n = static_cast<int>(tops.size());
    int cum = 0;
    for (int c = 0; c < n; ++c) {
        cum += c - tops[c] + 1;
        s.addr.push_back(cum - c - 1);
    }
    s.K.assign(static_cast<std::size_t>(cum), 0.0);
    for (int c = 0; c < n; ++c)
        for (int r = tops[c]; r <= c; ++r) s.K[static_cast<std::size_t>(s.addr[c] + r)] = A[r][c];
    return s;
}

// Gaussian elimination with partial pivoting.
inline std::vector<double> DenseSolve(Dense A, std::vector<double> b)
{
    const int n = static_cast<int>(b.size());
    for (int k = 0; k < n; ++k) {
        int p = k;
        for (int i = k + 1; i < n; ++i)
            if (std::fabs(A[i][k]) > std::fabs(A[p][k])) p = i;
        std::swap(A[k], A[p]);
        std::swap(b[k], b[p]);
        for (int i = k + 1; i < n; ++i) {
            const double f = A[i][k] / A[k][k];
            for (int j = k; j < n; ++j) A[i][j] -= f * A[k][j];
            b[i] -= f * b[k];
        }
    }
    std::vector<double> x(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 0; --i) {
        double s = b[i];
        for (int j = i + 1; j < n; ++j) s -= A[i][j] * x[j];
        x[i] = s / A[i][i];
    }
    return x;
}

}  // namespace skyline_test
