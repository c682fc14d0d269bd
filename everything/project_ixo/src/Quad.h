#ifndef QUAD_H
#define QUAD_H

#include "PixelRect.h"
#include "Skin.h"

class Texture;

// A skin that shows one rectangle of a Texture: four vertices drawn as one triangle strip. Every
// sprite-sheet entry of a texture is a Quad, and so are the named skin resources ("name:index").
// The rectangle is kept twice: in texture coordinates for drawing, and in the source image's
// pixels (pixelRect) for the texture, the font cache, nine-slice frames and the game.
class Quad : public Skin
{
public:
    Quad();
    ClassInfo* getClass() const override;
    ~Quad() override; // the texture is not touched

    static ClassInfo* staticClass();

    // The renderable's colour into the vertices, then one textured draw of the strip.
    void draw(Renderable& renderable) override;
    // The size that shows the texture rectangle at one design unit per hq2x image pixels:
    // texture width x |uvRight - uvLeft| by texture height x |uvTop - uvBottom|.
    virtual void fitToTexture();

    // Stores the size and writes the four vertices (white, z 0): top left, top right, bottom
    // left, bottom right around the local origin, with the texture rectangle's corners.
    void setSize(float w, float h);

    // Shows the pixels r of pTexture (which must be set): pixelRect, the texture rectangle and the
    // fitted size.
    void showPixels(const PixelRect& r);

    Texture* pTexture; // not owned; null draws untextured
    float uvLeft;      // texture rectangle: u across, v down the image;
    float uvTop;       // (uvLeft, uvTop) is its top-left corner
    float uvRight;
    float uvBottom;
    PixelRect pixelRect; // the same rectangle in source-image pixels; set by its users
};

#endif
