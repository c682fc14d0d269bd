#include "GUIprogressBar.h"

#include "IxoAssert.h"
#include "Quad.h"
#include "Texture.h"

GUIprogressBar::GUIprogressBar(Texture* texture, int frameSkinIndex, int fillSkinIndex)
    : pTexture(texture), fillSkinIndex(fillSkinIndex), progress(0.0f)
{
    ASSERT(texture != nullptr);
    if (frameSkinIndex >= 0)
    {
        pSkin = texture->getSkin(frameSkinIndex);
        ASSERT(pSkin != nullptr);
    }
    bSkipVisibility = true;

    // The fill quad starts as a copy of the fill skin's rectangle; fitFill narrows it.
    Quad* source = dynamic_cast<Quad*>(texture->getSkin(fillSkinIndex));
    ASSERT(source != nullptr);
    Quad* quad = new Quad();
    quad->pTexture = texture;
    quad->uvLeft = source->uvLeft;
    quad->uvTop = source->uvTop;
    quad->uvRight = source->uvRight;
    quad->uvBottom = source->uvBottom;
    quad->pixelRect = source->pixelRect;
    fill.pSkin = quad;
    fill.bOwnsSkin = true;
    fill.bSkipVisibility = true;
    // The fill skin's left end when the bar is centred on it.
    fill.position = Vector3(-source->width / 2.0f, 0.0f, 0.0f);

    fitFill();
    updateVisuals();
}

GUIprogressBar::~GUIprogressBar() {}

void GUIprogressBar::fitFill()
{
    const Quad* source = static_cast<const Quad*>(pTexture->getSkin(fillSkinIndex));
    Quad* quad = static_cast<Quad*>(fill.pSkin);
    quad->uvLeft = source->uvLeft;
    quad->uvTop = source->uvTop;
    quad->uvBottom = source->uvBottom;
    quad->uvRight = source->uvLeft + (source->uvRight - source->uvLeft) * progress;
    quad->fitToTexture();
    // Origin at the left edge: the fill grows to the right from fill.position.
    quad->setOriginByAnchor(4);
}

void GUIprogressBar::setProgress(float fraction)
{
    // A NaN becomes 0 too: the fill never shows more than the skin or a negative width.
    if (!(fraction >= 0.0f))
        fraction = 0.0f;
    else if (fraction > 1.0f)
        fraction = 1.0f;
    progress = fraction;
    fitFill();
    updateVisuals();
}

void GUIprogressBar::updateVisuals()
{
    Renderable::updateVisuals();
    fill.setPostXform(&Xform);
}

void GUIprogressBar::render()
{
    if (bHidden)
        return;
    Renderable::render();
    fill.color[0] = color[0];
    fill.color[1] = color[1];
    fill.color[2] = color[2];
    fill.color[3] = color[3];
    fill.render();
}
