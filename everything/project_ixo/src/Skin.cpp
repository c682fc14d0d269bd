/*
 * Registers Skin's class record under IxoBase, with a factory that makes a plain Skin. Implements
 * the base skin: a rectangle that maps points unchanged and draws nothing. Its origin can be set
 * from an anchor and applied to a renderable's matrix.
 */
#include "Skin.h"

#include "ClassInfo.h"
#include "Matrix.h"

static ClassInfo skinClass(L"Skin", IxoBase::staticClass(), []() -> void* { return new Skin(); });

ClassInfo* Skin::staticClass()
{
    return &skinClass;
}

ClassInfo* Skin::getClass() const
{
    return &skinClass;
}

Skin::Skin() : origin(0.0f, 0.0f, 0.0f), vertexBuffer(0), width(0.0f), height(0.0f) {}

Skin::~Skin() {}

// With m the identity and origin (10, 5, 0), the loop adds -10 to m[12] and -5 to m[13], so a
// vertex at origin ends up at (0, 0).
void Skin::applyXform(Matrix* m)
{
    // Column 3 += columns 0 to 2 weighted by the translation.
    for (int r = 0; r < 4; ++r)
        m->m[12 + r] += m->m[r] * -origin.x + m->m[4 + r] * -origin.y + m->m[8 + r] * -origin.z;
}

bool Skin::containsPoint(float x, float y)
{
    // Written so that a NaN fails every comparison and lands outside.
    const float halfWidth = width / 2.0f;
    const float halfHeight = height / 2.0f;
    // With width 10, x = -5 is inside and x = 5 is outside, so two skins placed edge to edge never
    // both claim a point.
    return x >= -halfWidth && x < halfWidth && y >= -halfHeight && y < halfHeight;
}

void Skin::draw(Renderable&) {}

Vector3 Skin::getExtentPoint()
{
    return Vector3(width / 2.0f, height / 2.0f, 0.0f);
}

Vector3 Skin::mapPoint1(const Vector3& point)
{
    return point;
}

Vector3 Skin::mapPoint2(const Vector3& point)
{
    return point;
}

Vector3 Skin::mapPoint3(const Vector3& point)
{
    return point;
}

Vector3 Skin::mapPoint4(const Vector3& point)
{
    return point;
}

Skin* Skin::setOriginByAnchor(unsigned anchor)
{
    // The half sizes are taken from the current width and height, so a later size change leaves
    // origin where the old size put it.
    const float w = width / 2.0f;
    const float h = height / 2.0f;
    switch (anchor)
    {
    case 0:
    case 5:
        origin = Vector3(0.0f, 0.0f, 0.0f);
        break;
    case 1:
        // With width 100 and height 40, anchor 1 gives origin (-50, -20, 0), the bottom-left
        // corner, which then sits at the renderable's position.
        origin = Vector3(-w, -h, 0.0f);
        break;
    case 2:
        origin = Vector3(0.0f, -h, 0.0f);
        break;
    case 3:
        origin = Vector3(w, -h, 0.0f);
        break;
    case 4:
        origin = Vector3(-w, 0.0f, 0.0f);
        break;
    case 6:
        origin = Vector3(w, 0.0f, 0.0f);
        break;
    case 7:
        origin = Vector3(-w, h, 0.0f);
        break;
    case 8:
        origin = Vector3(0.0f, h, 0.0f);
        break;
    case 9:
        origin = Vector3(w, h, 0.0f);
        break;
    // Unknown codes fall through without touching origin.
    default:
        break;
    }
    return this;
}
