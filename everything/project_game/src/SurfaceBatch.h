#ifndef SURFACEBATCH_H
#define SURFACEBATCH_H

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "VertexBuffer.h"

class Surface;
class SurfaceChain;
class Texture;

// Many frames drawn as one vertex array per texture and texture mode instead of a draw each: a
// burst's hundreds of particles would otherwise cost hundreds of draw calls, which on a software
// renderer is most of a busy frame. The frames are placed exactly as Surface::draw places them;
// the frames of one texture draw in the order they were added, the textures in the order they
// first appeared. With the engine's debug overlays on, every frame draws on its own, so that
// each still gets its outline.
//
// Each cell draws only the rectangle of it that shows anything (with a margin for the texture
// filter): a particle's frame is mostly transparent margin, and a software renderer pays for
// every pixel of a quad, shown or not. The pixels shown are the same.
class SurfaceBatch
{
public:
    SurfaceBatch();
    ~SurfaceBatch();

    // The frame at the game point (x, y), as Surface::draw would place it, at the next flush.
    void add(Surface* frame, double x, double y);
    // Draws what was added since the last flush and forgets it.
    void flush();
    // Finds which part of each cell of every frame of the chain shows anything now rather than
    // at the frame's first batched draw, which may be in the busiest frame of a fight.
    void prepare(const SurfaceChain* chain);

private:
    // The part of the frame's cell that shows anything (Surface::visibleParts), found at the
    // frame's first batched draw.
    const float* visiblePart(Surface* frame, int cell);
    // The alpha of every pixel of the texture as OpenGL has it, read once a flush or preparation
    // (many frames share a texture; the copies are not kept beyond it).
    const std::vector<uint8_t>& alphaOf(Texture* texture);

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
    std::unordered_map<Texture*, std::vector<uint8_t>> alphas; // textures not owned

    SurfaceBatch(const SurfaceBatch&) = delete;
    SurfaceBatch& operator=(const SurfaceBatch&) = delete;
};

#endif
