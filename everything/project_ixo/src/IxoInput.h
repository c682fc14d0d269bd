#ifndef IXOINPUT_H
#define IXOINPUT_H

#include <cstdint>
#include <deque>
#include <string>

#include "IxoBase.h"
#include "Vector3.h"

class ClassInfo;
class Touch;
union SDL_Event;

// The engine's input part. Events (on the main thread, between frames) write pending state:
// keyDownPending for keyboard and joystick codes, mouseButtonState, the mouse position, the
// wheel and typedChar. update(), once per ticked frame, publishes it: keyDown becomes the pending
// flags and keyDownPrevious the flags of the frame before, so every reader sees one state per
// frame and a code is newly pressed when its byte is set in keyDown and clear in keyDownPrevious.
// A key, joystick button or mouse button pressed and released between two updates is seen down
// for one frame (and pressed in it), so a quick tap is never lost. Typed characters queue: the
// frame shows one in typedChar, and characters struck within one frame follow, one per frame, in
// order (the frame loop calls nextTypedCharacter at the end of every frame). update() also steps the touch
// records and moves the pointer (design coordinates: origin bottom-left, y up, 0..designWidth x
// 0..designHeight).
class IxoInput
{
public:
    enum
    {
        CODE_COUNT = 456, // the input code space (InputCodes.h names the codes)
        MOUSE_BUTTONS = 4,
        MAX_JOYSTICKS = 4,
        SDL_KEY_COUNT = 323,     // SDL 1.2 key symbols SDLK_FIRST .. SDLK_LAST - 1
        INPUT_MODE_KEYBOARD = 0, // no pointer input yet: keys and joysticks (the mode at construction)
        INPUT_MODE_MOUSE = 1,    // the pointer follows the system mouse
        INPUT_MODE_TOUCH = 2     // the pointer follows the first touch record
    };

    IxoInput();
    virtual ClassInfo* getClass() const;
    virtual ~IxoInput();
    // Leaving the running mode for the inactive one drops the touch records and the mouse flags.
    virtual void onIXOmodeChange(int oldMode, int newMode);

    static ClassInfo* staticClass();

    // Parks the pointer at the centre of the design screen and switches to touch mode.
    void setInputMode();
    // 1 mouse, 2 touch; a real change is logged and every live object is told.
    void setInputMode(int mode);

    void update();
    // Keyboard and joystick events; every other type is ignored.
    void handleEvent(const SDL_Event& event);
    void setMousePosition(int x, int y);
    void onMouseButtonDown(int button);
    void onMouseButtonUp(int button);
    void addMouseWheel(int amount);
    // A typed character (a key's translation, 8 for backspace): typedChar of this frame when it
    // has none yet, else queued behind the ones waiting. 0 is no character and is dropped.
    void typeCharacter(int32_t character);
    // The end of a frame: typedChar becomes the next queued character, or 0.
    void nextTypedCharacter();

    // The lowest code down now and not in the previous update; 0 when none.
    int getNewKeyPress() const;
    // A new key press, or the held key again when its repeat timer has run out; 0 when none.
    // Meant to be called once per frame (the pointer router does).
    int getRepeatedKeyPress();
    bool isMouseButtonDown(int button) const;
    bool isMouseButtonPressed(int button) const;
    bool isMouseButtonReleased(int button) const;

    // Stores the pointer as given (the next update clamps it); in mouse mode the system mouse is
    // moved there too.
    void setPointerPosition(float x, float y, float z);

    // Stick of joystick j after the dead zone, x right and y up, each -1..1; zero for j not below
    // joystickCount.
    Vector3 getStick(int j) const;
    // Hat 0 of joystick j as -1, 0 or 1 per axis, y up; zero for j not below joystickCount.
    Vector3 getHat(int j) const;
    // Stick plus hat, each axis clamped to -1..1.
    Vector3 getStickAndHat(int j) const;

