#ifndef PACKET_H
#define PACKET_H

#include <cstdint>
#include <string>

#include "IxoBase.h"
#include "NetAddress.h"

class ClassInfo;
class Node;
class Vector3;

// The byte buffer every datagram, recorded packet and serialised object passes through. It is
// two-way: each do* operation writes its value at the cursor while bWriting is set and reads it
// back into the same variable otherwise, so one serialising routine runs unchanged on the sender
// and on the receiver, which must make the same calls in the same order. Values are neither
// aligned nor tagged. A Packet is an IxoBase only so that packets can wait in child lists.
//
// Wire forms (every multi-byte number little-endian):
//   doBytes          the bytes as they are
//   doUInt           7-bit groups of the 32-bit pattern, low group first, bit 7 = another byte
//                    follows: 127 = 7F, 128 = 80 01, 300 = AC 02, 2^31-1 = FF FF FF FF 07;
//                    at most 5 bytes
//   doInt            first byte: bits 0-5 the low 6 bits of |v|, bit 6 negative, bit 7 more;
//                    then |v| >> 6 as doUInt when not 0: -1 = 41, 64 = 80 01, -64 = C0 01
//   doBool, doBit, doBits, the bit of doHeader
//                    packed bits: a bit byte is reserved at the cursor when no group is open (or
//                    the open one has used its 8 bits) and fills from bit 0 upward; values
//                    written between bits of one group lie after its bit byte. rewind and
//                    rewindToRead close the group, nothing else does.
//   doHeader         headerValue as doUInt, then headerBit as a packed bit
//   doFloat16        2 bytes: bit 15 sign, bits 10-14 (float exponent - 112) & 31, bits 0-9 the
//                    top 10 mantissa bits (truncated); magnitudes clamped to [0.000031, 130000],
//                    0 is 0000 and reads +0.0; 1.0 = 3C00, 130000 = 7FEF (reads 129984)
//   doDoubleAsFloat  a raw 4-byte float
//   doColor          the word A<<24 | R<<16 | G<<8 | B, that is the bytes B G R A
//   doVector3        three raw floats; doVectorXY x and y (z becomes 0 on both sides)
//   doVector3Float16, doVectorXYFloat16, doFloat16Pair   the same as 16-bit floats
//   doNetAddress     4 bytes: the host-order IPv4 number (1.2.3.4 = 04 03 02 01); 2 bytes port
//   doUString        byte count L (doUInt, below 1024), then L UTF-8 bytes each XORed with
//                    STRING_MASK; no terminator
//   doPointer2       the objectUID as doUInt, 0 for null
//   doPointer        with FLAG_LOCAL the pointer's own bytes; otherwise doPointer2
//   doResourcePointer2   the registered resource name as doUString, "" for null
//   doClassID        with FLAG_VERIFIED the 32-bit class id, else the compact index as doUInt
//
// Damaged input: a packet read from the network or a recording is never trusted. Every read
// checks what is left; a short read, a varint longer than 5 bytes or beyond 32 bits, a string
// length of 1024 or more, a string longer than its limit or not writable back, an unknown class,
// object or resource marks the packet bad (bBad), and from then on every read yields zero,
// false, empty or null. A write that would pass the capacity marks it bad and writes nothing.
// Callers drop a bad packet. Main thread only.
class Packet : public IxoBase
{
public:
    enum
    {
        FLAG_NETWORK = 1, // network form: only children registered for replication
        FLAG_LOCAL = 2,   // in-process form: doPointer copies the pointer itself
        FLAG_VERIFIED = 4 // robust form: 32-bit class ids, a check word after each object
    };

    static const int32_t DEFAULT_CAPACITY = 0x40000; // bytes
    static const int32_t BUFFERSIZE = 1024;          // a string's encoded form is below this
    static const uint8_t STRING_MASK = 0xA7;         // the same on both ends

    // A writing packet; a negative capacity means DEFAULT_CAPACITY, 0 a packet without buffer.
    explicit Packet(uint32_t flags, int32_t capacity = -1);
    ~Packet() override;

