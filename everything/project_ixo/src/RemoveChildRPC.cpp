/*
 * A replicated call that removes one child from the target everywhere. The target and the child
 * travel as object references, and rpcRemoveChild sends the call and then runs it.
 */
#include "RemoveChildRPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"

static ClassInfo classRecord(L"_98af025c", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new RemoveChildRPC()); });

ClassInfo* RemoveChildRPC::staticClass()
{
    return &classRecord;
}

ClassInfo* RemoveChildRPC::getClass() const
{
    return &classRecord;
}

RemoveChildRPC::RemoveChildRPC() : RPC(ON_SERVER | ON_CLIENTS), child(nullptr) {}

RemoveChildRPC::~RemoveChildRPC() {}

void RemoveChildRPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
    // The child follows the base's target; describeArguments lists only this child, the one
    // argument added after the target.
    packet.doPointer2(child);
}

void RemoveChildRPC::describeArguments(PropertyContainer& container)
{
    // Unnamed, as call arguments are; it exposes the child field as a pointer property.
    container.appendChild(new PropertyPointer(L"", 0, &child, IxoBase::staticClass()));
}

void RemoveChildRPC::execute()
{
    // A null target or a null child makes the call do nothing.
    if (!target || !child)
        return;
    target->removeChild(child);
}

void rpcRemoveChild(IxoBase* target, IxoBase* child)
{
    RemoveChildRPC call;
    call.target = target;
    call.child = child;
    // Sent before running, so the role's flags still show whether the caller is itself inside a
    // replicated call.
    call.executeRemotely();
    call.executeLocally();
}
