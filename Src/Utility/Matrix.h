#pragma once

#include "Utility/Utility.h"

#include <cstdint>
#include <iosfwd>

// Dense matrix of doubles, row-major, with index validation on every element access.
// Every misuse (index out of range, operands of the wrong dimensions, division by a value too
// close to zero, a singular or non-square matrix to invert, memory exhausted) is fatal: the
// text goes to the error stream and the run ends.
class Matrix : public Utility {
public:
    Matrix() = default;
    Matrix(const Matrix& other);
    ~Matrix() override;

    // Sets the sizes and fills with zeros; the old contents are never kept.
    void Resize(int rows, int columns);
    // Makes this a rows x columns matrix on storage owned by the caller (which must outlive it),
    // filled with zeros: for an owner that keeps several matrices in one block of its own. The
    // matrix works on that storage as long as its size stays; a resize, or an assignment or
    // product of another size, moves it to storage of its own.
    void Borrow(double* storage, int rows, int columns);
    void Zero();

    int RowSize() const { return row_size; }
    int ColSize() const { return column_size; }

    double& operator()(int row, int column);
    double operator()(int row, int column) const;

    Matrix& operator=(const Matrix& other);

    Matrix& operator+=(double value);
    Matrix& operator-=(double value);
    Matrix& operator*=(double value);
    Matrix& operator/=(double value);

    Matrix& operator+=(const Matrix& other);
    Matrix& operator-=(const Matrix& other);
    Matrix& operator*=(const Matrix& other);

    Matrix operator+(double value) const;
    Matrix operator-(double value) const;
    Matrix operator*(double value) const;
    Matrix operator/(double value) const;

    Matrix operator+(const Matrix& other) const;
    Matrix operator-(const Matrix& other) const;
    Matrix operator*(const Matrix& other) const;
    // *this = left * right (the same sums as operator*), keeping the storage when its size fits:
    // for products formed at every analysis step.
    void SetProduct(const Matrix& left, const Matrix& right);

    void TransposeSelf();
    Matrix Transpose() const;

    // Gauss-Jordan inverse in place. The sweep runs on the diagonal as long as every pivot is
    // usable; only where a pivot would fall below the singularity threshold is a row from below
    // exchanged in, so a matrix that inverts without exchanges always gets the same result.
    void InvertSelf();
    Matrix Inverse() const;

    // Writes the rows on standard output (each element in a field of at least 5 characters),
    // then one line end on the given stream.
    static std::ostream& Print(std::ostream& stream, const Matrix& matrix);

    // Raw row-major storage, for the few callers that pass whole blocks to a solver.
    double* Data() { return data; }
    const double* Data() const { return data; }

private:
    void CheckIndex(int row, int column) const;
    // product (rows x columns) = left (rows x inner) x right (inner x columns), row-major.
    static void Multiply(double* product, const double* left, int rows, int inner, const double* right, int columns);
    void RequireStorage() const;
    // Frees the storage unless it is borrowed; leaves no storage.
    void Release();

    double* data = nullptr;
    std::int32_t row_size = 0;
    std::int32_t column_size = 0;
    bool borrowed = false;
};
