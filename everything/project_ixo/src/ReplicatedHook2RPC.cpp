/*
 * Defines the network call that runs replicatedHook2 on its target. It is registered in the class
 * registry with RPC as parent, and it carries nothing beyond what RPC itself serialises.
 */
#include "ReplicatedHook2RPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PropertyContainer.h"

static ClassInfo classRecord(L"_9a4605a1", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new ReplicatedHook2RPC()); });

ClassInfo* ReplicatedHook2RPC::staticClass()
{
    return &classRecord;
}

ClassInfo* ReplicatedHook2RPC::getClass() const
{
    return &classRecord;
}

ReplicatedHook2RPC::ReplicatedHook2RPC() : RPC(ON_SERVER | ON_CLIENTS) {}

ReplicatedHook2RPC::~ReplicatedHook2RPC() {}

void ReplicatedHook2RPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
}

void ReplicatedHook2RPC::describeArguments(PropertyContainer&) {}

void ReplicatedHook2RPC::execute()
{
    // A missing target does nothing rather than failing.
    if (!target)
        return;
    target->replicatedHook2();
}

void rpcReplicatedHook2(IxoBase* target)
{
    ReplicatedHook2RPC call;
    call.target = target;
    // The call is sent to the other participants first, then run here.
    call.executeRemotely();
    call.executeLocally();
}
