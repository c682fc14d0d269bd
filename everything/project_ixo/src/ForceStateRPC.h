#ifndef FORCESTATERPC_H
#define FORCESTATERPC_H

#include <cstdint>

#include "RPC.h"

// Sets the target's state at once on every participant, without the hook.
class ForceStateRPC : public RPC
{
public:
    ForceStateRPC();
    ClassInfo* getClass() const override;
    ~ForceStateRPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;

    int32_t state;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcForceState(IxoBase* target, int32_t state);

#endif
