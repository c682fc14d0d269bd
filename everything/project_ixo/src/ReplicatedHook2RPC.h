#ifndef REPLICATEDHOOK2RPC_H
#define REPLICATEDHOOK2RPC_H

#include <cstdint>

#include "RPC.h"

// Runs the target's second replicated hook on every participant.
class ReplicatedHook2RPC : public RPC
{
public:
    ReplicatedHook2RPC();
    ClassInfo* getClass() const override;
    ~ReplicatedHook2RPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcReplicatedHook2(IxoBase* target);

#endif
