/*
 * Keeps dense doubles in a block that is either owned on the heap or lent by a caller, and builds
 * arithmetic, products, transposition and inversion on it. Freeing and allocating a block do not
 * touch the sizes, so a method that replaces the block must also bring row_size and column_size
 * into line. The compound operators change this matrix, while the value-returning ones work on a
 * copy or a fresh result. All products end in Multiply, whose output block must be separate from
 * both inputs.
 */
#include "Utility/Matrix.h"

#include "Utility/Console.h"

#include <cassert>
#include <cmath>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The trailing parentheses zero the block. A count of 0 still yields a non-null pointer, so an
// empty matrix that has been allocated passes RequireStorage.
double* Allocate(std::int64_t count)
{
    try {
        return new double[static_cast<std::size_t>(count)]();
    } catch (const std::bad_alloc&) {
        Console::Fatal(Msg::kMatrixOutOfMemory);
    }
}

}  // namespace

// The copy owns its block even when the source is borrowed, because borrowed keeps its default of
// false. A source without storage gives a copy with the same sizes and no storage.
Matrix::Matrix(const Matrix& other) : Utility(), row_size(other.row_size), column_size(other.column_size)
{
    // Widened before multiplying: 50,000 x 50,000 is 2,500,000,000 elements, beyond a 32-bit int.
    const std::int64_t count = static_cast<std::int64_t>(row_size) * column_size;
    if (other.data != nullptr) {
        data = Allocate(count);
        for (std::int64_t k = 0; k < count; ++k) data[k] = other.data[k];
    }
}

Matrix::~Matrix()
{
    Release();
    row_size = 0;
    column_size = 0;
}

void Matrix::Resize(int rows, int columns)
{
    Release();
    row_size = rows;
    column_size = columns;
    data = Allocate(static_cast<std::int64_t>(rows) * columns);
    Zero();
}

// The sizes stay as they were, so the caller must install a block that fits them or set new ones.
// Clearing borrowed matters because a block that comes from Allocate next has to be freed here.
void Matrix::Release()
{
    if (!borrowed) delete[] data;
    data = nullptr;
    borrowed = false;
}

void Matrix::Borrow(double* storage, int rows, int columns)
{
    // Goes first, since it frees an owned block through the old pointer and resets borrowed, which
    // is then set for the new storage.
    Release();
    data = storage;
    borrowed = true;
    row_size = rows;
    column_size = columns;
    Zero();
}

void Matrix::Zero()
{
    RequireStorage();
    const std::int64_t count = static_cast<std::int64_t>(row_size) * column_size;
    for (std::int64_t k = 0; k < count; ++k) data[k] = 0.0;
}

void Matrix::RequireStorage() const { assert(data != nullptr && "data != NULL"); }

void Matrix::CheckIndex(int row, int column) const
{
    if (row < 0 || row >= row_size || column < 0 || column >= column_size) {
        Console::Fatal(Msg::kMatrixIndexOutOfBounds);
    }
}

double& Matrix::operator()(int row, int column)
{
    CheckIndex(row, column);
    // Row-major offset: in a 3 x 4 matrix, element (2, 1) lies at 2 * 4 + 1 = 9.
    return data[static_cast<std::int64_t>(row) * column_size + column];
}

double Matrix::operator()(int row, int column) const
{
    CheckIndex(row, column);
    return data[static_cast<std::int64_t>(row) * column_size + column];
}

Matrix& Matrix::operator=(const Matrix& other)
{
    if (this == &other) return *this;
    // The storage is kept when it has the right size: the elements assign their matrices at
    // every step, and reallocating each time is what the analysis would spend its time on.
    const std::int64_t count = static_cast<std::int64_t>(other.row_size) * other.column_size;
    // Only the element count is compared, so a 2 x 6 block is reused for a 3 x 4 source. A
    // borrowed block of matching count is written in place and stays borrowed.
    if (data == nullptr || static_cast<std::int64_t>(row_size) * column_size != count) {
        Release();
        data = Allocate(count);
    }
    row_size = other.row_size;
    column_size = other.column_size;
    for (std::int64_t k = 0; k < count; ++k) data[k] = other.data != nullptr ? other.data[k] : 0.0;
    return *this;
}

