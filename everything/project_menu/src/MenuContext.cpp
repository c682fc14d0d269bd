/*
 * Drives keyboard and joystick menu navigation by steering the input pointer. tickContents reads
 * edge-triggered keys, findNavigable scores every focus point the linked widgets report, and the
 * pointer moves there in mouse mode; a confirm release becomes a tap. Program-wide globals hold
 * the navigation mode, its frame stamp and the reading-direction settings, and each new screen
 * rewrites the direction settings. onLeave saves the pointer and onEnter restores or parks it.
 */
#include "MenuContext.h"

#include <cmath>

#include "Camera.h"
#include "ChildIterator.h"
#include "ClassInfo.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoGraphics.h"
#include "IxoInput.h"
#include "Language.h"
#include "Logger.h"
#include "MenuNavigable.h"
#include "NavigationLink.h"
#include "ScreenRect.h"

// Shared by every screen, so a mode chosen on one screen carries over to the next.
int32_t menuNavigationMode = MenuContext::NAVIGATION_POINTER;
int32_t menuNavigationModeFrame = -1;
float menuDirectionSign = 1.0f;
int32_t menuStartAlignFlags = 2;
int32_t menuCaptionLocation = 4;

// Registers a factory that builds a MenuContext and hands it out as a Context.
static ClassInfo menuContextClass(L"_4229753a", Context::staticClass(),
                                  []() -> void* { return static_cast<Context*>(new MenuContext()); });

namespace
{
// The design screen in whole units (800 x 480 without a video device).
void designSize(int& width, int& height)
{
    Ixo* ixo = getIXO();
    IxoGraphics* graphics = ixo ? ixo->graphics : nullptr;
    width = graphics ? graphics->designWidth : 800;
    height = graphics ? graphics->designHeight : 480;
}

IxoInput* input()
{
    Ixo* ixo = getIXO();
    return ixo ? ixo->input : nullptr;
}

// Down in this frame and not in the previous one.
bool pressed(const IxoInput* in, int code)
{
    // A held key reports true only in the frame it went down.
    return in->keyDown[code] && !in->keyDownPrevious[code];
}

bool released(const IxoInput* in, int code)
{
    return !in->keyDown[code] && in->keyDownPrevious[code];
}

// Code of joystick j's direction or button offset.
int joystickCode(int j, int offset)
{
    // Each joystick owns a block of JOYSTICK_CODES codes, so the same offset addresses the same
    // control on joystick 0 and 1.
    return JOYSTICK_FIRST_CODE + JOYSTICK_CODES * j + offset;
}

bool pressedOnAny(const IxoInput* in, int key, int joystickOffset)
{
    // Only the keyboard key and joysticks 0 and 1 are checked.
    return pressed(in, key) || pressed(in, joystickCode(0, joystickOffset)) ||
           pressed(in, joystickCode(1, joystickOffset));
}

bool isEndMark(const Vector3& p)
{
    return p.x == -1.0f && p.y == -1.0f && p.z == -1.0f;
}

// Every focus point of the visible widgets of a navigation list, in list order, up to each
// widget's end mark; entries whose widget is gone are marked dead and released on the way.
template <class Visit> void forEachFocusPoint(IxoBase& navigationList, Visit visit)
{
    ChildIterator it(&navigationList, ChildIterator::RELEASE_DEAD);
    for (it.next(); !it.bDone; it.next())
    {
        NavigationLink* entry = static_cast<NavigationLink*>(it.current);
        MenuNavigable* widget = entry->link.get();
        if (!widget)
        {
            entry->bDead = true;
            continue;
        }
        if (widget->bHidden)
            continue;
        // focusPoint has to return the end mark at some index, or this loop never ends.
        for (int index = 0;; ++index)
        {
            const Vector3 p = widget->focusPoint(index);
            if (isEndMark(p))
                break;
            visit(p);
        }
    }
}
}

void setMenuNavigationMode(int mode)
{
    // Returning early keeps the frame stamp of the last real change.
    if (mode == menuNavigationMode)
        return;
    LOG_FUNCTION(L"setMenuNavigationMode", L"Setting menu navigation mode to %d", mode);
    menuNavigationMode = mode;
    Ixo* ixo = getIXO();
    if (ixo)
        menuNavigationModeFrame = ixo->frameNumber;
}

ClassInfo* MenuContext::staticClass()
{
    return &menuContextClass;
}

ClassInfo* MenuContext::getClass() const
{
    return &menuContextClass;
}

