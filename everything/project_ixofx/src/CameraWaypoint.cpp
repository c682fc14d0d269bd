/*
 * Each tick grows a waypoint's progress by dt / travelTime, so travelTime 2 and dt 0.5 add 0.25. A
 * travelTime that is not positive sets progress to 1; construction runs one zero-step Camera tick.
 */
#include "CameraWaypoint.h"

CameraWaypoint::CameraWaypoint(float x, float y, float z, double travelTime, unsigned easing, double delay)
    : easing(easing), progress(0.0f), delay(delay), travelTime(travelTime)
{
    position = Vector3(x, y, z);
    target = Vector3(x, y, 0.0f);
    Camera::tick(0.0, 0.0);
}

CameraWaypoint::~CameraWaypoint() {}

void CameraWaypoint::tick(double time, double dt)
{
    if (travelTime > 0.0)
        progress = static_cast<float>(progress + dt / travelTime);
    else
        progress = 1.0f;
    Camera::tick(time, dt);
}
