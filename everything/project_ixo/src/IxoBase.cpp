/*
 * Implements the shared tree object that engine, menu and game objects build on. Construction
 * enters the engine's registry, and release() either deletes the object or, for a replicated
 * object under a network role, sends a replicated delete. Tick and render walk the children
 * forward through ChildIterator and release dead ones as they pass. Pick walks the children
 * backward before testing the object itself, and events run as preview from the root down and as
 * bubble from the target up, each handler passed on to an optional listener. Serialisation writes
 * property values through a temporary PropertyContainer, an optional check word, then the child
 * list as references ended by a null reference.
 */
#include "IxoBase.h"

#include <cmath>

#include "ByteOrder.h"
#include "ChildIterator.h"
#include "ClassInfo.h"
#include "Context.h"
#include "DeleteObjectRPC.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoNetwork.h"
#include "NetRole.h"
#include "ObjectEvent.h"
#include "ObjectLink.h"
#include "Packet.h"
#include "PointerRouter.h"
#include "PropertyContainer.h"
#include "PropertyDouble.h"
#include "PropertyInt.h"
#include "WideString.h"

// Registered under BasicLink; its factory uses the default constructor, so an object built by
// class name enters the engine's registry at once.
static ClassInfo ixoBaseClass(L"IxoBase", BasicLink::staticClass(), []() -> void* { return new IxoBase(); });

namespace
{
PointerRouter* router()
{
    Ixo* ixo = getIXO();
    // Null when no engine exists or it has no router; the hover and focus queries then answer
    // false.
    return ixo ? ixo->pointerRouter : nullptr;
}
}

ClassInfo* IxoBase::staticClass()
{
    return &ixoBaseClass;
}

ClassInfo* IxoBase::getClass() const
{
    return &ixoBaseClass;
}

IxoBase::IxoBase() : IxoBase(true) {}

// objectUID starts at -1, so release() and the destructor treat the object as unregistered until
// replication gives it an id above 0.
IxoBase::IxoBase(bool bEnterRegistry)
    : bVisible(true), bSkipVisibility(false), bDisabled(false), bTransient(false), objectUID(-1),
      listener(nullptr), registryLink(this)
{
    if (bEnterRegistry)
        enterRegistry();
}

void IxoBase::enterRegistry()
{
    if (Ixo* ixo = getIXO())
        ixo->registerObject(this);
}

IxoBase::~IxoBase()
{
    // release() sends such objects through rpcDeleteObject, so deleting one directly while a
    // network role exists is fatal.
    if (objectUID > 0 && getCurrentRole())
        FATAL_ERROR(L"Deletion of registered object %d is not allowed (use NETDELETE instead).", objectUID);

    // Children go first, last first, while this object is still whole.
    while (BasicLink* child = lastChild)
    {
        child->release();
        // A release that does not delete at once (a replicated delete that this side does not
        // run) leaves the child here; it is let go rather than walked again forever.
        if (lastChild == child)
            child->unlink();
    }
    registryLink.unlink();
    // Members go next: registryLink, then backLinks, whose destruction clears every link to this
    // object and tells each owner.
}

void IxoBase::release()
{
    // Only an object with a valid id under an active role takes the replicated path; it returns
    // without deleting, and the object lives on until that delete runs.
    if (objectUID > 0)
    {
        if (NetRole* role = getCurrentRole())
        {
            rpcDeleteObject(role->root, this);
            return;
        }
    }
    delete this;
}

IxoBase* IxoBase::parentObject() const
{
    // dynamic_cast yields null under a plain BasicLink parent, and both event walks stop there.
    return dynamic_cast<IxoBase*>(parent);
}

void IxoBase::tick(double time, double dt)
{
    // The object's own state advances before its children, so during this tick each child sees its
    // parent's state for the frame.
    tickState(time, dt);
    ChildIterator it(this, ChildIterator::RELEASE_DEAD);
    for (it.next(); !it.bDone; it.next())
        static_cast<IxoBase*>(it.current)->tick(time, dt);
}

void IxoBase::render()
{
    ChildIterator it(this, ChildIterator::RELEASE_DEAD);
    for (it.next(); !it.bDone; it.next())
        static_cast<IxoBase*>(it.current)->render();
}

