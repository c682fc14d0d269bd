/*
 * Styles items with the minimal look: style 0 is left alone, style 1 gets the invisible frame and
 * every other known style the one generic frame.
 */
#include "GUIthemeMinimal.h"

#include "ErrorManager.h"
#include "GUIitem.h"
#include "Global.h"

GUIthemeMinimal::GUIthemeMinimal() : GUItheme(1, 0, 3, getGlobal() ? getGlobal()->fontTiny : nullptr) {}

GUIthemeMinimal::~GUIthemeMinimal() {}

void GUIthemeMinimal::setStyle(GUIitem& item, int style)
{
    if (!isKnownStyle(style))
        FATAL_ERROR(L"Unhandled style");
    if (style == 0)
        return;
    item.setSkins(findTexture(style == 1 ? L"gui-invisible" : L"gui-minimal-generic"));
}
