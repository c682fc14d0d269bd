/*
 * Writes a recording in the order NetPlayback reads it: writeHeader once, then writePacket for
 * each record. Without an open file both methods return at once.
 */
#include "NetRecorder.h"

#include "ByteOrder.h"
#include "FileStream.h"
#include "NetPlayback.h"
#include "NetRandom.h"
#include "Packet.h"
#include "Platform.h"
#include "WideString.h"

NetRecorder::NetRecorder(const std::wstring& fileName)
    : stream(new FileStream(fileName, FileStream::MODE_WRITE))
{
    if (!stream->isOpen())
    {
        delete stream;
        stream = nullptr;
    }
}

NetRecorder::~NetRecorder()
{
    delete stream;
}

void NetRecorder::writeHeader(uint32_t hostUID, double tickInterval, const NetRandom& random)
{
    if (!stream)
        return;
    // The fields fill all 2564 bytes: 64 bytes of ids, numbers and size, then 624 words and the
    // index at 4 bytes each.
    uint8_t header[NetPlayback::HEADER_SIZE];
    writeTextField(reinterpret_cast<char*>(header), NetPlayback::NAME_SIZE, BUILD_ID);
    writeTextField(reinterpret_cast<char*>(header + 32), NetPlayback::VERSION_SIZE, BUILD_VERSION);
    writeLE32(header + 48, hostUID);
    writeLEDouble(header + 52, tickInterval);
    writeLE32(header + 60, sizeof(NetRandom));
    for (uint32_t i = 0; i < NetRandom::WORDS; ++i)
        writeLE32(header + 64 + 4 * i, random.words[i]);
    writeLE32(header + 64 + 4 * NetRandom::WORDS, random.index);
    stream->write(header, sizeof header);
}

void NetRecorder::writePacket(const Packet* packet)
{
    if (!stream)
        return;
    const int32_t length = packet->getUsedBytes();
    // Time comes first, then length, so the reader can read a packet's time ahead of the packet
    // itself.
    uint8_t head[12];
    writeLEDouble(head, packet->time);
    writeLE32(head + 8, static_cast<uint32_t>(length));
    stream->write(head, sizeof head);
    // A zero length writes only the 12-byte head.
    if (length > 0)
        stream->write(packet->getData(), length);
}
