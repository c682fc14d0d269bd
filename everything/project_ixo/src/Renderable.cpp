/*
 * Places, culls, draws and hit-tests one drawable object. The setters and netSerialize lead into
 * updateVisuals. It composes the world matrix Xform in software through calcXform and applyXform,
 * plus the skin's origin, and inverts it on request. It then derives the world bounding sphere
 * from that matrix. render, the hit tests and the collision tests only read these cached results.
 * render culls the sphere against the current context's camera, picks the texture environment from
 * the tint, loads Xform and hands the drawing to the skin, with optional debug circles drawn from
 * the same sphere.
 */
#include "Renderable.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <GL/gl.h>

#include "Camera.h"
#include "ClassInfo.h"
#include "Context.h"
#include "ErrorManager.h"
#include "GLCheck.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyFloat.h"
#include "PropertyPointer.h"
#include "PropertyUColor.h"
#include "ScreenRect.h"
#include "Skin.h"
#include "VertexBuffer.h"

// Registers the class under its name with IxoBase as parent; the factory returns a new
// default-constructed Renderable.
static ClassInfo renderableClass(L"Renderable", IxoBase::staticClass(),
                                 []() -> void* { return new Renderable(); });

namespace
{
// Degrees per radian as the rotation angles have always been converted: 360 over a float 2 pi.
const double DEGREES_PER_RADIAN = 360.0 / static_cast<double>(static_cast<float>(2.0 * M_PI));

// m = m x T(x, y, z)
void translate(Matrix& m, float x, float y, float z)
{
    // The matrix is column-major, so column 3 gains x, y and z times columns 0 to 2. On the
    // identity, translate(m, 2, 3, 4) sets m[12], m[13] and m[14] to 2, 3 and 4 and leaves m[15]
    // at 1.
    for (int r = 0; r < 4; ++r)
        m.m[12 + r] += m.m[r] * x + m.m[4 + r] * y + m.m[8 + r] * z;
}

// m = m x S(x, y, z)
void scaleBy(Matrix& m, float x, float y, float z)
{
    // Only columns 0 to 2 are scaled; column 3, the translation, is untouched because the scale
    // acts inside it.
    for (int r = 0; r < 4; ++r)
    {
        m.m[r] *= x;
        m.m[4 + r] *= y;
        m.m[8 + r] *= z;
    }
}

// m = m x R, R the rotation by angle radians about the axis (0 x, 1 y, 2 z), as the fixed
// pipeline builds it from degrees.
void rotate(Matrix& m, float angle, int axis)
{
    // The angle goes to degrees and back with float rounding at each step, so the cosine and sine
    // see what the fixed-pipeline formula would, not the exact input.
    const float degrees = static_cast<float>(DEGREES_PER_RADIAN * angle);
    const float radians = degrees * static_cast<float>(M_PI / 180.0);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    // The two columns of m that mix, and the rotation's 2 x 2 block [[c, -s], [s, c]] in the
    // plane (a, b): x turns y into z, y turns z into x, z turns x into y.
    int a = 0;
    int b = 1;
    if (axis == 0)
    {
        a = 1;
        b = 2;
    }
    else if (axis == 1)
    {
        a = 2;
        b = 0;
    }
    // Each row mixes columns a and b. About z on the identity with angle pi/2 (c about 0, s about
    // 1), column 0 becomes the old column 1, (0,1,0,0), and column 1 becomes minus the old column
    // 0, (-1,0,0,0), so x is carried onto y.
    for (int r = 0; r < 4; ++r)
    {
        const float ca = m.m[4 * a + r];
        const float cb = m.m[4 * b + r];
        m.m[4 * a + r] = ca * c + cb * s;
        m.m[4 * b + r] = cb * c - ca * s;
    }
}

// Differences and squares are taken in double so that large coordinates lose no precision before
// the root; only the result is rounded to float.
float distance(const Vector3& a, const Vector3& b)
{
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// memcpy lays the bytes R, G, B, A in memory order, so the memory image is fixed while the numeric
// value follows the host byte order.
uint32_t packColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    const uint8_t bytes[4] = {r, g, b, a};
    uint32_t color;
    std::memcpy(&color, bytes, 4);
    return color;
}
}

