#include "IxoInput.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/XKBlib.h>
#endif

#include "ChildIterator.h"
#include "ClassInfo.h"
#include "IxoAssert.h"
#include "Ixo.h"
#include "InputCodes.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "TimeKeeper.h"
#include "Touch.h"
#include "WideString.h"

static ClassInfo ixoInputClass(L"IxoInput", nullptr, nullptr);

namespace
{
const wchar_t* const SECTION = L"IxoInput";

// The settings' working ranges. A dead zone of 1 divides by zero and one below 0 pushes the stick
// beyond full travel; a repeat period of 0 repeats a held key every frame, and long periods or
// delays make a held key seem dead.
const double DEAD_ZONE_HIGHEST = 0.9;   // fraction of the axis range
const double REPEAT_RATE_LOWEST = 0.01; // seconds
const double REPEAT_TIME_HIGHEST = 5.0; // seconds, for the period and the first delay

// SDL's axis range is -32768..32767; dividing by 32768 puts -32768 exactly on -1.
const float AXIS_RANGE = 32768.0f;

// Rescaled stick components beyond this set the direction codes.
const float DIRECTION_THRESHOLD = 0.5f;

// A held key must stay down from its press to its release. The X server repeats a held key as
// release-and-press pairs, and SDL takes a pair for a repeat only when the press is already
// queued as it reads the release; on a busy machine the press comes a moment later, and the key
// reads as released for a frame and pressed anew (a held fire key fires as if tapped). With
// detectable auto-repeat the server sends the repeated presses alone, which SDL drops for a key
// that is already down. Without an X display (tests, other video drivers) nothing is asked.
void askForDetectableAutoRepeat()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
        return;
    info.info.x11.lock_func();
    Bool supported = False;
    XkbSetDetectableAutoRepeat(info.info.x11.display, True, &supported);
    info.info.x11.unlock_func();
#endif
}

// Window pixels to design units through the video device. Without one (tests of the input
// alone) the point passes through unchanged.
Vector3 windowToDesign(float x, float y, float z)
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->graphics)
        return ixo->graphics->windowToDesign(x, y, z);
    return Vector3(x, y, z);
}

Vector3 designToWindow(float x, float y, float z)
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->graphics)
        return ixo->graphics->designToWindow(x, y, z);
    return Vector3(x, y, z);
}

void designSize(int& width, int& height)
{
    Ixo* ixo = getIXO();
    IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;
    width = graphics ? graphics->designWidth : 800;
    height = graphics ? graphics->designHeight : 480;
}

int currentFrame()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->frameNumber : 0;
}

// Dead zone rescaling of one stick component: 0 inside the zone (its edge included), then
// linear up to 1 at full deflection, clamped to -1..1.
float applyDeadZone(float v, double deadZone)
{
    float magnitude = std::fabs(v);
    if (!(magnitude > deadZone))
        return 0.0f;
    float scaled = static_cast<float>((magnitude - deadZone) / (1.0 - deadZone));
    float result = v < 0.0f ? -scaled : scaled;
    if (result > 1.0f)
        result = 1.0f;
    if (result < -1.0f)
        result = -1.0f;
    return result;
}

float clampUnit(float v)
{
    return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

// A window coordinate handed to SDL_WarpMouse: truncated toward zero into 0..65535.
uint16_t toWarpCoordinate(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 65535.0f)
        return 65535;
    return static_cast<uint16_t>(v);
}
}

ClassInfo* IxoInput::staticClass()
{
    return &ixoInputClass;
}

ClassInfo* IxoInput::getClass() const
{
    return &ixoInputClass;
}

