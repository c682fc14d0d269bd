#ifndef PACKETBYTES_H
#define PACKETBYTES_H

// Packets as the tests see them: the bytes a packet holds, and a packet that reads given bytes
// (written in, then turned readable, as a received datagram would be).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Packet.h"

namespace packettest
{
// The used bytes: written so far, or readable.
inline std::vector<uint8_t> bytesOf(const Packet& packet)
{
    const uint8_t* data = packet.getData();
    return data ? std::vector<uint8_t>(data, data + packet.getUsedBytes()) : std::vector<uint8_t>();
}

// A reading packet of exactly these bytes.
inline std::unique_ptr<Packet> readingPacket(const std::vector<uint8_t>& bytes, uint32_t flags = 0)
{
    std::unique_ptr<Packet> packet(new Packet(flags, static_cast<int32_t>(bytes.size())));
    if (!bytes.empty())
        packet->doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    packet->rewindToRead();
    return packet;
}
}

#endif
