#ifndef EMULATEDPACKET_H
#define EMULATEDPACKET_H

#include <cstdint>

#include "IxoBase.h"
#include "NetAddress.h"

// One datagram on its way between two emulated loopback connections (IxoNetwork's queue): a
// copy of its bytes with both ends and the time it was queued.
class EmulatedPacket : public IxoBase
{
public:
    EmulatedPacket(const NetAddress& from, const NetAddress& to, const uint8_t* bytes, int32_t length,
                   double time);
    ~EmulatedPacket() override;

    NetAddress from; // the sending emulated connection
    NetAddress to;   // the address it was sent to
    uint8_t* data;   // owned copy of the datagram; null when empty
    int32_t length;  // bytes
    double time;     // engine-clock seconds when queued

private:
    EmulatedPacket(const EmulatedPacket&) = delete;
    EmulatedPacket& operator=(const EmulatedPacket&) = delete;
};

#endif
