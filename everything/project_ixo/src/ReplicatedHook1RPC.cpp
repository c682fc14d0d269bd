/*
 * Defines the network call that runs replicatedHook1 on its target. It is registered in the class
 * registry with RPC as parent, and it carries nothing beyond what RPC itself serialises.
 */
#include "ReplicatedHook1RPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PropertyContainer.h"

static ClassInfo classRecord(L"_67719ab0", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new ReplicatedHook1RPC()); });

ClassInfo* ReplicatedHook1RPC::staticClass()
{
    return &classRecord;
}

ClassInfo* ReplicatedHook1RPC::getClass() const
{
    return &classRecord;
}

ReplicatedHook1RPC::ReplicatedHook1RPC() : RPC(ON_SERVER | ON_CLIENTS) {}

ReplicatedHook1RPC::~ReplicatedHook1RPC() {}

void ReplicatedHook1RPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
}

void ReplicatedHook1RPC::describeArguments(PropertyContainer&) {}

void ReplicatedHook1RPC::execute()
{
    // A missing target does nothing rather than failing.
    if (!target)
        return;
    target->replicatedHook1();
}

void rpcReplicatedHook1(IxoBase* target)
{
    ReplicatedHook1RPC call;
    call.target = target;
    // The call is sent to the other participants first, then run here.
    call.executeRemotely();
    call.executeLocally();
}
