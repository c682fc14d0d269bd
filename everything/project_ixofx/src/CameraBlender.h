#ifndef CAMERABLENDER_H
#define CAMERABLENDER_H

#include "Camera.h"
#include "Vector3.h"

// The camera of a ContextBlender. After the context's contents were ticked it places itself at
// its blend point, eased through its waypoint children (CameraWaypoint, first to last), and can
// shake its roll with a linearly decaying oscillation. Its class record is Camera's.
//
// The waypoints form a cascade: each one blends the result of those before it towards its own
// position by its eased progress, and a waypoint is dropped once its successor has reached its
// own position (progress 1).
class CameraBlender : public Camera
{
public:
    CameraBlender();
    ~CameraBlender() override;

    // Places the camera (see the class comment). The blender moves by fractions of a unit: eye
    // and centre are never snapped, whatever bSnapToUnits says.
    void animate(double time, double dt) override;

    // Starts (or restarts) a shake of the roll: amplitude in radians per second of remaining
    // shake, duration in seconds.
    void shake(double amplitude, double duration);
    // Moves blend point and camera to (x, y, z) at once (the look-at depth is kept) and drops
    // every waypoint.
    void jumpTo(float x, float y, float z);

    Vector3 blendPoint;    // where the camera rests; its owner moves it
    double shakeDuration;  // seconds
    double shakeElapsed;   // seconds, 0..shakeDuration
    double shakeAmplitude; // radians per second of remaining shake
};

#endif
