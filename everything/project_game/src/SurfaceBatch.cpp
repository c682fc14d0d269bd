/*
 * Collects frames with their positions, then at flush sorts every non-empty cell into groups keyed
 * by texture and texture mode and writes them into one shared vertex array, so each group is a
 * single draw. visiblePart crops each cell to the bounding rectangle of its non-zero-alpha texels
 * plus a filter margin, and caches the result in the frame's visibleParts on first use. alphaOf
 * supplies those alphas by reading the texture back from OpenGL, and keeps the copy only until the
 * next flush or prepare clears the map. prepare lets that cropping happen ahead of time for a
 * whole chain. flush draws each frame on its own when there is no Ixo or its debug level is
 * non-zero.
 */
#include "SurfaceBatch.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>

#include "GLCheck.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Skin.h"
#include "Surface.h"
#include "SurfaceChain.h"
#include "Texture.h"

namespace
{
// Each cell is written as two unindexed triangles, so group counts and offsets step by six.
const int VERTICES_PER_CELL = 6;   // two triangles
// Only the initial reserve of entries; more entries still fit, because the vector grows.
const size_t INITIAL_FRAMES = 256; // a burst's worth: the largest has 250 particles

// Pixels kept around the shown ones: a filtered lookup reaches half a pixel beyond its point.
const int FILTER_MARGIN = 2;

// With opaque white, modulating would leave the texture unchanged, so such frames use GL_REPLACE.
// Any other colour needs GL_MODULATE and therefore a separate group.
bool isOpaqueWhite(const Surface* frame)
{
    const uint8_t* c = frame->drawer.color;
    return c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255;
}

// A part is {left, top, right, bottom} as fractions of the cell. It is empty when either span is
// zero or reversed, which includes the {1, 1, 0, 0} marker for fully transparent cells.
bool isEmpty(const float* part)
{
    return part[0] >= part[2] || part[1] >= part[3];
}

// The fractions [lo, hi] of a cell edge that runs from texture coordinate `from` to `to`
// (pixels, of a texture `size` pixels wide) that cover the pixels [first, last) and the margin.
// A side of the cell on the texture's edge is kept whole: a filtered lookup there wraps round
// to the other edge of the texture.
void edgeFractions(float from, float to, int first, int last, int size, float& lo, float& hi)
{
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    float a = static_cast<float>(first - FILTER_MARGIN);
    float b = static_cast<float>(last + FILTER_MARGIN);
    // Near the low edge, where the margin reaches texel 0 or the cell starts within half a texel
    // of 0, no cut is made and the cell's own end is kept.
    if (a <= 0.0f || low <= 0.5f)
        a = low;
    if (b >= static_cast<float>(size) || high >= static_cast<float>(size) - 0.5f)
        b = high;
    // Converts texel positions back to fractions along from to to. Dividing by (to - from) also
    // handles a mirrored edge, and min/max below reorder the result. Example: from 0, to 64, first
    // 10, last 20, size 64 gives a 8, b 22, so lo is 0.125 and hi is 0.34375.
    const float sa = (a - from) / (to - from);
    const float sb = (b - from) / (to - from);
    // Clamped to [0, 1], so the margin never stretches the quad beyond its cell.
    lo = std::max(0.0f, std::min(sa, sb));
    hi = std::min(1.0f, std::max(sa, sb));
}
}

SurfaceBatch::SurfaceBatch()
{
    entries.reserve(INITIAL_FRAMES);
    groups.reserve(8);
}

SurfaceBatch::~SurfaceBatch() {}

