#ifndef BYTEBUFFER_H
#define BYTEBUFFER_H

#include <cstddef>
#include <cstdint>
#include <string>

// An owned, growable byte array: file contents, texts received from the network.
class ByteBuffer
{
public:
    ByteBuffer();
    explicit ByteBuffer(int32_t byteCount);            // not initialised
    ByteBuffer(const void* source, int32_t byteCount); // a copy
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;
    virtual ~ByteBuffer();

    void allocate(int32_t byteCount); // old bytes dropped, new ones not initialised
    void assign(const void* source, int32_t byteCount);
    void append(const void* source, int32_t count); // count <= 0 does nothing
    void clear();

    uint8_t* bytes; // null when empty
    int32_t size;   // bytes

private:
    ByteBuffer(const ByteBuffer&) = delete;
    ByteBuffer& operator=(const ByteBuffer&) = delete;
};

enum ByteOrderMark
{
    BOM_NONE = 0,
    BOM_UTF8 = 1, // EF BB BF
    BOM_UTF32 = 2 // FF FE: 4-byte characters in memory order follow
};

ByteOrderMark detectByteOrderMark(const uint8_t* data, size_t size);
ByteOrderMark detectByteOrderMark(const ByteBuffer& buffer);
// The text of a file's bytes: UTF-8 (with or without its mark), or after FF FE 4-byte characters
// up to the first zero character. Null data reads as the empty text.
std::wstring decodeText(const uint8_t* data, size_t size);
std::wstring decodeText(const ByteBuffer& buffer);

#endif
