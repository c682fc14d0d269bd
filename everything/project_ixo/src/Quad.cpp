/*
 * Draws a textured rectangle. setSize builds four vertices around the origin from the current
 * texture coordinates. showPixels turns a pixel rectangle into texture coordinates and refits the
 * size. draw tints the vertices with the renderable's colour before one strip draw. Changing the
 * uv fields alone leaves the vertices as they were until setSize runs again.
 */
#include "Quad.h"

#include <cmath>
#include <cstring>

#include "ClassInfo.h"
#include "Renderable.h"
#include "Texture.h"

static ClassInfo quadClass(L"Quad", Skin::staticClass(), []() -> void* { return new Quad(); });

ClassInfo* Quad::staticClass()
{
    return &quadClass;
}

ClassInfo* Quad::getClass() const
{
    return &quadClass;
}

Quad::Quad() : pTexture(nullptr), uvLeft(0.0f), uvTop(0.0f), uvRight(1.0f), uvBottom(1.0f)
{
    // setSize writes exactly these four vertices.
    vertexBuffer.resize(4);
}

Quad::~Quad() {}

void Quad::setSize(float w, float h)
{
    width = w;
    height = h;
    const float x0 = -w / 2.0f;
    const float x1 = w / 2.0f;
    // y grows upward here while v grows down the image, so the top edge (+h/2) pairs with uvTop; w
    // 64 and h 32 give x from -32 to 32 and y from 16 to -16.
    const float y0 = h / 2.0f;
    const float y1 = -h / 2.0f;
    Vertex* v = vertexBuffer.data;
    // The order top left, top right, bottom left, bottom right makes the strip two triangles that
    // share the diagonal.
    v[0] = {uvLeft, uvTop, 255, 255, 255, 255, x0, y0, 0.0f};
    v[1] = {uvRight, uvTop, 255, 255, 255, 255, x1, y0, 0.0f};
    v[2] = {uvLeft, uvBottom, 255, 255, 255, 255, x0, y1, 0.0f};
    v[3] = {uvRight, uvBottom, 255, 255, 255, 255, x1, y1, 0.0f};
    vertexBuffer.markWritten();
}

void Quad::showPixels(const PixelRect& r)
{
    pixelRect = r;
    float uv[4];
    pTexture->getUVRect(r.left, r.top, r.bottom, r.right, uv);
    uvLeft = uv[0];
    uvTop = uv[1];
    uvRight = uv[2];
    uvBottom = uv[3];
    fitToTexture();
}

void Quad::fitToTexture()
{
    if (!pTexture)
        return;
    // Example: a 256x128 texture with u from 0.25 to 0.5 and v from 0 to 0.25 gives a 64 by 32
    // quad.
    setSize(static_cast<float>(pTexture->width) * (uvRight - uvLeft),
            std::fabs(uvTop - uvBottom) * static_cast<float>(pTexture->height));
}

void Quad::draw(Renderable& renderable)
{
    uint32_t color;
    // The four colour bytes are copied as one word, keeping their memory order, for setColor.
    std::memcpy(&color, renderable.color, 4);
    vertexBuffer.setColor(color);
    vertexBuffer.draw(pTexture, VertexBuffer::TRIANGLE_STRIP, 0, -1);
}
