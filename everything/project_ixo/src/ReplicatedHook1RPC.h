#ifndef REPLICATEDHOOK1RPC_H
#define REPLICATEDHOOK1RPC_H

#include <cstdint>

#include "RPC.h"

// Runs the target's first replicated hook on every participant.
class ReplicatedHook1RPC : public RPC
{
public:
    ReplicatedHook1RPC();
    ClassInfo* getClass() const override;
    ~ReplicatedHook1RPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcReplicatedHook1(IxoBase* target);

#endif
