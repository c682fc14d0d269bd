#ifndef SURFACE_H
#define SURFACE_H

#include <array>
#include <vector>

#include "IxoBase.h"
#include "Renderable.h"

class Quad;
class Texture;
class TiledQuadSkin;
struct Vertex;

// One bitmap frame of the game, placed in game-screen pixels (640 x 480, y down; the game point
// (x, y) is the world point (x - 320, 240 - y)). Game art is drawn at twice the game resolution,
// so a frame is half its skin's size and draws at scale 0.5. Besides the picture it carries what
// animation and collisions read: the next frame (itself: the frame holds; null: the animation
// ends), how many draws it stays, its anchor and the factor on its bounding circle. All of it is
// set up once at load and only read while playing.
class Surface : public IxoBase
{
public:
    // Wraps skin `skinIndex` of the texture and moves that skin's origin to its top-left corner
    // (on whole game pixels), so each skin must be wrapped by one Surface only.
    Surface(Texture* texture, int skinIndex);
    ~Surface() override;

    // Draws the frame with its anchor at the game point (x, y).
    void draw(double x, double y);
    // Anchor by numeric-keypad code: 7 and 0 top left, 8 top centre, 9 top right, 4, 5, 6 the
    // middle row, 1, 2, 3 the bottom row; other codes leave it unchanged.
    Surface* setAnchor(int code);
    // The frame's bounding circle when drawn at (x, y): centre and radius in game pixels.
    void getBoundingCircle(double x, double y, double& cx, double& cy, double& r) const;

    // The pieces the frame is drawn in, so that many frames can share one draw per texture: one
    // per cell of a skin split over tile textures, else one.
    int cellCount() const;
    // The texture of a cell; null for a skin that is neither a quad nor tiled quads.
    Texture* cellTexture(int cell) const;
    // Cell `cell` of the frame as draw places it at the game point (x, y): two triangles, six
    // vertices in world coordinates, in the drawer's colour. The positions are the ones the
    // drawer's world matrix gives, computed in the same order, so the pixels are the same. With
    // a part (s0, t0, s1, t1: fractions of the cell from its top-left corner across and down),
    // only that rectangle of the cell, its texture coordinates cut to match.
    void writeCell(int cell, double x, double y, Vertex* out, const float* part = nullptr) const;

    Surface* nextFrame; // not owned
    int width;          // game pixels
    int height;
    int anchorX; // from the top-left corner, game pixels
    int anchorY;
    int frameDuration; // draws
    double hitScale;
    Renderable drawer; // shows the skin; never culled (sprites test the screen themselves)
    // Per cell, the part of it that shows anything (as writeCell takes it; s0 >= s1 when the cell
    // is transparent throughout), found from the texture's pixels by the first batch that draws
    // the frame; empty until then.
    std::vector<std::array<float, 4>> visibleParts;

private:
    Quad* quad;           // drawer's skin when it is a single quad, else null
    TiledQuadSkin* tiled; // drawer's skin when it is split over tile textures, else null

    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

#endif
