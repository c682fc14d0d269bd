/*
 * A replicated call that links one IxoBase object under another on every participant. The child
 * pointer travels after the base RPC arguments, and execute refuses a link that is null or would
 * form a loop. rpcAddChild sends the call to the others first and then runs it here.
 */
#include "AddChildRPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyPointer.h"

// The record has RPC as its parent, and its factory builds an AddChildRPC behind an RPC pointer.
static ClassInfo classRecord(L"_02468b57", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new AddChildRPC()); });

ClassInfo* AddChildRPC::staticClass()
{
    return &classRecord;
}

ClassInfo* AddChildRPC::getClass() const
{
    return &classRecord;
}

AddChildRPC::AddChildRPC() : RPC(ON_SERVER | ON_CLIENTS), child(nullptr) {}

AddChildRPC::~AddChildRPC() {}

void AddChildRPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
    packet.doPointer2(child);
}

void AddChildRPC::describeArguments(PropertyContainer& container)
{
    container.appendChild(new PropertyPointer(L"", 0, &child, IxoBase::staticClass()));
}

void AddChildRPC::execute()
{
    // A null child or one that would close a loop (the target or its ancestor) is not linked.
    if (!target || !child || IxoBase::isDescendantOf(target, child))
        return;
    target->addChild(child);
}

void rpcAddChild(IxoBase* target, IxoBase* child)
{
    AddChildRPC call;
    call.target = target;
    call.child = child;
    call.executeRemotely();
    call.executeLocally();
}
