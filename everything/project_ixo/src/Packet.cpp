/*
 * Implements the two-way buffer. Every do* operation reserves its bytes through take, which checks
 * them against the capacity (writing) or size (reading), latches bBad, and then copies in the
 * direction bWriting names. Packed bits share one reserved byte, tracked by bitByte, bitMask and
 * bitCount. Varints, 16-bit floats, strings and references are all built on doBytes and take.
 * extract, concat and serializeInto move byte ranges between packets together with the header
 * fields that copyHeaderTo copies. A writer fills a packet, rewindToRead turns it around, and the
 * reader must then repeat the same sequence of calls.
 */
#include "Packet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ByteOrder.h"
#include "ClassInfo.h"
#include "Crc32.h"
#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoNetwork.h"
#include "NetRole.h"
#include "ResourceManager.h"
#include "RuntimeClassManager.h"
#include "Vector3.h"
#include "WideString.h"

Packet::Packet(uint32_t flags, int32_t capacity)
    : flags(flags), bWriting(true), node(nullptr), time(0.0), headerValue(-1), headerBit(false), bitByte(-1),
      bitMask(0), bitCount(0), capacity(capacity < 0 ? DEFAULT_CAPACITY : capacity), size(0), buffer(nullptr),
      cursor(0), bBad(false)
{
    // While writing, size mirrors capacity, so bytesLeft and take work from one formula in both
    // modes. The zero-filled buffer makes bytes that were never written read as 0.
    size = this->capacity;
    if (this->capacity > 0)
        buffer = new uint8_t[this->capacity]();
}

Packet::~Packet()
{
    delete[] buffer;
}

// The mode is left alone, so a reading packet rewound here may read its whole capacity again, not
// only the bytes once written into it.
void Packet::rewind()
{
    cursor = 0;
    bitByte = -1;
    bitMask = 0;
    bitCount = 0;
    size = capacity;
    bBad = false;
}

void Packet::rewindToRead()
{
    if (!bWriting)
        ASSERTION_FAILED(L"Assertion failed.", L"bWriting");
    // size becomes the written length, so reading stops where writing stopped; for example, 10
    // bytes written give size 10 and bytesLeft 10.
    size = cursor;
    cursor = 0;
    bitByte = -1;
    bitMask = 0;
    bitCount = 0;
    bWriting = false;
}

// Checking bBad first makes every later take fail, so after one failed read no more bytes are
// consumed. A negative n is rejected the same way.
int32_t Packet::take(int32_t n)
{
    if (bBad || n < 0 || n > bytesLeft())
    {
        bBad = true;
        return -1;
    }
    const int32_t at = cursor;
    cursor += n;
    return at;
}

Packet* Packet::extract(int32_t n)
{
    // A negative n becomes 0, so the part is empty and the cursor does not move.
    Packet* part = new Packet(flags, std::max(n, 0));
    copyHeaderTo(part);
    part->size = part->capacity;
    // When fewer than n bytes remain, take marks this packet bad, and the part keeps its
    // zero-filled buffer and is marked bad too.
    const int32_t at = take(part->capacity);
    if (at >= 0)
    {
        if (part->capacity > 0)
            std::memcpy(part->buffer, buffer + at, static_cast<size_t>(part->capacity));
    }
    else
        part->bBad = true; // zeros stand in for bytes that were not there
    return part;
}

Packet* Packet::concat(const Packet* source, int32_t offset, int32_t n) const
{
    const int32_t used = getUsedBytes();
    // The test is written as offset <= used - n so that a large n cannot overflow. An out-of-range
    // request copies no source bytes and marks the result bad.
    const bool inRange = offset >= 0 && n >= 0 && offset <= source->getUsedBytes() - n;
    const int32_t count = inRange ? n : 0;
    Packet* joined = new Packet(flags, used + count);
    copyHeaderTo(joined);
    if (used > 0)
        std::memcpy(joined->buffer, buffer, static_cast<size_t>(used));
    if (count > 0)
        std::memcpy(joined->buffer + used, source->buffer + offset, static_cast<size_t>(count));
    // With the cursor at the end, a writing result reports used + count as its used bytes and has
    // no room left for more writes.
    joined->cursor = used + count;
    joined->size = joined->capacity;
    joined->bBad = !inRange;
    return joined;
}

