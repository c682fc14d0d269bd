/*
 * Builds the main menu and runs its buttons. The constructor lays out the logo near the top, the
 * player button and four MenuButtons stacked one row spacing apart downward, and the web-site and
 * Quit buttons in the bottom corners. Each tick runs the base first, so the buttons' click state
 * is current, then checks the crash key and the four buttons. Opened screens go onto the shared
 * stack and become active in the next tick. Saving on entry means returning from any screen pushed
 * here writes the settings.
 */
#include "ContextMain.h"

#include "ContextAbout.h"
#include "ContextHighscores.h"
#include "ContextManager.h"
#include "ContextMenuBackground.h"
#include "ContextOptions.h"
#include "ErrorManager.h"
#include "GUIlinkButton.h"
#include "GUIplayerButton.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Language.h"
#include "MenuButton.h"
#include "MenuButtonBack.h"
#include "MenuLogo.h"
#include "Platform.h"
#include "SnowLayer.h"

namespace
{
// The crash key's report names this site, whatever the file and line of the code are today, so
// that reports of different builds compare.
const char* const CRASH_FUNCTION = "tickContents";
const char* const CRASH_FILE = "ContextMain.cpp";
// A fixed line number, so the report stays the same when the code around it moves.
const int CRASH_LINE = 72;

// Falls back to the constant while the graphics object does not exist yet.
int designHeight()
{
    IxoGraphics* graphics = getIXO()->graphics;
    return graphics ? graphics->designHeight : IxoGraphics::DESIGN_HEIGHT;
}
}

std::wstring ContextMain::websiteAddress()
{
    return std::wstring(L"http://") + WEB_SERVER_HOST + L"/?src=" + BUILD_ID + L"v" + BUILD_VERSION;
}

// The four button pointers start null; each is set once its button exists.
ContextMain::ContextMain()
    : startButton(nullptr), highscoresButton(nullptr), optionsButton(nullptr), creditsButton(nullptr)
{
    bDeleteWhenClosed = true;
    bConfirmEscape = true;
    Global* application = getGlobal();
    pBackground = application->menuBackground;
    pForeground = application->snowLayer;

    const float s = static_cast<float>(rowSpacing);
    const float right = static_cast<float>(rightEdge);
    const float bottom = static_cast<float>(bottomEdge);

    MenuLogo* logo = new MenuLogo(true);
    // The logo's centre sits 80 units below the top edge: with a design height of 600 it is at y
    // 220.
    logo->position = Vector3(0.0f, designHeight() / 2 - 80.0f, 0.0f);
    logo->setScale(LOGO_SCALE);
    appendChild(logo);

    addNavigable(new GUIplayerButton());
    // With a row spacing of 50 the four buttons sit at y -50, -100, -150 and -200, under the
    // player button.
    startButton = new MenuButton(0.0f, -s, 0.0f, languageText(TXT_STARTGAME), L"");
    addNavigable(startButton);
    highscoresButton = new MenuButton(0.0f, -2.0f * s, 0.0f, languageText(TXT_HIGHSCORES), L"");
    addNavigable(highscoresButton);
    optionsButton = new MenuButton(0.0f, -3.0f * s, 0.0f, languageText(TXT_OPTIONSDOTS), L"");
    addNavigable(optionsButton);
    creditsButton = new MenuButton(0.0f, -4.0f * s, 0.0f, languageText(TXT_CREDITS), L"");
    addNavigable(creditsButton);

    // A 160-wide button centred 80 units in from the right edge ends flush with it. Quit mirrors
    // this on the left.
    GUIlinkButton* website = new GUIlinkButton(right - 80.0f, -bottom, 0.0f, languageText(TXT_WEBSITE),
                                               languageText(TXT_WEBSITEHINT));
    website->address = websiteAddress();
    website->setWidth(LINK_BUTTON_WIDTH);
    addNavigable(website);

    MenuButtonBack* quit = new MenuButtonBack(80.0f - right, -bottom, 0.0f, languageText(TXT_QUIT), L"");
    quit->setWidth(LINK_BUTTON_WIDTH);
    addNavigable(quit);
}

ContextMain::~ContextMain() {}

void ContextMain::startGame() {}

// This runs on every activation, not only the first, so changes made in a screen opened from here
// are saved on return.
void ContextMain::onEnter(bool firstTime)
{
    MenuContext::onEnter(firstTime);
    getGlobal()->saveUserData();
}

void ContextMain::onLeave(bool closing)
{
    MenuContext::onLeave(closing);
}

void ContextMain::tickContents(double time, double dt)
{
    MenuContext::tickContents(time, dt);

    IxoInput* input = getIXO()->input;
    // The key counts only on the tick it goes down, so one press raises one error. The modifier
    // state must match exactly.
    if (input && input->keyDown[CRASH_KEY_CODE] && !input->keyDownPrevious[CRASH_KEY_CODE] &&
        input->modifiers == CRASH_MODIFIERS)
        ErrorManager::fatal(CRASH_FUNCTION, CRASH_FILE, CRASH_LINE, L"Crash requested.");

    ContextManager* stack = getGlobal()->contextManager;
    // Each clicked button acts in the same tick. startGame runs at once, while the pushed screens
    // wait for the stack's next tick.
    if (startButton->wasClicked())
        startGame();
    if (optionsButton->wasClicked())
        stack->push(new ContextOptions());
    if (highscoresButton->wasClicked())
        stack->push(new ContextHighscores());
    if (creditsButton->wasClicked())
        stack->push(new ContextAbout());
}
