// An engine without window or devices that holds a real IxoInput and PointerRouter, so that the
// input's per-frame publishing, the touch records and the router run as in the frame loop, fed
// with SDL events built in memory. Without a video device the input takes window pixels as
// design units unchanged, which keeps the expected positions readable.

#ifndef INPUTFIXTURE_H
#define INPUTFIXTURE_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <SDL.h>

#include "ByteBuffer.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "MemoryIniFile.h"
#include "PointerRouter.h"
#include "Touch.h"

class InputFixture : public ::testing::Test
{
protected:
    // settings: the user configuration text; joysticks are off unless it says otherwise.
    explicit InputFixture(const std::string& settings = "[IxoInput]\nbTrackJoystick=No\n")
        : engine(new Ixo(Ixo::WithoutParts()))
    {
        engine->userConfig =
            new MemoryIniFile(ByteBuffer(settings.data(), static_cast<int32_t>(settings.size())));
        setFrameDelta(0.0625);
        engine->pointerRouter = new PointerRouter();
        engine->input = new IxoInput();
        input = engine->input;
        router = engine->pointerRouter;
    }

    ~InputFixture() override { delete engine; }

    // The pacer's period as the frame loop sees it (getFrameDelta), seconds.
    void setFrameDelta(double seconds)
    {
        engine->frameTimer.previousDeadline = 0.0;
        engine->frameTimer.nextDeadline = seconds;
    }

    // The input's part of one ticked frame: the counter advances, then the update publishes.
    void update()
    {
        ++engine->frameNumber;
        input->update();
    }

    // The end of a frame: the frame loop moves on to the next queued typed character.
    void endFrame() { input->nextTypedCharacter(); }

    static SDL_Event keyEvent(int symbol, bool down, int unicode = 0)
    {
        SDL_Event event;
        std::memset(&event, 0, sizeof event);
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.type = event.type;
        event.key.keysym.sym = static_cast<SDLKey>(symbol);
        event.key.keysym.unicode = static_cast<Uint16>(unicode);
        return event;
    }

    void keyDown(int symbol, int unicode = 0) { input->handleEvent(keyEvent(symbol, true, unicode)); }
    void keyUp(int symbol) { input->handleEvent(keyEvent(symbol, false)); }

    // What the entry module does for the mouse (x, y in window pixels).
    void mousePress(int x, int y, int button = 0)
    {
        int frame = engine->frameNumber;
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        input->onMouseButtonDown(button);
        if (button != 0)
            return;
        input->touches.releaseAllChildren();
        Touch* touch = new Touch();
        touch->tag = 0;
        touch->pressFrame = frame + 1;
        touch->time = touch->previousTime = clock;
        touch->windowPosition = Vector3(static_cast<float>(x), static_cast<float>(y), 0.0f);
        touch->startWindowPosition = touch->windowPosition;
        touch->previousWindowPosition = touch->windowPosition;
        input->touches.appendChild(touch);
    }

    void mouseRelease(int x, int y, int button = 0)
    {
        input->onMouseButtonUp(button);
        Touch* touch = input->getTouch(0);
        if (!touch)
            return;
        touch->previousTime = touch->time;
        touch->time = clock;
        touch->releaseFrame = engine->frameNumber + 1;
        touch->tag = -1;
        touch->windowPosition.x = static_cast<float>(x);
        touch->windowPosition.y = static_cast<float>(y);
    }

    void mouseMove(int x, int y)
    {
        input->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        input->setMousePosition(x, y);
        Touch* touch = input->getTouch(0);
        if (!touch)
            return;
        touch->previousTime = touch->time;
        touch->time = clock;
        touch->motionFrame = engine->frameNumber + 1;
        touch->previousWindowPosition = touch->windowPosition;
        touch->windowPosition.x = static_cast<float>(x);
        touch->windowPosition.y = static_cast<float>(y);
    }

    Ixo* engine;
    IxoInput* input;
    PointerRouter* router;
    double clock = 0.0; // the game clock the mouse handlers stamp samples with, seconds
};

#endif
