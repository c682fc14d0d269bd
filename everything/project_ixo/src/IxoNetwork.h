#ifndef IXONETWORK_H
#define IXONETWORK_H

#include <cstdint>
#include <string>

#include "IxoBase.h"

class ClassInfo;
class NetAddress;
class NetRole;

// The engine's network part: the setting bEmulateLocalhost ([IxoNetwork], default Yes), the
// current network role (THEROLE; set and cleared by the role itself, null at all other times)
// and the queue through which emulated loopback connections exchange datagrams inside the
// process. A queued datagram leaves by being received, by a flush of its receiver, or by
// expiring: any emulated receive first drops what waited longer than EXPIRY_SECONDS. Main
// thread only; nothing is locked.
class IxoNetwork
{
public:
    IxoNetwork();
    virtual ClassInfo* getClass() const;
    virtual ~IxoNetwork();

    static ClassInfo* staticClass();

    static const double EXPIRY_SECONDS; // 1.0

    // The platform's text for a system error number.
    static std::wstring getErrorText(int error);
    // 1 for the first emulated connection of a run, then 2, 3, ... (wrapping at 16 bits).
    uint16_t nextEmulatedPort();
    // A copy of the bytes, stamped with the engine clock, joins the end of the queue.
    void queueEmulatedPacket(const NetAddress& from, const NetAddress& to, const uint8_t* bytes,
                             int32_t length);
    // The oldest datagram for receiver: its bytes into buffer (capacity bytes; a longer one is
    // dropped), its length and its sender. False when none waits.
    bool receiveEmulatedPacket(const NetAddress& receiver, uint8_t* buffer, int32_t capacity, int32_t& length,
                               NetAddress& sender);
    // Drops every datagram waiting for the address.
    void flushEmulatedPackets(const NetAddress& address);

    bool bEmulateLocalhost;       // setting: loopback connections are emulated in the process
    NetRole* currentRole;         // THEROLE; not owned
    uint16_t emulatedPortCounter; // next port handed to an emulated connection
    IxoBase emulatedQueue;        // EmulatedPackets, oldest first; owned
};

// THEROLE: the current network role of the engine's network part; null while there is none
// (or no engine or network part).
NetRole* getCurrentRole();

#endif
