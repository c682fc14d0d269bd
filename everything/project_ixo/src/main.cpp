// The program's entry: the SDL event loop, one engine frame per pass, and the two top-level
// objects, the engine and the application object, built on the first pass (and again after a
// restart) and deleted at exit, the application object first.

#include <clocale>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "ContextManager.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Logger.h"
#include "Platform.h"
#include "TimeKeeper.h"
#include "Touch.h"

namespace
{
// SDL 1.2 button numbers.
const int SDL_BUTTON_NUMBER_LEFT = 1;
const int SDL_BUTTON_NUMBER_MIDDLE = 2;
const int SDL_BUTTON_NUMBER_RIGHT = 3;
const int SDL_BUTTON_NUMBER_WHEEL_UP = 4;
const int SDL_BUTTON_NUMBER_WHEEL_DOWN = 5;

// Engine mouse button indices.
const int MOUSE_LEFT = 0;
const int MOUSE_RIGHT = 1;
const int MOUSE_MIDDLE = 2;

const int WHEEL_NOTCH = 120;

// Left or right Alt, left or right Meta.
const int QUIT_MODIFIERS = KMOD_LALT | KMOD_RALT | KMOD_LMETA | KMOD_RMETA;

IxoInput* engineInput()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->input : nullptr;
}

double gameClock()
{
    Ixo* ixo = getIXO();
    return (ixo && ixo->timeKeeper) ? ixo->timeKeeper->getTime() : 0.0;
}

void windowFocusLost()
{
    Ixo* ixo = getIXO();
    if (!ixo)
        return;
    LOG_FUNCTION(L"windowFocusLost", L"Window focus lost.");
    ixo->bHasFocus = false;
}

void windowFocusGained()
{
    Ixo* ixo = getIXO();
    if (!ixo)
        return;
    LOG_FUNCTION(L"windowFocusGained", L"Window focus gained.");
    ixo->bHasFocus = true;
}

void mouseButtonDown(int x, int y, int button)
{
    IxoInput* input = engineInput();
    if (!input)
        return;
    int frame = getIXO()->frameNumber;
    input->setInputMode(1);
    input->onMouseButtonDown(button);
    if (button != MOUSE_LEFT || input->inputMode != 1)
        return;

    // A left press replaces every touch record by one that follows this press.
    input->touches.releaseAllChildren();
    Touch* touch = new Touch();
    double now = gameClock();
    touch->tag = 0;
    touch->pressFrame = frame + 1;
    touch->time = now;
    touch->previousTime = now;
    touch->windowPosition.x = static_cast<float>(x);
    touch->windowPosition.y = static_cast<float>(y);
    touch->startWindowPosition = touch->windowPosition;
    touch->previousWindowPosition = touch->windowPosition;
    input->touches.appendChild(touch);
}

void mouseButtonUp(int x, int y, int button)
{
    IxoInput* input = engineInput();
    if (!input)
        return;
    input->onMouseButtonUp(button);
    Touch* touch = input->inputMode == 1 ? input->getTouch(0) : nullptr;
    if (!touch)
        return;
    touch->previousTime = touch->time;
    touch->time = gameClock();
    touch->releaseFrame = getIXO()->frameNumber + 1;
    touch->tag = -1;
    touch->windowPosition.x = static_cast<float>(x);
    touch->windowPosition.y = static_cast<float>(y);
}

void mouseMoved(int x, int y)
{
    IxoInput* input = engineInput();
    if (!input)
        return;
    input->setInputMode(1);
    input->setMousePosition(x, y);
    Touch* touch = input->inputMode == 1 ? input->getTouch(0) : nullptr;
    if (!touch)
        return;
    touch->previousTime = touch->time;
    touch->time = gameClock();
    touch->motionFrame = getIXO()->frameNumber + 1;
    touch->previousWindowPosition = touch->windowPosition;
    touch->windowPosition.x = static_cast<float>(x);
    touch->windowPosition.y = static_cast<float>(y);
}

void mouseWheel(int delta)
{
    if (IxoInput* input = engineInput())
        input->addMouseWheel(delta);
}

