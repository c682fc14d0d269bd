/*
 * Static helpers for WAD archives that encode and check directory records and read entries back
 * out. parseDirectory runs parseHeader on the first 8 bytes and then parseRecords on the count x
 * 92 bytes that follow, so a file reader can call the two halves separately. Each record is turned
 * into a WadDirectoryEntry with its name unscrambled by decodeName, and each entry is checked
 * against the archive's length before it is kept. extract checks an entry's byte range again and
 * copies or inflates its bytes. The writer uses checkName, scrambleName and encodeRecord to
 * produce names that decodeName reads back.
 */
#include "WadArchive.h"

#include <zlib.h>

#include <cstring>

#include "ByteOrder.h"
#include "WideString.h"

// Each of the 20 words is read and written little-endian, so the stored bytes are the same on any
// host, and applying the function twice restores the name.
void WadArchive::scrambleName(uint8_t name[kNameBytes])
{
    for (size_t i = 0; i < kNameBytes; i += 4)
        writeLE32(name + i, readLE32(name + i) ^ kNameMask);
}

// Works on a copy so the caller's field is untouched. A result of exactly 80 bytes means no zero
// byte was found, which parseRecords reports as damage.
std::string WadArchive::decodeName(const uint8_t name[kNameBytes])
{
    uint8_t plain[kNameBytes];
    std::memcpy(plain, name, kNameBytes);
    if (plain[0] & 0x80)
        scrambleName(plain);
    size_t length = 0;
    while (length < kNameBytes && plain[length] != 0)
        ++length;
    return std::string(reinterpret_cast<const char*>(plain), length);
}

// The checks run in order and the first failure is returned as text; the lengths are counted in
// bytes of UTF-8, not in characters.
std::string WadArchive::checkName(const std::string& name)
{
    if (name.empty())
        return "empty entry name";
    if (name.size() > kMaxNameLength)
        return "entry name '" + name + "' is " + std::to_string(name.size()) + " bytes, more than " +
               std::to_string(kMaxNameLength);
    if (name.find('\0') != std::string::npos)
        return "entry name holds a zero byte";
    // A first byte of 0x80 or more would make decodeName unscramble a name that was stored plain.
    if (uint8_t(name[0]) >= 0x80)
        return "entry name '" + name + "' begins with a byte of 0x80 or more";
    return std::string();
}

// The name bytes are copied as given, so the caller scrambles them first. The integers go to fixed
// byte offsets, and negative values are stored as their bit pattern.
void WadArchive::encodeRecord(const WadEntryRecord& record, uint8_t out[kEntryBytes])
{
    std::memcpy(out, record.name, kNameBytes);
    writeLE32(out + 80, uint32_t(record.offset));
    writeLE32(out + 84, uint32_t(record.size));
    writeLE32(out + 88, uint32_t(record.storedSize));
}

WadEntryRecord WadArchive::decodeRecord(const uint8_t in[kEntryBytes])
{
    WadEntryRecord record;
    std::memcpy(record.name, in, kNameBytes);
    record.offset = int32_t(readLE32(in + 80));
    record.size = int32_t(readLE32(in + 84));
    record.storedSize = int32_t(readLE32(in + 88));
    return record;
}

// count is set to 0 first, so it is 0 on every failure.
bool WadArchive::parseHeader(const uint8_t* data, size_t size, uint64_t archiveSize, int32_t& count,
                             std::wstring& error)
{
    count = 0;
    if (!data || size < kHeaderBytes || archiveSize < kHeaderBytes)
    {
        error = L"archive of " + std::to_wstring(archiveSize) + L" bytes has no header";
        return false;
    }
    const int32_t version = int32_t(readLE32(data));
    if (version != kVersion)
    {
        error = L"archive version " + std::to_wstring(version) + L", expected 2";
        return false;
    }
    const int32_t stored = int32_t(readLE32(data + 4));
    // A count of zero or less means an empty directory and is not damage.
    if (stored <= 0)
        return true;
    // Compare in 64 bits: a huge count must not wrap the product.
    if (uint64_t(stored) * kEntryBytes > archiveSize - kHeaderBytes)
    {
        error = L"directory of " + std::to_wstring(stored) + L" entries runs past the end of the archive";
        return false;
    }
    count = stored;
    return true;
}

