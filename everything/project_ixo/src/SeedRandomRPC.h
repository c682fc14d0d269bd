#ifndef SEEDRANDOMRPC_H
#define SEEDRANDOMRPC_H

#include <cstdint>

#include "RPC.h"

// Seeds the current role's shared random stream on every participant, so that the server gives
// every side the same seed.
class SeedRandomRPC : public RPC
{
public:
    SeedRandomRPC();
    ClassInfo* getClass() const override;
    ~SeedRandomRPC() override;

    static ClassInfo* staticClass();

    void serializeArguments(Packet& packet) override;
    void describeArguments(PropertyContainer& container) override;
    void execute() override;

    uint32_t seed; // 4 raw bytes on the wire
};

// Builds the call (runs on the server and the clients, not startable on a client), sends it and
// runs it here; needs a current network role.
void rpcSeedRandom(IxoBase* target, uint32_t seed);

#endif
