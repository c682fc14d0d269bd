/*
 * Turns engine input codes into SDL key events, and window pixels into SDL mouse motion and
 * left-button events, pushing each onto SDL's queue; deliver later drains that queue into the
 * entry module's handler. The held list records which codes are down, so hold sends only the
 * changes between frames, while tap and releaseAll work through the same list.
 */
#include "BotKeys.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "EntryEvents.h"
#include "Ixo.h"
#include "IxoInput.h"

BotKeys::BotKeys() {}

// Scans every SDL symbol from 1 up in the input's table and returns the lowest one mapped to the
// code; 0 means no symbol maps to it.
int BotKeys::symbolFor(int32_t code)
{
    const IxoInput* input = getIXO()->input;
    for (int symbol = 1; symbol < IxoInput::SDL_KEY_COUNT; ++symbol)
        if (input->sdlKeyToCode[symbol] == code)
            return symbol;
    return 0;
}

void BotKeys::send(int32_t code, bool down, int32_t character)
{
    const int symbol = symbolFor(code);
    // A code that no key maps onto produces no event, so an unbound action is silently skipped.
    if (symbol == 0)
        return;
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = static_cast<SDLKey>(symbol);
    // The character goes only with the press; a release always carries 0.
    event.key.keysym.unicode = static_cast<Uint16>(down ? character : 0);
    SDL_PushEvent(&event);
}

void BotKeys::deliver()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        EntryEvents::handleEntryEvent(event);
    }
}

void BotKeys::moveMouse(int x, int y)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = static_cast<Uint16>(x);
    event.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

void BotKeys::leftButton(int x, int y, bool down)
{
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.type = event.type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = static_cast<Uint16>(x);
    event.button.y = static_cast<Uint16>(y);
    SDL_PushEvent(&event);
}

void BotKeys::hold(const std::vector<int32_t>& codes)
{
    for (auto it = held.begin(); it != held.end();)
    {
        if (std::find(codes.begin(), codes.end(), *it) == codes.end())
        {
            send(*it, false, 0);
            it = held.erase(it);
        }
        else
        {
            ++it;
        }
    }
    // Codes of 0 or below are never pressed, and a code already in held is not pressed again, so a
    // duplicate in codes gives a single press.
    for (int32_t code : codes)
        if (code > 0 && std::find(held.begin(), held.end(), code) == held.end())
        {
            send(code, true, 0);
            held.push_back(code);
        }
}

void BotKeys::tap(int32_t code, int32_t character)
{
    auto it = std::find(held.begin(), held.end(), code);
    // A held key is released first, so the press that follows is a new down edge rather than a key
    // that is already down.
    if (it != held.end())
    {
        send(code, false, 0);
        held.erase(it);
    }
    send(code, true, character);
    send(code, false, 0);
}

void BotKeys::releaseAll()
{
    hold({});
}