bool WadArchive::parseRecords(const uint8_t* data, size_t size, uint64_t archiveSize,
                              std::vector<WadDirectoryEntry>& out, std::wstring& error)
{
    out.clear();
    // A null pointer is accepted only together with a size of 0.
    if (size % kEntryBytes != 0 || (size > 0 && !data))
    {
        error = L"directory of " + std::to_wstring(size) + L" bytes is no whole number of 92-byte records";
        return false;
    }
    // Entries are collected in a local vector and moved into out only at the end, so out stays
    // empty on any failure.
    std::vector<WadDirectoryEntry> entries;
    entries.reserve(size / kEntryBytes);
    for (size_t i = 0; i < size / kEntryBytes; ++i)
    {
        const WadEntryRecord record = decodeRecord(data + i * kEntryBytes);
        WadDirectoryEntry entry;
        entry.name = decodeName(record.name);
        entry.offset = record.offset;
        entry.size = record.size;
        entry.storedSize = record.storedSize;
        const std::wstring where = L"entry " + std::to_wstring(i);
        const std::wstring named = where + L" '" + utf8ToWide(entry.name) + L"': ";
        // The first failed check of a record sets the error and falls through to the return false
        // below. Example of the ratio check: a stored size of 10 allows a size of at most 10320.
        if (entry.name.size() == kNameBytes)
            error = where + L": name has no terminating zero byte";
        else if (entry.name.empty())
            error = where + L": empty name";
        else if (entry.offset < 0 || entry.size < 0 || entry.storedSize < 0)
            error = named + L"negative offset or size";
        else if (uint64_t(entry.offset) + uint64_t(entry.storedSize) > archiveSize)
            error = named + L"stored bytes lie outside the archive";
        else if (entry.isCompressed() && entry.size == 0)
            error = named + L"compressed entry of size 0";
        else if (entry.isCompressed() && uint64_t(entry.size) > uint64_t(entry.storedSize) * kMaxInflateRatio)
            error = named + L"size " + std::to_wstring(entry.size) + L" cannot inflate from " +
                    std::to_wstring(entry.storedSize) + L" stored bytes";
        else
        {
            entries.push_back(std::move(entry));
            // Skips the return false, which is reached only after a failed check.
            continue;
        }
        return false;
    }
    out = std::move(entries);
    return true;
}

// The buffer's length is both the data size and the archive size. Because parseHeader has
// confirmed that count x 92 bytes fit after the header, parseRecords reads only inside data.
bool WadArchive::parseDirectory(const uint8_t* data, size_t size, std::vector<WadDirectoryEntry>& out,
                                std::wstring& error)
{
    out.clear();
    int32_t count = 0;
    if (!parseHeader(data, size, size, count, error))
        return false;
    // A count of 0 passes a size of 0, so no bytes after the header are read.
    return parseRecords(data + kHeaderBytes, size_t(count) * kEntryBytes, size, out, error);
}

bool WadArchive::extract(const uint8_t* data, size_t size, const WadDirectoryEntry& entry,
                         std::vector<uint8_t>& out, std::wstring& error)
{
    out.clear();
    auto fail = [&error, &entry](const std::wstring& message)
    {
        error = L"'" + utf8ToWide(entry.name) + L"': " + message;
        return false;
    };
    // These range checks repeat those of parseRecords, so any entry can be passed in, whether it
    // came from parseRecords or not.
    if (entry.offset < 0 || entry.size < 0 || entry.storedSize < 0 ||
        uint64_t(entry.offset) + uint64_t(entry.storedSize) > size)
        return fail(L"stored bytes lie outside the archive");
    const uint8_t* stored = data + entry.offset;
    if (!entry.isCompressed())
    {
        // Uncompressed means size equals storedSize, so copying size bytes stays inside the range
        // checked above.
        out.assign(stored, stored + entry.size);
        return true;
    }
    // The size limits are checked before the allocation below, so a damaged size cannot cause a
    // huge buffer.
    if (entry.size == 0 || uint64_t(entry.size) > uint64_t(entry.storedSize) * kMaxInflateRatio)
        return fail(L"size " + std::to_wstring(entry.size) + L" cannot inflate from " +
                    std::to_wstring(entry.storedSize) + L" stored bytes");
    std::vector<uint8_t> inflated(size_t(entry.size), 0);
    // length goes in as the buffer's capacity and comes back as the number of bytes inflated. A
    // stream that needs more room makes uncompress fail.
    uLongf length = uLongf(entry.size);
    const int rc = uncompress(inflated.data(), &length, stored, uLong(entry.storedSize));
    if (rc != Z_OK)
        return fail(L"zlib error " + std::to_wstring(rc));
    // A stream that ends early gives fewer bytes than size and is refused as well.
    if (length != uLongf(entry.size))
        return fail(L"inflates to " + std::to_wstring(length) + L" bytes, expected " +
                    std::to_wstring(entry.size));
    out = std::move(inflated);
    return true;
}
