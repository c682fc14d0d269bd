#ifndef CAMERAWAYPOINT_H
#define CAMERAWAYPOINT_H

#include "Camera.h"

// One waypoint of a CameraBlender, held as the blender's child: its position is the point the
// blender eases towards. The blender counts the delay down first; once it has run out, each of
// the waypoint's ticks moves its progress from 0 towards 1 over travelTime seconds.
class CameraWaypoint : public Camera
{
public:
    // A waypoint at (x, y, z) reached travelTime seconds after its delay has run out; easing is
    // a kind of Vector3::interpolate (0 linear).
    CameraWaypoint(float x, float y, float z, double travelTime, unsigned easing, double delay);
    ~CameraWaypoint() override;

    // Advances the progress by dt / travelTime (at once to 1 when travelTime is not positive);
    // then the Camera's own tick.
    void tick(double time, double dt) override;

    unsigned easing;   // easing kind of Vector3::interpolate
    float progress;    // 0 at the start, 1 when reached; may grow beyond 1
    double delay;      // seconds the blender still waits before the waypoint acts
    double travelTime; // seconds from progress 0 to 1
};

#endif