Matrix& Matrix::operator+=(double value)
{
    RequireStorage();
    const std::int64_t count = static_cast<std::int64_t>(row_size) * column_size;
    for (std::int64_t k = 0; k < count; ++k) data[k] += value;
    return *this;
}

Matrix& Matrix::operator-=(double value) { return *this += -value; }

Matrix& Matrix::operator*=(double value)
{
    RequireStorage();
    const std::int64_t count = static_cast<std::int64_t>(row_size) * column_size;
    for (std::int64_t k = 0; k < count; ++k) data[k] *= value;
    return *this;
}

// Multiplies by the reciprocal, so the last bit may differ from dividing each element directly.
Matrix& Matrix::operator/=(double value)
{
    if (std::fabs(value) < 1e-36) {
        Console::Fatal(Msg::kMatrixDividedByTooSmall);
    }
    return *this *= 1.0 / value;
}

Matrix& Matrix::operator+=(const Matrix& other)
{
    RequireStorage();
    if (row_size != other.row_size || column_size != other.column_size) {
        Console::Fatal(Msg::kMatricesNotOfOneDimension, 0);
    }
    const std::int64_t count = static_cast<std::int64_t>(row_size) * column_size;
    for (std::int64_t k = 0; k < count; ++k) data[k] += other.data[k];
    return *this;
}

Matrix& Matrix::operator-=(const Matrix& other)
{
    RequireStorage();
    if (row_size != other.row_size || column_size != other.column_size) {
        Console::Fatal(Msg::kMatricesNotOfOneDimension, 1);
    }
    const std::int64_t count = static_cast<std::int64_t>(row_size) * column_size;
    for (std::int64_t k = 0; k < count; ++k) data[k] += other.data[k] * -1.0;
    return *this;
}

Matrix& Matrix::operator*=(const Matrix& other)
{
    RequireStorage();
    if (other.row_size != column_size) {
        Console::Fatal(Msg::kMatricesIncompatible);
    }
    // Each entry of a product row needs the whole old row, so the result is built apart and the
    // old block released afterwards. This also allows other to be this matrix.
    double* product = Allocate(static_cast<std::int64_t>(row_size) * other.column_size);
    Multiply(product, data, row_size, column_size, other.data, other.column_size);
    Release();
    data = product;
    column_size = other.column_size;
    return *this;
}

void Matrix::Multiply(double* product, const double* left, int rows, int inner, const double* right, int columns)
{
    // Each entry sums its products in the order of k, from zero.
    for (int i = 0; i < rows; ++i) {
        const double* a = left + static_cast<std::int64_t>(i) * inner;
        double* p = product + static_cast<std::int64_t>(i) * columns;
        for (int j = 0; j < columns; ++j) {
            double sum = 0.0;
            for (int k = 0; k < inner; ++k) sum += right[static_cast<std::int64_t>(k) * columns + j] * a[k];
            p[j] = sum;
        }
    }
}

Matrix Matrix::operator+(double value) const
{
    Matrix r(*this);
    return r += value;
}
Matrix Matrix::operator-(double value) const
{
    Matrix r(*this);
    return r -= value;
}
Matrix Matrix::operator*(double value) const
{
    Matrix r(*this);
    return r *= value;
}
Matrix Matrix::operator/(double value) const
{
    Matrix r(*this);
    return r /= value;
}
Matrix Matrix::operator+(const Matrix& other) const
{
    Matrix r(*this);
    return r += other;
}
Matrix Matrix::operator-(const Matrix& other) const
{
    Matrix r(*this);
    return r -= other;
}
Matrix Matrix::operator*(const Matrix& other) const
{
    RequireStorage();
    if (other.row_size != column_size) {
        Console::Fatal(Msg::kMatricesIncompatible);
    }
    Matrix r;
    r.data = Allocate(static_cast<std::int64_t>(row_size) * other.column_size);
    r.row_size = row_size;
    r.column_size = other.column_size;
    Multiply(r.data, data, row_size, column_size, other.data, other.column_size);
    return r;
}