// The map entry is created before the read. A texture with no GL object or no pixels therefore
// stays cached as an empty vector until the map is cleared, and callers take empty to mean the
// cell is not cropped.
const std::vector<uint8_t>& SurfaceBatch::alphaOf(Texture* texture)
{
    auto found = alphas.find(texture);
    if (found != alphas.end())
        return found->second;
    std::vector<uint8_t>& alpha = alphas[texture];
    // glGetTexImage reads the texture bound to GL_TEXTURE_2D, which is why useTexture comes before
    // it.
    texture->useTexture();
    const size_t pixels = static_cast<size_t>(texture->realWidth) * static_cast<size_t>(texture->realHeight);
    if (!texture->hasGLTexture() || pixels == 0)
        return alpha;
    std::vector<uint8_t> rgba(pixels * 4);
    // An RGBA byte row is always a multiple of four bytes, so alignment 4 adds no padding and
    // pixels x 4 bytes fit rgba exactly.
    GL_CHECKED(glPixelStorei(GL_PACK_ALIGNMENT, 4));
    GL_CHECKED(glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data()));
    alpha.resize(pixels);
    // Only each texel's alpha byte is kept, row-major with realWidth texels per row.
    for (size_t i = 0; i < pixels; ++i)
        alpha[i] = rgba[4 * i + 3];
    return alpha;
}

// One visiblePart call fills every cell of a frame, so cell 0 suffices. Frames with no cells are
// skipped, since index 0 would not exist in their cache.
void SurfaceBatch::prepare(const SurfaceChain* chain)
{
    for (int i = 0; i < chain->frameCount; ++i)
        if (chain->getSurf(i)->cellCount() > 0)
            visiblePart(chain->getSurf(i), 0);
    // The read-back copies are dropped once the chain is done.
    alphas.clear();
}

// The first call for a frame computes all its cells. Later calls only index the cache, so cell
// must be below cellCount.
const float* SurfaceBatch::visiblePart(Surface* frame, int cell)
{
    if (frame->visibleParts.empty())
    {
        const Skin* skin = frame->drawer.pSkin;
        frame->visibleParts.resize(static_cast<size_t>(frame->cellCount()));
        for (int c = 0; c < frame->cellCount(); ++c)
        {
            std::array<float, 4>& part = frame->visibleParts[static_cast<size_t>(c)];
            // By default the whole cell is drawn.
            part = {0.0f, 0.0f, 1.0f, 1.0f};
            Texture* texture = frame->cellTexture(c);
            // Each cell has four vertices. The test below needs corner 1 to differ from corner 0
            // in u only, and corner 2 to differ in v only.
            const Vertex* corner = skin->vertexBuffer.data + 4 * c;
            // Only a cell whose texture runs along its edges is cut, and only where it has alpha.
            if (!texture || !texture->bHasAlpha || corner[1].v != corner[0].v || corner[2].u != corner[0].u ||
                corner[1].u == corner[0].u || corner[2].v == corner[0].v)
                continue;
            const std::vector<uint8_t>& alpha = alphaOf(texture);
            const int width = texture->realWidth;
            const int height = texture->realHeight;
            // No alpha could be read, so the whole cell is kept.
            if (alpha.empty())
                continue;
            const float u0 = corner[0].u * width, u1 = corner[1].u * width;
            const float v0 = corner[0].v * height, v1 = corner[2].v * height;
            // The cell's texel bounds are widened outward to whole texels and clamped to the
            // texture. A mirrored cell (u1 < u0) still gives left <= right.
            const int left = std::max(0, static_cast<int>(std::floor(std::min(u0, u1))));
            const int right = std::min(width, static_cast<int>(std::ceil(std::max(u0, u1))));
            const int top = std::max(0, static_cast<int>(std::floor(std::min(v0, v1))));
            const int bottom = std::min(height, static_cast<int>(std::ceil(std::max(v0, v1))));
            // The bounds start inverted, so any non-zero texel makes first < last; if there is
            // none, the cell is marked transparent below.
            int first = right, last = left, firstRow = bottom, lastRow = top;
            for (int y = top; y < bottom; ++y)
            {
                const uint8_t* row = alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
                for (int x = left; x < right; ++x)
                {
                    if (row[x] == 0)
                        continue;
                    first = std::min(first, x);
                    last = std::max(last, x + 1);
                    firstRow = std::min(firstRow, y);
                    lastRow = std::max(lastRow, y + 1);
                }
            }
            if (first >= last)
            {
                part = {1.0f, 1.0f, 0.0f, 0.0f}; // transparent throughout
                continue;
            }
            edgeFractions(u0, u1, first, last, width, part[0], part[2]);
            edgeFractions(v0, v1, firstRow, lastRow, height, part[1], part[3]);
        }
    }
    return frame->visibleParts[static_cast<size_t>(cell)].data();
}

