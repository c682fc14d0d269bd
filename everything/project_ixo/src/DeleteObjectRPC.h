#ifndef DELETEOBJECTRPC_H
#define DELETEOBJECTRPC_H

#include <cstdint>

#include "RPC.h"

// Takes an object out of the network role and deletes it on every participant; the target is
// the role's root object.
class DeleteObjectRPC : public RPC
{
public:
    DeleteObjectRPC();
    ClassInfo* getClass() const override;
    ~DeleteObjectRPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;

    IxoBase* object;
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcDeleteObject(IxoBase* target, IxoBase* object);

#endif
