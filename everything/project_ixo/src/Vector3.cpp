/*
 * Float vectors whose operations widen each component to double, compute there and round once back
 * to float. Interpolation is layered. clamp01 bounds the parameter and easingWeight turns a mode
 * and parameter into a weight. blend applies that weight, and lerp, interpolate and bezier build
 * on these. The remaining operations are rotations about coordinate axes, a strict sphere test,
 * cross product, scaling, normalisation and transformation by a column-major matrix.
 */
#include "Vector3.h"

#include <cmath>

#include "Matrix.h"

namespace
{
// Single-precision values of the angles the easing modes use, widened: the curves must match the
// recorded camera and transition paths exactly.
const double HALF_PI = 1.5707963705062866;
const double PI = 3.1415927410125732;
const double TWO_PI = 6.2831854820251465;
const double THREE_HALF_PI = 4.71238899230957;
// k / (8 pi) for k = 1..4, again as single-precision values.
const double WAVE_FACTOR[4] = {0.03978873466575142, 0.07957746933150284, 0.11936620399725427,
                               0.15915493866300567};

// A NaN fails both tests and passes through unchanged.
double clamp01(double t)
{
    if (t < 0.0)
        return 0.0;
    if (t > 1.0)
        return 1.0;
    return t;
}

// w is not clamped here; the callers clamp t before deriving it.
Vector3 blend(const Vector3& a, const Vector3& b, double w)
{
    return Vector3(static_cast<float>(a.x + w * (static_cast<double>(b.x) - a.x)),
                   static_cast<float>(a.y + w * (static_cast<double>(b.y) - a.y)),
                   static_cast<float>(a.z + w * (static_cast<double>(b.z) - a.z)));
}
}

Vector3 Vector3::operator+(const Vector3& o) const
{
    // Each component is rounded once, after the double sum.
    return Vector3(static_cast<float>(static_cast<double>(x) + o.x),
                   static_cast<float>(static_cast<double>(y) + o.y),
                   static_cast<float>(static_cast<double>(z) + o.z));
}

Vector3 Vector3::operator-(const Vector3& o) const
{
    return Vector3(static_cast<float>(static_cast<double>(x) - o.x),
                   static_cast<float>(static_cast<double>(y) - o.y),
                   static_cast<float>(static_cast<double>(z) - o.z));
}

Vector3 Vector3::operator*(float s) const
{
    return Vector3(static_cast<float>(static_cast<double>(x) * s),
                   static_cast<float>(static_cast<double>(y) * s),
                   static_cast<float>(static_cast<double>(z) * s));
}

Vector3& Vector3::operator+=(const Vector3& o)
{
    *this = *this + o;
    return *this;
}

Vector3& Vector3::operator-=(const Vector3& o)
{
    *this = *this - o;
    return *this;
}

Vector3 Vector3::lerp(const Vector3& a, const Vector3& b, float t)
{
    // A t outside [0, 1] gives an endpoint, e.g. t 1.5 gives b.
    return blend(a, b, clamp01(t));
}

bool Vector3::easingWeight(unsigned mode, double t, double& weight)
{
    // At t 0.5, modes 0 and 1 give 0.5, mode 2 gives 0.25, mode 3 gives 0.75, mode 4 gives about
    // 0.707, mode 5 about 0.293 and mode 6 0.5.
    t = clamp01(t);
    switch (mode)
    {
    case 0:
    case 1:
        weight = t;
        return true;
    case 2:
        weight = t * t;
        return true;
    case 3:
        weight = 1.0 - (1.0 - t) * (1.0 - t);
        return true;
    case 4:
        weight = std::sin(t * HALF_PI);
        return true;
    case 5:
        weight = 1.0 + std::sin(t * HALF_PI + THREE_HALF_PI);
        return true;
    case 6:
        weight = 0.5 + 0.5 * std::sin(t * PI + THREE_HALF_PI);
        return true;
    // Modes 7 to 9 go out and back: the weight is 0 at both ends and 1 at t 0.5. Mode 9 at t 0.25
    // has u 0.5 and weight 0.75.
    case 7:
        weight = std::sin(t * PI);
        return true;
    case 8:
        weight = t < 0.5 ? 2.0 * t : 2.0 * (1.0 - t);
        return true;
    case 9:
    {
        const double u = t < 0.5 ? 1.0 - 2.0 * t : 1.0 - 2.0 * (1.0 - t);
        weight = 1.0 - u * u;
        return true;
    }
    // This is linear plus a sine wobble of amplitude k / (8 pi), where k = mode - 9. At t 0.25,
    // mode 13 gives 0.25 + 0.159 = 0.409; modes 14 to 17 shift the sine by pi, so mode 17 there
    // gives 0.091. The wobble is nearly zero at both ends.
    case 10:
    case 11:
    case 12:
    case 13:
        weight = t + std::sin(TWO_PI * t) * WAVE_FACTOR[mode - 10];
        return true;
    case 14:
    case 15:
    case 16:
    case 17:
        weight = t + std::sin(TWO_PI * t + PI) * WAVE_FACTOR[mode - 14];
        return true;
    default:
        return false;
    }
}