IxoInput::IxoInput()
    : inputMode(0), modifiers(0), typedChar(0), bTrackKeyboard(true), repeatRate(0.1), repeatDelay(0.25),
      repeatTimer(0.0), repeatKey(0), bTrackJoystick(true), joystickCount(0), joystickDeadZone(0.2),
      mouseWindowX(0), mouseWindowY(0), mouseWheel(0)
{
    std::memset(keyDown, 0, sizeof keyDown);
    std::memset(keyDownPrevious, 0, sizeof keyDownPrevious);
    std::memset(keyDownPending, 0, sizeof keyDownPending);
    std::memset(mouseButtonDown, 0, sizeof mouseButtonDown);
    std::memset(mouseButtonDownPrevious, 0, sizeof mouseButtonDownPrevious);
    for (int i = 0; i < MOUSE_BUTTONS; ++i)
    {
        mouseButtonState[i] = 0;
        mouseButtonPressFrame[i] = -1;
    }
    for (int j = 0; j < MAX_JOYSTICKS; ++j)
    {
        joystickAxisX[j] = 0;
        joystickAxisY[j] = 0;
        joystickHat[j] = 0;
        joystickNames[j] = formatString(L"(%d) --", j + 1);
    }
    LOG_FUNCTION(L"IxoInput", L"Starting...");

    // The pointer must stay absolute. With the system cursor hidden and the input grabbed (the
    // full screen in release mode) SDL's X11 backend would otherwise switch to relative motion:
    // a warp then moves only SDL's own copy of the position while the system pointer stays
    // put, and every later absolute motion (tablets, touch screens, virtual and remote
    // pointers) lands offset by the warp, so the pointer no longer follows the device after
    // the menus moved it by keys. SDL reads this each time it re-checks the mouse mode, and
    // the grab still keeps the pointer inside the window.
    setenv("SDL_MOUSE_RELATIVE", "0", 1);

    fillKeyTable();

    Ixo* ixo = getIXO();
    if (MemoryIniFile* config = ixo ? ixo->userConfig : nullptr)
    {
        bTrackKeyboard = config->readBool(SECTION, L"bTrackKeyboard", true);
        bTrackJoystick = config->readBool(SECTION, L"bTrackJoystick", true);
        joystickDeadZone =
            config->readDoubleInRange(SECTION, L"joystickDeadZone", 0.2, 0.0, DEAD_ZONE_HIGHEST);
        repeatRate =
            config->readDoubleInRange(SECTION, L"repeatRate", 0.1, REPEAT_RATE_LOWEST, REPEAT_TIME_HIGHEST);
        repeatDelay = config->readDoubleInRange(SECTION, L"repeatDelay", 0.25, 0.0, REPEAT_TIME_HIGHEST);
    }

    if (bTrackKeyboard)
    {
        LOG_FUNCTION(L"IxoInput", L"Grabbing keyboard.");
        SDL_EnableUNICODE(1);
        askForDetectableAutoRepeat();
    }
    if (bTrackJoystick)
        openJoysticks();
    LOG_FUNCTION(L"IxoInput", L"Started.");
}

IxoInput::~IxoInput()
{
    // The touch records go with the touches node; the joysticks stay open until SDL shuts down.
}

