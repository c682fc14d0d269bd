/*
 * Shows the player profiles as a panel over the screen below. The constructor plays a sound and
 * builds the panel, the Add, Delete and Done buttons and a GUIplayerRow for navigation.
 * tickContents enables the buttons from the profile count, handles their clicks and makes a
 * touched row current. renderContents draws the screen below, the widgets, and then every name
 * with a marker beside the current one, mirrored for right-to-left languages. All profile state
 * lives in the global ProfileManager.
 */
#include "ContextPlayers.h"

#include "ContextEnterName.h"
#include "ContextManager.h"
#include "FontQuad.h"
#include "GUIplayerRow.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "MenuPanel.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "TextLabel.h"

namespace
{
const int BUTTON_WIDTH = 160;
const float BUTTON_X = 170.0f; // Add on the reading side's start, Done on its end
const float BUTTON_Y = -128.0f;
const float NAME_X = 150.0f;        // names start here on the reading side
const float MARKER_X_LTR = -160.0f; // the current profile's marker before its name
const float MARKER_X_RTL = 165.0f;
const int NAME_WIDTH = 300;      // longer names are squeezed to this, x only
const wchar_t MARKER[] = {1, 0}; // the font's marker glyph
}

ContextPlayers::ContextPlayers() : addButton(nullptr), deleteButton(nullptr)
{
    bDeleteWhenClosed = true;
    // Plays the "pop" sound each time the list opens.
    static_cast<Sound*>(getResourceManager()->find(L"pop", true))->play();

    appendChild(new MenuPanel(0.0f, 0.0f, 0.0f, languageText(TXT_PLAYERS), 640.0f, 384.0f, true));

    // Written for left to right: the items mirror their own x for a right-to-left language.
    addButton = new MenuButton(-BUTTON_X, BUTTON_Y, 0.0f, languageText(TXT_ADDPLAYER), L"");
    addButton->setWidth(BUTTON_WIDTH);
    deleteButton = new MenuButton(0.0f, BUTTON_Y, 0.0f, languageText(TXT_DELETEPLAYER), L"");
    deleteButton->setWidth(BUTTON_WIDTH);
    // Setting confirmText makes Delete ask for confirmation before it counts as clicked.
    deleteButton->confirmText = languageText(TXT_CONFIRM);
    MenuButtonBack* done = new MenuButtonBack(BUTTON_X, BUTTON_Y, 0.0f, languageText(TXT_DONE), L"");
    done->setWidth(BUTTON_WIDTH);

    // Navigation runs Add, Delete, Done, then the player row.
    addNavigable(addButton);
    addNavigable(deleteButton);
    addNavigable(done);
    addNavigable(new GUIplayerRow());
}

ContextPlayers::~ContextPlayers() {}

void ContextPlayers::tickContents(double time, double dt)
{
    Global* global = getGlobal();
    ProfileManager& profiles = global->profiles;
    const int count = profiles.countProfiles();
    // Recomputed each tick from the count. With 8 profiles Add is disabled, and with 1 profile
    // Delete is disabled.
    addButton->bInactive = count >= MAX_PROFILES;
    deleteButton->bInactive = count < MIN_PROFILES;

    MenuContext::tickContents(time, dt);

    // Only one button is handled per tick, because of the else.
    if (addButton->wasClicked())
        global->contextManager->push(new ContextEnterName(1));
    else if (deleteButton->wasClicked())
        profiles.deleteProfile(profiles.current);

    // The count is read again because a deletion in this tick may have lowered it. Example: row 2
    // spans y from 60 (excluded) to 90 (included), since 120 - 30 * 2 = 60.
    IxoInput* input = getIXO()->input;
    if (input && input->isAnyTouchPressed())
    {
        const Vector3& p = pointerWorld;
        const int rows = profiles.countProfiles();
        for (int i = 0; i < rows; ++i)
        {
            const float bottom = ROW_BOTTOM - ROW_HEIGHT * static_cast<float>(i);
            // The rows do not overlap, so at most one row matches a touch.
            if (p.x >= -ROW_HALF_WIDTH && p.x < ROW_HALF_WIDTH && p.y > bottom && p.y <= bottom + ROW_HEIGHT)
                profiles.setCurrent(i);
        }
    }
}

void ContextPlayers::renderContents()
{
    // Draws the screen underneath first, so the panel appears over it.
    if (Context* below = static_cast<Context*>(prev))
        below->renderFrame();
    MenuContext::renderContents();

    Global* global = getGlobal();
    FontQuad* font = global->fontMedium;
    // Without the medium font only the widgets are drawn.
    if (!font)
        return;
    const ProfileManager& profiles = global->profiles;
    const bool rightToLeft = languageReadsRightToLeft();
    const uint32_t white = 0xFFFFFFFFu;
    // Packs the bytes 255, 128, 128, 255 from the low byte up. It is used for every name but the
    // current one.
    const uint32_t other = 255u | (128u << 8) | (128u << 16) | (255u << 24);
    const int count = profiles.countProfiles();
    for (int i = 0; i < count; ++i)
    {
        const float y = GUIplayerRow::ROW_TOP - GUIplayerRow::ROW_HEIGHT * static_cast<float>(i);
        const bool current = i == profiles.current;
        // Left to right, names start at -150 and run rightward. Right to left, they start at +150
        // and are right-aligned.
        TextLabel name(rightToLeft ? NAME_X : -NAME_X, y, 0.0f, profiles.getName(i), font,
                       current ? white : other);
        name.bShadow = false;
        name.alignFlags = FontQuad::ALIGN_VCENTER | (rightToLeft ? FontQuad::ALIGN_RIGHT : 0);
        name.fitToWidth(NAME_WIDTH, false);
        name.render();

        if (current)
        {
            static const uint8_t opaqueWhite[4] = {255, 255, 255, 255};
            font->drawTextAt(rightToLeft ? MARKER_X_RTL : MARKER_X_LTR, y, 0.0f, opaqueWhite,
                             FontQuad::ALIGN_VCENTER | FontQuad::ALIGN_HCENTER, MARKER);
        }
    }
}
