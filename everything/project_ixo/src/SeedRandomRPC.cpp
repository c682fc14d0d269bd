/*
 * A remote call carrying one 32-bit seed, registered under a class record so the receiver can
 * create it, that reseeds the current network role's shared random stream.
 */
#include "SeedRandomRPC.h"

#include "ByteOrder.h"
#include "ClassInfo.h"
#include "IxoNetwork.h"
#include "NetRole.h"
#include "Packet.h"
#include "PropertyContainer.h"
#include "PropertyDWORD.h"

static ClassInfo classRecord(L"_cfad751b", RPC::staticClass(),
                             []() -> void* { return static_cast<RPC*>(new SeedRandomRPC()); });

ClassInfo* SeedRandomRPC::staticClass()
{
    return &classRecord;
}

ClassInfo* SeedRandomRPC::getClass() const
{
    return &classRecord;
}

SeedRandomRPC::SeedRandomRPC() : RPC(ON_SERVER | ON_CLIENTS), seed(0) {}

SeedRandomRPC::~SeedRandomRPC() {}

void SeedRandomRPC::serializeArguments(Packet& packet)
{
    RPC::serializeArguments(packet);
    uint8_t bytes[4];
    // Passing the seed through a little-endian array serves both directions: when doBytes fills
    // the array, reading it back sets seed; otherwise seed returns unchanged.
    writeLE32(bytes, seed);
    packet.doBytes(bytes, 4);
    seed = readLE32(bytes);
}

void SeedRandomRPC::describeArguments(PropertyContainer& container)
{
    container.appendChild(new PropertyDWORD(L"", 0, &seed));
}

void SeedRandomRPC::execute()
{
    // Without a current role nothing is seeded.
    if (NetRole* role = getCurrentRole())
        role->random.seed(seed);
}

void rpcSeedRandom(IxoBase* target, uint32_t seed)
{
    SeedRandomRPC call;
    call.target = target;
    call.seed = seed;
    // Runs here too, so the caller's own stream gets the same seed.
    call.executeRemotely();
    call.executeLocally();
}
