#include "Packet.h"

#include <cmath>
#include <cstring>

#include "ErrorManager.h"
#include "Ixo.h"
#include "IxoBase.h"
#include "IxoNetwork.h"
#include "NetRole.h"
#include "ResourceManager.h"

Packet::Packet(int flags)
    : bWriting(true), flags(flags), bRemote(false), bOverflow(false), cursor(0), bitByte(0), bitsUsed(8)
{
}

Packet::Packet(const uint8_t* data, size_t size, int flags)
    : bWriting(false), flags(flags), bRemote(false), bOverflow(false), buffer(data, data + size), cursor(0),
      bitByte(0), bitsUsed(8)
{
}

Packet::~Packet()
{
}

void Packet::startReading()
{
    bWriting = false;
    bOverflow = false;
    cursor = 0;
    bitByte = 0;
    bitsUsed = 8;
}

bool Packet::readByte(uint8_t& byte)
{
    if (cursor >= buffer.size())
    {
        bOverflow = true;
        byte = 0;
        return false;
    }
    byte = buffer[cursor++];
    return true;
}

void Packet::doBytes(void* data, size_t count)
{
    uint8_t* bytes = static_cast<uint8_t*>(data);
    if (bWriting)
    {
        buffer.insert(buffer.end(), bytes, bytes + count);
        cursor = buffer.size();
        return;
    }
    if (count > bytesLeft())
    {
        bOverflow = true;
        std::memset(bytes, 0, count);
        cursor = buffer.size();
        return;
    }
    std::memcpy(bytes, buffer.data() + cursor, count);
    cursor += count;
}

void Packet::doInt(int32_t& value)
{
    if (bWriting)
    {
        const bool negative = value < 0;
        uint32_t magnitude = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        uint8_t first = static_cast<uint8_t>(magnitude & 0x3F) | (negative ? 0x40 : 0);
        magnitude >>= 6;
        if (magnitude)
            first |= 0x80;
        buffer.push_back(first);
        while (magnitude)
        {
            uint8_t byte = static_cast<uint8_t>(magnitude & 0x7F);
            magnitude >>= 7;
            if (magnitude)
                byte |= 0x80;
            buffer.push_back(byte);
        }
        cursor = buffer.size();
        return;
    }
    uint8_t byte = 0;
    readByte(byte);
    const bool negative = (byte & 0x40) != 0;
    uint64_t magnitude = byte & 0x3F;
    int shift = 6;
    while ((byte & 0x80) && !bOverflow)
    {
        readByte(byte);
        if (shift > 31)
        {
            bOverflow = true;
            break;
        }
        magnitude |= static_cast<uint64_t>(byte & 0x7F) << shift;
        shift += 7;
    }
    if (magnitude > 0x80000000ull || (magnitude == 0x80000000ull && !negative))
        bOverflow = true;
    if (bOverflow)
    {
        value = 0;
        return;
    }
    const uint32_t pattern = negative ? 0u - static_cast<uint32_t>(magnitude) : static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(pattern);
}

void Packet::doUInt(uint32_t& value)
{
    if (bWriting)
    {
        uint32_t rest = value;
        do
        {
            uint8_t byte = static_cast<uint8_t>(rest & 0x7F);
            rest >>= 7;
            if (rest)
                byte |= 0x80;
            buffer.push_back(byte);
        } while (rest);
        cursor = buffer.size();
        return;
    }
    uint64_t result = 0;
    int shift = 0;
    uint8_t byte = 0x80;
    while ((byte & 0x80) && !bOverflow)
    {
        readByte(byte);
        if (shift > 28)
        {
            bOverflow = true;
            break;
        }
        result |= static_cast<uint64_t>(byte & 0x7F) << shift;
        shift += 7;
    }
    if (result > 0xFFFFFFFFull)
        bOverflow = true;
    value = bOverflow ? 0 : static_cast<uint32_t>(result);
}

void Packet::doBool(bool& value)
{
    if (bitsUsed >= 8)
    {
        bitByte = cursor;
        bitsUsed = 0;
        if (bWriting)
        {
            buffer.push_back(0);
            cursor = buffer.size();
        }
        else
        {
            uint8_t ignored = 0;
            if (!readByte(ignored))
            {
                value = false;
                bitsUsed = 8;
                return;
            }
        }
    }
    const uint8_t bit = static_cast<uint8_t>(1u << bitsUsed);
    ++bitsUsed;
    if (bWriting)
    {
        if (value)
            buffer[bitByte] |= bit;
    }
    else
    {
        value = (buffer[bitByte] & bit) != 0;
    }
}

uint16_t Packet::floatToHalf(float value)
{
    if (value == 0.0f)
        return 0;
    float magnitude = std::fabs(value);
    if (std::isnan(magnitude))
        magnitude = 130000.0f;
    if (magnitude < 0.000031f)
        magnitude = 0.000031f;
    if (magnitude > 130000.0f)
        magnitude = 130000.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &magnitude, 4);
    const int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127 + 15;
    const uint32_t mantissa = (bits >> 13) & 0x3FF;
    return static_cast<uint16_t>((std::signbit(value) ? 0x8000u : 0u) | (static_cast<uint32_t>(exponent) << 10) |
                                 mantissa);
}