// One SDL event as the entry module handles it: focus, the quit keys and the window's close
// request, the mouse; then the engine sees every event. True when the event asks the loop to end
// after the current pass.
bool handleEntryEvent(const SDL_Event& event)
{
    bool bQuit = false;
    switch (event.type)
    {
    case SDL_ACTIVEEVENT:
        if (event.active.state & SDL_APPINPUTFOCUS)
        {
            if (event.active.gain == 1)
                windowFocusGained();
            else
                windowFocusLost();
        }
        break;
    case SDL_KEYDOWN:
        if ((event.key.keysym.sym == SDLK_q || event.key.keysym.sym == SDLK_F4)
            && (event.key.keysym.mod & QUIT_MODIFIERS))
            bQuit = true;
        break;
    case SDL_MOUSEMOTION:
        mouseMoved(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        switch (event.button.button)
        {
        case SDL_BUTTON_NUMBER_LEFT: mouseButtonDown(event.button.x, event.button.y, MOUSE_LEFT); break;
        case SDL_BUTTON_NUMBER_MIDDLE: mouseButtonDown(event.button.x, event.button.y, MOUSE_MIDDLE); break;
        case SDL_BUTTON_NUMBER_RIGHT: mouseButtonDown(event.button.x, event.button.y, MOUSE_RIGHT); break;
        case SDL_BUTTON_NUMBER_WHEEL_UP: mouseWheel(WHEEL_NOTCH); break;
        case SDL_BUTTON_NUMBER_WHEEL_DOWN: mouseWheel(-WHEEL_NOTCH); break;
        default: break;
        }
        break;
    case SDL_MOUSEBUTTONUP:
        switch (event.button.button)
        {
        case SDL_BUTTON_NUMBER_LEFT: mouseButtonUp(event.button.x, event.button.y, MOUSE_LEFT); break;
        case SDL_BUTTON_NUMBER_MIDDLE: mouseButtonUp(event.button.x, event.button.y, MOUSE_MIDDLE); break;
        case SDL_BUTTON_NUMBER_RIGHT: mouseButtonUp(event.button.x, event.button.y, MOUSE_RIGHT); break;
        default: break;
        }
        break;
    case SDL_QUIT:
        bQuit = true;
        break;
    default:
        break;
    }
    if (Ixo* ixo = getIXO())
        ixo->sdlOnEvent(event);
    return bQuit;
}

// Deletes the application object, then the engine, with the audio device paused so that its
// callback does not run while they are taken down.
void deleteTopLevelObjects()
{
    SDL_PauseAudio(1);
    delete getGlobal();
    setGlobal(nullptr);
    delete getIXO();
    setIXO(nullptr);
}

// One frame step; false when the root context asks to quit.
bool createIXO()
{
    if (!getIXO())
    {
        Ixo* ixo = new Ixo();
        setIXO(ixo);
        setGlobal(createApplicationObject());
        getGlobal()->initPreLoader();
        LOG_FUNCTION(L"createIXO", L"Entering game loop.");
    }

    ContextManager* root = getGlobal()->contextManager;
    getIXO()->frame(root);
    if (root && root->bQuit)
        return false;

    if (bRestartRequested)
    {
        deleteTopLevelObjects();
        bRestartRequested = false;
    }
    return true;
}

// Starts the web browser on the address without waiting for it: a detached process tries each
// browser in turn, passing the address as the only argument (never through a shell), until one
// starts and ends successfully.
void startBrowser(const std::wstring& address)
{
    static const char* const browsers[] = { "firefox", "google-chrome", "chromium-browser", "konqueror" };
    std::string argument = wideToUtf8(address);

    pid_t chain = fork();
    if (chain != 0)
    {
        // The chain's parent ends at once (below), so only that short wait happens here; the
        // chain itself is adopted by init and never becomes a zombie of ours.
        if (chain > 0)
            waitpid(chain, nullptr, 0);
        return;
    }
    if (fork() != 0)
        _exit(0);
    for (const char* browser : browsers)
    {
        pid_t child = fork();
        if (child < 0)
            break;
        if (child == 0)
        {
            execlp(browser, browser, argument.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            break;
    }
    _exit(0);
}

void exitApplication()
{
    if (!getGlobal())
        return;
    std::wstring address = getGlobal()->exitAddress;
    deleteTopLevelObjects();
    if (!address.empty())
        startBrowser(address);
}
}

// Stores a character as typed in the current frame (queued behind any typed before it in the
// frame), as a key press with that translation would. Nothing in the program calls it: it is the
// way in for a platform whose text arrives without key events.
void injectTypedCharacter(int32_t character)
{
    if (IxoInput* input = engineInput())
        input->typeCharacter(character);
}

int main(int argc, char** argv)
{
    // Only the character type follows the user's locale: the configuration files rely on "."
    // decimals, so LC_NUMERIC stays "C".
    setlocale(LC_CTYPE, "");
    storeCommandLine(argc, argv);

    for (;;)
    {
        bool bQuitRequested = false;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (handleEntryEvent(event))
                bQuitRequested = true;

        if (!createIXO() || bQuitRequested)
            break;
    }

    exitApplication();
    return 0;
}
