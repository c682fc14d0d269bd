#include "GUIthemeMinimal.h"

#include "ErrorManager.h"
#include "GUIitem.h"
#include "Global.h"

GUIthemeMinimal::GUIthemeMinimal()
{
    captionGap = 1;
    frameInset = 0;
    for (int32_t& margin : frameMargins)
        margin = 3;
    Global* global = getGlobal();
    pFont = global ? global->fontTiny : nullptr;
}

GUIthemeMinimal::~GUIthemeMinimal()
{
}

void GUIthemeMinimal::setStyle(GUIitem& item, int style)
{
    if (style < 0 || style > 11)
        FATAL_ERROR(L"Unhandled style");
    if (style == 0)
        return;
    item.setSkins(findTexture(style == 1 ? L"gui-invisible" : L"gui-minimal-generic"));
}
