#ifndef RENDERABLE_H
#define RENDERABLE_H

#include <cstdint>

#include "IxoBase.h"
#include "Matrix.h"
#include "Vector3.h"

class Skin;

// The base of every drawable object: position, rotation, scales, colour and an optional Skin
// that supplies the geometry, with a cached world matrix (and on request its inverse) and a
// bounding sphere for culling, hit tests and collisions.
//
// The world matrix is composed only when something changes (updateVisuals), never per frame:
// a skin vertex is moved by minus the skin's origin, scaled by scale (as scaleMode says), turned
// about z, then x, then y, scaled by postScale, translated by position and finally transformed
// by postXform. Callers call updateVisuals after changing position, rotation, scale, postScale,
// postXform, scaleMode or the skin's geometry; colour and bHidden take effect at the next render.
//
// A Renderable draws itself only, not its children.
class Renderable : public IxoBase
{
public:
    Renderable();
    ClassInfo* getClass() const override;
    // Releases the skin when bOwnsSkin is set.
    ~Renderable() override;

    static ClassInfo* staticClass();

    // Culling against the current context's camera, then the skin's draw with the world matrix.
    void render() override;
    // False with bSkipVisibility or without an inverse; else hitTest at the nearest context's
    // pointer.
    bool isUnderPointer() override;
    // The properties; a read packet also recomputes the world matrix.
    void netSerialize(Packet& packet) override;
    void describeProperties(PropertyContainer& container) override;

    // Texture environment for this object: GL_REPLACE for exactly opaque white, else GL_MODULATE.
    virtual void setRenderState();
    // Multiplies m on the right by the object's own transform: translation by position,
    // postScale (skipped when all 1), rotations about y, x, z (each skipped at exactly 0), then
    // scale as scaleMode says (mode 0 skipped when all 1).
    virtual void applyXform(Matrix* m);
    // Xform = postXform x own transform x skin origin; invXform with it when bHasInvXform.
    virtual void calcXform();
    // The bounding sphere from the skin: centre at the skin's origin point, radius to its
    // corner; without a skin radius 0. Nothing with bSkipVisibility.
    virtual void updateBounds();
    // bVisible = the square around the bounding sphere overlaps the camera's visible rectangle
    // at the sphere's depth (always true with bSkipVisibility).
    virtual void updateVisibility();
    // The skin's containsPoint at world2local(p); false without a skin or without an inverse.
    virtual bool hitTest(const Vector3& p);
    // |p - boundsCentre| < factor x boundsRadius (strict). Asserts !bSkipVisibility.
    virtual bool isPointInsideBounds(const Vector3& p, float factor);
    // |p - boundsCentre| < boundsRadius x collisionSensitivity (strict). Asserts !bSkipVisibility.
    virtual bool isPointInsideCollisionBounds(const Vector3& p);
    // The two collision spheres overlap (strict); counted. Asserts neither skips visibility.
    virtual bool collide(Renderable* other);
    virtual Vector3 local2world(const Vector3& p);
    // Asserts bHasInvXform. Without a valid inverse (a singular world matrix) the answer is
    // (NaN, NaN, NaN), which no skin contains.
    virtual Vector3 world2local(const Vector3& p);
    // Counts, stamps lastUpdateFrame, calcXform, updateBounds.
    virtual void updateVisuals();
    virtual void setScale(float s); // scale.x = scale.y = s
    virtual void setPostScale(float x, float y, float z);
    virtual Vector3* getPostScale();
    virtual void setPostScaleXY(float s); // postScale.x = postScale.y = s
    virtual void setPostXform(const Matrix* m);

    // Each non-null argument replaces its field (a null skin keeps the skin), then
    // updateVisuals. reserved is ignored.
    void set(Skin* skin, const Vector3* pos, const Vector3* rot, const Vector3* scl, int reserved,
             const Matrix* post);
    // Releases the skin whatever bOwnsSkin says.
    void releaseSkin();
    // The two bounding spheres overlap (no sensitivities, not counted). Asserts neither skips
    // visibility.
    bool boundsIntersecting(Renderable* other);
    // color as the engine's 32-bit colour (bytes R, G, B, A in memory order) and back.
    uint32_t getColor() const;
    void setColor(uint32_t rgba);

    Matrix Xform;               // local to world
    Matrix invXform;            // world to local; valid only while bInvXformValid
    Vector3 boundsCentre;       // world centre of the bounding sphere
    uint8_t color[4];           // tint R, G, B, A; opaque white draws the texture unchanged
    float boundsRadius;         // world units
    float collisionSensitivity; // factor on boundsRadius for collision tests
    bool bHidden;               // draws nothing and is not counted
    bool bOwnsSkin;             // the skin is released with the object and is no property
    bool bHasInvXform;          // invXform is maintained (world2local and pointer hit tests)
    Matrix postXform;           // applied outside the object's own transform
    Skin* pSkin;                // what the object draws; not owned unless bOwnsSkin
    Vector3 position;
    Vector3 rotation; // radians about x, y and z
    Vector3 scale;
    Vector3 postScale;       // applied outside the rotations
    int32_t scaleMode;       // 0 plain, 1 aspect-corrected y, 2 times the display's detailScale
    int32_t lastUpdateFrame; // engine frame number of the last updateVisuals; -1 never
    bool bInvXformValid;     // invXform inverts the current Xform: false while Xform is singular

private:
    void drawDebugCircles(int32_t debugLevel);

    Renderable(const Renderable&) = delete;
    Renderable& operator=(const Renderable&) = delete;
};

#endif
