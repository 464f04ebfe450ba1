#include "Utility/Matrix.h"
#include "Utility/Console.h"
#include "Utility/EngineExit.h"
#include "support/CaptureConsole.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

Matrix Make(std::initializer_list<std::initializer_list<double>> rows)
{
    Matrix m;
    m.Resize(static_cast<int>(rows.size()), static_cast<int>(rows.begin()->size()));
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (double v : row) m(i, j++) = v;
        ++i;
    }
    return m;
}

void ExpectMatrix(const Matrix& m, std::initializer_list<std::initializer_list<double>> rows, double tol = 1e-12)
{
    ASSERT_EQ(m.RowSize(), static_cast<int>(rows.size()));
    int i = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(m.ColSize(), static_cast<int>(row.size()));
        int j = 0;
        for (double v : row) {
            EXPECT_NEAR(m(i, j), v, tol) << "at (" << i << "," << j << ")";
            ++j;
        }
        ++i;
    }
}

// Runs an operation that must be fatal and returns what it wrote to the error stream.
std::string FatalText(const std::function<void()>& operation, std::string* out = nullptr)
{
    CaptureConsole console;
    EXPECT_THROW(operation(), EngineExit);
    if (out != nullptr) *out = console.Out();
    return console.Err();
}

// What the operation writes into an echo file registered with the console while it runs, after
// the file's own first line "before".
std::string Echoed(const std::function<void()>& operation)
{
    std::FILE* echo = std::tmpfile();
    EXPECT_NE(echo, nullptr);
    if (echo == nullptr) return {};
    Console::RegisterEchoFile(echo);
    std::fputs("before\n", echo);
    operation();
    Console::RemoveEchoFile(echo);
    std::rewind(echo);
    std::string echoed;
    for (int c; (c = std::fgetc(echo)) != EOF;) echoed += static_cast<char>(c);
    std::fclose(echo);
    return echoed;
}

}  // namespace

TEST(Matrix, ResizeDiscardsOldContentsAndZeroes)
{
    Matrix m = Make({{1, 2, 3}, {4, 5, 6}});
    m.Resize(3, 2);
    ExpectMatrix(m, {{0, 0}, {0, 0}, {0, 0}});
    m(2, 1) = 7.0;
    EXPECT_EQ(m.Data()[5], 7.0);  // the last stored element, row-major
}

