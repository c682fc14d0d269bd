#ifndef RELEASECHILDRENRPC_H
#define RELEASECHILDRENRPC_H

#include <cstdint>

#include "RPC.h"

// Releases every child of the target on every participant.
class ReleaseChildrenRPC : public RPC
{
public:
    ReleaseChildrenRPC();
    ClassInfo* getClass() const override;
    ~ReleaseChildrenRPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcReleaseChildren(IxoBase* target);

#endif