void IxoInput::fillKeyTable()
{
    for (int i = 0; i < SDL_KEY_COUNT; ++i)
        sdlKeyToCode[i] = 0;

    // clang-format off
    static const int letters[26] = {
        DIK_A, DIK_B, DIK_C, DIK_D, DIK_E, DIK_F, DIK_G, DIK_H, DIK_I, DIK_J, DIK_K, DIK_L, DIK_M,
        DIK_N, DIK_O, DIK_P, DIK_Q, DIK_R, DIK_S, DIK_T, DIK_U, DIK_V, DIK_W, DIK_X, DIK_Y, DIK_Z
    };
    // clang-format on
    for (int i = 0; i < 26; ++i)
        sdlKeyToCode[SDLK_a + i] = letters[i];

    static const int digits[10] = {DIK_0, DIK_1, DIK_2, DIK_3, DIK_4, DIK_5, DIK_6, DIK_7, DIK_8, DIK_9};
    // clang-format off
    static const int keypad[10] = {
        DIK_NUMPAD0, DIK_NUMPAD1, DIK_NUMPAD2, DIK_NUMPAD3, DIK_NUMPAD4, DIK_NUMPAD5, DIK_NUMPAD6,
        DIK_NUMPAD7, DIK_NUMPAD8, DIK_NUMPAD9
    };
    // clang-format on
    for (int i = 0; i < 10; ++i)
    {
        sdlKeyToCode[SDLK_0 + i] = digits[i];
        sdlKeyToCode[SDLK_KP0 + i] = keypad[i];
    }

    // clang-format off
    static const int functionKeys[15] = {
        DIK_F1, DIK_F2, DIK_F3, DIK_F4, DIK_F5, DIK_F6, DIK_F7, DIK_F8, DIK_F9, DIK_F10, DIK_F11,
        DIK_F12, DIK_F13, DIK_F14, DIK_F15
    };
    // clang-format on
    for (int i = 0; i < 15; ++i)
        sdlKeyToCode[SDLK_F1 + i] = functionKeys[i];

    // clang-format off
    static const int pairs[][2] = {
        // The same key under its DirectInput name.
        { SDLK_BACKSPACE, DIK_BACK }, { SDLK_TAB, DIK_TAB }, { SDLK_RETURN, DIK_RETURN },
        { SDLK_PAUSE, DIK_PAUSE }, { SDLK_ESCAPE, DIK_ESCAPE }, { SDLK_SPACE, DIK_SPACE },
        { SDLK_QUOTE, DIK_APOSTROPHE }, { SDLK_COMMA, DIK_COMMA }, { SDLK_MINUS, DIK_MINUS },
        { SDLK_PERIOD, DIK_PERIOD }, { SDLK_SLASH, DIK_SLASH }, { SDLK_SEMICOLON, DIK_SEMICOLON },
        { SDLK_EQUALS, DIK_EQUALS }, { SDLK_LEFTBRACKET, DIK_LBRACKET },
        { SDLK_BACKSLASH, DIK_BACKSLASH }, { SDLK_RIGHTBRACKET, DIK_RBRACKET },
        { SDLK_BACKQUOTE, DIK_GRAVE }, { SDLK_DELETE, DIK_DELETE }, { SDLK_KP_PERIOD, DIK_DECIMAL },
        { SDLK_KP_DIVIDE, DIK_DIVIDE }, { SDLK_KP_MULTIPLY, DIK_MULTIPLY },
        { SDLK_KP_MINUS, DIK_SUBTRACT }, { SDLK_KP_PLUS, DIK_ADD },
        { SDLK_KP_ENTER, DIK_NUMPADENTER }, { SDLK_KP_EQUALS, DIK_NUMPADEQUALS },
        { SDLK_UP, DIK_UP }, { SDLK_DOWN, DIK_DOWN }, { SDLK_RIGHT, DIK_RIGHT },
        { SDLK_LEFT, DIK_LEFT }, { SDLK_INSERT, DIK_INSERT }, { SDLK_HOME, DIK_HOME },
        { SDLK_END, DIK_END }, { SDLK_PAGEUP, DIK_PRIOR }, { SDLK_PAGEDOWN, DIK_NEXT },
        { SDLK_NUMLOCK, DIK_NUMLOCK }, { SDLK_CAPSLOCK, DIK_CAPITAL }, { SDLK_SCROLLOCK, DIK_SCROLL },
        { SDLK_RSHIFT, DIK_RSHIFT }, { SDLK_LSHIFT, DIK_LSHIFT }, { SDLK_RCTRL, DIK_RCONTROL },
        { SDLK_LCTRL, DIK_LCONTROL }, { SDLK_RALT, DIK_RMENU }, { SDLK_LALT, DIK_LMENU },
        { SDLK_LSUPER, DIK_LWIN }, { SDLK_PRINT, DIK_SYSRQ }, { SDLK_SYSREQ, DIK_SYSRQ },
        // Shifted symbols onto the key that carries them.
        { SDLK_EXCLAIM, DIK_1 }, { SDLK_QUOTEDBL, DIK_2 }, { SDLK_AT, DIK_2 }, { SDLK_HASH, DIK_3 },
        { SDLK_DOLLAR, DIK_4 }, { SDLK_AMPERSAND, DIK_5 }, { SDLK_CARET, DIK_6 },
        { SDLK_ASTERISK, DIK_8 }, { SDLK_LEFTPAREN, DIK_9 }, { SDLK_RIGHTPAREN, DIK_0 },
        { SDLK_UNDERSCORE, DIK_MINUS }, { SDLK_PLUS, DIK_EQUALS }, { SDLK_COLON, DIK_SEMICOLON },
        { SDLK_LESS, DIK_COMMA }, { SDLK_GREATER, DIK_PERIOD }, { SDLK_QUESTION, DIK_SLASH },
        // Other keys.
        { SDLK_RMETA, DIK_RMENU }, { SDLK_MODE, DIK_RMENU }, { SDLK_LMETA, DIK_LMENU },
        { SDLK_RSUPER, DIK_APPS }, { SDLK_BREAK, DIK_PAUSE }
    };
    // clang-format on
    for (const auto& pair : pairs)
        sdlKeyToCode[pair[0]] = pair[1];
}