TEST(Matrix, IndexOutsideTheBoundsIsFatal)
{
    Matrix m;
    m.Resize(3, 2);
    for (const std::pair<int, int>& index : std::vector<std::pair<int, int>>{{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
        // Named copies: a lambda capturing a structured binding needs Clang 16.
        const int i = index.first, j = index.second;
        EXPECT_EQ(FatalText([&] { m(i, j) = 1.0; }), "The matrix index exceeded the bounds! Exit execute!\n");
    }
}

TEST(Matrix, AssignmentCopiesDeeplyAndTakesTheSourceSizes)
{
    Matrix a = Make({{1, 2, 3}, {4, 5, 6}});
    Matrix b;
    b.Resize(4, 4);
    b = a;
    a(0, 0) = 100.0;
    ExpectMatrix(b, {{1, 2, 3}, {4, 5, 6}});

    Matrix& self = b;
    b = self;
    ExpectMatrix(b, {{1, 2, 3}, {4, 5, 6}});

    const Matrix c(b);
    b(1, 1) = -1.0;
    EXPECT_EQ(c(1, 1), 5.0);
}

TEST(Matrix, ScalarOperationsLeaveTheLeftOperandUnchanged)
{
    const Matrix a = Make({{1, -2}, {3, 4}});
    ExpectMatrix(a + 1.0, {{2, -1}, {4, 5}});
    ExpectMatrix(a - 1.0, {{0, -3}, {2, 3}});
    ExpectMatrix(a * 2.0, {{2, -4}, {6, 8}});
    ExpectMatrix(a / 2.0, {{0.5, -1}, {1.5, 2}});
    ExpectMatrix(a, {{1, -2}, {3, 4}});
}

TEST(Matrix, DivisionByATooSmallValueIsFatal)
{
    Matrix a = Make({{1, 2}});
    EXPECT_EQ(FatalText([&] { a /= 1e-37; }), "The matrix is devided by a too small value! Exit execute!\n");
    a /= 1e-35;
    EXPECT_DOUBLE_EQ(a(0, 1), 2e35);
}

TEST(Matrix, SumDifferenceAndProduct)
{
    const Matrix a = Make({{1, 2, 3}, {4, 5, 6}});
    const Matrix b = Make({{6, 5, 4}, {3, 2, 1}});
    ExpectMatrix(a + b, {{7, 7, 7}, {7, 7, 7}});
    const Matrix d = a - b;
    ExpectMatrix(d, {{-5, -3, -1}, {1, 3, 5}});
    ExpectMatrix(a + (b * -1.0), {{-5, -3, -1}, {1, 3, 5}});
    ExpectMatrix(a, {{1, 2, 3}, {4, 5, 6}});
    ExpectMatrix(b, {{6, 5, 4}, {3, 2, 1}});

    const Matrix c = Make({{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}});
    ExpectMatrix(a * c, {{1, 2, 3, 6}, {4, 5, 6, 15}});
}

TEST(Matrix, OperandsOfWrongDimensionsAreFatal)
{
    Matrix a = Make({{1, 2, 3}, {4, 5, 6}});
    const Matrix wrong = Make({{1, 2, 3, 4}, {5, 6, 7, 8}});
    EXPECT_EQ(FatalText([&] { a += wrong; }),
              "The two matrices are not of the same dimension while operating '+'! Exit execute!\n");
    EXPECT_EQ(FatalText([&] { a -= wrong; }),
              "The two matrices are not of the same dimension while operating '-'! Exit execute!\n");
    EXPECT_EQ(FatalText([&] { a *= wrong; }),
              "The two matrices' dimensions are incompatable while operating '*'! Exit execute!\n");
}

TEST(Matrix, Transpose)
{
    Matrix a = Make({{1, 2, 3}, {4, 5, 6}});
    ExpectMatrix(a.Transpose(), {{1, 4}, {2, 5}, {3, 6}});
    a.TransposeSelf();
    ExpectMatrix(a, {{1, 4}, {2, 5}, {3, 6}});
}

TEST(Matrix, InverseOfASymmetricMatrix) { ExpectMatrix(Make({{2, 1}, {1, 1}}).Inverse(), {{1, -1}, {-1, 2}}); }

// A matrix whose leading diagonal vanishes during the sweep is still inverted: rows are exchanged
// only where the plain sweep would stop.
TEST(Matrix, InverseExchangesRowsOnlyWhereAPivotVanishes)
{
    ExpectMatrix(Make({{0, 1}, {1, 0}}).Inverse(), {{0, 1}, {1, 0}});
    ExpectMatrix(Make({{1, 1, 0}, {1, 1, 1}, {0, 1, 1}}).Inverse(), {{0, 1, -1}, {1, -1, 1}, {-1, 1, 0}});
    ExpectMatrix(Make({{0, 2, 0}, {0, 0, 3}, {4, 0, 0}}).Inverse(), {{0, 0, 0.25}, {0.5, 0, 0}, {0, 1.0 / 3, 0}});
}

TEST(Matrix, InverseTimesMatrixIsTheIdentity)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int n : {2, 3, 6, 12}) {
        Matrix a;
        a.Resize(n, n);
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) a(i, j) = value(random);
        a(0, 0) = 0.0;  // forces an exchange at the first step
        const Matrix product = a * a.Inverse();
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, 1e-9) << n;
    }
}

TEST(Matrix, SingularMatrixHasNoInverse)
{
    struct Case {
        Matrix matrix;
        std::string out;
        std::string err;
    };
    const std::vector<Case> cases = {
        {Make({{0, 0}, {0, 0}}), "0  0\n", "Diagonal term (1,1) = 0.0\nThe inverse does not exist! Exit execute!\n"},
        {Make({{1, 2}, {2, 4}}), "0  1\n", "Diagonal term (2,2) = 0.0\nThe inverse does not exist! Exit execute!\n"},
    };
    for (const Case& c : cases) {
        Matrix m = c.matrix;
        std::string out;
        EXPECT_EQ(FatalText([&] { m.InvertSelf(); }, &out), c.err);
        EXPECT_EQ(out, c.out);
    }
}

