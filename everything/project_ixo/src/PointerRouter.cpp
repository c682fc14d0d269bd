/*
 * Routes pointer and key input into object events. update picks the hovered object from the root
 * context, drops a focus that has become skipped or disabled, moves the focus on a press of touch
 * 0, and sends Click, PointerMoved, Drag and Key through sendToFocus. Every event passes through
 * dispatch, which asks the target's parent to preview it, the target to handle it, and the parent
 * to bubble it.
 */
#include "PointerRouter.h"

#include <cmath>

#include "Context.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "IxoNetwork.h"
#include "ObjectEvent.h"

namespace
{
// Pointer movement between press and release below which the release is a click, design units.
const float CLICK_DISTANCE = 2.0f;
}

PointerRouter::PointerRouter() : roleLink(this), focusLink(this), hoverLink(this) {}

PointerRouter::~PointerRouter()
{
    // The links tell their owner, this router, while it is still whole.
    focusLink.setTarget(nullptr);
    hoverLink.setTarget(nullptr);
    roleLink.setTarget(nullptr);
}

bool PointerRouter::dispatch(ObjectEvent& event, IxoBase* target)
{
    event.target = target;
    event.router = this;
    if (!target)
        return false;
    // dynamic_cast yields null when the parent is not an IxoBase; then only the target itself is
    // asked.
    IxoBase* up = dynamic_cast<IxoBase*>(target->parent);
    if (up && up->previewEvent(event))
        return true;
    // A disabled target skips its own handler, but its parent still previews and bubbles the
    // event.
    if (!target->bDisabled && target->onEvent(event))
        return true;
    return up ? up->bubbleEvent(event) : false;
}

bool PointerRouter::sendEvent(int32_t kind, IxoBase* source, IxoBase* target)
{
    ObjectEvent event(kind, source);
    return dispatch(event, target ? target : source);
}

bool PointerRouter::isFocusInside(IxoBase* object) const
{
    return IxoBase::isDescendantOf(focusLink.target, object);
}

void PointerRouter::setFocus(IxoBase* object)
{
    IxoBase* focused = focusLink.target;
    // The early return keeps a repeated setFocus from sending FocusLost and FocusGained to the
    // same object.
    if (object == focused)
        return;
    if (focused)
    {
        ObjectEvent lost(ObjectEvent::FocusLost, this);
        lost.other = object;
        dispatch(lost, focused);
    }
    // The link changes between the two events, so FocusLost handlers still see the old focus and
    // FocusGained handlers the new one.
    focusLink.setTarget(object);
    if (object)
    {
        ObjectEvent gained(ObjectEvent::FocusGained, this);
        dispatch(gained, object);
    }
}

void PointerRouter::update(Context* root)
{
    Ixo* ixo = getIXO();
    IxoInput* input = ixo ? ixo->input : nullptr;
    // roleLink is never set in this program, so no role is made current here; the role is only
    // cleared at the end.

    IxoBase* hovered = nullptr;
    if (root)
    {
        int n = (input && input->keyDown[DIK_TAB]) ? 1 : 0;
        hovered = root->pick(n);
    }
    hoverLink.setTarget(hovered);

    IxoBase* focused = focusLink.target;
    // A focused object that is skipped, or disabled anywhere up its tree, loses the focus before
    // any input is delivered.
    if (focused && (focused->bSkip || IxoBase::isDisabledInTree(focused)))
        setFocus(nullptr);

    if (input)
    {
        if (input->isTouchPressed(0))
        {
            pressPosition = input->pointerPosition;
            // Read through the link: a handler of the focus events above may have deleted it.
            IxoBase* candidate = hoverLink.target;
            // Pressing on the object that already has the focus, or on a disabled one, leaves the
            // focus unchanged.
            if (candidate != focusLink.target && !IxoBase::isDisabledInTree(candidate))
                setFocus(candidate);
        }

        if (input->isTouchReleased(0))
        {
            Vector3 moved = input->pointerPosition - pressPosition;
            // The distance is the full 3D length from press to release; for example, a move of (1,
            // 1, 0) is about 1.41 and counts as a click.
            float distance = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
            if (distance < CLICK_DISTANCE)
                sendToFocus(ObjectEvent::Click);
        }

        const Vector3& delta = input->pointerDelta;
        if (delta.x != 0.0f || delta.y != 0.0f || delta.z != 0.0f)
        {
            sendToFocus(ObjectEvent::PointerMoved);
            // Drag goes along with PointerMoved only while touch 0 is held down.
            if (input->isTouchDown(0))
                sendToFocus(ObjectEvent::Drag);
        }

        if (input->getRepeatedKeyPress() != 0 || input->typedChar != 0)
            sendToFocus(ObjectEvent::Key);
    }

    // The current network role is cleared at the end of every update, whether or not anything set
    // it.
    if (IxoNetwork* network = ixo ? ixo->network : nullptr)
        network->currentRole = nullptr;
}

void PointerRouter::sendToFocus(int32_t kind)
{
    ObjectEvent event(kind, this);
    IxoBase* focused = focusLink.target;
    dispatch(event, focused ? focused : this);
}
