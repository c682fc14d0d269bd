/*
 * Builds WAD archives in memory. prepare turns a file into an entry, compressed when that is
 * smaller; add validates each entry against the archive's limits and appends it. build adds up the
 * archive's length, then writes the header, the scrambled directory records and each entry's
 * stored bytes end to end. The offsets come from a running sum in entry order, so the output
 * depends only on the entries and the order they were added in.
 */
#include "WadWriter.h"

#include <zlib.h>

#include <cstring>
#include <limits>

#include "ByteOrder.h"
#include "WadArchive.h"

namespace
{
// The largest value that a 32-bit signed field can hold.
constexpr uint64_t kMaxArchiveBytes = uint64_t(std::numeric_limits<int32_t>::max());
}

WadWriter::PreparedEntry WadWriter::prepare(const std::string& name, std::vector<uint8_t> bytes,
                                            bool bAllowCompression)
{
    PreparedEntry entry;
    entry.name = name;
    // -1 marks a file too large for the fields, and compression is skipped for it.
    entry.size = bytes.size() > kMaxArchiveBytes ? -1 : int32_t(bytes.size()); // add() refuses -1
    if (bAllowCompression && !bytes.empty() && entry.size >= 0)
    {
        // compressBound is zlib's worst-case output size; packedSize goes in as the capacity and
        // comes back as the compressed length.
        uLongf packedSize = compressBound(uLong(bytes.size()));
        std::vector<uint8_t> packed(packedSize);
        // The stream is kept only when strictly smaller, because a reader tells a compressed entry
        // only by its stored size differing from its size.
        if (compress2(packed.data(), &packedSize, bytes.data(), uLong(bytes.size()), 6) == Z_OK &&
            packedSize < bytes.size())
        {
            packed.resize(packedSize);
            entry.stored = std::move(packed);
            return entry;
        }
    }
    // Raw storage makes the stored size equal the size, so the entry reads back as uncompressed.
    entry.stored = std::move(bytes);
    return entry;
}

bool WadWriter::add(PreparedEntry entry, std::string* error)
{
    // error may be null, in which case the failure is only returned.
    auto fail = [error](const std::string& message)
    {
        if (error)
            *error = message;
        return false;
    };
    const std::string problem = WadArchive::checkName(entry.name);
    if (!problem.empty())
        return fail(problem);
    // All checks run before anything is appended, so a failure leaves entries_ unchanged.
    if (entry.size < 0 || entry.stored.size() > kMaxArchiveBytes)
        return fail("entry '" + entry.name + "' is too large for an archive");
    // Matches the reader's refusal of compressed entries of size 0.
    if (entry.isCompressed() && entry.size == 0)
        return fail("entry '" + entry.name + "' claims compression of an empty file");
    // Names are compared byte for byte against every earlier entry.
    for (const PreparedEntry& e : entries_)
        if (e.name == entry.name)
            return fail("entry '" + entry.name + "' added twice");
    entries_.push_back(std::move(entry));
    return true;
}

bool WadWriter::build(std::vector<uint8_t>& out, std::string* error) const
{
    // Adding up in 64 bits means an oversized total cannot wrap before the limit check. Example: 2
    // entries storing 100 and 50 bytes give 8 + 184 + 150 = 342.
    uint64_t total = WadArchive::kHeaderBytes + uint64_t(entries_.size()) * WadArchive::kEntryBytes;
    for (const PreparedEntry& e : entries_)
        total += e.stored.size();
    if (total > kMaxArchiveBytes)
    {
        if (error)
            *error = "archive would be " + std::to_string(total) + " bytes, more than 2 GiB";
        return false;
    }
    out.assign(size_t(total), 0);
    writeLE32(out.data(), uint32_t(WadArchive::kVersion));
    writeLE32(out.data() + 4, uint32_t(entries_.size()));
    // Stored data starts right after the directory, and each entry's offset is the running sum of
    // the stored sizes before it.
    size_t dataOffset = WadArchive::kHeaderBytes + entries_.size() * WadArchive::kEntryBytes;
    for (size_t i = 0; i < entries_.size(); ++i)
    {
        const PreparedEntry& e = entries_[i];
        WadEntryRecord record;
        // Zeroing the field terminates the name (at most 79 bytes after checkName) and fixes the
        // trailing bytes, which keeps the output byte-identical between builds.
        std::memset(record.name, 0, sizeof record.name);
        std::memcpy(record.name, e.name.data(), e.name.size());
        // checkName keeps the first byte below 0x80, and per the header the mask's low byte has
        // its top bit set, so the scrambled first byte marks the name for decodeName.
        WadArchive::scrambleName(record.name);
        record.offset = int32_t(dataOffset);
        record.size = e.size;
        record.storedSize = int32_t(e.stored.size());
        WadArchive::encodeRecord(record, out.data() + WadArchive::kHeaderBytes + i * WadArchive::kEntryBytes);
        // An empty entry copies nothing but still gets a record, with its offset at the current
        // position.
        if (!e.stored.empty())
            std::memcpy(out.data() + dataOffset, e.stored.data(), e.stored.size());
        dataOffset += e.stored.size();
    }
    return true;
}