void Packet::serializeInto(Packet* target)
{
    const int32_t count = getUsedBytes();
    // A target holds nothing when it is writing with cursor 0 or reading with size 0; only then
    // does it take this packet's header and become writing.
    if (target->bWriting ? target->cursor == 0 : target->size == 0)
    {
        copyHeaderTo(target);
        target->bWriting = true;
        target->size = target->capacity;
    }
    // take reserves the range in the target and marks the target bad on overflow; this packet is
    // then marked bad as well.
    const int32_t at = target->take(count);
    if (at < 0)
    {
        bBad = true;
        return;
    }
    if (count == 0)
        return; // nothing to move, and either buffer may be absent
    // A writing target gets this packet's used bytes appended. A reading target copies its bytes
    // back into this buffer, but only when they fit this packet's capacity.
    if (target->bWriting)
    {
        std::memcpy(target->buffer + at, buffer, static_cast<size_t>(count));
    }
    else if (count <= capacity)
    {
        std::memcpy(buffer, target->buffer + at, static_cast<size_t>(count));
    }
    else
    {
        bBad = true;
    }
}

void Packet::copyHeaderTo(Packet* target) const
{
    target->bWriting = bWriting;
    target->time = time;
    target->node = node;
    target->address = address;
    target->headerValue = headerValue;
    target->headerBit = headerBit;
}

uint32_t Packet::getCRC(int32_t offset, int32_t n) const
{
    if (n < 0)
    {
        offset = 0;
        n = getUsedBytes();
    }
    // The range is checked against the capacity, not the used bytes, and arguments outside it give
    // 0 instead of a CRC.
    if (offset < 0 || offset > capacity || n > capacity - offset)
        return 0;
    return crc32(buffer + offset, n);
}

void Packet::doBytes(void* data, int32_t n)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    const int32_t at = take(n);
    if (at < 0)
    {
        // A failed read zero-fills the destination so callers never see stale bytes; a failed
        // write leaves the buffer untouched.
        if (!bWriting && n > 0)
            std::memset(bytes, 0, static_cast<size_t>(n));
        return;
    }
    if (n == 0)
        return;
    if (bWriting)
        std::memcpy(buffer + at, bytes, static_cast<size_t>(n));
    else
        std::memcpy(bytes, buffer + at, static_cast<size_t>(n));
}

// Example: AC 02 gives 0x2C, then 0x02 << 7 = 256, for a total of 300. A fifth byte with any of
// bits 4 to 7 set (which includes the continuation bit) leaves the loop and marks the packet bad.
uint32_t Packet::readUIntPattern()
{
    uint32_t value = 0;
    for (int i = 0; i < 5; ++i)
    {
        const int32_t at = take(1);
        // take has already marked the packet bad.
        if (at < 0)
            return 0;
        const uint8_t byte = buffer[at];
        // The fifth byte holds bits 28 to 31 only and ends the number.
        if (i == 4 && (byte & 0xF0))
            break;
        value |= static_cast<uint32_t>(byte & 0x7F) << (7 * i);
        if (!(byte & 0x80))
            return value;
    }
    bBad = true;
    return 0;
}

void Packet::doUInt(int32_t& value)
{
    if (!bWriting)
    {
        value = static_cast<int32_t>(readUIntPattern());
        return;
    }
    uint8_t bytes[5];
    int32_t n = 0;
    // The value is sent as its unsigned pattern, so every negative int takes five bytes; for
    // example, -1 writes FF FF FF FF 0F, and reading that back casts 0xFFFFFFFF to -1.
    uint32_t rest = static_cast<uint32_t>(value);
    do
    {
        bytes[n] = static_cast<uint8_t>(rest & 0x7F);
        rest >>= 7;
        if (rest)
            bytes[n] |= 0x80;
        ++n;
    } while (rest);
    doBytes(bytes, n);
}