ClassInfo* Renderable::staticClass()
{
    return &renderableClass;
}

ClassInfo* Renderable::getClass() const
{
    return &renderableClass;
}

Renderable::Renderable()
    : boundsRadius(0.0f), collisionSensitivity(1.0f), bHidden(false), bOwnsSkin(false), bHasInvXform(false),
      pSkin(nullptr), scale(1.0f, 1.0f, 1.0f), postScale(1.0f, 1.0f, 1.0f), scaleMode(0), lastUpdateFrame(-1),
      bInvXformValid(true)
{
    // All 255 is opaque white, the tint for which setRenderState chooses GL_REPLACE.
    std::memset(color, 255, sizeof color);
}

Renderable::~Renderable()
{
    if (bOwnsSkin && pSkin)
    {
        pSkin->release();
        pSkin = nullptr;
    }
}

uint32_t Renderable::getColor() const
{
    return packColor(color[0], color[1], color[2], color[3]);
}

void Renderable::setColor(uint32_t rgba)
{
    // This is the inverse of getColor: the four bytes are copied as they lie in rgba's memory, so
    // getColor after setColor(v) gives v back.
    std::memcpy(color, &rgba, 4);
}

void Renderable::describeProperties(PropertyContainer& container)
{
    IxoBase::describeProperties(container);
    // Each property holds the address of its field, so edits and loads through the container write
    // the fields directly.
    container.appendChild(new PropertyFloat(L"collisionSensitivity", 0, &collisionSensitivity));
    Vector3* groups[3] = {&position, &rotation, &scale};
    const wchar_t* names[3] = {L"position", L"rotation", L"scale"};
    for (int i = 0; i < 3; ++i)
    {
        PropertyContainer* group = new PropertyContainer(names[i], 0);
        group->appendChild(new PropertyFloat(L"x", 0, &groups[i]->x));
        group->appendChild(new PropertyFloat(L"y", 0, &groups[i]->y));
        group->appendChild(new PropertyFloat(L"z", 0, &groups[i]->z));
        container.appendChild(group);
    }
    container.appendChild(new PropertyUColor(L"color", 0, color));
    // An owned skin is not exposed, so no resource name loaded through the properties can replace
    // a skin this object releases.
    if (!bOwnsSkin)
    {
        // Skin derives from IxoBase alone, so the field holds an IxoBase address.
        container.appendChild(new PropertyPointer(L"pSkin", Property::BY_RESOURCE_NAME,
                                                  reinterpret_cast<IxoBase**>(&pSkin), Skin::staticClass()));
    }
}

void Renderable::netSerialize(Packet& packet)
{
    IxoBase::netSerialize(packet);
    // Fields read from a packet do not go through the setters, so the world matrix and bounds are
    // rebuilt here. Writing changes nothing and needs no update.
    if (!packet.bWriting)
        updateVisuals();
}

void Renderable::setRenderState()
{
    // Any byte below 255, such as alpha 254, switches to GL_MODULATE, where the texture is
    // multiplied by the current colour.
    if (color[0] == 255 && color[1] == 255 && color[2] == 255 && color[3] == 255)
        GL_CHECKED(glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE));
    else
        GL_CHECKED(glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE));
}

