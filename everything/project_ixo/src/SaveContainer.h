#ifndef SAVECONTAINER_H
#define SAVECONTAINER_H

#include <cstddef>
#include <cstdint>
#include <string>

#include "AtomicFile.h"

// The file form of the program's saved data (the settings and highscores file, the profiles
// file): a header that names the build and carries a keyed digest, then the zlib-compressed
// payload.
//
// Layout (little-endian):
//
//   offset  size  field
//   0       32    build id, UTF-8, zero-ended, the rest of the field zero
//   32      16    version, UTF-8, zero-ended, the rest of the field zero
//   48      16    digest: MD5 over the key's four bytes (least significant first) followed by
//                 every byte from offset 64 to the end of the file
//   64      4     payload length before compression, 32-bit signed
//   68      rest  the payload as one zlib stream (zlib's compress, default level)
//
// The key is a 32-bit number that the caller derives from the file name and the version
// (hashSaveKey); it enters only the digest and is not stored. Build id and version are written
// for whoever looks at the file but never compared: only the digest and the payload decide.
//
// Checks on reading, in this order; each failure is a false answer with an error text naming the
// check, never a message of its own (the caller decides what to log):
//   - the file is longer than the 64-byte header (and not larger than the largest container
//     the expected payload can give, so a huge file is never read whole);
//   - the digest matches (a changed byte anywhere after offset 48, another key, a truncated
//     file);
//   - the length field is present, positive and equal to the length the caller expects,
//     checked before anything is allocated for it;
//   - the stream inflates without error to exactly that length.
class SaveContainer
{
public:
    struct Header
    {
        char buildId[32];   // UTF-8, zero-ended and zero-filled
        char version[16];   // UTF-8, zero-ended and zero-filled
        uint8_t digest[16]; // keyed MD5 of the bytes from offset 64 on
    };

    static const int32_t HEADER_BYTES = 64;
    static const int32_t LENGTH_BYTES = 4; // the payload length field after the header

    SaveContainer();
    virtual ~SaveContainer();

    // Replaces the contents with the file image of the data (length above 0). False, and
    // empty contents, when the length is not positive or zlib fails.
    bool build(const void* data, int32_t length, uint32_t key);
    // Checks a file image (above) and replaces the contents with its payload, which must be
    // expectedLength bytes long. On failure, error says which check failed.
    bool parse(const uint8_t* file, size_t fileSize, uint32_t key, int32_t expectedLength,
               std::wstring& error);
    // Replaces the file at path with the contents, atomically (writeFileAtomically). False
    // when the contents are empty or the file cannot be written, with the reason in error when
    // it is given; the old file then stays.
    // unread, when given, keeps any file but the program's own there aside instead (writeFileAtomically).
    bool write(const std::wstring& path, std::wstring* error = nullptr, UnreadFile* unread = nullptr) const;
    // Reads the whole file at path straight from the disk (no archive, no override) and parses
    // it. False, with the reason in error, when it cannot be read or fails a check.
    bool read(const std::wstring& path, uint32_t key, int32_t expectedLength, std::wstring& error);

    // The longest container file a payload of the length can give.
    static size_t maxFileSize(int32_t payloadLength);

    uint8_t* bytes; // owned; the file image after build, the payload after parse
    int32_t size;   // bytes

private:
    void clear();
    // The size checks that come before any byte is read; false with the reason in error.
    static bool checkSize(size_t fileSize, int32_t expectedLength, std::wstring& error);

    SaveContainer(const SaveContainer&) = delete;
    SaveContainer& operator=(const SaveContainer&) = delete;
};

static_assert(sizeof(SaveContainer::Header) == SaveContainer::HEADER_BYTES, "container header is 64 bytes");
static_assert(offsetof(SaveContainer::Header, version) == 32, "version at byte 32");
static_assert(offsetof(SaveContainer::Header, digest) == 48, "digest at byte 48");

#endif
