/*
 * Builds one player's joystick page, shared by both players through the protected constructor. It
 * holds a list choosing the joystick, filled from the input's names, and binding rows for fire,
 * missile and the in-game menu, each writing into that player's slot of the global configuration.
 * On closing, it keeps the two players off the same joystick.
 */
#include "ContextJoystickPlayer1.h"

#include "GUIkeyBinding.h"
#include "GUIoptionList.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"

ContextJoystickPlayer1::ContextJoystickPlayer1() : ContextJoystickPlayer1(0, TXT_CONTROLS1) {}

ContextJoystickPlayer1::ContextJoystickPlayer1(int player, int titleTextId)
    : ContextOptionFrame(languageText(titleTextId)), joystickList(nullptr), player(player)
{
    IxoInput* input = getIXO()->input;
    for (int j = 0; j < IxoInput::MAX_JOYSTICKS; ++j)
        joystickNames.push_back(input ? input->joystickNames[j] : std::wstring());

    GameConfiguration& settings = getGlobal()->configuration;
    const float r = row();
    joystickList =
        new GUIoptionList(0.0f, 2.0f * r, 0.0f, languageText(TXT_DEVICE_JOYSTICK), L"",
                          &settings.joystickIndex[player], 0, IxoInput::MAX_JOYSTICKS - 1, &joystickNames);
    addNavigable(joystickList);

    struct Row
    {
        int captionId;
        int32_t* binding;
        float rows; // y in row spacings
    };
    const Row table[] = {
        {TXT_CONTROLSFIRE, &settings.joystickFire[player], 0.0f},
        {TXT_CONTROLSALTFIRE, &settings.joystickMissile[player], -1.0f},
        {TXT_CONTROLSINGAMEMENU, &settings.joystickMenu[player], -3.0f},
    };
    for (const Row& entry : table)
    {
        GUIkeyBinding* binding =
            new GUIkeyBinding(0.0f, entry.rows * r, 0.0f, languageText(entry.captionId), L"", entry.binding);
        binding->setWidth(192);
        addNavigable(binding);
    }
    addBackButton();
}

ContextJoystickPlayer1::~ContextJoystickPlayer1() {}

void ContextJoystickPlayer1::onLeave(bool closing)
{
    MenuContext::onLeave(closing);
    if (!closing)
        return;
    int32_t* index = getGlobal()->configuration.joystickIndex;
    const int other = 1 - player;
    // Example with four joysticks: both players on index 3 and player 0 closing gives player 1 (3
    // + 1) % 4 = 0.
    if (index[player] == index[other])
        index[other] = (index[player] + 1) % IxoInput::MAX_JOYSTICKS;
}