MenuContext::MenuContext()
    : rowSpacing(50), marginBottom(40), marginRight(40), rightEdge(0), bottomEdge(0),
      bNavigationEnabled(true), navigationGroup(nullptr), bClickPending(false)
{
    int width = 0;
    int height = 0;
    designSize(width, height);
    // With the 800 x 480 fallback and the defaults: 25 + 400 - 40 = 385 for rightEdge and 240 - 40
    // = 200 for bottomEdge.
    rightEdge = rowSpacing / 2 + width / 2 - marginRight;
    bottomEdge = height / 2 - marginBottom;
    // The start is the top centre: world (0, height / 2) through the camera, else (400, 480) with
    // the fallback size.
    savedPointer = pCamera ? pCamera->worldToScreen(0.0f, static_cast<float>(height / 2), 0.0f)
                           : Vector3(static_cast<float>(width / 2), static_cast<float>(height), 0.0f);

    // Values 4 and 6 are CAPTION_LEFT and CAPTION_RIGHT, so items created later put captions on
    // the side where reading starts.
    const bool bRightToLeft = languageReadsRightToLeft();
    menuDirectionSign = bRightToLeft ? -1.0f : 1.0f;
    menuStartAlignFlags = bRightToLeft ? 8 : 2;
    menuCaptionLocation = bRightToLeft ? 6 : 4;
}

MenuContext::~MenuContext()
{
    // While the list is still a whole object: each entry clears its link, which tells the entry
    // through the event router, and the router walks up to the list.
    navigationList.deleteChildren();
}

void MenuContext::onInputModeChange()
{
    Context::onInputModeChange();
    IxoInput* in = input();
    if (in && in->inputMode == IxoInput::INPUT_MODE_TOUCH)
        setMenuNavigationMode(NAVIGATION_POINTER);
}

MenuNavigable* MenuContext::addNavigable(MenuNavigable* widget)
{
    appendChild(widget);
    NavigationLink* entry = new NavigationLink(widget);
    // The widget stays this screen's child even when its link goes into another screen's list.
    MenuContext* owner = navigationGroup ? navigationGroup : this;
    owner->navigationList.appendChild(entry);
    return widget;
}

NavigationLink* MenuContext::addNavigableLink(MenuNavigable* widget)
{
    NavigationLink* entry = new NavigationLink(widget);
    navigationList.appendChild(entry);
    return entry;
}

void MenuContext::setNavigationGroup(MenuContext* group)
{
    navigationGroup = group;
}

float MenuContext::navigationScore(const Vector3& from, const Vector3& to, int direction)
{
    const Vector3 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Example: a point 20 units away scores 12.8, and anything closer than 1 unit scores the
    // maximum, 256.
    if (direction == NAV_NEAREST)
        return len < 1.0f ? 256.0f : 256.0f / len;
    // The -1 is rejected by findNavigable, so a point on or next to the pointer is never chosen
    // again.
    if (len < 4.0f)
        return -1.0f;
    // Example: from (400, 240) to (400, 340) with NAV_UP gives length 100, n.y 1 and score 2.56.
    // NAV_DOWN gives -2.56, which is rejected. Closer and better-aligned points win.
    const Vector3 n = d * (1.0f / len);
    float c = 0.0f;
    switch (direction)
    {
    case NAV_UP:
        c = n.y;
        break;
    case NAV_DOWN:
        c = -n.y;
        break;
    case NAV_LEFT:
        c = -n.x;
        break;
    case NAV_RIGHT:
        c = n.x;
        break;
    // An unknown direction leaves c at 0, so no candidate qualifies.
    default:
        break;
    }
    return 256.0f * c / len;
}

Vector3 MenuContext::findNavigable(const Vector3& from, int direction)
{
    int width = 0;
    int height = 0;
    designSize(width, height);
    Vector3 best(-1.0f, -1.0f, -1.0f);
    bool bFound = false;

    forEachFocusPoint(navigationList,
                      [&](const Vector3& p)
                      {
                          // Points with x and y both -1 are skipped whatever their z.
                          if (p.x == -1.0f && p.y == -1.0f)
                              return;
                          // Only points on the design screen count: x in [0, width) and y in (0,
                          // height].
                          if (!(p.x >= 0.0f && p.x < width && p.y > 0.0f && p.y <= height))
                              return;
                          const float score = navigationScore(from, p, direction);
                          // Zero, negative and NaN scores are all rejected here.
                          if (!(score > 0.0f))
                              return;
                          // The best point's score is recomputed rather than stored; on a tie the
                          // earlier point in list order stays.
                          if (!bFound || score > navigationScore(from, best, direction))
                          {
                              best = p;
                              bFound = true;
                          }
                      });
    return bFound ? best : from;
}

void MenuContext::movePointerTo(float x, float y, float z)
{
    IxoInput* in = input();
    if (!in)
        return;
    // Mouse mode comes first, so MenuItem::tick uses the fading hover rather than the touch rule.
    in->setInputMode(IxoInput::INPUT_MODE_MOUSE);
    in->setPointerPosition(x, y, z);
}

void MenuContext::clickAtPointer()
{
    if (IxoInput* in = input())
        in->addTouchAtPointer();
}

