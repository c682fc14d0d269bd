/*
 * Keeps the engine's network setting and current role, and runs an in-process datagram queue for
 * emulated loopback connections. queueEmulatedPacket appends a copy stamped with game time as a
 * child of emulatedQueue. receiveEmulatedPacket first releases everything older than
 * EXPIRY_SECONDS, then hands out the oldest packet addressed to the receiver. flushEmulatedPackets
 * drops all packets for one address, and the destructor releases whatever still waits.
 */
#include "IxoNetwork.h"

#include <cstring>

#include "ChildIterator.h"
#include "ClassInfo.h"
#include "EmulatedPacket.h"
#include "Ixo.h"
#include "Logger.h"
#include "MemoryIniFile.h"
#include "NetAddress.h"
#include "TimeKeeper.h"
#include "WideString.h"

static ClassInfo ixoNetworkClass(L"IxoNetwork", nullptr, nullptr);

const double IxoNetwork::EXPIRY_SECONDS = 1.0;

// Reads through the engine, so it yields null before the engine or its network part exists as well
// as while no role is set.
NetRole* getCurrentRole()
{
    Ixo* ixo = getIXO();
    return (ixo && ixo->network) ? ixo->network->currentRole : nullptr;
}

ClassInfo* IxoNetwork::staticClass()
{
    return &ixoNetworkClass;
}

ClassInfo* IxoNetwork::getClass() const
{
    return &ixoNetworkClass;
}

// The counter starts at 1, so the first emulated connection gets port 1.
IxoNetwork::IxoNetwork() : bEmulateLocalhost(true), currentRole(nullptr), emulatedPortCounter(1)
{
    LOG_FUNCTION(L"IxoNetwork", L"Starting...");
    // An engine built without its parts (the tests' engine) has no user configuration.
    Ixo* ixo = getIXO();
    if (ixo && ixo->userConfig)
        bEmulateLocalhost = ixo->userConfig->readBool(L"IxoNetwork", L"bEmulateLocalhost", true);
    LOG_FUNCTION(L"IxoNetwork", L"Done.");
}

IxoNetwork::~IxoNetwork()
{
    LOG_FUNCTION(L"~IxoNetwork", L"Cleaning up...");
    emulatedQueue.releaseAllChildren();
    LOG_FUNCTION(L"~IxoNetwork", L"Done.");
}

std::wstring IxoNetwork::getErrorText(int error)
{
    return utf8ToWide(std::string(std::strerror(error)));
}

uint16_t IxoNetwork::nextEmulatedPort()
{
    // Post-increment hands out the current value, then advances; after 65535 the uint16_t wraps to
    // 0.
    return emulatedPortCounter++;
}

void IxoNetwork::queueEmulatedPacket(const NetAddress& from, const NetAddress& to, const uint8_t* bytes,
                                     int32_t length)
{
    emulatedQueue.appendChild(new EmulatedPacket(from, to, bytes, length, getGameTime()));
}

bool IxoNetwork::receiveEmulatedPacket(const NetAddress& receiver, uint8_t* buffer, int32_t capacity,
                                       int32_t& length, NetAddress& sender)
{
    // The expiry pass runs before the search, so a stale packet is never delivered. A packet
    // stamped at 10.0 is dropped once now exceeds 11.0; at exactly 11.0 it survives the strict
    // comparison.
    const double now = getGameTime();
    {
        ChildIterator it(&emulatedQueue, ChildIterator::INCLUDE_SKIPPED);
        for (it.next(); !it.bDone; it.next())
            if (static_cast<EmulatedPacket*>(it.current)->time < now - EXPIRY_SECONDS)
                it.current->release();
    }
    ChildIterator it(&emulatedQueue, ChildIterator::INCLUDE_SKIPPED);
    for (it.next(); !it.bDone; it.next())
    {
        EmulatedPacket* waiting = static_cast<EmulatedPacket*>(it.current);
        if (waiting->to != receiver)
            continue;
        // A datagram longer than the receiver's buffer is lost, as the platform loses it.
        const bool fits = waiting->length <= capacity;
        if (fits)
        {
            // A zero-length packet skips the copy but still counts as received, with length 0.
            if (waiting->length > 0)
                std::memcpy(buffer, waiting->data, static_cast<size_t>(waiting->length));
            length = waiting->length;
            sender = waiting->from;
        }
        // The packet is consumed whether it fit or not. With capacity 100, a waiting 200-byte
        // packet is dropped and the search goes on, so a later 50-byte one is returned.
        waiting->release();
        if (fits)
            return true;
    }
    return false;
}

void IxoNetwork::flushEmulatedPackets(const NetAddress& address)
{
    {
        ChildIterator it(&emulatedQueue, ChildIterator::INCLUDE_SKIPPED);
        for (it.next(); !it.bDone; it.next())
            if (static_cast<EmulatedPacket*>(it.current)->to == address)
                it.current->release();
    }
    // The count is taken after the releases, so it shows what remains queued for every address.
    LOG_FUNCTION(L"flushEmulatedPackets", L"Flushed packets for %s, queue length is now %d.",
                 address.toString().c_str(), emulatedQueue.countChildren());
}
