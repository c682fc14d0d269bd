/*
 * Holds the style-to-texture table that the themes share, registers those textures once as named
 * resources, and looks them up by name for the kinds' setStyle.
 */
#include "GUItheme.h"

#include <string>

#include "ErrorManager.h"
#include "Loader.h"
#include "ResourceManager.h"
#include "Texture.h"

// Indexed by style number; entry 0 is null because style 0 keeps an item's frames.
const wchar_t* const GUItheme::standardStyleTextures[GUItheme::STYLE_COUNT] = {
    nullptr,
    L"gui-invisible",
    L"gui-standard-generic",
    L"gui-standard-thickframe",
    L"gui-standard-thinframe",
    L"gui-standard-groove",
    L"gui-standard-panel-bevelinner",
    L"gui-standard-editbox",
    L"gui-standard-button",
    L"gui-standard-button-nogroove",
    L"gui-standard-tab",
    L"gui-standard-tab-selected",
};

GUItheme::GUItheme() : captionGap(0), frameInset(0), frameMargins{0, 0, 0, 0}, pFont(nullptr) {}

GUItheme::GUItheme(int32_t gap, int32_t inset, int32_t margin, FontQuad* font)
    : captionGap(gap), frameInset(inset), frameMargins{margin, margin, margin, margin}, pFont(font)
{
}

GUItheme::~GUItheme() {}

void GUItheme::registerTextures()
{
    // Each file is gfx/gui/theme/<name>.tga.
    ResourceManager* resources = getResourceManager();
    // Starts at 1 to skip the null entry and runs one pass past the table: that last pass, with
    // style equal to STYLE_COUNT, registers the minimal look's generic frame.
    for (int style = 1; style <= STYLE_COUNT; ++style)
    {
        const wchar_t* name = style < STYLE_COUNT ? standardStyleTextures[style] : L"gui-minimal-generic";
        if (resources->find(name, false))
            continue;
        // The frames are drawn stretched over gradients: like the game's own frame textures
        // they are halved rather than tiled when too large, and never dithered.
        registerTexture(name, new Texture(std::wstring(L"gfx/gui/theme/") + name + L".tga",
                                          Texture::FLAG_HALVE | Texture::FLAG_NO_DITHER));
    }
}

Texture* GUItheme::findTexture(const wchar_t* name)
{
    // dynamic_cast gives null for a resource of another type, and that null is turned into a fatal
    // error naming the resource.
    Texture* texture = dynamic_cast<Texture*>(getResourceManager()->find(name, true));
    if (!texture)
        FATAL_ERROR(L"Resource '%s' is not a texture.", name);
    return texture;
}
