/*
 * Builds and draws a nine-slice frame from a source Quad. setMargins turns the margins into an
 * inner texture rectangle. resize writes a 4 by 4 grid of positions and texture coordinates into
 * the 24 vertices. draw colours the vertices and issues triangle-strip draws. The source quad's
 * texture and rectangle are read through pSource in each of these calls.
 */
#include "SkinFrame.h"

#include <cmath>
#include <cstring>

#include "Ixo.h"
#include "Quad.h"
#include "Renderable.h"
#include "Texture.h"

SkinFrame::SkinFrame(Quad* source)
    : pSource(source), innerLeft(0.0f), innerTop(0.0f), innerRight(0.0f), innerBottom(0.0f), marginLeft(0),
      marginTop(0), marginBottom(0), marginRight(0)
{
    // Three bands of eight vertices; resize overwrites all 24 each time.
    vertexBuffer.resize(24);
}

SkinFrame::~SkinFrame() {}

void SkinFrame::setMargins(int left, int top, int bottom, int right)
{
    marginLeft = left;
    marginTop = top;
    marginBottom = bottom;
    marginRight = right;

    // Image pixels per design unit; 1 without an engine.
    Ixo* ixo = getIXO();
    // With hq2x 2 and marginLeft 4, the inner left edge lies 8 image pixels inside the source
    // rectangle.
    const int32_t p = (ixo && ixo->hq2x > 0) ? ixo->hq2x : 1;
    const PixelRect& r = pSource->pixelRect;
    float uv[4];
    pSource->pTexture->getUVRect(r.left + marginLeft * p, r.top + marginTop * p, r.bottom - marginBottom * p,
                                 r.right - marginRight * p, uv);
    innerLeft = uv[0];
    innerTop = uv[1];
    innerRight = uv[2];
    innerBottom = uv[3];

    fitToSource();
}

void SkinFrame::fitToSource()
{
    const Texture* texture = pSource->pTexture;
    // The width is the texture width times the source's u span; for example, 256 pixels times
    // 0.25..0.5 gives 64. fabs lets uvTop lie above or below uvBottom.
    resize(static_cast<float>(texture->width) * (pSource->uvRight - pSource->uvLeft),
           std::fabs(pSource->uvTop - pSource->uvBottom) * static_cast<float>(texture->height));
}

void SkinFrame::resize(float w, float h)
{
    width = w;
    height = h > 0.0f ? h : pSource->height;

    const float L = static_cast<float>(marginLeft);
    const float T = static_cast<float>(marginTop);
    const float B = static_cast<float>(marginBottom);
    const float R = static_cast<float>(marginRight);
    // Columns left to right and rows top to bottom; width 100 with left and right margins 8 gives
    // xs = -50, -42, 42, 50.
    const float xs[4] = {-width / 2.0f, -width / 2.0f + L, width / 2.0f - R, width / 2.0f};
    const float us[4] = {pSource->uvLeft, innerLeft, innerRight, pSource->uvRight};
    const float ys[4] = {height / 2.0f, height / 2.0f - T, -height / 2.0f + B, -height / 2.0f};
    const float vs[4] = {pSource->uvTop, innerTop, innerBottom, pSource->uvBottom};

    Vertex* v = vertexBuffer.data;
    for (int band = 0; band < 3; ++band)
    {
        // Band b spans rows b (upper) and b + 1 (lower).
        for (int column = 0; column < 4; ++column)
        {
            for (int row = 0; row < 2; ++row)
            {
                // Vertex index band * 8 + column * 2 + row: vertex 11 is band 1, column 1, lower
                // row, so each band's strip alternates upper and lower rows.
                Vertex& out = v[band * 8 + column * 2 + row];
                // Opaque white until draw writes the renderable's colour; every vertex lies at z
                // 0.
                out = {us[column], vs[band + row], 255, 255, 255, 255, xs[column], ys[band + row], 0.0f};
            }
        }
    }
    vertexBuffer.markWritten();
}

void SkinFrame::draw(Renderable& renderable)
{
    uint32_t color;
    // The renderable's four colour bytes are copied unchanged into one 32-bit value for the
    // buffer.
    std::memcpy(&color, renderable.color, 4);
    vertexBuffer.setColor(color);
    if (marginTop != 0 || marginBottom != 0)
    {
        for (int band = 0; band < 3; ++band)
            vertexBuffer.draw(pSource->pTexture, VertexBuffer::TRIANGLE_STRIP, band * 8, 8);
    }
    else
    {
        // Only the middle band, vertices 8 to 15, so the top and bottom rows are not drawn.
        vertexBuffer.draw(pSource->pTexture, VertexBuffer::TRIANGLE_STRIP, 8, 8);
    }
}