void Matrix::SetProduct(const Matrix& left, const Matrix& right)
{
    left.RequireStorage();
    if (right.row_size != left.column_size) {
        Console::Fatal(Msg::kMatricesIncompatible);
    }
    // Writing into an operand would destroy values Multiply still has to read, so this case forms
    // a temporary product and assigns it.
    if (this == &left || this == &right) {
        *this = left * right;
        return;
    }
    const std::int64_t count = static_cast<std::int64_t>(left.row_size) * right.column_size;
    if (data == nullptr || static_cast<std::int64_t>(row_size) * column_size != count) {
        Release();
        data = Allocate(count);
    }
    row_size = left.row_size;
    column_size = right.column_size;
    Multiply(data, left.data, left.row_size, left.column_size, right.data, right.column_size);
}

// Fills a temporary of swapped sizes and assigns it back. The element count is unchanged, so the
// assignment reuses the present block and only the sizes swap.
void Matrix::TransposeSelf()
{
    Matrix t;
    t.Resize(column_size, row_size);
    for (int i = 0; i < row_size; ++i)
        for (int j = 0; j < column_size; ++j) t(j, i) = (*this)(i, j);
    *this = t;
}

Matrix Matrix::Transpose() const
{
    Matrix t(*this);
    t.TransposeSelf();
    return t;
}

// Each step overwrites column j with inverse terms, so no second matrix is needed. Rows (2, 1) and
// (1, 1) become (0.5, -0.5) and (0.5, 0.5) after the first step, then (1, -1) and (-1, 2), the
// inverse.
void Matrix::InvertSelf()
{
    if (row_size != column_size) {
        Console::Fatal(Msg::kMatrixNotSquare, row_size, column_size);
    }
    const int n = row_size;
    Matrix& a = *this;
    // Row exchanges made on the way, undone at the end as column exchanges in reverse order.
    std::vector<std::pair<int, int>> exchanges;
    for (int j = 0; j < n; ++j) {
        if (std::fabs(a(j, j)) < 1e-63) {
            int best = j;
            // Only rows below j are candidates, because those above have already served as pivots.
            for (int k = j + 1; k < n; ++k)
                if (std::fabs(a(k, j)) > std::fabs(a(best, j))) best = k;
            if (best == j || std::fabs(a(best, j)) < 1e-63) {
                Console::Out() << a(j, j) << "  " << j << std::endl;
                Console::Fatal(Msg::kMatrixDiagonalTermZero, j + 1, j + 1);
            }
            // Whole rows are swapped, including the columns already swept, which hold inverse
            // terms belonging to those rows.
            for (int i = 0; i < n; ++i) std::swap(a(j, i), a(best, i));
            exchanges.emplace_back(j, best);
        }
        const double x = a(j, j);
        const double scale = -1.0 / x;
        // This turns a(j, j) into -1 as well, which is why x was saved; the pivot gets its final
        // value at the end of the step.
        for (int i = 0; i < n; ++i) a(j, i) *= scale;
        for (int l = 0; l < n; ++l) {
            if (l == j) continue;
            const double alj = a(l, j);
            for (int i = 0; i < n; ++i) {
                // Column j is left out: adding alj * -1 would zero the entry that the division by
                // x below still needs.
                if (i == j) continue;
                a(l, i) += alj * a(j, i);
            }
        }
        for (int l = 0; l < n; ++l) a(l, j) /= x;
        a(j, j) = 1.0 / x;
    }
    // Exchanging rows of a matrix exchanges the same columns of its inverse. Rows (0, 1) and (1,
    // 0) are swept as the identity, and swapping columns 0 and 1 restores the true inverse.
    for (auto it = exchanges.rbegin(); it != exchanges.rend(); ++it)
        for (int l = 0; l < n; ++l) std::swap(a(l, it->first), a(l, it->second));
}

Matrix Matrix::Inverse() const
{
    Matrix r(*this);
    r.InvertSelf();
    return r;
}

std::ostream& Matrix::Print(std::ostream& stream, const Matrix& matrix)
{
    std::ostream& out = Console::Out();
    for (int i = 0; i < matrix.row_size; ++i) {
        for (int j = 0; j < matrix.column_size; ++j) {
            // A stream width lasts for one output only, so it is set again for each element.
            out.width(5);
            out << matrix(i, j);
        }
        out << std::endl;
    }
    stream << std::endl;
    return stream;
}