    // Cursor to the start, bit group closed, size = capacity, not bad; the mode stays (a
    // connection rewinds its receive packet for every datagram).
    void rewind();
    // A written packet becomes readable: size = used bytes, cursor to the start, bit group
    // closed, reading. Only on a writing packet.
    void rewindToRead();
    // A new packet (the caller's) holding the n bytes at the cursor, with this packet's flags,
    // mode and header; the cursor advances by n.
    Packet* extract(int32_t n);
    // A new packet (the caller's) holding this packet's used bytes and then source's n bytes
    // from offset, cursor after them, with this packet's flags, mode and header.
    Packet* concat(const Packet* source, int32_t offset, int32_t n) const;
    // Moves this packet's used bytes through target in target's direction; a target that holds
    // nothing yet becomes writing and takes this packet's header first.
    void serializeInto(Packet* target);
    // bWriting, time, node, address, headerValue and headerBit.
    void copyHeaderTo(Packet* target) const;
    // CRC-32 of n bytes from offset; a negative n means all used bytes (from offset 0).
    uint32_t getCRC(int32_t offset, int32_t n) const;

    // Writing: the bytes up to the cursor; reading: size.
    int32_t getUsedBytes() const { return bWriting ? cursor : size; }
    // What the operations may still write (capacity) or read (size) from the cursor.
    int32_t bytesLeft() const { return (bWriting ? capacity : size) - cursor; }
    const uint8_t* getData() const { return buffer; }
    uint8_t* getData() { return buffer; }
    // Marks the packet bad; serialisers call it for damage only they can see.
    void markBad() { bBad = true; }

    void doBytes(void* data, int32_t n);
    void doUInt(int32_t& value);
    void doInt(int32_t& value);
    void doBool(bool& value);
    void doBit(uint8_t& byte, int index);
    void doBits(uint8_t& byte, int n);
    void doHeader();
    void doFloat16(float& value);
    // Both sides end with the single-precision value.
    void doDoubleAsFloat(double& value);
    // Both sides end with the 16-bit value, so replicated state never differs between them.
    void doDoubleAsFloat16(double& value);
    void doColor(uint8_t* rgba);
    void doVector3(Vector3& v);
    void doVectorXY(Vector3& v);
    void doVector3Float16(Vector3& v);
    void doVectorXYFloat16(Vector3& v);
    void doFloat16Pair(float& a, float& b);
    void doNetAddress(NetAddress& value);
    // maxLength (characters) is checked when reading only; negative means no limit.
    void doUString(std::wstring& text, int32_t maxLength = -1);
    // Writing: the objectUID (0 for null; an unregistered object is an assertion failure).
    // Reading: 0 gives null; another id the current network role's object. Returns whether the
    // reference is not null.
    virtual bool doPointer2(IxoBase*& object);
    void doPointer(IxoBase*& object);
    void doResourcePointer2(IxoBase*& object);
    void doClassID(ClassInfo*& classInfo);

    // The 16-bit float form of a value (with its clamps) and back.
    static uint16_t floatToHalf(float value);
    static float halfToFloat(uint16_t half);

    uint32_t flags;      // FLAG_*
    bool bWriting;       // true: the operations write at the cursor; false: they read
    Node* node;          // the peer a received packet came from; not owned
    NetAddress address;  // the sender of a received datagram
    double time;         // seconds of the engine clock: received, sent or recorded
    int32_t headerValue; // carried by doHeader (a sequence number)
    bool headerBit;      // carried by doHeader (more fragments follow)
    int32_t bitByte;     // position of the byte of the open bit group; -1 for none
    uint8_t bitMask;     // mask of the last bit used in bitByte; 0: no group open
    int32_t bitCount;    // index 0..7 of that bit
    int32_t capacity;    // bytes in buffer
    int32_t size;        // bytes that may be read; equals capacity while writing
    uint8_t* buffer;     // owned; null when the capacity is 0
    int32_t cursor;      // position of the next byte to write or read
    bool bBad;           // damaged input or an overflowing write: see above

private:
    Packet(const Packet&) = delete;
    Packet& operator=(const Packet&) = delete;

    // The position of n bytes at the cursor, which then advances; -1 (and the packet bad) when
    // they are not there, or when the packet is bad already.
    int32_t take(int32_t n);
    // One packed bit: writes bit, or returns the bit read.
    int transferBit(int bit);
    void doHalf(uint16_t& half);
    void doRawFloat(float& value);
    uint32_t readUIntPattern();
};

#endif