void Packet::doInt(int32_t& value)
{
    if (bWriting)
    {
        const bool negative = value < 0;
        // -2^31 has a magnitude too: 2^31 fits the unsigned pattern.
        const uint32_t magnitude =
            negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        // Example: 300 has low six bits 0x2C and rest 4, so the first byte is 0xAC, followed by
        // 04.
        int32_t rest = static_cast<int32_t>(magnitude >> 6);
        uint8_t first = static_cast<uint8_t>((magnitude & 0x3F) | (negative ? 0x40 : 0) | (rest ? 0x80 : 0));
        doBytes(&first, 1);
        if (rest)
            doUInt(rest);
        return;
    }
    uint8_t first = 0;
    doBytes(&first, 1);
    // If the first byte fails, doBytes has zero-filled it, so no rest is read and bBad alone
    // decides the result.
    const uint64_t rest = (first & 0x80) ? readUIntPattern() : 0;
    const uint64_t magnitude = rest << 6 | (first & 0x3F);
    const bool negative = (first & 0x40) != 0;
    // A 64-bit magnitude holds a 32-bit rest shifted by 6 without wrapping, so anything beyond 32
    // bits is caught here. 0x80000000 passes only with the negative bit set.
    if (magnitude > (negative ? 0x80000000ull : 0x7FFFFFFFull))
        bBad = true;
    if (bBad)
    {
        value = 0;
        return;
    }
    value = static_cast<int32_t>(negative ? 0u - static_cast<uint32_t>(magnitude)
                                          : static_cast<uint32_t>(magnitude));
}

// Shifting the mask first means both a fresh group (mask 0) and a full one (the mask shifted out
// after bit 7) reserve a new byte. After the reset, bitMask is 1 and bitCount is 0, and a written
// byte is cleared before its first bit.
int Packet::transferBit(int bit)
{
    bitMask = static_cast<uint8_t>(bitMask << 1);
    ++bitCount;
    if (bitMask == 0)
    {
        bitByte = take(1);
        if (bitByte >= 0 && bWriting)
            buffer[bitByte] = 0;
        bitMask = 1;
        bitCount = 0;
    }
    // A failed reservation leaves bitByte at -1 and the packet bad, so this bit and every later
    // one yields 0.
    if (bitByte < 0 || bBad)
        return 0;
    if (bWriting)
    {
        buffer[bitByte] = static_cast<uint8_t>(buffer[bitByte] | (bit & 1) << bitCount);
        return bit & 1;
    }
    // bitMask equals 1 << bitCount, so the masked bit shifted down is 0 or 1.
    return (buffer[bitByte] & bitMask) >> bitCount;
}

void Packet::doBool(bool& value)
{
    const int bit = transferBit(value ? 1 : 0);
    if (!bWriting)
        value = bit != 0;
}

void Packet::doBit(uint8_t& byte, int index)
{
    const int bit = transferBit((byte >> index) & 1);
    // On reading, only bit index of byte changes; the other bits keep the caller's values.
    if (!bWriting)
        byte = static_cast<uint8_t>((byte & ~(1u << index)) | static_cast<unsigned>(bit) << index);
}

void Packet::doBits(uint8_t& byte, int n)
{
    // An n above 8 is cut to 8, and the bits go from index 0 upward.
    for (int i = 0; i < std::min(n, 8); ++i)
        doBit(byte, i);
}

void Packet::doHeader()
{
    doUInt(headerValue);
    doBool(headerBit);
}

uint16_t Packet::floatToHalf(float value)
{
    float x = value;
    if (std::isnan(x))
        return 0;
    // The clamps keep (float exponent - 112) within 0..31. 0.000031 lies in [2^-15, 2^-14), which
    // has biased exponent 112 and so gives 0. 130000 lies in [2^16, 2^17), which has 143 and so
    // gives 31. This also keeps the unsigned subtraction below from wrapping.
    if (x > 0.0f && static_cast<double>(x) < 3.1e-5)
        x = 0.000031f;
    else if (x > 130000.0f)
        x = 130000.0f;
    else if (x < -130000.0f)
        x = -130000.0f;
    else if (x < 0.0f && static_cast<double>(x) > -3.1e-5)
        x = -0.000031f;
    // Both +0.0 and -0.0 give 0000. The clamp near zero leaves a non-zero mantissa for every other
    // value, so only zero and NaN produce 0000.
    if (x == 0.0f)
        return 0;
    uint32_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    const uint32_t sign = bits >> 31;
    const uint32_t exponent = ((bits >> 23) & 0xFF) - 112u;
    const uint32_t mantissa = (bits >> 13) & 0x3FF;
    return static_cast<uint16_t>(sign << 15 | (exponent & 31) << 10 | mantissa);
}

