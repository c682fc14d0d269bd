#ifndef ADDCHILDRPC_H
#define ADDCHILDRPC_H

#include <cstdint>

#include "RPC.h"

// Adds a child to the target on every participant.
class AddChildRPC : public RPC
{
public:
    AddChildRPC();
    ClassInfo* getClass() const override;
    ~AddChildRPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;

    IxoBase* child;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcAddChild(IxoBase* target, IxoBase* child);

#endif
