#pragma once

#include "Utility/Matrix.h"

#include <array>
#include <cassert>

// Dense matrix of doubles of a size fixed at compile time, row-major, kept inside its owner: the
// per-step work of the elements (6 x 6 basic stiffness, 6 x 12 compatibility, 12 x 1 vectors)
// without heap storage and without the index checks of Matrix (an index is checked by assert
// only). Every product sums exactly as Matrix's do: each entry from zero, its terms in the order
// of the inner index, so a result equals Matrix's bit for bit.
template <int Rows, int Columns>
class SmallMatrix {
public:
    static constexpr int kRows = Rows;
    static constexpr int kColumns = Columns;

    double& operator()(int row, int column)
    {
        assert(row >= 0 && row < Rows && column >= 0 && column < Columns);
        return values[static_cast<std::size_t>(row * Columns + column)];
    }
    double operator()(int row, int column) const
    {
        assert(row >= 0 && row < Rows && column >= 0 && column < Columns);
        return values[static_cast<std::size_t>(row * Columns + column)];
    }
    // Entry k of the row-major storage (for vectors: the k-th component).
    double& operator[](int k) { return values[static_cast<std::size_t>(k)]; }
    double operator[](int k) const { return values[static_cast<std::size_t>(k)]; }

    double* Data() { return values.data(); }
    const double* Data() const { return values.data(); }

    void Zero() { values.fill(0.0); }

    // Copies a Matrix of the same size (asserted) / into a Matrix of the same size (asserted).
    void Load(const Matrix& m)
    {
        assert(m.RowSize() == Rows && m.ColSize() == Columns);
        const double* source = m.Data();
        for (int k = 0; k < Rows * Columns; ++k) values[static_cast<std::size_t>(k)] = source[k];
    }
    void Store(Matrix& m) const
    {
        assert(m.RowSize() == Rows && m.ColSize() == Columns);
        double* target = m.Data();
        for (int k = 0; k < Rows * Columns; ++k) target[k] = values[static_cast<std::size_t>(k)];
    }

    bool operator==(const SmallMatrix&) const = default;

private:
    std::array<double, static_cast<std::size_t>(Rows* Columns)> values{};
};

// product = left x right, the sums of Matrix::operator*.
template <int Rows, int Inner, int Columns>
void SetProduct(SmallMatrix<Rows, Columns>& product, const SmallMatrix<Rows, Inner>& left,
                const SmallMatrix<Inner, Columns>& right)
{
    for (int i = 0; i < Rows; ++i)
        for (int j = 0; j < Columns; ++j) {
            double sum = 0.0;
            for (int k = 0; k < Inner; ++k) sum += right(k, j) * left(i, k);
            product(i, j) = sum;
        }
}

// product = transpose(left) x right, the sums of Matrix::operator* on the transposed left (whose
// entry (i, k) is left(k, i)).
template <int Inner, int Rows, int Columns>
void SetTransposedProduct(SmallMatrix<Rows, Columns>& product, const SmallMatrix<Inner, Rows>& left,
                          const SmallMatrix<Inner, Columns>& right)
{
    for (int i = 0; i < Rows; ++i)
        for (int j = 0; j < Columns; ++j) {
            double sum = 0.0;
            for (int k = 0; k < Inner; ++k) sum += right(k, j) * left(k, i);
            product(i, j) = sum;
        }
}