void IxoInput::openJoysticks()
{
    LOG_FUNCTION(L"IxoInput", L"Grabbing joystick.");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        ASSERTION_FAILED(utf8ToWide(SDL_GetError()), L"SDL_InitSubSystem(SDL_INIT_JOYSTICK)==0");
    int count = SDL_NumJoysticks();
    LOG_FUNCTION(L"IxoInput", L"System has %d joysticks.", count);
    for (int i = 0; i < count; ++i)
    {
        const char* name = SDL_JoystickName(i);
        std::wstring wideName = utf8ToWide(name ? name : "");
        LOG_FUNCTION(L"IxoInput", L"\tJoystick %i: %s", i, wideName.c_str());
        if (i < MAX_JOYSTICKS)
            joystickNames[i] = formatString(L"(%d) %s", i + 1, wideName.c_str());
    }
    joystickCount = count < MAX_JOYSTICKS + 1 ? count : MAX_JOYSTICKS;
    for (int j = 0; j < joystickCount; ++j)
    {
        LOG_FUNCTION(L"IxoInput", L"Opening joystick %d.", j);
        SDL_Joystick* joystick = SDL_JoystickOpen(j);
        if (!joystick)
        {
            LOG_FUNCTION(L"IxoInput", L"Failed.");
            continue;
        }
        LOG_FUNCTION(L"IxoInput", L"SDL_JoystickNumAxes: %d", SDL_JoystickNumAxes(joystick));
        LOG_FUNCTION(L"IxoInput", L"SDL_JoystickNumBalls: %d", SDL_JoystickNumBalls(joystick));
        LOG_FUNCTION(L"IxoInput", L"SDL_JoystickNumHats: %d", SDL_JoystickNumHats(joystick));
        LOG_FUNCTION(L"IxoInput", L"SDL_JoystickNumButtons: %d", SDL_JoystickNumButtons(joystick));
    }
}

void IxoInput::onIXOmodeChange(int oldMode, int newMode)
{
    if (oldMode == IXO_MODE_OK && newMode == IXO_MODE_INACTIVE)
    {
        touches.releaseChildren();
        std::memset(mouseButtonDown, 0, sizeof mouseButtonDown);
        std::memset(mouseButtonDownPrevious, 0, sizeof mouseButtonDownPrevious);
    }
}

void IxoInput::setInputMode()
{
    int width = 0;
    int height = 0;
    designSize(width, height);
    pointerPosition = Vector3(static_cast<float>(width / 2), static_cast<float>(height / 2), 0.0f);
    setInputMode(INPUT_MODE_TOUCH);
}

void IxoInput::setInputMode(int mode)
{
    if (mode == inputMode)
        return;
    LOG_FUNCTION(L"setInputMode", L"Setting input mode to %d", mode);
    inputMode = mode;
    Ixo* ixo = getIXO();
    if (ixo && ixo->bReleaseMode && ixo->graphics)
        SDL_ShowCursor(0);
    pointerDelta = Vector3();
    warpMouseToPointer();
    if (!ixo)
        return;
    LOG_FUNCTION(L"setInputMode", L"Notifying %d objects.", ixo->registry.countChildren());
    ixo->forEachRegistered([](IxoBase* object) { object->onInputModeChange(); });
}

void IxoInput::setPointerPosition(float x, float y, float z)
{
    pointerPosition = Vector3(x, y, z);
    pointerDelta = Vector3();
    warpMouseToPointer();
}

void IxoInput::warpMouseToPointer()
{
    Ixo* ixo = getIXO();
    if (inputMode != INPUT_MODE_MOUSE || !ixo || !ixo->graphics)
        return;
    Vector3 window = designToWindow(pointerPosition.x, pointerPosition.y, pointerPosition.z);
    SDL_WarpMouse(toWarpCoordinate(window.x), toWarpCoordinate(window.y));
}

