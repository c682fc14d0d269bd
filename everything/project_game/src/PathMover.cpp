/*
 * Moves a point along a queue of cubic Bezier curves and waits that are consumed one at a time.
 * The step method starts the first queued PathSegment whenever no element runs (t at 1 or more).
 * startElement copies that segment's end point, handles and sway flags into the mover's own
 * fields, derives the per-step parameter increment dt, and deletes the segment. Each further step
 * advances t by dt and evaluates the curve. The sway offset is added to x as the curve's flags
 * ask.
 */
#include "PathMover.h"

#include <cmath>

#include "GameGlobal.h"
#include "Ixo.h"
#include "PathSegment.h"

namespace
{

// With bSlowdown every dt is multiplied by this, so an element planned for 10 steps (dt 0.1) takes
// 12.
const double SLOWDOWN = 1.0 / 1.2;
const double AUTOMATIC_HANDLE_LENGTH = 125.0;
const double FIXED_CURVE_LENGTH = 640.0;

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

// The cubic Bezier point at t by repeated linear interpolation.
double bezier(double p0, double p1, double p2, double p3, double t)
{
    const double a = lerp(p0, p1, t);
    const double b = lerp(p1, p2, t);
    const double c = lerp(p2, p3, t);
    return lerp(lerp(a, b, t), lerp(b, c, t), t);
}

} // namespace

PathMover::PathMover()
    : x(0.0), y(0.0), moveX(0.0), moveY(0.0), startX(0.0), startY(0.0), endX(0.0), endY(0.0), handle0X(0.0),
      handle0Y(0.0), handle3X(0.0), handle3Y(0.0), speed(10.0), t(1.0), dt(0.0), bArcLength(true),
      kind(KIND_WAIT), mode(0), bPathFinished(false), bSlowdown(true)
{
}

PathMover::~PathMover() {}

int PathMover::formationSway()
{
    const GameGlobal* global = getGameGlobal();
    // Without a running game the idle sway is used, so the mover also works on screens outside
    // play.
    return global->gameController ? global->getFormationSway() : global->idleFormationSway;
}

void PathMover::setStart(double newX, double newY)
{
    // Start, end and position collapse onto one point and the handles are zeroed, so a following
    // automatic first handle starts with no direction. t = 1 makes the next step start the first
    // queued element.
    x = startX = endX = newX;
    y = startY = endY = newY;
    moveX = moveY = 0.0;
    handle0X = handle0Y = handle3X = handle3Y = 0.0;
    t = 1.0;
    queue.releaseAllChildren();
}

void PathMover::addSegment(double newEndX, double newEndY, double h0x, double h0y, double h3x, double h3y,
                           int swayMode)
{
    PathSegment* segment = new PathSegment();
    segment->kind = KIND_CURVE;
    segment->mode = swayMode;
    segment->endX = newEndX;
    segment->endY = newEndY;
    segment->handle0X = h0x;
    segment->handle0Y = h0y;
    segment->handle3X = h3x;
    segment->handle3Y = h3y;
    // A handle is automatic only when both of its coordinates equal AUTOMATIC; a single one is
    // taken literally.
    segment->bHandle0Automatic = h0x == AUTOMATIC && h0y == AUTOMATIC;
    segment->bHandle3Automatic = h3x == AUTOMATIC && h3y == AUTOMATIC;
    queue.appendChild(segment);
}

void PathMover::addWait(double seconds)
{
    PathSegment* segment = new PathSegment();
    segment->kind = KIND_WAIT;
    segment->seconds = seconds;
    queue.appendChild(segment);
}

void PathMover::onPathFinished() {}