TEST(Matrix, NonSquareMatrixHasNoInverse)
{
    Matrix m = Make({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(FatalText([&] { m.InvertSelf(); }),
              "This is not a square matrix. row = 2, column = 3\nThe inverse does not exist! Exit execute!\n");
}

TEST(Matrix, AMisuseEndsTheEchoFileAsEveryFatalError)
{
    // The error stream keeps the text as it stands; the echo file the recorder has registered
    // gets it after an empty line, as every fatal message.
    const std::vector<std::function<void(Matrix&)>> misuses = {
        [](Matrix& m) { m.InvertSelf(); },
        [](Matrix& m) { m(2, 0) = 1.0; },
        [](Matrix& m) { m = m * m; },
    };
    for (const auto& misuse : misuses) {
        Matrix m = Make({{1, 2, 3}, {4, 5, 6}});
        std::string err;
        const std::string echoed = Echoed([&] { err = FatalText([&] { misuse(m); }); });
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(echoed, "before\n\n" + err);
    }
}

// A matrix that cannot be allocated ends the run with the texts it has always had: the message on
// the error stream, the message last in the echo file, and on standard output no prompt (no key is
// awaited without a terminal). INT_MAX by INT_MAX doubles is more than any allocation can hold: the size is
// refused before memory is asked for, so the path is reached without exhausting memory (and the
// sanitizer's allocator, which ends the process on a size it cannot give, is never asked).
TEST(Matrix, AMatrixThatCannotBeAllocatedEndsTheRunWithTheOutOfMemoryTexts)
{
    Matrix m = Make({{1, 2}, {3, 4}});
    std::string out;
    std::string err;
    const std::string echoed = Echoed([&] { err = FatalText([&] { m.Resize(INT_MAX, INT_MAX); }, &out); });
    EXPECT_EQ(err, "Ran out of memory while creating Matrix object! Exit execute!\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(echoed, "before\n\nRan out of memory while creating Matrix object! Exit execute!\n");
}

TEST(Matrix, PrintWritesRowsInFieldsOfFive)
{
    CaptureConsole console;
    std::ostringstream stream;
    Matrix::Print(stream, Make({{1, 2.5}, {-3, 100000}}));
    EXPECT_EQ(console.Out(), "    1  2.5\n   -3100000\n");
    EXPECT_EQ(stream.str(), "\n");
}

// A borrowed matrix works on its owner's storage while its size stays: element access, an
// assignment and a product of the same size write there. A resize or an assignment of another
// size moves it to storage of its own and leaves the owner's block as it was; the matrix never
// frees the block (the sanitizer build would report it).
TEST(Matrix, BorrowedStorageIsUsedUntilTheSizeChanges)
{
    double block[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    Matrix m;
    m.Borrow(block + 1, 2, 3);
    EXPECT_EQ(m.Data(), block + 1);
    for (int k = 1; k < 7; ++k) EXPECT_EQ(block[k], 0.0) << k;
    EXPECT_EQ(block[0], 9.0);
    EXPECT_EQ(block[7], 9.0);

    m(1, 2) = 5.0;
    EXPECT_EQ(block[6], 5.0);
    Matrix same;
    same.Resize(2, 3);
    same(0, 0) = 1.0;
    m = same;
    EXPECT_EQ(m.Data(), block + 1);
    EXPECT_EQ(block[1], 1.0);
    EXPECT_EQ(block[6], 0.0);

    Matrix left, right;
    left.Resize(2, 2);
    right.Resize(2, 3);
    left(0, 0) = 2.0;
    left(1, 1) = 3.0;
    right(0, 2) = 4.0;
    right(1, 0) = 5.0;
    m.SetProduct(left, right);
    EXPECT_EQ(m.Data(), block + 1);
    EXPECT_EQ(block[3], 8.0);
    EXPECT_EQ(block[4], 15.0);

    Matrix copy(m);
    EXPECT_NE(copy.Data(), block + 1);
    EXPECT_EQ(copy(1, 0), 15.0);

    m.Resize(3, 3);
    EXPECT_NE(m.Data(), block + 1);
    EXPECT_EQ(block[4], 15.0);
    m(2, 2) = 1.0;

    Matrix n;
    n.Borrow(block, 1, 2);
    n = right;  // another size
    EXPECT_NE(n.Data(), block);
    EXPECT_EQ(n(1, 0), 5.0);
    EXPECT_EQ(block[0], 0.0);
}