IxoBase* IxoBase::pick(int& n)
{
    // A disabled object returns null without touching n, so its whole subtree is skipped. Example:
    // with P and its only child A both under the pointer, n = 0 returns A (A's test takes n to
    // -1), and n = 1 returns P (A's test leaves 0, P's takes it to -1).
    if (bDisabled)
        return nullptr;
    ChildIterator it(this, ChildIterator::BACKWARD);
    for (it.next(); !it.bDone; it.next())
    {
        IxoBase* found = static_cast<IxoBase*>(it.current)->pick(n);
        if (found)
        {
            --n;
            if (n < 0)
                return found;
        }
    }
    if (isUnderPointer())
    {
        --n;
        if (n < 0)
            return this;
    }
    return nullptr;
}

bool IxoBase::isUnderPointer()
{
    return false;
}

bool IxoBase::previewEvent(ObjectEvent& event)
{
    // The parent's preview runs before this object's handler, so the recursion reaches the root
    // first, and a true anywhere above stops the walk before this handler runs.
    if (bDisabled)
        return true;
    IxoBase* up = parentObject();
    if (up && up->previewEvent(event))
        return true;
    return onPreviewEvent(event);
}

bool IxoBase::bubbleEvent(ObjectEvent& event)
{
    if (bDisabled)
        return false;
    // This object handles before its parent, and the first true ends the walk upward.
    if (onBubbleEvent(event))
        return true;
    IxoBase* up = parentObject();
    return up ? up->bubbleEvent(event) : false;
}

bool IxoBase::onPreviewEvent(ObjectEvent& event)
{
    return listener ? listener->onPreviewEvent(event) : false;
}

bool IxoBase::onEvent(ObjectEvent& event)
{
    return listener ? listener->onEvent(event) : false;
}

bool IxoBase::onBubbleEvent(ObjectEvent& event)
{
    return listener ? listener->onBubbleEvent(event) : false;
}

void IxoBase::onIXOmodeChange(int, int) {}

void IxoBase::onInputModeChange() {}

void IxoBase::onMemoryWarning() {}

void IxoBase::onPresentationRestored() {}

template <typename Include> void IxoBase::serializeChildList(Packet& packet, Include include)
{
    // When writing, the flag is true even if include rejects every child; only the null terminator
    // then follows it. When reading, doBool replaces it with the stored flag.
    bool hasChildren = firstChild != nullptr;
    packet.doBool(hasChildren);
    if (!hasChildren)
        return;
    if (packet.bWriting)
    {
        for (BasicLink* node = firstChild; node; node = node->next)
        {
            IxoBase* child = static_cast<IxoBase*>(node);
            if (include(child))
                packet.doPointer2(child);
        }
        IxoBase* end = nullptr;
        packet.doPointer2(end);
        return;
    }
    for (;;)
    {
        IxoBase* child = nullptr;
        // Reading appends references in stored order until doPointer2 fails or the packet goes
        // bad.
        if (!packet.doPointer2(child) || packet.bBad)
            break;
        // A reference to this object or one of its ancestors would close a loop in the tree.
        if (isDescendantOf(this, child))
            continue;
        BasicLink::appendChild(child);
    }
}

void IxoBase::netSerialize(Packet& packet)
{
    // The container is built for this one call and deleted straight after; its entries refer to
    // this object's fields.
    PropertyContainer* container = createPropertyContainer();
    container->netSerializeValue(packet);
    delete container;

    if (packet.flags & Packet::FLAG_VERIFIED)
    {
        // When writing, the buffer holds the marker. When reading, doBytes replaces it with the
        // packet's four bytes, which the test below compares.
        uint8_t bytes[4];
        writeLE32(bytes, VERIFY_MARKER);
        packet.doBytes(bytes, 4);
        // A wrong check word means the property block was read with another layout: the
        // packet is damaged, and its reader drops it.
        if (readLE32(bytes) != VERIFY_MARKER)
            packet.markBad();
    }

    // Transient children are never written, and on network packets children without a valid
    // objectUID are left out as well.
    const bool networkPacket = (packet.flags & Packet::FLAG_NETWORK) != 0;
    serializeChildList(packet, [networkPacket](IxoBase* child)
                       { return !child->bTransient && !(networkPacket && child->objectUID <= 0); });
}

void IxoBase::netSerializeChildren(Packet& packet)
{
    serializeChildList(packet, [](IxoBase* child) { return child->objectUID > 0; });
}

void IxoBase::replicatedHook1() {}

void IxoBase::replicatedHook2() {}

void IxoBase::releaseChildren()
{
    while (BasicLink* child = lastChild)
    {
        // The same guard as in the destructor: a child that a release leaves in place is unlinked,
        // so the loop always moves on.
        child->release();
        if (lastChild == child)
            child->unlink();
    }
}

