#include "ContextPause.h"

#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "GUIcheckboxApply.h"
#include "GameConfiguration.h"
#include "GameController.h"
#include "GameGlobal.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Language.h"
#include "Logger.h"
#include "MenuButton.h"
#include "MenuItem.h"
#include "MenuPanel.h"

namespace
{
const float PANEL_WIDTH = 384.0f; // design units; the height is this less one row
const float MUTE_X = -103.0f;     // the box's left edge lines up with the buttons' left edge

IxoInput* input()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->input : nullptr;
}
}

ContextPause::ContextPause(Context* gameBelow)
    : resumeButton(nullptr), quitButton(nullptr), muteBox(nullptr), game(gameBelow),
      savedInputMode(IxoInput::INPUT_MODE_KEYBOARD)
{
    GameGlobal* application = getGameGlobal();
    if (!game)
        game = application->gameController;
    // A new menu is pushed for every pause; the stack deletes it when it closes.
    bDeleteWhenClosed = true;
    pBackground = application->menuBackground;

    const float s = static_cast<float>(rowSpacing);
    appendChild(
        new MenuPanel(0.0f, 0.0f, 0.0f, languageText(TXT_PAUSED), PANEL_WIDTH, PANEL_WIDTH - s, false));

    resumeButton = new MenuButton(0.0f, s, 0.0f, languageText(TXT_RESUME), languageText(TXT_RESUMEHINT));
    addNavigable(resumeButton);

    quitButton = new MenuButton(0.0f, 0.0f, 0.0f, languageText(TXT_QUITGAME), languageText(TXT_QUITGAMEHINT));
    quitButton->confirmText = languageText(TXT_CONFIRM);
    addNavigable(quitButton);

    muteBox = new GUIcheckboxApply(MUTE_X, -2.0f * s, 0.0f, languageText(TXT_MUTEAUDIO),
                                   languageText(TXT_MUTEAUDIOHINT), &application->configuration.bMuteAudio);
    // The caption reads away from the panel's edge: the box stands on the reading side's start
    // (the item mirrors its own x for a right-to-left language), so its caption follows it.
    muteBox->captionLocation = languageReadsRightToLeft() ? MenuItem::CAPTION_LEFT : MenuItem::CAPTION_RIGHT;
    addNavigable(muteBox);
}

ContextPause::~ContextPause() {}

void ContextPause::onEnter(bool firstTime)
{
    // Before the menu's own entry, which parks the pointer (touch) or snaps it to a button (key
    // navigation): what is kept is where the game had it.
    IxoInput* in = input();
    if (firstTime && in)
    {
        pausedPointer = in->pointerPosition;
        savedInputMode = in->inputMode;
    }
    MenuContext::onEnter(firstTime);
}

void ContextPause::onLeave(bool closing)
{
    MenuContext::onLeave(closing);
    IxoInput* in = input();
    if (!closing || !in || savedInputMode == IxoInput::INPUT_MODE_TOUCH)
        return;
    in->setPointerPosition(pausedPointer.x, pausedPointer.y, pausedPointer.z);
    Global* application = getGlobal();
    if (application && application->contextManager)
        application->contextManager->pointerLayer->updatePointer();
}

void ContextPause::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);

    if (resumeButton->wasClicked())
        bFinished = true;
    if (quitButton->wasClicked())
    {
        // The stack closes this menu and then the finished game below it in the same tick.
        LOG_FUNCTION(L"tickContents", L"The player left the run.");
        bFinished = true;
        if (game)
            game->bFinished = true;
    }
}
