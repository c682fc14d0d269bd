#ifndef NETRECORDER_H
#define NETRECORDER_H

#include <cstdint>
#include <string>

#include "IxoBase.h"

class FileStream;
class NetRandom;
class Packet;

// Writes a recording of a network role's traffic: the header, then one record per packet the
// role processes. The file format is described at the top of NetPlayback.h, which reads it. A
// file that cannot be opened gives a recorder that writes nothing.
class NetRecorder : public IxoBase
{
public:
    explicit NetRecorder(const std::wstring& fileName);
    ~NetRecorder() override;

    // The header: game id, version, host id, tick interval, the stream's size and the stream.
    void writeHeader(uint32_t hostUID, double tickInterval, const NetRandom& random);
    // The packet's time, its used-byte count and its used bytes.
    void writePacket(const Packet* packet);

    FileStream* stream; // owned; null when the file could not be opened
};

#endif