void PathMover::startElement()
{
    // Precondition: the queue is not empty; step checks queue.firstChild before calling this.
    PathSegment* segment = static_cast<PathSegment*>(queue.firstChild);
    t = 0.0;
    kind = segment->kind;
    mode = segment->mode;
    // A wait's dt is the frame period over its length: a 0.04 s period and a 2 s wait give dt
    // 0.02, that is 50 steps. A wait of zero or less gets dt 1.
    if (kind == KIND_WAIT)
        dt = segment->seconds <= 0.0 ? 1.0 : getIXO()->frameTimer.period / segment->seconds;
    else
    {
        // Waits leave the handles alone, so after a wait this still takes the last curve's arrival
        // handle.
        if (segment->bHandle0Automatic)
        {
            // Leave in the direction in which the previous curve arrived.
            segment->handle0X = handle3X;
            segment->handle0Y = handle3Y;
        }
        if (segment->bHandle3Automatic)
        {
            // The automatic arrival handle points along the chord from the current position to the
            // end, 125 pixels long.
            const double angle = std::atan2(segment->endY - y, segment->endX - x);
            segment->handle3X = AUTOMATIC_HANDLE_LENGTH * std::cos(angle);
            segment->handle3Y = AUTOMATIC_HANDLE_LENGTH * std::sin(angle);
        }
        startX = x;
        startY = y;
        handle0X = segment->handle0X;
        handle0Y = segment->handle0Y;
        handle3X = segment->handle3X;
        handle3Y = segment->handle3Y;
        endX = segment->endX;
        endY = segment->endY;
        if (bArcLength)
        {
            const double p1x = startX + handle0X, p1y = startY + handle0Y;
            const double p2x = endX - handle3X, p2y = endY - handle3Y;
            // The control polygon's length (start to P1 to P2 to end) approximates the curve's
            // length. A straight 300-pixel curve with zero handles at speed 10 gets dt 10/300,
            // that is 30 steps (36 with slowdown). Lengths below 1 give dt 1, so the division
            // never blows up.
            const double length = std::hypot(handle0X, handle0Y) + std::hypot(p2x - p1x, p2y - p1y) +
                                  std::hypot(handle3X, handle3Y);
            dt = length < 1.0 ? 1.0 : speed / length;
        }
        else
            dt = speed / FIXED_CURVE_LENGTH;
    }
    // An instant wait stays instant: it ends within the step that starts it.
    const bool bInstant = kind == KIND_WAIT && segment->seconds <= 0.0;
    if (bSlowdown && !bInstant)
        dt *= SLOWDOWN;
    delete segment;
    // A newly started element clears the finished flag, so onPathFinished can fire again when it
    // runs out.
    bPathFinished = false;
}

void PathMover::step()
{
    // With the queue empty and the last curve joining the sway, the resting point keeps following
    // the sway.
    if (t >= 1.0)
    {
        if (queue.firstChild)
            startElement();
        else if (mode & SWAY_JOIN)
        {
            x = endX + formationSway();
            y = endY;
        }
    }
    if (t >= 1.0)
        return;

    // t advances before the point is evaluated, so the first step already lies dt along the curve.
    t += dt;
    if (kind == KIND_CURVE)
    {
        const double oldX = x, oldY = y;
        x = bezier(startX, startX + handle0X, endX - handle3X, endX, t);
        y = bezier(startY, startY + handle0Y, endY - handle3Y, endY, t);
        // The sway blends in or out linearly with t: a sway of 20 at t 0.5 adds 10 in either case.
        if (mode & SWAY_JOIN)
            x += t * formationSway();
        else if (mode & SWAY_LEAVE)
            x += (1.0 - t) * formationSway();
        // The movement includes the change in sway.
        moveX = x - oldX;
        moveY = y - oldY;
    }
    // t can overshoot 1 (for example 1.05), which would extrapolate past the end, so the point
    // snaps exactly to the end point.
    if (t >= 1.0)
    {
        if (kind == KIND_CURVE)
        {
            x = endX + ((mode & SWAY_JOIN) ? formationSway() : 0);
            y = endY;
        }
        // The finished call happens only when nothing is queued after this element. Later steps
        // return early while t stays at 1 or more, so each run-out calls it once. If the call
        // queues more, the next step starts it.
        if (!queue.firstChild)
        {
            bPathFinished = true;
            onPathFinished();
        }
    }
}
