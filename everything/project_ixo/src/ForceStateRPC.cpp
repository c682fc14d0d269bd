/*
 * Registers ForceStateRPC with the class system and supplies the call's argument packing, its
 * property description and what it does when run. rpcForceState fills a call on the stack, runs it
 * remotely first and then locally, so each participant calls the target's forceState with the same
 * state.
 */
#include "ForceStateRPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyInt.h"

// The factory hands the new call out as an RPC pointer, and the record names RPC's class as the
// parent.
static ClassInfo classRecord(L"_21ae2a05", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new ForceStateRPC()); });

ClassInfo* ForceStateRPC::staticClass()
{
    return &classRecord;
}

ClassInfo* ForceStateRPC::getClass() const
{
    return &classRecord;
}

// The call is marked to run on both the server and the clients, and state starts at 0.
ForceStateRPC::ForceStateRPC() : RPC(ON_SERVER | ON_CLIENTS), state(0) {}

ForceStateRPC::~ForceStateRPC() {}

void ForceStateRPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
    packet.doInt(state);
}

void ForceStateRPC::describeArguments(PropertyContainer& container)
{
    container.appendChild(new PropertyInt(L"", 0, &state));
}

void ForceStateRPC::execute()
{
    // A call whose target is null does nothing.
    if (!target)
        return;
    target->forceState(state);
}

void rpcForceState(IxoBase* target, int32_t state)
{
    ForceStateRPC call;
    call.target = target;
    call.state = state;
    call.executeRemotely();
    call.executeLocally();
}