void MenuContext::onEnter(bool firstTime)
{
    Context::onEnter(firstTime);
    // A confirm pressed on the previous screen must not produce a tap here when it is released.
    bClickPending = false;
    IxoInput* in = input();
    if (!in)
        return;

    // Touch mode parks the pointer at the screen position of world (0, height / 2).
    if (in->inputMode == IxoInput::INPUT_MODE_TOUCH && pCamera)
    {
        int width = 0;
        int height = 0;
        designSize(width, height);
        const Vector3 top = pCamera->worldToScreen(0.0f, static_cast<float>(height / 2), 0.0f);
        in->setPointerPosition(top.x, top.y, top.z);
    }

    // Keys mode overrides the parking. The pointer returns to savedPointer and snaps to the
    // nearest focus point, or stays there when none qualifies.
    if (menuNavigationMode == NAVIGATION_KEYS)
    {
        in->setPointerPosition(savedPointer.x, savedPointer.y, savedPointer.z);
        updatePointer();
        const Vector3 p = findNavigable(in->pointerPosition, NAV_NEAREST);
        in->setInputMode(IxoInput::INPUT_MODE_MOUSE);
        in->setPointerPosition(p.x, p.y, p.z);
    }
}

void MenuContext::onLeave(bool closing)
{
    Context::onLeave(closing);
    // Without a camera, the previous savedPointer is kept.
    if (pCamera)
        savedPointer = pCamera->worldToScreen(pointerWorld.x, pointerWorld.y, pointerWorld.z);
}

void MenuContext::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);

    Ixo* ixo = getIXO();
    IxoInput* in = ixo ? ixo->input : nullptr;
    if (!in)
        return;

    // Keys wait two frames after a mode change. If the mode changed in frame 10, frame 11 tests 10
    // > 10, which is false, and frame 12 goes through.
    if (bNavigationEnabled && ixo->frameNumber - 1 > menuNavigationModeFrame)
    {
        const bool bUp = pressedOnAny(in, DIK_UP, DIK_JOYUP);
        const bool bDown = pressedOnAny(in, DIK_DOWN, DIK_JOYDOWN);
        const bool bLeft = pressedOnAny(in, DIK_LEFT, DIK_JOYLEFT);
        const bool bRight = pressedOnAny(in, DIK_RIGHT, DIK_JOYRIGHT);
        // Buttons counted from 1: button 1 (the first, +16) confirms, button 2 goes back.
        const int confirm = DIK_JOYBUTTON0;
        const int back = DIK_JOYBUTTON0 + 1;
        const bool bConfirmPressed = pressedOnAny(in, DIK_RETURN, confirm);
        const bool bConfirmReleased = released(in, DIK_RETURN) || released(in, joystickCode(0, confirm)) ||
                                      released(in, joystickCode(1, confirm));

        if (bEscapeCloses && !bConfirmEscape &&
            (pressed(in, joystickCode(0, back)) || pressed(in, joystickCode(1, back))))
            bFinished = true;

        if (bConfirmPressed)
            bClickPending = true;

        // A confirm release alone also switches to keys mode and sets the pointer where it already
        // is.
        if (bUp || bDown || bLeft || bRight || bConfirmReleased)
        {
            setMenuNavigationMode(NAVIGATION_KEYS);
            Vector3 p = in->pointerPosition;
            // Several directions in one frame chain in the order up, down, left, right, each
            // starting from the previous result.
            if (bUp)
                p = findNavigable(p, NAV_UP);
            if (bDown)
                p = findNavigable(p, NAV_DOWN);
            if (bLeft)
                p = findNavigable(p, NAV_LEFT);
            if (bRight)
                p = findNavigable(p, NAV_RIGHT);
            in->setInputMode(IxoInput::INPUT_MODE_MOUSE);
            in->setPointerPosition(p.x, p.y, p.z);
            // The tap needs the confirm to have gone down on this screen, because onEnter clears
            // bClickPending.
            if (bConfirmReleased && bClickPending)
                in->addTouchAtPointer();
        }
    }

    const Vector3& d = in->pointerDelta;
    // Pointer movement of more than 2 units in a frame (squared length over 4) hands navigation
    // back to the pointer.
    if (menuNavigationMode == NAVIGATION_KEYS && d.x * d.x + d.y * d.y + d.z * d.z > 4.0f)
        setMenuNavigationMode(NAVIGATION_POINTER);
}

void MenuContext::renderContents()
{
    Context::renderContents();

    Ixo* ixo = getIXO();
    if (!ixo || ixo->bReleaseMode || !pCamera)
        return;

    // Engine colours: bytes R, G, B, A in memory order.
    uint32_t colour = 0xFF000000u;
    // The colour alternates as 5 × contextTime passes each whole number: 0.3 gives 1 (odd), and
    // 0.5 gives 2 (even, the first colour).
    if (menuNavigationMode == NAVIGATION_KEYS && static_cast<int64_t>(5.0 * contextTime) % 2 != 0)
        colour = 0xFFFF00FFu;

    forEachFocusPoint(navigationList,
                      [&](const Vector3& p)
                      {
                          // Focus points are screen positions, while the square is drawn in world
                          // units, 10 on a side.
                          const Vector3 w = pCamera->screenToWorld(p.x, p.y, p.z);
                          ScreenRect square;
                          square.left = w.x - 5.0f;
                          square.top = w.y + 5.0f;
                          square.right = w.x + 5.0f;
                          square.bottom = w.y - 5.0f;
                          square.drawOutline(colour);
                      });
}