float Packet::halfToFloat(uint16_t half)
{
    if (half == 0)
        return 0.0f;
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    // Adding 112 back restores the float exponent, so every non-zero word decodes into the normal
    // float range.
    const uint32_t exponent = static_cast<uint32_t>((half >> 10) & 31) + 112u;
    const uint32_t mantissa = static_cast<uint32_t>(half & 0x3FF) << 13;
    const uint32_t bits = sign | exponent << 23 | mantissa;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void Packet::doHalf(uint16_t& half)
{
    uint8_t bytes[2];
    // The word is staged in little-endian bytes in both directions; when writing, reading it back
    // leaves half unchanged.
    writeLE16(bytes, half);
    doBytes(bytes, 2);
    half = readLE16(bytes);
}

void Packet::doFloat16(float& value)
{
    uint16_t half = bWriting ? floatToHalf(value) : 0;
    doHalf(half);
    if (!bWriting)
        value = halfToFloat(half);
}

void Packet::doRawFloat(float& value)
{
    uint8_t bytes[4];
    writeLEFloat(bytes, value);
    doBytes(bytes, 4);
    value = readLEFloat(bytes);
}

void Packet::doDoubleAsFloat(double& value)
{
    float single = static_cast<float>(value);
    doRawFloat(single);
    value = single;
}

void Packet::doDoubleAsFloat16(double& value)
{
    // The word is made once and both ends take the value it stands for: converting that value
    // again would not always give the same word (the clamp near zero).
    uint16_t half = bWriting ? floatToHalf(static_cast<float>(value)) : 0;
    doHalf(half);
    value = halfToFloat(half);
}

void Packet::doColor(uint8_t* rgba)
{
    uint8_t bytes[4];
    // When writing, the unpack below gives back the same rgba; when reading, the packed input is
    // ignored.
    writeLE32(bytes, static_cast<uint32_t>(rgba[3]) << 24 | static_cast<uint32_t>(rgba[0]) << 16 |
                         static_cast<uint32_t>(rgba[1]) << 8 | rgba[2]);
    doBytes(bytes, 4);
    const uint32_t word = readLE32(bytes);
    rgba[0] = static_cast<uint8_t>(word >> 16);
    rgba[1] = static_cast<uint8_t>(word >> 8);
    rgba[2] = static_cast<uint8_t>(word);
    rgba[3] = static_cast<uint8_t>(word >> 24);
}

void Packet::doVector3(Vector3& v)
{
    doRawFloat(v.x);
    doRawFloat(v.y);
    doRawFloat(v.z);
}

void Packet::doVectorXY(Vector3& v)
{
    doRawFloat(v.x);
    doRawFloat(v.y);
    v.z = 0.0f;
}

void Packet::doVector3Float16(Vector3& v)
{
    doFloat16(v.x);
    doFloat16(v.y);
    doFloat16(v.z);
}

void Packet::doVectorXYFloat16(Vector3& v)
{
    doFloat16(v.x);
    doFloat16(v.y);
    v.z = 0.0f;
}

void Packet::doFloat16Pair(float& a, float& b)
{
    doFloat16(a);
    doFloat16(b);
}

void Packet::doNetAddress(NetAddress& value)
{
    uint8_t bytes[6];
    writeLE32(bytes, value.getAddress());
    writeLE16(bytes + 4, value.getPort());
    doBytes(bytes, 6);
    if (!bWriting)
    {
        value.clear();
        value.setAddress(readLE32(bytes));
        value.setPort(readLE16(bytes + 4));
    }
}

void Packet::doUString(std::wstring& text, int32_t maxLength)
{
    uint8_t scratch[BUFFERSIZE];
    if (bWriting)
    {
        const std::string utf8 = wideToUtf8(text);
        // A string of BUFFERSIZE bytes or more is an assertion failure. If execution goes on, the
        // length is cut to BUFFERSIZE, which every reader rejects, so scratch is never overrun.
        int32_t length = static_cast<int32_t>(std::min(utf8.size(), size_t(BUFFERSIZE)));
        if (utf8.size() >= size_t(BUFFERSIZE))
            ASSERTION_FAILED(L"Assertion failed.", L"length<BUFFERSIZE");
        doUInt(length);
        for (int32_t i = 0; i < length; ++i)
            scratch[i] = static_cast<uint8_t>(utf8[static_cast<size_t>(i)]) ^ STRING_MASK;
        doBytes(scratch, length);
        return;
    }
    text.clear();
    int32_t length = 0;
    doUInt(length);
    // A bad length marks the packet bad, so the take below fails and the text stays empty. take
    // also rejects a length longer than the bytes left.
    if (length < 0 || length >= BUFFERSIZE)
        bBad = true;
    const int32_t at = take(length);
    if (at < 0)
        return;
    for (int32_t i = 0; i < length; ++i)
        scratch[i] = buffer[at + i] ^ STRING_MASK;
    text = utf8ToWide(reinterpret_cast<const char*>(scratch), static_cast<size_t>(length));
    // Bytes that are no UTF-8 decode to U+FFFD, which takes three bytes again: text that could
    // not be written back is as damaged as a too long one.
    if ((maxLength >= 0 && text.length() > static_cast<size_t>(maxLength)) ||
        wideToUtf8(text).size() >= size_t(BUFFERSIZE))
    {
        bBad = true;
        text.clear();
    }
}

bool Packet::doPointer2(IxoBase*& object)
{
    int32_t id = 0;
    if (bWriting)
    {
        if (object)
        {
            if (object->objectUID < 0)
                ASSERTION_FAILED(L"Assertion failed.", L"objectUID>=0");
            id = object->objectUID;
        }
        doUInt(id);
        return id != 0;
    }
    doUInt(id);
    object = nullptr;
    if (id == 0)
        return false;
    // Ids resolve through the current network role. With no current role, every non-zero id reads
    // as null and marks the packet bad.
    NetRole* role = getCurrentRole();
    object = role ? role->findObject(id) : nullptr;
    if (!object)
        bBad = true;
    return object != nullptr;
}

void Packet::doPointer(IxoBase*& object)
{
    if (flags & FLAG_LOCAL)
    {
        // Only the process that wrote a local packet reads it, so the address is the reference.
        // The network layer never makes such packets, so no outside bytes become a pointer.
        doBytes(&object, sizeof(object));
        if (bBad && !bWriting)
            object = nullptr;
        return;
    }
    doPointer2(object);
}

void Packet::doResourcePointer2(IxoBase*& object)
{
    Ixo* ixo = getIXO();
    ResourceManager* resources = ixo ? ixo->resourceManager : nullptr;
    std::wstring name;
    if (bWriting)
    {
        if (object)
        {
            if (resources)
                name = resources->nameOf(object);
            if (name.empty())
                ASSERTION_FAILED(L"Assertion failed.", L"s!=TT(\"\")");
        }
        // A null object writes the empty name, which the reader turns back into null.
        doUString(name);
        return;
    }
    doUString(name);
    object = nullptr;
    if (name.empty())
        return;
    // A name from outside may name nothing: that is damage, not the program's fatal error.
    object = resources ? resources->find(name, false) : nullptr;
    if (!object)
        bBad = true;
}

void Packet::doClassID(ClassInfo*& classInfo)
{
    RuntimeClassManager* manager = RuntimeClassManager::getInstance();
    // The class array is built before any index is written or looked up.
    manager->buildClassArray();
    if (bWriting && !classInfo)
        ASSERTION_FAILED(L"Assertion failed.", L"*_class!=NULL");
    // Verified packets carry the 32-bit id and resolve it with findById. Other packets carry the
    // index into classArray, which is bounds-checked on reading.
    if (flags & FLAG_VERIFIED)
    {
        uint8_t bytes[4];
        writeLE32(bytes, bWriting ? classInfo->id : 0);
        doBytes(bytes, 4);
        if (!bWriting)
            classInfo = bBad ? nullptr : manager->findById(readLE32(bytes));
    }
    else
    {
        int32_t index = bWriting ? classInfo->index : 0;
        doUInt(index);
        if (!bWriting)
            classInfo = (!bBad && index >= 0 && static_cast<size_t>(index) < manager->classArray.size())
                            ? manager->classArray[static_cast<size_t>(index)]
                            : nullptr;
    }
    // An unknown id or index, or a read that had already failed, leaves classInfo null and the
    // packet bad.
    if (!bWriting && !classInfo)
        bBad = true;
}
