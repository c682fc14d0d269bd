/*
 * Runs the screen stack each frame. It closes finished screens from the top and calls onLeave and
 * onEnter when the top changes. It ticks the pointer layer, the overlay layer and the active
 * screen, then handles Escape, any-key closing and the Escape box's YES. Flags raised during a
 * tick only take effect in step 1 of the next tick. Rendering draws the active screen, then the
 * pointer, the overlay and the optional fps text.
 */
#include "ContextManager.h"

#include "ClassInfo.h"
#include "ContextMessageBox.h"
#include "FontQuad.h"
#include "GUItransitionOverlay.h"
#include "Global.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Language.h"
#include "MousePointer.h"
#include "PointerRouter.h"
#include "TimeKeeper.h"
#include "WideString.h"

// The class record names Context as its parent class.
static ClassInfo contextManagerClass(L"ContextManager", Context::staticClass(), nullptr);

ClassInfo* ContextManager::staticClass()
{
    return &contextManagerClass;
}

ClassInfo* ContextManager::getClass() const
{
    return &contextManagerClass;
}

// An escapeAnswer of -1 means no answer is waiting.
ContextManager::ContextManager()
    : bQuit(false), pointerLayer(new Context()), mousePointer(new MousePointer()),
      overlayLayer(new Context()), transitionOverlay(new GUItransitionOverlay()), previousActive(nullptr),
      active(nullptr), shownFrameRate(0.0f), nextFrameRateRefresh(0.0), escapeAnswer(-1)
{
    pointerLayer->appendChild(mousePointer);
    overlayLayer->appendChild(transitionOverlay);
}

ContextManager::~ContextManager()
{
    // The layers' children go with them, so the child pointers are nulled too.
    delete pointerLayer;
    pointerLayer = nullptr;
    mousePointer = nullptr;
    delete overlayLayer;
    overlayLayer = nullptr;
    transitionOverlay = nullptr;
    // Whatever is still here is not ours to delete any more: unlink it so that the base
    // destructor leaves it alone.
    while (lastChild)
        removeChild(lastChild);
}

// Clearing bFinished lets a screen that closed earlier be pushed again without closing again at
// once.
void ContextManager::push(Context* screen)
{
    screen->bFinished = false;
    appendChild(screen);
}

Context* ContextManager::top() const
{
    return static_cast<Context*>(lastChild);
}

// The active pointers are cleared first, so none is left pointing at a deleted screen.
void ContextManager::releaseScreens()
{
    previousActive = nullptr;
    active = nullptr;
    while (Context* screen = top())
    {
        removeChild(screen);
        if (screen->bDeleteWhenClosed)
            delete screen;
    }
}

IxoBase* ContextManager::pick(int& n)
{
    Context* screen = top();
    return screen ? screen->pick(n) : nullptr;
}

// A code of 0 or below, or of CODE_COUNT or above, never counts as pressed.
bool ContextManager::isPressed(int code) const
{
    Ixo* ixo = getIXO();
    if (!ixo || !ixo->input || code <= 0 || code >= IxoInput::CODE_COUNT)
        return false;
    return ixo->input->keyDown[code] && !ixo->input->keyDownPrevious[code];
}

namespace
{
void clearPointerFocus()
{
    Ixo* ixo = getIXO();
    if (ixo && ixo->pointerRouter)
        ixo->pointerRouter->setFocus(nullptr);
}

}

