#ifndef GUIPROGRESSBAR_H
#define GUIPROGRESSBAR_H

#include <cstdint>

#include "Renderable.h"

class Quad;
class Texture;

// A progress bar: an optional frame skin of a texture with a fill skin of the same texture that
// grows to the right from a fixed left end as the progress goes from 0 to 1. The bar is centred
// on its position (the fill skin's left end lies at -W/2, W the fill skin's width); the fill
// follows the bar's position, rotation and scale and is always drawn in the bar's colour, so
// fading the bar fades both. Never hit-tested, never culled. Its class record is Renderable's.
class GUIprogressBar : public Renderable
{
public:
    // texture is not owned and must outlive the bar. A negative frameSkinIndex leaves the bar
    // without a frame; fillSkinIndex must name a skin of the texture.
    GUIprogressBar(Texture* texture, int frameSkinIndex, int fillSkinIndex);
    ~GUIprogressBar() override;

    // The frame, then the fill in the bar's current colour; nothing while hidden.
    void render() override;
    // The bar's own visuals, then the fill's with the bar's world matrix as its post-transform.
    void updateVisuals() override;

    // fraction is clamped to [0, 1]; the fill shows that share of the fill skin's width.
    void setProgress(float fraction);

    Texture* pTexture;     // the texture of both skins; not owned
    int32_t fillSkinIndex; // index of the fill skin in pTexture's skins
    float progress;        // 0 to 1
    Renderable fill;       // draws the fill; owns its Quad (bOwnsSkin)

private:
    // The fill quad's texture rectangle and size for the current progress.
    void fitFill();

    GUIprogressBar(const GUIprogressBar&) = delete;
    GUIprogressBar& operator=(const GUIprogressBar&) = delete;
};

#endif
