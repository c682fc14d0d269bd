#include "GUIthemeStandard.h"

#include "ErrorManager.h"
#include "GUIitem.h"
#include "Global.h"

GUIthemeStandard::GUIthemeStandard()
{
    captionGap = 3;
    frameInset = 1;
    for (int32_t& margin : frameMargins)
        margin = 5;
    Global* global = getGlobal();
    pFont = global ? global->fontSmall : nullptr;
}

GUIthemeStandard::~GUIthemeStandard()
{
}

void GUIthemeStandard::setStyle(GUIitem& item, int style)
{
    // Indexed by style; 0 leaves the item's frames alone.
    static const wchar_t* const textures[] = {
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
    const int styleCount = static_cast<int>(sizeof(textures) / sizeof(textures[0]));
    if (style < 0 || style >= styleCount)
        FATAL_ERROR(L"Unhandled style");
    if (style == 0)
        return;
    if (style == 10 || style == 11)
    {
        // The tab images have a deeper left and bottom edge. Left, top, right, bottom.
        item.frameMargins[0] = 10;
        item.frameMargins[1] = 5;
        item.frameMargins[2] = 5;
        item.frameMargins[3] = 10;
    }
    item.setSkins(findTexture(textures[style]));
    if (style == 3)
        item.frameInset = 2;
}
