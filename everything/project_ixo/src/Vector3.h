#ifndef VECTOR3_H
#define VECTOR3_H

// Three floats: a point or a direction in whichever space the holder names.
class Vector3
{
public:
    Vector3() : x(0.0f), y(0.0f), z(0.0f) {}
    Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    float x;
    float y;
    float z;
};

#endif
