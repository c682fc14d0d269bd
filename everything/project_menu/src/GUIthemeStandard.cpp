/*
 * Styles items with the standard look: each known style's frame texture comes from the shared
 * table, with item-level exceptions for the tab and thick-frame styles.
 */
#include "GUIthemeStandard.h"

#include "ErrorManager.h"
#include "GUIitem.h"
#include "Global.h"

GUIthemeStandard::GUIthemeStandard() : GUItheme(3, 1, 5, getGlobal() ? getGlobal()->fontSmall : nullptr) {}

GUIthemeStandard::~GUIthemeStandard() {}

void GUIthemeStandard::setStyle(GUIitem& item, int style)
{
    if (!isKnownStyle(style))
        FATAL_ERROR(L"Unhandled style");
    if (style == 0)
        return;
    // The margins are written before setSkins and the inset after it; every other style leaves the
    // item's margins and inset as they are here.
    if (style == 10 || style == 11)
    {
        // The tab images have a deeper left and bottom edge. Left, top, right, bottom.
        item.frameMargins[0] = 10;
        item.frameMargins[1] = 5;
        item.frameMargins[2] = 5;
        item.frameMargins[3] = 10;
    }
    item.setSkins(findTexture(standardStyleTextures[style]));
    if (style == 3)
        item.frameInset = 2;
}