void IxoInput::update()
{
    Ixo* ixo = getIXO();

    // 1. Key repeat clock.
    if (!(repeatTimer > 0.0))
        repeatTimer = repeatRate;
    repeatTimer -= ixo ? ixo->getFrameDelta() : 0.0;

    // 2. Mouse buttons.
    for (int i = 0; i < MOUSE_BUTTONS; ++i)
    {
        mouseButtonDownPrevious[i] = mouseButtonDown[i];
        switch (mouseButtonState[i])
        {
        case 1:
            mouseButtonDown[i] = 1;
            break;
        case 2:
            mouseButtonDown[i] = 1;
            mouseButtonState[i] = 0;
            break;
        case 0:
            mouseButtonDown[i] = 0;
            break;
        default:
            break;
        }
    }

    // 3. Code flags.
    if (bTrackKeyboard)
    {
        std::memcpy(keyDownPrevious, keyDown, sizeof keyDown);
        for (int code = 0; code < CODE_COUNT; ++code)
        {
            // A tap (pressed and released since the last update) is down for this one frame.
            keyDown[code] = keyDownPending[code] != 0 ? 1 : 0;
            if (keyDownPending[code] == 2)
                keyDownPending[code] = 0;
        }
        updateModifiers();
    }

    // 4. Touch records: each runs its step; the ones that died are released by the walk.
    touches.tick(0.0, 0.0);

    // 5. Pointer.
    Vector3 old = pointerPosition;
    Vector3 now = old;
    if (inputMode == INPUT_MODE_MOUSE)
    {
        now = windowToDesign(static_cast<float>(mouseWindowX), static_cast<float>(mouseWindowY),
                             static_cast<float>(mouseWheel));
    }
    else if (inputMode == INPUT_MODE_TOUCH)
    {
        if (Touch* first = getTouch(0))
            now = first->position;
    }
    pointerDelta = now - old;

    // 6. Clamp to the design screen; the delta keeps the unclamped movement.
    int width = 0;
    int height = 0;
    designSize(width, height);
    if (now.x < 0.0f)
        now.x = 0.0f;
    else if (now.x > width)
        now.x = static_cast<float>(width);
    if (now.y < 0.0f)
        now.y = 0.0f;
    else if (now.y > height)
        now.y = static_cast<float>(height);
    pointerPosition = now;
}

void IxoInput::updateModifiers()
{
    bool shift = keyDown[DIK_LSHIFT] || keyDown[DIK_RSHIFT];
    bool control = keyDown[DIK_LCONTROL] || keyDown[DIK_RCONTROL];
    bool alt = keyDown[DIK_LMENU] || keyDown[DIK_RMENU];
    if (control && alt)
        modifiers = 4;
    else if (control && shift)
        modifiers = 5;
    else if (alt && shift)
        modifiers = 6;
    else if (control)
        modifiers = 2;
    else if (alt)
        modifiers = 3;
    else if (shift)
        modifiers = 1;
    else
        modifiers = 0;
}

void IxoInput::handleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        int symbol = event.key.keysym.sym;
        if (symbol < 0 || symbol >= SDL_KEY_COUNT)
            return;
        int code = sdlKeyToCode[symbol];
        if (code == 0)
            return;
        if (event.type == SDL_KEYUP)
        {
            releasePending(code);
            return;
        }
        keyDownPending[code] = 1;
        typeCharacter(symbol == SDLK_BACKSPACE ? 8 : event.key.keysym.unicode);
        return;
    }
    case SDL_JOYAXISMOTION:
    case SDL_JOYHATMOTION:
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        handleJoystickEvent(event);
        return;
    default:
        return;
    }
}

void IxoInput::releasePending(int code)
{
    // Pressed since the last update and not yet published: keep it as a tap for one frame,
    // as a mouse button is kept.
    if (keyDownPending[code] == 1 && !keyDown[code])
        keyDownPending[code] = 2;
    else if (keyDownPending[code] != 2)
        keyDownPending[code] = 0;
}

