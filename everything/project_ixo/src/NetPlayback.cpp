/*
 * Reads a recording back. playbackHeader checks the fixed header, hands the host id, tick interval
 * and random stream to the caller, and ties the recorded clock to the engine clock. After that,
 * each nextPacket call returns at most one packet whose time has come. timeOffset (engine clock
 * minus recorded time) is the shared state that readNextTime adds to every packet time. Any short
 * read or bad length sets bFinished, after which nextPacket returns null.
 */
#include "NetPlayback.h"

#include "ByteOrder.h"
#include "FileStream.h"
#include "InputCodes.h"
#include "Ixo.h"
#include "IxoInput.h"
#include "Logger.h"
#include "NetRandom.h"
#include "Packet.h"
#include "Platform.h"
#include "TimeKeeper.h"
#include "WideString.h"

namespace
{
// Held down, the playback stops waiting for the recorded pace.
bool fastForwardHeld()
{
    Ixo* ixo = getIXO();
    return ixo && ixo->input && ixo->input->keyDown[DIK_F11];
}
}

NetPlayback::NetPlayback(const std::wstring& fileName)
    : bFinished(true), stream(new FileStream(fileName, FileStream::MODE_READ)), nextTime(0.0), timeOffset(0.0)
{
    // A file that will not open leaves stream null with bFinished already true, so both public
    // methods return at once.
    if (!static_cast<FileStream*>(stream)->isOpen())
    {
        delete stream;
        stream = nullptr;
    }
}

NetPlayback::NetPlayback(Stream* source) : bFinished(true), stream(source), nextTime(0.0), timeOffset(0.0) {}

NetPlayback::~NetPlayback()
{
    delete stream;
}

bool NetPlayback::readExactly(void* buffer, int32_t count)
{
    int32_t done = 0;
    // A read may return fewer bytes than asked, so reading repeats until count is reached; zero or
    // less means end of file or an error.
    while (done < count)
    {
        const int32_t got = stream->read(static_cast<uint8_t*>(buffer) + done, count - done);
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool NetPlayback::readNextTime()
{
    uint8_t bytes[8];
    if (!readExactly(bytes, 8))
        return false;
    nextTime = readLEDouble(bytes) + timeOffset;
    return true;
}

bool NetPlayback::playbackHeader(uint32_t& hostUID, double& tickInterval, NetRandom& random)
{
    if (!stream)
        return false;
    uint8_t header[HEADER_SIZE];
    const char* failed = nullptr;
    NetRandom recorded;
    if (!readExactly(header, HEADER_SIZE))
        failed = "the file ends inside the header";
    else if (readTextField(reinterpret_cast<const char*>(header), NAME_SIZE) != BUILD_ID)
        failed = "name.retrieve()==GAME_NAME";
    else if (readTextField(reinterpret_cast<const char*>(header + 32), VERSION_SIZE) != BUILD_VERSION)
        failed = "version.retrieve()==GAME_VERSION";
    else if (readLE32(header + 60) != sizeof(NetRandom))
        failed = "sizeofRandom==sizeof(NetRandom)";
    else if (!(readLEDouble(header + 52) > 0.0 && readLEDouble(header + 52) < 1e6))
        failed = "the tick interval is no length of time";
    else
    {
        // The stream is built in a local copy and given to the caller only after every check has
        // passed, so a failing header leaves random untouched.
        for (uint32_t i = 0; i < NetRandom::WORDS; ++i)
            recorded.words[i] = readLE32(header + 64 + 4 * i);
        recorded.index = readLE32(header + 64 + 4 * NetRandom::WORDS);
        // An index past the state would make the stream read outside its words.
        if (!recorded.isValid())
            failed = "the random stream's index lies outside its state";
    }
    if (failed)
    {
        LOG_FUNCTION(L"playbackHeader", L"WARNING: not a recording of this game (%s).",
                     utf8ToWide(failed).c_str());
        return false;
    }
    hostUID = readLE32(header + 48);
    tickInterval = readLEDouble(header + 52);
    random = recorded;

    timeOffset = 0.0;
    if (!readNextTime())
        return true; // a recording without packets: valid, and finished at once
    // This ties the first packet to now: with a first recorded time of 12.5 and now at 100,
    // timeOffset becomes 87.5 and nextTime 100, so a packet recorded at 13.0 falls due at 100.5.
    const double now = getGameTime();
    timeOffset = now - nextTime;
    nextTime += timeOffset;
    bFinished = false;
    return true;
}

Packet* NetPlayback::nextPacket()
{
    if (!stream || bFinished || nextTime > getGameTime())
        return nullptr;
    uint8_t lengthBytes[4];
    // A failed length read gives all ones, which fails the capacity check below and ends the
    // playback as a too-long length does.
    const uint32_t length = readExactly(lengthBytes, 4) ? readLE32(lengthBytes) : 0xFFFFFFFFu;
    // The length is checked before anything is allocated; a packet cut short is not handed out.
    Packet* packet = nullptr;
    if (length <= static_cast<uint32_t>(Packet::DEFAULT_CAPACITY))
    {
        packet = new Packet(Packet::FLAG_NETWORK, static_cast<int32_t>(length));
        if (length > 0 && !readExactly(packet->getData(), static_cast<int32_t>(length)))
        {
            delete packet;
            packet = nullptr;
        }
    }
    if (!packet)
    {
        bFinished = true;
        return nullptr;
    }
    packet->cursor = static_cast<int32_t>(length);
    packet->rewindToRead();

    // The following packet's time is read now so the next call can tell whether it is due; at the
    // end of the file the playback finishes after this packet.
    if (!readNextTime())
        bFinished = true;
    else if (fastForwardHeld())
    {
        // Fast forward pulls the schedule in: with the next packet due at 105 and now at 101,
        // timeOffset drops by 4, so this packet and every later one come 4 seconds sooner.
        const double now = getGameTime();
        timeOffset -= nextTime - now;
        nextTime = now;
    }
    return packet;
}
