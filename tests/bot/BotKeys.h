#ifndef BOTKEYS_H
#define BOTKEYS_H

#include <cstdint>
#include <vector>

// The bot's hands on the keyboard and the mouse: key presses and releases, pointer moves and
// clicks as SDL events, queued in SDL's
// event queue beside what the window system sends (the pointer moved by the menus, focus) and
// delivered before each frame through the entry module's event handling, as the program's main
// loop delivers them.
// Keys are named by the engine's input codes (the codes the players' bindings hold) and turned
// back into the SDL key symbol that the input maps onto that code. Between two frames a key is
// held, released, or tapped (pressed and released before the next frame, which the input shows
// as pressed for one frame).
class BotKeys
{
public:
    BotKeys();

    // The keys wanted down for the next frame: presses for the new ones, releases for the ones
    // no longer wanted.
    void hold(const std::vector<int32_t>& codes);
    // Pressed and released before the next frame; a held key is released first.
    void tap(int32_t code, int32_t character = 0);
    // The mouse moved to a window pixel; the left button pressed or released there.
    void moveMouse(int x, int y);
    void leftButton(int x, int y, bool down);
    // Every held key released.
    void releaseAll();
    // Hands every queued SDL event to the entry module, as the main loop does between frames.
    static void deliver();

    // The SDL key symbol that the engine's input turns into the code; 0 when none does.
    static int symbolFor(int32_t code);

private:
    void send(int32_t code, bool down, int32_t character);

    std::vector<int32_t> held; // input codes down now
};

#endif
