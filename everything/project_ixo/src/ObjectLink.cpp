/*
 * Keeps a link's place in its target's backLinks list in step with the target pointer, and reports
 * a cleared link to its owner as an event sent through the engine's pointer router.
 */
#include "ObjectLink.h"

#include "Ixo.h"
#include "IxoBase.h"
#include "ObjectEvent.h"
#include "Packet.h"
#include "PointerRouter.h"

ObjectLink::ObjectLink(IxoBase* owner) : target(nullptr), owner(owner) {}

ObjectLink::~ObjectLink()
{
    setTarget(nullptr);
}

void ObjectLink::setTarget(IxoBase* newTarget)
{
    IxoBase* oldTarget = target;
    if (oldTarget)
        oldTarget->backLinks.removeChild(this);
    target = newTarget;
    if (newTarget)
    {
        newTarget->backLinks.appendChild(this);
        return;
    }
    // Going from no target to no target is silent, and a clear is reported only when getIXO and
    // its pointer router both exist.
    if (!oldTarget)
        return;
    Ixo* ixo = getIXO();
    if (ixo && ixo->pointerRouter)
    {
        ObjectEvent event(ObjectEvent::LinkCleared);
        event.link = this;
        ixo->pointerRouter->dispatch(event, owner);
    }
}

void ObjectLink::netSerialize(Packet& packet)
{
    if (packet.bWriting)
    {
        packet.doPointer2(target);
        return;
    }
    IxoBase* read = nullptr;
    packet.doPointer2(read);
    // Reading goes through setTarget so that the link leaves the old target's list and joins the
    // new one's; a null or unresolved id clears the link.
    setTarget(read);
}
