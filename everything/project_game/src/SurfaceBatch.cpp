#include "SurfaceBatch.h"

#include <GL/gl.h>

#include "GLCheck.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Surface.h"

namespace
{
const int VERTICES_PER_CELL = 6;   // two triangles
const size_t INITIAL_FRAMES = 256; // a burst's worth: the largest has 250 particles

bool isOpaqueWhite(const Surface* frame)
{
    const uint8_t* c = frame->drawer.color;
    return c[0] == 255 && c[1] == 255 && c[2] == 255 && c[3] == 255;
}
}

SurfaceBatch::SurfaceBatch()
{
    entries.reserve(INITIAL_FRAMES);
    groups.reserve(8);
}

SurfaceBatch::~SurfaceBatch() {}

void SurfaceBatch::add(Surface* frame, double x, double y)
{
    entries.push_back({frame, x, y});
}

void SurfaceBatch::flush()
{
    Ixo* ixo = getIXO();
    if (entries.empty())
        return;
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
            Texture* texture = entry.frame->cellTexture(cell);
            size_t g = 0;
            while (g < groups.size() && (groups[g].texture != texture || groups[g].bReplace != bReplace))
                ++g;
            if (g == groups.size())
                groups.push_back({texture, bReplace, 0, 0});
            groups[g].count += VERTICES_PER_CELL;
            total += VERTICES_PER_CELL;
        }
    }
    if (total > vertices.numVertices)
        vertices.resize(total);
    int next = 0;
    for (Group& group : groups)
    {
        group.first = next;
        next += group.count;
        group.count = 0;
    }
    for (const Entry& entry : entries)
    {
        const bool bReplace = isOpaqueWhite(entry.frame);
        for (int cell = 0; cell < entry.frame->cellCount(); ++cell)
        {
            Texture* texture = entry.frame->cellTexture(cell);
            size_t g = 0;
            while (groups[g].texture != texture || groups[g].bReplace != bReplace)
                ++g;
            Group& group = groups[g];
            entry.frame->writeCell(cell, entry.x, entry.y, vertices.data + group.first + group.count);
            group.count += VERTICES_PER_CELL;
        }
    }
    vertices.markWritten();
    entries.clear();

    // The vertices are in world coordinates already.
    if (ixo->graphics)
        ixo->graphics->resetWorldTransform();
    else
        GL_CHECKED(glLoadIdentity());
    for (const Group& group : groups)
    {
        // The texture environment each frame's drawer would have set (Renderable::setRenderState).
        GL_CHECKED(glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, group.bReplace ? GL_REPLACE : GL_MODULATE));
        vertices.draw(group.texture, VertexBuffer::TRIANGLES, group.first, group.count);
    }
}
