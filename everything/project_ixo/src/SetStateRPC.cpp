/*
 * A remote call carrying a state number and a delay to a target object, registered under a class
 * record so the receiver can create it. Executing it hands both to the target's
 * applyReplicatedState.
 */
#include "SetStateRPC.h"

#include "ClassInfo.h"
#include "IxoBase.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyDouble.h"
#include "PropertyInt.h"

static ClassInfo classRecord(L"_7b13321b", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new SetStateRPC()); });

ClassInfo* SetStateRPC::staticClass()
{
    return &classRecord;
}

ClassInfo* SetStateRPC::getClass() const
{
    return &classRecord;
}

SetStateRPC::SetStateRPC() : RPC(ON_SERVER | ON_CLIENTS), state(0), delay(0.0) {}

SetStateRPC::~SetStateRPC() {}

void SetStateRPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
    packet.doInt(state);
    // The delay loses precision as a 16-bit float; describeArguments marks it low precision to
    // match.
    packet.doDoubleAsFloat16(delay);
}

void SetStateRPC::describeArguments(PropertyContainer& container)
{
    container.appendChild(new PropertyInt(L"", 0, &state));
    container.appendChild(new PropertyDouble(L"", Property::LOW_PRECISION, &delay));
}

void SetStateRPC::execute()
{
    // A target that does not exist here is skipped.
    if (!target)
        return;
    target->applyReplicatedState(state, delay);
}

void rpcSetState(IxoBase* target, int32_t state, double delay)
{
    SetStateRPC call;
    call.target = target;
    call.state = state;
    call.delay = delay;
    call.executeRemotely();
    // Runs here after sending, so the caller's target changes state too.
    call.executeLocally();
}
