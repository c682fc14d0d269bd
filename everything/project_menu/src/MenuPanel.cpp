#include "MenuPanel.h"

#include <cstdint>

#include "FontQuad.h"
#include "Global.h"
#include "IxoAssert.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "SkinFrame.h"

MenuPanel::MenuPanel(float x, float y, float z, const std::wstring& caption, float width, float height,
                     bool highlighted)
    : caption(caption)
{
    position = Vector3(x, y, z);
    bOwnsSkin = true;
    const wchar_t* sourceName = highlighted ? L"gui-game-button:2" : L"gui-game-button:0";
    Quad* source = dynamic_cast<Quad*>(getResourceManager()->find(sourceName, true));
    if (!source)
        FATAL_ERROR(L"Resource '%s' is not a texture skin.", sourceName);
    SkinFrame* frame = new SkinFrame(source);
    // 25 units at the sides and 20 at the top and bottom, as the button art is drawn (the
    // frame's argument order is left, top, bottom, right, like every other frame's).
    frame->setMargins(25, 20, 20, 25);
    frame->resize(width, height);
    pSkin = frame;
    updateVisuals();
}

MenuPanel::~MenuPanel() {}

void MenuPanel::render()
{
    Renderable::render();
    if (bHidden || caption.empty())
        return;
    Global* global = getGlobal();
    FontQuad* font = global ? global->fontMedium : nullptr;
    if (!font)
        return;
    static const uint8_t captionColour[4] = {255, 0, 0, 128};
    const float h = pSkin ? pSkin->height : 0.0f;
    font->drawTextAt(position.x, position.y + h / 2.0f - 30.0f, position.z, captionColour,
                     FontQuad::ALIGN_HCENTER | FontQuad::ALIGN_VCENTER, caption);
}
