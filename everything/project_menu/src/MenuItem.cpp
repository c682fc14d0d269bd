/*
 * Builds a framed menu widget from two nine-slice frames of one texture: the item's own skin and a
 * highlight renderable drawn over it. The constructor mirrors x for right-to-left languages and
 * builds the frames. tick derives hover from the current context's pointer, advances the hover
 * blend and the press pulse, and mixes the caption colour. render then draws shadow, frame,
 * highlight, value, hint and caption in that order. A click is a flag that wasClicked reads once;
 * subclasses decide when onClick runs.
 */
#include "MenuItem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Camera.h"
#include "Context.h"
#include "ErrorManager.h"
#include "FontQuad.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Language.h"
#include "MenuContext.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "SkinFrame.h"
#include "Sound.h"
#include "Texture.h"
#include "WideString.h"

namespace
{
void setColour(uint8_t out[4], uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    out[0] = r;
    out[1] = g;
    out[2] = b;
    out[3] = a;
}

// Bytes R, G, B, A as the engine's 32-bit colour (memory order, little-endian) and back.
uint32_t packColour(const uint8_t c[4])
{
    // Example: {255, 128, 128, 255} packs to 0xFF8080FF, and unpackColour reverses it byte by
    // byte.
    return static_cast<uint32_t>(c[0]) | (static_cast<uint32_t>(c[1]) << 8) |
           (static_cast<uint32_t>(c[2]) << 16) | (static_cast<uint32_t>(c[3]) << 24);
}

void unpackColour(uint32_t value, uint8_t out[4])
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

int designHeight()
{
    Ixo* ixo = getIXO();
    // The 480 fallback matches the one in MenuContext.
    return ixo && ixo->graphics ? ixo->graphics->designHeight : 480;
}

// A nine-slice frame on one skin of a texture; the skin must be a textured quad.
SkinFrame* makeFrame(Texture* texture, int skinIndex, int left, int top, int bottom, int right)
{
    // This is fatal unless the skin at that index is a Quad, which becomes the frame's source.
    Quad* source = dynamic_cast<Quad*>(texture->getSkin(skinIndex));
    if (!source)
        FATAL_ERROR(L"Texture has no quad skin %d for a menu item frame.", skinIndex);
    SkinFrame* frame = new SkinFrame(source);
    frame->setMargins(left, top, bottom, right);
    return frame;
}
}

MenuItem::MenuItem(float x, float y, float z, const std::wstring& caption, const std::wstring& hint)
    : baseScale(1.0f), captionLocation(menuCaptionLocation), bInactive(false), bShadow(true), bHovered(false),
      caption(caption), hint(hint), bClicked(false), hoverAmount(0.0), font(nullptr), clickPulse(0.0f)
{
    setColour(normalColour, 255, 128, 128, 255);
    setColour(hoverColour, 255, 255, 255, 255);
    setColour(currentColour, 0, 0, 0, 0);
    setColour(inactiveColour, 128, 0, 0, 128);

    Ixo* ixo = getIXO();
    if (Global* application = getGlobal())
    {
        // Below half scale on screen, the small font is used. Without a global object the font
        // stays null, and render and drawItemText then draw no text.
        const bool bSmallDisplay = ixo && ixo->graphics && ixo->graphics->getDesignToViewportScale().x < 0.5f;
        font = bSmallDisplay ? application->fontSmall : application->fontMedium;
    }
    bHasInvXform = true;

    // Layouts are written left to right; the items mirror themselves.
    if (languageReadsRightToLeft())
        x = -x;
    position = Vector3(x, y, z);
    highlight.position = position;
    updateVisuals();
    highlight.updateVisuals();

    // Subclasses such as MenuButton call setSkins again, which releases these frames first.
    setSkins(static_cast<Texture*>(getResourceManager()->find(L"gui-game-editbox", true)), 25, 0, 0, 25);
    setWidth(256);
}

MenuItem::~MenuItem() {}

