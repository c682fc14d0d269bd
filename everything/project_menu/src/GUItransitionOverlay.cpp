/*
 * Draws the black wipe as two vertex buffers under one transform: tick moves currentValue toward
 * targetValue, and render rebuilds both buffers from the design width, places the transform by
 * currentValue and draws the opaque square, then, at detail above 0, the blended soft edge.
 */
#include "GUItransitionOverlay.h"

#include <algorithm>

#include "Global.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "VertexBuffer.h"

namespace
{
// Untextured black: only alpha varies, 255 on the square and where the edge meets it, 0 at the
// edge's outer side.
void setVertex(Vertex& v, float x, float y, uint8_t alpha)
{
    v.u = 0.0f;
    v.v = 0.0f;
    v.r = v.g = v.b = 0;
    v.a = alpha;
    v.x = x;
    v.y = y;
    v.z = 0.0f;
}

float designWidth()
{
    Ixo* ixo = getIXO();
    // Falls back to 800 without a video device, so the geometry is still defined.
    return (ixo && ixo->graphics) ? static_cast<float>(ixo->graphics->designWidth) : 800.0f;
}
}

GUItransitionOverlay::GUItransitionOverlay()
    : currentValue(0.0f), targetValue(0.0f), square(new VertexBuffer(4)), edge(new VertexBuffer(4))
{
    bSkipVisibility = true;
}

GUItransitionOverlay::~GUItransitionOverlay()
{
    delete square;
    delete edge;
}

void GUItransitionOverlay::tick(double, double dt)
{
    // With dt 0.1 the step is 0.05; min and max stop currentValue at the target instead of
    // stepping past it, so going from 1 to 0 takes 2 seconds.
    float step = static_cast<float>(dt) * SPEED;
    if (targetValue > currentValue)
        currentValue = std::min(targetValue, currentValue + step);
    else if (targetValue < currentValue)
        currentValue = std::max(targetValue, currentValue - step);
}

void GUItransitionOverlay::render()
{
    if (currentValue == 0.0f)
        return;
    // With a design width of 800, g is 560: the square spans ±560 and the edge runs from x 560 to
    // 688.
    const float g = 0.7f * designWidth();

    setVertex(square->data[0], g, g, 255);
    setVertex(square->data[1], g, -g, 255);
    setVertex(square->data[2], -g, g, 255);
    setVertex(square->data[3], -g, -g, 255);
    square->markWritten();
    setVertex(edge->data[0], g + EDGE, g, 0);
    setVertex(edge->data[1], g + EDGE, -g, 0);
    setVertex(edge->data[2], g, g, 255);
    setVertex(edge->data[3], g, -g, 255);
    edge->markWritten();

    rotation.z = 2.3561945f; // three quarters of pi: the soft edge faces the centre
    // At currentValue 0 the square's centre is at (2g, -2g), and at 1 it is at the origin.
    position = Vector3::interpolate(Vector3(2 * g, -2 * g, 0.0f), Vector3(0.0f, 0.0f, 0.0f), currentValue, 1);
    updateVisuals();

    Ixo* ixo = getIXO();
    if (!ixo || !ixo->graphics)
        return;           // no OpenGL without a video device
    Renderable::render(); // no skin: loads the transform only
    square->draw(nullptr, VertexBuffer::TRIANGLE_STRIP, 0, -1);
    Global* application = getGlobal();
    if (application && application->configuration.detail > 0)
    {
        ixo->graphics->useAlphaBlend(true);
        edge->draw(nullptr, VertexBuffer::TRIANGLE_STRIP, 0, -1);
    }
}