float Packet::halfToFloat(uint16_t half)
{
    if (half == 0)
        return 0.0f;
    const uint32_t sign = (half & 0x8000u) << 16;
    const uint32_t exponent = static_cast<uint32_t>((half >> 10) & 0x1F) - 15 + 127;
    const uint32_t mantissa = static_cast<uint32_t>(half & 0x3FF) << 13;
    const uint32_t bits = sign | (exponent << 23) | mantissa;
    float value = 0.0f;
    std::memcpy(&value, &bits, 4);
    return value;
}

void Packet::doFloat16(float& value)
{
    uint8_t bytes[2] = { 0, 0 };
    if (bWriting)
    {
        const uint16_t half = floatToHalf(value);
        bytes[0] = static_cast<uint8_t>(half);
        bytes[1] = static_cast<uint8_t>(half >> 8);
        doBytes(bytes, 2);
        return;
    }
    doBytes(bytes, 2);
    value = halfToFloat(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
}

void Packet::doDoubleAsFloat(double& value)
{
    float single = static_cast<float>(value);
    uint8_t bytes[4];
    if (bWriting)
    {
        value = single;
        std::memcpy(bytes, &single, 4);
        doBytes(bytes, 4);
        return;
    }
    doBytes(bytes, 4);
    std::memcpy(&single, bytes, 4);
    value = single;
}

void Packet::doDoubleAsFloat16(double& value)
{
    float single = static_cast<float>(value);
    if (bWriting)
        single = halfToFloat(floatToHalf(single));
    doFloat16(single);
    value = single;
}

void Packet::doColor(uint8_t* rgba)
{
    uint8_t bytes[4];
    if (bWriting)
    {
        // Little-endian alpha << 24 | red << 16 | green << 8 | blue.
        bytes[0] = rgba[2];
        bytes[1] = rgba[1];
        bytes[2] = rgba[0];
        bytes[3] = rgba[3];
        doBytes(bytes, 4);
        return;
    }
    doBytes(bytes, 4);
    rgba[0] = bytes[2];
    rgba[1] = bytes[1];
    rgba[2] = bytes[0];
    rgba[3] = bytes[3];
}

void Packet::doWideString(std::wstring& text)
{
    if (bWriting)
    {
        uint32_t count = static_cast<uint32_t>(text.size());
        doUInt(count);
        for (wchar_t c : text)
        {
            uint32_t code = static_cast<uint32_t>(c);
            doUInt(code);
        }
        return;
    }
    uint32_t count = 0;
    doUInt(count);
    text.clear();
    // Every character takes at least one byte: a count beyond what is left is damage.
    if (bOverflow || count > bytesLeft())
    {
        bOverflow = true;
        return;
    }
    text.reserve(count);
    for (uint32_t i = 0; i < count && !bOverflow; ++i)
    {
        uint32_t code = 0;
        doUInt(code);
        text.push_back(static_cast<wchar_t>(code));
    }
}

bool Packet::doPointer2(IxoBase*& object)
{
    if (bWriting)
    {
        uint32_t id = 0;
        if (object)
        {
            if (object->objectUID < 0)
                ASSERTION_FAILED(L"Assertion failed.", L"objectUID>=0");
            id = static_cast<uint32_t>(object->objectUID);
        }
        doUInt(id);
        return id != 0;
    }
    uint32_t id = 0;
    doUInt(id);
    if (id == 0 || bOverflow)
    {
        object = nullptr;
        return false;
    }
    Ixo* ixo = getIXO();
    NetRole* role = (ixo && ixo->network) ? ixo->network->currentRole : nullptr;
    IxoBase* found = role ? role->findObject(static_cast<int32_t>(id)) : nullptr;
    if (!found)
        FATAL_ERROR(L"Could not find object ID %d", static_cast<int32_t>(id));
    object = found;
    return true;
}

void Packet::doPointer(IxoBase*& object)
{
    if ((flags & FLAG_LOCAL) && !bRemote)
    {
        // Local packets never leave the process, so the address itself is the reference.
        doBytes(&object, sizeof(object));
        return;
    }
    doPointer2(object);
}

void Packet::doResourcePointer2(IxoBase*& object)
{
    Ixo* ixo = getIXO();
    ResourceManager* resources = ixo ? ixo->resourceManager : nullptr;
    if (bWriting)
    {
        std::wstring name;
        if (object)
        {
            if (resources)
                name = resources->nameOf(object);
            if (name.empty())
                ASSERTION_FAILED(L"Assertion failed.", L"!name.empty()");
        }
        doWideString(name);
        return;
    }
    std::wstring name;
    doWideString(name);
    if (name.empty() || bOverflow)
    {
        object = nullptr;
        return;
    }
    if (!resources)
        FATAL_ERROR(L"Could not find resource '%s'.", name.c_str());
    object = resources->find(name, true);
}
