#ifndef SETSTATERPC_H
#define SETSTATERPC_H

#include <cstdint>

#include "RPC.h"

// Requests a state on every participant (IxoBase::applyReplicatedState); the delay travels as a
// 16-bit float.
class SetStateRPC : public RPC
{
public:
    SetStateRPC();
    ClassInfo* getClass() const override;
    ~SetStateRPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;

    int32_t state;
    double delay;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcSetState(IxoBase* target, int32_t state, double delay);

#endif