void Renderable::applyXform(Matrix* m)
{
    // Every step multiplies on the right, so the last one applied acts first on a vertex: scale,
    // rotation about z, then x, then y, then postScale and translation.
    translate(*m, position.x, position.y, position.z);
    if (!(postScale.x == 1.0f && postScale.y == 1.0f && postScale.z == 1.0f))
        scaleBy(*m, postScale.x, postScale.y, postScale.z);
    if (rotation.y != 0.0f)
        rotate(*m, rotation.y, 1);
    if (rotation.x != 0.0f)
        rotate(*m, rotation.x, 0);
    if (rotation.z != 0.0f)
        rotate(*m, rotation.z, 2);
    Ixo* ixo = getIXO();
    IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;
    switch (scaleMode)
    {
    // For example, design aspect 4/3 on a 16/9 viewport gives adjY = 1.333 / 1.778 = 0.75, so
    // scale.y 2 becomes 1.5. A viewport aspect of zero, or no graphics, falls back to 1 rather
    // than dividing.
    case 1:
    {
        // Keeps the object's proportions on a viewport that is not letterboxed.
        const float adjY = graphics && graphics->viewportAspectRatio != 0.0f
                               ? graphics->designAspectRatio / graphics->viewportAspectRatio
                               : 1.0f;
        scaleBy(*m, scale.x, adjY * scale.y, scale.z);
        break;
    }
    // Without graphics the detail factor is 1 on every axis; unlike mode 0, this scale is applied
    // even when it works out to all 1.
    case 2:
    {
        const Vector3 detail = graphics ? graphics->detailScale : Vector3(1.0f, 1.0f, 1.0f);
        scaleBy(*m, scale.x * detail.x, scale.y * detail.y, scale.z * detail.z);
        break;
    }
    default:
        // Any scaleMode other than 1 and 2 lands here, unknown values included.
        if (!(scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f))
            scaleBy(*m, scale.x, scale.y, scale.z);
        break;
    }
}

void Renderable::calcXform()
{
    // Composed in software: the same product the fixed pipeline's matrix stack would give, and
    // no OpenGL context is needed to place or hit-test an object.
    Xform = postXform;
    // Starting from postXform puts it leftmost, so it acts after the object's own transform.
    applyXform(&Xform);
    // The skin multiplies last, so its origin offset is the first thing applied to each vertex.
    if (pSkin)
        pSkin->applyXform(&Xform);
    // The inverse is recomputed from the new Xform on every update, so it never lags the matrix.
    // Objects without bHasInvXform skip both the inversion and its count.
    if (bHasInvXform)
    {
        if (Ixo* ixo = getIXO())
            ++ixo->statInvXforms;
        // A singular world matrix (a scale of 0, say) leaves the object without an inverse
        // until its next change: it cannot be hit, and nothing else is affected.
        bInvXformValid = invXform.setInverseOf(Xform);
    }
}

void Renderable::updateBounds()
{
    if (bSkipVisibility)
        return;
    // The centre is the local origin carried into world space, so it moves with position,
    // postXform and the skin's origin. Xform must already be current; updateVisuals ensures this
    // by calling calcXform first.
    boundsCentre = Vector3(0.0f, 0.0f, 0.0f).transform(Xform);
    // The radius is the world distance to the skin's extent point, so a uniform scale of 2 doubles
    // it.
    if (pSkin)
        boundsRadius = distance(boundsCentre, pSkin->getExtentPoint().transform(Xform));
    else
        boundsRadius = 0.0f;
}

void Renderable::updateVisibility()
{
    if (bSkipVisibility)
    {
        bVisible = true;
        return;
    }
    Ixo* ixo = getIXO();
    Context* context = ixo ? ixo->currentContext : nullptr;
    if (!context || !context->pCamera)
    {
        // Drawn outside any context (no camera to cull against): everything is visible.
        bVisible = true;
        return;
    }
    // The sphere is tested as a square of half-side r against the camera's rectangle at its depth.
    // With left -100, right 100, bottom -75 and top 75, a centre at x 110 stays visible with r 15,
    // because 100 is not below 95. With r 5 it is culled, because 100 < 105.
    const ScreenRect rect = context->pCamera->getVisibleRect(boundsCentre.z);
    const float cx = boundsCentre.x;
    const float cy = boundsCentre.y;
    const float r = boundsRadius;
    // Each test is written to pass with a NaN.
    bVisible =
        !(rect.left > cx + r) && !(rect.right < cx - r) && !(rect.top < cy - r) && !(rect.bottom > cy + r);
}