bool Vector3::interpolate(Vector3& out, const Vector3& a, const Vector3& b, float t, unsigned mode)
{
    double weight = 0.0;
    if (!easingWeight(mode, t, weight))
        return false;
    out = blend(a, b, weight);
    return true;
}

Vector3 Vector3::interpolate(const Vector3& a, const Vector3& b, float t, unsigned mode)
{
    // Callers use modes 0 to 17; an unknown mode stays at the start point.
    Vector3 out = a;
    interpolate(out, a, b, t, mode);
    return out;
}

Vector3 Vector3::bezier(const Vector3& start, const Vector3& startTangent, const Vector3& end,
                        const Vector3& endTangent, float t)
{
    // The inner control points are start + startTangent and end - endTangent. Three rounds of lerp
    // reduce the four points to one. lerp clamps t, so a t outside [0, 1] gives start or end.
    const Vector3 c1 = start + startTangent;
    const Vector3 c2 = end - endTangent;
    const Vector3 q0 = lerp(start, c1, t);
    const Vector3 q1 = lerp(c1, c2, t);
    const Vector3 q2 = lerp(c2, end, t);
    const Vector3 r0 = lerp(q0, q1, t);
    const Vector3 r1 = lerp(q1, q2, t);
    return lerp(r0, r1, t);
}

Vector3 Vector3::rotateYawPitch(float yaw, float pitch) const
{
    const double cp = std::cos(static_cast<double>(pitch)), sp = std::sin(static_cast<double>(pitch));
    const double cy = std::cos(static_cast<double>(yaw)), sy = std::sin(static_cast<double>(yaw));
    // Pitch turns about x first, then yaw turns about y using the pitched z: (0, 0, 1) with yaw
    // pi/2 and pitch 0 gives (1, 0, 0).
    const double y1 = y * cp - z * sp;
    const double z1 = y * sp + z * cp;
    const double x2 = x * cy + z1 * sy;
    const double z2 = z1 * cy - x * sy;
    return Vector3(static_cast<float>(x2), static_cast<float>(y1), static_cast<float>(z2));
}

Vector3 Vector3::rotateZ(float angle) const
{
    const double c = std::cos(static_cast<double>(angle)), s = std::sin(static_cast<double>(angle));
    // (1, 0, 0) turned by pi/2 gives (0, 1, 0); z is copied without rounding.
    return Vector3(static_cast<float>(x * c - y * s), static_cast<float>(x * s + y * c), z);
}

bool Vector3::isInsideSphere(const Vector3& centre, float radius) const
{
    const double dx = static_cast<double>(x) - centre.x;
    const double dy = static_cast<double>(y) - centre.y;
    const double dz = static_cast<double>(z) - centre.z;
    // Compares squared distances, so no square root is taken; a negative radius acts like its
    // magnitude.
    return static_cast<double>(radius) * radius > dx * dx + dy * dy + dz * dz;
}

Vector3 Vector3::cross(const Vector3& o) const
{
    // E.g. (1, 0, 0) cross (0, 1, 0) gives (0, 0, 1).
    return Vector3(static_cast<float>(static_cast<double>(y) * o.z - static_cast<double>(z) * o.y),
                   static_cast<float>(static_cast<double>(z) * o.x - static_cast<double>(x) * o.z),
                   static_cast<float>(static_cast<double>(x) * o.y - static_cast<double>(y) * o.x));
}

Vector3 Vector3::scaled(float sx, float sy, float sz) const
{
    return Vector3(static_cast<float>(static_cast<double>(x) * sx),
                   static_cast<float>(static_cast<double>(y) * sy),
                   static_cast<float>(static_cast<double>(z) * sz));
}

Vector3 Vector3::normalized() const
{
    const double length =
        std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z);
    // Only an exact zero length is caught; tiny vectors are still scaled up to unit length.
    if (length == 0.0)
        return Vector3();
    const double inverse = 1.0 / length;
    return Vector3(static_cast<float>(x * inverse), static_cast<float>(y * inverse),
                   static_cast<float>(z * inverse));
}

Vector3 Vector3::transform(const Matrix& matrix) const
{
    const float* m = matrix.m;
    const double dx = x, dy = y, dz = z;
    // Translation comes from m[12] to m[14]. The fourth row is not read, so there is no
    // perspective divide.
    return Vector3(static_cast<float>(m[0] * dx + m[4] * dy + m[8] * dz + m[12]),
                   static_cast<float>(m[1] * dx + m[5] * dy + m[9] * dz + m[13]),
                   static_cast<float>(m[2] * dx + m[6] * dy + m[10] * dz + m[14]));
}