void MenuItem::tick(double time, double dt)
{
    MenuNavigable::tick(time, dt);

    Ixo* ixo = getIXO();
    IxoInput* input = ixo ? ixo->input : nullptr;
    Context* context = ixo ? ixo->currentContext : nullptr;

    bHovered = false;
    if (context && pSkin)
    {
        // The offset is divided by baseScale but not by the pulse, so the hit test works in
        // unscaled frame units.
        const Vector3 offset = (context->pointerWorld - position) * (1.0f / baseScale);
        bHovered = pSkin->containsPoint(offset.x, offset.y);
    }

    if (input && input->inputMode == IxoInput::INPUT_MODE_MOUSE)
    {
        // The blend moves 4 per unit of dt, so a full fade in or out takes dt totalling 0.25.
        hoverAmount += (bHovered ? 4.0 : -4.0) * dt;
        hoverAmount = std::min(1.0, std::max(0.0, hoverAmount));
    }
    else
    {
        // In other modes the highlight shows only while touch 0 is down over the item, with no
        // fade.
        hoverAmount = (bHovered && input && input->isTouchDown(0)) ? 1.0 : 0.0;
    }

    clickPulse = std::max(0.0f, clickPulse - 4.0f * static_cast<float>(dt));
    float f = 1.0f;
    // A press over an active item restarts the pulse at 1, and f stays 1 in that frame.
    if (bHovered && !bInactive && input && input->isAnyTouchPressed())
        clickPulse = 1.0f;
    else
        f = 1.0f + 0.15f * clickPulse * std::sin(-2.0f * 3.14159265358979f * clickPulse);
    // With baseScale 1, the visuals are rebuilt only when f changed.
    if (scale.x * baseScale != f)
    {
        scale = Vector3(baseScale * f, baseScale / f, 1.0f);
        updateVisuals();
    }

    if (bInactive)
        std::memcpy(currentColour, inactiveColour, sizeof currentColour);
    else
        unpackColour(
            lerpColor(packColour(normalColour), packColour(hoverColour), static_cast<float>(hoverAmount)),
            currentColour);
}

void MenuItem::render()
{
    if (bHidden)
        return;
    Ixo* ixo = getIXO();
    IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;
    const bool bEffects = graphics && graphics->bHighDetail;

    // The shadow is a temporary renderable that shares the skin, drawn 2 units lower with alpha
    // 64.
    if (bShadow && bEffects && pSkin)
    {
        Renderable shadow;
        shadow.pSkin = pSkin;
        shadow.position = Vector3(position.x, position.y - 2.0f, position.z);
        shadow.rotation = rotation;
        shadow.scale = scale;
        setColour(shadow.color, 0, 0, 0, 64);
        shadow.updateVisuals();
        shadow.render();
    }

    Renderable::render();

    if (!bInactive && hoverAmount > 0.0)
    {
        highlight.scale = scale;
        highlight.updateVisuals();
        // Example: hover 0.5 gives alpha 127. The highlight copies the pulse scale but keeps its
        // own position.
        highlight.color[3] = static_cast<uint8_t>(std::min(1.0, std::max(0.0, hoverAmount)) * 255.0);
        highlight.render();
    }

    drawValue(position.x, position.y, position.z);

    Global* application = getGlobal();
    if (bHovered && application && application->fontSmall)
    {
        const std::wstring& shown = bInactive ? inactiveHint : hint;
        static const uint8_t white[4] = {255, 255, 255, 255};
        static const uint8_t hintShadow[4] = {0, 0, 0, 128};
        // The hint sits at y = 2 - designHeight / 2, which is -238 for a 480-unit screen.
        if (!shown.empty())
            application->fontSmall->drawTextWithShadowAt(0.0f, static_cast<float>(2 - designHeight() / 2),
                                                         0.0f, white, 0x24, shown, 0.0f, -1.0f, 0.0f,
                                                         hintShadow);
    }

    const float frameWidth = pSkin ? pSkin->width : 0.0f;
    const float frameHeight = pSkin ? pSkin->height : 0.0f;
    Vector3 offset;
    int flags = 0;
    Vector3 captionScale = scale;
    switch (captionLocation)
    {
    case CAPTION_LEFT:
        // Side captions sit half the frame plus 5 units out; a 256-wide frame puts this one 133
        // units left.
        offset = Vector3(-frameWidth / 2.0f - 5.0f, 0.0f, 0.0f);
        flags = 0x18;
        break;
    case CAPTION_INSIDE:
        flags = 0x14;
        // Only the inside caption shrinks to fit; the others keep the item's scale.
        captionScale = scale * fitTextScale(caption);
        break;
    case CAPTION_RIGHT:
        offset = Vector3(frameWidth / 2.0f + 5.0f, 0.0f, 0.0f);
        flags = 0x12;
        break;
    case CAPTION_ABOVE:
        offset = Vector3(0.0f, frameHeight / 2.0f + 5.0f, 0.0f);
        flags = 0x24;
        break;
    default:
        FATAL_ERROR(L"Invalid caption location.");
    }
    if (!font)
        return;

    Renderable at;
    std::memcpy(at.color, currentColour, sizeof at.color);
    // local2world carries the item-local offset into world coordinates.
    at.position = local2world(offset);
    at.rotation = rotation;
    at.scale = captionScale;
    at.updateVisuals();
    static const uint8_t captionShadow[4] = {0, 0, 0, 64};
    // Inactive captions get no shadow.
    if (bShadow && !bInactive)
        font->drawTextWithShadow(at, flags, caption, 0.0f, -2.0f, 0.0f, captionShadow);
    else
        font->drawText(at, flags, caption);
}

