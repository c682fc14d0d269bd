#ifndef NETPLAYBACK_H
#define NETPLAYBACK_H

// Playback of a recording of network traffic, at the pace at which it was recorded.
//
// Recording file, little-endian, no padding:
//   offset  size  field
//   0       32    game id "BrenqWelkodemo": UTF-8, a zero byte, zeros to the end of the field
//   32      16    version "3.06", the same way
//   48      4     host id of the recording role (u32)
//   52      8     tick interval, seconds (double)
//   60      4     size of the random stream, always 2500 (u32)
//   64      2500  the random stream: 624 words, then the index (u32 each)
//   2564          packets to the end of the file, each: time (double, engine-clock seconds),
//                 length (u32, at most 0x40000), then length bytes
// A text longer than its field is cut by whole characters until its UTF-8 form leaves room for
// the zero byte.
//
// A recording may come from another build, another machine or a damaged disk, so nothing in it
// is trusted: the header is read completely and checked (game id, version, the stream's size, a
// tick interval above 0, an index the stream can have) before anything of it is handed to the
// caller; a header that fails leaves the playback finished and says why in the log. A packet
// length above 0x40000 is rejected before anything is allocated, and a packet cut short by the
// end of the file is not handed out: either ends the playback after the last whole packet, as
// the end of the file does.

#include <cstdint>
#include <string>

#include "IxoBase.h"

class NetRandom;
class Packet;
class Stream;

class NetPlayback : public IxoBase
{
public:
    static constexpr int32_t HEADER_SIZE = 2564;
    static constexpr int32_t NAME_SIZE = 32;
    static constexpr int32_t VERSION_SIZE = 16;

    // Opens the file for reading; a file that cannot be opened gives a finished playback.
    explicit NetPlayback(const std::wstring& fileName);
    // Reads from a stream (owned; may be null), for tests and the fuzzer.
    explicit NetPlayback(Stream* source);
    ~NetPlayback() override;

    // Reads and checks the header into the caller's places and starts the clock: the first
    // packet is due at once. Returns false (finished) for a missing or damaged header; the
    // caller's places are then left as they were. A header without packets is valid and
    // finished.
    bool playbackHeader(uint32_t& hostUID, double& tickInterval, NetRandom& random);
    // A new readable packet (the caller's) when one is due, else null.
    Packet* nextPacket();

    bool bFinished;    // no more packets
    Stream* stream;    // owned; null when the file could not be opened
    double nextTime;   // engine-clock seconds at which the next packet is due
    double timeOffset; // engine clock minus recorded time

private:
    // Exactly count bytes, or false (the end of the file or a read error).
    bool readExactly(void* buffer, int32_t count);
    // The next packet's time into nextTime (recorded time + timeOffset); false at the end.
    bool readNextTime();
};

#endif
