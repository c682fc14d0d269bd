/*
 * Builds and reads a save file: a Header holding a build id, a version and a keyed MD5 digest,
 * then a body of a 4-byte little-endian payload length and the zlib-compressed payload. build and
 * write produce the file. read and parse check it in the order size, digest, length, then
 * inflation, so nothing is allocated or inflated for a file whose digest fails. bytes owns either
 * the built file or the parsed payload and is freed by clear. build, parse and read all call clear
 * first, so any failure leaves the container empty.
 */
#include "SaveContainer.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include <zlib.h>

#include "AtomicFile.h"
#include "ByteOrder.h"
#include "MD5Digest.h"
#include "Platform.h"
#include "WideString.h"

SaveContainer::SaveContainer() : bytes(nullptr), size(0) {}

SaveContainer::~SaveContainer()
{
    clear();
}

void SaveContainer::clear()
{
    delete[] bytes;
    bytes = nullptr;
    size = 0;
}

size_t SaveContainer::maxFileSize(int32_t payloadLength)
{
    // A non-positive length admits no file at all.
    if (payloadLength <= 0)
        return 0;
    // compressBound is zlib's upper bound on compress output, so no file built from a payload of
    // this length can exceed the result.
    return HEADER_BYTES + LENGTH_BYTES + compressBound(static_cast<uLong>(payloadLength));
}

bool SaveContainer::build(const void* data, int32_t length, uint32_t key)
{
    clear();
    if (length <= 0 || !data)
        return false;

    // packedSize goes in as the buffer's capacity and comes back as the number of bytes actually
    // written.
    uLongf packedSize = compressBound(static_cast<uLong>(length));
    std::vector<uint8_t> image(HEADER_BYTES + LENGTH_BYTES + packedSize);
    uint8_t* body = image.data() + HEADER_BYTES;
    if (compress(body + LENGTH_BYTES, &packedSize, static_cast<const Bytef*>(data),
                 static_cast<uLong>(length)) != Z_OK)
        return false;
    // The uncompressed length precedes the compressed data and lies inside the digested body.
    writeLE32(body, static_cast<uint32_t>(length));
    const size_t total = HEADER_BYTES + LENGTH_BYTES + packedSize;
    // size is an int32_t, so a larger image is refused.
    if (total > static_cast<size_t>(INT32_MAX))
        return false;

    Header header;
    writeTextField(header.buildId, sizeof(header.buildId), BUILD_ID);
    writeTextField(header.version, sizeof(header.version), BUILD_VERSION);
    MD5Digest digest;
    // The digest covers the body only, length included, so changing the length field breaks it;
    // the header's text fields are not covered.
    MD5Digest::computeKeyed(digest, key, body, static_cast<int32_t>(LENGTH_BYTES + packedSize));
    std::memcpy(header.digest, digest.bytes, sizeof(header.digest));
    std::memcpy(image.data(), &header, sizeof(header));

    // Only the used part of the image is copied, dropping the unused tail of the
    // compressBound-sized buffer.
    bytes = new uint8_t[total];
    std::memcpy(bytes, image.data(), total);
    size = static_cast<int32_t>(total);
    return true;
}

bool SaveContainer::checkSize(size_t fileSize, int32_t expectedLength, std::wstring& error)
{
    error.clear();
    // A file must be longer than the header and no longer than maxFileSize(expectedLength). A file
    // of exactly HEADER_BYTES is refused because it has no body.
    if (expectedLength <= 0)
        error = formatString(L"no payload of %d bytes can be expected", static_cast<int>(expectedLength));
    else if (fileSize <= static_cast<size_t>(HEADER_BYTES))
        error = formatString(L"%llu bytes are no longer than the %d-byte header",
                             static_cast<unsigned long long>(fileSize), static_cast<int>(HEADER_BYTES));
    else if (fileSize > maxFileSize(expectedLength))
        error = formatString(L"%llu bytes are more than a payload of %d bytes can give",
                             static_cast<unsigned long long>(fileSize), static_cast<int>(expectedLength));
    return error.empty();
}

bool SaveContainer::parse(const uint8_t* file, size_t fileSize, uint32_t key, int32_t expectedLength,
                          std::wstring& error)
{
    clear();
    // A null file counts as size 0 and fails the header check.
    if (!checkSize(file ? fileSize : 0, expectedLength, error))
        return false;

    const uint8_t* body = file + HEADER_BYTES;
    const size_t bodySize = fileSize - HEADER_BYTES;
    MD5Digest digest;
    // The digest is checked before the length is read, so a tampered length field is rejected
    // here.
    MD5Digest::computeKeyed(digest, key, body, static_cast<int32_t>(bodySize));
    if (!(digest == MD5Digest::fromBytes(file + offsetof(Header, digest))))
    {
        error = L"the digest does not match";
        return false;
    }

    if (bodySize < static_cast<size_t>(LENGTH_BYTES))
    {
        error = L"the payload length is missing";
        return false;
    }
    // The length is checked before anything is allocated for it.
    const int32_t length = readLE32s(body);
    // Only the expected length is accepted, which also bounds the allocation below.
    if (length <= 0 || length != expectedLength)
    {
        error = formatString(L"payload length %d, expected %d", static_cast<int>(length),
                             static_cast<int>(expectedLength));
        return false;
    }

    uint8_t* payload = new uint8_t[static_cast<size_t>(length)];
    uLongf inflated = static_cast<uLongf>(length);
    int result =
        uncompress(payload, &inflated, body + LENGTH_BYTES, static_cast<uLong>(bodySize - LENGTH_BYTES));
    // The output buffer holds exactly length bytes, so a stream that inflates to more fails. One
    // that inflates to fewer is caught by the size comparison.
    if (result != Z_OK || inflated != static_cast<uLongf>(length))
    {
        delete[] payload;
        error = L"the payload does not inflate to its length";
        return false;
    }
    // The container takes ownership of the payload only on success.
    bytes = payload;
    size = length;
    return true;
}

bool SaveContainer::write(const std::wstring& path, std::wstring* error, UnreadFile* unread) const
{
    if (!bytes || size <= 0)
    {
        if (error)
            *error = L"nothing to write";
        return false;
    }
    // The file is written through writeFileAtomically; error and unread are passed through
    // unchanged.
    return writeFileAtomically(path, bytes, static_cast<size_t>(size), error, unread);
}

bool SaveContainer::read(const std::wstring& path, uint32_t key, int32_t expectedLength, std::wstring& error)
{
    clear();
    FileStream file(path, FileStream::MODE_READ);
    if (!file.isOpen())
    {
        // Also a folder or a FIFO in the file's place (FileStream opens neither, nor waits).
        error = L"the file cannot be opened: " + file.whyNotOpen();
        return false;
    }
    // Sizes the parser would refuse are refused before the file is read whole; the true length,
    // as a file beyond 2 GiB shows a stream size of 2 GiB.
    if (!checkSize(static_cast<size_t>(file.length), expectedLength, error))
        return false;
    // The buffer is sized from file.size only after file.length has passed the size check.
    std::vector<uint8_t> image(static_cast<size_t>(file.size));
    if (file.read(image.data(), file.size) != file.size)
    {
        error = L"the file cannot be read whole";
        return false;
    }
    return parse(image.data(), image.size(), key, expectedLength, error);
}
