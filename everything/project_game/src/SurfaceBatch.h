#ifndef SURFACEBATCH_H
#define SURFACEBATCH_H

#include <vector>

#include "VertexBuffer.h"

class Surface;
class Texture;

// Many frames drawn as one vertex array per texture and texture mode instead of a draw each: a
// burst's hundreds of particles would otherwise cost hundreds of draw calls, which on a software
// renderer is most of a busy frame. The frames are placed exactly as Surface::draw places them;
// the frames of one texture draw in the order they were added, the textures in the order they
// first appeared. With the engine's debug overlays on, every frame draws on its own, so that
// each still gets its outline.
class SurfaceBatch
{
public:
    SurfaceBatch();
    ~SurfaceBatch();

    // The frame at the game point (x, y), as Surface::draw would place it, at the next flush.
    void add(Surface* frame, double x, double y);
    // Draws what was added since the last flush and forgets it.
    void flush();

private:
    struct Entry
    {
        Surface* frame;
        double x; // game pixels
        double y;
    };
    // One draw: every cell of one texture in one texture mode.
    struct Group
    {
        Texture* texture;
        bool bReplace; // the frames' colour is opaque white: the texture is shown unchanged
        int first;     // first vertex in the array
        int count;     // vertices
    };

    std::vector<Entry> entries;
    std::vector<Group> groups;
    VertexBuffer vertices;

    SurfaceBatch(const SurfaceBatch&) = delete;
    SurfaceBatch& operator=(const SurfaceBatch&) = delete;
};

#endif