void IxoInput::typeCharacter(int32_t character)
{
    if (character == 0)
        return;
    if (typedChar == 0 && typedQueue.empty())
    {
        typedChar = character;
        return;
    }
    // Bounded: a frame that never comes (a stalled loop) must not let the queue grow for ever.
    if (typedQueue.size() < 64)
        typedQueue.push_back(character);
}

void IxoInput::nextTypedCharacter()
{
    typedChar = 0;
    if (typedQueue.empty())
        return;
    typedChar = typedQueue.front();
    typedQueue.pop_front();
}

void IxoInput::handleJoystickEvent(const SDL_Event& event)
{
    if (!bTrackJoystick)
        return;
    // Every joystick event type keeps the device number in the same place.
    int j = event.jaxis.which;
    if (j < 0 || j >= MAX_JOYSTICKS)
        return;
    int base = joystickCodeBase(j);
    switch (event.type)
    {
    case SDL_JOYAXISMOTION:
    {
        if (event.jaxis.axis == 0)
            joystickAxisX[j] = event.jaxis.value;
        else if (event.jaxis.axis == 1)
            joystickAxisY[j] = event.jaxis.value;
        Vector3 stick = getStick(j);
        setDirectionCodes(j, stick.x, stick.y);
        break;
    }
    case SDL_JOYHATMOTION:
    {
        int bits = event.jhat.value;
        joystickHat[j] = bits;
        float x = 0.0f;
        float y = 0.0f;
        if (j < joystickCount)
        {
            x = static_cast<float>(((bits & SDL_HAT_RIGHT) ? 1 : 0) - ((bits & SDL_HAT_LEFT) ? 1 : 0));
            y = static_cast<float>(((bits & SDL_HAT_UP) ? 1 : 0) - ((bits & SDL_HAT_DOWN) ? 1 : 0));
        }
        setDirectionCodes(j, x, y);
        break;
    }
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.button < JOYSTICK_BUTTONS)
        {
            const int code = base + DIK_JOYBUTTON0 + event.jbutton.button;
            if (event.type == SDL_JOYBUTTONDOWN)
                keyDownPending[code] = 1;
            else
                releasePending(code);
        }
        break;
    default:
        break;
    }
}

void IxoInput::setDirectionCodes(int j, float x, float y)
{
    int base = joystickCodeBase(j);
    keyDownPending[base + DIK_JOYUP] = y > DIRECTION_THRESHOLD;
    keyDownPending[base + DIK_JOYDOWN] = y < -DIRECTION_THRESHOLD;
    keyDownPending[base + DIK_JOYLEFT] = x < -DIRECTION_THRESHOLD;
    keyDownPending[base + DIK_JOYRIGHT] = x > DIRECTION_THRESHOLD;
}

Vector3 IxoInput::getStick(int j) const
{
    if (j < 0 || j >= joystickCount)
        return Vector3();
    float x = joystickAxisX[j] / AXIS_RANGE;
    float y = -joystickAxisY[j] / AXIS_RANGE;
    return Vector3(applyDeadZone(x, joystickDeadZone), applyDeadZone(y, joystickDeadZone), 0.0f);
}

Vector3 IxoInput::getHat(int j) const
{
    if (j < 0 || j >= joystickCount)
        return Vector3();
    int bits = joystickHat[j];
    float x = static_cast<float>(((bits & SDL_HAT_RIGHT) ? 1 : 0) - ((bits & SDL_HAT_LEFT) ? 1 : 0));
    float y = static_cast<float>(((bits & SDL_HAT_UP) ? 1 : 0) - ((bits & SDL_HAT_DOWN) ? 1 : 0));
    return Vector3(x, y, 0.0f);
}

Vector3 IxoInput::getStickAndHat(int j) const
{
    Vector3 stick = getStick(j);
    Vector3 hat = getHat(j);
    return Vector3(clampUnit(stick.x + hat.x), clampUnit(stick.y + hat.y), stick.z);
}

void IxoInput::setMousePosition(int x, int y)
{
    mouseWindowX = x;
    mouseWindowY = y;
}

void IxoInput::onMouseButtonDown(int button)
{
    if (button < 0 || button >= MOUSE_BUTTONS)
        return;
    mouseButtonState[button] = 1;
    mouseButtonPressFrame[button] = currentFrame();
}

