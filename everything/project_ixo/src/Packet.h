#ifndef PACKET_H
#define PACKET_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IxoBase;

// The two-way serialiser of replicated state: each do* call writes its field into the byte stream
// while bWriting is set and reads it back otherwise, so writer and reader make the same calls.
// Fields are neither aligned nor tagged. Wire forms (all multi-byte values little-endian):
//   doInt      signed varint: first byte bit 7 = more follows, bit 6 = negative, bits 0-5 = low 6
//              bits of the magnitude; further bytes 7 bits each, low group first, bit 7 = more.
//   doUInt     unsigned varint: 7-bit groups of the 32-bit pattern, low group first, bit 7 = more.
//   doBool     one bit of a shared bit byte, reserved at the cursor when none is open or the open
//              one is full; bits fill from bit 0.
//   doFloat16  2 bytes: bit 15 sign, bits 10-14 exponent (bias 15), bits 0-9 the top 10 bits of
//              the float's mantissa; magnitudes are clamped to [0.000031, 130000]; 0 is 0.
//   doDoubleAsFloat    4 bytes, the value rounded to a float.
//   doColor    alpha << 24 | red << 16 | green << 8 | blue as one 32-bit word.
//   doPointer2 the object's objectUID as an unsigned varint, 0 for none.
//   doWideString       character count (unsigned varint), then each character (unsigned varint).
// A read never trusts the data: reading past the end sets bOverflow and yields zeros, a varint
// longer than 32 bits sets bOverflow, and a string longer than the bytes left is not read.
class Packet
{
public:
    enum
    {
        FLAG_NETWORK  = 1,  // crosses the network: only replicated children, no NOT_NETWORK parts
        FLAG_LOCAL    = 2,  // stays in the process: doPointer copies raw addresses
        FLAG_VERIFIED = 4   // a marker after each object's property values
    };

    // An empty packet being written.
    explicit Packet(int flags = 0);
    // A packet read from bytes (copied).
    Packet(const uint8_t* data, size_t size, int flags = 0);
    virtual ~Packet();

    // Switches a written packet to reading from its start.
    void startReading();
    size_t bytesLeft() const { return cursor < buffer.size() ? buffer.size() - cursor : 0; }

    void doBytes(void* data, size_t count);
    void doInt(int32_t& value);
    void doUInt(uint32_t& value);
    void doBool(bool& value);
    void doFloat16(float& value);
    void doDoubleAsFloat(double& value);
    void doDoubleAsFloat16(double& value);
    void doColor(uint8_t* rgba);
    void doWideString(std::wstring& text);
    // Writing: the objectUID (0 for null; a negative id is an assertion failure); returns whether
    // it was not 0. Reading: 0 gives null and false; another id the current network role's object
    // with that id (fatal when the role has none) and true.
    virtual bool doPointer2(IxoBase*& object);
    // Local packets (FLAG_LOCAL, not remote): the raw address; otherwise doPointer2.
    void doPointer(IxoBase*& object);
    // The resource's registered name, "" for null; read back through the ResourceManager.
    void doResourcePointer2(IxoBase*& object);

    // The 16-bit float form of a value and back.
    static uint16_t floatToHalf(float value);
    static float halfToFloat(uint16_t half);

    bool bWriting;                  // true while written, false while read
    int flags;                      // FLAG_*
    bool bRemote;                   // came from another participant (raw addresses never apply)
    bool bOverflow;                 // a read went past the end or met a malformed value
    std::vector<uint8_t> buffer;    // the bytes
    size_t cursor;                  // next byte to read or write
    size_t bitByte;                 // position of the open bit byte
    int bitsUsed;                   // bits used in the open bit byte; 8 when none is open

private:
    bool readByte(uint8_t& byte);
};

#endif