void IxoBase::releaseAllChildren()
{
    // The qualified call skips virtual dispatch, so an override of releaseChildren does not run
    // here.
    IxoBase::releaseChildren();
}

void IxoBase::addChild(IxoBase* child)
{
    BasicLink::appendChild(child);
}

void IxoBase::removeChild(IxoBase* child)
{
    BasicLink::removeChild(child);
}

void IxoBase::describeProperties(PropertyContainer& container)
{
    // Each property keeps the address of its field, so a container built from this object is tied
    // to the object's lifetime.
    container.appendChild(new PropertyInt(L"objectUID", 3, &objectUID));
    PropertyContainer* group = new PropertyContainer(L"StateBase", 0);
    group->appendChild(new PropertyInt(L"state", 0, &state));
    group->appendChild(new PropertyDouble(L"timeInState", 4, &timeInState));
    group->appendChild(new PropertyDouble(L"stateLeft", 1, &stateLeft));
    group->appendChild(new PropertyInt(L"stateGoto", 1, &stateGoto));
    container.appendChild(group);
}

Context* IxoBase::findContext(IxoBase* object)
{
    // The walk starts at object itself, so a Context passed in is its own answer.
    for (BasicLink* node = object; node; node = node->parent)
        if (node->getClass()->isKindOf(Context::staticClass()))
            return static_cast<Context*>(node);
    FATAL_ERROR(L"Could not find any Context object.");
}

bool IxoBase::isHovered() const
{
    PointerRouter* r = router();
    return r && r->hoverLink.target == this;
}

bool IxoBase::hasFocus() const
{
    PointerRouter* r = router();
    return r && r->focusLink.target == this;
}

bool IxoBase::isFocusInside() const
{
    PointerRouter* r = router();
    // True when the focused object is this one or lies below it; a null focus target gives false.
    return r && isDescendantOf(r->focusLink.target, this);
}

bool IxoBase::isDescendantOf(const IxoBase* object, const IxoBase* ancestor)
{
    if (!object || !ancestor)
        return false;
    // An object counts as its own descendant.
    for (const BasicLink* node = object; node; node = node->parent)
        if (node == ancestor)
            return true;
    return false;
}

bool IxoBase::isDisabledInTree(const IxoBase* object)
{
    for (const BasicLink* node = object; node; node = node->parent)
    {
        // Plain list nodes on the path are passed over; one disabled object at or above object
        // disables it.
        const IxoBase* o = dynamic_cast<const IxoBase*>(node);
        if (o && o->bDisabled)
            return true;
    }
    return false;
}

PropertyContainer* IxoBase::createPropertyContainer()
{
    // Example: an IxoBase at address 0x1a2b is named "IxoBase (00001a2b)", padded to at least
    // eight hex digits.
    const std::wstring name =
        getClass()->name +
        formatString(L" (%08lx)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(this)));
    PropertyContainer* container = new PropertyContainer(name.c_str(), 0);
    describeProperties(*container);
    return container;
}

void IxoBase::notifyLinkOwners()
{
    PointerRouter* r = router();
    if (!r)
        return;
    ChildIterator it(&backLinks, 0);
    for (it.next(); !it.bDone; it.next())
    {
        ObjectLink* link = static_cast<ObjectLink*>(it.current);
        // Each link gets its own event that names it, so an owner holding several links can tell
        // which one points here.
        ObjectEvent event(ObjectEvent::TargetNotice, this);
        event.link = link;
        r->dispatch(event, link->owner);
    }
}

void IxoBase::forceState(int32_t s)
{
    state = s;
    timeInState = 0.0;
}

void IxoBase::applyReplicatedState(int32_t s, double delay)
{
    // A zero delay sets the state at once, whatever the role.
    if (delay == 0.0)
    {
        setState(s, 0.0, false);
        return;
    }
    NetRole* role = getCurrentRole();
    if (role && !role->bServer)
    {
        // On a client the flag is cleared only around setGoto and put back after, so the role's
        // setting outlasts the call.
        const bool saved = role->bExecutesOnServer;
        role->bExecutesOnServer = false;
        setGoto(s);
        role->bExecutesOnServer = saved;
        return;
    }
    // On a server, or with no role, the delayed setState runs with bExecutesOnClient cleared for
    // the call, then restored.
    bool saved = false;
    if (role)
    {
        saved = role->bExecutesOnClient;
        role->bExecutesOnClient = false;
    }
    setState(s, delay, false);
    if (role)
        role->bExecutesOnClient = saved;
}

IxoBase* IxoBase::getChild(int index) const
{
    return static_cast<IxoBase*>(childAt(index));
}
