#include "ContextMenuBackground.h"

#include "CameraBlender.h"
#include "GUIbackgroundTile.h"
#include "Ixo.h"
#include "IxoGraphics.h"

ContextMenuBackground::ContextMenuBackground()
{
    appendChild(new GUIbackgroundTile());
}

ContextMenuBackground::~ContextMenuBackground() {}

void ContextMenuBackground::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);

    Ixo* ixo = getIXO();
    const float w =
        static_cast<float>(ixo && ixo->graphics ? ixo->graphics->designWidth : IxoGraphics::DESIGN_WIDTH);
    const float h =
        static_cast<float>(ixo && ixo->graphics ? ixo->graphics->designHeight : IxoGraphics::DESIGN_HEIGHT);
    // The pointer point is measured through this camera, so p - c is the pointer's offset from
    // the centre of the screen, however far the camera has drifted.
    CameraBlender* camera = getBlender();
    const Vector3& p = pointerWorld;
    const Vector3& c = camera->position;
    const float step = static_cast<float>(dt);
    camera->blendPoint.x += step * DRIFT_RATE * (p.x - c.x) / w;
    camera->blendPoint.y += step * DRIFT_RATE * (p.y - c.y) / h;
    // The camera takes its position from the blend point in its animate step, which the Context
    // tick runs next.
}