void ContextManager::tickContents(double, double)
{
    // 1. Close finished screens from the top.
    for (;;)
    {
        Context* screen = top();
        if (!screen)
        {
            // The stack is empty, so the program quits. The layers are not ticked on this frame.
            bQuit = true;
            active = nullptr;
            return;
        }
        if (!screen->bFinished)
            break;
        // The screen is unlinked before its onLeave(true). previousActive is cleared so step 2
        // does not call onLeave(false) on a screen that may be deleted.
        removeChild(screen);
        screen->onLeave(true);
        clearPointerFocus();
        previousActive = nullptr;
        if (screen->bDeleteWhenClosed)
            delete screen;
    }

    // 2. Switch to the top screen.
    active = top();
    // bFirstEnter is passed to the screen, then cleared, so only its first activation sees true.
    if (active != previousActive)
    {
        if (previousActive)
            previousActive->onLeave(false);
        clearPointerFocus();
        active->onEnter(active->bFirstEnter);
        active->bFirstEnter = false;
        transitionOverlay->targetValue = 0.0f;
        previousActive = active;
    }

    // 3. Layers, then the active screen, each on its own clock.
    pointerLayer->tickFrame(contextTime, contextStep);
    overlayLayer->tickFrame(contextTime, contextStep);
    // The active screen is ticked after the layers, on the same clock.
    active->tickFrame(contextTime, contextStep);

    // 4. Escape, once per press.
    if (active->bEscapeCloses && isPressed(ESCAPE_CODE))
    {
        // The box is pushed now but becomes active next tick. Its build sets escapeAnswer back to
        // -1.
        if (active->bConfirmEscape)
        {
            ContextMessageBox* box = new ContextMessageBox();
            box->text = languageText(TXT_CONFIRM, L"Are you sure?");
            box->firstLabel = languageText(TXT_YES, L"Yes");
            box->secondLabel = languageText(TXT_NO, L"No");
            box->pAnswer = &escapeAnswer;
            box->build();
            push(box);
        }
        else
        {
            active->bFinished = true;
        }
    }

    // 5. Any fire key of either player, or a click.
    if (active->bAnyKeyCloses)
    {
        // Both players' two keyboard fire keys and both joystick fire codes count. A touch or
        // click is tested only if none of these fired.
        Global* application = getGlobal();
        bool bPressed = false;
        if (application)
        {
            const GameConfiguration& c = application->configuration;
            bPressed = isPressed(c.keys[GameConfiguration::KEY_FIRE][0]) ||
                       isPressed(c.keys[GameConfiguration::KEY_FIRE][1]) || isPressed(c.joystickFire[0]) ||
                       isPressed(c.joystickFire[1]);
        }
        Ixo* ixo = getIXO();
        if (!bPressed && ixo && ixo->input)
            bPressed = ixo->input->isAnyTouchPressed();
        if (bPressed)
            active->bFinished = true;
    }

    // 6. YES in the Escape box closes the screen that asked, right below the box.
    if (escapeAnswer == 0)
    {
        // This runs in the tick the box answered, while the box is still active, so prev is the
        // screen that asked. Both then close, top first, in the next tick.
        if (Context* asker = static_cast<Context*>(active->prev))
            asker->bFinished = true;
        escapeAnswer = -1;
    }
}

void ContextManager::renderContents()
{
    // Nothing is drawn while the stack has no active screen.
    if (!active || !top())
        return;
    Ixo* ixo = getIXO();

    active->renderFrame();
    // The pointer is drawn only if the screen wants it and the window has focus.
    if (active->bShowPointer && ixo && ixo->bHasFocus)
        pointerLayer->renderFrame();
    overlayLayer->renderFrame();

    Global* application = getGlobal();
    if (!active->bHideFps && application && application->configuration.bShowFps)
    {
        double now = getGameTime();
        // The reading changes at most once per FPS_REFRESH: 8 times a second at 0.125 s.
        if (now > nextFrameRateRefresh)
        {
            nextFrameRateRefresh = now + FPS_REFRESH;
            shownFrameRate = ixo ? static_cast<float>(ixo->frameRate) : 0.0f;
        }
        if (application->fontSmall && ixo && ixo->graphics)
        {
            static const uint8_t white[4] = {255, 255, 255, 255};
            // The text sits 2 units inside the corner at plus half the design width and plus half
            // the design height.
            application->fontSmall->drawTextAt(ixo->graphics->designWidth / 2 - 2.0f,
                                               ixo->graphics->designHeight / 2 - 2.0f, 0.0f, white, 8 | 0x100,
                                               formatString(L"%.1lf", double(shownFrameRate)));
        }
    }
}