void SurfaceBatch::add(Surface* frame, double x, double y)
{
    entries.push_back({frame, x, y});
}

void SurfaceBatch::flush()
{
    Ixo* ixo = getIXO();
    if (entries.empty())
        return;
    // Each frame's own draw keeps its debug outline, and nothing is batched.
    if (!ixo || ixo->debugLevel != 0)
    {
        for (const Entry& entry : entries)
            entry.frame->draw(entry.x, entry.y);
        entries.clear();
        return;
    }

    // First the groups and their sizes, then every cell straight into its group's place.
    groups.clear();
    int total = 0;
    for (const Entry& entry : entries)
    {
        const bool bReplace = isOpaqueWhite(entry.frame);
        for (int cell = 0; cell < entry.frame->cellCount(); ++cell)
        {
            if (isEmpty(visiblePart(entry.frame, cell)))
                continue;
            Texture* texture = entry.frame->cellTexture(cell);
            // Groups are found by linear search and appended on first appearance, which fixes the
            // draw order of textures.
            size_t g = 0;
            while (g < groups.size() && (groups[g].texture != texture || groups[g].bReplace != bReplace))
                ++g;
            if (g == groups.size())
                groups.push_back({texture, bReplace, 0, 0});
            groups[g].count += VERTICES_PER_CELL;
            total += VERTICES_PER_CELL;
        }
    }
    // The buffer only grows; numVertices serves as its capacity here.
    if (total > vertices.numVertices)
        vertices.resize(total);
    int next = 0;
    // Prefix sums: each group's first is the sum of the counts before it. count is then reset and
    // reused as the write cursor of the second pass. Example: counts 12 and 6 give firsts 0 and
    // 12.
    for (Group& group : groups)
    {
        group.first = next;
        next += group.count;
        group.count = 0;
    }
    // This walk repeats the first pass exactly, so every group sought below exists, the while loop
    // always stops, and each group's slots fill exactly.
    for (const Entry& entry : entries)
    {
        const bool bReplace = isOpaqueWhite(entry.frame);
        for (int cell = 0; cell < entry.frame->cellCount(); ++cell)
        {
            const float* part = visiblePart(entry.frame, cell);
            if (isEmpty(part))
                continue;
            Texture* texture = entry.frame->cellTexture(cell);
            size_t g = 0;
            while (groups[g].texture != texture || groups[g].bReplace != bReplace)
                ++g;
            Group& group = groups[g];
            entry.frame->writeCell(cell, entry.x, entry.y, vertices.data + group.first + group.count, part);
            group.count += VERTICES_PER_CELL;
        }
    }
    // This runs after every cell is written and before any draw.
    vertices.markWritten();
    entries.clear();
    // A frame first drawn in a later flush reads its texture back again.
    alphas.clear();

    // The vertices are in world coordinates already.
    if (ixo->graphics)
        ixo->graphics->resetWorldTransform();
    else
        GL_CHECKED(glLoadIdentity());
    // Groups draw in first-appearance order, each from its own slice of the array.
    for (const Group& group : groups)
    {
        // The texture environment each frame's drawer would have set (Renderable::setRenderState).
        GL_CHECKED(glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, group.bReplace ? GL_REPLACE : GL_MODULATE));
        vertices.draw(group.texture, VertexBuffer::TRIANGLES, group.first, group.count);
    }
}
