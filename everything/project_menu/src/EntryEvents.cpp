/*
 * Translates SDL 1.2 events into engine calls. handleEntryEvent sorts each event: focus changes go
 * to the focus handlers, and Alt or Meta with Q or F4, or SDL_QUIT, set the quit result. Wheel
 * buttons become steps of plus or minus 120, and the left, middle and right buttons are mapped to
 * engine indices. The mouse handlers keep touch record 0 in step with the pointer: a left press
 * creates it with tag 0, motion updates its times and positions, and a release stamps its release
 * frame and sets tag -1. Every event is then handed on to the engine.
 */
#include "EntryEvents.h"

#include <SDL.h>

#include "Ixo.h"
#include "IxoInput.h"
#include "Logger.h"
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

// The step of one notch, passed to addMouseWheel as +120 for up or -120 for down.
const int WHEEL_NOTCH = 120;

// Left or right Alt, left or right Meta.
const int QUIT_MODIFIERS = KMOD_LALT | KMOD_RALT | KMOD_LMETA | KMOD_RMETA;

// The engine's index of an SDL mouse button; -1 for the wheel and any other button.
int engineButton(int sdlButton)
{
    // Wheel buttons 4 and 5 fall to -1 here, so the caller tests for the wheel before mapping.
    switch (sdlButton)
    {
    case SDL_BUTTON_NUMBER_LEFT:
        return MOUSE_LEFT;
    case SDL_BUTTON_NUMBER_MIDDLE:
        return MOUSE_MIDDLE;
    case SDL_BUTTON_NUMBER_RIGHT:
        return MOUSE_RIGHT;
    default:
        return -1;
    }
}

IxoInput* engineInput()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->input : nullptr;
}

// The held touch record that the mouse drives: record 0 while the input is in mouse mode.
Touch* mouseTouch(IxoInput* input)
{
    // Null outside mouse mode, so motion and release in any other mode leave the touch records
    // alone.
    return input->inputMode == IxoInput::INPUT_MODE_MOUSE ? input->getTouch(0) : nullptr;
}
}

void EntryEvents::windowFocusLost()
{
    Ixo* ixo = getIXO();
    if (!ixo)
        return;
    LOG_FUNCTION(L"windowFocusLost", L"Window focus lost.");
    ixo->bHasFocus = false;
}

void EntryEvents::windowFocusGained()
{
    Ixo* ixo = getIXO();
    if (!ixo)
        return;
    LOG_FUNCTION(L"windowFocusGained", L"Window focus gained.");
    ixo->bHasFocus = true;
}

void EntryEvents::mouseButtonDown(int x, int y, int button)
{
    IxoInput* input = engineInput();
    if (!input)
        return;
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    input->onMouseButtonDown(button);
    // The mode is checked again after onMouseButtonDown; only a left press that is still in mouse
    // mode creates a touch record.
    if (button != MOUSE_LEFT || input->inputMode != IxoInput::INPUT_MODE_MOUSE)
        return;

    // A left press replaces every touch record by one that follows this press; the left
    // button holds it (tag 0) until its release.
    input->touches.releaseAllChildren();
    // The new record is stamped with the next frame number and the current game time.
    Touch* touch = new Touch(Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f),
                             getIXO()->frameNumber + 1, getGameTime());
    touch->tag = 0;
    input->touches.appendChild(touch);
}

void EntryEvents::mouseButtonUp(int x, int y, int button)
{
    IxoInput* input = engineInput();
    if (!input)
        return;
    input->onMouseButtonUp(button);
    Touch* touch = mouseTouch(input);
    if (!touch)
        return;
    // previousTime keeps the interval since the last update, and tag -1 marks the record as no
    // longer held by the button.
    touch->previousTime = touch->time;
    touch->time = getGameTime();
    touch->releaseFrame = getIXO()->frameNumber + 1;
    touch->tag = -1;
    touch->windowPosition.x = static_cast<float>(x);
    touch->windowPosition.y = static_cast<float>(y);
}

void EntryEvents::mouseMoved(int x, int y)
{
    IxoInput* input = engineInput();
    if (!input)
        return;
    input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    input->setMousePosition(x, y);
    Touch* touch = mouseTouch(input);
    if (!touch)
        return;
    touch->previousTime = touch->time;
    touch->time = getGameTime();
    // Motion also stamps the next frame, and the old window position is saved before the new one
    // is written.
    touch->motionFrame = getIXO()->frameNumber + 1;
    touch->previousWindowPosition = touch->windowPosition;
    touch->windowPosition.x = static_cast<float>(x);
    touch->windowPosition.y = static_cast<float>(y);
}

void EntryEvents::mouseWheel(int delta)
{
    if (IxoInput* input = engineInput())
        input->addMouseWheel(delta);
}

bool EntryEvents::handleEntryEvent(const SDL_Event& event)
{
    bool bQuit = false;
    switch (event.type)
    {
    case SDL_ACTIVEEVENT:
        // Only input-focus changes count here; gain 1 means gained, and any other value means
        // lost.
        if (event.active.state & SDL_APPINPUTFOCUS)
        {
            if (event.active.gain == 1)
                windowFocusGained();
            else
                windowFocusLost();
        }
        break;
    case SDL_KEYDOWN:
        // Example: Alt+F4 or Meta+Q quits, while a plain Q or F4 does not.
        if ((event.key.keysym.sym == SDLK_q || event.key.keysym.sym == SDLK_F4) &&
            (event.key.keysym.mod & QUIT_MODIFIERS))
            bQuit = true;
        break;
    case SDL_MOUSEMOTION:
        mouseMoved(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_NUMBER_WHEEL_UP)
            mouseWheel(WHEEL_NOTCH);
        else if (event.button.button == SDL_BUTTON_NUMBER_WHEEL_DOWN)
            mouseWheel(-WHEEL_NOTCH);
        else if (engineButton(event.button.button) >= 0)
            mouseButtonDown(event.button.x, event.button.y, engineButton(event.button.button));
        break;
    case SDL_MOUSEBUTTONUP:
        if (engineButton(event.button.button) >= 0)
            mouseButtonUp(event.button.x, event.button.y, engineButton(event.button.button));
        break;
    case SDL_QUIT:
        bQuit = true;
        break;
    default:
        break;
    }
    // The engine receives every event, including the ones handled above and the quit events.
    if (Ixo* ixo = getIXO())
        ixo->sdlOnEvent(event);
    return bQuit;
}

void EntryEvents::injectTypedCharacter(int32_t character)
{
    if (IxoInput* input = engineInput())
        input->typeCharacter(character);
}
