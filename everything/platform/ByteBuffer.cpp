// Text files as decodeText reads them (ini files, texts received from the network):
//   EF BB BF, then UTF-8                  the program's own files are written this way
//   FF FE, then 4-byte characters         little-endian code points in memory order; the text ends
//                                         at the first zero character or the last whole character
//   anything else                         UTF-8 without a mark
// Damaged UTF-8 never fails: each byte that does not begin a well-formed sequence becomes U+FFFD
// (utf8ToWide). A trailing partial 4-byte character is dropped.

#include "ByteBuffer.h"

#include <cstring>

#include "WideString.h"

ByteBuffer::ByteBuffer() : bytes(nullptr), size(0) {}

ByteBuffer::ByteBuffer(int32_t byteCount) : bytes(nullptr), size(0)
{
    allocate(byteCount);
}

ByteBuffer::ByteBuffer(const void* source, int32_t byteCount) : bytes(nullptr), size(0)
{
    assign(source, byteCount);
}

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept : bytes(other.bytes), size(other.size)
{
    other.bytes = nullptr;
    other.size = 0;
}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept
{
    if (this != &other)
    {
        delete[] bytes;
        bytes = other.bytes;
        size = other.size;
        other.bytes = nullptr;
        other.size = 0;
    }
    return *this;
}

ByteBuffer::~ByteBuffer()
{
    delete[] bytes;
}

void ByteBuffer::allocate(int32_t byteCount)
{
    clear();
    if (byteCount <= 0)
        return;
    bytes = new uint8_t[byteCount];
    size = byteCount;
}

void ByteBuffer::assign(const void* source, int32_t byteCount)
{
    allocate(byteCount);
    if (size > 0)
        std::memcpy(bytes, source, static_cast<size_t>(size));
}

void ByteBuffer::append(const void* source, int32_t count)
{
    // The size is a 32-bit count; a total beyond it is refused.
    if (count <= 0 || count > INT32_MAX - size)
        return;
    // The new bytes may lie inside the old block, so copy before freeing it.
    uint8_t* joined = new uint8_t[static_cast<size_t>(size) + static_cast<size_t>(count)];
    if (size > 0)
        std::memcpy(joined, bytes, static_cast<size_t>(size));
    std::memcpy(joined + size, source, static_cast<size_t>(count));
    delete[] bytes;
    bytes = joined;
    size += count;
}

void ByteBuffer::clear()
{
    delete[] bytes;
    bytes = nullptr;
    size = 0;
}

ByteOrderMark detectByteOrderMark(const uint8_t* data, size_t size)
{
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        return BOM_UTF8;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        return BOM_UTF32;
    return BOM_NONE;
}

ByteOrderMark detectByteOrderMark(const ByteBuffer& buffer)
{
    return detectByteOrderMark(buffer.bytes, buffer.size > 0 ? static_cast<size_t>(buffer.size) : 0);
}

std::wstring decodeText(const uint8_t* data, size_t size)
{
    if (!data)
        return std::wstring();
    const char* text = reinterpret_cast<const char*>(data);
    switch (detectByteOrderMark(data, size))
    {
    case BOM_UTF8:
        return utf8ToWide(text + 3, size - 3);
    case BOM_UTF32:
    {
        // Whole 4-byte characters after the mark, up to the first zero character.
        std::wstring out;
        const size_t count = (size - 2) / sizeof(wchar_t);
        for (size_t i = 0; i < count; ++i)
        {
            wchar_t c;
            std::memcpy(&c, data + 2 + i * sizeof(wchar_t), sizeof(wchar_t));
            if (c == 0)
                break;
            out += c;
        }
        return out;
    }
    default:
        return size > 0 ? utf8ToWide(text, size) : std::wstring();
    }
}

std::wstring decodeText(const ByteBuffer& buffer)
{
    return decodeText(buffer.bytes, buffer.size > 0 ? static_cast<size_t>(buffer.size) : 0);
}
