#include "IxoInput.h"

#include <cstring>

#include <SDL.h>

#include "ClassInfo.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "Touch.h"

static ClassInfo ixoInputClass(L"IxoInput", nullptr, nullptr);

ClassInfo* IxoInput::staticClass()
{
    return &ixoInputClass;
}

ClassInfo* IxoInput::getClass() const
{
    return &ixoInputClass;
}

IxoInput::IxoInput()
    : inputMode(0), modifiers(0), typedChar(0), bTrackKeyboard(true), repeatRate(0.1),
      repeatDelay(0.25), bTrackJoystick(true), joystickDeadZone(0.2), mouseWindowX(0),
      mouseWindowY(0), mouseWheel(0)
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
    LOG_FUNCTION(L"IxoInput", L"Starting...");

    Ixo* ixo = getIXO();
    MemoryIniFile* config = ixo->userConfig;
    const wchar_t* section = L"IxoInput";
    bTrackKeyboard = config->readBool(section, L"bTrackKeyboard", true);
    bTrackJoystick = config->readBool(section, L"bTrackJoystick", true);
    joystickDeadZone = config->readDouble(section, L"joystickDeadZone", 0.2);
    repeatRate = config->readDouble(section, L"repeatRate", 0.1);
    repeatDelay = config->readDouble(section, L"repeatDelay", 0.25);

    if (bTrackKeyboard)
    {
        LOG_FUNCTION(L"IxoInput", L"Grabbing keyboard.");
        SDL_EnableUNICODE(1);
    }
    LOG_FUNCTION(L"IxoInput", L"Started.");
}

IxoInput::~IxoInput()
{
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
    Ixo* ixo = getIXO();
    IxoGraphics* graphics = ixo->graphics;
    int width = graphics ? graphics->designWidth : 800;
    int height = graphics ? graphics->designHeight : 480;
    pointerPosition = Vector3(static_cast<float>(width / 2), static_cast<float>(height / 2), 0.0f);
    setInputMode(2);
}

void IxoInput::setInputMode(int mode)
{
    if (mode == inputMode)
        return;
    LOG_FUNCTION(L"setInputMode", L"Setting input mode to %d", mode);
    inputMode = mode;
    Ixo* ixo = getIXO();
    if (ixo->bReleaseMode)
        SDL_ShowCursor(0);
    pointerDelta = Vector3();
    LOG_FUNCTION(L"setInputMode", L"Notifying %d objects.", ixo->registry.countChildren());
    for (BasicLink* entry = ixo->registry.firstChild; entry;)
    {
        BasicLink* following = entry->next;
        static_cast<OwnerLink*>(entry)->owner->onInputModeChange();
        entry = following;
    }
}

void IxoInput::update()
{
    for (int i = 0; i < MOUSE_BUTTONS; ++i)
    {
        mouseButtonDownPrevious[i] = mouseButtonDown[i];
        switch (mouseButtonState[i])
        {
        case 1: mouseButtonDown[i] = 1; break;
        case 2: mouseButtonDown[i] = 1; mouseButtonState[i] = 0; break;
        case 0: mouseButtonDown[i] = 0; break;
        default: break;
        }
    }
    if (bTrackKeyboard)
    {
        std::memcpy(keyDownPrevious, keyDown, sizeof keyDown);
        std::memcpy(keyDown, keyDownPending, sizeof keyDown);
    }
    touches.tick(0.0, 0.0);
}

void IxoInput::handleEvent(const SDL_Event&)
{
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
    mouseButtonPressFrame[button] = getIXO()->frameNumber;
}

void IxoInput::onMouseButtonUp(int button)
{
    if (button < 0 || button >= MOUSE_BUTTONS)
        return;
    mouseButtonState[button] = mouseButtonPressFrame[button] == getIXO()->frameNumber ? 2 : 0;
}

void IxoInput::addMouseWheel(int amount)
{
    mouseWheel += amount;
}

Touch* IxoInput::getTouch(int index) const
{
    return static_cast<Touch*>(touches.getChild(index));
}
