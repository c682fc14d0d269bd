/*
 * Implements Matrix: a constructor that gives the identity, and an inversion that copies the
 * column-major source into row arrays, eliminates on them and writes the result back. lookAt
 * builds a view rotation and hands it, with a translation, to the current OpenGL matrix.
 */
#include "Matrix.h"

#include <cmath>
#include <utility>

#include <GL/gl.h>

#include "GLCheck.h"
#include "Vector3.h"

Matrix::Matrix()
    : m{1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}
{
}

bool Matrix::setInverseOf(const Matrix& source)
{
    // Elimination works on rows: a[r][c] is the source's row r, column c; inv starts as the
    // identity and receives every row operation applied to a.
    float a[4][4];
    float inv[4][4];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            // Transposing in: m[4c + r] goes to a[r][c], so the translation m[12] becomes a[0][3].
            // The whole source is read before m is written, which lets source be this matrix.
            a[r][c] = source.m[4 * c + r];
            inv[r][c] = r == c ? 1.0f : 0.0f;
        }

    for (int column = 0; column < 4; ++column)
    {
        // Invariant: the columns before this one are the identity's in a.
        int pivotRow = column;
        float largest = std::fabs(a[column][column]);
        for (int r = column + 1; r < 4; ++r)
        {
            float magnitude = std::fabs(a[r][column]);
            if (magnitude > largest)
            {
                largest = magnitude;
                pivotRow = r;
            }
        }
        if (pivotRow != column)
        {
            std::swap(a[pivotRow], a[column]);
            std::swap(inv[pivotRow], inv[column]);
        }
        const float pivot = a[column][column];
        // Only an exact zero stops the inversion; after pivoting it means every remaining entry in
        // the column is zero.
        if (pivot == 0.0f)
            return false;

        for (int c = 0; c < 4; ++c)
        {
            a[column][c] /= pivot;
            inv[column][c] /= pivot;
        }
        // Rows above and below the pivot are both cleared, so a ends as the identity and inv needs
        // no back substitution.
        for (int r = 0; r < 4; ++r)
        {
            if (r == column)
                continue;
            const float factor = a[r][column];
            if (factor == 0.0f)
                continue;
            for (int c = 0; c < 4; ++c)
            {
                a[r][c] -= factor * a[column][c];
                inv[r][c] -= factor * inv[column][c];
            }
        }
    }

    // Transposed back into the column-major layout.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m[4 * c + r] = inv[r][c];
    return true;
}

void Matrix::lookAt(Vector3 eyes, Vector3 centre, Vector3 up)
{
    const Vector3 f = (centre - eyes).normalized();
    // s is the side vector. u is recomputed from s and f, so the three rows are orthogonal even
    // when up is not perpendicular to f.
    const Vector3 s = f.cross(up).normalized();
    const Vector3 u = s.cross(f);

    Matrix m;
    // Each basis vector fills a row (m[4c + r] with r fixed), giving the transpose of the camera
    // basis: the rotation into camera space.
    m.m[0] = s.x;
    m.m[4] = s.y;
    m.m[8] = s.z;
    m.m[1] = u.x;
    m.m[5] = u.y;
    m.m[9] = u.z;
    m.m[2] = -f.x;
    m.m[6] = -f.y;
    m.m[10] = -f.z;

    // OpenGL post-multiplies, so the translation issued second acts on points first: they are
    // moved by -eyes and then rotated.
    GL_CHECKED(glMultMatrixf(m.m));
    // clang-format off
    GL_CHECKED(glTranslatef(-eyes.x,-eyes.y,-eyes.z));
    // clang-format on
}
