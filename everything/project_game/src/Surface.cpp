/*
 * Wraps one skin of a texture as a half-scale game frame. The constructor halves the skin's size,
 * centres the anchor and shifts the skin's origin to its top-left corner. draw converts game
 * coordinates (y down, origin at the top left) to world coordinates centred on the screen and
 * renders through the Renderable. cellCount, cellTexture and writeCell give the same placement as
 * raw vertices per cell, so a batch can reproduce draw's pixels without the drawer.
 */
#include "Surface.h"

#include <algorithm>
#include <cmath>

#include "IxoAssert.h"
#include "Quad.h"
#include "Skin.h"
#include "Texture.h"
#include "TiledQuadSkin.h"

// nextFrame starts as this, so a single frame holds; a frameDuration of 1 advances the chain on
// every draw.
Surface::Surface(Texture* texture, int skinIndex)
    : nextFrame(this), width(0), height(0), anchorX(0), anchorY(0), frameDuration(1), hitScale(1.0),
      quad(nullptr), tiled(nullptr)
{
    Skin* skin = texture->getSkin(skinIndex);
    ASSERT(skin != nullptr);
    quad = dynamic_cast<Quad*>(skin);
    tiled = dynamic_cast<TiledQuadSkin*>(skin);
    // Half the skin's size, truncated: a 101 x 64 skin gives a 50 x 32 frame.
    width = static_cast<int>(skin->width * 0.5);
    height = static_cast<int>(skin->height * 0.5);
    anchorX = width / 2;
    anchorY = height / 2;
    // The skin's top-left corner goes to the drawer's position, on whole game pixels.
    skin->origin.x -= static_cast<float>(2 * (width / 2));
    skin->origin.y += static_cast<float>(2 * (height / 2));
    drawer.bSkipVisibility = true;
    const Vector3 scale(0.5f, 0.5f, 1.0f);
    drawer.set(skin, nullptr, nullptr, &scale, 0, nullptr);
}

Surface::~Surface() {}

void Surface::draw(double x, double y)
{
    // The game point minus the anchor, truncated, maps to world (x - 320, 240 - y). A centred 50 x
    // 32 frame at (320, 240) puts its top-left corner at world (-25, 16).
    drawer.position = Vector3(static_cast<float>(std::trunc(x - anchorX) - 320.0),
                              static_cast<float>(240.0 - std::trunc(y - anchorY)), 0.0f);
    drawer.updateVisuals();
    drawer.render();
}

// Returns this so the call can be chained onto construction.
Surface* Surface::setAnchor(int code)
{
    switch (code)
    {
    case 0:
    case 7:
        anchorX = 0;
        anchorY = 0;
        break;
    case 8:
        anchorX = width / 2;
        anchorY = 0;
        break;
    case 9:
        anchorX = width;
        anchorY = 0;
        break;
    case 4:
        anchorX = 0;
        anchorY = height / 2;
        break;
    case 5:
        anchorX = width / 2;
        anchorY = height / 2;
        break;
    case 6:
        anchorX = width;
        anchorY = height / 2;
        break;
    case 1:
        anchorX = 0;
        anchorY = height;
        break;
    case 2:
        anchorX = width / 2;
        anchorY = height;
        break;
    case 3:
        anchorX = width;
        anchorY = height;
        break;
    default:
        break;
    }
    return this;
}

void Surface::getBoundingCircle(double x, double y, double& cx, double& cy, double& r) const
{
    // The centre is the frame's middle whatever the anchor. A 50 x 32 frame anchored top left at
    // (100, 100) has centre (125, 116) and radius 25 times hitScale.
    cx = x - anchorX + (width / 2);
    cy = y - anchorY + (height / 2);
    r = (std::max(width, height) / 2) * hitScale;
}

int Surface::cellCount() const
{
    // A tiled skin has one cell per tile, and a single quad is one cell.
    if (tiled)
        return tiled->numTiles;
    return quad ? 1 : 0; // a plain skin draws nothing
}

Texture* Surface::cellTexture(int cell) const
{
    if (tiled)
        return tiled->tiles[static_cast<size_t>(cell)]->pTexture;
    return quad ? quad->pTexture : nullptr;
}

void Surface::writeCell(int cell, double x, double y, Vertex* out, const float* part) const
{
    // The world matrix draw composes: a translation to the position, the scale of 0.5, then
    // minus the skin's origin, the last folded into the translation as Renderable does it.
    const Skin* skin = drawer.pSkin;
    const float scaleX = drawer.scale.x;
    const float scaleY = drawer.scale.y;
    // The same truncation and centring as draw, so batched vertices land on the same pixels.
    const float px = static_cast<float>(std::trunc(x - anchorX) - 320.0);
    const float py = static_cast<float>(240.0 - std::trunc(y - anchorY));
    // The translation minus the scaled origin; z is not scaled.
    const float tx = px + scaleX * -skin->origin.x;
    const float ty = py + scaleY * -skin->origin.y;
    const float tz = -skin->origin.z;
    // Each cell owns four consecutive vertices of the skin's vertex buffer.
    const Vertex* corner = skin->vertexBuffer.data + 4 * cell;
    // A part's corners on the cell, a parallelogram: top left, top right, bottom left, bottom right.
    Vertex cut[4];
    // A part of (0, 0, 1, 1) is the whole cell, so the cut is skipped.
    if (part && (part[0] != 0.0f || part[1] != 0.0f || part[2] != 1.0f || part[3] != 1.0f))
    {
        const Vertex& o = corner[0];
        const Vertex& across = corner[1];
        const Vertex& down = corner[2];
        // Corner k takes s from part[0] or part[2] and t from part[1] or part[3], measured along
        // the edges from corner 0 to corners 1 and 2. For example, (0.25, 0, 0.75, 1) keeps the
        // middle half across.
        const float s[4] = {part[0], part[2], part[0], part[2]};
        const float t[4] = {part[1], part[1], part[3], part[3]};
        for (int k = 0; k < 4; ++k)
        {
            // Copying o first keeps the vertex's other fields before texture coordinates and
            // position are overwritten.
            cut[k] = o;
            cut[k].u = o.u + s[k] * (across.u - o.u) + t[k] * (down.u - o.u);
            cut[k].v = o.v + s[k] * (across.v - o.v) + t[k] * (down.v - o.v);
            cut[k].x = o.x + s[k] * (across.x - o.x) + t[k] * (down.x - o.x);
            cut[k].y = o.y + s[k] * (across.y - o.y) + t[k] * (down.y - o.y);
            cut[k].z = o.z + s[k] * (across.z - o.z) + t[k] * (down.z - o.z);
        }
        corner = cut;
    }
    // The strip's two triangles in the order a triangle strip draws them: 0 1 2, then 2 1 3.
    static const int order[6] = {0, 1, 2, 2, 1, 3};
    // Each output vertex gets the drawer's colour and its position scaled by 0.5 and translated.
    for (int i = 0; i < 6; ++i)
    {
        const Vertex& v = corner[order[i]];
        out[i] = {v.u,
                  v.v,
                  drawer.color[0],
                  drawer.color[1],
                  drawer.color[2],
                  drawer.color[3],
                  scaleX * v.x + tx,
                  scaleY * v.y + ty,
                  v.z + tz};
    }
}
