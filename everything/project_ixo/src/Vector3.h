#ifndef VECTOR3_H
#define VECTOR3_H

class Matrix;

// Three floats: a point or a direction in whichever space the holder names. Every operation
// computes in double precision and stores float results; angles are radians.
class Vector3
{
public:
    Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    Vector3 operator+(const Vector3& o) const;
    Vector3 operator-(const Vector3& o) const;
    Vector3 operator*(float s) const;
    Vector3& operator+=(const Vector3& o);
    Vector3& operator-=(const Vector3& o);
    bool operator==(const Vector3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }

    // a + t (b - a) with t clamped to [0, 1].
    static Vector3 lerp(const Vector3& a, const Vector3& b, float t);
    // a + w (b - a), w the easing weight of mode at t clamped to [0, 1]. Mode 0 is linear; a mode
    // above 17 has no weight and leaves out unchanged (the call then returns false).
    static bool interpolate(Vector3& out, const Vector3& a, const Vector3& b, float t, unsigned mode);
    static Vector3 interpolate(const Vector3& a, const Vector3& b, float t, unsigned mode);
    // The weight of an easing mode at t, which is clamped to [0, 1]; false for a mode above 17.
    static bool easingWeight(unsigned mode, double t, double& weight);
    // Cubic Bezier point through start, start + startTangent, end - endTangent and end (de Casteljau).
    static Vector3 bezier(const Vector3& start, const Vector3& startTangent, const Vector3& end,
                          const Vector3& endTangent, float t);

    // Turns about x by pitch, then about y by yaw.
    Vector3 rotateYawPitch(float yaw, float pitch) const;
    // Turns about z.
    Vector3 rotateZ(float angle) const;
    // Strictly inside: a point on the sphere is outside.
    bool isInsideSphere(const Vector3& centre, float radius) const;
    Vector3 cross(const Vector3& other) const;
    Vector3 scaled(float sx, float sy, float sz) const;
    // Unit length; the zero vector stays zero.
    Vector3 normalized() const;
    // The point (w = 1) through a column-major matrix.
    Vector3 transform(const Matrix& matrix) const;

    float x;
    float y;
    float z;
};

#endif
