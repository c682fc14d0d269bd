#include "WadArchive.h"

#include <zlib.h>

#include <cstring>

#include "ByteOrder.h"

void WadArchive::scrambleName(uint8_t name[kNameBytes]) {
    for (size_t i = 0; i < kNameBytes; i += 4) writeLE32(name + i, readLE32(name + i) ^ kNameMask);
}

std::string WadArchive::decodeName(const uint8_t name[kNameBytes]) {
    uint8_t plain[kNameBytes];
    std::memcpy(plain, name, kNameBytes);
    if (plain[0] & 0x80) scrambleName(plain);
    size_t length = 0;
    while (length < kNameBytes && plain[length] != 0) ++length;
    return std::string(reinterpret_cast<const char*>(plain), length);
}

std::string WadArchive::checkName(const std::string& name) {
    if (name.empty()) return "empty entry name";
    if (name.size() > kMaxNameLength)
        return "entry name '" + name + "' is " + std::to_string(name.size()) + " bytes, more than " +
               std::to_string(kMaxNameLength);
    if (name.find('\0') != std::string::npos) return "entry name holds a zero byte";
    if (uint8_t(name[0]) >= 0x80) return "entry name '" + name + "' begins with a byte of 0x80 or more";
    return std::string();
}

void WadArchive::encodeRecord(const WadEntryRecord& record, uint8_t out[kEntryBytes]) {
    std::memcpy(out, record.name, kNameBytes);
    writeLE32(out + 80, uint32_t(record.offset));
    writeLE32(out + 84, uint32_t(record.size));
    writeLE32(out + 88, uint32_t(record.storedSize));
}

WadEntryRecord WadArchive::decodeRecord(const uint8_t in[kEntryBytes]) {
    WadEntryRecord record;
    std::memcpy(record.name, in, kNameBytes);
    record.offset = int32_t(readLE32(in + 80));
    record.size = int32_t(readLE32(in + 84));
    record.storedSize = int32_t(readLE32(in + 88));
    return record;
}

bool WadArchive::parseHeader(const uint8_t header[kHeaderBytes], uint64_t archiveSize, int32_t* version,
                             int32_t* count, std::string* error) {
    auto fail = [error](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    *version = int32_t(readLE32(header));
    *count = 0;
    if (archiveSize < kHeaderBytes)
        return fail("archive of " + std::to_string(archiveSize) + " bytes has no header");
    if (*version != kVersion) return fail("archive version " + std::to_string(*version) + ", expected 2");
    const int32_t stored = int32_t(readLE32(header + 4));
    if (stored <= 0) return true;
    // Compare in 64 bits: a huge count must not wrap the product.
    if (uint64_t(stored) * kEntryBytes > archiveSize - kHeaderBytes)
        return fail("directory of " + std::to_string(stored) + " entries runs past the end of the archive");
    *count = stored;
    return true;
}

bool WadArchive::parseRecords(const uint8_t* records, int32_t count, uint64_t archiveSize,
                              std::vector<WadDirectoryEntry>& out, std::string* error) {
    auto fail = [error](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    out.clear();
    if (count <= 0) return true;
    out.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const WadEntryRecord record = decodeRecord(records + size_t(i) * kEntryBytes);
        const std::string where = "entry " + std::to_string(i);
        WadDirectoryEntry entry;
        entry.name = decodeName(record.name);
        if (entry.name.size() == kNameBytes) return fail(where + ": name has no terminating zero byte");
        if (entry.name.empty()) return fail(where + ": empty name");
        entry.offset = record.offset;
        entry.size = record.size;
        entry.storedSize = record.storedSize;
        if (entry.offset < 0 || entry.size < 0 || entry.storedSize < 0)
            return fail(where + " '" + entry.name + "': negative offset or size");
        if (uint64_t(entry.offset) + uint64_t(entry.storedSize) > archiveSize)
            return fail(where + " '" + entry.name + "': stored bytes lie outside the archive");
        if (entry.isCompressed() && entry.size == 0)
            return fail(where + " '" + entry.name + "': compressed entry of size 0");
        if (entry.isCompressed() && uint64_t(entry.size) > uint64_t(entry.storedSize) * kMaxInflateRatio)
            return fail(where + " '" + entry.name + "': size " + std::to_string(entry.size) +
                        " cannot inflate from " + std::to_string(entry.storedSize) + " stored bytes");
        out.push_back(std::move(entry));
    }
    return true;
}

bool WadArchive::parseDirectory(const uint8_t* data, size_t size, std::vector<WadDirectoryEntry>& out,
                                std::string* error) {
    out.clear();
    if (size < kHeaderBytes) {
        if (error) *error = "archive of " + std::to_string(size) + " bytes has no header";
        return false;
    }
    int32_t version = 0;
    int32_t count = 0;
    if (!parseHeader(data, size, &version, &count, error)) return false;
    return parseRecords(data + kHeaderBytes, count, size, out, error);
}

bool WadArchive::extract(const uint8_t* data, size_t size, const WadDirectoryEntry& entry,
                         std::vector<uint8_t>& out, std::string* error) {
    auto fail = [error, &entry](const std::string& message) {
        if (error) *error = "'" + entry.name + "': " + message;
        return false;
    };
    if (entry.offset < 0 || entry.size < 0 || entry.storedSize < 0 ||
        uint64_t(entry.offset) + uint64_t(entry.storedSize) > size)
        return fail("stored bytes lie outside the archive");
    const uint8_t* stored = data + entry.offset;
    if (!entry.isCompressed()) {
        out.assign(stored, stored + entry.size);
        return true;
    }
    if (entry.size == 0 || uint64_t(entry.size) > uint64_t(entry.storedSize) * kMaxInflateRatio)
        return fail("size " + std::to_string(entry.size) + " cannot inflate from " +
                    std::to_string(entry.storedSize) + " stored bytes");
    out.assign(size_t(entry.size), 0);
    uLongf inflated = uLongf(entry.size);
    const int rc = uncompress(out.data(), &inflated, stored, uLong(entry.storedSize));
    if (rc != Z_OK) return fail("zlib error " + std::to_string(rc));
    if (inflated != uLongf(entry.size))
        return fail("inflates to " + std::to_string(inflated) + " bytes, expected " + std::to_string(entry.size));
    return true;
}
