/*
 * Each frame, animate starts from the blend point and lets every waypoint child whose delay has
 * run out blend the running point towards its own position by its eased progress. It then puts the
 * camera's position, look-at x and y, eye and centre at the result. Waypoints still in their delay
 * are only counted down and do not move the point. shake and jumpTo only set state: shake restarts
 * the roll oscillation, and jumpTo moves at once and releases every child.
 */
#include "CameraBlender.h"

#include <cmath>

#include "CameraWaypoint.h"
#include "ChildIterator.h"

CameraBlender::CameraBlender()
    : blendPoint(position), shakeDuration(0.0), shakeElapsed(0.0), shakeAmplitude(0.0)
{
}

CameraBlender::~CameraBlender() {}

void CameraBlender::shake(double amplitude, double duration)
{
    shakeAmplitude = amplitude;
    shakeDuration = duration;
    shakeElapsed = 0.0;
}

void CameraBlender::jumpTo(float x, float y, float z)
{
    blendPoint = Vector3(x, y, z);
    position = blendPoint;
    target.x = x;
    target.y = y;
    releaseAllChildren();
}

void CameraBlender::animate(double time, double dt)
{
    Vector3 p = blendPoint;

    CameraWaypoint* previous = nullptr;
    ChildIterator it(this, ChildIterator::RELEASE_DEAD);
    for (it.next(); !it.bDone; it.next())
    {
        CameraWaypoint* waypoint = dynamic_cast<CameraWaypoint*>(it.current);
        if (!waypoint)
            continue; // only waypoints take part in the cascade
        if (waypoint->delay > 0.0)
        {
            waypoint->delay -= dt;
        }
        else
        {
            waypoint->tick(time, dt);
            p = Vector3::interpolate(p, waypoint->position, waypoint->progress, waypoint->easing);
            // previous may be deleted here only because the iterator has moved on; it is never
            // dereferenced again, only replaced below.
            if (previous && waypoint->progress >= 1.0f)
            {
                // The iterator has already stepped past the previous waypoint.
                BasicLink::removeChild(previous);
                delete previous;
            }
        }
        previous = waypoint;
    }

    position = p;
    target.x = p.x;
    target.y = p.y;

    if (shakeDuration > shakeElapsed)
    {
        shakeElapsed += dt;
        if (shakeElapsed < 0.0)
            shakeElapsed = 0.0;
        if (shakeElapsed > shakeDuration)
            shakeElapsed = shakeDuration;
        roll = static_cast<float>(shakeAmplitude * (shakeDuration - shakeElapsed) *
                                  std::cos(32.0 * shakeElapsed));
    }

    eye = position;
    centre = target;
}
