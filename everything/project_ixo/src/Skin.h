#ifndef SKIN_H
#define SKIN_H

#include "IxoBase.h"
#include "Vector3.h"
#include "VertexBuffer.h"

class Matrix;
class Renderable;

// What a Renderable draws: a flat shape in the object's local plane, centred on the skin's own
// local origin, spanning x from -width/2 to width/2 and y from -height/2 to height/2. The skin
// has no transform of its own except origin, the local point that lands on the renderable's
// position. One skin can serve many renderables; it draws only when one asks.
class Skin : public IxoBase
{
public:
    Skin();
    ClassInfo* getClass() const override;
    ~Skin() override;

    static ClassInfo* staticClass();

    // Multiplies m on the right by the translation by minus origin (the last step of a
    // renderable's world matrix, applied first to the skin's vertices).
    virtual void applyXform(Matrix* m);
    // -width/2 <= x < width/2 and -height/2 <= y < height/2: lower edges inside, upper edges
    // outside; a NaN is outside.
    virtual bool containsPoint(float x, float y);
    // Writes the renderable's colour into the vertices and draws them; nothing in a plain skin.
    virtual void draw(Renderable& renderable);
    // The corner (width/2, height/2, 0): the bounding radius is measured to it.
    virtual Vector3 getExtentPoint();
    // Point mappings between the renderable's transform and the shape; the identity here.
    virtual Vector3 mapPoint1(const Vector3& point); // before local2world's transform
    virtual Vector3 mapPoint2(const Vector3& point); // after world2local's inverse
    virtual Vector3 mapPoint3(const Vector3& point);
    virtual Vector3 mapPoint4(const Vector3& point);

    // Sets origin from a numeric-keypad anchor with the current size (y up): 1 bottom left,
    // 2 bottom, 3 bottom right, 4 left, 0 and 5 centre, 6 right, 7 top left, 8 top, 9 top right;
    // any other code leaves origin unchanged.
    Skin* setOriginByAnchor(unsigned anchor);

    Vector3 origin;            // design units: the local point placed at the renderable's position
    VertexBuffer vertexBuffer; // the shape's vertices, owned
    float width;               // design units
    float height;              // design units

private:
    Skin(const Skin&) = delete;
    Skin& operator=(const Skin&) = delete;
};

#endif
