#ifndef REMOVECHILDRPC_H
#define REMOVECHILDRPC_H

#include <cstdint>

#include "RPC.h"

// Removes a child from the target on every participant.
class RemoveChildRPC : public RPC
{
public:
    RemoveChildRPC();
    ClassInfo* getClass() const override;
    ~RemoveChildRPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;

    IxoBase* child;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcRemoveChild(IxoBase* target, IxoBase* child);

#endif