    // Touch records by position in the list (dead ones count); a missing record reads false/null.
    Touch* getTouch(int index) const;
    bool isTouchPressed(int index) const;
    bool isTouchReleased(int index) const;
    bool isTouchDown(int index) const;
    bool isTouchTapped(int index) const;
    bool isTouchDragging(int index) const;
    IxoBase* getTouchHandler(int index) const;
    void setTouchHandler(int index, IxoBase* object);
    // The walks below pass over records marked dead.
    bool isAnyTouchPressed();
    bool isAnyTouchReleased();
    int countTouchesByUsage(int usage);
    Touch* findTouchByTag(int tag);
    // A synthetic tap at the pointer: pressed in the next frame, released and tapped in the one
    // after. The menus click with the keyboard or a joystick through it.
    void addTouchAtPointer();

    std::wstring keyNames[CODE_COUNT];    // display name of each input code; written by Language
    int32_t inputMode;                    // 0 at construction, 1 mouse, 2 touch
    int32_t modifiers;                    // 0 none, 1 shift, 2 control, 3 alt, 4 control+alt (any shift),
                                          // 5 control+shift, 6 alt+shift
    int32_t typedChar;                    // the typed character of this frame; 8 for backspace; 0 none
    std::deque<int32_t> typedQueue;       // characters typed after it, oldest first (at most 64)
    IxoBase touches;                      // the Touch records, in creation order
    Vector3 pointerPosition;              // design coordinates; z free (mouse mode: the wheel total)
    Vector3 pointerDelta;                 // pointer movement in the latest update, before clamping
    bool bTrackKeyboard;                  // setting: Unicode translation on, code flags published
    uint8_t keyDown[CODE_COUNT];          // 1 while the code is down in this frame
    uint8_t keyDownPrevious[CODE_COUNT];  // the same flags of the previous update
    double repeatRate;                    // setting, seconds between repeats of a held key
    double repeatDelay;                   // setting, seconds before a held key first repeats
    double repeatTimer;                   // seconds left until the held key repeats
    int32_t repeatKey;                    // the code that repeats; 0 none
    int32_t sdlKeyToCode[SDL_KEY_COUNT];  // SDL key symbol -> input code; 0 unmapped
    uint8_t keyDownPending[CODE_COUNT];   // written by events, published by the next update: 0 up,
                                          // 1 down, 2 pressed and released before the update
    bool bTrackJoystick;                  // setting: joysticks opened and their events used
    int32_t joystickCount;                // joysticks in use, 0..4; fixed after construction
    double joystickDeadZone;              // setting, fraction of the axis range; the application
                                          // overwrites it from its own option
    int32_t joystickAxisX[MAX_JOYSTICKS]; // latest raw SDL value of axis 0, -32768..32767
    int32_t joystickAxisY[MAX_JOYSTICKS]; // latest raw SDL value of axis 1 (grows downward)
    int32_t joystickHat[MAX_JOYSTICKS];   // latest SDL bits of hat 0: 1 up, 2 right, 4 down, 8 left
    std::wstring joystickNames[MAX_JOYSTICKS]; // "(n) name" shown by the menus
    uint8_t mouseButtonDown[MOUSE_BUTTONS];    // 0 left, 1 right, 2 middle; 3 never fed
    uint8_t mouseButtonDownPrevious[MOUSE_BUTTONS];
    int32_t mouseButtonState[MOUSE_BUTTONS]; // 0 released, 1 held, 2 pressed and released before an update
    int32_t mouseButtonPressFrame[MOUSE_BUTTONS]; // engine frame of the latest press; -1 none
    int32_t mouseWindowX;                         // window pixels of the latest motion
    int32_t mouseWindowY;
    int32_t mouseWheel; // +120 per notch up, -120 per notch down; never reset

private:
    void fillKeyTable();
    void openJoysticks();
    void handleJoystickEvent(const SDL_Event& event);
    // A key or joystick button released: 0, or 2 when its press has not been published yet.
    void releasePending(int code);
    // Writes the four direction codes of joystick j from a vector (strict comparisons with 0.5).
    void setDirectionCodes(int j, float x, float y);
    void updateModifiers();
    // Moves the system mouse to the pointer (mouse mode only, with a window).
    void warpMouseToPointer();

    IxoInput(const IxoInput&) = delete;
    IxoInput& operator=(const IxoInput&) = delete;
};

#endif