void IxoInput::onMouseButtonUp(int button)
{
    if (button < 0 || button >= MOUSE_BUTTONS)
        return;
    mouseButtonState[button] = mouseButtonPressFrame[button] == currentFrame() ? 2 : 0;
}

void IxoInput::addMouseWheel(int amount)
{
    mouseWheel += amount;
}

int IxoInput::getNewKeyPress() const
{
    for (int code = 1; code < CODE_COUNT; ++code)
        if (keyDown[code] && !keyDownPrevious[code])
            return code;
    return 0;
}

int IxoInput::getRepeatedKeyPress()
{
    int code = getNewKeyPress();
    if (code != 0)
    {
        repeatKey = code;
        repeatTimer = repeatDelay;
        return code;
    }
    if (repeatKey > 0 && repeatKey < CODE_COUNT && keyDown[repeatKey])
        return repeatTimer <= 0.0 ? repeatKey : 0;
    return 0;
}

bool IxoInput::isMouseButtonDown(int button) const
{
    return button >= 0 && button < MOUSE_BUTTONS && mouseButtonDown[button];
}

bool IxoInput::isMouseButtonPressed(int button) const
{
    return button >= 0 && button < MOUSE_BUTTONS && mouseButtonDown[button] &&
           !mouseButtonDownPrevious[button];
}

bool IxoInput::isMouseButtonReleased(int button) const
{
    return button >= 0 && button < MOUSE_BUTTONS && !mouseButtonDown[button] &&
           mouseButtonDownPrevious[button];
}

Touch* IxoInput::getTouch(int index) const
{
    if (index < 0)
        return nullptr;
    return static_cast<Touch*>(touches.getChild(index));
}

bool IxoInput::isTouchPressed(int index) const
{
    Touch* touch = getTouch(index);
    return touch && touch->bPressed;
}

bool IxoInput::isTouchReleased(int index) const
{
    Touch* touch = getTouch(index);
    return touch && touch->bReleased;
}

bool IxoInput::isTouchDown(int index) const
{
    Touch* touch = getTouch(index);
    return touch && touch->bDown;
}

bool IxoInput::isTouchTapped(int index) const
{
    Touch* touch = getTouch(index);
    return touch && touch->bTapped;
}

bool IxoInput::isTouchDragging(int index) const
{
    Touch* touch = getTouch(index);
    return touch && touch->bDragging;
}

IxoBase* IxoInput::getTouchHandler(int index) const
{
    Touch* touch = getTouch(index);
    return touch ? touch->handled : nullptr;
}

void IxoInput::setTouchHandler(int index, IxoBase* object)
{
    if (Touch* touch = getTouch(index))
        touch->handled = object;
}

bool IxoInput::isAnyTouchPressed()
{
    ChildIterator it(&touches, 0);
    for (it.next(); !it.bDone; it.next())
        if (static_cast<Touch*>(it.current)->bPressed)
            return true;
    return false;
}

bool IxoInput::isAnyTouchReleased()
{
    ChildIterator it(&touches, 0);
    for (it.next(); !it.bDone; it.next())
        if (static_cast<Touch*>(it.current)->bReleased)
            return true;
    return false;
}

int IxoInput::countTouchesByUsage(int usage)
{
    int count = 0;
    ChildIterator it(&touches, 0);
    for (it.next(); !it.bDone; it.next())
        if (static_cast<Touch*>(it.current)->usage == usage)
            ++count;
    return count;
}

Touch* IxoInput::findTouchByTag(int tag)
{
    ChildIterator it(&touches, 0);
    for (it.next(); !it.bDone; it.next())
    {
        Touch* touch = static_cast<Touch*>(it.current);
        if (touch->tag == tag)
            return touch;
    }
    return nullptr;
}

void IxoInput::addTouchAtPointer()
{
    Vector3 window = designToWindow(pointerPosition.x, pointerPosition.y, pointerPosition.z);
    window.z = 0.0f;
    const int next = currentFrame() + 1;
    // Pressed and released in the same frame: a tap, held by no button (tag -1).
    Touch* touch = new Touch(window, next, getGameTime());
    touch->releaseFrame = next;
    touches.appendChild(touch);
}