void Renderable::render()
{
    // A hidden object returns before the counters, so it is neither considered nor visible in the
    // statistics.
    if (bHidden)
        return;
    Ixo* ixo = getIXO();
    // Visibility is recomputed at every render from the cached sphere, so a moved camera needs no
    // updateVisuals.
    updateVisibility();
    if (ixo)
        ++ixo->statRenderablesConsidered;
    if (!bVisible)
        return;
    if (ixo)
        ++ixo->statRenderablesVisible;
    setRenderState();

    // debugLevel is saved before any bit is set for this object and restored at the end, so the
    // added bits last only through this object's skin draw and debug circles.
    int32_t savedDebugLevel = 0;
    if (ixo)
    {
        savedDebugLevel = ixo->debugLevel;
        // Bit 0x40 is added only when the object's last updateVisuals ran in this same frame
        // number.
        if ((ixo->debugLevel & 0x80) && lastUpdateFrame == ixo->frameNumber)
            ixo->debugLevel |= 0x40;
        if (!ixo->bReleaseMode)
        {
            if (isHovered())
                ixo->debugLevel |= 0x50;
            if (hasFocus())
                ixo->debugLevel |= 0x08;
        }
    }
    // Without graphics, Xform goes straight into OpenGL's current matrix, replacing whatever was
    // loaded.
    if (ixo && ixo->graphics)
        ixo->graphics->setWorldTransform(&Xform);
    else
        GL_CHECKED(glLoadMatrixf(Xform.m));
    if (pSkin)
        pSkin->draw(*this);
    if (ixo)
    {
        // Objects that skip visibility have no meaningful sphere and never draw the circles. 0x10
        // asks for the collision circle and 0x20 for the bounds circle.
        if (!bSkipVisibility && (ixo->debugLevel & 0x30))
            drawDebugCircles(ixo->debugLevel);
        ixo->debugLevel = savedDebugLevel;
    }
}

void Renderable::drawDebugCircles(int32_t debugLevel)
{
    // The points are spaced 6.28/64 radians apart, just short of 2 pi, so the last point falls
    // near the first but not exactly on it.
    const float step = 6.28f / 64.0f;
    const uint8_t halfAlpha = static_cast<uint8_t>(color[3] / 2);
    const float z = position.z;
    Ixo* ixo = getIXO();
    if (debugLevel & 0x10)
    {
        VertexBuffer circle(64);
        // The collision circle is drawn in red at half the tint's alpha. Its points are in world
        // units, as boundsCentre is.
        const float r = boundsRadius * collisionSensitivity;
        for (int i = 1; i <= 64; ++i)
        {
            const float angle = static_cast<float>(i) * step;
            circle.data[i - 1] = {0.0f,
                                  0.0f,
                                  255,
                                  0,
                                  0,
                                  halfAlpha,
                                  boundsCentre.x + r * std::cos(angle),
                                  boundsCentre.y + r * std::sin(angle),
                                  z};
        }
        circle.markWritten();
        // The world transform is reset so that the world-space vertices are not carried through
        // Xform again.
        if (ixo && ixo->graphics)
            ixo->graphics->resetWorldTransform();
        circle.draw(nullptr, VertexBuffer::LINES, 0, -1);
    }
    if (debugLevel & 0x20)
    {
        // 68 vertices: 64 for the circle in the object's tint and 4 for the white cross.
        VertexBuffer circle(68);
        const float r = boundsRadius;
        for (int i = 0; i < 64; ++i)
        {
            const float angle = static_cast<float>(i) * step;
            circle.data[i] = {0.0f,
                              0.0f,
                              color[0],
                              color[1],
                              color[2],
                              halfAlpha,
                              boundsCentre.x + r * std::cos(angle),
                              boundsCentre.y + r * std::sin(angle),
                              z};
        }
        const float px = position.x;
        const float py = position.y;
        // The four corners of a 6-unit square around position, listed as the ends of its two
        // diagonals.
        const float cross[4][2] = {{px - 3, py - 3}, {px + 3, py + 3}, {px - 3, py + 3}, {px + 3, py - 3}};
        for (int i = 0; i < 4; ++i)
            circle.data[64 + i] = {0.0f, 0.0f, 255, 255, 255, 128, cross[i][0], cross[i][1], z};
        circle.markWritten();
        if (ixo && ixo->graphics)
            ixo->graphics->resetWorldTransform();
        circle.draw(nullptr, VertexBuffer::LINES, 0, -1);
    }
}

