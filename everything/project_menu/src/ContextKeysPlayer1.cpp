/*
 * Builds a player's key page from a table of caption, key action and row offset. Each entry
 * becomes a 192-wide binding that writes into keys[action][player] of the global configuration.
 * Player 2 reuses this page through the protected constructor.
 */
#include "ContextKeysPlayer1.h"

#include "GUIkeyBinding.h"
#include "Global.h"
#include "Language.h"

ContextKeysPlayer1::ContextKeysPlayer1() : ContextKeysPlayer1(0, TXT_CONTROLS1) {}

ContextKeysPlayer1::ContextKeysPlayer1(int player, int titleTextId)
    : ContextOptionFrame(languageText(titleTextId))
{
    struct Row
    {
        int captionId;
        int action; // GameConfiguration::KeyAction
        float rows; // y in row spacings
    };
    // Static, since the table holds only constants; the rows run from three above the centre for
    // Up to two below it for Missile.
    static const Row table[] = {
        {TXT_CONTROLSUP, GameConfiguration::KEY_UP, 3.0f},
        {TXT_CONTROLSDOWN, GameConfiguration::KEY_DOWN, 2.0f},
        {TXT_CONTROLSLEFT, GameConfiguration::KEY_LEFT, 1.0f},
        {TXT_CONTROLSRIGHT, GameConfiguration::KEY_RIGHT, 0.0f},
        {TXT_CONTROLSFIRE, GameConfiguration::KEY_FIRE, -1.0f},
        {TXT_CONTROLSALTFIRE, GameConfiguration::KEY_MISSILE, -2.0f},
    };
    GameConfiguration& settings = getGlobal()->configuration;
    for (const Row& entry : table)
    {
        GUIkeyBinding* binding =
            new GUIkeyBinding(0.0f, entry.rows * row(), 0.0f, languageText(entry.captionId), L"",
                              &settings.keys[entry.action][player]);
        binding->setWidth(192);
        addNavigable(binding);
    }
    addBackButton();
}

ContextKeysPlayer1::~ContextKeysPlayer1() {}
