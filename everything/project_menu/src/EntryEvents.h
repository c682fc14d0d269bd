#ifndef ENTRYEVENTS_H
#define ENTRYEVENTS_H

#include <cstdint>

union SDL_Event;

// How the program's entry module turns SDL events into engine state: window focus, the quit keys
// and the window's close request, and the mouse, whose left button also drives the input's touch
// record. The program's main loop, the probe programs and the tests all feed events through
// here, so each sees the translation the player gets. Every handler does nothing while there is
// no engine (or, where it touches input, no IxoInput). Main thread only.
class EntryEvents
{
public:
    // One SDL event: the entry module's own handling, then the engine's (Ixo::sdlOnEvent). True
    // when the event asks the main loop to end after the current pass (Alt or Meta with Q or F4,
    // or the window's close request).
    static bool handleEntryEvent(const SDL_Event& event);

    static void windowFocusLost();
    static void windowFocusGained();

    // x, y: window pixels of the event; button: the engine's index 0 left, 1 right, 2 middle.
    // A left press in mouse input mode replaces every touch record by one that follows it.
    static void mouseButtonDown(int x, int y, int button);
    static void mouseButtonUp(int x, int y, int button);
    static void mouseMoved(int x, int y);
    // delta: +120 a notch up, -120 a notch down.
    static void mouseWheel(int delta);
    // Stores a character as typed in the current frame (queued behind any typed before it in the
    // frame), as a key press with that translation would. Nothing in the program calls it: it is
    // the way in for a platform whose text arrives without key events.
    static void injectTypedCharacter(int32_t character);
};

#endif
