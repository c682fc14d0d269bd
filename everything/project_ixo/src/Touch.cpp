#include "Touch.h"

#include <cmath>

#include "Ixo.h"
#include "IxoGraphics.h"

namespace
{
int32_t touchCounter = 0;

// Movement from the start, in window pixels, beyond which a contact drags instead of tapping.
const float DRAG_DISTANCE = 20.0f;

// Speeds below this are noise, design units per second.
const float MINIMUM_SPEED = 10.0f;

// Frames without movement after which the velocity is zero.
const int32_t MOTION_FRAMES = 10;

// Window pixels to design units through the video device; without one (tests of the records
// alone) the point passes through unchanged.
Vector3 windowToDesign(const Vector3& window)
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->graphics)
        return ixo->graphics->windowToDesign(window.x, window.y, window.z);
    return window;
}

float length(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The frame has been reached: frame is set (0 or more) and not after now.
bool reached(int32_t frame, int32_t now)
{
    return frame >= 0 && frame <= now;
}
}

Touch::Touch()
    : id(touchCounter++), time(0.0), previousTime(0.0), handled(nullptr), usage(0), tag(-1), pressFrame(-1),
      releaseFrame(-1), motionFrame(-1), bPressed(false), bReleased(false), bDown(false), bTapped(false),
      bDragging(false)
{
}

Touch::Touch(const Vector3& window, int32_t pressFrame, double time) : Touch()
{
    startWindowPosition = window;
    windowPosition = window;
    previousWindowPosition = window;
    this->pressFrame = pressFrame;
    this->time = time;
    previousTime = time;
}

Touch::~Touch() {}

void Touch::tick(double time, double dt)
{
    IxoBase::tick(time, dt);

    Ixo* ixo = getIXO();
    int32_t frame = ixo ? ixo->frameNumber : 0;

    Vector3 old = position;
    position = windowToDesign(windowPosition);
    delta = position - old;

    double sampleTime = this->time - previousTime;
    if (motionFrame == frame && motionFrame != releaseFrame && sampleTime > 0.0)
    {
        Vector3 previous = windowToDesign(previousWindowPosition);
        float reciprocal = 1.0f / static_cast<float>(sampleTime);
        velocity = (position - previous) * reciprocal;
        if (length(velocity) < MINIMUM_SPEED)
            velocity = Vector3();
    }
    if (motionFrame + MOTION_FRAMES < frame)
        velocity = Vector3();

    switch (state)
    {
    case STATE_NEW:
        if (reached(pressFrame, frame))
            setState(STATE_PRESSED);
        break;
    case STATE_PRESSED:
        setState(reached(releaseFrame, frame) ? STATE_RELEASED : STATE_HELD);
        break;
    case STATE_HELD:
        if (!bDragging && length(windowPosition - startWindowPosition) > DRAG_DISTANCE)
            bDragging = true;
        if (reached(releaseFrame, frame))
            setState(STATE_RELEASED);
        break;
    case STATE_RELEASED:
        bDead = true;
        break;
    default:
        break;
    }
}

void Touch::onStateChange()
{
    bPressed = false;
    bReleased = false;
    bDown = false;
    switch (state)
    {
    case STATE_PRESSED:
        bPressed = true;
        bDown = true;
        startPosition = position;
        delta = Vector3();
        break;
    case STATE_HELD:
        bDown = true;
        break;
    case STATE_RELEASED:
        bReleased = true;
        if (!bDragging)
            bTapped = true;
        break;
    default:
        break;
    }
}
