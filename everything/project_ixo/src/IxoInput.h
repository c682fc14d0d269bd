#ifndef IXOINPUT_H
#define IXOINPUT_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "Vector3.h"

class ClassInfo;
class Touch;
union SDL_Event;

// The engine's input part: down-flags per input code published once per frame, mouse buttons,
// the wheel, the pointer, the touch list and the input mode.
// Stand-in: settings, mouse buttons, input mode and touch list; keyboard codes, key repeat,
// joysticks and the pointer's design position come with the real input.
class IxoInput
{
public:
    enum { CODE_COUNT = 456, MOUSE_BUTTONS = 4 };

    IxoInput();
    virtual ClassInfo* getClass() const;
    virtual ~IxoInput();
    virtual void onIXOmodeChange(int oldMode, int newMode);

    static ClassInfo* staticClass();

    // Parks the pointer at the centre of the design screen and switches to touch mode.
    void setInputMode();
    // 1 mouse, 2 touch; a real change is logged and every live object is told.
    void setInputMode(int mode);

    void update();
    void handleEvent(const SDL_Event& event);
    void setMousePosition(int x, int y);
    void onMouseButtonDown(int button);
    void onMouseButtonUp(int button);
    void addMouseWheel(int amount);

    Touch* getTouch(int index) const;

    std::wstring keyNames[CODE_COUNT];  // display name of each input code; written by Language
    int32_t inputMode;                  // 0 at construction, 1 mouse, 2 touch
    int32_t modifiers;                  // 0 none, 1 shift, 2 control, 3 alt, 4 control+alt, 5 control+shift, 6 alt+shift
    int32_t typedChar;                  // character of the last key press of the frame; 0 none
    IxoBase touches;                    // the Touch records, in creation order
    Vector3 pointerPosition;            // design coordinates, origin bottom-left, y upward
    Vector3 pointerDelta;               // pointer movement in the latest update
    bool bTrackKeyboard;                // setting
    uint8_t keyDown[CODE_COUNT];        // 1 while the code is down in this frame
    uint8_t keyDownPrevious[CODE_COUNT];// the same flags of the previous update
    double repeatRate;                  // setting, seconds between repeats of a held key
    double repeatDelay;                 // setting, seconds before a held key first repeats
    uint8_t keyDownPending[CODE_COUNT]; // written by events, published by the next update
    bool bTrackJoystick;                // setting
    double joystickDeadZone;            // setting, fraction of the axis range
    uint8_t mouseButtonDown[MOUSE_BUTTONS];         // 0 left, 1 right, 2 middle
    uint8_t mouseButtonDownPrevious[MOUSE_BUTTONS];
    int32_t mouseButtonState[MOUSE_BUTTONS];        // 0 released, 1 held, 2 pressed and released before an update
    int32_t mouseButtonPressFrame[MOUSE_BUTTONS];   // engine frame of the latest press; -1 none
    int32_t mouseWindowX;               // window pixels of the latest motion
    int32_t mouseWindowY;
    int32_t mouseWheel;                 // +120 per notch up, -120 per notch down; never reset
};

#endif
