#ifndef POINTERROUTER_H
#define POINTERROUTER_H

#include <cstdint>

#include "IxoBase.h"
#include "ObjectLink.h"
#include "PointerTargetLink.h"
#include "Vector3.h"

class Context;
class ObjectEvent;

// Turns the pointer into object events and delivers every event of the object tree. Once per
// ticked frame, after the root context's tick, it finds the object under the pointer (the
// hovered object), moves the focus to it when touch 0 is pressed, and sends Click, PointerMoved,
// Drag and Key to the focused object (to the router itself while nothing has the focus). Link
// events travel through dispatch as well. Not part of the object tree; the engine owns it.
class PointerRouter : public IxoBase
{
public:
    PointerRouter();
    ~PointerRouter() override;

    // One ticked frame, after root's tick.
    void update(Context* root);
    // Moves the focus (null: nobody); the old focus hears FocusLost naming the new one, the new
    // one FocusGained. Nothing happens when object already has the focus.
    void setFocus(IxoBase* object);

    // Delivers one event to target: the target's parent previews it, the target handles it unless
    // it is disabled itself, the parent bubbles it; the first true answer ends the delivery.
    // Fills event.target and event.router; a null target gets nothing. Returns the last answer.
    bool dispatch(ObjectEvent& event, IxoBase* target);
    // An event of kind from source to target (source when null), without link or other object.
    bool sendEvent(int32_t kind, IxoBase* source, IxoBase* target = nullptr);
    // The focused object is object or one of its descendants; false while nothing is focused.
    bool isFocusInside(IxoBase* object) const;

    ObjectLink roleLink;         // network role made current during each update; nothing sets it
    Vector3 pressPosition;       // design position of the pointer when touch 0 was last pressed
    PointerTargetLink focusLink; // the focused object
    PointerTargetLink hoverLink; // the object under the pointer

private:
    // Click, Drag, Key and PointerMoved go to the focused object, else to the router itself.
    void sendToFocus(int32_t kind);
};

#endif