Vector3 MenuItem::focusPoint(int index)
{
    if (index != 0)
        return Vector3(-1.0f, -1.0f, -1.0f);
    // The item has to sit under a context, because the result is dereferenced without a check.
    Context* context = IxoBase::findContext(this);
    const float frameHeight = pSkin ? pSkin->height : 0.0f;
    const Vector3 p(position.x, position.y - frameHeight * 0.25f, position.z);
    // Without a camera, the world point is returned as it is.
    if (!context->pCamera)
        return p;
    return context->pCamera->worldToScreen(p.x, p.y, p.z);
}

void MenuItem::drawValue(float, float, float) {}

void MenuItem::onClick()
{
    bClicked = true;
    Sound* click = static_cast<Sound*>(getResourceManager()->find(L"mouseClick", true));
    // The sound is looked up on every click.
    click->play();
}

bool MenuItem::wasClicked()
{
    const bool bWas = bClicked;
    // One click is seen by one poll only.
    bClicked = false;
    return bWas;
}

void MenuItem::setWidth(int width)
{
    // Skins that are not SkinFrames are left unchanged.
    if (SkinFrame* frame = dynamic_cast<SkinFrame*>(pSkin))
        frame->resize(static_cast<float>(width), -1.0f);
    if (SkinFrame* frame = dynamic_cast<SkinFrame*>(highlight.pSkin))
        frame->resize(static_cast<float>(width), -1.0f);
    updateVisuals();
    highlight.updateVisuals();
}

void MenuItem::setPosition(float x, float y, float z)
{
    position = Vector3(x, y, z);
    highlight.position = position;
    updateVisuals();
    highlight.updateVisuals();
}

void MenuItem::setSkins(Texture* texture, int left, int top, int bottom, int right)
{
    // Existing frames are released before the new ones are built.
    if (pSkin)
        releaseSkin();
    if (highlight.pSkin)
        highlight.releaseSkin();
    pSkin = makeFrame(texture, 0, left, top, bottom, right);
    bOwnsSkin = true;
    highlight.pSkin = makeFrame(texture, 1, left, top, bottom, right);
    highlight.bOwnsSkin = true;
    updateVisuals();
    highlight.updateVisuals();
}

float MenuItem::fitTextScale(const std::wstring& text)
{
    if (!pSkin || !font)
        return 1.0f;
    // Example: a frame 256 wide and 50 high gives w = 206, and a text 300 wide then scales by 206
    // / 300 ≈ 0.69.
    const int w = static_cast<int>(pSkin->width - pSkin->height);
    if (w <= 10)
        return 1.0f;
    const float textWidth = font->getTextExtents(text, false, nullptr).x;
    // The test is written as a negation, so a NaN width also returns 1.
    if (!(textWidth > static_cast<float>(w)))
        return 1.0f;
    return static_cast<float>(w) / textWidth;
}

void MenuItem::drawItemText(const std::wstring& text, int flags, const Vector3& atPoint,
                            const Vector3& textScale, const uint8_t colour[4], bool shadowed)
{
    if (!font)
        return;
    Renderable at;
    at.bSkipVisibility = true;
    at.position = atPoint;
    at.rotation = rotation;
    at.scale = textScale;
    std::memcpy(at.color, colour, sizeof at.color);
    at.updateVisuals();
    if (shadowed && bShadow)
    {
        static const uint8_t shadowColour[4] = {0, 0, 0, 64};
        font->drawTextWithShadow(at, flags, text, 0.0f, -2.0f, 0.0f, shadowColour);
    }
    else
        font->drawText(at, flags, text);
}