bool Renderable::isUnderPointer()
{
    // Without an inverse there is no way into local space, and with bSkipVisibility there is no
    // sphere, so both cases answer false before any context is looked up.
    if (bSkipVisibility || !bHasInvXform)
        return false;
    return hitTest(findContext(this)->pointerWorld);
}

bool Renderable::hitTest(const Vector3& p)
{
    if (!pSkin)
        return false;
    // The point goes through invXform, then through the skin's mapping. Only x and y reach the
    // skin, so depth is ignored.
    const Vector3 local = world2local(p);
    return pSkin->containsPoint(local.x, local.y);
}

bool Renderable::isPointInsideBounds(const Vector3& p, float factor)
{
    ASSERT(!bSkipVisibility);
    // factor scales the radius, so 2 tests a sphere twice the bounds.
    return p.isInsideSphere(boundsCentre, factor * boundsRadius);
}

bool Renderable::isPointInsideCollisionBounds(const Vector3& p)
{
    ASSERT(!bSkipVisibility);
    return p.isInsideSphere(boundsCentre, boundsRadius * collisionSensitivity);
}

bool Renderable::collide(Renderable* other)
{
    ASSERT(!bSkipVisibility && !other->bSkipVisibility);
    if (Ixo* ixo = getIXO())
        ++ixo->statCollisions;
    // For example, centres 10 apart with radii 8 and 4 collide at sensitivity 1, since 10 < 12. At
    // sensitivity 0.5 each, the sum is 6 and they do not.
    return other->boundsCentre.isInsideSphere(boundsCentre,
                                              boundsRadius * collisionSensitivity +
                                                  other->boundsRadius * other->collisionSensitivity);
}

bool Renderable::boundsIntersecting(Renderable* other)
{
    ASSERT(!bSkipVisibility && !other->bSkipVisibility);
    return other->boundsCentre.isInsideSphere(boundsCentre, boundsRadius + other->boundsRadius);
}

Vector3 Renderable::local2world(const Vector3& p)
{
    // The skin's mapping comes before the matrix here, the reverse of the order in world2local.
    return (pSkin ? pSkin->mapPoint1(p) : p).transform(Xform);
}

Vector3 Renderable::world2local(const Vector3& p)
{
    ASSERT(bHasInvXform);
    // NaN is returned rather than whatever invXform currently holds.
    if (!bInvXformValid)
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return Vector3(nan, nan, nan);
    }
    const Vector3 local = p.transform(invXform);
    return pSkin ? pSkin->mapPoint2(local) : local;
}

void Renderable::updateVisuals()
{
    if (Ixo* ixo = getIXO())
    {
        ++ixo->statUpdateVisuals;
        // lastUpdateFrame lets render tell that the object changed in the current frame.
        lastUpdateFrame = ixo->frameNumber;
    }
    // calcXform must run before updateBounds, which reads Xform.
    calcXform();
    updateBounds();
}

void Renderable::setScale(float s)
{
    // scale.z keeps its value.
    scale.x = s;
    scale.y = s;
    updateVisuals();
}

void Renderable::setPostScale(float x, float y, float z)
{
    postScale = Vector3(x, y, z);
    updateVisuals();
}

Vector3* Renderable::getPostScale()
{
    return &postScale;
}

void Renderable::setPostScaleXY(float s)
{
    postScale.x = s;
    postScale.y = s;
    updateVisuals();
}

void Renderable::setPostXform(const Matrix* m)
{
    // The raw matrix elements are copied, then the object is rebuilt so that the new outer
    // transform takes effect at once.
    std::memcpy(postXform.m, m->m, sizeof postXform.m);
    updateVisuals();
}

void Renderable::set(Skin* skin, const Vector3* pos, const Vector3* rot, const Vector3* scl, int,
                     const Matrix* post)
{
    // A null skin keeps the current one rather than clearing it.
    if (skin)
        pSkin = skin;
    if (pos)
        position = *pos;
    if (rot)
        rotation = *rot;
    if (scl)
        scale = *scl;
    if (post)
        postXform = *post;
    updateVisuals();
}

void Renderable::releaseSkin()
{
    // pSkin is nulled so that the destructor and later calls cannot release it again.
    if (pSkin)
    {
        pSkin->release();
        pSkin = nullptr;
    }
}
