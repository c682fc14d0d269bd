#include "GUItheme.h"

#include <string>

#include "ErrorManager.h"
#include "Ixo.h"
#include "Loader.h"
#include "ResourceManager.h"
#include "Texture.h"

namespace
{
// Every texture a theme style can name; each file is gfx/gui/theme/<name>.tga.
const wchar_t* const kThemeTextures[] = {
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
    L"gui-minimal-generic",
};
}

GUItheme::GUItheme()
    : captionGap(0), frameInset(0), frameMargins{ 0, 0, 0, 0 }, pFont(nullptr)
{
}

GUItheme::~GUItheme()
{
}

void GUItheme::registerTextures()
{
    ResourceManager* resources = getIXO()->resourceManager;
    for (const wchar_t* name : kThemeTextures)
    {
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
    Texture* texture = dynamic_cast<Texture*>(getIXO()->resourceManager->find(name, true));
    if (!texture)
        FATAL_ERROR(L"Resource '%s' is not a texture.", name);
    return texture;
}
