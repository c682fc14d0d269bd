/*
 * tick copies position and target into eye and centre, truncating x and y when snapping is on.
 * render then loads a frustum that spans one unit on each side at distance 1, and the look-at from
 * eye to centre with the up vector turned by roll. The rectangle and conversion helpers rely on
 * that shape: at distance d the view spans d to each side and d times aspectRatio above and below.
 */
#include "Camera.h"

#include <cmath>

#include <GL/gl.h>

#include "ClassInfo.h"
#include "GLCheck.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Matrix.h"

static ClassInfo cameraClass(L"Camera", IxoBase::staticClass(), []() -> void* { return new Camera(); });

namespace
{
// The design size and shape: the video device's, or the fixed design values while no device
// exists (objects built without a display, as in tests).
int32_t designWidth()
{
    Ixo* ixo = getIXO();
    return (ixo && ixo->graphics) ? ixo->graphics->designWidth : IxoGraphics::DESIGN_WIDTH;
}

float designAspectRatio()
{
    Ixo* ixo = getIXO();
    return (ixo && ixo->graphics) ? ixo->graphics->designAspectRatio
                                  : IxoGraphics::defaultDesignAspectRatio();
}
}

ClassInfo* Camera::staticClass()
{
    return &cameraClass;
}

ClassInfo* Camera::getClass() const
{
    return &cameraClass;
}

// designWidth() / 2 is integer division; 800 gives z = -400, where the frustum spans 400 units on
// each side of the target.
Camera::Camera()
    : position(0.0f, 0.0f, -static_cast<float>(designWidth() / 2)), target(0.0f, 0.0f, 0.0f),
      aspectRatio(designAspectRatio()), roll(0.0f), bSnapToUnits(true)
{
    // Ticking once here gives eye and centre valid values before the first frame's tick.
    tick(0.0, 0.0);
}

Camera::~Camera() {}

void Camera::tick(double, double)
{
    eye = position;
    centre = target;
    if (bSnapToUnits)
    {
        // std::trunc rounds toward zero, so 3.7 becomes 3 and -3.7 becomes -3.
        eye.x = std::trunc(position.x);
        eye.y = std::trunc(position.y);
        centre.x = std::trunc(target.x);
        centre.y = std::trunc(target.y);
    }
}

void Camera::render()
{
    // clang-format off
    GL_CHECKED(glMatrixMode( GL_PROJECTION ));
    // clang-format on
    GL_CHECKED(glLoadIdentity());
    // clang-format off
    GL_CHECKED(glFrustum(1,-1,-aspectRatio,aspectRatio,1,999999));
    // clang-format on
    Matrix::lookAt(eye, centre, Vector3(std::sin(roll), std::cos(roll), 0.0f));
    // clang-format off
    GL_CHECKED(glMatrixMode( GL_MODELVIEW ));
    // clang-format on
}

void Camera::animate(double, double) {}

ScreenRect Camera::getVisibleRect(float z) const
{
    return getVisibleRectAt(z, target.x, target.y, position.z);
}

ScreenRect Camera::getVisibleRectAt(float z, float centreX, float centreY, float cameraDepth) const
{
    // At distance d in front of the camera the frustum reaches d to each side.
    const float d = z - cameraDepth;
    ScreenRect rect;
    // Example: z 0, depth -400, aspectRatio 0.6 and centre (0, 0) give left -400, right 400, top
    // 240 and bottom -240.
    rect.left = centreX - d;
    rect.right = centreX + d;
    rect.top = centreY + d * aspectRatio;
    rect.bottom = centreY - d * aspectRatio;
    return rect;
}

float Camera::getScaleAtDepth(float z) const
{
    // With eye.z at -400 and an 800-wide design, depth 0 gives 1 and depth 400 gives 2.
    return (z - eye.z) / static_cast<float>(designWidth() / 2);
}

Vector3 Camera::screenToWorld(float x, float y, float z) const
{
    const float s = getScaleAtDepth(z);
    // With the default camera at z 0, distance is 400, so design x 0 maps to -400 and x 800 to
    // 400, and design y 0 maps to -240 and y 480 to 240.
    const float distance = centre.z - position.z;
    return Vector3(x * s + target.x - distance, y * s + target.y - distance * aspectRatio, z);
}

Vector3 Camera::worldToScreen(float x, float y, float z) const
{
    const float s = getScaleAtDepth(z);
    const float distance = centre.z - position.z;
    return Vector3((x - (target.x - distance)) / s, (y - (target.y - distance * aspectRatio)) / s, z);
}
