#include "GUIitem.h"

#include <algorithm>

#include "ErrorManager.h"
#include "FontQuad.h"
#include "GUItheme.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoAssert.h"
#include "IxoGraphics.h"
#include "Quad.h"
#include "SkinFrame.h"
#include "Texture.h"
#include "WideString.h"

namespace
{
uint32_t packColour(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// A skin of a frame texture as the source of a nine-slice frame.
Quad* frameSource(Texture* texture, int index)
{
    Quad* quad = dynamic_cast<Quad*>(texture->getSkin(index));
    ASSERT(quad != nullptr);
    return quad;
}
}

GUIitem::GUIitem(GUItheme* theme, int style)
    : captionLocation(5), bHovered(false), width(0), height(0), frameInset(0), frameMargins{0, 0, 0, 0},
      pTheme(theme), pNormalFrame(nullptr), pFocusFrame(nullptr), pDisabledFrame(nullptr), hoverAmount(0.0),
      normalColour(packColour(116, 122, 128, 255)), hoverColour(packColour(204, 139, 0, 255)),
      currentColour(packColour(255, 255, 255, 255)), disabledColour(packColour(116, 122, 128, 128)),
      pFont(nullptr)
{
    ASSERT(theme != nullptr);
    bHasInvXform = true;
    pFont = theme->pFont;
    restyle(style);
}

GUIitem::~GUIitem()
{
    // pSkin is one of the frames (the item never owns it through Renderable).
    pSkin = nullptr;
    delete pNormalFrame;
    delete pFocusFrame;
    delete pDisabledFrame;
}

void GUIitem::restyle(int style)
{
    frameInset = pTheme->frameInset;
    std::copy(pTheme->frameMargins, pTheme->frameMargins + 4, frameMargins);
    pTheme->setStyle(*this, style);
    resizeFrames();
}

void GUIitem::setSize(int w, int h)
{
    width = w;
    height = h;
    resizeFrames();
}

void GUIitem::resizeFrames()
{
    if (!pNormalFrame)
        return;
    const float w = static_cast<float>(width + 2 * frameInset);
    const float h = static_cast<float>(height + 2 * frameInset);
    pNormalFrame->resize(w, h);
    pFocusFrame->resize(w, h);
    pDisabledFrame->resize(w, h);
    // The frame is the item's skin: its bounds and hit area change with it.
    updateVisuals();
}

void GUIitem::setSkins(Texture* texture)
{
    ASSERT(texture != nullptr);
    // The skin in use is one of the old frames; the new frame of the same role takes its
    // place, so the item is never left drawing or hit-testing a deleted skin.
    const bool bWasFocus = pSkin && pSkin == pFocusFrame;
    const bool bWasDisabled = pSkin && pSkin == pDisabledFrame;
    pSkin = nullptr;
    delete pNormalFrame;
    delete pFocusFrame;
    delete pDisabledFrame;
    pNormalFrame = new SkinFrame(frameSource(texture, 1));
    pDisabledFrame = new SkinFrame(frameSource(texture, 0));
    pFocusFrame = new SkinFrame(frameSource(texture, 2));
    for (SkinFrame* frame : {pNormalFrame, pDisabledFrame, pFocusFrame})
        frame->setMargins(frameMargins[0], frameMargins[1], frameMargins[2], frameMargins[3]);
    pSkin = bWasFocus ? pFocusFrame : bWasDisabled ? pDisabledFrame : pNormalFrame;
    updateVisuals();
}

void GUIitem::setTexts(const std::wstring& newCaption, const std::wstring& newHint,
                       const std::wstring& newDisabledHint)
{
    caption = newCaption;
    hint = newHint;
    disabledHint = newDisabledHint;
}

void GUIitem::addChild(IxoBase* child)
{
    Renderable::addChild(child);
    updateVisuals();
}

void GUIitem::updateVisuals()
{
    Renderable::updateVisuals();
    for (BasicLink* node = firstChild; node; node = node->next)
    {
        if (Renderable* child = dynamic_cast<Renderable*>(node))
            child->setPostXform(&Xform);
    }
}

void GUIitem::tick(double time, double dt)
{
    Renderable::tick(time, dt);
    bHovered = isHovered();
    // A quarter of a second to blend fully either way.
    hoverAmount += (bHovered ? 4.0 : -4.0) * dt;
    hoverAmount = std::min(1.0, std::max(0.0, hoverAmount));
    if (isDisabledInTree(this))
        currentColour = disabledColour;
    else
        currentColour = lerpColor(normalColour, hoverColour, static_cast<float>(hoverAmount));
}

void GUIitem::render()
{
    if (bHidden)
        return;
    Ixo* ixo = getIXO();
    const bool bDisabledNow = isDisabledInTree(this);

    SkinFrame* frame = bDisabledNow ? pDisabledFrame : hasFocus() ? pFocusFrame : pNormalFrame;
    if (frame != pSkin)
    {
        pSkin = frame;
        updateVisuals();
    }
    Renderable::render();

    if (bHovered)
    {
        Global* global = getGlobal();
        FontQuad* hintFont = global ? global->fontSmall : nullptr;
        if (hintFont)
        {
            static const uint8_t white[4] = {255, 255, 255, 255};
            static const uint8_t black[4] = {0, 0, 0, 255};
            const int32_t designHeight =
                (ixo && ixo->graphics) ? ixo->graphics->designHeight : IxoGraphics::DESIGN_HEIGHT;
            // 4 units above the bottom edge of the design screen, in world units.
            const float y = static_cast<float>(4 - designHeight / 2);
            const int flags = FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_BOTTOM;
            if (bDisabledNow)
                hintFont->drawTextAt(0.0f, y, 0.0f, white, flags, disabledHint);
            else
                hintFont->drawTextWithShadowAt(0.0f, y, 0.0f, white, flags, hint, 0.0f, -1.0f, 0.0f, black);
        }
    }

    if (!caption.empty() && pFont)
    {
        // An item without frames has no frame size: only location 5 places its caption sensibly.
        const float fw = pSkin ? pSkin->width : 0.0f;
        const float fh = pSkin ? pSkin->height : 0.0f;
        const float g = static_cast<float>(pTheme->captionGap);
        float x = 0.0f;
        float y = 0.0f;
        int flags = 0;
        switch (captionLocation)
        {
        case 4: // left of the frame, ending at the point
            x = -fw / 2.0f - g;
            flags = 0x18;
            break;
        case 5: // centred
            flags = 0x14;
            break;
        case 6: // right of the frame, starting at the point
            x = fw / 2.0f + g;
            flags = 0x12;
            break;
        case 8: // above the frame
            y = fh / 2.0f + g;
            flags = 0x24;
            break;
        case -8: // inside, at the top
            y = fh / 2.0f - g;
            flags = 0x05;
            break;
        case -6: // inside, at the right
            x = fw / 2.0f - g;
            flags = 0x18;
            break;
        case -4: // inside, at the left
            x = g - fw / 2.0f;
            flags = 0x12;
            break;
        default:
            FATAL_ERROR(L"Invalid caption location.");
        }
        // Outside places never cut; inside places keep to the content width less the gaps.
        const int maxWidth = captionLocation < 0 ? width - 2 * pTheme->captionGap : 9999;
        Renderable text;
        text.postXform = Xform;
        text.position = Vector3(x, y, 0.0f);
        text.setColor(currentColour);
        text.updateVisuals();
        pFont->drawTextWithEllipsis(text, flags, caption, maxWidth);
    }

    IxoBase::render();
}
