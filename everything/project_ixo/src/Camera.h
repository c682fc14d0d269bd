#ifndef CAMERA_H
#define CAMERA_H

#include "IxoBase.h"
#include "ScreenRect.h"
#include "Vector3.h"

// The perspective camera of a Context: it sets the projection for its context's render pass,
// tells which rectangle of a depth plane it shows, and converts between design coordinates
// (800 x 480, origin bottom left, y up) and world points. With the default camera the world
// plane z = 0 shows exactly the design space, centred on the origin.
// The owner sets position, target, roll and bSnapToUnits; tick derives eye and centre from them.
class Camera : public IxoBase
{
public:
    Camera();
    ClassInfo* getClass() const override;
    ~Camera() override;

    static ClassInfo* staticClass();

    // Recomputes eye and centre; both arguments are ignored, and no state or child is ticked.
    void tick(double time, double dt) override;
    // Loads the camera's projection and leaves the matrix mode at modelview; draws no children.
    void render() override;
    // Runs after the context's contents were ticked; empty here, blending cameras move in it.
    virtual void animate(double time, double dt);

    // The rectangle of the plane at depth z that the camera shows (y up). Uses position and
    // target, not the snapped points, and ignores roll.
    ScreenRect getVisibleRect(float z) const;
    // The same rule for a camera at cameraDepth centred on (centreX, centreY).
    ScreenRect getVisibleRectAt(float z, float centreX, float centreY, float cameraDepth) const;
    // World units per design unit at depth z.
    float getScaleAtDepth(float z) const;
    // A design point to the world point at depth z. A depth equal to eye.z maps every point to
    // one point.
    Vector3 screenToWorld(float x, float y, float z) const;
    // A world point to the design point; z passes through. The exact inverse of screenToWorld;
    // at depth eye.z the results are not finite.
    Vector3 worldToScreen(float x, float y, float z) const;

    Vector3 position;  // where the camera stands; (0, 0, -designWidth / 2) by default
    Vector3 target;    // the point it looks at
    float aspectRatio; // design height / width, copied from the video device at construction
    float roll;        // radians, rotation of the up vector about the view axis
    bool bSnapToUnits; // eye and centre x and y truncated to whole design units
    Vector3 eye;       // derived by tick: the eye of the view transform
    Vector3 centre;    // derived by tick: the look-at point of the view transform
};

#endif
