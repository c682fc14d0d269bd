#ifndef MATRIX_H
#define MATRIX_H

class Vector3;

// A 4 x 4 float transform, column-major as OpenGL keeps it: the element of row r and column c is
// m[4c + r], so m[12], m[13], m[14] hold the translation. Points go through it with
// Vector3::transform. A new matrix is the identity.
class Matrix
{
public:
    Matrix();

    // This becomes the inverse of source, by Gauss-Jordan elimination with partial pivoting (in
    // each column the row with the largest remaining magnitude is the pivot row), so that every
    // invertible matrix inverts, rotations of 90 degrees about x or y among them. False when the
    // source is singular (a column has no non-zero pivot left); this then holds a partial result
    // that must not be used. source may be this matrix itself.
    bool setInverseOf(const Matrix& source);

    // Multiplies the current OpenGL matrix by the look-at rotation (rows s, u and -f of the view
    // direction f = centre - eyes) and then translates it by -eyes. Normalising a zero vector
    // gives zero, so an eye on the centre or an up along the view builds zero rows.
    static void lookAt(Vector3 eyes, Vector3 centre, Vector3 up);

    float m[16];
};

#endif
