/*
 * Builds the options hub, a column of buttons that each push a settings page, the network wizard
 * or help. A language button, present only when the engine's singleLanguage is negative, asks for
 * a restart instead of pushing a page. Back is added last.
 */
#include "ContextOptions.h"

#include "ContextControls.h"
#include "ContextGameplay.h"
#include "ContextGraphics.h"
#include "ContextHelp.h"
#include "ContextManager.h"
#include "ContextNetworkWizard.h"
#include "ContextSound.h"
#include "Global.h"
#include "Ixo.h"
#include "Language.h"
#include "Logger.h"
#include "MenuButton.h"

ContextOptions::ContextOptions()
    : ContextOptionFrame(languageText(TXT_OPTIONS)), gameplayButton(nullptr), controlsButton(nullptr),
      graphicsButton(nullptr), soundButton(nullptr), networkButton(nullptr), languageButton(nullptr),
      helpButton(nullptr)
{
    // With a row spacing of 50, the buttons sit at y 100, 50, 0, -50, -100 and, for language,
    // -150.
    const float r = row();
    gameplayButton = new MenuButton(0.0f, 2.0f * r, 0.0f, languageText(TXT_GAMEPLAY), L"");
    addNavigable(gameplayButton);
    controlsButton = new MenuButton(0.0f, r, 0.0f, languageText(TXT_CONTROLS), L"");
    addNavigable(controlsButton);
    graphicsButton = new MenuButton(0.0f, 0.0f, 0.0f, languageText(TXT_GRAPHICS), L"");
    addNavigable(graphicsButton);
    soundButton = new MenuButton(0.0f, -r, 0.0f, languageText(TXT_SOUND), L"");
    addNavigable(soundButton);
    networkButton = new MenuButton(0.0f, -2.0f * r, 0.0f, languageText(TXT_NETWORKWIZARD), L"");
    addNavigable(networkButton);
    // The language button exists only when singleLanguage is negative. Otherwise languageButton
    // stays null.
    if (getIXO()->singleLanguage < 0)
    {
        languageButton = new MenuButton(0.0f, -3.0f * r, 0.0f, languageText(TXT_CHANGELANGUAGE), L"");
        addNavigable(languageButton);
    }
    // Help goes at the bottom centre, level with Back.
    helpButton = new MenuButton(0.0f, static_cast<float>(-bottomEdge), 0.0f, languageText(TXT_HELP), L"");
    helpButton->setWidth(160);
    addNavigable(helpButton);
    addBackButton();
}

ContextOptions::~ContextOptions() {}

// Each button is checked on its own. A click pushes a new page that owns itself and is deleted
// when it closes.
void ContextOptions::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);

    ContextManager* stack = getGlobal()->contextManager;
    if (gameplayButton->wasClicked())
        stack->push(new ContextGameplay());
    if (controlsButton->wasClicked())
        stack->push(new ContextControls());
    if (graphicsButton->wasClicked())
        stack->push(new ContextGraphics());
    if (soundButton->wasClicked())
        stack->push(new ContextSound());
    if (networkButton->wasClicked())
        stack->push(new ContextNetworkWizard());
    // The null check covers builds without a language button.
    if (languageButton && languageButton->wasClicked())
    {
        LOG_FUNCTION(L"tickContents", L"Language change requested: restarting.");
        // Clearing defaultLanguage is what makes the restarted program ask for a language again.
        getIXO()->defaultLanguage = -1;
        bRestartRequested = true;
    }
    if (helpButton->wasClicked())
        stack->push(new ContextHelp());
}
