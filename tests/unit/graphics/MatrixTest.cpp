// Matrix inverse: every invertible matrix inverts (partial pivoting in every column), a singular
// one is reported without a result to use.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Matrix.h"
#include "Vector3.h"

namespace
{
// Row-major literal to column-major storage.
Matrix fromRows(const float (&rows)[4][4])
{
    // Every one of the 16 elements is overwritten, so the starting value of result does not
    // matter; rows[r][c] lands at m[4 * c + r], e.g. the translation case's row 0, column 3 value
    // -400 goes to m[12].
    Matrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.m[4 * c + r] = rows[r][c];
    return result;
}

// Computes a times b in the same column-major layout, summing each of the 16 dot products in
// double and rounding to float once, so products that should be the identity are not pushed off by
// float sums.
Matrix product(const Matrix& a, const Matrix& b)
{
    Matrix result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += static_cast<double>(a.m[4 * k + r]) * b.m[4 * c + k];
            result.m[4 * c + r] = static_cast<float>(sum);
        }
    return result;
}

// Checks all 16 elements against 1 on the diagonal and 0 elsewhere, naming the failing row and
// column; a tolerance of 0 asks for an exact identity.
void expectIdentity(const Matrix& matrix, const std::string& what, float tolerance = 1e-5f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(matrix.m[4 * c + r], r == c ? 1.0f : 0.0f, tolerance)
                << what << ": row " << r << ", column " << c;
}

const float HALF_PI = 1.5707963f;
const float C90 = std::cos(HALF_PI); // a hair off 0, as float rotations are
const float S90 = std::sin(HALF_PI);

struct InverseCase
{
    const char* name;
    float rows[4][4];
};

// Tests below pick cases by index: 1 (translation), 6 (exact rotation about x), 7 (rotation about
// x with a translation) and 9 (general), so inserting or reordering entries changes what those
// tests check.
const InverseCase INVERTIBLE[] = {
    {"identity", {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    {"translation", {{1, 0, 0, -400}, {0, 1, 0, 240}, {0, 0, 1, 12.5f}, {0, 0, 0, 1}}},
    {"scale", {{3, 0, 0, 0}, {0, 0.25f, 0, 0}, {0, 0, -2, 0}, {0, 0, 0, 1}}},
    {"rotation 30 degrees about z",
     {{0.8660254f, -0.5f, 0, 0}, {0.5f, 0.8660254f, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    // Column 0 has (near) zeros in rows 0 and 1: a pivot search over two rows only fails.
    {"rotation 90 degrees about y", {{C90, 0, S90, 0}, {0, 1, 0, 0}, {-S90, 0, C90, 0}, {0, 0, 0, 1}}},
    {"exact rotation 90 degrees about y", {{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 0, 1}}},
    // Column 1 has a zero diagonal: only a row exchange in column 1 saves it.
    {"exact rotation 90 degrees about x", {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}},
    {"rotation 90 degrees about x with a translation",
     {{1, 0, 0, 5}, {0, C90, -S90, -7}, {0, S90, C90, 9}, {0, 0, 0, 1}}},
    {"row 1 column 0 larger than row 0 column 0",
     {{0.5f, 2, 0, 1}, {4, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    {"general", {{2, -1, 0, 3}, {1, 3, 2, -1}, {0, 1, 4, 2}, {0, 0, 0, 1}}},
    {"scaled and turned about every axis", {{0, 0, 2, 10}, {3, 0, 0, -20}, {0, 0.5f, 0, 30}, {0, 0, 0, 1}}},
};

// Each has determinant zero: either a column that is all zeros or two equal rows.
const InverseCase SINGULAR[] = {
    {"zero", {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
    {"zero scale on y", {{1, 0, 0, 4}, {0, 0, 0, 4}, {0, 0, 1, 4}, {0, 0, 0, 1}}},
    {"two equal rows", {{1, 2, 3, 4}, {1, 2, 3, 4}, {0, 0, 1, 0}, {0, 0, 0, 1}}},
    {"a column of zeros", {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 1, 0}, {4, 0, 0, 1}}},
};
} // namespace

TEST(Matrix, NewMatrixIsTheIdentity)
{
    expectIdentity(Matrix(), "new matrix", 0.0f);
}

TEST(Matrix, InvertibleMatricesInvertWhateverTheirPivots)
{
    for (const InverseCase& c : INVERTIBLE)
    {
        const Matrix source = fromRows(c.rows);
        Matrix inverse;
        // ASSERT ends the whole test at the first case that reports failure, so later cases go
        // unchecked until that one passes.
        ASSERT_TRUE(inverse.setInverseOf(source)) << c.name;
        expectIdentity(product(source, inverse), std::string(c.name) + ": source x inverse");
        expectIdentity(product(inverse, source), std::string(c.name) + ": inverse x source");
    }
}

TEST(Matrix, InverseMovesPointsBack)
{
    const Matrix source = fromRows(INVERTIBLE[7].rows);
    Matrix inverse;
    ASSERT_TRUE(inverse.setInverseOf(source));
    const Vector3 point(12.0f, -3.5f, 40.0f);
    const Vector3 back = point.transform(source).transform(inverse);
    EXPECT_NEAR(back.x, point.x, 1e-4f);
    EXPECT_NEAR(back.y, point.y, 1e-4f);
    EXPECT_NEAR(back.z, point.z, 1e-4f);
}

TEST(Matrix, TranslationAndRotationAboutZInvertExactly)
{
    Matrix inverse;
    ASSERT_TRUE(inverse.setInverseOf(fromRows(INVERTIBLE[1].rows)));
    // The inverse of a pure translation is the negated translation, kept in column 3 at m[12] to
    // m[14]; these values need no rounding, so exact equality holds.
    EXPECT_EQ(inverse.m[12], 400.0f);
    EXPECT_EQ(inverse.m[13], -240.0f);
    EXPECT_EQ(inverse.m[14], -12.5f);
    ASSERT_TRUE(inverse.setInverseOf(fromRows(INVERTIBLE[6].rows)));
    // A rotation's inverse is its transpose; this literal is INVERTIBLE[6] transposed, so every
    // element, zeros included, must match exactly.
    const Matrix transposed = fromRows({{1, 0, 0, 0}, {0, 0, 1, 0}, {0, -1, 0, 0}, {0, 0, 0, 1}});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(inverse.m[i], transposed.m[i]) << "element " << i;
}

TEST(Matrix, SingularMatricesReportFailure)
{
    for (const InverseCase& c : SINGULAR)
    {
        Matrix inverse;
        // Only the return value is checked; what setInverseOf leaves in inverse on failure is not.
        EXPECT_FALSE(inverse.setInverseOf(fromRows(c.rows))) << c.name;
    }
}

TEST(Matrix, InverseInPlace)
{
    Matrix matrix = fromRows(INVERTIBLE[9].rows);
    const Matrix source = matrix;
    // The matrix is its own source, so setInverseOf must give the right result while reading and
    // writing the same storage; the copy in source keeps the original for the check.
    ASSERT_TRUE(matrix.setInverseOf(matrix));
    expectIdentity(product(source, matrix), "in place");
}
