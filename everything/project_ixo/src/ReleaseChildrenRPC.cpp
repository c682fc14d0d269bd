/*
 * A replicated call that carries only a target and releases all the target's children on the
 * server and the clients. rpcReleaseChildren builds it on the stack, sends it, then runs it here.
 */
#include "ReleaseChildrenRPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PropertyContainer.h"

static ClassInfo classRecord(L"_ae3f6255", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new ReleaseChildrenRPC()); });

ClassInfo* ReleaseChildrenRPC::staticClass()
{
    return &classRecord;
}

ClassInfo* ReleaseChildrenRPC::getClass() const
{
    return &classRecord;
}

ReleaseChildrenRPC::ReleaseChildrenRPC() : RPC(ON_SERVER | ON_CLIENTS) {}

ReleaseChildrenRPC::~ReleaseChildrenRPC() {}

void ReleaseChildrenRPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
}

void ReleaseChildrenRPC::describeArguments(PropertyContainer&) {}

void ReleaseChildrenRPC::execute()
{
    // A null target makes the call do nothing.
    if (!target)
        return;
    target->releaseChildren();
}

void rpcReleaseChildren(IxoBase* target)
{
    ReleaseChildrenRPC call;
    call.target = target;
    // Sending comes before running, while the role's execution flags are still the caller's, so
    // executeRemotely can see whether this call is nested.
    call.executeRemotely();
    call.executeLocally();
}
